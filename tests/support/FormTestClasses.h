#pragma once
// A small family of streamable classes with every kind of property, for the form reader and writer
// tests and the form-reader fuzz target. Every property reads, writes and reads back to the same state.
// Controls record what happens to them (parent set, properties read, Loaded) in their form's Log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/rtl/Streams.h"

namespace formtest {

using classes::TComponent;
using classes::TFiler;
using classes::TObject;
using classes::TPersistent;

enum class TTestAlign { alNone, alTop, alClient };

// Registers the creatable classes below; may be called any number of times.
void RegisterTestClasses();

class TTestFont : public TPersistent {
  VELMORA_CLASS_INFO()

 public:
  std::string Name = "MS Sans Serif";  // default
  int32_t Size = 8;                    // default
  uint32_t Style = 0;                  // set of fsBold, fsItalic; default []
};

// A nested object with a published property and a binary one of its own ("Data", only when not empty).
class TTestPicture : public TPersistent {
  VELMORA_CLASS_INFO()

 public:
  void DefineProperties(TFiler& Filer) override;

  std::string Asset;  // default ''
  std::vector<uint8_t> Data;
};

class TTestControl : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  explicit TTestControl(TComponent* AOwner) : TComponent(AOwner) {}

  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* Parent) override;
  void Loaded() override;
  // Clears the parent and the links when their component goes.
  void Notification(TComponent* AComponent, classes::TOperation Operation) override;

  int32_t Left() const { return left_; }
  void SetLeft(int32_t Value);  // a range error below -10000
  TTestFont* Font() const { return font_.get(); }
  TTestPicture* Picture() const { return picture_.get(); }

  int32_t Top = 0;     // default 0
  int32_t Width = 0;   // always stored
  int32_t Height = 0;  // always stored
  std::string Caption;
  std::string Hint;
  bool Visible = true;                           // default True
  TTestAlign Align = TTestAlign::alNone;         // default alNone
  uint32_t Anchors = 3;                          // default [akLeft, akTop]
  int32_t Cursor = 0;                            // idents crDefault, crHandPoint; default crDefault
  int32_t Tag = 0;                               // always stored
  uint32_t Color = 0;                            // default 0; above 2^31 it is written as $hex
  bool AddDate = false;                          // default False
  std::string DateFormat = "MM-DD-YYYY";         // stored only while AddDate and not empty
  TTestControl* Buddy = nullptr;                 // a typed link
  TComponent* Partner = nullptr;                 // a link to any component, the root included
  std::function<void(TObject* Sender)> OnClick;  // an event

 protected:
  // Appends "<Name>: <What>" to the form's log when the owner is a TTestForm.
  void Record(const std::string& What) const;
  std::string StateText() const;

 private:
  int32_t left_ = 0;  // default 0
  TComponent* parent_ = nullptr;
  std::unique_ptr<TTestFont> font_ = std::make_unique<TTestFont>();
  std::unique_ptr<TTestPicture> picture_ = std::make_unique<TTestPicture>();
};

// Like the skin: lower-case bounds that pin it to 0, 0, and a "Mask2" block (4-byte length N, then N
// bytes) that is always written; a negative N is a range error.
class TTestSkin : public TTestControl {
  VELMORA_CLASS_INFO()

 public:
  using TTestControl::TTestControl;
  void DefineProperties(TFiler& Filer) override;
  // The lower-case left of the skin: always at 0.
  int32_t PinnedLeft() const { return Left(); }
  void PinLeft(int32_t) { SetLeft(0); }

  bool Draggable = true;  // default True
  std::vector<uint8_t> Region;

 private:
  void ReadMask(rtl::TStream& Stream);
  void WriteMask(rtl::TStream& Stream) const;
};

// A control whose Loaded fails, to test that a failed read leaves nothing behind.
class TTestFaulty : public TTestControl {
  VELMORA_CLASS_INFO()

 public:
  using TTestControl::TTestControl;
  void Loaded() override;
};

class TTestForm : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  explicit TTestForm(TComponent* AOwner) : TComponent(AOwner) {}

  void DefineProperties(TFiler& Filer) override;
  void Loaded() override;

  void Button1Click(TObject* Sender) { Clicks.push_back(Sender); }
  void Resize() {}  // does not fit OnClick

  std::string Caption;
  int64_t Version = 0;  // through DefineProperty, written when not 0
  TTestControl* Panel1 = nullptr;
  TTestSkin* Skin1 = nullptr;
  TTestSkin* Label1 = nullptr;  // a form definition that makes Label1 a TTestControl does not fit
  std::vector<TObject*> Clicks;
  std::vector<std::string> Log;
};

// Another root class, for the class check of the reader.
class TOtherForm : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  using TComponent::TComponent;
};

}  // namespace formtest
