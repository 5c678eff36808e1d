/*
 * Describes the test classes in tables that streaming code can use to reach their properties,
 * methods and fields by name. Each StaticClassInfo returns a static table that points to its
 * parent's, so a descendant adds only what is its own. Data that is no plain property goes through
 * DefineProperties, which hands the filer a reader and a writer. While a control is read, its
 * setter and overrides add lines to the owning form's Log, which shows in what order and state
 * they ran.
 */
#include "tests/support/FormTestClasses.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace formtest {

using namespace classes;

namespace {

constexpr TIdentMapEntry kStyleIdents[] = {{0, "fsBold"}, {1, "fsItalic"}};
// The numbers follow the order of TTestAlign's enumerators, so a change there must be made here
// too.
constexpr TIdentMapEntry kAlignIdents[] = {{0, "alNone"}, {1, "alTop"}, {2, "alClient"}};
// For a set the numbers are bit positions, not values: the default 3 of Anchors has bits 0 and 1,
// which is [akLeft, akTop].
constexpr TIdentMapEntry kAnchorIdents[] = {{0, "akLeft"}, {1, "akTop"}, {2, "akRight"}, {3, "akBottom"}};
constexpr TIdentMapEntry kCursorIdents[] = {{0, "crDefault"}, {-21, "crHandPoint"}};

// Gives every log line a subject: "nil" for no component, the class name for one without a name.
std::string NameOf(const TComponent* C) {
  if (!C) return "nil";
  return C->Name().empty() ? std::string(C->ClassName()) : C->Name();
}

}  // namespace

// Lists the classes whose tables have a Create. The font and the picture need none, as each
// control makes its own.
void RegisterTestClasses() {
  RegisterClass(TTestControl::StaticClassInfo());
  RegisterClass(TTestSkin::StaticClassInfo());
  RegisterClass(TTestFaulty::StaticClassInfo());
}

const TClassInfo& TTestFont::StaticClassInfo() {
  // Each default repeats the member's initialiser. A value equal to its default is left out on
  // writing, so a fresh object must already hold it: Size 8 is not written and reads back as 8.
  static const TPropInfo props[] = {
      props::Field("Name", &TTestFont::Name).WithDefault("MS Sans Serif"),
      props::Field("Size", &TTestFont::Size).WithDefault(8),
      props::SetField("Style", &TTestFont::Style, kStyleIdents).WithDefault(0),
  };
  // Asking for the parent's table by a call builds it first, whichever class is used first.
  static const TClassInfo info{
      .Name = "TTestFont", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

const TClassInfo& TTestPicture::StaticClassInfo() {
  static const TPropInfo props[] = {props::Field("Asset", &TTestPicture::Asset).WithDefault("")};
  static const TClassInfo info{
      .Name = "TTestPicture", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

void TTestPicture::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  Filer.DefineBinaryProperty(
      "Data",
      [this](rtl::TStream& S) {
        // The whole stream is the value, so no length is stored with it. The vector must have its
        // size before ReadBuffer fills it in place.
        Data.resize(static_cast<size_t>(S.Size()));
        S.ReadBuffer(Data.data(), static_cast<int32_t>(Data.size()));
      },
      [this](rtl::TStream& S) { S.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size())); },
      !Data.empty());
}

const TClassInfo& TTestControl::StaticClassInfo() {
  // Left goes through its setter, so reading it checks the range and writes to the log; the plain
  // fields are set without a trace. Width, Height and Tag have no default and are therefore stored
  // even at 0.
  static const TPropInfo props[] = {
      props::Accessor("Left", &TTestControl::Left, &TTestControl::SetLeft).WithDefault(0),
      props::Field("Top", &TTestControl::Top).WithDefault(0),
      props::Field("Width", &TTestControl::Width),
      props::Field("Height", &TTestControl::Height),
      props::Field("Caption", &TTestControl::Caption).WithDefault(""),
      props::Field("Hint", &TTestControl::Hint).WithDefault(""),
      props::Field("Visible", &TTestControl::Visible).WithDefault(true),
      props::Field("Align", &TTestControl::Align).WithIdents(kAlignIdents).WithDefault(0),
      props::SetField("Anchors", &TTestControl::Anchors, kAnchorIdents).WithDefault(3),
      props::Field("Cursor", &TTestControl::Cursor).WithIdents(kCursorIdents).WithDefault(0),
      props::Field("Tag", &TTestControl::Tag),
      props::Field("Color", &TTestControl::Color).WithDefault(0),
      props::Field("AddDate", &TTestControl::AddDate).WithDefault(false),
      props::Field("DateFormat", &TTestControl::DateFormat).StoredWhen([](const TPersistent& O) {
        // The callback gets the base type; the cast holds because this table describes only
        // TTestControl and its descendants.
        const auto& c = static_cast<const TTestControl&>(O);
        return c.AddDate && !c.DateFormat.empty();
      }),
      props::Object("Font", &TTestControl::Font),
      props::Object("Picture", &TTestControl::Picture),
      props::Field("Buddy", &TTestControl::Buddy),
      props::Field("Partner", &TTestControl::Partner),
      props::Event("OnClick", &TTestControl::OnClick),
  };
  static const TClassInfo info{.Name = "TTestControl",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = props,
                               .Create = props::Creator<TTestControl>};
  return info;
}

void TTestControl::SetParentComponent(TComponent* Parent) {
  parent_ = Parent;
  Record("parent " + NameOf(Parent));
}

void TTestControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  // Separate tests, not else-branches: one component may be parent, Buddy and Partner at once, and
  // each pointer to it must go. Only addresses are compared.
  if (AComponent == parent_) parent_ = nullptr;
  if (AComponent == Buddy) Buddy = nullptr;
  if (AComponent == Partner) Partner = nullptr;
}

// Throws before anything changes: -10000 is accepted, -10001 leaves left_ and the log as they
// were. The log line includes the parent, which shows whether it was set before this property, as
// in "Skin1: Left 0 [loading] parent Panel1".
void TTestControl::SetLeft(int32_t Value) {
  if (Value < -10000) throw rtl::ERangeError("Left out of range");
  left_ = Value;
  Record("Left " + std::to_string(Value) + " " + StateText() + " parent " + NameOf(parent_));
}

void TTestControl::Loaded() {
  // Logged before the base's Loaded runs, so the line shows the state in which the call arrived.
  Record("loaded " + StateText());
  TComponent::Loaded();
}

void TTestControl::Record(const std::string& What) const {
  // Goes by the owner, not the parent, so a control nested in a panel still logs to its form. With
  // no owner, or one of another class, the cast gives null and nothing is recorded.
  if (auto* form = dynamic_cast<TTestForm*>(Owner())) form->Log.push_back(NameOf(this) + ": " + What);
}

// Joins the flags in a fixed order, as in "[loading][reading]", and gives "[]" for none, so that
// log lines can be compared as text.
std::string TTestControl::StateText() const {
  std::string text;
  if (ComponentState() & csLoading) text += "[loading]";
  if (ComponentState() & csReading) text += "[reading]";
  if (ComponentState() & csDesigning) text += "[designing]";
  return text.empty() ? "[]" : text;
}

const TClassInfo& TTestSkin::StaticClassInfo() {
  // Setting left or top ignores the value given: 40 ends as 0, for left through SetLeft, which
  // logs it. The entry for top is written out because Top is a plain field without accessors;
  // width and height keep what they are given.
  static const TPropInfo props[] = {
      props::Accessor("left", &TTestSkin::PinnedLeft, &TTestSkin::PinLeft),
      TPropInfo{
          .Name = "top",
          .Get =
              [](const TPersistent& O) { return TPropValue(int64_t{static_cast<const TTestSkin&>(O).Top}); },
          .Set = [](TPersistent& O, const TPropValue&) { static_cast<TTestSkin&>(O).Top = 0; }},
      props::Field("width", &TTestSkin::Width),
      props::Field("height", &TTestSkin::Height),
      props::Field("Draggable", &TTestSkin::Draggable).WithDefault(true),
  };
  static const TClassInfo info{.Name = "TTestSkin",
                               .Parent = &TTestControl::StaticClassInfo(),
                               .Properties = props,
                               .Create = props::Creator<TTestSkin>};
  return info;
}

void TTestSkin::DefineProperties(TFiler& Filer) {
  TTestControl::DefineProperties(Filer);
  Filer.DefineBinaryProperty(
      "Mask2", [this](rtl::TStream& S) { ReadMask(S); }, [this](rtl::TStream& S) { WriteMask(S); }, true);
}

void TTestSkin::ReadMask(rtl::TStream& Stream) {
  uint8_t length[4];
  Stream.ReadBuffer(length, 4);
  // Lowest byte first: 2C 01 00 00 gives 300. The top byte is made unsigned before its shift
  // because 128 or more would reach the sign bit of an int. FF in all four bytes gives -1, refused
  // below.
  const auto n = static_cast<int32_t>(length[0] | length[1] << 8 | length[2] << 16 |
                                      static_cast<uint32_t>(length[3]) << 24);
  if (n < 0) throw rtl::ERangeError("Range check error");
  // Checked before allocating, so a wild length cannot ask for gigabytes; the same error as the read.
  if (n > Stream.Size() - Stream.Position()) throw rtl::EReadError("Stream read error");
  // Reached only after both checks, so a refused length leaves the old Region in place.
  Region.resize(static_cast<size_t>(n));
  Stream.ReadBuffer(Region.data(), n);
  Record("Mask2 " + std::to_string(n) + " " + StateText() + " parent " + NameOf(GetParentComponent()));
}

void TTestSkin::WriteMask(rtl::TStream& Stream) const {
  const auto n = static_cast<uint32_t>(Region.size());
  // Shifts fix the byte order whatever the machine's own, matching ReadMask. An empty Region still
  // writes its length, four zero bytes.
  const uint8_t length[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                             static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
  Stream.WriteBuffer(length, 4);
  Stream.WriteBuffer(Region.data(), static_cast<int32_t>(n));
}

const TClassInfo& TTestFaulty::StaticClassInfo() {
  static const TClassInfo info{.Name = "TTestFaulty",
                               .Parent = &TTestControl::StaticClassInfo(),
                               .Create = props::Creator<TTestFaulty>};
  return info;
}

void TTestFaulty::Loaded() {
  // The inherited Loaded finishes first, so the log has its "loaded" line before the error leaves.
  TTestControl::Loaded();
  throw rtl::EConvertError("not today");
}

const TClassInfo& TTestForm::StaticClassInfo() {
  static const TPropInfo props[] = {props::Field("Caption", &TTestForm::Caption).WithDefault("")};
  // Button1Click takes a Sender as OnClick does; Resize takes nothing, which provides a method
  // that is found by name but has the wrong signature.
  static const TMethodInfo methods[] = {
      props::Method("Button1Click", &TTestForm::Button1Click),
      props::Method("Resize", &TTestForm::Resize),
  };
  static const TFieldInfo fields[] = {
      props::ComponentField("Panel1", &TTestForm::Panel1),
      props::ComponentField("Skin1", &TTestForm::Skin1),
      props::ComponentField("Label1", &TTestForm::Label1),
  };
  static const TClassInfo info{.Name = "TTestForm",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = props,
                               .Methods = methods,
                               .Fields = fields};
  return info;
}

void TTestForm::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  // Version is in no property table, so only this call streams it. A value that holds no int64_t
  // makes std::get throw std::bad_variant_access.
  Filer.DefineProperty(
      "Version", [this](const TPropValue& V) { Version = std::get<int64_t>(V); },
      [this] { return TPropValue(Version); }, Version != 0);
}

void TTestForm::Loaded() {
  // Written straight to Log, as Record belongs to the controls, and before the base call, for the
  // same reason as in TTestControl::Loaded.
  Log.push_back(Name() + ": loaded" + (IsLoading() ? " [loading]" : ""));
  TComponent::Loaded();
}

const TClassInfo& TOtherForm::StaticClassInfo() {
  static const TClassInfo info{.Name = "TOtherForm", .Parent = &TComponent::StaticClassInfo()};
  return info;
}

}  // namespace formtest
