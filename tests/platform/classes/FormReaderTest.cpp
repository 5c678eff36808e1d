/*
 * Reads form definitions as text into a root component the test has made, then checks the
 * resulting tree, the order of the steps and what remains after a failure. The text names classes
 * by string, so the test classes are registered before each test. The root keeps a log to which
 * components add lines during the read, and that log shows the order: parent, properties, then the
 * loaded calls. Failures are judged by message, exception class and the state of the root.
 */
#include "platform/classes/FormReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/FormLexer.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/FormTestClasses.h"
#include "tests/support/TempDir.h"

using namespace classes;
using namespace formtest;

namespace {

class FormReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }

  // Tests that read a text with components more than once make a root for each read, because a
  // second Panel1 in the same root is an error.
  TOwned<TTestForm> form_ = MakeOwned<TTestForm>(nullptr);
};

// Skin1 has Panel1 as its parent but the root as its owner, so the two relations can be told
// apart. The four zero bytes of Mask2 are a length of 0 with no region data after it.
constexpr const char* kNested =
    "object Form1: TTestForm\n"
    "  object Panel1: TTestControl\n"
    "    Left = 5\n"
    "    object Skin1: TTestSkin\n"
    "      left = 7\n"
    "      Mask2 = {00000000}\n"
    "    end\n"
    "  end\n"
    "end\n";

// The pointer cast gives null instead of throwing and accepts classes derived from E. Each
// instance is a plain function, so a table can hold its address.
template <typename E>
bool Is(const rtl::Exception& Error) {
  return dynamic_cast<const E*>(&Error) != nullptr;
}

}  // namespace

TEST_F(FormReader, ParentIsSetBeforePropertiesAndLoadedComesLast) {
  ReadComponent(*form_, kNested);
  // The loaded calls wait until the whole tree stands and start with the root. By then the reading
  // mark is gone while loading is still set; that one is cleared after the calls, so the state
  // ends at 0.
  const std::vector<std::string> expected{
      "Panel1: parent Form1",
      "Panel1: Left 5 [loading][reading] parent Form1",
      "Skin1: parent Panel1",
      "Skin1: Left 0 [loading][reading] parent Panel1",
      "Skin1: Mask2 0 [loading][reading] parent Panel1",
      "Form1: loaded [loading]",
      "Panel1: loaded [loading]",
      "Skin1: loaded [loading]",
  };
  EXPECT_EQ(form_->Log, expected);
  EXPECT_EQ(form_->ComponentState(), 0u);
  ASSERT_NE(form_->Skin1, nullptr);
  EXPECT_EQ(form_->Skin1->Owner(), form_.get());  // owned by the root, whatever its parent
  EXPECT_EQ(form_->Skin1->ComponentState(), 0u);
}

TEST_F(FormReader, DesignModeReachesEveryComponentBeforeItsProperties) {
  // Design mode can come from the read options or from a root that already has it; created
  // components must take it over either way.
  const std::vector<std::function<void(TTestForm&)>> ways{
      [](TTestForm& F) { ReadComponent(F, kNested, TReadOptions{.Designing = true}); },
      [](TTestForm& F) {
        F.SetDesigning(true);
        ReadComponent(F, kNested);
      },
  };
  for (const auto& read : ways) {
    auto form = MakeOwned<TTestForm>(nullptr);
    read(*form);
    EXPECT_TRUE(form->IsDesigning());
    ASSERT_NE(form->Skin1, nullptr);
    EXPECT_TRUE(form->Panel1->IsDesigning());
    // Entry 4 is the fifth log line, a property of the innermost component. The mark there proves
    // that the mode was set before the property was.
    EXPECT_EQ(form->Log[4], "Skin1: Mask2 0 [loading][reading][designing] parent Panel1");
  }
}

TEST_F(FormReader, NamesCompareWithoutCase) {
  ReadComponent(*form_,
                "OBJECT form1: ttestform\n"
                "  object panel1: ttestcontrol\n"
                "    font.NAME = 'Arial'\n"
                "    cursor = CRHANDPOINT\n"
                "    visible = false\n"
                "    anchors = [AKRIGHT]\n"
                "    onclick = BUTTON1CLICK\n"
                "    buddy = PANEL1\n"
                "  END\n"
                "end\n");
  ASSERT_NE(form_->Panel1, nullptr);
  TTestControl& panel = *form_->Panel1;
  EXPECT_EQ(panel.Font()->Name, "Arial");
  EXPECT_EQ(panel.Cursor, -21);
  EXPECT_FALSE(panel.Visible);
  // akRight is bit 2 of the set, so alone it gives 1 << 2 = 4.
  EXPECT_EQ(panel.Anchors, 4u);
  EXPECT_EQ(panel.Buddy, &panel);
  // The handler is recorded as its class declares it, so the writer gives it back that way.
  EXPECT_EQ(panel.EventHandlerName("OnClick"), "Button1Click");
  // Calling the event shows that it is bound to the form's method and not merely recorded by name.
  panel.OnClick(nullptr);
  EXPECT_EQ(form_->Clicks.size(), 1u);
  EXPECT_NE(WriteComponent(*form_).find("OnClick = Button1Click\n"), std::string::npos);
}

TEST_F(FormReader, ValueFormsOfTheText) {
  // In the caption a doubled quote stands for one, #13#10 is a line break, the plus carries the
  // string over to the next line, and $41 = 65 and 66 give A and B.
  const std::string text =
      "object Form1: TTestForm\n"
      "  Caption = 'It''s'#13#10'x' +\n"
      "    'y'#$41#66\n"
      "  object Panel1: TTestControl\n"
      "    Left = $1F\n"
      "    Top = -$10\n"
      "    Tag = -2147483648\n"
      "    Cursor = -21\n"
      "    Color = $FFFFFFFF\n"
      "    Caption = #9\n"
      "    Picture.Data = {  01 ab\n"
      "      CD  }\n"
      "    Anchors = []\n"
      "  end\n"
      "end\n";
  // Both line endings must give the same values, also where a line breaks after the plus or inside
  // the braces of Picture.Data.
  for (const std::string_view lineEnd : {"\n", "\r\n"}) {
    std::string input;
    for (const char c : text) input += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    auto form = MakeOwned<TTestForm>(nullptr);
    ReadComponent(*form, input);
    EXPECT_EQ(form->Caption, "It's\r\nxyAB");
    TTestControl& panel = *form->Panel1;
    EXPECT_EQ(panel.Left(), 31);
    EXPECT_EQ(panel.Top, -16);
    // The lowest 32-bit number has no positive counterpart: its digits without the sign do not fit
    // a signed 32-bit integer.
    EXPECT_EQ(panel.Tag, INT32_MIN);
    EXPECT_EQ(panel.Cursor, -21);
    EXPECT_EQ(panel.Color, 0xFFFFFFFFu);
    EXPECT_EQ(panel.Caption, "\t");
    EXPECT_EQ(panel.Picture()->Data, (std::vector<uint8_t>{0x01, 0xAB, 0xCD}));
    EXPECT_EQ(panel.Anchors, 0u);
  }
}

// Each text fails after at least one component was created: the read leaves the root without any.
TEST_F(FormReader, FailedReadNamesTheLineAndLeavesNothingBehind) {
  struct Case {
    const char* Body;  // between "object Form1: TTestForm\n  object Panel1: TTestControl\n" and the ends
    const char* Message;
    bool (*Is)(const rtl::Exception&);
  };
  const Case cases[] = {
      {"    Left = -20000\n", "Line 3: Error reading Panel1.Left: Left out of range", Is<rtl::ERangeError>},
      {"    Foo = 1\n", "Line 3: Property Foo does not exist in TTestControl", Is<rtl::EReadError>},
      {"    Font.Nope = 1\n", "Line 3: Property Nope does not exist in TTestFont", Is<rtl::EReadError>},
      {"    Caption.Size = 1\n", "Line 3: Panel1.Caption has no properties of its own", Is<rtl::EReadError>},
      {"    Font = 'Arial'\n",
       "Line 3: Invalid value for Panel1.Font: its properties are set one by one (Font.Name)",
       Is<rtl::EReadError>},
      {"    Width = 'abc'\n",
       "Line 3: Invalid value for Panel1.Width: integer expected but string 'abc' found",
       Is<rtl::EReadError>},
      {"    Width = wide\n", "Line 3: Invalid value for Panel1.Width: integer expected but 'wide' found",
       Is<rtl::EReadError>},
      {"    Visible = 1\n", "Line 3: Invalid value for Panel1.Visible: True or False expected but '1' found",
       Is<rtl::EReadError>},
      {"    Caption = Hello\n", "Line 3: Invalid value for Panel1.Caption: string expected but 'Hello' found",
       Is<rtl::EReadError>},
      {"    Align = alFoo\n", "Line 3: Invalid value for Panel1.Align: unknown identifier 'alFoo'",
       Is<rtl::EReadError>},
      {"    Cursor = crNone\n", "Line 3: Invalid value for Panel1.Cursor: unknown identifier 'crNone'",
       Is<rtl::EReadError>},
      {"    Anchors = [akLeft, akNowhere]\n",
       "Line 3: Invalid value for Panel1.Anchors: unknown identifier 'akNowhere'", Is<rtl::EReadError>},
      {"    Anchors = akLeft\n", "Line 3: Invalid value for Panel1.Anchors: set expected but 'akLeft' found",
       Is<rtl::EReadError>},
      {"    Picture.Data = 5\n",
       "Line 3: Invalid value for Panel1.Picture.Data: binary value expected but '5' found",
       Is<rtl::EReadError>},
      {"    OnClick = Nope\n", "Line 3: Method Nope not found in TTestForm", Is<rtl::EReadError>},
      {"    OnClick = Resize\n", "Line 3: Method Resize does not fit the event Panel1.OnClick",
       Is<rtl::EReadError>},
      {"    OnClick = 'Button1Click'\n",
       "Line 3: Invalid value for Panel1.OnClick: handler name expected but string 'Button1Click' found",
       Is<rtl::EReadError>},
      {"    Buddy = Nobody\n", "Line 3: Component Nobody not found for Panel1.Buddy", Is<rtl::EReadError>},
      {"    Buddy = Form1\n",
       "Line 3: Invalid value for Panel1.Buddy: Form1 is a TTestForm, which does not fit",
       Is<rtl::EReadError>},
      {"    object Skin1: TNope\n    end\n", "Line 3: Class TNope not found", Is<EClassNotFound>},
      {"    object Label1: TTestControl\n    end\n",
       "Line 3: Field Label1 of TTestForm cannot hold a TTestControl", Is<rtl::EReadError>},
      {"    object Panel1: TTestControl\n    end\n", "Line 3: A component named Panel1 already exists",
       Is<EComponentError>},
      {"    object Skin1: TTestSkin\n      Mask2 = {FFFFFFFF}\n    end\n",
       "Line 4: Error reading Skin1.Mask2: Range check error", Is<rtl::ERangeError>},
      {"    object Skin1: TTestSkin\n      Mask2 = {0100}\n    end\n",
       "Line 4: Error reading Skin1.Mask2: Stream read error", Is<rtl::EReadError>},
      {"    object Faulty1: TTestFaulty\n    end\n", "Error loading Faulty1: not today",
       Is<rtl::EConvertError>},
  };
  for (const Case& c : cases) {
    auto form = MakeOwned<TTestForm>(nullptr);
    const std::string text =
        std::string("object Form1: TTestForm\n  object Panel1: TTestControl\n") + c.Body + "  end\nend\n";
    try {
      ReadComponent(*form, text);
      ADD_FAILURE() << "no error for " << c.Body;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
      EXPECT_TRUE(c.Is(e)) << c.Message;
    }
    // Panel1 existed when the body failed, so a count of 0 means it was destroyed again. The
    // root's field must not keep pointing at it, and the loading marks must be taken back.
    EXPECT_EQ(form->ComponentCount(), 0) << c.Body;
    EXPECT_EQ(form->Panel1, nullptr) << c.Body;
    EXPECT_EQ(form->ComponentState(), 0u) << c.Body;
  }
}

TEST_F(FormReader, ErrorsAboutTheRoot) {
  const std::pair<const char*, const char*> cases[] = {
      {"object Form1: TOtherForm\nend\n",
       "Line 1: A form definition of TOtherForm cannot be read into a TTestForm"},
      {"object Form1: TTestForm\n  Version = 'x'\nend\n", "Line 2: Error reading Form1.Version: "},
      {"object Form1: TTestForm\n  Nope = 1\nend\n", "Line 2: Property Nope does not exist in TTestForm"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadComponent(*form_, text);
      ADD_FAILURE() << text;
    } catch (const rtl::EReadError& e) {
      // Only the start is compared, because the table leaves open the reason that follows "Error
      // reading Form1.Version: ".
      EXPECT_EQ(e.Message().substr(0, std::string(message).size()), message);
    }
    // The next case reads into the same root, so a failed read must not leave it in the loading
    // state.
    EXPECT_FALSE(form_->IsLoading());
  }
}

TEST_F(FormReader, ReadsAFileAndNamesItInErrors) {
  const testsupport::TTempDir temp("formreader");
  const std::filesystem::path& dir = temp;
  const std::string good = (dir / "good.dfm").string();
  const std::string bad = (dir / "bad.dfm").string();
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // it is read.
  std::ofstream(good) << kNested;
  std::ofstream(bad) << "object Form1: TTestForm\n  Caption 'x'\nend\n";
  ReadComponentFile(*form_, good);
  EXPECT_NE(form_->Skin1, nullptr);
  auto other = MakeOwned<TTestForm>(nullptr);
  try {
    ReadComponentFile(*other, bad);
    ADD_FAILURE();
  } catch (const EParserError& e) {
    // The file name goes in front of the line number; errors from text in memory begin with the
    // line.
    EXPECT_EQ(e.Message(), bad + ": Line 2: '=' expected but string 'x' found");
  }
  // A missing file fails at opening, before there is a text to parse, and so raises a different
  // class.
  EXPECT_THROW(ReadComponentFile(*other, (dir / "missing.dfm").string()), rtl::EFOpenError);
}
