/*
 * Drives MessageDlg through real message boxes that code answers in place of a user. One test
 * walks a table of dialog types and button sets, and compares the recorded caption, text, icon and
 * buttons and the returned modal result with the expected ones. The other installs its own
 * answerer to look at the box while it is open. Both need the fixture's application, and its
 * destructor removes any answerer still installed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "platform/vcl/Dialogs.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using namespace vcl;

class DialogsTest : public vcltest::TVclTest {};

TEST_F(DialogsTest, MessageDlgShowsTypeAndButtonsAndReturnsTheClickedOne) {
  // The mtCustom row expects this title as its caption; the other types have captions of their
  // own.
  App().SetTitle("Velmora Shopping Centre 1.0.0");
  const struct {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    QMessageBox::StandardButton Click;  // NoButton: the box is closed without a click
    QString Caption;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Shown;
    // A box closed without a click gives mrCancel, even when only Yes and No are shown.
    TModalResult Expected;
  } cases[] = {
      {mtConfirmation,
       {mbYes, mbNo},
       QMessageBox::Yes,
       "Confirm",
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No,
       mrYes},
      {mtConfirmation,
       {mbYes, mbNo},
       QMessageBox::No,
       "Confirm",
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No,
       mrNo},
      {mtConfirmation,
       {mbYes, mbNo},
       QMessageBox::NoButton,
       "Confirm",
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No,
       mrCancel},
      {mtInformation,
       {mbOK},
       QMessageBox::Ok,
       "Information",
       QMessageBox::Information,
       QMessageBox::Ok,
       mrOk},
      {mtError,
       {mbOK, mbCancel},
       QMessageBox::Cancel,
       "Error",
       QMessageBox::Critical,
       QMessageBox::Ok | QMessageBox::Cancel,
       mrCancel},
      {mtWarning,
       {mbAbort, mbRetry, mbIgnore},
       QMessageBox::Retry,
       "Warning",
       QMessageBox::Warning,
       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
       mrRetry},
      {mtCustom,
       {mbOK},
       QMessageBox::Ok,
       "Velmora Shopping Centre 1.0.0",
       QMessageBox::NoIcon,
       QMessageBox::Ok,
       mrOk},
  };
  for (const auto& c : cases) {
    // A new recorder for each row starts with an empty list, so Seen()[0] is this row's box.
    vcltest::TBoxRecorder boxes({c.Click});
    EXPECT_EQ(MessageDlg("Thank you for shopping...", c.Type, c.Buttons, 0), c.Expected)
        << c.Caption.toStdString();
    // This must stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].Caption, c.Caption);
    EXPECT_EQ(boxes.Seen()[0].Text, "Thank you for shopping...");
    EXPECT_EQ(boxes.Seen()[0].Icon, c.Icon);
    EXPECT_EQ(boxes.Seen()[0].Buttons, c.Shown) << c.Caption.toStdString();
  }
}

TEST_F(DialogsTest, BoxIsModalWhileTheAnswererSeesIt) {
  bool modal = false;
  SetDialogAnswerer([&](QMessageBox& Box) {
    modal = QApplication::activeModalWidget() == &Box && Box.isVisible();
    // The click ends the box, so the modal state has to be read before it.
    Box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageDlg("This Section `s not yet built", mtInformation, {mbOK}, 0), mrOk);
  EXPECT_TRUE(modal);
}

}  // namespace
