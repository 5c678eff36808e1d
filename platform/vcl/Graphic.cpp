#include "platform/vcl/Graphic.h"

#include "platform/classes/ClassInfo.h"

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

void TGraphic::LoadFromData(std::string_view Data) {
  QImage decoded;
  if (!decoded.loadFromData(reinterpret_cast<const uchar*>(Data.data()), static_cast<int>(Data.size()), FileFormat()))
    throw EInvalidGraphic(std::string("The picture data are not a valid ") + FileFormat() + " image");
  image_ = std::move(decoded);
}

}  // namespace vcl
