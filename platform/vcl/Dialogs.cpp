/*
 * Builds message boxes and runs them modally. MessageDlg turns its set of buttons into Qt's, hands
 * the box to ExecMessageBox and translates the pressed button back into a modal result. An
 * answerer, when set, is called from inside the box's own event loop.
 */
#include "platform/vcl/Dialogs.h"

#include <QAbstractButton>
#include <QTimer>

#include "platform/vcl/Application.h"
#include "platform/vcl/QtText.h"

namespace vcl {
namespace {

TDialogAnswerer& Answerer() {
  static TDialogAnswerer answerer;
  return answerer;
}

struct TButtonMapping {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Standard;
  TModalResult Result;
};

// Read in both directions by MessageDlg, from button to Qt button and from Qt button to result, so
// each Qt button may appear only once.
constexpr TButtonMapping kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
};

QMessageBox::Icon IconOf(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      return QMessageBox::Warning;
    case mtError:
      return QMessageBox::Critical;
    case mtInformation:
      return QMessageBox::Information;
    case mtConfirmation:
      return QMessageBox::Question;
    case mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

std::string CaptionOf(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning:
      return "Warning";
    case mtError:
      return "Error";
    case mtInformation:
      return "Information";
    case mtConfirmation:
      return "Confirm";
    case mtCustom:
      break;
  }
  // Before the application object exists, the caption is empty.
  return Application ? Application->Title() : std::string();
}

}  // namespace

void SetDialogAnswerer(TDialogAnswerer NewAnswerer) { Answerer() = std::move(NewAnswerer); }

QMessageBox::StandardButton ExecMessageBox(QMessageBox& Box) {
  if (Answerer()) {
    // Queued, so that it runs inside the box's own loop, once the box is shown.
    QTimer::singleShot(0, &Box, [&Box] {
      // The box is the timer's context object, so the call is dropped if the box is destroyed
      // first.
      Answerer()(Box);
      // Without this, exec would go on waiting for a user when the answerer clicked nothing.
      if (Box.isVisible()) Box.reject();
    });
  }
  Box.exec();
  QAbstractButton* clicked = Box.clickedButton();
  return clicked ? Box.standardButton(clicked) : QMessageBox::NoButton;
}

TModalResult MessageDlg(std::string_view Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
  QMessageBox box(IconOf(DlgType), ToQString(CaptionOf(DlgType)), ToQString(Msg));
  QMessageBox::StandardButtons standard;
  for (const TButtonMapping& m : kButtons)
    if (Buttons.Contains(m.Button)) standard |= m.Standard;
  box.setStandardButtons(standard);
  const QMessageBox::StandardButton pressed = ExecMessageBox(box);
  // With {mbYes, mbNo}, pressing No finds the mbNo row and gives mrNo, 7. NoButton matches no row
  // and falls through to mrCancel, even when the box had no Cancel button.
  for (const TButtonMapping& m : kButtons)
    if (m.Standard == pressed) return m.Result;
  return mrCancel;
}

}  // namespace vcl
