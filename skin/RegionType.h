#pragma once
// TRegionType: the region mask of a skin, owned by its TCoolForm. It holds the mask's region, or none,
// as a value: releasing the region is dropping it, and the mask's own region goes with the mask. A
// window that is shaped by the mask gets a copy (vcl::SetWindowRgn) and keeps it. The stored form of
// the mask, "Mask2", is read and written by TCoolForm (MaskStream.h). Main thread only.
#include <optional>

#include "platform/classes/Persistent.h"
#include "platform/vcl/Region.h"

namespace skin {

class TCoolForm;

class TRegionType : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  explicit TRegionType(TCoolForm* AOwner = nullptr) : owner_(AOwner) {}

  TCoolForm* Owner() const { return owner_; }
  void SetOwner(TCoolForm* AOwner) { owner_ = AOwner; }

  const std::optional<vcl::TRegion>& Region() const { return region_; }
  void SetRegion(std::optional<vcl::TRegion> Value) { region_ = std::move(Value); }
  void ReleaseRegion() { region_.reset(); }

 private:
  std::optional<vcl::TRegion> region_;
  TCoolForm* owner_;
};

}  // namespace skin
