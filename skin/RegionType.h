#pragma once
// TRegionType: the region mask of a skin, owned by its TCoolForm. It knows its skin; the region it will
// hold, and what the stored "Mask2" block means, come with the region support (the reader and writer
// of "Mask2" are TCoolForm::ReadMask and TCoolForm::WriteMask). Main thread only.
#include "platform/classes/Persistent.h"

namespace skin {

class TCoolForm;

class TRegionType : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  explicit TRegionType(TCoolForm* AOwner = nullptr) : owner_(AOwner) {}

  TCoolForm* Owner() const { return owner_; }
  void SetOwner(TCoolForm* AOwner) { owner_ = AOwner; }

 private:
  TCoolForm* owner_;
};

}  // namespace skin
