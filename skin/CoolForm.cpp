/*
 * Makes an image control act as the skin of its window: it fills the parent, shapes the window by
 * a mask and lets a left press move it. The order of loading matters. ReadMask shapes the window
 * only if SetParent has already given the skin a parent, and a picture change after it drops the
 * region through PictureChange, so WriteMask would then store an empty mask.
 */
#include "skin/CoolForm.h"

#include <QWidget>
#include <QWindow>

#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WindowRegion.h"
#include "skin/MaskStream.h"
#include "skin/WindowDrag.h"

namespace skin {

const classes::TClassInfo& TCoolForm::StaticClassInfo() {
  namespace props = classes::props;
  // The bounds are read through the control's getters, declared in vcl::TControl.
  constexpr int (TCoolForm::*kTop)() const = &TCoolForm::Top;
  constexpr int (TCoolForm::*kLeft)() const = &TCoolForm::Left;
  constexpr int (TCoolForm::*kWidth)() const = &TCoolForm::Width;
  constexpr int (TCoolForm::*kHeight)() const = &TCoolForm::Height;
  static const classes::TPropInfo properties[] = {
      props::Object("Mask", &TCoolForm::Mask),
      props::Field("Draggable", &TCoolForm::Draggable).WithDefault(true),
      props::Accessor("top", kTop, &TCoolForm::WriteTop),
      props::Accessor("left", kLeft, &TCoolForm::WriteLeft),
      props::Accessor("width", kWidth, &TCoolForm::WriteWidth),
      props::Accessor("height", kHeight, &TCoolForm::WriteHeight),
  };
  static const classes::TClassInfo info{.Name = "TCoolForm",
                                        .Parent = &TImage::StaticClassInfo(),
                                        .Properties = properties,
                                        .Create = &props::Creator<TCoolForm>};
  return info;
}

TCoolForm::TCoolForm(TComponent* AOwner) : TImage(AOwner), drag_(std::make_unique<TWindowDrag>(*Widget())) {
  SetAlign(vcl::TAlign::alClient);
  Picture()->OnChange = [this](classes::TObject* Sender) { PictureChange(Sender); };
}

// Defined here because the header only declares TWindowDrag, and destroying drag_ needs the
// complete type.
TCoolForm::~TCoolForm() = default;

void TCoolForm::SetMask(std::unique_ptr<TRegionType> Value) {
  if (!Value) return;
  // The owner is set first, because Value is null once it has been moved into mask_.
  Value->SetOwner(this);
  mask_ = std::move(Value);
}

void TCoolForm::SetParent(vcl::TWinControl* AParent) {
  TImage::SetParent(AParent);
  if (auto* form = dynamic_cast<vcl::TForm*>(AParent)) form->SetBorderStyle(vcl::TFormBorderStyle::bsNone);
  WriteTop(0);
  WriteLeft(0);
}

void TCoolForm::WriteTop(int) { SetTop(0); }
void TCoolForm::WriteLeft(int) { SetLeft(0); }
void TCoolForm::WriteWidth(int Value) { SetWidth(Value); }
void TCoolForm::WriteHeight(int Value) { SetHeight(Value); }

void TCoolForm::MouseDown(vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
  if (Button != vcl::TMouseButton::mbLeft || !Draggable || !Parent()) return;
  QWindow* window = Widget()->window()->windowHandle();
  // When the window system takes over the move, drag_ must stay idle. It steps in if that request
  // fails or if there is no native window handle yet.
  if (window && window->startSystemMove()) return;
  drag_->Begin(Widget()->mapToGlobal(QPointF(X, Y)));
}

void TCoolForm::PictureChange(classes::TObject*) {
  // Called for its effect on the picture, so the result is not used.
  if (Parent()) Picture()->Bitmap();
  mask_->ReleaseRegion();
  Widget()->update();
}

void TCoolForm::DefineProperties(classes::TFiler& Filer) {
  TImage::DefineProperties(Filer);
  Filer.DefineBinaryProperty(
      "Mask2", [this](rtl::TStream& S) { ReadMask(S); }, [this](rtl::TStream& S) { WriteMask(S); }, true);
}

void TCoolForm::ReadMask(rtl::TStream& Stream) {
  // The old region is replaced even when the block yields none. In that case the window keeps the
  // shape it had.
  mask_->SetRegion(ReadMaskStream(Stream));
  // The parent's window gets a copy and keeps it; the mask keeps its own region for the writer.
  if (IsDesigning() || !mask_->Region() || !Parent()) return;
  vcl::SetWindowRgn(*Parent(), mask_->Region(), vcl::TRedraw::Yes);
}

void TCoolForm::WriteMask(rtl::TStream& Stream) const { WriteMaskStream(Stream, mask_->Region()); }

}  // namespace skin
