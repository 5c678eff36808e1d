#pragma once
// TForm: a top-level window, created hidden. Left and Top place the window (frame included) on the
// screen; ClientWidth and ClientHeight size its inside.
//
// A form class that has a form definition names it with DefinitionAsset(), an asset path such as
// "forms/store1.dfm" (see Assets.h); TApplication::CreateForm loads it once the class's constructor
// has run. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/vcl/Colors.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/WinControl.h"

namespace vcl {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
std::span<const classes::TIdentMapEntry> FormBorderStyleIdents();

// Only poDesigned places the window itself (at Left, Top); the others are stored and leave the
// placing to the window system.
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
std::span<const classes::TIdentMapEntry> PositionIdents();

class TForm : public TWinControl {
  VELMORA_CLASS_INFO()

 public:
  explicit TForm(TComponent* AOwner);

  // bsNone: no caption bar and no frame; every other style keeps the window system's frame.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  // The window title; a borderless window does not draw it.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TFont* Font() const { return font_.get(); }

  TPosition Position = TPosition::poDesigned;
  // The layout's design resolution. Qt's device-independent pixels keep the layout in design pixels on
  // any display, so both are stored only.
  int32_t PixelsPerInch = 96;
  int32_t TextHeight = 13;

  // Visible, in front of the other windows and active. At the first show it is moved inside its
  // screen's available area when it would not fit there.
  void Show();
  void Hide();
  // Hides the form; closing the application's main form ends the program (TApplication::Terminate).
  void Close();

  // The asset path of the form definition; empty for a form built in code.
  virtual std::string_view DefinitionAsset() const { return {}; }
  // Reads the form definition into the form (nothing without one). Errors of the read name the asset.
  void LoadDefinition();

 protected:
  void CloseRequested() override { Close(); }
  bool IsWindow() const override { return true; }

 private:
  void KeepOnScreen();

  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  std::string caption_;
  bool placed_ = false;
  TColor color_ = clBtnFace;
  std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};

}  // namespace vcl
