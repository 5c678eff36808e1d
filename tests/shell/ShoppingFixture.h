#pragma once
// A started Shopping Centre on real Qt widgets (offscreen unless a platform is set), with a recording
// browser named by a shopping.conf under a private XDG_CONFIG_HOME, and helpers that click, drag and
// answer the message boxes as a user would.
#include <gtest/gtest.h>
#include <QMessageBox>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Application.h"
#include "shell/links/LinkSettings.h"
#include "tests/platform/browser/RecordingBrowser.h"
#include "tests/platform/vcl/VclTesting.h"
#include "tests/shell/PageTables.h"
#include "tests/support/TempDir.h"

namespace vcl {
class TControl;
class TForm;
}  // namespace vcl

namespace shell_test {

// One message box as the user saw it.
struct ShownBox {
  std::string text;
  std::string caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  std::vector<std::string> visiblePages;  // the pages on the screen while it was open
};

// The link settings that the tests' shopping.conf holds, browser command aside.
links::LinkSettings TestLinkSettings();

// The pages and areas of the running Shopping Centre, by name.
vcl::TForm& Page(std::string_view name);
vcl::TControl& Area(std::string_view pageName, std::string_view areaName);
std::vector<std::string> VisiblePages();

// A point of the area that no later area covers, in window coordinates.
QPoint PointOf(std::string_view pageName, std::string_view areaName);
// A point of bare skin: no area contains it.
QPoint BareSkinOf(std::string_view pageName);

// Mouse input delivered to the page's window, which finds the widget under the point itself.
void ClickAt(std::string_view pageName, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void ClickArea(std::string_view pageName, std::string_view areaName);
void DragBy(std::string_view pageName, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton);

QPoint PositionOf(std::string_view pageName);

class ShoppingCentreTest : public ::testing::Test {
 protected:
  ShoppingCentreTest();
  ~ShoppingCentreTest() override;

  void SetUp() override;
  void TearDown() override;

  // The browser command the settings file names.
  virtual std::string BrowserCommand() { return browser_.Install(); }
  // More lines at the end of the settings file.
  virtual std::string MoreSettings() { return {}; }
  const std::filesystem::path& SettingsFile() const { return settingsFile_; }

  // Runs the event loop with user as its first event. True when the program ended by itself during
  // user; otherwise the loop is stopped after it.
  bool RunProgram(const std::function<void()>& user);

  // The boxes that open from now on get these answers in turn; a box beyond them is closed as if by
  // Escape. Every box is recorded in Boxes().
  void AnswerBoxes(std::vector<QMessageBox::StandardButton> answers);
  const std::vector<ShownBox>& Boxes() const { return boxes_; }

  testing_browser::RecordingBrowser browser_;
  std::unique_ptr<vcl::TApplication> application_;
  std::string warnings_;

 private:
  const testsupport::TTempDir configHome_{"velmora-shell"};
  std::filesystem::path settingsFile_ = configHome_ / "velmora" / "shopping.conf";
  std::vector<QMessageBox::StandardButton> answers_;
  std::vector<ShownBox> boxes_;
  int argc_ = 1;
  char name_[16] = "shell_tests";
  char* argv_[2] = {name_, nullptr};
};

}  // namespace shell_test
