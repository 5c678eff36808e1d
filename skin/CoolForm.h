#pragma once
// TCoolForm: the skin of a window. It covers its parent's client area (Align alClient) with its
// picture, makes a form parent borderless, stays at 0, 0 of its parent, and moves the window while
// the left button is held down on it. Form definitions store its bounds as "left", "top", "width"
// and "height", and its mask as the block "Mask2" (MaskStream.h), which is always written.
//
// Reading "Mask2" gives the mask its region (none for an empty, short or invalid block; a negative
// length fails the load with rtl::ERangeError). At run time the parent's window then gets a copy of the
// region as its shape; in design mode the region only stays in the mask. A picture change drops the
// mask's region and leaves the window's shape as it is.
//
// Left open by the component's contract, decided here: Draggable False stops a press from moving the
// window; a parent that is not a form is accepted as it is, without a border change. Main thread only.
#include <memory>

#include "platform/vcl/Image.h"
#include "skin/RegionType.h"

namespace rtl {
class TStream;
}

namespace skin {

class TWindowDrag;

class TCoolForm : public vcl::TImage {
  VELMORA_CLASS_INFO()

 public:
  explicit TCoolForm(TComponent* AOwner);
  ~TCoolForm() override;

  // Never null.
  TRegionType* Mask() const { return mask_.get(); }
  // Null changes nothing. Otherwise the skin takes Value over as its mask (and becomes its owner);
  // the mask it replaces is freed. The region is not applied to the window.
  void SetMask(std::unique_ptr<TRegionType> Value);

  bool Draggable = true;

  // Places the skin (see above) and puts it at 0, 0.
  void SetParent(vcl::TWinControl* AParent) override;
  // Adds "Mask2" after the image's own.
  void DefineProperties(classes::TFiler& Filer) override;
  // Only the left button does something: it starts moving the window. The press raises no event.
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

  // The writers of the stored bounds: top and left always set 0, width and height pass the value on.
  virtual void WriteTop(int Value);
  virtual void WriteLeft(int Value);
  virtual void WriteWidth(int Value);
  virtual void WriteHeight(int Value);

 protected:
  // Takes the place of the image's own change reaction: the picture is kept as a bitmap once the
  // skin has a parent (any other kind of picture gives way to an empty bitmap).
  void PictureChange(classes::TObject* Sender);

 private:
  void ReadMask(rtl::TStream& Stream);
  void WriteMask(rtl::TStream& Stream) const;

  std::unique_ptr<TRegionType> mask_ = std::make_unique<TRegionType>(this);
  std::unique_ptr<TWindowDrag> drag_;
};

}  // namespace skin
