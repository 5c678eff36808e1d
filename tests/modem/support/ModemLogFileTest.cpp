/*
 * Drives a log component against real files in a temporary folder and compares their exact bytes.
 * Setting a name opens nothing; the first written line opens the file, which then stays open until
 * the name changes or the log is closed. Each opening starts a run, set off by a blank line when
 * the file already has content and headed by an optional title. Further tests cover failed
 * openings, symbolic links, a second writer, and storing the settings in a form definition.
 */
#include "modem/support/ModemLogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "modem/support/SupportClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using classes::TComponent;
using classes::TObject;
using classes::TOwned;
using modem::TModemLogFile;
using testsupport::FileText;
using testsupport::WriteFileText;

class ModemLogFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& Name) const { return dir_.PathOf(Name); }

  // Only the name is set here, so a test can still change the title, the handler or CretateNew
  // before the first WriteLine opens the file.
  TOwned<TModemLogFile> NewLog(const std::string& Name) {
    auto log = classes::MakeOwned<TModemLogFile>(nullptr);
    log->SetFileName(PathOf(Name));
    return log;
  }

  const testsupport::TTempDir dir_{"velmora-log"};
};

TEST_F(ModemLogFileTest, StartsClosedWithItsDefaults) {
  const TModemLogFile log(nullptr);
  EXPECT_EQ(log.FileName(), "");
  EXPECT_EQ(log.Title, "");
  EXPECT_FALSE(log.AddDateTime);
  EXPECT_EQ(log.DateTimeFormat, "MM-DD-YYYY hh:mm:ss");
  EXPECT_FALSE(log.CretateNew);
  EXPECT_FALSE(log.OnGetTitle);
}

TEST_F(ModemLogFileTest, WritesTheBytesOfEachLineThenCrLf) {
  auto log = NewLog("a.log");
  EXPECT_TRUE(log->WriteLine("OK"));
  EXPECT_TRUE(log->WriteLine(""));
  // The length is given because the text holds a zero byte, at which construction from a plain
  // literal would stop after "a\nb".
  const std::string raw("a\nb\0\xFF", 5);  // no conversion of line ends or bytes
  EXPECT_TRUE(log->WriteLine(raw));
  // Every line is in the file when WriteLine returns, while the log stays open.
  EXPECT_EQ(FileText(log->FileName()), "OK\r\n\r\n" + raw + "\r\n");
}

TEST_F(ModemLogFileTest, PrefixesTheDateAndTimeWhenAsked) {
  auto log = NewLog("a.log");
  log->AddDateTime = true;
  EXPECT_TRUE(log->WriteLine("ATZ"));
  // The format is changed while the file is open and applies from the next line, so it is read per
  // line and not kept from the opening.
  log->DateTimeFormat = "YYYY";
  EXPECT_TRUE(log->WriteLine("OK"));
  const std::regex expected(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d - ATZ\r\n\d{4} - OK\r\n)");
  EXPECT_TRUE(std::regex_match(FileText(log->FileName()), expected)) << FileText(log->FileName());
}

// A separating blank line appears only when there is earlier text. In the last case "old" is
// followed by an empty line, then the title and its own empty line, then the new line. An existing
// file of zero bytes counts as no earlier run.
TEST_F(ModemLogFileTest, SeparatesRunsOnlyOnANonEmptyExistingFile) {
  const struct {
    const char* What;
    bool Exists;
    std::string Before;
    std::string Title;
    std::string After;
  } cases[] = {
      {"no file", false, "", "", "new\r\n"},
      {"empty file", true, "", "", "new\r\n"},
      {"earlier run", true, "old\r\n", "", "old\r\n\r\nnew\r\n"},
      {"no file, title", false, "", "Run 2", "Run 2\r\n\r\nnew\r\n"},
      {"earlier run, title", true, "old\r\n", "Run 2", "old\r\n\r\nRun 2\r\n\r\nnew\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a file of its own, from run0.log to run4.log, so no case sees the text of
    // another as an earlier run.
    const std::string name = "run" + std::to_string(n++) + ".log";
    if (c.Exists) WriteFileText(PathOf(name), c.Before);
    auto log = NewLog(name);
    log->Title = c.Title;
    EXPECT_TRUE(log->WriteLine("new")) << c.What;
    EXPECT_EQ(FileText(PathOf(name)), c.After) << c.What;
  }
}

TEST_F(ModemLogFileTest, TheTitleHandlerCanSupplyOrRemoveTheTitle) {
  auto log = NewLog("a.log");
  TObject* sender = nullptr;
  // A start value that is not a possible title here shows that the handler really ran and was
  // handed the empty Title.
  std::string offered = "unset";
  log->OnGetTitle = [&](TObject* Sender, std::string& Value) {
    sender = Sender;
    offered = Value;
    Value = "Trace of COM2";
  };
  EXPECT_TRUE(log->WriteLine("x"));
  EXPECT_EQ(sender, log.get());
  EXPECT_EQ(offered, "");
  EXPECT_EQ(FileText(log->FileName()), "Trace of COM2\r\n\r\nx\r\n");

  auto untitled = NewLog("b.log");
  untitled->Title = "Debug log";
  // Clearing the value drops the whole heading, including the blank line that would follow it,
  // although Title is set.
  untitled->OnGetTitle = [](TObject*, std::string& Value) { Value.clear(); };
  EXPECT_TRUE(untitled->WriteLine("y"));
  EXPECT_EQ(FileText(untitled->FileName()), "y\r\n");
}

TEST_F(ModemLogFileTest, CreateNewEmptiesTheFileOnEveryOpening) {
  WriteFileText(PathOf("a.log"), "earlier\r\n");
  auto log = NewLog("a.log");
  log->CretateNew = true;
  log->Title = "T";
  EXPECT_TRUE(log->WriteLine("first"));
  EXPECT_EQ(FileText(PathOf("a.log")), "T\r\n\r\nfirst\r\n");
  // Moving to another name and back closes a.log, so the next line opens it again, and with
  // CretateNew set that empties it. The title is then written anew.
  log->SetFileName(PathOf("b.log"));
  log->SetFileName(PathOf("a.log"));
  EXPECT_TRUE(log->WriteLine("second"));
  EXPECT_EQ(FileText(PathOf("a.log")), "T\r\n\r\nsecond\r\n");
  EXPECT_FALSE(fs::exists(PathOf("b.log")));  // never written to, never opened
}

TEST_F(ModemLogFileTest, StaysOpenUntilTheNameChangesOrItIsClosed) {
  auto log = NewLog("a.log");
  log->CretateNew = true;
  EXPECT_TRUE(log->WriteLine("a"));
  log->SetFileName(PathOf("a.log"));  // the same name: reopening would have emptied the file
  EXPECT_TRUE(log->WriteLine("b"));
  EXPECT_EQ(FileText(PathOf("a.log")), "a\r\nb\r\n");

  // With CretateNew off the coming reopening appends, which lets the final text show both runs.
  log->CretateNew = false;
  EXPECT_TRUE(log->Close());
  // Closing a log that is already closed succeeds as well.
  EXPECT_TRUE(log->Close());
  EXPECT_TRUE(log->WriteLine("c"));  // reopened: a new run
  EXPECT_EQ(FileText(PathOf("a.log")), "a\r\nb\r\n\r\nc\r\n");
}

TEST_F(ModemLogFileTest, AFileThatCannotBeOpenedGivesFalseAndTheNextLineTriesAgain) {
  WriteFileText(PathOf("plain"), "not a folder");
  // In turn: a folder that does not exist, a plain file used as a folder, a folder given as the
  // file, and an empty name.
  const std::string cases[] = {PathOf("missing/a.log"), PathOf("plain/a.log"), dir_.Path().string(), ""};
  for (const std::string& path : cases) {
    TModemLogFile log(nullptr);
    log.SetFileName(path);
    log.Title = "T";
    EXPECT_FALSE(log.Open()) << path;
    EXPECT_FALSE(log.WriteLine("x")) << path;
    // Close reports success after a failed opening, since there is nothing to close.
    EXPECT_TRUE(log.Close()) << path;
  }
  EXPECT_FALSE(fs::exists(PathOf("missing")));
  EXPECT_EQ(FileText(PathOf("plain")), "not a folder");

  auto log = NewLog("missing/a.log");
  EXPECT_FALSE(log->WriteLine("lost"));
  // A failed opening is not remembered: once the folder exists, the same object with the same name
  // opens the file. The line that failed is not kept for later, so only "kept" is in it.
  fs::create_directory(PathOf("missing"));
  EXPECT_TRUE(log->WriteLine("kept"));
  EXPECT_EQ(FileText(PathOf("missing/a.log")), "kept\r\n");
}

TEST_F(ModemLogFileTest, ASymbolicLinkIsNeverFollowedAndACreatedLogIsPrivate) {
  WriteFileText(PathOf("target"), "someone else's\n");
  fs::create_symlink(PathOf("target"), PathOf("to-file.log"));
  fs::create_symlink(PathOf("absent"), PathOf("dangling.log"));
  for (const char* name : {"to-file.log", "dangling.log"}) {
    // Both modes are tried on both links: appending must not write through the link, and creating
    // must neither empty the target nor create the absent one.
    for (const bool createNew : {false, true}) {
      auto log = NewLog(name);
      log->CretateNew = createNew;
      EXPECT_FALSE(log->WriteLine("x")) << name;
      EXPECT_EQ(log->OpenError(),
                "Cannot open file \"" + PathOf(name) + "\". It is a symbolic link, which is not followed");
    }
  }
  EXPECT_EQ(FileText(PathOf("target")), "someone else's\n");
  EXPECT_FALSE(fs::exists(PathOf("absent")));

  auto log = NewLog("new.log");
  EXPECT_TRUE(log->WriteLine("x"));
  EXPECT_EQ(log->OpenError(), "");
  // The comparison is exact, mode 0600, so a permission for group or others would fail it.
  EXPECT_EQ(fs::status(PathOf("new.log")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ModemLogFileTest, AFailingWriteGivesFalse) {
  TModemLogFile log(nullptr);
  // On Linux, writes to this device fail for lack of space, so the error must surface in the call
  // itself and not at a later flush.
  log.SetFileName("/dev/full");
  EXPECT_FALSE(log.WriteLine("x"));
}

TEST_F(ModemLogFileTest, ASecondWriterCannotOpenTheFileWhileTheFirstHoldsIt) {
  auto first = NewLog("a.log");
  EXPECT_TRUE(first->WriteLine("one"));

  auto second = NewLog("a.log");
  EXPECT_FALSE(second->WriteLine("two"));
  second->CretateNew = true;
  // Emptying the file has to wait until the opening has won exclusive use of it; otherwise this
  // refused attempt would already have destroyed "one".
  EXPECT_FALSE(second->WriteLine("two"));           // and it must not empty the file of the first
  EXPECT_EQ(FileText(PathOf("a.log")), "one\r\n");  // readers are free

  EXPECT_TRUE(first->WriteLine("three"));
  // The name change alone releases a.log, though nothing has been written to b.log yet. The second
  // log then finds earlier text and starts its run with a blank line.
  first->SetFileName(PathOf("b.log"));
  second->CretateNew = false;
  EXPECT_TRUE(second->WriteLine("two"));
  EXPECT_EQ(FileText(PathOf("a.log")), "one\r\nthree\r\n\r\ntwo\r\n");
}

// The format is stored whenever the prefix is on and the format is not empty, even if it equals
// the default; without the prefix a changed format is left out.
TEST_F(ModemLogFileTest, AFormDefinitionStoresTheSetSettingsAndTheFormatOnlyWithThePrefix) {
  const struct {
    const char* What;
    std::function<void(TModemLogFile&)> Set;
    std::vector<std::string> Stored;
  } cases[] = {
      {"defaults", [](TModemLogFile&) {}, {}},
      {"format without prefix", [](TModemLogFile& L) { L.DateTimeFormat = "hh:nn"; }, {}},
      {"prefix", [](TModemLogFile& L) { L.AddDateTime = true; }, {"AddDateTime", "DateTimeFormat"}},
      {"prefix, no format",
       [](TModemLogFile& L) {
         L.AddDateTime = true;
         L.DateTimeFormat.clear();
       },
       {"AddDateTime"}},
      {"the rest",
       [](TModemLogFile& L) {
         L.CretateNew = true;
         L.SetFileName("/var/log/modem.log");
         L.Title = "Modem log";
       },
       {"CretateNew", "FileName", "Title"}},
  };
  for (const auto& c : cases) {
    TModemLogFile log(nullptr);
    c.Set(log);
    std::vector<std::string> stored;
    // The definition is written and parsed back to get at the names, which also pins the order in
    // which they are stored.
    for (const classes::TFormProperty& prop : classes::ParseForm(classes::WriteComponent(log)).Properties)
      stored.push_back(prop.Name);
    EXPECT_EQ(stored, c.Stored) << c.What;
  }
}

TEST_F(ModemLogFileTest, AFormDefinitionIsReadBackIntoTheSettings) {
  TModemLogFile written(nullptr);
  written.AddDateTime = true;
  written.DateTimeFormat = "YYYY-MM-DD";
  written.CretateNew = true;
  written.SetFileName(PathOf("a.log"));
  written.Title = "Modem log";
  TModemLogFile read(nullptr);
  classes::ReadComponent(read, classes::WriteComponent(written));
  EXPECT_TRUE(read.AddDateTime);
  EXPECT_EQ(read.DateTimeFormat, "YYYY-MM-DD");
  EXPECT_TRUE(read.CretateNew);
  EXPECT_EQ(read.FileName(), PathOf("a.log"));
  EXPECT_EQ(read.Title, "Modem log");
}

TEST_F(ModemLogFileTest, IsCreatedByClassName) {
  modem::RegisterModemSupportClasses();
  TOwned<TComponent> owner = classes::MakeOwned<TComponent>(nullptr);
  TComponent* log = classes::CreateComponent("TModemLogFile", owner.get());
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(dynamic_cast<TModemLogFile*>(log), nullptr);
  EXPECT_EQ(log->Owner(), owner.get());
}

}  // namespace
