/*
 * Loads pictures into graphics and chooses which version painting gets. A load goes through the
 * shared encoded images, so it checks the header and leaves decoding to the first request for
 * pixels. After an asset's picture is in place, LoadSharp looks for a companion at twice the size,
 * which DisplayImage then prefers.
 */
#include "platform/vcl/Graphic.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "platform/classes/ClassInfo.h"
#include "platform/vcl/Assets.h"

namespace vcl {

const classes::TClassInfo& TGraphic::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TGraphic", .Parent = &TPersistent::StaticClassInfo()};
  return info;
}

const classes::TClassInfo& TBitmap::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TBitmap", .Parent = &TGraphic::StaticClassInfo()};
  return info;
}

const classes::TClassInfo& TJPEGImage::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TJPEGImage", .Parent = &TGraphic::StaticClassInfo()};
  return info;
}

const QImage& TGraphic::Image() const {
  static const QImage none;
  // The function returns a reference, so an empty graphic needs a null image that outlives the
  // call.
  return image_ ? image_->Image() : none;
}

const QImage& TGraphic::DisplayImage() const { return sharp_ ? sharp_->Image() : Image(); }

void TGraphic::LoadFromData(const QByteArray& Data, std::string Origin) {
  // Kept in a local until it proves valid, so the throw below leaves both image_ and sharp_
  // untouched.
  auto loaded = TEncodedImage::Share(Data, FileFormat(), std::move(Origin));
  if (!loaded)
    throw EInvalidGraphic(std::string("The picture data are not a valid ") + FileFormat() + " image");
  image_ = std::move(loaded);
  // The old companion shows the previous picture, and DisplayImage would go on preferring it.
  sharp_.reset();
}

void TGraphic::LoadFromAsset(const std::string& Path) {
  std::string location = AssetLocation(Path);
  // The program's resources do not change while it runs: one that a graphic still holds is not read
  // again (the skin of every page).
  if (AssetRoot().empty()) {
    if (auto held = TEncodedImage::Find(location, FileFormat())) {
      image_ = std::move(held);
      LoadSharp(Path);
      return;
    }
  }
  LoadFromData(ReadAsset(Path), std::move(location));
  // Has to follow the load, which clears sharp_ and sets the image_ whose size the companion is
  // measured against.
  LoadSharp(Path);
}

// A missing or unusable companion is no error: the picture shows at its own size, as everywhere at 1x.
void TGraphic::LoadSharp(const std::string& Path) {
  sharp_.reset();
  if (!qGuiApp || qGuiApp->devicePixelRatio() <= 1) return;
  const size_t dot = Path.rfind('.');
  // A dot followed by a slash belongs to a directory, so such a path has no extension to put "@2x"
  // before.
  if (dot == std::string::npos || Path.find('/', dot) != std::string::npos) return;
  const std::string sharpPath = Path.substr(0, dot) + "@2x" + Path.substr(dot);
  const std::string location = AssetLocation(sharpPath);
  // The ratio is part of the lookup: the same file held at ratio 1 would be drawn at double size.
  auto sharp = AssetRoot().empty() ? TEncodedImage::Find(location, FileFormat(), 2) : nullptr;
  if (!sharp) {
    if (!QFileInfo::exists(QString::fromStdString(location))) return;
    try {
      sharp = TEncodedImage::Share(ReadAsset(sharpPath), FileFormat(), location, 2);
    } catch (const rtl::EFOpenError&) {
      return;
    }
  }
  // A 300 x 200 picture accepts a companion of exactly 600 x 400; another size would change the
  // layout.
  if (sharp && sharp->Size() == image_->Size() * 2) sharp_ = std::move(sharp);
}

}  // namespace vcl
