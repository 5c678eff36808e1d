/*
 * Declares a form whose contents come from a definition asset: the asset names components and
 * click handlers, and the class offers members of the same names for them to bind to. The
 * component pointers start null and are filled when the definition is read, so code must not use
 * them before that. For a link area, the handler is the area's name with "Click" appended.
 */
#pragma once
// The gifts page: back to the store front, quit, and the web links of gift merchants.
#include <string_view>

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "skin/CoolForm.h"

namespace shell {

class TGifts : public vcl::TForm {
  VELMORA_CLASS_INFO()

 public:
  explicit TGifts(classes::TComponent* AOwner) : TForm(AOwner) {}

  // Component and handler names in this asset and the member names below have to change together,
  // since the binding goes by name.
  std::string_view DefinitionAsset() const override { return "forms/gifts1.dfm"; }

  // Bound by name when the form definition is read.
  skin::TCoolForm* CoolForm1 = nullptr;
  // Image2 is the one image here without a click handler.
  vcl::TImage* Image1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TImage* Image3 = nullptr;
  vcl::TImage* Image4 = nullptr;
  vcl::TImage* Image5 = nullptr;
  vcl::TImage* Image6 = nullptr;
  vcl::TImage* Image7 = nullptr;
  vcl::TImage* Image8 = nullptr;
  vcl::TImage* Image9 = nullptr;
  vcl::TImage* Image10 = nullptr;
  vcl::TImage* Image11 = nullptr;
  vcl::TImage* Image12 = nullptr;
  vcl::TImage* Image13 = nullptr;
  vcl::TImage* Image14 = nullptr;
  vcl::TImage* Image15 = nullptr;
  vcl::TImage* Image16 = nullptr;
  vcl::TImage* Image17 = nullptr;
  vcl::TImage* Image18 = nullptr;
  vcl::TImage* Image19 = nullptr;
  vcl::TImage* Image20 = nullptr;
  vcl::TImage* Image21 = nullptr;
  vcl::TImage* Image22 = nullptr;
  vcl::TImage* Image23 = nullptr;

  // Image4 and Image5 have no Gifts row in the link table, so FindLink gives nullptr for them. The
  // other images with a handler each have a row, from Image1 (offer 13308) to Image23 (offer
  // 29302).
  void Image1Click(classes::TObject* Sender);
  void Image3Click(classes::TObject* Sender);
  void Image4Click(classes::TObject* Sender);
  void Image5Click(classes::TObject* Sender);
  void Image6Click(classes::TObject* Sender);
  void Image7Click(classes::TObject* Sender);
  void Image8Click(classes::TObject* Sender);
  void Image9Click(classes::TObject* Sender);
  void Image10Click(classes::TObject* Sender);
  void Image11Click(classes::TObject* Sender);
  void Image12Click(classes::TObject* Sender);
  void Image13Click(classes::TObject* Sender);
  void Image14Click(classes::TObject* Sender);
  void Image15Click(classes::TObject* Sender);
  void Image16Click(classes::TObject* Sender);
  void Image17Click(classes::TObject* Sender);
  void Image18Click(classes::TObject* Sender);
  void Image19Click(classes::TObject* Sender);
  void Image20Click(classes::TObject* Sender);
  void Image21Click(classes::TObject* Sender);
  void Image22Click(classes::TObject* Sender);
  void Image23Click(classes::TObject* Sender);
};

// Created at start-up and owned by the application.
extern TGifts* Gifts;

}  // namespace shell
