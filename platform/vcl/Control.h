#pragma once
// TControl: a visual component, a rectangle on its parent window with a Qt widget behind it.
// TGraphicControl: a control that only paints itself; it publishes the control properties.
//
// The widget belongs to the control and goes with it. A control's widget is a child of its parent's
// widget; siblings stack in the order they were placed, the later on top. A parent that goes first
// takes its controls off itself (TWinControl), so no widget is ever deleted twice.
//
// Mouse input: a control takes every press over its whole rectangle, so none travels on to what lies
// beneath. A left press and release over the control is a click. Exceptions from handlers reach the
// application's error box (QtApplication.h). Main thread only.
#include <memory>
#include <span>
#include <string>

#include "platform/classes/Component.h"
#include "platform/classes/IdentMap.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Events.h"

class QPainter;
class QWidget;

namespace vcl {

class TControlWidget;
class TWinControl;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
std::span<const classes::TIdentMapEntry> AlignIdents();

class TControl : public classes::TComponent {
  VELMORA_CLASS_INFO()

 public:
  // Raises EComponentError before the Qt application exists (TApplication::Initialize).
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Places the control on AParent, above the controls already there; null takes it off.
  virtual void SetParent(TWinControl* AParent);
  TComponent* GetParentComponent() const override;
  // How the form reader sets the parent: only a window control can be one (EComponentError otherwise).
  void SetParentComponent(TComponent* AParent) override;

  // Position in the parent's client area (a window's position on the screen, frame included).
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  // An aligned control keeps the bounds its alignment gives it.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor Value);

  // The hint shows as the widget's tooltip while the control's hint display (ShowHint) is on and the
  // hint is not empty; "\r\n" breaks it into lines. While ParentShowHint is on, ShowHint is the
  // parent's (off without a parent); setting ShowHint turns ParentShowHint off.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& Value);
  bool ShowHint() const;
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool Value);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  QWidget* Widget() const;

  // Mouse input in the control's coordinates, called by the platform. The base versions raise the
  // events.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  // Raises OnClick with the control as Sender.
  virtual void Click();

 protected:
  // The widget has no background of its own: what Paint leaves alone shows what lies beneath.
  virtual void Paint(QPainter& Painter);
  // The size changed, through SetBounds or the window system.
  virtual void Resized() {}
  // The control's widget is about to show on screen (its window shows, or it is shown in a shown window).
  virtual void Showing() {}
  // The window system asks to close the control's window.
  virtual void CloseRequested() {}
  // A form is a window of its own; any other control shows only on a parent.
  virtual bool IsWindow() const { return false; }
  // ShowHint may have changed; refreshes the tooltip.
  virtual void ShowHintChanged();

 private:
  friend class TControlWidget;
  friend class TWinControl;

  void PressedAt(TMouseButton Button, TShiftState Shift, int X, int Y);
  void ReleasedAt(TMouseButton Button, TShiftState Shift, int X, int Y);
  void RequestAlign();
  void UpdateToolTip();
  void UpdateWidgetVisibility();

  std::unique_ptr<TControlWidget> widget_;
  TWinControl* parent_ = nullptr;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  bool clicked_ = false;  // a left press over the control waits for its release
  // Expires with the control: a handler may free the control it was called for.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TGraphicControl : public TControl {
  VELMORA_CLASS_INFO()

 public:
  explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
};

}  // namespace vcl
