/*
 * Checks how TForm settings appear on the Qt window behind the form. Forms are set up while
 * hidden, then shown through ShowAndWait before their geometry or visibility is compared. The
 * tests also cover hiding and showing again, a border change on a visible form, and the values a
 * new form starts with.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/vcl/Form.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcl::TForm;
using vcl::TFormBorderStyle;

class FormTest : public vcltest::TVclTest {
 protected:
  TForm& NewForm() { return *new TForm(&App()); }
};

TEST_F(FormTest, SettingsReachTheWindowAndItStaysHiddenUntilShown) {
  TForm& form = NewForm();
  // Without a frame the outer and client rectangles coincide, which is why frameGeometry and
  // geometry can both be 47, 64, 745, 424 below.
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetLeft(47);
  form.SetTop(64);
  form.SetClientWidth(745);
  form.SetClientHeight(424);
  form.SetCaption("Shopping Centre");
  QWidget& window = *form.Widget();
  EXPECT_TRUE(window.isWindow());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.testAttribute(Qt::WA_AlwaysShowToolTips));
  EXPECT_EQ(window.windowTitle(), "Shopping Centre");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(form.Visible());

  vcltest::ShowAndWait(form);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(window.frameGeometry(), QRect(47, 64, 745, 424));
  EXPECT_EQ(window.geometry(), QRect(47, 64, 745, 424));
  EXPECT_EQ(form.Left(), 47);
  EXPECT_EQ(form.ClientWidth(), 745);

  form.Hide();
  EXPECT_FALSE(window.isVisible());
  form.Show();
  // The position must survive hiding and showing again.
  EXPECT_EQ(window.pos(), QPoint(47, 64));
}

TEST_F(FormTest, BorderStyleChangeKeepsAShownFormShownWhereItWas) {
  TForm& form = NewForm();
  form.SetBounds(100, 120, 300, 200);
  vcltest::ShowAndWait(form);
  EXPECT_FALSE(form.Widget()->windowFlags() & Qt::FramelessWindowHint);
  // Qt hides a visible widget when its window flags change, so the form has to show it again and
  // keep it at 100, 120.
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  EXPECT_TRUE(form.Widget()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.Widget()->isVisible());
  EXPECT_EQ(form.Widget()->pos(), QPoint(100, 120));
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  EXPECT_FALSE(form.Widget()->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FormTest, FontAndDesignSettingsAreKeptAsGiven) {
  TForm& form = NewForm();
  // Read before any setter runs, so these are the defaults of a new form.
  EXPECT_EQ(form.Font()->Name, "MS Sans Serif");
  EXPECT_EQ(form.Font()->Height, -11);
  EXPECT_EQ(form.Font()->Charset, vcl::DEFAULT_CHARSET);
  EXPECT_EQ(form.Color(), vcl::clBtnFace);
  EXPECT_EQ(form.Position, vcl::TPosition::poDesigned);
  EXPECT_FALSE(form.ShowHint());
  form.SetColor(vcl::clRed);
  EXPECT_EQ(form.Widget()->palette().color(QPalette::Window), QColor(Qt::red));
}

}  // namespace
