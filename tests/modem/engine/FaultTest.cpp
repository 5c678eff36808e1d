// A voice modem whose log and trace files cannot be written keeps working: its exchanges with the
// modem, its reports and its trace go on as without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "modem/engine/VoiceModem.h"
#include "modem/support/AnswerCodes.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;
using modem::testkit::TModemRig;

namespace {

namespace fs = std::filesystem;

// Gathers every path below Root, at any depth, into one ordered set, so two snapshots are equal
// exactly when the same names exist. File contents and sizes play no part.
std::set<std::string> TreeOf(const fs::path& Root) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(Root)) paths.insert(entry.path().string());
  return paths;
}

// SetUp puts a regular file named plain into a new temporary folder. A path that goes on below
// plain can never be opened, because a regular file cannot hold entries.
class LogFilesThatFail : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(dir_ / "plain") << "a regular file"; }

  const testsupport::TTempDir dir_{"velmora-modemlog"};
};

TEST_F(LogFilesThatFail, LeaveTheVoiceModemWorking) {
  struct Case {
    const char* What;
    fs::path Log;
    fs::path Trace;
  };
  const Case cases[] = {
      {"missing folder", dir_ / "missing" / "debug.log", dir_ / "missing" / "trace.log"},
      {"under a regular file", dir_ / "plain" / "debug.log", dir_ / "plain" / "trace.log"},
      // Opens, but every write fails.
      {"a full device", "/dev/full", "/dev/full"},
  };
  // Taken after SetUp, so it already holds plain. Comparing against it at the end shows that a log
  // which fails to open leaves no folder or file behind.
  const std::set<std::string> before = TreeOf(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case gets its own rig, so messages, the peer's script and LastError start fresh and a
    // failed case does not colour the next one.
    TModemRig rig;
    TVoiceModem& modem = rig.Modem();
    auto* log = new TModemLogFile(&modem);
    log->SetFileName(c.Log.string());
    log->AddDateTime = true;
    log->Title = "Debug log";
    auto* trace = new TModemLogFile(&modem);
    trace->SetFileName(c.Trace.string());
    modem.SetLogFile(log);
    modem.SetTraceFile(trace);
    // Without this switch no line goes to either file, and the failing writes would not be reached
    // at all.
    modem.Profile()->ModemLogging = true;
    std::vector<std::string> traced;
    modem.OnTrace = [&](classes::TObject*, const std::string& Action, const std::string& Line) {
      traced.push_back(Action + " " + Line);
    };

    // The second round runs after both files have already failed once, so it covers the state the
    // first failure leaves behind.
    for (int round = 0; round < 2; ++round) {
      rig.Peer().Answer("ATI\r", "\r\nVelmora test modem\r\nOK\r\n");
      int32_t result = acUnknown;
      EXPECT_NO_THROW(result = modem.Command("ATI", "Velmora"));
      EXPECT_EQ(result, acUser);
      rig.Peer().Answer("AT\r", "\r\nOK\r\n");
      EXPECT_NO_THROW(result = modem.Command("AT", "OK"));
      EXPECT_EQ(result, acUser);
    }
    EXPECT_TRUE(rig.Peer().Finished()) << rig.Peer().Failure();
    EXPECT_EQ(rig.Peer().Failure(), "");
    EXPECT_EQ(modem.State(), stIdle);
    EXPECT_EQ(modem.LastError, leNone);
    // The application still hears every report and every trace line; the log's failures are not
    // reports of their own.
    EXPECT_TRUE(rig.MessagesAt(4).empty()) << rig.MessagesAt(4).front();
    // Two rounds of two commands make four exchanges, which must leave at least four reports at
    // level 2.
    EXPECT_GE(rig.MessagesAt(2).size(), 4u);
    EXPECT_FALSE(traced.empty());
  }
  EXPECT_EQ(TreeOf(dir_), before);
}

TEST_F(LogFilesThatFail, ALogWhoseFolderAppearsLaterPicksUpFromTheNextLine) {
  TModemRig rig;
  TVoiceModem& modem = rig.Modem();
  auto* log = new TModemLogFile(&modem);
  const fs::path path = dir_ / "later" / "debug.log";
  log->SetFileName(path.string());
  modem.SetLogFile(log);
  modem.Profile()->ModemLogging = true;
  // The folder does not exist yet, so the file misses this line, although the application's
  // handler still gets it.
  modem.DebugMsg(3, "lost");
  fs::create_directory(dir_ / "later");
  modem.DebugMsg(3, "kept");
  // The earlier line is not kept back and written later: the file starts with the first line after
  // the folder appeared.
  EXPECT_EQ(testsupport::FileText(path), "kept\r\n");
  EXPECT_TRUE(rig.HasMessage(3, "lost"));
}

}  // namespace
