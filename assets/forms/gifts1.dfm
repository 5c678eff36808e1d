object Gifts: TGifts
  Left = 141
  Top = 112
  BorderStyle = bsNone
  Caption = 'Gifts'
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
    ParentShowHint = False
    Picture.Asset = 'skin.bmp'
    ShowHint = True
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 16
    Top = 128
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Buy a flower here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image1.jpg'
    ShowHint = True
    OnClick = Image1Click
  end
  object Image2: TImage
    Left = 104
    Top = 40
    Width = 145
    Height = 41
    Picture.Asset = 'pictures/gifts/Image2.jpg'
  end
  object Image3: TImage
    Left = 239
    Top = 45
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Earn $400 to $1000 per week working from home'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image3.jpg'
    ShowHint = True
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 392
    Top = 56
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Back to store'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image4.jpg'
    ShowHint = True
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 392
    Top = 87
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Exit this shopping centre'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image5.jpg'
    ShowHint = True
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 141
    Top = 128
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Looking for a wine here''s the place'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image6.jpg'
    ShowHint = True
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 266
    Top = 128
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Spencer Gifts will give you the best quality'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image7.jpg'
    ShowHint = True
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 391
    Top = 128
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Buy a flower here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image8.jpg'
    ShowHint = True
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 16
    Top = 159
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Any office needs, find ''em here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image9.jpg'
    ShowHint = True
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 141
    Top = 159
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Buy Jewelry here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image10.jpg'
    ShowHint = True
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 266
    Top = 159
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Chep gifts here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image11.jpg'
    ShowHint = True
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 391
    Top = 159
    Width = 129
    Height = 33
    Cursor = crHandPoint
    Hint = 'Find an excelent t-shirts here'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image12.jpg'
    ShowHint = True
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 8
    Top = 190
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Looking for a flower click here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image13.jpg'
    ShowHint = True
    OnClick = Image13Click
  end
  object Image14: TImage
    Left = 107
    Top = 191
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Buy a jewelry on the web here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image14.jpg'
    ShowHint = True
    OnClick = Image14Click
  end
  object Image15: TImage
    Left = 206
    Top = 192
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Looking for a gourmet click here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image15.jpg'
    ShowHint = True
    OnClick = Image15Click
  end
  object Image16: TImage
    Left = 305
    Top = 192
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Merlite providing the best jewel'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image16.jpg'
    ShowHint = True
    OnClick = Image16Click
  end
  object Image17: TImage
    Left = 404
    Top = 192
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Gift for your lover click here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image17.jpg'
    ShowHint = True
    OnClick = Image17Click
  end
  object Image18: TImage
    Left = 9
    Top = 235
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Jewel from all of the world click here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image18.jpg'
    ShowHint = True
    OnClick = Image18Click
  end
  object Image19: TImage
    Left = 108
    Top = 235
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Find an orchid here...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image19.jpg'
    ShowHint = True
    OnClick = Image19Click
  end
  object Image20: TImage
    Left = 207
    Top = 236
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Click here for selection of 5,000 premium wines.'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image20.jpg'
    ShowHint = True
    OnClick = Image20Click
  end
  object Image21: TImage
    Left = 306
    Top = 237
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Send a cake for somebody far away...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image21.jpg'
    ShowHint = True
    OnClick = Image21Click
  end
  object Image22: TImage
    Left = 405
    Top = 237
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Buy a perfume, click here....'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image22.jpg'
    ShowHint = True
    OnClick = Image22Click
  end
  object Image23: TImage
    Left = 208
    Top = 280
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Hint = 'Helping you sending wines...'
    ParentShowHint = False
    Picture.Asset = 'pictures/gifts/Image23.jpg'
    ShowHint = True
    OnClick = Image23Click
  end
end
