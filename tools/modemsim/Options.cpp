/*
 * Turns the arguments of modemsim into an Options value in one pass from left to right. Flags are
 * handled first, then the name is checked against the options that take a value, and only then is
 * the next argument consumed as that value. Bad input leaves through UsageError, and a repeated
 * option overwrites the earlier one, except --ident, which collects.
 */
#include "tools/modemsim/Options.h"

#include "tools/modemsim/Parameters.h"

namespace modemsim {

namespace {

constexpr int kMaxTone = 20000;

}  // namespace

const char* UsageText() {
  return "usage: modemsim --type is101|usr|v253 [--link PATH] [--script FILE] [--log FILE] [--tone HZ]\n"
         "                [--record-data FILE] [--ident KEY=TEXT]... [--unpaced] [--capture FILE.wav]\n"
         "Simulates a voice modem on a pseudo-terminal and prints the device path on the first line.\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool haveType = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      // Returns at once, so --type may be missing and later arguments go unchecked.
      return options;
    }
    if (name == "--unpaced") {
      options.unpaced = true;
      continue;
    }
    if (name != "--type" && name != "--link" && name != "--script" && name != "--log" && name != "--tone" &&
        name != "--record-data" && name != "--ident" && name != "--capture") {
      throw UsageError("unknown argument \"" + name + "\"");
    }
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    // The next argument is taken whatever it looks like: "--link --unpaced" sets the link to
    // "--unpaced".
    const std::string& value = args[++i];
    if (name == "--type") {
      if (value == "is101") {
        options.type = DialectType::Is101;
      } else if (value == "usr") {
        options.type = DialectType::UsRobotics;
      } else if (value == "v253") {
        options.type = DialectType::V253;
      } else {
        throw UsageError("--type is is101, usr or v253, not \"" + value + "\"");
      }
      haveType = true;
    } else if (name == "--tone") {
      // BasicNumber reads empty digits as 0, so an empty value is ruled out first; an explicit 0
      // is accepted.
      const auto hz = value.empty() ? std::nullopt : BasicNumber(value, 0, kMaxTone);
      if (!hz) throw UsageError("--tone takes a frequency from 0 to " + std::to_string(kMaxTone) + " Hz");
      options.toneHz = *hz;
    } else if (name == "--ident") {
      const size_t equals = value.find('=');
      // Splits at the first equals sign: "GMI=a=b" gives GMI and "a=b", and "GMI=" gives an empty
      // text. The key must not be empty but is not otherwise checked here.
      if (equals == std::string::npos || equals == 0)
        throw UsageError("--ident takes KEY=TEXT (I0 to I9, GMI, GMM, GMR, GCAP), not \"" + value + "\"");
      options.idents.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (value.empty()) {
      throw UsageError(name + " needs a path");
    } else if (name == "--link") {
      options.link = value;
    } else if (name == "--script") {
      options.script = value;
    } else if (name == "--log") {
      options.log = value;
    } else if (name == "--capture") {
      options.capture = value;
    } else {
      // Only --record-data can get here, thanks to the name check above. An option added to that
      // check without its own branch would end up in recordData.
      options.recordData = value;
    }
  }
  if (!haveType) throw UsageError("--type is missing");
  return options;
}

}  // namespace modemsim
