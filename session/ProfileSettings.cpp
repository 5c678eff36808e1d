/*
 * Sets profile settings from text and lists them as text, both through the profile's class
 * information, so no setting needs code of its own. SetProfileSetting finds the property by name,
 * parses the text by the property's kind, checks a number against kRanges and only then stores it.
 * Each refusal is thrown as EUsageError before the store, so a bad value leaves the profile as it
 * was.
 */
#include "session/ProfileSettings.h"

#include <limits>
#include <optional>

#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Text.h"
#include "session/UsageError.h"

namespace session {
namespace {

using classes::TPropInfo;
using classes::TPropKind;
using classes::TPropValue;

// The profile's own settings; the component's Name is not one of them.
const TPropInfo* FindSetting(std::string_view Name) {
  // The entry found carries the profile's own spelling of the name, which RangeOf and the error
  // messages rely on.
  for (const TPropInfo& setting : modem::TModemProfile::StaticClassInfo().Properties)
    if (rtl::SameText(setting.Name, Name)) return &setting;
  return nullptr;
}

struct TRange {
  std::string_view Setting;
  int32_t Min;
  // An entry without a Max keeps this limit, which also makes the range error say "or more"
  // instead of naming an upper bound.
  int32_t Max = std::numeric_limits<int32_t>::max();
};

// What each number means limits it: no negative delay, time-out, length, size or device.
constexpr TRange kRanges[] = {
    {"Port", 1},
    {"PortBaudRate", 1},
    {"PortParity", 0, 4},
    {"PortDataBits", 5, 8},
    {"PortStopBits", 0, 2},
    {"PortTimeOut", 0},
    {"PortStatusDelay", 0},
    {"PortReadDelay", 0},
    {"PortWriteDelay", 0},
    {"PortInBuffSize", 1},
    {"PortOutBuffSize", 1},
    {"PlayDevice", 0},
    {"PlayMaxLen", 0},
    {"PlayPreviewLen", 0},
    {"RecCompression", 0},
    {"RecSpeed", 0},
    {"RecSilenceLen", 0},
    {"RecSilenceSens", 0},
    {"RecDevice", 0},
    {"RecMaxLen", 0},
    {"TransmitGain", -1},
    {"ReceiveGain", -1},
    {"DTMFLen", 0},
    {"DTMFSens", 0},
    {"DTMFWait", 0},
    {"BeepFrequency", 0},
    {"BeepLength", 0},
    {"CommandDelay", 0},
    {"DialTimeOut", 0},
    {"RingbackGoesAway", 0},
    {"RingbackNeverCame", 0},
};

// The comparison is exact, so pass the property's own name, not the user's: "port" would find no
// range and its limits would be skipped. Null means the setting has no limits beyond those of
// int32_t.
const TRange* RangeOf(std::string_view Setting) {
  for (const TRange& range : kRanges)
    if (range.Setting == Setting) return &range;
  return nullptr;
}

std::optional<int32_t> ParseInteger(std::string_view Text) {
  // StrToIntDef has no failure of its own: a text that gives its default twice over is no number.
  const int32_t value = rtl::StrToIntDef(Text, 0);
  // "7" returns at once. "0" gives 0 under both defaults, so it is a number; "abc" gives 0 and
  // then 1, so it is none.
  if (value != 0 || rtl::StrToIntDef(Text, 1) == 0) return value;
  return std::nullopt;
}

// Case is ignored, but only these eight words count; any other text, the empty one included, gives
// nothing rather than false.
std::optional<bool> ParseBoolean(std::string_view Text) {
  for (const std::string_view yes : {"true", "yes", "on", "1"})
    if (rtl::SameText(Text, yes)) return true;
  for (const std::string_view no : {"false", "no", "off", "0"})
    if (rtl::SameText(Text, no)) return false;
  return std::nullopt;
}

// A value that holds none of these three types becomes an empty text.
std::string ValueText(const TPropValue& Value) {
  if (const auto* number = std::get_if<int64_t>(&Value)) return rtl::IntToStr(*number);
  if (const auto* flag = std::get_if<bool>(&Value)) return *flag ? "true" : "false";
  if (const auto* text = std::get_if<std::string>(&Value)) return *text;
  return {};
}

}  // namespace

void SetProfileSetting(modem::TModemProfile& Profile, std::string_view Name, std::string_view Text) {
  const TPropInfo* setting = FindSetting(Name);
  if (!setting)
    throw EUsageError("--set: the profile has no setting '" + std::string(Name) + "' (see profile)");
  const std::string where = "--set " + std::string(setting->Name) + ": ";
  switch (setting->Kind) {
    case TPropKind::Integer:
      if (const std::optional<int32_t> number = ParseInteger(Text)) {
        const TRange* range = RangeOf(setting->Name);
        if (range && (*number < range->Min || *number > range->Max))
          throw EUsageError(
              where + "'" + std::string(Text) + "' is out of range (" + rtl::IntToStr(range->Min) +
              (range->Max == std::numeric_limits<int32_t>::max() ? " or more"
                                                                 : " to " + rtl::IntToStr(range->Max)) +
              ")");
        // Widened to int64_t, the integer type that ValueText reads back from a property value.
        setting->Set(Profile, int64_t{*number});
        return;
      }
      throw EUsageError(where + "'" + std::string(Text) + "' is no whole number");
    case TPropKind::Boolean:
      if (const std::optional<bool> flag = ParseBoolean(Text)) {
        setting->Set(Profile, *flag);
        return;
      }
      throw EUsageError(where + "'" + std::string(Text) + "' is neither true nor false");
    case TPropKind::String:
      // Text is stored as given, with no check, so an empty text is accepted here.
      setting->Set(Profile, std::string(Text));
      return;
    default:
      throw EUsageError(where + "this setting cannot be given on the command line");
  }
}

std::vector<std::string> ProfileSettingLines(const modem::TModemProfile& Profile) {
  std::vector<std::string> lines;
  // Lines follow the order of the property list, one for each property, with the name spelled as
  // SetProfileSetting reports it.
  for (const TPropInfo& setting : modem::TModemProfile::StaticClassInfo().Properties)
    lines.push_back(std::string(setting.Name) + "=" + ValueText(setting.Get(Profile)));
  return lines;
}

}  // namespace session
