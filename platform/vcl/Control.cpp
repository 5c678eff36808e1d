#include "platform/vcl/Control.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/vcl/ControlWidget.h"
#include "platform/vcl/QtText.h"
#include "platform/vcl/WinControl.h"

namespace vcl {
namespace {

using classes::TIdentMapEntry;

constexpr TIdentMapEntry kAlignNames[] = {
    {static_cast<int32_t>(TAlign::alNone), "alNone"},
    {static_cast<int32_t>(TAlign::alTop), "alTop"},
    {static_cast<int32_t>(TAlign::alBottom), "alBottom"},
    {static_cast<int32_t>(TAlign::alLeft), "alLeft"},
    {static_cast<int32_t>(TAlign::alRight), "alRight"},
    {static_cast<int32_t>(TAlign::alClient), "alClient"},
};

// Drops the '\r' of each "\r\n" pair, so "a\r\nb" becomes "a\nb". A '\r' that stands alone or ends
// the text is kept.
std::string ToolTipText(const std::string& Hint) {
  std::string text;
  for (size_t i = 0; i < Hint.size(); ++i) {
    if (Hint[i] == '\r' && i + 1 < Hint.size() && Hint[i + 1] == '\n') continue;
    text += Hint[i];
  }
  return text;
}

TControlWidget* NewWidget(TControl& Control) {
  // The cast gives null both when there is no application object and when it is not a
  // QApplication, which widgets need.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw classes::EComponentError("Cannot create " + std::string(Control.ClassName()) +
                                   " before the application is initialised");
  return new TControlWidget(Control);  // held by the control from here on
}

}  // namespace

std::span<const TIdentMapEntry> AlignIdents() { return kAlignNames; }

const classes::TClassInfo& TControl::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TControl", .Parent = &TComponent::StaticClassInfo()};
  return info;
}

const classes::TClassInfo& TGraphicControl::StaticClassInfo() {
  namespace props = classes::props;
  static const classes::TPropInfo properties[] = {
      props::Accessor("Left", &TControl::Left, &TControl::SetLeft),
      props::Accessor("Top", &TControl::Top, &TControl::SetTop),
      props::Accessor("Width", &TControl::Width, &TControl::SetWidth),
      props::Accessor("Height", &TControl::Height, &TControl::SetHeight),
      props::Accessor("Align", &TControl::Align, &TControl::SetAlign)
          .WithIdents(kAlignNames)
          .WithDefault(static_cast<int64_t>(TAlign::alNone)),
      props::Accessor("Cursor", &TControl::Cursor, &TControl::SetCursor)
          .WithIdents(CursorIdents())
          .WithDefault(static_cast<int64_t>(crDefault)),
      props::Accessor("Hint", &TControl::Hint, &TControl::SetHint).WithDefault(std::string()),
      props::Accessor("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
          .WithDefault(true),
      props::Accessor("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
          .StoredWhen([](const classes::TPersistent& O) {
            return !static_cast<const TControl&>(O).ParentShowHint();
          }),
      props::Accessor("Visible", &TControl::Visible, &TControl::SetVisible).WithDefault(true),
      props::Event("OnClick", &TControl::OnClick),
      props::Event("OnMouseDown", &TControl::OnMouseDown),
      props::Event("OnMouseMove", &TControl::OnMouseMove),
      props::Event("OnMouseUp", &TControl::OnMouseUp),
  };
  static const classes::TClassInfo info{
      .Name = "TGraphicControl", .Parent = &TControl::StaticClassInfo(), .Properties = properties};
  return info;
}

// The widget is made before the fields declared after it are initialised, so the TControlWidget
// constructor may keep the reference but must not call the control.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), widget_(NewWidget(*this)) {}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(*this);
}

QWidget* TControl::Widget() const { return widget_.get(); }

// The old parent lets go before parent_ changes, and the widget is moved before the new parent is
// told. Qt hides a widget when its parent changes, so visibility has to be applied again at the
// end; the tooltip is refreshed because an inherited ShowHint may now have another value.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (AParent == this) throw classes::EComponentError("A control cannot be its own parent");
  if (parent_) parent_->RemoveControl(*this);
  parent_ = AParent;
  widget_->setParent(parent_ ? parent_->Widget() : nullptr);
  if (parent_) parent_->InsertControl(*this);
  UpdateWidgetVisibility();
  UpdateToolTip();
}

classes::TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* AParent) {
  if (!AParent) {
    SetParent(nullptr);
    return;
  }
  auto* window = dynamic_cast<TWinControl*>(AParent);
  if (!window)
    throw classes::EComponentError(std::string(AParent->ClassName()) + " " + AParent->Name() +
                                   " cannot be the parent of " + Name() + ": it is not a window control");
  SetParent(window);
}

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
void TControl::SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
void TControl::SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
void TControl::SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }

// Negative sizes count as 0, so SetWidth(-5) gives width 0. The sizes compared are the widget's
// own, as Qt may limit what was asked for. On a shown widget the resize event calls Resized too,
// so an override must cope with a second call for the same size.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const QSize before = widget_->size();
  widget_->move(ALeft, ATop);
  widget_->resize(std::max(AWidth, 0), std::max(AHeight, 0));
  // A hidden widget gets its resize event only when shown; the layout cannot wait for that.
  if (widget_->size() != before) Resized();
  RequestAlign();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  RequestAlign();
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  UpdateWidgetVisibility();
  RequestAlign();
}

void TControl::SetCursor(TCursor Value) {
  cursor_ = Value;
  ApplyCursor(*widget_, Value);
}

void TControl::SetHint(const std::string& Value) {
  hint_ = Value;
  UpdateToolTip();
}

// The question climbs the parents until one has ParentShowHint off or no parent of its own; that
// one answers with its own flag.
bool TControl::ShowHint() const { return parentShowHint_ && parent_ ? parent_->ShowHint() : showHint_; }

void TControl::SetShowHint(bool Value) {
  showHint_ = Value;
  // Cleared directly and not through SetParentShowHint, so ShowHintChanged runs once, with both
  // flags already in place.
  parentShowHint_ = false;
  ShowHintChanged();
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == parentShowHint_) return;
  parentShowHint_ = Value;
  ShowHintChanged();
}

void TControl::ShowHintChanged() { UpdateToolTip(); }

void TControl::UpdateToolTip() {
  // An empty string removes a tooltip set earlier.
  widget_->setToolTip(ShowHint() && !hint_.empty() ? ToQString(ToolTipText(hint_)) : QString());
}

// A control without a parent keeps its widget hidden: alone, it would be a window of its own.
void TControl::UpdateWidgetVisibility() { widget_->setVisible(visible_ && (parent_ || IsWindow())); }

// Controls with alNone are left out, so moving one does not lay out its siblings again.
void TControl::RequestAlign() {
  if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Paint(QPainter&) {}

void TControl::PressedAt(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click is no click of its own: one click, one action.
  if (Button == TMouseButton::mbLeft) clicked_ = !(Shift & ssDouble);
  MouseDown(Button, Shift, X, Y);
}

// Click comes before MouseUp. The bounds test matters because Qt keeps sending the mouse to the
// pressed widget even outside it: on a control 100 wide, X from 0 to 99 counts and 100 does not. A
// double click runs press, release with Click, press with ssDouble, release without Click.
void TControl::ReleasedAt(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool click =
      Button == TMouseButton::mbLeft && clicked_ && X >= 0 && Y >= 0 && X < Width() && Y < Height();
  // Reset before Click, since the handler may free the control and no field can be touched
  // afterwards.
  if (Button == TMouseButton::mbLeft) clicked_ = false;
  // A local copy outlives the control; once it has expired, MouseUp would run on a freed object.
  const std::weak_ptr<int> alive = alive_;
  if (click) Click();
  if (!alive.expired()) MouseUp(Button, Shift, X, Y);
}

}  // namespace vcl
