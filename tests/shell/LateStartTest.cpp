// Work left for after the first frame: it runs after the window's first paint, or before the first
// input when that comes sooner, and once.
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "shell/LateStart.h"
#include "tests/platform/vcl/VclTesting.h"

namespace shell_test {
namespace {

using LateStartTest = vcltest::TVclTest;

// A window that notes the keys it gets.
class KeyWindow : public QWidget {
 public:
  explicit KeyWindow(std::vector<std::string>& log) : log_(log) { resize(200, 100); }

 protected:
  void keyPressEvent(QKeyEvent*) override { log_.push_back("key"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(LateStartTest, RunsOnceAfterTheFirstPaint) {
  std::vector<std::string> log;
  KeyWindow window(log);
  shell::LateStart late(window, [&] { log.push_back("work"); });
  QTest::qWait(20);
  EXPECT_TRUE(log.empty()) << "nothing before the window shows";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }, 10000)) << "did not run after the first paint";
  late.Finish();
  window.update();
  QTest::qWait(20);
  EXPECT_EQ(log, std::vector<std::string>{"work"});
}

TEST_F(LateStartTest, InputThatComesFirstFindsTheWorkDone) {
  std::vector<std::string> log;
  KeyWindow window(log);
  shell::LateStart late(window, [&] { log.push_back("work"); });
  QTest::keyClick(&window, Qt::Key_A);
  QTest::keyClick(&window, Qt::Key_B);
  EXPECT_EQ(log, (std::vector<std::string>{"work", "key", "key"}));
}

TEST_F(LateStartTest, FinishRunsWhatTheEventLoopDidNotReach) {
  std::vector<std::string> log;
  KeyWindow window(log);
  shell::LateStart late(window, [&] { log.push_back("work"); });
  late.Finish();
  late.Finish();
  EXPECT_EQ(log, std::vector<std::string>{"work"});
}

}  // namespace
}  // namespace shell_test
