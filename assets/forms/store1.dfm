object Store: TStore
  Left = 47
  Top = 64
  BorderStyle = bsNone
  Caption = 'Shopping Centre'
  ClientHeight = 424
  ClientWidth = 745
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
    width = 745
    height = 424
    Align = alClient
    Hint = 'Office product section'
    ParentShowHint = False
    Picture.Asset = 'skin.bmp'
    ShowHint = True
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 197
    Top = 16
    Width = 361
    Height = 113
    Picture.Asset = 'pictures/store/Image1.jpg'
  end
  object Image2: TImage
    Left = 112
    Top = 129
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image2.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 109
    Top = 220
    Width = 268
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image3.jpg'
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 115
    Top = 174
    Width = 267
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image4.jpg'
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 112
    Top = 264
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image5.jpg'
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 112
    Top = 356
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image6.jpg'
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 112
    Top = 310
    Width = 263
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image7.jpg'
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 372
    Top = 129
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image8.jpg'
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 375
    Top = 174
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image9.jpg'
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 368
    Top = 220
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image10.jpg'
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 372
    Top = 266
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image11.jpg'
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 374
    Top = 312
    Width = 265
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image12.jpg'
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 372
    Top = 358
    Width = 265
    Height = 59
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image13.jpg'
    OnClick = Image13Click
  end
  object Image14: TImage
    Left = 558
    Top = 63
    Width = 73
    Height = 37
    Cursor = crHandPoint
    Picture.Asset = 'pictures/store/Image14.jpg'
    OnClick = Image14Click
  end
  object Image15: TImage
    Left = 17
    Top = 65
    Width = 180
    Height = 65
    Cursor = crHandPoint
    Hint = 'Earn $400-$1000 working at home / week'
    ParentShowHint = False
    Picture.Asset = 'pictures/store/Image15.jpg'
    ShowHint = True
    OnClick = Image15Click
  end
end
