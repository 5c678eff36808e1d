/*
 * Defines the page used by the form loading tests: its class information, its click handlers and
 * its text definition. The class information links the names in the text to members, so reading
 * the definition can fill the image fields and attach the handlers. Each handler appends a line to
 * Clicks, from which a test can tell what was clicked and in which order.
 */
#include "tests/platform/vcl/TestPage.h"

#include "platform/classes/Properties.h"

namespace vcltest {

const classes::TClassInfo& TTestPage::StaticClassInfo() {
  namespace props = classes::props;
  // Static, like the fields below, so that the tables last as long as the info built from them.
  // The names must match those in the definition.
  static const classes::TMethodInfo methods[] = {
      props::Method("Image2Click", &TTestPage::Image2Click),
      props::Method("Image3Click", &TTestPage::Image3Click),
  };
  static const classes::TFieldInfo fields[] = {
      props::ComponentField("Image1", &TTestPage::Image1),
      props::ComponentField("Image2", &TTestPage::Image2),
      props::ComponentField("Image3", &TTestPage::Image3),
  };
  static const classes::TClassInfo info{
      .Name = "TTestPage", .Parent = &TForm::StaticClassInfo(), .Methods = methods, .Fields = fields};
  return info;
}

void TTestPage::Image2Click(classes::TObject* Sender) {
  // The cast is unchecked, so Sender must be a TComponent. A click on Image2 adds "Image2Click
  // from Image2".
  Clicks.push_back("Image2Click from " + static_cast<classes::TComponent*>(Sender)->Name());
}

void TTestPage::Image3Click(classes::TObject* Sender) {
  Clicks.push_back("Image3Click from " + static_cast<classes::TComponent*>(Sender)->Name());
}

// The tests rely on these numbers: Image2 ends at y 53 + 49 = 102 and Image3 starts at 96, so the
// two overlap. Image1 has no OnClick, Cursor or Hint, which makes it the plain case.
const char kPageDefinition[] = R"(object Page: TTestPage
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
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 120
    Top = 64
    Width = 201
    Height = 49
    Picture.Asset = 'pictures/title.jpg'
  end
  object Image2: TImage
    Left = 368
    Top = 53
    Width = 73
    Height = 49
    Cursor = crHandPoint
    Hint = 'Keep in touch with family and friends'#13#10'for 5 cents per minute'
    ParentShowHint = False
    ShowHint = True
    Picture.Asset = 'pictures/area.jpg'
    OnClick = Image2Click
  end
  object Image3: TImage
    Left = 368
    Top = 96
    Width = 73
    Height = 49
    Cursor = crHandPoint
    Picture.Asset = 'pictures/area.jpg'
    OnClick = Image3Click
  end
end
)";

}  // namespace vcltest
