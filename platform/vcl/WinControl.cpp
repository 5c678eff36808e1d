/*
 * Keeps the list of placed controls and lays out the aligned ones. Inserting, removing, resizing
 * and the end of loading all lead to AlignControls, which cuts strips off the client rectangle and
 * gives the remainder to alClient controls. The list holds plain pointers, so a control has to
 * leave it before it goes away.
 */
#include "platform/vcl/WinControl.h"

#include <QRect>
#include <QWidget>
#include <algorithm>

#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ControlWidget.h"

namespace vcl {

const classes::TClassInfo& TWinControl::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TWinControl", .Parent = &TControl::StaticClassInfo()};
  return info;
}

// Each SetParent(nullptr) has to take the control out of controls_, or the loop would not end.
TWinControl::~TWinControl() {
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

TControl* TWinControl::Controls(int Index) const {
  // Checked before the cast, which would turn a negative index into a huge one.
  if (Index < 0 || Index >= ControlCount())
    throw rtl::ERangeError("Control index out of bounds (" + std::to_string(Index) + ")");
  return controls_[static_cast<size_t>(Index)];
}

void TWinControl::InsertControl(TControl& Control) {
  controls_.push_back(&Control);
  AlignControls();
}

void TWinControl::RemoveControl(TControl& Control) {
  // A control that is not in the list leaves it unchanged.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &Control), controls_.end());
  AlignControls();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
}

void TWinControl::AlignControls() {
  if (IsDestroying() || IsLoading()) return;
  // QRect's right() and bottom() are inclusive, hence the + 1 below. In a client area 80 high, an
  // alTop control of 20 moves the top to 20; an alBottom one of 10 then sits at 79 + 1 - 10 = 70,
  // leaving rows 20 to 69.
  QRect rest(0, 0, ClientWidth(), ClientHeight());
  const auto place = [](TControl& C, const QRect& R) {
    // The rest turns negative once the strips exceed the client area; such controls get size 0.
    C.widget_->setGeometry(R.left(), R.top(), std::max(R.width(), 0), std::max(R.height(), 0));
  };
  for (const TAlign align :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
    for (TControl* c : controls_) {
      if (c->Align() != align || !c->Visible()) continue;
      switch (align) {
        case TAlign::alTop:
          place(*c, QRect(rest.left(), rest.top(), rest.width(), c->Height()));
          rest.setTop(rest.top() + c->Height());
          break;
        case TAlign::alBottom:
          place(*c, QRect(rest.left(), rest.bottom() + 1 - c->Height(), rest.width(), c->Height()));
          rest.setBottom(rest.bottom() - c->Height());
          break;
        case TAlign::alLeft:
          place(*c, QRect(rest.left(), rest.top(), c->Width(), rest.height()));
          rest.setLeft(rest.left() + c->Width());
          break;
        case TAlign::alRight:
          place(*c, QRect(rest.right() + 1 - c->Width(), rest.top(), c->Width(), rest.height()));
          rest.setRight(rest.right() - c->Width());
          break;
        case TAlign::alClient:
          // The rest is not reduced, so several alClient controls cover the same area.
          place(*c, rest);
          break;
        case TAlign::alNone:
          break;
      }
    }
}

void TWinControl::ShowHintChanged() {
  TControl::ShowHintChanged();
  // A control with its own setting is skipped, and with it whatever is placed on it.
  for (TControl* c : controls_)
    if (c->ParentShowHint()) c->ShowHintChanged();
}

}  // namespace vcl
