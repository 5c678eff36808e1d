/*
 * Turns the words of the command line into an Options value and holds the usage texts.
 * ParseOptions walks the words once from left to right, splits each into a name and a value,
 * checks the value and stores it. Whatever it cannot accept leaves as a UsageError, so a caller
 * gets either a complete Options or an exception. Files are not opened here and the keys of
 * --ident are not looked up; that happens when the Simulator is built.
 */
#include "tools/modemsim/Options.h"

#include "tools/modemsim/Parameters.h"

namespace modemsim {

namespace {

// The usage text spells out this limit, and the default of 1000 from Options, in its own literal,
// so a change here needs one there too.
constexpr int kMaxTone = 20000;

}  // namespace

const char* UsageText() {
  return "Usage: modemsim --type is101|usr|v253 [OPTIONS]\n"
         "Simulates a voice modem on a pseudo-terminal and prints the device path on the first line of\n"
         "standard output; open that device as the modem's serial port. It runs until SIGINT or SIGTERM,\n"
         "or until its script ends it.\n"
         "\n"
         "Options (the value follows as the next word or after '=': --type=usr):\n"
         "  --type TYPE         the command set: is101 (IS-101), usr (US Robotics) or v253 (V.253);\n"
         "                      required\n"
         "  --link PATH         also make PATH a symbolic link to the device (a stale link there is\n"
         "                      replaced; removed on exit)\n"
         "  --script FILE       what the line does: rings, caller ID, DTMF digits, dial outcomes,\n"
         "                      hang-up, one step a line\n"
         "  --log FILE          write every byte received from the host, and the simulator's notes\n"
         "  --tone HZ           the tone that recording sends, 0 to 20000 Hz (default 1000; 0 is\n"
         "                      silence), in the voice format selected\n"
         "  --record-data FILE  what recording sends instead of the tone: the file's bytes, repeated\n"
         "  --ident KEY=TEXT    replace one identification answer (I0 to I9, GMI, GMM, GMR, GCAP); a\n"
         "                      newline in TEXT starts another line; repeatable\n"
         "  --unpaced           take played data as fast as the host sends it, instead of at the\n"
         "                      modem's byte rate (for fast tests)\n"
         "  --capture FILE.wav  decode everything the host plays into one WAV file (16-bit mono)\n"
         "  --help              show this text\n"
         "  --version           show the version of modemsim\n"
         "\n"
         "Exit status: 0 after SIGINT or SIGTERM or at the script's end, 1 when an expect of the script\n"
         "timed out, 2 for a bad command line or a script, log or record file that cannot be used.\n";
}

const char* UsageHint() { return "Try 'modemsim --help' for more information.\n"; }

// A repeated option overwrites its earlier value, except --ident, whose pairs pile up in the order
// given.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool haveType = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // --name VALUE or --name=VALUE
    const size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
    // Only the first '=' splits, so "--ident=I3=Rev 2" gives the name "--ident" and later the
    // value "I3=Rev 2". Without '=', equals is npos and substr takes the whole word.
    const std::string name = args[i].substr(0, equals);
    if (name == "--help" || name == "-h" || name == "--version") {
      (name == "--version" ? options.version : options.help) = true;
      // Returning here skips the check for --type, so "--help" works alone; words after it are not
      // looked at, though a bad one before it has already thrown.
      return options;
    }
    if (name == "--unpaced") {
      if (equals != std::string::npos) throw UsageError("--unpaced takes no value");
      options.unpaced = true;
      continue;
    }
    // Names are checked before a value is fetched, so a stray word is reported as unknown and not
    // as lacking a value. The last else below relies on this list: a name added here without its
    // own branch would end up in recordData.
    if (name != "--type" && name != "--link" && name != "--script" && name != "--log" && name != "--tone" &&
        name != "--record-data" && name != "--ident" && name != "--capture") {
      throw UsageError("unknown argument \"" + args[i] + "\"");
    }
    if (equals == std::string::npos && i + 1 >= args.size()) throw UsageError(name + " needs a value");
    // The second form moves i on to the value, so the loop does not take it for an option. The
    // next word is taken whatever it looks like, even when it starts with "--".
    const std::string value = equals != std::string::npos ? args[i].substr(equals + 1) : args[++i];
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
      // BasicNumber reads no digits as 0, which would turn "--tone=" into silence; the empty value
      // is therefore refused first.
      const auto hz = value.empty() ? std::nullopt : BasicNumber(value, 0, kMaxTone);
      if (!hz) throw UsageError("--tone takes a frequency from 0 to " + std::to_string(kMaxTone) + " Hz");
      options.toneHz = *hz;
    } else if (name == "--ident") {
      const size_t equals = value.find('=');
      // The key must not be empty but the text may be: "I3=" stores an empty answer for I3.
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
      options.recordData = value;
    }
  }
  if (!haveType) throw UsageError("--type is missing");
  return options;
}

}  // namespace modemsim
