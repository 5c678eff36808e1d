/*
 * Switches between page windows and runs the quit dialogue, in which Page is hidden first and both
 * message boxes are answered before the program is told to end.
 */
#include "shell/PageActions.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "shell/texts.h"

namespace shell {

void GoToPage(vcl::TForm& From, vcl::TForm& To) {
  From.Hide();
  To.Show();
}

void QuitShopping(vcl::TForm& Page, TQuitEnding Ending) {
  Page.Hide();
  if (vcl::MessageDlg(texts::kQuitQuestion, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) {
    Page.Show();
    return;
  }
  vcl::MessageDlg(texts::kThankYou, vcl::mtInformation, {vcl::mbOK}, 0);
  // Page is already hidden here, whichever ending is chosen.
  if (Ending == TQuitEnding::CloseMainWindow)
    Page.Close();
  else
    vcl::Application->Terminate();
}

void ShowNotBuiltNotice() { vcl::MessageDlg(texts::kNotBuilt, vcl::mtInformation, {vcl::mbOK}, 0); }

}  // namespace shell
