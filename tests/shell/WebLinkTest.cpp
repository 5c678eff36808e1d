// The web links of every page area, opened through a browser that records what it was given.
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vcl/Form.h"
#include "shell/links/LinkAddress.h"
#include "shell/links/LinkTable.h"
#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using WebLinks = ShoppingCentreTest;
using testing_browser::Call;

// A missing row gives a text that is no address, so the comparison fails with a readable value
// instead of dereferencing null.
std::string AddressOf(std::string_view page, std::string_view area) {
  const links::LinkRow* row = links::FindLink(page, area);
  return row ? links::BuildAddress(*row, TestLinkSettings()) : "(no link)";
}

TEST_F(WebLinks, EveryLinkAreaOpensItsAddressAndLeavesThePageAsItWas) {
  std::vector<Call> expected;
  RunProgram([&] {
    for (const ActionRow& page : Actions()) {
      vcltest::ShowAndWait(Page(page.page));
      const QPoint at = PositionOf(page.page);
      for (const std::string_view area : page.links) {
        ClickArea(page.page, area);
        expected.push_back({AddressOf(page.page, area)});
        // Waiting after each click also puts the recorded calls in click order, which the exact
        // comparison at the end relies on.
        browser_.AwaitCalls(expected.size());  // browsers started together may record in any order
        EXPECT_EQ(VisiblePages(), std::vector<std::string>{std::string(page.page)}) << area;
        EXPECT_EQ(PositionOf(page.page), at);
      }
      // Without this the next page would not be the only visible one, and its check would fail.
      Page(page.page).Hide();
    }
  });
  // Both the clicks and the expectations come from the tables, so a lost row would go unnoticed
  // without this fixed total.
  ASSERT_EQ(expected.size(), 77u);
  EXPECT_EQ(browser_.AwaitCalls(expected.size()), expected);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WebLinks, ADoubleClickOpensOneBrowserWindow) {
  RunProgram([&] {
    vcltest::ShowAndWait(Page("Book"));
    QTest::mouseDClick(Page("Book").Widget()->windowHandle(), Qt::LeftButton, {}, PointOf("Book", "Image5"));
    ClickArea("Book", "Image6");  // started after any second start of the double click
    // That a second start does not happen cannot be waited for, so the click on Image6 marks the
    // end. A double start shows up as Image5 twice or as a third call.
    browser_.AwaitCalls(2);
  });
  std::vector<Call> calls = browser_.Calls();
  std::ranges::sort(calls);  // browsers started together may record in any order
  std::vector<Call> expected = {{AddressOf("Book", "Image5")}, {AddressOf("Book", "Image6")}};
  std::ranges::sort(expected);
  EXPECT_EQ(calls, expected);
}

// Image17 is clicked twice on purpose: the second click must open the same address again.
TEST_F(WebLinks, AddressesComeFromTheSettingsFileAsTheyStand) {
  RunProgram([&] {
    const std::pair<const char*, const char*> clicks[] = {
        {"games", "Image2"}, {"Office", "Image12"}, {"Book", "Image17"}, {"Book", "Image17"}};
    size_t count = 0;
    for (const auto& [page, area] : clicks) {
      vcltest::ShowAndWait(Page(page));
      ClickArea(page, area);
      // The count goes from 1 to 4, so each browser has recorded its address before the next one
      // starts.
      browser_.AwaitCalls(++count);
    }
  });
  // Written out in full, because AddressOf uses the program's own BuildAddress and would repeat a
  // mistake made there. PUB42 and tag-7 are the values from TestLinkSettings.
  EXPECT_EQ(browser_.Calls(),
            (std::vector<Call>{
                {"http://click.shop.test/fs-bin/stat?id=PUB42&offerid=22546&type=3&subid="},
                {"http://click.shop.test/fs-bin/click?id=PUB42&offerid=38846.10000195&subid=0&type=4"},
                {"http://books.shop.test/exec/obidos/redirect-home/tag-7"},
                {"http://books.shop.test/exec/obidos/redirect-home/tag-7"}}));
}

class EndingBrowser : public ShoppingCentreTest {
 protected:
  // The added shell line writes $$, the process id of the browser script itself, to a file where
  // the test can read it.
  std::string BrowserCommand() override {
    return browser_.Install("browser", "echo $$ > '" + pidFile_ + "'");
  }
  // browser_ belongs to the base class and is built first, so its directory is known here; SetUp
  // asks for the command only after this member is set.
  const std::string pidFile_ = (browser_.Dir() / "pid").string();
};

// One click is all the input there is, so a program that collected ended browsers only when
// starting the next one would fail here.
TEST_F(EndingBrowser, IsCollectedByTheEventLoopWithoutAnotherClick) {
  RunProgram([&] {
    ClickArea("Store", "Image15");
    ASSERT_EQ(browser_.AwaitCalls(1).size(), 1u);
    std::ifstream pid(pidFile_);
    std::string browser;
    // If nothing could be read, the path below would be just /proc/, which always exists, so the
    // wait runs out and the test fails instead of passing by accident.
    pid >> browser;
    // A browser that has ended keeps its /proc entry until it is collected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists("/proc/" + browser); }, 30000))
        << "browser " << browser << " stayed a zombie";
  });
  EXPECT_TRUE(testing_browser::ZombieChildren().empty());
}

class UnstartableBrowser : public ShoppingCentreTest {
 protected:
  // The path lies in the test's own directory, where no file of that name is installed, so
  // starting it fails on any machine.
  std::string BrowserCommand() override { return missing_; }
  const std::string missing_ = (browser_.Dir() / "no-such-browser").string();
};

TEST_F(UnstartableBrowser, ShowsTheErrorBoxAndLeavesThePageUnchanged) {
  AnswerBoxes({QMessageBox::Ok, QMessageBox::Ok});
  const bool ended = RunProgram([&] {
    ClickArea("Store", "Image15");
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"});
    // Nothing moves Store in this test, so it must still be where it opened.
    EXPECT_EQ(PositionOf("Store"), QPoint(47, 64));
    ClickArea("Store", "Image15");  // a later click tries again
  });
  EXPECT_FALSE(ended);
  // One box for each click: a failed start neither silences the next error nor blocks the next
  // attempt.
  ASSERT_EQ(Boxes().size(), 2u);
  for (const ShownBox& box : Boxes()) {
    EXPECT_EQ(box.text, "Cannot start the browser '" + missing_ + "': No such file or directory");
    EXPECT_EQ(box.caption, "Velmora Shopping Centre 1.0.0");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.visiblePages, std::vector<std::string>{"Store"});
  }
  EXPECT_TRUE(browser_.Calls().empty());
}

// Starts, records its address and fails at once, as a browser does that cannot show the page.
class FailingBrowser : public ShoppingCentreTest {
 protected:
  // The shell runs the trap as the script ends, so the address is recorded first and the exit
  // status then becomes 3.
  std::string BrowserCommand() override { return browser_.Install("failing-browser", "trap 'exit 3' EXIT"); }
};

TEST_F(FailingBrowser, ShowsAnErrorBoxNamingTheBrowserAndTheSetting) {
  AnswerBoxes({QMessageBox::Ok});
  RunProgram([&] {
    ClickArea("Store", "Image15");
    // The status is known only once the browser has ended, after the click has returned, so the
    // event loop has to run until the box opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Boxes().empty(); }, 30000)) << "no error box";
  });
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string& text = Boxes()[0].text;
  EXPECT_NE(text.find("'" + (browser_.Dir() / "failing-browser").string() + "' ended with status 3"),
            std::string::npos)
      << text;
  // The message must also name the settings file in use, so that the user knows where to change
  // the command.
  EXPECT_NE(text.find("Command in the [Browser] section of " + SettingsFile().string()), std::string::npos)
      << text;
  EXPECT_EQ(Boxes()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(browser_.Calls(), (std::vector<Call>{{AddressOf("Store", "Image15")}}));
}

class UnsplittableCommand : public ShoppingCentreTest {
 protected:
  // The open quote leaves the command without a valid split into arguments. These lines follow the
  // [Browser] section that SetUp writes, so the key occurs twice and the test relies on the later
  // one being read.
  std::string MoreSettings() override { return "[Browser]\nCommand = firefox 'unterminated\n"; }
};

// SetUp has already started the program and kept its warnings, so no event loop is needed.
TEST_F(UnsplittableCommand, IsReportedAtStart) {
  EXPECT_NE(warnings_.find(SettingsFile().string() + ": [Browser] Command cannot be used"), std::string::npos)
      << warnings_;
}

}  // namespace
}  // namespace shell_test
