/*
 * Describes a small family of streamable classes to the class system, covering plain, set,
 * enumerated, object, component-reference and event properties. Each StaticClassInfo returns a
 * table of named members linked to its parent's table. Data that no table entry describes goes
 * through DefineProperties, which hands the filer a reader, a writer and a flag saying whether
 * there is anything to write. Readers and setters raise rtl exceptions for values they refuse.
 */
#include "fuzz/FuzzClasses.h"

#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace fuzzforms {

using namespace classes;

namespace {

// In the style and anchor tables the numbers are members of a set; in the shape and cursor tables
// they are the property's whole value, which is why a cursor can be -21.
constexpr TIdentMapEntry kStyleIdents[] = {{0, "fsBold"}, {1, "fsItalic"}, {2, "fsUnderline"}};
constexpr TIdentMapEntry kShapeIdents[] = {{0, "stRectangle"}, {1, "stEllipse"}, {2, "stRegion"}};
constexpr TIdentMapEntry kAnchorIdents[] = {{0, "akLeft"}, {1, "akTop"}, {2, "akRight"}, {3, "akBottom"}};
constexpr TIdentMapEntry kCursorIdents[] = {{0, "crDefault"}, {-21, "crHandPoint"}};

}  // namespace

// Registers the two classes whose info has a Create entry. The font and picture are reached as
// object properties of a control instead.
void RegisterFuzzClasses() {
  RegisterClass(TFuzzControl::StaticClassInfo());
  RegisterClass(TFuzzPanel::StaticClassInfo());
}

// The tables are function-local statics, built once on the first call and valid until the program
// ends. Asking for the parent's info in the initialiser builds the parent's table first.
const TClassInfo& TFuzzFont::StaticClassInfo() {
  static const TPropInfo props[] = {
      props::Field("Name", &TFuzzFont::Name).WithDefault("Sans"),
      props::Field("Size", &TFuzzFont::Size).WithDefault(8),
      props::SetField("Style", &TFuzzFont::Style, kStyleIdents).WithDefault(0),
  };
  static const TClassInfo info{
      .Name = "TFuzzFont", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

const TClassInfo& TFuzzPicture::StaticClassInfo() {
  static const TPropInfo props[] = {props::Field("Asset", &TFuzzPicture::Asset).WithDefault("")};
  static const TClassInfo info{
      .Name = "TFuzzPicture", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

void TFuzzPicture::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  // Data has no length prefix: the reader takes the stream's whole size as the length, so the
  // stream must hold nothing else.
  Filer.DefineBinaryProperty(
      "Data",
      [this](rtl::TStream& s) {
        Data.resize(static_cast<size_t>(s.Size()));
        s.ReadBuffer(Data.data(), static_cast<int32_t>(Data.size()));
      },
      [this](rtl::TStream& s) { s.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size())); },
      !Data.empty());
}

// Left goes through SetLeft, so its range check also applies to values set by property name. Width
// is given no default. The Anchors default 3 has bits 0 and 1 set, the numbers of akLeft and
// akTop.
const TClassInfo& TFuzzControl::StaticClassInfo() {
  static const TPropInfo props[] = {
      props::Accessor("Left", &TFuzzControl::Left, &TFuzzControl::SetLeft).WithDefault(0),
      props::Field("Width", &TFuzzControl::Width),
      props::Field("Caption", &TFuzzControl::Caption).WithDefault(""),
      props::Field("Visible", &TFuzzControl::Visible).WithDefault(true),
      props::Field("Shape", &TFuzzControl::Shape).WithIdents(kShapeIdents).WithDefault(0),
      props::SetField("Anchors", &TFuzzControl::Anchors, kAnchorIdents).WithDefault(3),
      props::Field("Cursor", &TFuzzControl::Cursor).WithIdents(kCursorIdents).WithDefault(0),
      props::Field("Color", &TFuzzControl::Color).WithDefault(0),
      props::Object("Font", &TFuzzControl::Font),
      props::Object("Picture", &TFuzzControl::Picture),
      props::Field("Buddy", &TFuzzControl::Buddy),
      props::Field("Partner", &TFuzzControl::Partner),
      props::Event("OnClick", &TFuzzControl::OnClick),
  };
  static const TClassInfo info{.Name = "TFuzzControl",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = props,
                               .Create = props::Creator<TFuzzControl>};
  return info;
}

// Clears references to a component that is going away, which would otherwise dangle. The tests are
// independent because one component may be parent, Buddy and Partner at once.
void TFuzzControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == parent_) parent_ = nullptr;
  if (AComponent == Buddy) Buddy = nullptr;
  if (AComponent == Partner) Partner = nullptr;
}

// Both limits are allowed: 100000 is stored, 100001 raises. The check precedes the assignment, so
// a refused value leaves the old one in place.
void TFuzzControl::SetLeft(int32_t Value) {
  if (Value < -100000 || Value > 100000) throw rtl::ERangeError("Left out of range");
  left_ = Value;
}

void TFuzzControl::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  Filer.DefineBinaryProperty(
      "Mask", [this](rtl::TStream& s) { ReadMask(s); }, [this](rtl::TStream& s) { WriteMask(s); },
      !Mask.empty());
}

// The block is a four-byte length, lowest byte first, then that many bytes: 05 01 00 00 means 5 +
// 256 = 261.
void TFuzzControl::ReadMask(rtl::TStream& Stream) {
  uint8_t length[4];
  Stream.ReadBuffer(length, 4);
  // The top byte is widened to unsigned before the shift, since 0x80 << 24 does not fit an int.
  // Lengths from 0x80000000 up turn negative and are refused below.
  const auto n = static_cast<int32_t>(length[0] | length[1] << 8 | length[2] << 16 |
                                      static_cast<uint32_t>(length[3]) << 24);
  if (n < 0) throw rtl::ERangeError("Range check error");
  // Checked before allocating, so a wild length cannot ask for gigabytes.
  if (n > Stream.Size() - Stream.Position()) throw rtl::EReadError("Mask is longer than its block");
  Mask.resize(static_cast<size_t>(n));
  Stream.ReadBuffer(Mask.data(), n);
}

// Must mirror ReadMask. Shifting the bytes out keeps the layout the same whatever the machine's
// byte order.
void TFuzzControl::WriteMask(rtl::TStream& Stream) const {
  const auto n = static_cast<uint32_t>(Mask.size());
  const uint8_t length[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                             static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
  Stream.WriteBuffer(length, 4);
  Stream.WriteBuffer(Mask.data(), static_cast<int32_t>(n));
}

// Declares left and width in lower case beside the inherited Left and Width, so the names differ
// from the parent's in case only.
const TClassInfo& TFuzzPanel::StaticClassInfo() {
  static const TPropInfo props[] = {
      props::Accessor("left", &TFuzzPanel::Left, &TFuzzPanel::SetLeft).WithDefault(0),
      props::Field("width", &TFuzzPanel::Width),
  };
  static const TClassInfo info{.Name = "TFuzzPanel",
                               .Parent = &TFuzzControl::StaticClassInfo(),
                               .Properties = props,
                               .Create = props::Creator<TFuzzPanel>};
  return info;
}

// Has no Create entry and is not registered above, so the caller supplies the instance. The method
// and field tables tie names in a form's text to its handlers and to the Panel1 member.
const TClassInfo& TFuzzForm::StaticClassInfo() {
  static const TPropInfo props[] = {props::Field("Caption", &TFuzzForm::Caption).WithDefault("")};
  static const TMethodInfo methods[] = {
      props::Method("Button1Click", &TFuzzForm::Button1Click),
      props::Method("Resize", &TFuzzForm::Resize),
  };
  static const TFieldInfo fields[] = {props::ComponentField("Panel1", &TFuzzForm::Panel1)};
  static const TClassInfo info{.Name = "TFuzzForm",
                               .Parent = &TComponent::StaticClassInfo(),
                               .Properties = props,
                               .Methods = methods,
                               .Fields = fields};
  return info;
}

void TFuzzForm::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  Filer.DefineProperty(
      "Version",
      [this](const TPropValue& v) {
        // Any alternative of the variant but int64_t gives a null pointer and raises, leaving
        // Version unchanged. A Version of 0 counts as nothing to write.
        const int64_t* number = std::get_if<int64_t>(&v);
        if (!number) throw rtl::EConvertError("Version is a number");
        Version = *number;
      },
      [this] { return TPropValue(Version); }, Version != 0);
}

}  // namespace fuzzforms
