// Quitting after asking, from the store front and from the category pages, and the notices of the
// sections that are not built yet.
#include <QTest>
#include <string>
#include <tuple>

#include "tests/shell/ShoppingFixture.h"

namespace shell_test {
namespace {

using Quit = ShoppingCentreTest;

constexpr const char* kQuestion = "Are you sure to Quit shopping now?";
constexpr const char* kThanks = "Thank you for shopping...";

void ExpectQuestion(const ShownBox& box) {
  EXPECT_EQ(box.text, kQuestion);
  EXPECT_EQ(box.icon, QMessageBox::Question);
  EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.visiblePages, std::vector<std::string>{}) << "no page while asking";
}

// Shows the page as a user gets there (from Store) and moves it, so that "back at its place" means
// something.
void OpenAndMove(std::string_view pageName, QPoint by) {
  if (pageName != "Store") {
    const auto go = std::ranges::find(ActionsOf("Store").goTos, pageName, &GoTo::target);
    ClickArea("Store", go->area);
  }
  DragBy(pageName, BareSkinOf(pageName), by);
}

// How the user asks: the page's Quit area, closing the window through the window system, Ctrl+Q.
enum class Asking { QuitArea, WindowClose, CtrlQ };

void AskToQuit(std::string_view pageName, Asking way) {
  switch (way) {
    case Asking::QuitArea:
      ClickArea(pageName, ActionsOf(pageName).quit);
      break;
    case Asking::WindowClose:
      Page(pageName).Widget()->close();  // what the window manager's close ends in
      break;
    case Asking::CtrlQ:
      QTest::keyClick(Page(pageName).Widget(), Qt::Key_Q, Qt::ControlModifier);
      break;
  }
}

// Quitting from the main window and from a category page (the two ways of ending), asked each way.
class QuitFrom : public ShoppingCentreTest,
                 public ::testing::WithParamInterface<std::tuple<std::string_view, Asking>> {
 protected:
  const std::string name_{std::get<0>(GetParam())};
  const Asking way_ = std::get<1>(GetParam());
};

std::string CaseName(const ::testing::TestParamInfo<QuitFrom::ParamType>& info) {
  constexpr std::string_view kWays[] = {"QuitArea", "WindowClose", "CtrlQ"};
  return std::string(std::get<0>(info.param)) + "_" +
         std::string(kWays[static_cast<int>(std::get<1>(info.param))]);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, QuitFrom,
    ::testing::Combine(::testing::Values("Store", "Book", "Home", "games", "Office", "Gifts", "Computer"),
                       ::testing::Values(Asking::QuitArea, Asking::WindowClose, Asking::CtrlQ)),
    CaseName);

TEST_P(QuitFrom, NoBringsTheSamePageBackAtItsPlace) {
  AnswerBoxes({QMessageBox::No});
  const bool ended = RunProgram([&] {
    OpenAndMove(name_, QPoint(25, 15));
    const QPoint before = PositionOf(name_);
    AskToQuit(name_, way_);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{name_});
    EXPECT_EQ(PositionOf(name_), before);
  });
  EXPECT_FALSE(ended);
  ASSERT_EQ(Boxes().size(), 1u);
  ExpectQuestion(Boxes()[0]);
}

TEST_P(QuitFrom, YesThanksTheUserWithNoPageVisibleAndEndsTheProgram) {
  AnswerBoxes({QMessageBox::Yes, QMessageBox::Ok});
  const bool ended = RunProgram([&] {
    OpenAndMove(name_, QPoint(5, 5));
    AskToQuit(name_, way_);
  });
  EXPECT_TRUE(ended) << "the program ends by itself";
  ASSERT_EQ(Boxes().size(), 2u);
  ExpectQuestion(Boxes()[0]);
  EXPECT_EQ(Boxes()[1].text, kThanks);
  EXPECT_EQ(Boxes()[1].icon, QMessageBox::Information);
  EXPECT_EQ(Boxes()[1].buttons, QMessageBox::Ok);
  EXPECT_EQ(Boxes()[1].visiblePages, std::vector<std::string>{});
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{});
}

TEST_F(Quit, ClosingTheQuestionWithoutYesCountsAsNo) {
  AnswerBoxes({});  // left open, then closed as if by Escape
  const bool ended = RunProgram([&] {
    OpenAndMove("Gifts", QPoint(0, 0));
    ClickArea("Gifts", ActionsOf("Gifts").quit);
  });
  EXPECT_FALSE(ended);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, kQuestion);
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Gifts"});
}

TEST_F(Quit, EverySectionThatIsNotBuiltSaysSoAndStoreStays) {
  const ActionRow& store = ActionsOf("Store");
  AnswerBoxes(std::vector<QMessageBox::StandardButton>(store.notices.size(), QMessageBox::Ok));
  RunProgram([&] {
    DragBy("Store", BareSkinOf("Store"), QPoint(-10, 30));
    const QPoint at = PositionOf("Store");
    for (const std::string_view area : store.notices) {
      ClickArea("Store", area);
      EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Store"}) << area;
      EXPECT_EQ(PositionOf("Store"), at) << area;
    }
  });
  ASSERT_EQ(Boxes().size(), store.notices.size());
  for (const ShownBox& box : Boxes()) {
    EXPECT_EQ(box.text, "This Section `s not yet built");
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(box.visiblePages, std::vector<std::string>{"Store"});
  }
  EXPECT_TRUE(browser_.Calls().empty());
}

}  // namespace
}  // namespace shell_test
