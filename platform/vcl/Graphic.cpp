#include "platform/vcl/Graphic.h"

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
  return image_ ? image_->Image() : none;
}

void TGraphic::LoadFromData(const QByteArray& Data, std::string Origin) {
  auto loaded = TEncodedImage::Share(Data, FileFormat(), std::move(Origin));
  if (!loaded)
    throw EInvalidGraphic(std::string("The picture data are not a valid ") + FileFormat() + " image");
  image_ = std::move(loaded);
}

void TGraphic::LoadFromAsset(const std::string& Path) {
  std::string location = AssetLocation(Path);
  // The program's resources do not change while it runs: one that a graphic still holds is not read
  // again (the skin of every page).
  if (AssetRoot().empty()) {
    if (auto held = TEncodedImage::Find(location, FileFormat())) {
      image_ = std::move(held);
      return;
    }
  }
  LoadFromData(ReadAsset(Path), std::move(location));
}

}  // namespace vcl
