/*
 * Turns the text of an INI file into the attendant's settings, or into a list of errors with no
 * settings at all. ReadConfig loads the file and hands its text to ReadConfigText, which runs one
 * TParser over it. The library pulls lines through ReadLine and calls Handle for a key; Take then
 * passes the key to the method for its section, which checks the value and stores it. A bad key
 * does not end the parse, so one run can report several errors. Checks that need more than one key
 * wait for Finish, which runs when the text is used up.
 */
#include "tools/attendant/Config.h"

#include <ini.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "modem/support/ModemProfile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "session/CountText.h"
#include "session/DriverChoice.h"
#include "session/ProfileSettings.h"

namespace attendant {
namespace {

// Longer lines are refused rather than split.
constexpr int kMostLineBytes = 4096;
constexpr size_t kMostFileBytes = 1 << 20;
// The blank is part of the prefix: [line home] gives the name "home", while [line] does not match
// and is an unknown section.
constexpr std::string_view kLinePrefix = "line ";

// Shared by ReadLine, which advances Line, and TParser, which reads it while a key is handled to
// say where an error is.
struct TReader {
  std::istringstream Text;
  int Line = 0;
  int TooLong = 0;  // the first line over kMostLineBytes
};

// fgets for libinih that counts the lines, so every error can name its line.
char* ReadLine(char* Buffer, int Size, void* Stream) {
  auto& reader = *static_cast<TReader*>(Stream);
  std::string line;
  if (!std::getline(reader.Text, line)) return nullptr;
  ++reader.Line;
  // The two extra bytes are the newline and the terminator: with a Size of 4096, a line of 4094
  // bytes still fits and one of 4095 does not.
  if (line.size() + 2 > static_cast<size_t>(Size)) {
    if (reader.TooLong == 0) reader.TooLong = reader.Line;
    // An empty line goes to the library in place of the long one, so the parse continues and the
    // later line numbers stay right. Parse reports the long line afterwards from TooLong.
    line.clear();
  }
  std::memcpy(Buffer, line.data(), line.size());
  Buffer[line.size()] = '\n';
  Buffer[line.size() + 1] = '\0';
  return Buffer;
}

// Strips blanks and tabs from both ends; text of nothing else gives an empty string. For " a b "
// first is 1 and the last is 3, so three characters are kept.
std::string Trimmed(std::string_view Text) {
  const size_t first = Text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(Text.substr(first, Text.find_last_not_of(" \t") - first + 1));
}

// A tab counts as a control character too. The cast matters where char is signed: the bytes of
// UTF-8 text would be negative there and fall below 0x20.
bool HasControl(std::string_view Text) {
  for (const char c : Text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Good for one Parse: the errors and the configuration are moved out at its end.
class TParser {
 public:
  TParser(std::string Path, const std::string& DefaultDatabase) : path_(std::move(Path)) {
    config_.Path = path_;
    config_.Database = DefaultDatabase;
  }

  TConfigResult Parse(const std::string& Text) {
    // These are globals of the library and have to be set before the parse starts. Without
    // multiline values an indented line is read as a line of its own, not as more of the value
    // above it.
    ini_allow_multiline = false;
    ini_use_stack = false;
    ini_max_line = kMostLineBytes;
    ini_initial_alloc = kMostLineBytes;
    TReader reader{std::istringstream(Text)};
    reader_ = &reader;
    const int result = ini_parse_stream(ReadLine, &reader, Handle, this);
    if (reader.TooLong > 0) AddError(reader.TooLong, "", "the line is longer than 4096 bytes");
    // The result is the number of the first line that failed, whether the library could not read
    // it or Handle refused it. A refused key has already added its own message, so the set keeps
    // that line from being reported twice.
    if (result > 0 && result != reader.TooLong && !handlerFailed_.count(result))
      AddError(result, "", "not a [section] or a NAME = VALUE line");
    Finish();
    TConfigResult out;
    out.Errors = std::move(errors_);
    // Config stays empty as soon as there is one error, so a caller cannot get half-checked
    // settings.
    if (out.Errors.empty()) out.Config = std::move(config_);
    return out;
  }

 private:
  // The library's callback: User is the parser that Parse passed in, and a return of 0 marks the
  // line as failed.
  static int Handle(void* User, const char* Section, const char* Name, const char* Value) {
    auto& parser = *static_cast<TParser*>(User);
    if (!parser.Take(Section, Name, Value)) {
      parser.handlerFailed_.insert(parser.reader_->Line);
      return 0;
    }
    return 1;
  }

  void AddError(int Line, std::string_view Key, const std::string& What) {
    errors_.push_back(path_ + ":" + std::to_string(Line) + ": " +
                      (Key.empty() ? "" : std::string(Key) + ": ") + What);
  }

  // Returns false so that a Take method can report and refuse in one statement. It needs reader_,
  // so it works only during the parse; Finish calls AddError with the lines saved earlier.
  bool Fail(std::string_view Key, const std::string& What) {
    AddError(reader_->Line, Key, What);
    return false;
  }

  bool Take(const std::string& Section, const std::string& Key, const std::string& Value) {
    if (HasControl(Value)) return Fail(Key, "the value holds a control character");
    if (Section.starts_with(kLinePrefix)) return TakeLine(Section.substr(kLinePrefix.size()), Key, Value);
    if (Section == "screening") return TakeScreening(Key, Value);
    if (Section == "log") {
      if (Key != "database") return Fail(Key, "unknown key in [log] (database)");
      if (Value.empty()) return Fail(Key, "needs a path");
      config_.Database = Value;
      return true;
    }
    if (Section == "web") return TakeWeb(Key, Value);
    return Fail(Key, Section.empty() ? "a key before the first [section]"
                                     : "unknown section [" + Section + "] (line NAME, screening, log, web)");
  }

  // Finds the line or adds it, so a section that appears twice fills one entry. Returns null for a
  // name that is not allowed. The pointer is into config_.Lines and holds only until the next line
  // is added.
  TLineConfig* LineNamed(const std::string& Name) {
    for (TLineConfig& line : config_.Lines)
      if (line.Name == Name) return &line;
    if (Name.empty() || HasControl(Name) || Name.find_first_of(" \t/") != std::string::npos) return nullptr;
    config_.Lines.push_back({});
    config_.Lines.back().Name = Name;
    // Pushed together with the entry in config_.Lines, so both vectors have the same index for a
    // line; Finish relies on that.
    lineAt_.push_back(reader_->Line);
    return &config_.Lines.back();
  }

  // Both bounds are allowed: for 1 to 20, "20" passes and "21" gives nothing, as does text that
  // ParseCount refuses.
  static std::optional<int32_t> Whole(const std::string& Value, int32_t Least, int32_t Most) {
    const std::optional<int32_t> n = session::ParseCount(Value);
    if (!n || *n < Least || *n > Most) return std::nullopt;
    return n;
  }

  // A key given twice keeps its last value, except set, which adds to the list. The line exists
  // from its first key on, even when that key is then refused.
  bool TakeLine(const std::string& Name, const std::string& Key, const std::string& Value) {
    TLineConfig* line = LineNamed(Name);
    if (!line) return Fail(Key, "a line's name is one word without '/': [line NAME]");
    const auto path = [&](std::string& Field) {
      if (Value.empty()) return Fail(Key, "needs a path");
      Field = Value;
      return true;
    };
    if (Key == "device") return path(line->Device);
    if (Key == "greeting") return path(line->Greeting);
    if (Key == "blocked-greeting") return path(line->BlockedGreeting);
    if (Key == "screen-prompt") return path(line->ScreenPrompt);
    if (Key == "messages") return path(line->Messages);
    if (Key == "on-message") return path(line->OnMessage);
    if (Key == "driver") {
      bool known = rtl::SameText(Value, "auto");
      for (const session::TDriverChoice& choice : session::DriverChoices())
        known = known || rtl::SameText(choice.Name, Value);
      if (!known) return Fail(Key, "no driver is called '" + Value + "' (see vmodem drivers)");
      line->Driver = Value;
      return true;
    }
    if (Key == "rings") {
      const std::optional<int32_t> rings = Whole(Value, 1, 20);
      if (!rings) return Fail(Key, "a whole number from 1 to 20, not '" + Value + "'");
      line->Rings = *rings;
      return true;
    }
    if (Key == "ring-gap") {
      const std::optional<int32_t> gap = Whole(Value, 1000, 60000);
      if (!gap) return Fail(Key, "milliseconds from 1000 to 60000, not '" + Value + "'");
      line->RingGapMs = *gap;
      return true;
    }
    if (Key == "keep") {
      if (Value != "wav" && Value != "rmd" && Value != "raw")
        return Fail(Key, "wav, rmd or raw, not '" + Value + "'");
      line->Keep = Value;
      return true;
    }
    if (Key == "set") {
      // Splits at the first equals sign, so "A=b=c" is the name "A" with the value "b=c".
      const size_t equals = Value.find('=');
      if (equals == std::string::npos || equals == 0)
        return Fail(Key, "takes NAME=VALUE, not '" + Value + "'");
      std::string name = Trimmed(Value.substr(0, equals));
      std::string setting = Trimmed(Value.substr(equals + 1));
      try {
        // Tries the setting on a profile that is thrown away, so a bad one is refused here with
        // its line number instead of when the modem is opened. Each setting gets a fresh profile
        // and does not see the ones before it.
        modem::TModemProfile scratch(nullptr);
        session::SetProfileSetting(scratch, name, setting);
      } catch (const rtl::Exception& e) {
        // The session's words for the --set option: here the key says it.
        std::string why = e.Message();
        // "--set NAME: why" becomes "NAME: why", and "--set: why" loses its colon in the next step
        // and becomes "why".
        if (why.starts_with("--set")) why = Trimmed(why.substr(5));
        if (why.starts_with(":")) why = Trimmed(why.substr(1));
        return Fail(Key, why);
      }
      line->Settings.emplace_back(std::move(name), std::move(setting));
      return true;
    }
    return Fail(
        Key,
        "unknown key in [line " + Name +
            "] (device, driver, rings, ring-gap, greeting, blocked-greeting, screen-prompt, messages, keep, "
            "on-message, set)");
  }

  bool TakeScreening(const std::string& Key, const std::string& Value) {
    // The caller classes are tried first; the class found is the index of its action in
    // Rules.Actions.
    if (const std::optional<calls::TCallClass> c = calls::ClassFromName(Key)) {
      const std::optional<calls::TCallAction> action = calls::ActionFromName(Value);
      if (!action) return Fail(Key, "ring, hangup, greeting, voicemail or screen, not '" + Value + "'");
      config_.Rules.Actions[static_cast<size_t>(*c)] = *action;
      return true;
    }
    if (Key == "screen-digit") {
      // The size is checked first, so Value[0] is read only when there is exactly one character.
      if (Value.size() != 1 || std::string_view("0123456789*#").find(Value[0]) == std::string_view::npos)
        return Fail(Key, "one DTMF digit (0-9, * or #), not '" + Value + "'");
      config_.Rules.ScreenDigit = Value[0];
      return true;
    }
    if (Key == "screen-seconds") {
      const std::optional<int32_t> seconds = Whole(Value, 1, 120);
      if (!seconds) return Fail(Key, "a whole number from 1 to 120, not '" + Value + "'");
      config_.Rules.ScreenSeconds = *seconds;
      return true;
    }
    return Fail(
        Key, "unknown key in [screening] (allowed, blocked, private, unknown, screen-digit, screen-seconds)");
  }

  bool TakeWeb(const std::string& Key, const std::string& Value) {
    TWebConfig& web = config_.Web;
    if (Key == "password-file") {
      if (Value.empty()) return Fail(Key, "needs a path");
      web.PasswordFile = Value;
      webPasswordLine_ = reader_->Line;
      return true;
    }
    if (Key != "listen") return Fail(Key, "unknown key in [web] (listen, password-file)");
    // Saved for Finish, which can judge the address only once it knows whether a password-file was
    // given; the two keys may come in either order.
    webListenLine_ = reader_->Line;
    web.Listen = Value;
    if (Value == "off") return true;
    // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:8080"
    // splits into "[::1]" and 8080, and the host is then stored as "::1". Brackets that are left
    // over, as in "[]:80", are refused below.
    const size_t colon = Value.rfind(':');
    const std::optional<int32_t> port =
        colon == std::string::npos ? std::nullopt : Whole(Value.substr(colon + 1), 1, 65535);
    std::string host = colon == std::string::npos ? "" : Value.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (!port || host.empty() || host.find_first_of(" []") != std::string::npos)
      return Fail(Key, "HOST:PORT (127.0.0.1:8080, [::1]:8080) or off, not '" + Value + "'");
    web.Host = host;
    web.Port = *port;
    return true;
  }

  static bool Loopback(const std::string& Host) {
    return Host == "localhost" || Host == "::1" || Host.starts_with("127.");
  }

  void Finish() {
    // Said only when nothing else went wrong, since a refused line name can be the very reason
    // that there is no line.
    if (config_.Lines.empty() && errors_.empty())
      errors_.push_back(path_ + ": no [line NAME] section: the attendant needs at least one modem");
    const calls::TScreeningRules& rules = config_.Rules;
    // Whether some caller class leads to this action, counting the defaults of classes that the
    // file does not set. It decides which recordings the lines must have.
    const auto used = [&](calls::TCallAction Action) {
      for (const calls::TCallAction a : rules.Actions)
        if (a == Action) return true;
      return false;
    };
    const bool greets = used(calls::TCallAction::Voicemail) || used(calls::TCallAction::Greeting) ||
                        used(calls::TCallAction::Screen);
    std::set<std::string> devices;
    for (size_t i = 0; i < config_.Lines.size(); ++i) {
      const TLineConfig& line = config_.Lines[i];
      const auto missing = [&](std::string_view Key, std::string_view Why) {
        AddError(lineAt_[i], Key, "[line " + line.Name + "] needs it" + std::string(Why));
      };
      if (line.Messages.empty()) missing("messages", "");
      if (greets && line.Greeting.empty())
        missing("greeting", " for the voicemail, greeting and screen actions");
      if (used(calls::TCallAction::Screen) && line.ScreenPrompt.empty())
        missing("screen-prompt", " for the screen action");
      // Devices are compared as written. Lines set to auto are left out, because several may say
      // so and each looks for its own modem when it runs.
      if (line.Device != kAutoDevice && !devices.insert(line.Device).second)
        AddError(lineAt_[i], "device", line.Device + " is the device of another line too");
    }
    const TWebConfig& web = config_.Web;
    if (!web.PasswordFile.empty()) {
      struct stat st {};
      // Follows a symbolic link, so the file it points to is what gets checked. Mode 0640 passes
      // and 0644 is refused, for its read bit for others.
      if (::stat(web.PasswordFile.c_str(), &st) != 0)
        AddError(webPasswordLine_, "password-file", web.PasswordFile + ": " + std::strerror(errno));
      else if (!S_ISREG(st.st_mode))
        AddError(webPasswordLine_, "password-file", web.PasswordFile + " is not a regular file");
      else if (st.st_mode & S_IROTH)
        AddError(webPasswordLine_, "password-file",
                 web.PasswordFile + " can be read by everyone (chmod o-r)");
    }
    // The call log and the messages are nobody else's business: away from this machine only with a login.
    if (!web.Off() && !Loopback(web.Host) && web.PasswordFile.empty())
      AddError(webListenLine_, "listen",
               web.Listen + " is reachable from other machines: it needs a password-file");
  }

  const std::string path_;
  TAttendantConfig config_;
  std::vector<std::string> errors_;
  std::vector<int> lineAt_;  // the line of each [line NAME] section's first key
  std::set<int> handlerFailed_;
  // Points to a local variable of Parse, so it must not be used once Parse has returned.
  TReader* reader_ = nullptr;
  // Zero until the key is seen. Finish never prints that zero: the default address is loopback and
  // the default password-file is empty, so an error about either needs the key to have been read.
  int webListenLine_ = 0;
  int webPasswordLine_ = 0;
};

}  // namespace

TConfigResult ReadConfigText(const std::string& Text, const std::string& Path,
                             const std::string& DefaultDatabase) {
  return TParser(Path, DefaultDatabase).Parse(Text);
}

TConfigResult ReadConfig(const std::string& Path, const std::string& DefaultDatabase) {
  TConfigResult failed;
  std::error_code error;
  // Checked before opening, because reading a pipe could block and a device such as /dev/zero
  // would never end. A missing file is reported here through error.
  const std::filesystem::file_status status = std::filesystem::status(Path, error);
  if (error) {
    failed.Errors.push_back(Path + ": " + error.message());
    return failed;
  }
  if (!std::filesystem::is_regular_file(status)) {
    failed.Errors.push_back(Path + ": not a regular file");
    return failed;
  }
  std::ifstream file(Path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The iterators read past the stream's own flags, so a file that could not be opened looks like
  // empty text; the failed state left by the open tells the two apart.
  if (!file.good() && !file.eof()) {
    failed.Errors.push_back(Path + ": " + std::strerror(errno));
    return failed;
  }
  if (text.size() > kMostFileBytes) {
    failed.Errors.push_back(Path + ": larger than 1 MiB, which is no configuration");
    return failed;
  }
  return ReadConfigText(text, Path, DefaultDatabase);
}

// A given path is returned without a look at the disk, so a mistyped one becomes an error in
// ReadConfig and not a silent change to another file.
std::string ConfigPath(const std::string& Given) {
  if (!Given.empty()) return Given;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder;
  // An absolute XDG_CONFIG_HOME settles the folder: if it has no attendant.conf, the next place is
  // /etc and not HOME. With only HOME=/home/u the file looked for is
  // /home/u/.config/velmora/attendant.conf.
  if (xdg && xdg[0] == '/')
    folder = xdg;
  else if (home && home[0] == '/')
    folder = std::string(home) + "/.config";
  if (!folder.empty()) {
    const std::string user = folder + "/velmora/attendant.conf";
    std::error_code error;
    // With the error argument a folder that cannot be searched does not throw; it counts as having
    // no file.
    if (std::filesystem::exists(user, error)) return user;
  }
  return "/etc/velmora/attendant.conf";
}

}  // namespace attendant
