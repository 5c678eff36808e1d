object games: Tgames
  Left = 141
  Top = 110
  BorderStyle = bsNone
  Caption = 'Games'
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
    Picture.Asset = 'skin.bmp'
    Stretch = True
    Mask2 = {00000000}
  end
  object Image1: TImage
    Left = 144
    Top = 72
    Width = 137
    Height = 33
    Picture.Asset = 'pictures/games/Image1.jpg'
  end
  object Image2: TImage
    Left = 104
    Top = 160
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image2.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 416
    Top = 88
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image3.jpg'
    OnClick = Image3Click
  end
  object Image4: TImage
    Left = 416
    Top = 43
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image4.jpg'
    OnClick = Image4Click
  end
  object Image5: TImage
    Left = 132
    Top = 102
    Width = 161
    Height = 33
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image5.jpg'
    OnClick = Image5Click
  end
  object Image6: TImage
    Left = 203
    Top = 160
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image6.jpg'
    OnClick = Image6Click
  end
  object Image7: TImage
    Left = 302
    Top = 160
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image7.jpg'
    OnClick = Image7Click
  end
  object Image8: TImage
    Left = 401
    Top = 160
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image8.jpg'
    OnClick = Image8Click
  end
  object Image9: TImage
    Left = 183
    Top = 205
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image9.jpg'
    OnClick = Image9Click
  end
  object Image10: TImage
    Left = 282
    Top = 205
    Width = 105
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/games/Image10.jpg'
    OnClick = Image10Click
  end
end
