#pragma once
// TPicture: holds no graphic or one graphic, loaded from the asset that its Asset property names
// (Picture.Asset = 'pictures/store/Image2.jpg' in a form definition). The file extension picks the
// graphic class: .bmp a TBitmap, .jpg or .jpeg a TJPEGImage. Main thread only.
#include <memory>
#include <string>

#include "platform/classes/Persistent.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/Graphic.h"

namespace vcl {

class TPicture : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  // Empty when the picture holds no graphic or one that came from no asset.
  const std::string& Asset() const { return asset_; }
  // Loads the asset (an empty name clears the picture). On an error the picture stays as it was.
  void SetAsset(const std::string& Path);

  TGraphic* Graphic() const { return graphic_.get(); }
  // The graphic as a bitmap. A picture that holds something else (or nothing) drops it and holds an
  // empty bitmap from then on; that is a change. Null only when a change handler put another kind of
  // graphic in at once.
  TBitmap* Bitmap();

  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Raised after every change of the graphic, with the picture as Sender.
  TNotifyEvent OnChange;

 private:
  void Changed();

  std::unique_ptr<TGraphic> graphic_;
  std::string asset_;
};

}  // namespace vcl
