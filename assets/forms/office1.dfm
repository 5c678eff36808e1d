object Office: TOffice
  Left = 141
  Top = 109
  BorderStyle = bsNone
  Caption = 'Office'
  ClientHeight = 351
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
    height = 351
    Align = alClient
    Hint = 'Reliable office product'
    Picture.Asset = 'skin.bmp'
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 144
    Top = 24
    Width = 177
    Height = 41
    Picture.Asset = 'pictures/office/Image1.jpg'
  end
  object Image2: TImage
    Left = 400
    Top = 64
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/office/Image2.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 400
    Top = 109
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/office/Image3.jpg'
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 80
    Top = 136
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Find here a price cut'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image4.jpg'
    ShowHint = True
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 179
    Top = 136
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Cheap battery for office'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image5.jpg'
    ShowHint = True
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 278
    Top = 136
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Get a sophisthicate technology with a low price'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image6.jpg'
    ShowHint = True
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 96
    Top = 180
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Find a golf tools here'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image7.jpg'
    ShowHint = True
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 195
    Top = 181
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Find an office product here'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image8.jpg'
    ShowHint = True
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 294
    Top = 181
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Fragrance for your office'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image9.jpg'
    ShowHint = True
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 179
    Top = 59
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Earning money at comfort home'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image10.jpg'
    ShowHint = True
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 108
    Top = 225
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Help you solving your debt'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image11.jpg'
    ShowHint = True
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 207
    Top = 226
    Width = 104
    Height = 49
    Cursor = crHandPoint
    Hint = 'Check this cool site out'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image12.jpg'
    ShowHint = True
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 306
    Top = 226
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Yak Pak Site'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image13.jpg'
    ShowHint = True
    OnClick = Image13Click
  end
  object Image14: TImage
    Left = 125
    Top = 270
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Best furniture in web'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image14.jpg'
    ShowHint = True
    OnClick = Image14Click
  end
  object Image15: TImage
    Left = 224
    Top = 271
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Market place in the web'
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image15.jpg'
    ShowHint = True
    OnClick = Image15Click
  end
  object Image16: TImage
    Left = 323
    Top = 271
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Great low cost calling with Net2Phone! '
    ParentShowHint = False
    Picture.Asset = 'pictures/office/Image16.jpg'
    ShowHint = True
    OnClick = Image16Click
  end
end
