/*
 * Runs the fixture's single application object through creating forms, running and ending the
 * event loop, and reporting exceptions that escape handlers. The fixture writes the pictures and
 * the page definition first, because CreateForm reads them while a test runs. Work that needs a
 * live loop is queued before Run starts, either as a chain of steps or as a lone timer, and
 * something in it has to call Terminate or close the main form. A watchdog timer ends a loop that
 * nothing else ends.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Assets.h"
#include "platform/vcl/Dialogs.h"
#include "tests/platform/vcl/TestPage.h"
#include "tests/platform/vcl/VclTesting.h"

namespace {

using vcltest::TPlainForm;
using vcltest::TTestPage;

class ApplicationTest : public vcltest::TVclTest {
 protected:
  ApplicationTest() {
    WritePicture("pictures/title.jpg", vcltest::Filled(194, 41, Qt::darkBlue), "JPG");
    WritePicture("pictures/area.jpg", vcltest::Filled(68, 43, Qt::darkGreen), "JPG");
    WriteAsset("forms/page.dfm", vcltest::kPageDefinition);
  }

  // Runs the loop; Steps run inside it, each once the one before has returned (a step that opens a
  // modal box returns when the box is closed).
  void RunWith(std::vector<std::function<void()>> Steps) {
    // Kept in a member because the queued timers capture only this and run after the argument
    // would be gone.
    steps_ = std::move(Steps);
    QTimer::singleShot(0, [this] { RunStep(0); });
    RunGuardedByWatchdog();
  }

  // A loop that the test fails to end is ended, as a failure, instead of hanging.
  void RunGuardedByWatchdog() {
    // Local to the call, so it is destroyed once Run returns and a late timeout cannot fail a
    // later test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the event loop did not end";
      vcl::Application->Terminate();
    });
    watchdog.start(30000);
    App().Run();
  }

 private:
  // Queues its successor only after the step returns, so events posted by one step get a turn of
  // the loop before the next. Running out of steps does not end the loop; the last step or a
  // handler must do that. A step that throws breaks the chain.
  void RunStep(size_t Index) {
    if (Index >= steps_.size()) return;
    steps_[Index]();
    QTimer::singleShot(0, [this, Index] { RunStep(Index + 1); });
  }

  std::vector<std::function<void()>> steps_;
};

TEST_F(ApplicationTest, CreateFormReadsTheDefinitionAfterTheConstructorAndTheFirstFormIsMain) {
  TTestPage* page = nullptr;
  App().CreateForm(page);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Owner(), &App());
  ASSERT_NE(page->Image2, nullptr);  // bound by the reader, not reset by the initialisers
  EXPECT_EQ(page->Image2->Parent(), page);
  EXPECT_EQ(page->ClientWidth(), 458);
  EXPECT_EQ(App().MainForm(), page);
  EXPECT_FALSE(page->Visible());

  // A second form must not take over as main form.
  TPlainForm* plain = nullptr;
  App().CreateForm(plain);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ComponentCount(), 0);
  EXPECT_EQ(App().MainForm(), page);

  // Freeing the main form clears the pointer; the plain form still exists but is not promoted in
  // its place.
  page->Free();
  EXPECT_EQ(App().MainForm(), nullptr);
}

TEST_F(ApplicationTest, FormWhoseDefinitionFailsIsNotCreated) {
  const struct {
    const char* Definition;  // null: no definition asset at all
    const char* Expected;    // part of the message
  } cases[] = {
      {"object Page: TTestPage\n  Colour = clRed\nend\n", "forms/page.dfm: Line 2"},
      {"object Page: TTestPage\n  object Image1: TImage\n    Picture.Asset = 'pictures/none.jpg'\n  "
       "end\nend\n",
       "Cannot open asset pictures/none.jpg"},
      {nullptr, "Cannot open asset forms/page.dfm"},
  };
  for (const auto& c : cases) {
    if (c.Definition)
      WriteAsset("forms/page.dfm", c.Definition);
    else
      ASSERT_TRUE(QFile::remove(QString::fromStdString(vcl::AssetRoot() + "/forms/page.dfm")));
    TTestPage* page = nullptr;
    try {
      App().CreateForm(page);
      ADD_FAILURE() << "no error for " << c.Expected;
    } catch (const rtl::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
    // A failed creation leaves no trace: the caller's pointer stays null, and the half-read form
    // is neither owned by the application nor its main form.
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(App().ComponentCount(), 0);
    EXPECT_EQ(App().MainForm(), nullptr);
  }
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndTerminateEndsTheLoopOnceTheHandlerReturns) {
  TTestPage* page = nullptr;
  App().CreateForm(page);
  bool visibleWhileRunning = false;
  bool handlerFinished = false;
  // The flag is set after Terminate, so it proves that Terminate only requests the end and lets
  // the handler finish.
  page->Image2->OnClick = [&](classes::TObject*) {
    vcl::Application->Terminate();
    handlerFinished = true;
  };
  RunWith({[&] {
    visibleWhileRunning = page->Widget()->isVisible();
    vcltest::ClickAt(*page, QPoint(370, 55));
  }});
  EXPECT_TRUE(visibleWhileRunning);
  EXPECT_TRUE(handlerFinished);
  EXPECT_TRUE(App().Terminated());
  App().Run();  // terminated: returns at once
}

TEST_F(ApplicationTest, ClosingTheMainFormEndsTheProgramAndClosingAnotherDoesNot) {
  TTestPage* page = nullptr;
  App().CreateForm(page);
  TPlainForm* other = nullptr;
  App().CreateForm(other);
  // Starts false, so the test also fails if the second step never runs. That step is a separate
  // turn of the loop, which gives closing the other form the chance to end the program wrongly.
  bool stillRunning = false;
  RunWith({[&] {
             other->Show();
             other->Widget()->close();  // as the window system closes it
           },
           [&] {
             stillRunning = !App().Terminated();
             page->Widget()->close();
           }});
  EXPECT_TRUE(stillRunning);
  EXPECT_TRUE(App().Terminated());
  EXPECT_FALSE(other->Widget()->isVisible());
  EXPECT_FALSE(page->Widget()->isVisible());
}

TEST_F(ApplicationTest, ErrorFromAClickHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  App().SetTitle("Velmora Shopping Centre 1.0.0");
  TTestPage* page = nullptr;
  App().CreateForm(page);
  int calls = 0;
  // The first click throws a library exception, the second a standard one, and the third returns
  // normally, which shows that clicks still arrive after both errors.
  page->Image2->OnClick = [&](classes::TObject*) {
    ++calls;
    if (calls == 1) throw rtl::EFOpenError("Cannot start the browser");
    if (calls == 2) throw std::runtime_error("plain failure");
  };
  // One answer for each expected box; without them a modal box would hold up its step and the
  // steps after it.
  vcltest::TBoxRecorder boxes({QMessageBox::Ok, QMessageBox::Ok});
  RunWith({[&] { vcltest::ClickAt(*page, QPoint(370, 55)); },
           [&] { vcltest::ClickAt(*page, QPoint(370, 55)); },
           [&] { vcltest::ClickAt(*page, QPoint(370, 55)); }, [&] { vcl::Application->Terminate(); }});
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(boxes.Seen().size(), 2u);
  EXPECT_EQ(boxes.Seen()[0].Caption, "Velmora Shopping Centre 1.0.0");
  EXPECT_EQ(boxes.Seen()[0].Text, "Cannot start the browser");
  EXPECT_EQ(boxes.Seen()[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(boxes.Seen()[0].Buttons, QMessageBox::Ok);
  EXPECT_EQ(boxes.Seen()[1].Text, "plain failure");
  EXPECT_TRUE(page->Widget()->isVisible());
}

TEST_F(ApplicationTest, ErrorFromAnotherQtHandlerIsReportedTheSameWay) {
  App().SetTitle("Velmora Shopping Centre 1.0.0");
  std::vector<QString> texts;
  vcl::SetDialogAnswerer([&](QMessageBox& Box) {
    texts.push_back(Box.windowTitle() + ": " + Box.text());
    Box.accept();
    vcl::Application->Terminate();
  });
  // Queued before the loop starts but thrown inside it, from a timer callback instead of a mouse
  // event.
  QTimer::singleShot(0, [] { throw rtl::ERangeError("timer failure"); });
  RunGuardedByWatchdog();
  EXPECT_EQ(texts, std::vector<QString>{"Velmora Shopping Centre 1.0.0: timer failure"});
}

TEST_F(ApplicationTest, OnlyOneApplicationAtATime) {
  int argc = 1;
  char name[] = "second";
  char* argv[] = {name, nullptr};
  // The failed construction must also leave the global pointer on the first application, as the
  // next line checks.
  EXPECT_THROW(vcl::TApplication(argc, argv), classes::EComponentError);
  EXPECT_EQ(vcl::Application, &App());
}

}  // namespace
