#pragma once
// Modal message boxes: MessageDlg, and the one place where every box of the program runs, which lets
// tests answer them. Main thread only.
//
//   if (MessageDlg("Are you sure?", mtConfirmation, {mbYes, mbNo}, 0) == mrYes) ...
#include <QMessageBox>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace vcl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbNoToAll, mbYesToAll };

// A set of buttons, written {mbYes, mbNo}.
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> Buttons) {
    for (const TMsgDlgBtn b : Buttons) bits_ |= 1u << b;
  }
  constexpr bool Contains(TMsgDlgBtn Button) const { return (bits_ >> Button) & 1u; }

 private:
  unsigned bits_ = 0;
};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// A box with Msg, the type's icon (question for mtConfirmation, information, critical for mtError,
// warning, none for mtCustom) and caption ("Confirm", "Information", "Error", "Warning", the
// application title for mtCustom), and the buttons. Returns the result of the button that closed it;
// a box closed without one gives mrCancel. There is no help system: HelpCtx is not used.
TModalResult MessageDlg(std::string_view Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);

// Tests answer boxes: the answerer gets each box once it is open and modal, and clicks one of its
// buttons. A box that it leaves open is closed without a button. An empty answerer (the default)
// leaves the boxes to the user.
using TDialogAnswerer = std::function<void(QMessageBox& Box)>;
void SetDialogAnswerer(TDialogAnswerer Answerer);

// Runs Box modally (through the answerer when there is one) and returns the button that closed it,
// QMessageBox::NoButton when none did.
QMessageBox::StandardButton ExecMessageBox(QMessageBox& Box);

}  // namespace vcl
