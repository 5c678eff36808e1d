#pragma once
// A small family of streamable classes for the form-reader fuzz target: one property of every kind,
// a nested object with a binary block of its own, a binary DefineProperties entry with a length
// prefix and a plain one, a setter that refuses values, links, an event and a field bound by name.
// Every property can be read, written and read back to the same state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"

namespace rtl {
class TStream;
}

namespace fuzzforms {

using classes::TComponent;
using classes::TFiler;
using classes::TObject;
using classes::TOperation;
using classes::TPersistent;

enum class TFuzzShape { stRectangle, stEllipse, stRegion };

// Registers the creatable classes below; call once before reading.
void RegisterFuzzClasses();

class TFuzzFont : public TPersistent {
  VELMORA_CLASS_INFO()

 public:
  std::string Name = "Sans";  // default
  int32_t Size = 8;           // default
  uint32_t Style = 0;         // set of fsBold, fsItalic, fsUnderline; default []
};

// A nested object with a binary block ("Data", only when not empty).
class TFuzzPicture : public TPersistent {
  VELMORA_CLASS_INFO()

 public:
  void DefineProperties(TFiler& Filer) override;

  std::string Asset;  // default ''
  std::vector<uint8_t> Data;
};

class TFuzzControl : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  explicit TFuzzControl(TComponent* AOwner) : TComponent(AOwner) {}

  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* Parent) override { parent_ = Parent; }
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // "Mask": a 4-byte little-endian length N, then N bytes; a negative N is a range error.
  void DefineProperties(TFiler& Filer) override;

  int32_t Left() const { return left_; }
  void SetLeft(int32_t Value);  // a range error outside +-100000
  TFuzzFont* Font() const { return font_.get(); }
  TFuzzPicture* Picture() const { return picture_.get(); }

  int32_t Width = 0;                             // always stored
  std::string Caption;                           // default ''
  bool Visible = true;                           // default True
  TFuzzShape Shape = TFuzzShape::stRectangle;    // default stRectangle
  uint32_t Anchors = 3;                          // default [akLeft, akTop]
  int32_t Cursor = 0;                            // idents crDefault, crHandPoint; default crDefault
  uint32_t Color = 0;                            // default 0; above 2^31 it is written as $hex
  TFuzzControl* Buddy = nullptr;                 // a typed link
  TComponent* Partner = nullptr;                 // a link to any component, the root included
  std::function<void(TObject* Sender)> OnClick;  // an event
  std::vector<uint8_t> Mask;

 private:
  void ReadMask(rtl::TStream& Stream);
  void WriteMask(rtl::TStream& Stream) const;

  int32_t left_ = 0;  // default 0
  TComponent* parent_ = nullptr;
  std::unique_ptr<TFuzzFont> font_ = std::make_unique<TFuzzFont>();
  std::unique_ptr<TFuzzPicture> picture_ = std::make_unique<TFuzzPicture>();
};

// Declares its bounds again in lower case, as the skin does.
class TFuzzPanel : public TFuzzControl {
  VELMORA_CLASS_INFO()

 public:
  using TFuzzControl::TFuzzControl;
};

class TFuzzForm : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  explicit TFuzzForm(TComponent* AOwner) : TComponent(AOwner) {}

  // "Version": a plain integer, written when not 0.
  void DefineProperties(TFiler& Filer) override;

  void Button1Click(TObject*) {}
  void Resize() {}  // does not fit OnClick

  std::string Caption;  // default ''
  int64_t Version = 0;
  TFuzzPanel* Panel1 = nullptr;  // bound by name; a Panel1 of another class does not fit
};

}  // namespace fuzzforms
