/*
 * Turns an asset path into a graphic of the matching class and tells the owner when the graphic is
 * replaced. SetAsset and Bitmap both put the new graphic and asset name in place first and raise
 * OnChange last, so a handler sees the finished state.
 */
#include "platform/vcl/Picture.h"

#include "platform/classes/Properties.h"
#include "platform/rtl/Text.h"

namespace vcl {
namespace {

// The extension starts at the last dot of the file name; in "a.b/Image" the dot is the
// directory's, so the extension is empty and the path is refused.
std::unique_ptr<TGraphic> GraphicFor(const std::string& Path) {
  const size_t dot = Path.rfind('.');
  const std::string extension =
      dot == std::string::npos || Path.find('/', dot) != std::string::npos ? std::string() : Path.substr(dot);
  if (rtl::SameText(extension, ".bmp")) return std::make_unique<TBitmap>();
  if (rtl::SameText(extension, ".jpg") || rtl::SameText(extension, ".jpeg"))
    return std::make_unique<TJPEGImage>();
  throw EInvalidGraphic("Unknown picture file extension (" + extension + ") of " + Path);
}

}  // namespace

const classes::TClassInfo& TPicture::StaticClassInfo() {
  namespace props = classes::props;
  static const classes::TPropInfo properties[] = {
      props::Accessor("Asset", &TPicture::Asset, &TPicture::SetAsset).WithDefault(std::string()),
  };
  static const classes::TClassInfo info{
      .Name = "TPicture", .Parent = &TPersistent::StaticClassInfo(), .Properties = properties};
  return info;
}

void TPicture::SetAsset(const std::string& Path) {
  std::unique_ptr<TGraphic> loaded;
  if (!Path.empty()) {
    loaded = GraphicFor(Path);
    loaded->LoadFromAsset(Path);
  }
  // Frees the previous graphic, so pointers obtained earlier from Graphic() or Bitmap() end here.
  graphic_ = std::move(loaded);
  asset_ = Path;
  Changed();
}

TBitmap* TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
  graphic_ = std::make_unique<TBitmap>();
  asset_.clear();
  Changed();
  // Looked up again because a handler may have replaced graphic_, which would have freed the
  // bitmap made above.
  return dynamic_cast<TBitmap*>(graphic_.get());
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
