#pragma once
// The attendant's configuration file (INI): one [line NAME] section per modem, [screening], [log] and
// [web]. Every key is checked when the file is read: an unknown section or key, a bad value, a
// missing key that is needed or a file that cannot be read is an error naming the file, the line and
// the key, and the whole configuration is refused.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calls/Screening.h"

namespace attendant {

inline constexpr std::string_view kAutoDevice = "auto";

struct TLineConfig {
  std::string Name;
  std::string Device{kAutoDevice};  // a path, or auto: the first voice modem found
  std::string Driver = "auto";
  int32_t Rings = 2;
  int32_t RingGapMs = 10000;
  std::string Greeting;
  std::string BlockedGreeting;
  std::string ScreenPrompt;
  std::string Messages;
  std::string Keep = "wav";
  std::string OnMessage;
  std::vector<std::pair<std::string, std::string>> Settings;  // set = NAME=VALUE, in order

  bool operator==(const TLineConfig&) const = default;
};

struct TWebConfig {
  std::string Listen = "127.0.0.1:8080";  // HOST:PORT, or "off"
  std::string Host = "127.0.0.1";         // of Listen
  int Port = 8080;
  std::string PasswordFile;  // empty: none

  bool Off() const { return Listen == "off"; }
  bool operator==(const TWebConfig&) const = default;
};

struct TAttendantConfig {
  std::string Path;  // the file it was read from
  std::vector<TLineConfig> Lines;
  calls::TScreeningRules Rules;
  std::string Database;  // the call log
  TWebConfig Web;
};

struct TConfigResult {
  std::optional<TAttendantConfig> Config;
  std::vector<std::string> Errors;  // "FILE:LINE: key: what is wrong", in the file's order
};

// Reads the file at Path. DefaultDatabase is the call log when [log] names none.
TConfigResult ReadConfig(const std::string& Path, const std::string& DefaultDatabase);
// The same on the text of a file called Path (the tests).
TConfigResult ReadConfigText(const std::string& Text, const std::string& Path,
                             const std::string& DefaultDatabase);

// --config FILE when given; else $XDG_CONFIG_HOME/velmora/attendant.conf (XDG_CONFIG_HOME: ~/.config
// when unset, empty or relative) when that file exists; else /etc/velmora/attendant.conf.
std::string ConfigPath(const std::string& Given);

}  // namespace attendant
