#pragma once
// What a program tells a modem session: the device, the driver, the profile and its settings, the log
// files and how much to show.
#include <string>
#include <utility>
#include <vector>

namespace session {

struct TSessionOptions {
  std::string Device;   // empty: the device of the profile's Port
  std::string Driver;   // empty: the driver the profile's ModemName names
  std::string LoadKey;  // empty: the profile's defaults
  std::vector<std::pair<std::string, std::string>> Settings;  // --set NAME=VALUE, in order
  std::string LogFile;
  std::string TraceFile;
  std::string VoiceFormat;  // --format: the voice data of a driver that selects none; empty: linear8u
  int Verbosity = 0;        // 1: debug levels 1 to 3 as well as 4; 2: level 5 too
};

}  // namespace session
