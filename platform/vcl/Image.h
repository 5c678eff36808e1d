#pragma once
// TImage: a control that shows a picture. Unstretched, the picture sits at its own size at the
// control's top-left corner (in the middle with Center), clipped to the control; stretched, it fills
// the control, smoothly scaled. What the picture does not cover shows what lies beneath.
// Main thread only.
#include <memory>

#include "platform/vcl/Control.h"
#include "platform/vcl/Picture.h"

namespace vcl {

class TImage : public TGraphicControl {
  VELMORA_CLASS_INFO()

 public:
  explicit TImage(TComponent* AOwner);

  TPicture* Picture() const { return picture_.get(); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value);
  bool Center() const { return center_; }
  void SetCenter(bool Value);

  bool Transparent = false;  // stored only: pictures are drawn as they are

 protected:
  void Paint(QPainter& Painter) override;
  // The picture starts decoding in the background: the first paint follows soon.
  void Showing() override;
  // The picture's change notification of a plain image: repaint.
  void PictureChanged(classes::TObject* Sender);

 private:
  std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace vcl
