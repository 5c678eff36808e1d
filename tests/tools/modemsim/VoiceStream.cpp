/*
 * Splits a recording byte by byte into data, event codes and what follows its end, remembering a
 * pending DLE between calls so that a pair cut by two reads is still understood.
 */
#include "tests/tools/modemsim/VoiceStream.h"

#include "modem/support/ControlBytes.h"

namespace modemsim_test {

void VoiceStream::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (ended) {
      after += byte;
    } else if (dlePending_) {
      dlePending_ = false;
      if (byte == modem::DLE) {
        data += byte;
      } else if (byte == modem::ETX) {
        ended = true;
      } else {
        codes += byte;
      }
    } else if (byte == modem::DLE) {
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
  // Bytes read past DLE ETX go back to the host, so that the modem's final answer is there for the
  // next read; after a timeout there are none.
  host.Unread(after);
  after.clear();
}

}  // namespace modemsim_test
