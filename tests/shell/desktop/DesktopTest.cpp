// The Shopping Centre on a real X server with a window manager (run by run-desktop-tests): the window
// manager's close, the keyboard through X input, and a real double click.
#include <xcb/xcb.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "tests/shell/ShoppingFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace shell_test {
namespace {

constexpr int kWaitMs = 10000;

// A connection of the test's own to the X server, as a pager or a taskbar has.
class XServer {
 public:
  XServer() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {
    if (xcb_connection_has_error(connection_.get())) throw std::runtime_error("no X server at DISPLAY");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
  }

  // True once a window manager says it runs (EWMH), within the deadline.
  bool AwaitWindowManager() {
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < until) {
      const auto cookie = xcb_get_property(connection_.get(), 0, root_, check, XCB_ATOM_WINDOW, 0, 1);
      std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
          xcb_get_property_reply(connection_.get(), cookie, nullptr), std::free);
      if (reply && xcb_get_property_value_length(reply.get()) > 0) return true;
      QTest::qWait(50);
    }
    return false;
  }

  // What the close button of a title bar or a taskbar does: ask the window manager to close Window.
  void RequestClose(WId window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = Atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2;  // from a pager or taskbar
    xcb_send_event(connection_.get(), 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_.get());
  }

  // The X resources that desktops set (xrdb); Qt reads Xft.dpi from them when it starts.
  void SetResources(const std::string& text) {
    xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, root_, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(text.size()), text.data());
    xcb_flush(connection_.get());
  }

 private:
  xcb_atom_t Atom(const char* name) {
    const auto cookie = xcb_intern_atom(connection_.get(), 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_.get(), cookie, nullptr), std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
  xcb_window_t root_ = 0;
};

class Desktop : public ShoppingCentreTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "run through run-desktop-tests";
    ASSERT_TRUE(x_.AwaitWindowManager()) << "no window manager on " << std::getenv("DISPLAY");
    ShoppingCentreTest::SetUp();
  }

  // Runs xdotool with Args while the event loop goes on, until it has ended.
  void XDoTool(const std::vector<std::string>& args) {
    testsupport::TChildProcess tool("/usr/bin/xdotool", args, dir_, "xdotool");
    std::optional<int> status;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (status = tool.AwaitExit(std::chrono::milliseconds(0))).has_value(); }, kWaitMs))
        << "xdotool still running";
    EXPECT_EQ(status.value_or(-1), 0) << tool.Err();
  }

  // Shown, and active with the keyboard focus: what the window manager does with a new window.
  void OpenActive(std::string_view name) {
    vcltest::ShowAndWait(Page(name));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Page(name).Widget(); }, kWaitMs))
        << name << " did not become active";
  }

  XServer x_;
  const testsupport::TTempDir dir_{"desktop-test"};
};

TEST_F(Desktop, TheWindowManagersCloseAsksAndNoKeepsThePage) {
  AnswerBoxes({QMessageBox::No, QMessageBox::Yes, QMessageBox::Ok});
  const bool ended = RunProgram([&] {
    OpenActive("Store");
    ClickArea("Store", "Image2");
    OpenActive("Book");
    x_.RequestClose(Page("Book").Widget()->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Boxes().size() == 1; }, kWaitMs)) << "no question";
    EXPECT_TRUE(QTest::qWaitFor([&] { return VisiblePages() == std::vector<std::string>{"Book"}; }, kWaitMs))
        << "the page is back after No";
    x_.RequestClose(Page("Book").Widget()->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return application_->Terminated(); }, kWaitMs)) << "did not end";
  });
  EXPECT_TRUE(ended);
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[0].text, "Are you sure to Quit shopping now?");
  EXPECT_EQ(Boxes()[2].text, "Thank you for shopping...");
}

TEST_F(Desktop, ThePagesWorkFromTheKeyboardAlone) {
  AnswerBoxes({QMessageBox::No});
  RunProgram([&] {
    OpenActive("Store");
    XDoTool({"key", "--delay", "50", "Tab", "Tab", "Return"});  // the first area has the focus at first
    EXPECT_TRUE(QTest::qWaitFor([&] { return VisiblePages() == std::vector<std::string>{"Book"}; }, kWaitMs))
        << "Return on Books";
    OpenActive("Book");
    XDoTool({"key", "Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return VisiblePages() == std::vector<std::string>{"Store"}; }, kWaitMs))
        << "Escape goes back";
    OpenActive("Store");
    XDoTool({"key", "ctrl+q"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Boxes().size() == 1; }, kWaitMs)) << "Ctrl+Q asks";
  });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Are you sure to Quit shopping now?");
}

TEST_F(Desktop, ADoubleClickOnAnOfferOpensOneBrowser) {
  RunProgram([&] {
    OpenActive("Store");
    ClickArea("Store", "Image2");
    OpenActive("Book");
    const QPoint at = Page("Book").Widget()->mapToGlobal(PointOf("Book", "Image5"));
    XDoTool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "--repeat", "2",
             "--delay", "60", "1"});
    const QPoint next = Page("Book").Widget()->mapToGlobal(PointOf("Book", "Image6"));
    XDoTool({"mousemove", "--sync", std::to_string(next.x()), std::to_string(next.y()), "click", "1"});
    browser_.AwaitCalls(2);
  });
  std::vector<testing_browser::Call> calls = browser_.Calls();
  std::ranges::sort(calls);
  ASSERT_EQ(calls.size(), 2u) << "one start for the double click, one for the click after it";
  EXPECT_NE(calls[0], calls[1]);
}

// A desktop at twice the pixels through its font resolution, as a desktop's scaling setting sets it.
class HighDpiDesktop : public Desktop {
 protected:
  void SetUp() override {
    x_.SetResources("Xft.dpi:\t192\n");
    Desktop::SetUp();
  }
  void TearDown() override {
    Desktop::TearDown();
    x_.SetResources("");
  }
};

TEST_F(HighDpiDesktop, PicturesAreSharpAndEveryPageIsOnTheScreen) {
  ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
  RunProgram([&] {
    const QRect available = Page("Store").Widget()->screen()->availableGeometry();
    for (const PageRow& page : Pages()) {
      SCOPED_TRACE(std::string(page.name));
      OpenActive(page.name);
      const auto& title = dynamic_cast<vcl::TImage&>(Area(page.name, page.areas[0].name));
      EXPECT_EQ(title.Picture()->Graphic()->DisplayImage().devicePixelRatio(), 2.0);
      const QRect frame = Page(page.name).Widget()->frameGeometry();
      EXPECT_TRUE(available.contains(frame.topLeft())) << "at " << frame.x() << "," << frame.y();
      if (frame.width() <= available.width() && frame.height() <= available.height()) {
        EXPECT_TRUE(available.contains(frame)) << "at " << frame.x() << "," << frame.y();
      }
      Page(page.name).Hide();
    }
  });
}

}  // namespace
}  // namespace shell_test
