#pragma once
// The host's reading of recorded voice data: DLE DLE is one data byte, DLE ETX ends the data, DLE and
// anything else is an event code.
#include "tests/tools/modemsim/HostLine.h"

#include <string>

namespace modemsim_test {

struct VoiceStream {
  std::string data;
  std::string codes;   // event codes in the order they came
  bool ended = false;  // DLE ETX seen
  std::string after;   // bytes after DLE ETX

  void Feed(std::string_view bytes);
  // Reads from the host until the data holds count bytes or the stream ends.
  void ReadData(HostLine& host, size_t count, Milliseconds timeout = HostLine::kTimeout);
  // Reads from the host until the stream ends, then hands what came after it back to the host.
  void ReadToEnd(HostLine& host, Milliseconds timeout = HostLine::kTimeout);

 private:
  bool dlePending_ = false;
};

}  // namespace modemsim_test
