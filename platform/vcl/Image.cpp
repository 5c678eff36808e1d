/*
 * Draws a picture inside a control and repaints when the picture or its placement changes. Showing
 * starts the decode ahead of time, and Paint uses the result, waiting for it or decoding itself if
 * need be. The setters and the picture's change handler just request an update, leaving the
 * drawing to Paint.
 */
#include "platform/vcl/Image.h"

#include <QPainter>
#include <QWidget>

#include "platform/classes/Properties.h"

namespace vcl {

const classes::TClassInfo& TImage::StaticClassInfo() {
  namespace props = classes::props;
  static const classes::TPropInfo properties[] = {
      props::Accessor("Center", &TImage::Center, &TImage::SetCenter).WithDefault(false),
      props::Object("Picture", &TImage::Picture),
      props::Accessor("Stretch", &TImage::Stretch, &TImage::SetStretch).WithDefault(false),
      props::Field("Transparent", &TImage::Transparent).WithDefault(false),
  };
  static const classes::TClassInfo info{.Name = "TImage",
                                        .Parent = &TGraphicControl::StaticClassInfo(),
                                        .Properties = properties,
                                        .Create = &classes::props::Creator<TImage>};
  return info;
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Capturing this is sound as long as the control alone owns picture_, which is destroyed with
  // it.
  picture_->OnChange = [this](classes::TObject* Sender) { PictureChanged(Sender); };
}

void TImage::SetStretch(bool Value) {
  stretch_ = Value;
  // update() queues a repaint, so several property changes in a row can end in a single paint.
  Widget()->update();
}

void TImage::SetCenter(bool Value) {
  center_ = Value;
  Widget()->update();
}

void TImage::PictureChanged(classes::TObject*) { Widget()->update(); }

void TImage::Showing() {
  if (const TGraphic* graphic = picture_->Graphic()) graphic->Prefetch();
}

void TImage::Paint(QPainter& Painter) {
  const TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  const QImage& image = graphic->DisplayImage();
  if (image.isNull()) return;  // its header read at load, its picture did not decode
  if (stretch_) {
    // Smooth scaling, chosen once for every stretched picture: the skin is stretched to about three
    // times its size, where nearest-neighbour scaling shows blocks.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The target is the control's full size, so the plain picture and its sharp companion cover
    // the same area.
    Painter.drawImage(QRect(0, 0, Width(), Height()), image);
  } else if (center_) {
    // Uses the graphic's size, since a sharp image counts twice the pixels. In a control 300 wide,
    // a graphic 100 wide starts at 100; one 500 wide starts at -100 and loses the same amount on
    // both sides.
    Painter.drawImage((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, image);
  } else {
    Painter.drawImage(0, 0, image);
  }
}

}  // namespace vcl
