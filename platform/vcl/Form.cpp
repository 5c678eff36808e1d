/*
 * Keeps a form's stored settings and its Qt window in step, and describes those settings to the
 * form reader. The setters store a value and pass it on to the widget, so the constructor and a
 * loaded definition go through the same code. Show places the window once, makes it visible and
 * brings it forward; Close hides it and, for the main form, ends the program. LoadDefinition reads
 * the asset the derived class names and fills in the form through its published properties.
 */
#include "platform/vcl/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/classes/ErrorContext.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/Properties.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Assets.h"
#include "platform/vcl/QtText.h"

namespace vcl {
namespace {

using classes::TIdentMapEntry;

// Scoped enums do not convert to int32_t by themselves, so the tables below go through this cast.
template <typename E>
constexpr TIdentMapEntry Row(E Value, std::string_view Name) {
  return TIdentMapEntry{static_cast<int32_t>(Value), Name};
}

constexpr TIdentMapEntry kBorderStyleNames[] = {
    Row(TFormBorderStyle::bsNone, "bsNone"),
    Row(TFormBorderStyle::bsSingle, "bsSingle"),
    Row(TFormBorderStyle::bsSizeable, "bsSizeable"),
    Row(TFormBorderStyle::bsDialog, "bsDialog"),
    Row(TFormBorderStyle::bsToolWindow, "bsToolWindow"),
    Row(TFormBorderStyle::bsSizeToolWin, "bsSizeToolWin"),
};

constexpr TIdentMapEntry kPositionNames[] = {
    Row(TPosition::poDesigned, "poDesigned"),
    Row(TPosition::poDefault, "poDefault"),
    Row(TPosition::poDefaultPosOnly, "poDefaultPosOnly"),
    Row(TPosition::poDefaultSizeOnly, "poDefaultSizeOnly"),
    Row(TPosition::poScreenCenter, "poScreenCenter"),
    Row(TPosition::poDesktopCenter, "poDesktopCenter"),
    Row(TPosition::poMainFormCenter, "poMainFormCenter"),
    Row(TPosition::poOwnerFormCenter, "poOwnerFormCenter"),
};

}  // namespace

std::span<const TIdentMapEntry> FormBorderStyleIdents() { return kBorderStyleNames; }
std::span<const TIdentMapEntry> PositionIdents() { return kPositionNames; }

const classes::TClassInfo& TForm::StaticClassInfo() {
  namespace props = classes::props;
  // The defaults repeat what a new form holds: bsSizeable, an empty caption, clBtnFace, poDesigned
  // and hidden. Change one together with its member initializer or the constructor.
  static const classes::TPropInfo properties[] = {
      props::Accessor("Left", &TControl::Left, &TControl::SetLeft),
      props::Accessor("Top", &TControl::Top, &TControl::SetTop),
      props::Accessor("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
          .WithIdents(kBorderStyleNames)
          .WithDefault(static_cast<int64_t>(TFormBorderStyle::bsSizeable)),
      props::Accessor("Caption", &TForm::Caption, &TForm::SetCaption).WithDefault(std::string()),
      props::Accessor("ClientHeight", &TWinControl::ClientHeight, &TWinControl::SetClientHeight),
      props::Accessor("ClientWidth", &TWinControl::ClientWidth, &TWinControl::SetClientWidth),
      props::Accessor("Color", &TForm::Color, &TForm::SetColor)
          .WithIdents(ColorIdents())
          .WithDefault(static_cast<int64_t>(clBtnFace)),
      props::Object("Font", &TForm::Font),
      props::Field("Position", &TForm::Position)
          .WithIdents(kPositionNames)
          .WithDefault(static_cast<int64_t>(TPosition::poDesigned)),
      props::Accessor("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).WithDefault(false),
      props::Accessor("Visible", &TControl::Visible, &TControl::SetVisible).WithDefault(false),
      props::Field("PixelsPerInch", &TForm::PixelsPerInch),
      props::Field("TextHeight", &TForm::TextHeight),
  };
  static const classes::TClassInfo info{
      .Name = "TForm", .Parent = &TWinControl::StaticClassInfo(), .Properties = properties};
  return info;
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Tooltips show on inactive windows too: without a window manager a shown window is never active.
  Widget()->setAttribute(Qt::WA_AlwaysShowToolTips);
  // Lets Qt fill the window with the palette's Window colour before painting, the role that
  // SetColor sets.
  Widget()->setAutoFillBackground(true);
  // The member has its initial colour already; this call carries it into the widget's palette.
  SetColor(color_);
  SetVisible(false);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  borderStyle_ = Value;
  // Changing the window flags hides a shown window.
  Widget()->setWindowFlag(Qt::FramelessWindowHint, Value == TFormBorderStyle::bsNone);
  // A form that is hidden stays hidden when its style changes.
  if (Visible()) Widget()->show();
}

void TForm::SetCaption(const std::string& Value) {
  caption_ = Value;
  Widget()->setWindowTitle(ToQString(Value));
}

void TForm::SetColor(TColor Value) {
  color_ = Value;
  // Works on a copy of the current palette, so the roles other than Window keep their colours.
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Window, ColorToQColor(Value));
  Widget()->setPalette(palette);
}

// At its first show, a window that would reach past the available area of its screen (as a large page
// does on a small or scaled screen) is moved inside it; one larger than the area keeps its top left
// corner in it. Later the window stays where the user left it.
void TForm::KeepOnScreen() {
  if (placed_) return;
  // Set before the checks below, so the first Show is the one attempt, even when no screen is
  // found or the window fits already.
  placed_ = true;
  QWidget* window = Widget();
  // The window's centre decides which screen counts when it spans two. A centre that lies on no
  // screen falls back to the screen Qt has assigned to the window.
  QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // pos() includes the window frame while geometry() leaves it out, so the rectangle pairs pos()
  // with the frame's size.
  const QRect frame(window->pos(), window->frameGeometry().size());
  if (available.contains(frame)) return;
  // QRect::right() is the last column inside, hence the + 1. On an area from 0 to 1919, a frame
  // 800 wide at 1500 moves to min(1500, 1920 - 800) = 1120. One 2000 wide gives at most -80, which
  // the outer max lifts to 0: the left edge wins when both cannot fit.
  const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
  const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
  window->move(x, y);
}

void TForm::Show() {
  // Comes before SetVisible, so the window is moved while still hidden and does not jump on the
  // screen.
  KeepOnScreen();
  SetVisible(true);
  Widget()->raise();
  Widget()->activateWindow();
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  Hide();
  // Application may be null, in which case closing just hides the form.
  if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::LoadDefinition() {
  // DefinitionAsset is virtual: called from TForm's constructor it would give the empty base
  // answer and nothing would load, so this has to run on the finished object.
  const std::string asset(DefinitionAsset());
  if (asset.empty()) return;
  const QByteArray text = ReadAsset(asset);
  // Errors raised while parsing get the asset's path in front. The reader works on a view into
  // text, which therefore has to outlive the call.
  classes::WithErrorPrefix(asset + ": ", classes::TStreaming::Reading, [&] {
    classes::ReadComponent(*this, std::string_view(text.constData(), static_cast<size_t>(text.size())));
  });
}

}  // namespace vcl
