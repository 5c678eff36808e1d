#include "tools/modemsim/UsRoboticsDialect.h"

#include "tools/modemsim/Parameters.h"

#include <string>

namespace modemsim {

namespace {

constexpr int kGsm = 128;
constexpr int kAdpcm = 129;

// #VLS devices: 0 telephone line, 1 local handset, 2 external speaker, 3 internal microphone,
// 4 internal speaker, 5 line with speaker monitor, 6 speakerphone. 5 and 6 take the line off hook.
constexpr int kLastDevice = 6;

bool TakesLineOffHook(int device) { return device == 5 || device == 6; }

CommandSet::Handler Flow(int max) {
  return [max](const AtCommand& command, ModemState&) {
    return BasicNumber(command.argument, 0, max) ? Outcome::Done() : Outcome::Error();
  };
}

Outcome SelectDevice(ModemState& state) {
  const bool takesLine = TakesLineOffHook(state.device);
  if (takesLine) state.offHook = true;
  // The modem tells of a voice connection when the line is (or stays) in use.
  return state.offHook && (takesLine || state.device == 0) ? Outcome::Result("VCON") : Outcome::Done();
}

// <method>[,<rate>]
std::optional<VoiceFormat> SelectMethod(std::string_view value, const ModemState& state) {
  const auto values = NumberList(value);
  if (!values || values->size() > 2) return std::nullopt;
  const int64_t method = (*values)[0];
  if (method != kGsm && method != kAdpcm) return std::nullopt;
  int rate = state.format.rate;
  if (values->size() == 2) {
    if ((*values)[1] != 7200 && (*values)[1] != 8000) return std::nullopt;
    rate = static_cast<int>((*values)[1]);
  }
  return VoiceFormat{.method = static_cast<int>(method), .rate = rate};
}

// ATI0 gives the product code, by which clients know the voice command set.
Identity UsRoboticsIdentity() {
  return Identity({"5601", "", "", "U.S. Robotics 56K Voice Faxmodem (modemsim)", "", "", "", "", "", ""},
                  "U.S. Robotics", "56K Voice Faxmodem", "1.0", "+GCAP: +FCLASS,+MS,+ES,+DS");
}

}  // namespace

UsRoboticsDialect::UsRoboticsDialect() : Dialect(UsRoboticsIdentity()) {
  commands_.Add("&H", Flow(3));
  commands_.Add("&R", Flow(2));
  commands_.Add("&I", Flow(5));
  // Fax class 2 is not simulated. Voice mode is #CLS=8 in this command set, not +FCLASS.
  AddClassCommand("#CLS", {"0", "1", "8"});
  AddClassCommand("+FCLASS", {"0", "1"});
  AddStreamCommands("#");
  AddToneCommand("#");
  AddLineSelect("#", Outcome::Info(ListText({0, 1, 2, 3, 4, 5, 6})), kLastDevice, SelectDevice);
  AddCompression(
      "#", "",
      Outcome::Info(std::vector<std::string>{"128,\"GSM\",(7200,8000)", "129,\"ADPCM\",(7200,8000)"}),
      SelectMethod);

  settings_.Add({.name = "#BDR", .max = 48, .defaults = {0}});
  settings_.Add({.name = "#CID", .max = 2, .defaults = {0}});  // caller ID off until switched on
  settings_.Add({.name = "#VBS", .min = 2, .max = 4, .defaults = {4}});
  settings_.Add({.name = "#VGR", .defaults = {128}});
  settings_.Add({.name = "#VGT", .defaults = {128}});
  settings_.Add({.name = "#VRA", .defaults = {50}});
  settings_.Add({.name = "#VRN", .defaults = {100}});
  settings_.Add({.name = "#VSD", .max = 1, .defaults = {0}});
  settings_.Add({.name = "#VSP", .defaults = {50}});
  settings_.Add({.name = "#VSS", .max = 3, .defaults = {2}});
  settings_.Add({.name = "#VTD", .max = 0x3F, .defaults = {0x3F, 0x3F, 0x3F}, .hex = true});
  settings_.AddCommandsTo(commands_);
}

const modem::voice::TVoiceFormatInfo& UsRoboticsDialect::DataFormat(const ModemState& state) const {
  // #VSM=128 is GSM (the driver's compression 1); #VSM=129 ADPCM of #VBS bits (compressions 2 to 4).
  const int compression = state.format.method == kGsm ? 1 : static_cast<int>(state.Setting("#VBS"));
  const modem::voice::TVoiceFormatInfo* format = modem::voice::FindUsRoboticsCompression(compression);
  return format ? *format : modem::voice::FormatInfo(modem::voice::TVoiceFormat::Adpcm4);
}

}  // namespace modemsim
