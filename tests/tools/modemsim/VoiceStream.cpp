/*
 * Sorts recorded bytes into data, event codes and what follows the end, remembering a DLE whose
 * partner byte comes in a later read.
 */
#include "tests/tools/modemsim/VoiceStream.h"

namespace modemsim_test {

void VoiceStream::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (ended) {
      after += byte;
    } else if (dlePending_) {
      dlePending_ = false;
      // For example, 41 10 10 10 35 gives the data 41 10 and the code "5".
      if (byte == '\x10') {
        data += byte;
      } else if (byte == '\x03') {
        ended = true;
      } else {
        codes += byte;
      }
    } else if (byte == '\x10') {
      dlePending_ = true;
    } else {
      data += byte;
    }
  }
}

void VoiceStream::ReadData(HostLine& host, size_t count, Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (data.size() < count && !ended && std::chrono::steady_clock::now() < deadline) {
    Feed(host.ReadSome(Milliseconds(100)));
  }
}

void VoiceStream::ReadToEnd(HostLine& host, Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ended && std::chrono::steady_clock::now() < deadline) Feed(host.ReadSome(Milliseconds(100)));
  // The modem's answer can share a read with DLE ETX, so it is returned for ReadResponse to find.
  host.Unread(after);
  after.clear();
}

}  // namespace modemsim_test
