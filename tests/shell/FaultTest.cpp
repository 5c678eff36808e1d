// The program entry with broken assets or a settings file full of garbage: a broken asset ends the
// start with the error box naming it and exit status 1, garbage settings are reported line by line
// and the program runs on.
#include <gtest/gtest.h>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/vcl/Application.h"
#include "platform/vcl/Assets.h"
#include "shell/ProgramEntry.h"
#include "shell/ShellTexts.h"
#include "shell/pages/PageTable.h"
#include "tests/platform/vcl/VclTesting.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The assets of the source tree, beside the tests folder.
fs::path SourceAssets() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets"; }

// The program entry run on a copy of the assets that VELMORA_ASSETS names, with a settings folder of
// its own, every message box recorded and then closed.
class ProgramEntryFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(SourceAssets(), dir_ / "assets", fs::copy_options::recursive);
    fs::create_directories(dir_ / "config" / "velmora");
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv(shell::kAssetFolderVariable, (dir_ / "assets").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  void TearDown() override {
    ::unsetenv(shell::kAssetFolderVariable);
    ::unsetenv("XDG_CONFIG_HOME");
    vcl::SetAssetRoot("");
  }

  fs::path Asset(const std::string& path) const { return dir_ / "assets" / path; }
  void WriteSettings(const std::string& text) const {
    std::ofstream(dir_ / "config" / "velmora" / "shopping.conf", std::ios::binary) << text;
  }

  // Runs the program entry; a start that succeeds is ended as soon as its event loop runs.
  int Run() {
    vcl::TApplication application(argc_, argv_);
    QTimer::singleShot(0, [&] { application.Terminate(); });
    const int status = shell::RunShoppingCentre(application, diagnostics_);
    storeWasCreated_ = shell::Store != nullptr;
    homeWasCreated_ = shell::Home != nullptr;
    return status;
  }

  const testsupport::TTempDir dir_{"velmora-faults"};
  vcltest::TBoxRecorder boxes_;
  std::ostringstream diagnostics_;
  bool storeWasCreated_ = false;
  bool homeWasCreated_ = false;

 private:
  int argc_ = 1;
  char name_[16] = "shell_tests";
  char* argv_[2] = {name_, nullptr};
};

TEST_F(ProgramEntryFaults, ABrokenAssetIsShownInTheErrorBoxAndEndsTheStartWithStatus1) {
  struct Case {
    const char* what;
    void (*breakIt)(const fs::path& assets);
    const char* named;  // the asset the error must name
  };
  const Case cases[] = {
      {"the first page's form definition cut short",
       [](const fs::path& a) {
         std::ofstream(a / "forms/store1.dfm") << "object Store: TStore\n  Left = \n";
       },
       "forms/store1.dfm"},
      {"a later page's form definition with garbage",
       [](const fs::path& a) { std::ofstream(a / "forms/home1.dfm") << "\x7f\x01 not a form at all \xff"; },
       "forms/home1.dfm"},
      {"a missing picture", [](const fs::path& a) { fs::remove(a / "pictures/gifts/Image2.jpg"); },
       "pictures/gifts/Image2.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "assets");
    fs::copy(SourceAssets(), dir_ / "assets", fs::copy_options::recursive);
    c.breakIt(dir_ / "assets");
    const size_t boxesBefore = boxes_.Seen().size();
    diagnostics_.str("");

    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(boxes_.Seen().size(), boxesBefore + 1);
    const vcltest::TSeenBox& box = boxes_.Seen().back();
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Caption.toStdString(), shell::texts::kTitle);
    EXPECT_NE(box.Text.toStdString().find(c.named), std::string::npos) << box.Text.toStdString();
    EXPECT_EQ(box.Buttons, QMessageBox::Ok);
    EXPECT_EQ(diagnostics_.str(), "velmora-shopping: " + box.Text.toStdString() + "\n");
  }
}

TEST_F(ProgramEntryFaults, WithoutTheVariableTheBuiltInAssetsAreUsed) {
  std::ofstream(Asset("forms/store1.dfm")) << "garbage";
  ::unsetenv(shell::kAssetFolderVariable);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(boxes_.Seen().empty());
  EXPECT_TRUE(storeWasCreated_ && homeWasCreated_);
}

TEST_F(ProgramEntryFaults, GarbageInTheSettingsFileIsReportedByLineAndTheProgramRuns) {
  using namespace std::string_literals;
  WriteSettings("\xEF\xBB\xBF[Links]\n"s + "PublisherId = PUB42\n" + "\0\x01\x02\xff binary\n"s +
                std::string(100000, 'x') + "\n" +
                "[Links\n"
                "= no key\n"
                "[]\n"
                "AssociateTag = kept\n");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(boxes_.Seen().empty());
  const std::string path = (dir_ / "config" / "velmora" / "shopping.conf").string();
  EXPECT_EQ(diagnostics_.str(), path + ":3: skipped: not a key = value line\n" +      //
                                    path + ":4: skipped: not a key = value line\n" +  //
                                    path + ":5: skipped: not a section header\n" +    //
                                    path + ":6: skipped: no key before '='\n" +       //
                                    path + ":7: skipped: section header without a name\n");
}

}  // namespace
