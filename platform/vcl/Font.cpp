/*
 * Publishes the font's settings to the property system under the names a form definition uses for
 * them. Two tables give style bits and character sets their spellings, and the class information
 * built from them is made once, at the first request.
 */
#include "platform/vcl/Font.h"

#include "platform/classes/Properties.h"

namespace vcl {
namespace {

using classes::TIdentMapEntry;

// Each number is a bit position, not a mask: bold with underline is (1 << 0) | (1 << 2) = 5 in
// Style.
constexpr TIdentMapEntry kStyleNames[] = {
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};

constexpr TIdentMapEntry kCharsetNames[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

}  // namespace

const classes::TClassInfo& TFont::StaticClassInfo() {
  namespace props = classes::props;
  static const classes::TPropInfo properties[] = {
      props::Field("Charset", &TFont::Charset).WithIdents(kCharsetNames),
      props::Field("Color", &TFont::Color).WithIdents(ColorIdents()),
      props::Field("Height", &TFont::Height),
      props::Field("Name", &TFont::Name),
      props::SetField("Style", &TFont::Style, kStyleNames),
  };
  static const classes::TClassInfo info{
      .Name = "TFont", .Parent = &TPersistent::StaticClassInfo(), .Properties = properties};
  return info;
}

}  // namespace vcl
