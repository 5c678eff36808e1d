object Book: TBook
  Left = 141
  Top = 121
  BorderStyle = bsNone
  Caption = 'Books'
  ClientHeight = 339
  ClientWidth = 458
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
    width = 458
    height = 339
    Align = alClient
    Picture.Asset = 'skin.bmp'
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 368
    Top = 53
    Width = 73
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image1.jpg'
    OnClick = Image1Click
  end
  object Image2: TImage
    Left = 368
    Top = 96
    Width = 73
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image2.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 120
    Top = 64
    Width = 201
    Height = 49
    Picture.Asset = 'pictures/book/Image3.jpg'
  end
  object Image4: TImage
    Left = 72
    Top = 112
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image4.jpg'
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 72
    Top = 155
    Width = 97
    Height = 46
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image5.jpg'
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 72
    Top = 198
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image6.jpg'
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 72
    Top = 240
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image7.jpg'
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 72
    Top = 283
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image8.jpg'
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 164
    Top = 112
    Width = 93
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image9.jpg'
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 164
    Top = 155
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image10.jpg'
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 164
    Top = 198
    Width = 93
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image11.jpg'
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 164
    Top = 241
    Width = 93
    Height = 48
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image12.jpg'
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 164
    Top = 284
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image13.jpg'
    OnClick = Image13Click
  end
  object Image14: TImage
    Left = 256
    Top = 112
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image14.jpg'
    OnClick = Image14Click
  end
  object Image15: TImage
    Left = 256
    Top = 155
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image15.jpg'
    OnClick = Image15Click
  end
  object Image16: TImage
    Left = 256
    Top = 198
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image16.jpg'
    OnClick = Image16Click
  end
  object Image17: TImage
    Left = 256
    Top = 241
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image17.jpg'
    OnClick = Image17Click
  end
  object Image18: TImage
    Left = 256
    Top = 284
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/book/Image18.jpg'
    OnClick = Image18Click
  end
end
