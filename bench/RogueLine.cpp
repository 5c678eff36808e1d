// bench_rogue_line: a modem line for measuring what vmodem costs per byte as a whole process
// (bench/vmodem-cost): unlike modemsim, it sends a recording or answer lines as fast as the line takes
// them, so that nothing counted waits for the clock. Prints the pseudo-terminal's name on the first
// line and answers "OK" to every command until SIGTERM or SIGINT.
//   bench_rogue_line record BYTES   AT+VRX: CONNECT, BYTES of voice data (no DLE), DLE ETX, OK
//   bench_rogue_line answer BYTES   AT+LINES: BYTES of caller ID lines (answers no list names), then VCON
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/RogueModem.h"

namespace {

// Seeded voice data of every byte value but DLE, so that the count of bytes can end anywhere without
// cutting a doubled DLE in two.
std::string VoiceData() {
  std::string data;
  uint32_t seed = 12345;
  while (data.size() < 65536) {
    seed = seed * 1103515245u + 12345u;
    const char byte = static_cast<char>(seed >> 24);
    data.push_back(byte == 0x10 ? '\x11' : byte);
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "record" && mode != "answer") {
    std::fprintf(stderr, "usage: bench_rogue_line record|answer BYTES\n");
    return 2;
  }
  const uint64_t bytes = std::strtoull(argv[2], nullptr, 10);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before the modem's thread starts

  testsupport::TRogueModem line;
  if (mode == "record")
    line.When("AT+VRX", "\r\nCONNECT\r\n", VoiceData(), bytes, "\x10\x03\r\nOK\r\n");
  else
    line.When("AT+LINES", "", "\r\nDATE = 0104\r\nTIME = 1030\r\nNMBR = 5551234\r\nNAME = JOHN DOE\r\n",
              bytes, "\r\nVCON\r\n");
  std::printf("%s\n", line.DeviceName().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
