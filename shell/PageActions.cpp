/*
 * Switches between page windows that already exist and runs the dialogue before quitting; callers
 * keep ownership of the forms passed in.
 */
#include "shell/PageActions.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "shell/ShellTexts.h"

namespace shell {

void GoToPage(vcl::TForm& from, vcl::TForm& to) {
  from.Hide();
  to.Show();
}

void QuitShopping(vcl::TForm& page, QuitEnding ending) {
  page.Hide();
  // Testing for mrYes makes every other result, not just the No button, bring the page back.
  if (vcl::MessageDlg(texts::kQuitQuestion, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) {
    page.Show();
    return;
  }
  vcl::MessageDlg(texts::kThankYou, vcl::mtInformation, {vcl::mbOK}, 0);
  if (ending == QuitEnding::CloseMainWindow)
    page.Close();
  else
    vcl::Application->Terminate();
}

void ShowNotBuiltNotice() { vcl::MessageDlg(texts::kNotBuilt, vcl::mtInformation, {vcl::mbOK}, 0); }

}  // namespace shell
