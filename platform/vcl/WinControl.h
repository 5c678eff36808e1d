#pragma once
// TWinControl: a control that other controls are placed on. It lays out its aligned controls within
// its client area: alTop, alBottom, alLeft and alRight ones from the edges inwards, then alClient ones
// over what is left, each kind in placing order; hidden controls take no room. While it is being
// loaded from a form definition the layout waits for Loaded, so that the order of the stored
// properties does not matter. When it goes, it takes its controls off itself first, so their widgets
// stay theirs. Main thread only.
#include <vector>

#include "platform/vcl/Control.h"

namespace vcl {

class TWinControl : public TControl {
  VELMORA_CLASS_INFO()

 public:
  explicit TWinControl(TComponent* AOwner) : TControl(AOwner) {}
  ~TWinControl() override;

  // The controls placed on it, in placing order (the last one on top).
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int Value) { SetWidth(Value); }
  void SetClientHeight(int Value) { SetHeight(Value); }

  void AlignControls();
  void Loaded() override;

 protected:
  void Resized() override { AlignControls(); }
  void ShowHintChanged() override;

 private:
  friend class TControl;

  void InsertControl(TControl& Control);
  void RemoveControl(TControl& Control);

  std::vector<TControl*> controls_;
};

}  // namespace vcl
