object Computer: TComputer
  Left = 141
  Top = 115
  BorderStyle = bsNone
  Caption = 'Computer'
  ClientHeight = 348
  ClientWidth = 536
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesigned
  ShowHint = False
  PixelsPerInch = 96
  TextHeight = 13
  object CoolForm1: TCoolForm
    left = 0
    top = 0
    width = 536
    height = 348
    Align = alClient
    Picture.Asset = 'skin.bmp'
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 160
    Top = 40
    Width = 209
    Height = 41
    Picture.Asset = 'pictures/computer/Image1.jpg'
  end
  object Image2: TImage
    Left = 424
    Top = 16
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Quit shopping'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image2.jpg'
    ShowHint = True
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 425
    Top = 59
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Back to main menu'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image3.jpg'
    ShowHint = True
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 8
    Top = 128
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Dell Computer System...'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image4.jpg'
    ShowHint = True
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 174
    Top = 74
    Width = 177
    Height = 33
    Cursor = crHandPoint
    Hint = 'Earn money from your website'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image5.jpg'
    ShowHint = True
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 105
    Top = 128
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Find your need here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image6.jpg'
    ShowHint = True
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 202
    Top = 128
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint =
      'the finest in home, health, and gardening books like our two new' +
      ' classics - Kitchen Counter Cures and Oddball Ointments.'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image7.jpg'
    ShowHint = True
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 299
    Top = 128
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Hotwire online Now!'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image8.jpg'
    ShowHint = True
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 396
    Top = 128
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Try this link....'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image9.jpg'
    ShowHint = True
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 32
    Top = 171
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Brook Brothers hardware...'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image10.jpg'
    ShowHint = True
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 129
    Top = 171
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint =
      'Keep in touch with family and friends'#13#10 +
      'for 5 cents per minute'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image11.jpg'
    ShowHint = True
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 226
    Top = 171
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Save 10% on every order at www.example-discounts.com'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image12.jpg'
    ShowHint = True
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 323
    Top = 171
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint =
      'Western Union Money Transfer(R) transactions'#13#10 +
      'Western Union Telegram(sm) messages'
    ParentShowHint = False
    Picture.Asset = 'pictures/computer/Image13.jpg'
    ShowHint = True
    OnClick = Image13Click
  end
end
