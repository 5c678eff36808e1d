object Home: THome
  Left = 141
  Top = 106
  BorderStyle = bsNone
  Caption = 'Home'
  ClientHeight = 351
  ClientWidth = 587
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
    width = 587
    height = 351
    Align = alClient
    Picture.Asset = 'skin.bmp'
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 176
    Top = 56
    Width = 169
    Height = 41
    Picture.Asset = 'pictures/home/Image1.jpg'
  end
  object Image2: TImage
    Left = 64
    Top = 144
    Width = 113
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image2.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 416
    Top = 48
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image3.jpg'
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 416
    Top = 91
    Width = 105
    Height = 46
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image4.jpg'
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 184
    Top = 90
    Width = 153
    Height = 33
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image5.jpg'
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 174
    Top = 144
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image6.jpg'
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 264
    Top = 144
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image7.jpg'
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 360
    Top = 144
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image8.jpg'
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 456
    Top = 144
    Width = 97
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image9.jpg'
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 71
    Top = 188
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image10.jpg'
    OnClick = Image10Click
  end
  object Image11: TImage
    Left = 168
    Top = 187
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image11.jpg'
    OnClick = Image11Click
  end
  object Image12: TImage
    Left = 265
    Top = 187
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image12.jpg'
    OnClick = Image12Click
  end
  object Image13: TImage
    Left = 362
    Top = 187
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image13.jpg'
    OnClick = Image13Click
  end
  object Image14: TImage
    Left = 459
    Top = 187
    Width = 105
    Height = 54
    Cursor = crHandPoint
    Picture.Asset = 'pictures/home/Image14.jpg'
    OnClick = Image14Click
  end
end
