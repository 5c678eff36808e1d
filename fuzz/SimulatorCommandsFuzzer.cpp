// fuzz_modemsim_commands: the simulator's modem (command lines, the AT command parser, both command
// sets, playing and recording) fed arbitrary host bytes. The first byte picks the command set and how
// the input is cut into reads; between reads the clock moves on 30 ms and what is due runs, so delayed
// results and recorded data come out as they would. The modem must take every byte without fault and
// its output must stay bounded (the host reads it after each read).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "tools/modemsim/Clock.h"
#include "tools/modemsim/Is101Dialect.h"
#include "tools/modemsim/Modem.h"
#include "tools/modemsim/RecordSource.h"
#include "tools/modemsim/TrafficLog.h"
#include "tools/modemsim/UsRoboticsDialect.h"

namespace {

// Recording paces its output and a result line is short: far below this after one step.
constexpr size_t kOutputLimit = 64 * 1024;

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_modemsim_commands: %s\n", What.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t control = Data[0];
  std::string_view input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  std::unique_ptr<modemsim::Dialect> dialect;
  if (control & 1)
    dialect = std::make_unique<modemsim::UsRoboticsDialect>();
  else
    dialect = std::make_unique<modemsim::Is101Dialect>();
  modemsim::TrafficLog log;
  modemsim::Modem modem(std::move(dialect), modemsim::RecordSource::Tone(1000), log);
  const size_t chunk = 1 + (control >> 1) % 64;
  modemsim::TimePoint now{};
  while (!input.empty()) {
    const size_t take = std::min(chunk, input.size());
    modem.Receive(input.substr(0, take), now);
    input.remove_prefix(take);
    now += modemsim::Milliseconds(30);
    modem.Tick(now);
    if (modem.Output().size() > kOutputLimit) Fail("output grows without bound");
    modem.Consumed(modem.Output().size());
  }
  return 0;
}
