/*
 * Drives LinkLauncher from a click to a started program, with RecordingBrowser standing in for the
 * browser. Install supplies a program whose path becomes the browser command, the launcher starts
 * it with the address as last argument, and AwaitCalls waits for the given number of starts and
 * returns their arguments. The failures expected are exceptions, of a different type for each
 * cause.
 */
#include "shell/links/LinkLauncher.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "platform/browser/Browser.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/browser/RecordingBrowser.h"

using links::LinkLauncher;
using links::LinkSettings;
using testing_browser::Call;
using testing_browser::RecordingBrowser;

namespace {

// Sets just the command, so the addresses expected below are built from the default hosts and ids.
LinkLauncher LauncherFor(const std::string& command) {
  LinkSettings settings;
  settings.browserCommand = command;
  return LinkLauncher(settings);
}

}  // namespace

TEST(LinkLauncher, TwoClicksOpenTwoBrowsersWithTheSameAddress) {
  RecordingBrowser browser;
  const LinkLauncher launcher = LauncherFor(browser.Install());
  launcher.OpenAreaLink("Store", "Image15");
  launcher.OpenAreaLink("Store", "Image15");
  const Call expected = {"http://clickserver.example.com/fs-bin/stat?id=VELMORA&offerid=7097&type=3&subid=0"};
  EXPECT_EQ(browser.AwaitCalls(2), std::vector<Call>({expected, expected}));
}

TEST(LinkLauncher, TheCommandMayQuoteItsProgramAndCarryArguments) {
  RecordingBrowser browser;
  const std::string script = browser.Install("my browser");
  // Single quotes keep the blank in "my browser" inside the program name. The address must arrive
  // as one argument with its "&" untouched, as it would not if a shell read the line.
  LauncherFor("'" + script + "' --new-window").OpenLink("http://x.test/?a=1&b=2");
  EXPECT_EQ(browser.AwaitCalls(1), std::vector<Call>({{"--new-window", "http://x.test/?a=1&b=2"}}));
}

TEST(LinkLauncher, ABrowserThatCannotStartRaisesAndTheNextClickTriesAgain) {
  RecordingBrowser browser;
  // Nothing exists at this path yet, so the first click has to fail.
  const std::string path = (browser.Dir() / "browser").string();
  const LinkLauncher launcher = LauncherFor(path);
  try {
    launcher.OpenAreaLink("Book", "Image17");
    ADD_FAILURE() << "no error";
  } catch (const browser::EBrowserError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot start the browser '" + path + "': No such file or directory");
  }

  // Puts the program where the launcher already looks. The same launcher then succeeds, which
  // shows that it keeps no failed state.
  browser.Install("browser");
  launcher.OpenAreaLink("Book", "Image17");
  EXPECT_EQ(browser.AwaitCalls(1),
            std::vector<Call>({{"http://bookseller.example.com/exec/obidos/redirect-home/velmora-20"}}));
}

TEST(LinkLauncher, ErrorsOfTheSettingsAndOfTheCallerAreRaised) {
  EXPECT_THROW(LauncherFor("'unterminated").OpenLink("http://x.test/"), rtl::EConvertError);
  // An empty command has no program to start, which is a browser error, whereas the open quote
  // above is a conversion error and the unknown area below a range error.
  EXPECT_THROW(LauncherFor("").OpenLink("http://x.test/"), browser::EBrowserError);
  EXPECT_THROW(LauncherFor("xdg-open").OpenAreaLink("Store", "Image1"), rtl::ERangeError);
}
