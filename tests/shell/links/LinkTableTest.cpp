/*
 * Checks the link table against a second, hand-written copy of it, in which each page and area is
 * paired with its finished address. The table's rows are first compared by name and position; then
 * each area is opened through a LinkLauncher and the address that reaches the recording browser is
 * compared with the copy. That covers lookup, address building and launching in one pass. Separate
 * tests pin two queries whose form differs from their neighbours, and the lookup rules of
 * FindLink. A change to the table needs the same change in kExpected, at the same position.
 */
#include "shell/links/LinkTable.h"

#include <gtest/gtest.h>

#include "shell/links/LinkAddress.h"
#include "shell/links/LinkLauncher.h"
#include "tests/platform/browser/RecordingBrowser.h"

using namespace links;
using testing_browser::Call;
using testing_browser::RecordingBrowser;

namespace {

// One row of the hand-written copy. It holds the finished address rather than its parts, so a
// mistake in how BuildAddress joins them cannot repeat itself here.
struct ExpectedLink {
  // Spelled as in the table, including the lower-case "games", because the names are compared
  // exactly.
  std::string_view page;
  // Unique just within its page: "Image5" occurs under Book, Home and others with different
  // addresses, so page and area are needed together. Within a page the numbers ascend as numbers,
  // with Image10 after Image9.
  std::string_view area;
  // Neither the path nor the type follows from the offer id: ids with a dot occur under both
  // "stat" and "click", and "click" occurs with type 3 and type 4. Each address therefore has to
  // be written out. Book.Image17 is the one that goes to the bookseller host.
  std::string_view address;
};

// Every link and its address with the settings of TestSettings(), written out in full.
constexpr ExpectedLink kExpected[] = {
    {"Store", "Image15", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Book", "Image4", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Book", "Image5", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=38994&type=3&subid=0"},
    {"Book", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=36849&type=3&subid=0"},
    {"Book", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=24556&type=3&subid=0"},
    {"Book", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=39828&type=3&subid=0"},
    {"Book", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=15926&type=3&subid=0"},
    {"Book", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=38286&type=3&subid=0"},
    {"Book", "Image11", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=18948&type=3&subid=0"},
    {"Book", "Image12", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=13936&type=3&subid=0"},
    {"Book", "Image13", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=20738&type=3&subid=0"},
    {"Book", "Image14", "http://clicks.test/fs-bin/click?id=PUB42&offerid=38028.10000051&type=4&subid=0"},
    {"Book", "Image15", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=16948&type=3&subid=0"},
    {"Book", "Image16", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42563&type=3&subid=0"},
    {"Book", "Image17", "http://books.test/exec/obidos/redirect-home/tag-21"},
    {"Book", "Image18", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=41948&type=3&subid=0"},
    {"Home", "Image2", "http://clicks.test/fs-bin/click?id=PUB42&offerid=27708.10000011&type=4&subid=0"},
    {"Home", "Image5", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Home", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=41057&type=3&subid=0"},
    {"Home", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42206&type=3&subid=0"},
    {"Home", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=21423&type=3&subid=0"},
    {"Home", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42348&type=3&subid=0"},
    {"Home", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=36796&type=3&subid=0"},
    {"Home", "Image11", "http://clicks.test/fs-bin/click?id=PUB42&offerid=26018.10000006&type=3&subid=0"},
    {"Home", "Image12", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=9114&type=3&subid=0"},
    {"Home", "Image13", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=19330&type=3&subid=0"},
    {"Home", "Image14", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=32919&type=3&subid=0"},
    {"games", "Image2", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=22546&type=3&subid="},
    {"games", "Image5", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"games", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=24161&type=3&subid=0"},
    {"games", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=35700&type=3&subid=0"},
    {"games", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42292&type=3&subid=0"},
    {"games", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=24017&type=3&subid=0"},
    {"games", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=34214&type=3&subid=0"},
    {"Office", "Image4", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=32144&type=3&subid=0"},
    {"Office", "Image5", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=30423&type=3&subid=0"},
    {"Office", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42625&type=3&subid=0"},
    {"Office", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=10631&type=3&subid=0"},
    {"Office", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=35971&type=3&subid=0"},
    {"Office", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=6349&type=3&subid=0"},
    {"Office", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Office", "Image11", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42873&type=3&subid=0"},
    {"Office", "Image12", "http://clicks.test/fs-bin/click?id=PUB42&offerid=38846.10000195&subid=0&type=4"},
    {"Office", "Image13", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=9234&type=3&subid=0"},
    {"Office", "Image14", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=37872&type=3&subid=0"},
    {"Office", "Image15", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=6796.10000001&type=3&subid=0"},
    {"Office", "Image16", "http://clicks.test/fs-bin/click?id=PUB42&offerid=36575.10000006&type=3&subid=0"},
    {"Gifts", "Image1", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=13308&type=3&subid=0"},
    {"Gifts", "Image3", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Gifts", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=35492&type=3&subid=0"},
    {"Gifts", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=14365.10000001&type=3&subid=0"},
    {"Gifts", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=6806&type=3&subid=0"},
    {"Gifts", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=27778&type=3&subid=0"},
    {"Gifts", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=16026&type=3&subid=0"},
    {"Gifts", "Image11", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=9345&type=3&subid=0"},
    {"Gifts", "Image12", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=21013&type=3&subid=0"},
    {"Gifts", "Image13", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=35517&type=3&subid=0"},
    {"Gifts", "Image14", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=23162&type=3&subid=0"},
    {"Gifts", "Image15", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=37157&type=3&subid=0"},
    {"Gifts", "Image16", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=9497&type=3&subid=0"},
    {"Gifts", "Image17", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=19161&type=3&subid=0"},
    {"Gifts", "Image18", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42290&type=3&subid=0"},
    {"Gifts", "Image19", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=36541&type=3&subid=0"},
    {"Gifts", "Image20", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=28928&type=3&subid=0"},
    {"Gifts", "Image21", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=12597&type=3&subid=0"},
    {"Gifts", "Image22", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=21036&type=3&subid=0"},
    {"Gifts", "Image23", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=29302&type=3&subid=0"},
    {"Computer", "Image4", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=29744&type=3&subid=0"},
    {"Computer", "Image5", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=7097&type=3&subid=0"},
    {"Computer", "Image6", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=20457&type=3&subid=0"},
    {"Computer", "Image7", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=37761&type=3&subid=0"},
    {"Computer", "Image8", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=24474&type=3&subid=0"},
    {"Computer", "Image9", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=33885&type=3&subid=0"},
    {"Computer", "Image10", "http://clicks.test/fs-bin/stat?id=PUB42&offerid=42588&type=3&subid=0"},
    {"Computer", "Image11", "http://clicks.test/fs-bin/click?id=PUB42&offerid=34020.10000001&type=3&subid=0"},
    {"Computer", "Image12", "http://clicks.test/fs-bin/click?id=PUB42&offerid=31953.10000088&type=4&subid=0"},
    {"Computer", "Image13", "http://clicks.test/fs-bin/click?id=PUB42&offerid=29362.10000006&type=3&subid=0"},
};

// Gives every field a value of its own, so that an address built from a default, or from the wrong
// field, differs from kExpected. The four address values are repeated in those literals; change
// both together.
LinkSettings TestSettings(const std::string& command) {
  LinkSettings settings;
  settings.ClickServerHost = "clicks.test";
  settings.PublisherId = "PUB42";
  settings.BooksellerHost = "books.test";
  settings.AssociateTag = "tag-21";
  settings.browserCommand = command;
  return settings;
}

}  // namespace

TEST(LinkTable, EveryAreaOpensItsAddressInPageAndAreaOrder) {
  const std::span<const LinkRow> table = LinkTable();
  // Must stop the test on a mismatch, since the loop below uses the table's index to read
  // kExpected and would run past its end if the table were longer.
  ASSERT_EQ(table.size(), std::size(kExpected));
  for (size_t i = 0; i < table.size(); ++i) {
    // Position counts as well as content: a row inserted in the middle makes every later index
    // that no longer lines up fail, and the printed index shows where that begins.
    EXPECT_EQ(table[i].page, kExpected[i].page) << i;
    EXPECT_EQ(table[i].area, kExpected[i].area) << i;
  }

  RecordingBrowser browser;
  // One launcher serves all the links. Its command is the path of the recording program, so no
  // real browser starts.
  const LinkLauncher launcher(TestSettings(browser.Install()));
  // Counts the starts so far. AwaitCalls takes the total since the browser was installed, not the
  // number of new ones, so the third link waits for 3.
  size_t opened = 0;
  for (const ExpectedLink& link : kExpected) {
    // Goes by name, not by row, so the lookup is tested too: a row that FindLink cannot reach
    // raises here.
    launcher.OpenAreaLink(link.page, link.area);
    // One at a time, so that each recorded start belongs to its area.
    const std::vector<Call> calls = browser.AwaitCalls(++opened);
    // Ends the test when a start is missing or one too many. Without it, back() could be called on
    // an empty list, and later links would be compared with the wrong call.
    ASSERT_EQ(calls.size(), opened);
    // A call is the list of arguments, here a single one: the address must arrive whole, not split
    // at "&". Several areas share an address, such as the one with offer 7097, so the message
    // names the page and area.
    EXPECT_EQ(calls.back(), Call{std::string(link.address)}) << link.page << "." << link.area;
  }
}

TEST(LinkTable, TheTwoIrregularQueriesEndAsWritten) {
  // The defaults are enough, because the endings checked here contain no setting; hosts and ids
  // come earlier in the address.
  const LinkSettings defaults;
  // The subid is present but empty, where the other click server links have "subid=0". Filling in
  // the usual 0 would change the address.
  EXPECT_TRUE(BuildAddress(*FindLink("games", "Image2"), defaults).ends_with("&type=3&subid="));
  // Here subid comes before type, the reverse of the other click server links, so a query built in
  // one fixed order would fail.
  EXPECT_TRUE(BuildAddress(*FindLink("Office", "Image12"), defaults).ends_with("&subid=0&type=4"));
}

TEST(LinkTable, FindsAreasWithoutRegardToCase) {
  // Has to come first and stop the test: if neither spelling were found, both pointers would be
  // null and the next comparison would pass.
  ASSERT_NE(FindLink("GAMES", "image2"), nullptr);
  // Compares pointers, not contents, so both spellings must lead to the very same row.
  EXPECT_EQ(FindLink("GAMES", "image2"), FindLink("games", "Image2"));
  // The page exists, and so does an Image1 under Gifts, but not the two together. An unknown area
  // gives null here, while OpenAreaLink raises a range error for the same pair.
  EXPECT_EQ(FindLink("Store", "Image1"), nullptr);
  // The reverse case: Image15 exists on several pages, but an unknown page must not fall back to
  // one of them.
  EXPECT_EQ(FindLink("Nowhere", "Image15"), nullptr);
}
