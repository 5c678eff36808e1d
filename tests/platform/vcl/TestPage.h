#pragma once
// A page class of the kind the shell defines: a form with a form definition, fields bound by name and
// click handlers, for the tests of loading and of the application.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"

namespace vcltest {

class TTestPage : public vcl::TForm {
  VELMORA_CLASS_INFO()

 public:
  explicit TTestPage(TComponent* AOwner) : TForm(AOwner) {}

  std::string_view DefinitionAsset() const override { return "forms/page.dfm"; }

  void Image2Click(classes::TObject* Sender);
  void Image3Click(classes::TObject* Sender);

  // Bound by the reader; the initialisers run before it.
  vcl::TImage* Image1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TImage* Image3 = nullptr;

  std::vector<std::string> Clicks;  // "Image2Click from Image2"
};

// A form class without a form definition.
class TPlainForm : public vcl::TForm {
 public:
  explicit TPlainForm(TComponent* AOwner) : TForm(AOwner) {}
};

// The definition of a page with three areas: Image1 a title, Image2 and Image3 clickable with hints.
extern const char kPageDefinition[];

}  // namespace vcltest
