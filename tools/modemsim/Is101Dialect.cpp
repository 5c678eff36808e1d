/*
 * Builds the command table and settings of an IS-101 voice modem and answers what depends on the
 * selected compression method. SelectMethod checks a requested method and rate against the method
 * table, and DataFormat later looks up the stored method number in the same table. The table is
 * held as a span, not a copy, so the array given to the constructor must outlive the dialect.
 */
#include "tools/modemsim/Is101Dialect.h"

#include "tools/modemsim/Parameters.h"

#include <algorithm>
#include <array>
#include <string>

namespace modemsim {

namespace {

using modem::voice::TVoiceFormat;

// The methods below hold spans of this array, so it must keep static storage.
constexpr std::array<int, 3> kRates{7200, 8000, 11025};

// Devices of +VLS.
constexpr int kLastDevice = 7;

// FindMethod takes the first match, so each id may appear only once; two ids may share a format,
// as 1 and 128 do.
constexpr std::array<CompressionMethod, 6> kMethods{{
    {0, TVoiceFormat::Linear8S, kRates},
    {1, TVoiceFormat::Linear8U, kRates},
    {4, TVoiceFormat::Ulaw, kRates},
    {5, TVoiceFormat::Alaw, kRates},
    {128, TVoiceFormat::Linear8U, kRates},
    {129, TVoiceFormat::Ima4, kRates},
}};

Identity Is101Identity() {
  return Identity({"modemsim IS-101", "", "", "modemsim IS-101 voice modem", "", "", "", "", "", ""},
                  "modemsim", "IS-101 voice modem", "1.0", "+GCAP: +FCLASS,+MS,+ES,+DS");
}

}  // namespace

Is101Dialect::Is101Dialect() : Is101Dialect(Is101Identity(), kMethods) {}

Is101Dialect::Is101Dialect(Identity identity, std::span<const CompressionMethod> methods)
    : Dialect(std::move(identity)), methods_(methods) {
  commands_.Add("&K", [](const AtCommand& command, ModemState&) {
    // The number is only checked, not stored.
    return BasicNumber(command.argument, 0, 4) ? Outcome::Done() : Outcome::Error();
  });
  // Fax class 2 is not simulated, so it is neither offered nor accepted.
  AddClassCommand("+FCLASS", {"0", "1", "8"});
  AddStreamCommands("+");
  AddToneCommand("+");
  // The odd devices include the telephone line, so selecting them takes the line off hook.
  AddLineSelect("+", Outcome::Info(ListText({0, 1, 2, 3, 4, 5, 6, 7})), kLastDevice, [](ModemState& state) {
    // Device 0 hangs up and an odd device goes off hook; the other even ones leave the hook as it
    // was, so 2 after 1 stays off hook.
    if (state.device == 0) state.offHook = false;
    if (state.device % 2 == 1) state.offHook = true;
    return Outcome::Done();
  });
  // The silence sensitivity and expansion are not simulated. This type lists no methods: a client that
  // needs the list takes the V.253 type.
  AddCompression("+", ",0,0", Outcome::Error(), [this](std::string_view value, const ModemState& state) {
    return SelectMethod(value, state);
  });

  settings_.Add({.name = "+FLO", .max = 2, .defaults = {2}});
  settings_.Add({.name = "+IFC", .max = 2, .defaults = {2, 2}});
  settings_.Add({.name = "+VDR", .defaults = {0, 0}});
  settings_.Add({.name = "+VCID", .max = 2, .defaults = {0}});  // caller ID off until switched on
  settings_.Add(
      {.name = "+VEM", .max = 0xFFFFFFFF, .defaults = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, .hex = true});
  settings_.Add({.name = "+VGR", .defaults = {128}});
  settings_.Add({.name = "+VGT", .defaults = {128}});
  settings_.Add({.name = "+VIT", .defaults = {0}});
  settings_.Add({.name = "+VNH", .max = 2, .defaults = {0}});
  settings_.Add({.name = "+VRA", .defaults = {50}});
  settings_.Add({.name = "+VRN", .defaults = {10}});
  settings_.Add({.name = "+VSD", .defaults = {128, 50}});
  settings_.Add({.name = "+VTD", .defaults = {10}});
  settings_.AddCommandsTo(commands_);
}

const modem::voice::TVoiceFormatInfo& Is101Dialect::DataFormat(const ModemState& state) const {
  const CompressionMethod* method = FindMethod(state.format.method);
  return modem::voice::FormatInfo(method ? method->format : TVoiceFormat::Linear8U);
}

// The result points into the table behind methods_; it is null for an unknown id, which callers
// must check.
const CompressionMethod* Is101Dialect::FindMethod(int64_t id) const {
  const auto found =
      std::find_if(methods_.begin(), methods_.end(), [id](const CompressionMethod& m) { return m.id == id; });
  return found == methods_.end() ? nullptr : &*found;
}

ToneTiming Is101Dialect::Timing(const ModemState& state) const {
  // The setting counts steps of 10 ms: its default of 10 gives digits of 100 ms.
  return {.digitMs = static_cast<int>(state.Setting("+VTD")) * 10, .unitMs = 10};
}

// <method>[,<rate>[,<silence sensitivity>[,<silence expansion>]]]
std::optional<VoiceFormat> Is101Dialect::SelectMethod(std::string_view value, const ModemState& state) const {
  const auto values = NumberList(value);
  if (!values || values->size() > 4) return std::nullopt;
  const CompressionMethod* method = FindMethod((*values)[0]);
  if (!method) return std::nullopt;
  // A value with only a method keeps the current rate: after "4,11025", "128" selects method 128
  // at 11025.
  int rate = state.format.rate;
  if (values->size() >= 2) {
    if (std::find(method->rates.begin(), method->rates.end(), (*values)[1]) == method->rates.end())
      return std::nullopt;
    rate = static_cast<int>((*values)[1]);
  }
  // The silence values are checked and then dropped, as VoiceFormat has no field for them:
  // "128,8000,0,255" passes, "128,8000,0,256" is refused.
  for (size_t i = 2; i < values->size(); ++i) {
    if ((*values)[i] > 255) return std::nullopt;
  }
  return VoiceFormat{.method = method->id, .rate = rate};
}

}  // namespace modemsim
