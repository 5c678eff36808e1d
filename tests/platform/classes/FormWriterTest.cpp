/*
 * Writes component trees as text and checks the result against exact text, by searching it, or by
 * reading it back. BuildForm and kForm1 are two sides of one example, the tree and the text it
 * must give, so a change to one needs the matching change in the other. The remaining tests build
 * small trees with Place and look at one rule each, such as defaults, stored rules, links that
 * have no name in the form, and errors.
 */
#include "platform/classes/FormWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/classes/FormReader.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/support/FormTestClasses.h"

using namespace classes;
using namespace formtest;

namespace {

class FormWriter : public ::testing::Test {
 protected:
  // The round trips read the text back, and the reader finds classes by their registered names.
  void SetUp() override { RegisterTestClasses(); }
};

template <typename T>
T* Place(TComponent* Form, const std::string& Name, TComponent* Parent) {
  // Ownership and place are separate: the form owns and frees the component, while Parent decides
  // under which object it is written.
  auto* c = new T(Form);
  c->SetName(Name);
  c->SetParentComponent(Parent);
  return c;
}

// A region of one rectangle (0, 0, 10, 10): 32-byte header and one 16-byte rectangle, little-endian.
std::vector<uint8_t> OneRectangleRegion() {
  std::vector<uint8_t> data;
  const auto put = [&](int32_t V) {
    // Shifting the unsigned value gives little-endian bytes on a host of either byte order: 32
    // becomes 20 00 00 00.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(V) >> (8 * i)));
  };
  for (int32_t v : {32, 1, 1, 16, 0, 0, 10, 10, 0, 0, 10, 10}) put(v);
  return data;
}

// Every kind of value: numbers, negative and above the signed range, Boolean, strings with quotes and
// line breaks, enum, set, integer identifiers, nested objects, binary blocks, links, an event.
TOwned<TTestForm> BuildForm() {
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  form->Caption = "Velmora";
  form->Version = 3;
  auto* skin = Place<TTestSkin>(form.get(), "Skin1", form.get());
  skin->Width = 261;
  skin->Height = 115;
  skin->Region = OneRectangleRegion();
  auto* panel = Place<TTestControl>(form.get(), "Panel1", form.get());
  panel->SetLeft(-5);
  panel->Top = 10;
  panel->Width = 100;
  panel->Height = 50;
  panel->Caption = "It's";
  panel->Hint = "Line one\r\nLine two";
  panel->Visible = false;
  panel->Align = TTestAlign::alClient;
  // Bits 0 and 2 are set, which the text shows as [akLeft, akRight].
  panel->Anchors = 0b101;
  panel->Cursor = -21;
  panel->Tag = 2147483647;
  // DateFormat is written only while AddDate is true, so the example needs both.
  panel->AddDate = true;
  panel->DateFormat = "YYYY";
  panel->Font()->Name = "Arial";
  panel->Font()->Style = 0b11;
  panel->Picture()->Asset = "store/Image2.jpg";
  panel->Picture()->Data = {0x01, 0xAB};
  // The lambda keeps a plain pointer. Returning the form moves only the handle, not the object,
  // and the form outlives the panel it owns.
  TTestForm* f = form.get();
  panel->OnClick = [f](TObject* Sender) { f->Button1Click(Sender); };
  // The function and its name are both needed: a function without a name cannot be written, and a
  // name without a function is left out.
  panel->SetEventHandlerName("OnClick", "Button1Click");
  auto* button = Place<TTestControl>(form.get(), "Button1", panel);
  button->Width = 75;
  button->Height = 25;
  button->Caption = "OK";
  // This value has no identifier and is written as a number, unlike -21, which becomes
  // crHandPoint.
  button->Cursor = -7;
  // Written as a difference because 2147483648 does not fit an int, so the minus sign would be
  // applied to a wider type.
  button->Tag = -2147483647 - 1;
  button->Color = 0x80FF0000u;
  panel->Buddy = button;         // a link forward, to an object written later
  new TTestControl(form.get());  // no parent component: at the top level; unnamed
  return form;
}

// Objects are nested by parent and follow the properties of the object that holds them. Mask2
// begins with the length 30000000, which is 48 in little-endian order, followed by the 48 bytes of
// the region. These 52 bytes are split into lines of 32 and 20, while the two bytes of
// Picture.Data stay on the property's line.
constexpr const char* kForm1 =
    "object Form1: TTestForm\n"
    "  Caption = 'Velmora'\n"
    "  Version = 3\n"
    "  object Skin1: TTestSkin\n"
    "    left = 0\n"
    "    top = 0\n"
    "    width = 261\n"
    "    height = 115\n"
    "    Tag = 0\n"
    "    Mask2 = {\n"
    "      300000002000000001000000010000001000000000000000000000000A000000\n"
    "      0A00000000000000000000000A0000000A000000}\n"
    "  end\n"
    "  object Panel1: TTestControl\n"
    "    Left = -5\n"
    "    Top = 10\n"
    "    Width = 100\n"
    "    Height = 50\n"
    "    Caption = 'It''s'\n"
    "    Hint =\n"
    "      'Line one'#13#10 +\n"
    "      'Line two'\n"
    "    Visible = False\n"
    "    Align = alClient\n"
    "    Anchors = [akLeft, akRight]\n"
    "    Cursor = crHandPoint\n"
    "    Tag = 2147483647\n"
    "    AddDate = True\n"
    "    DateFormat = 'YYYY'\n"
    "    Font.Name = 'Arial'\n"
    "    Font.Style = [fsBold, fsItalic]\n"
    "    Picture.Asset = 'store/Image2.jpg'\n"
    "    Picture.Data = {01AB}\n"
    "    Buddy = Button1\n"
    "    OnClick = Button1Click\n"
    "    object Button1: TTestControl\n"
    "      Width = 75\n"
    "      Height = 25\n"
    "      Caption = 'OK'\n"
    "      Cursor = -7\n"
    "      Tag = -2147483648\n"
    "      Color = $80FF0000\n"
    "    end\n"
    "  end\n"
    "  object TTestControl\n"
    "    Width = 0\n"
    "    Height = 0\n"
    "    Tag = 0\n"
    "  end\n"
    "end\n";

}  // namespace

TEST_F(FormWriter, RoundTripKeepsEveryKindOfValue) {
  const auto original = BuildForm();
  const std::string text = WriteComponent(*original);
  EXPECT_EQ(text, kForm1);

  auto copy = MakeOwned<TTestForm>(nullptr);
  ReadComponent(*copy, text);
  EXPECT_EQ(copy->Name(), "Form1");
  EXPECT_EQ(copy->Version, 3);
  ASSERT_NE(copy->Skin1, nullptr);
  ASSERT_NE(copy->Panel1, nullptr);
  EXPECT_EQ(copy->Skin1->Region, OneRectangleRegion());
  TTestControl& panel = *copy->Panel1;
  EXPECT_EQ(panel.Hint, "Line one\r\nLine two");
  EXPECT_EQ(panel.Font()->Style, 0b11u);
  EXPECT_EQ(panel.Picture()->Data, (std::vector<uint8_t>{0x01, 0xAB}));
  auto* button = dynamic_cast<TTestControl*>(copy->FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  // The text names Button1 before the object exists, so the reader can set this link only after
  // creating the button.
  EXPECT_EQ(panel.Buddy, button);
  EXPECT_EQ(button->GetParentComponent(), &panel);
  EXPECT_EQ(button->Color, 0x80FF0000u);
  ASSERT_TRUE(panel.OnClick);
  panel.OnClick(&panel);
  // The click arrives in the copy, so the handler was bound to the new form and not to the
  // original.
  EXPECT_EQ(copy->Clicks, std::vector<TObject*>{&panel});

  // Writing the copy again also covers what is not compared above, such as the tags and the order
  // of the objects.
  EXPECT_EQ(WriteComponent(*copy), text);
}

TEST_F(FormWriter, StringsOfAnyBytesComeBackAsTheyWere) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  form->Caption = all + all;
  const std::string text = WriteComponent(*form);
  // Lines are split at the line feed alone, so a carriage return in the text would fail the check
  // below.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line(text.data() + start, end - start);
    // Bytes from 128 up fail either way: as negative numbers where char is signed, as numbers
    // above 126 where it is not.
    for (const char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << line;
  }
  auto copy = MakeOwned<TTestForm>(nullptr);
  ReadComponent(*copy, text);
  EXPECT_EQ(copy->Caption, all + all);
}

TEST_F(FormWriter, ValuesEqualToTheirDefaultAreLeftOut) {
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  auto* plain = Place<TTestControl>(form.get(), "Plain", form.get());
  // Width, Height and Tag of this class are written even at 0, while its other properties at their
  // defaults are not.
  EXPECT_EQ(WriteComponent(*form),
            "object Form1: TTestForm\n"
            "  object Plain: TTestControl\n"
            "    Width = 0\n"
            "    Height = 0\n"
            "    Tag = 0\n"
            "  end\n"
            "end\n");
  // A default of another value than zero: Visible and Anchors are written once they leave it.
  plain->Visible = false;
  // An empty set must be written as [], since leaving it out would bring back the default on
  // reading.
  plain->Anchors = 0;
  plain->Font()->Size = 9;
  const std::string text = WriteComponent(*form);
  EXPECT_NE(text.find("Visible = False\n"), std::string::npos);
  EXPECT_NE(text.find("Anchors = []\n"), std::string::npos);
  EXPECT_NE(text.find("Font.Size = 9\n"), std::string::npos);
}

TEST_F(FormWriter, StoredRuleDecidesOverTheValue) {
  struct Case {
    bool AddDate;
    const char* Format;
    bool Written;
  };
  // The format is written only when AddDate is true and the format is not empty.
  for (const Case& c : {Case{false, "YYYY", false}, Case{true, "", false}, Case{true, "YYYY", true}}) {
    auto form = MakeOwned<TTestForm>(nullptr);
    auto* control = Place<TTestControl>(form.get(), "Log1", form.get());
    control->AddDate = c.AddDate;
    control->DateFormat = c.Format;
    EXPECT_EQ(WriteComponent(*form).find("DateFormat") != std::string::npos, c.Written)
        << c.AddDate << " '" << c.Format << "'";
  }
}

TEST_F(FormWriter, LeavesOutWhatTheFormCannotName) {
  // Declared before the form that links into it, so it is destroyed after that form.
  auto other = MakeOwned<TTestForm>(nullptr);
  auto* foreign = Place<TTestControl>(other.get(), "Foreign", other.get());
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  auto* control = Place<TTestControl>(form.get(), "Control1", form.get());
  control->Buddy = foreign;            // a link outside the root
  control->OnClick = [](TObject*) {};  // assigned in code, not by a handler name
  auto* cleared = Place<TTestControl>(form.get(), "Control2", form.get());
  cleared->SetEventHandlerName("OnClick", "Button1Click");  // named, but no longer assigned
  const std::string text = WriteComponent(*form);
  EXPECT_EQ(text.find("Buddy"), std::string::npos) << text;
  EXPECT_EQ(text.find("OnClick"), std::string::npos) << text;
}

TEST_F(FormWriter, ErrorsNameTheProperty) {
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  auto* control = Place<TTestControl>(form.get(), "Control1", form.get());
  control->Align = static_cast<TTestAlign>(7);
  try {
    WriteComponent(*form);
    FAIL() << "an enum value without a name was written";
  } catch (const rtl::EWriteError& e) {
    EXPECT_STREQ(e.what(), "Error writing Control1.Align: 7 has no identifier");
  }
  // Back to a valid value, so that the second error can only come from bit 9 of Anchors, which has
  // no identifier.
  control->Align = TTestAlign::alNone;
  control->Anchors = 1u << 9;
  EXPECT_THROW(WriteComponent(*form), rtl::EWriteError);
}

TEST_F(FormWriter, ParentsInACycleAreAnError) {
  auto form = MakeOwned<TTestForm>(nullptr);
  form->SetName("Form1");
  auto* a = Place<TTestControl>(form.get(), "A", form.get());
  auto* b = Place<TTestControl>(form.get(), "B", a);
  // A and B are now each other's parent and hang under no root. A walk down from the form would
  // miss both without a word, so the writer has to raise.
  a->SetParentComponent(b);
  EXPECT_THROW(WriteComponent(*form), rtl::EWriteError);
}

TEST_F(FormWriter, WritesTheSameTextToAStream) {
  const auto form = BuildForm();
  rtl::TMemoryStream stream;
  WriteComponent(*form, stream);
  // The stream holds the bare text, with no length before it and no terminator after it.
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), kForm1);
}
