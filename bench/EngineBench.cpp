// The voice-modem engine's data paths through a real pseudo-terminal: voice data written and read in
// chunks, answer lines read character by character (with their trace), and the event ring.
//
//   bench_engine [Google Benchmark flags]
//
// Instruction counts of these paths come from bench_counts (bench/run), which repeats them exactly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/ShortDelays.h"
#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"

namespace {

// The master side of a pseudo-terminal, drained or fed by a thread of its own.
class TLine {
 public:
  TLine() = default;
  ~TLine() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  const std::string& DeviceName() const { return pty_.DeviceName(); }

  void Drain() {
    thread_ = std::thread([this] {
      char buffer[8192];
      while (!stop_) {
        pollfd fd{pty_.Master(), POLLIN, 0};
        if (::poll(&fd, 1, 20) > 0 && ::read(pty_.Master(), buffer, sizeof buffer) <= 0)
          std::this_thread::yield();
      }
    });
  }
  // Sends Bytes from the calling thread.
  void SendNow(const std::string& Bytes) {
    [[maybe_unused]] const ssize_t sent = ::write(pty_.Master(), Bytes.data(), Bytes.size());
  }
  // Sends Pattern again and again, as fast as the engine takes it.
  void Feed(std::string Pattern) {
    thread_ = std::thread([this, pattern = std::move(Pattern)] {
      std::string block;
      while (block.size() < 4096) block += pattern;
      while (!stop_) {
        pollfd fd{pty_.Master(), POLLOUT, 0};
        if (::poll(&fd, 1, 20) <= 0) continue;
        // A short write only slows the feed down.
        [[maybe_unused]] const ssize_t sent = ::write(pty_.Master(), block.data(), block.size());
      }
    });
  }

 private:
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.raw = true, .nonBlocking = true}};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

classes::TOwned<modem::TVoiceModem> OpenModem(const TLine& Line) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  bench::UseShortDelays(*modem->Profile(), 16384);
  modem->Port()->DeviceName = Line.DeviceName();
  if (modem->Open() != 0) {
    std::fprintf(stderr, "the port did not open: %s\n", modem->Port()->LastOpenError().c_str());
    std::exit(1);
  }
  return modem;
}

// One tenth of a second of 8-bit voice at 8000 samples a second, as the drivers send it.
void BM_WriteVoiceData(benchmark::State& State) {
  TLine line;
  line.Drain();
  auto modem = OpenModem(line);
  const std::vector<char> chunk(static_cast<size_t>(State.range(0)), 0x55);
  for (auto _ : State)
    benchmark::DoNotOptimize(modem->Write(chunk.data(), static_cast<int32_t>(chunk.size())));
  State.SetBytesProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_WriteVoiceData)->Arg(800)->Arg(1024)->UseRealTime();

void BM_ReadVoiceData(benchmark::State& State) {
  TLine line;
  line.Feed(std::string(64, 0x55));
  auto modem = OpenModem(line);
  std::vector<char> buffer(static_cast<size_t>(State.range(0)));
  int64_t bytes = 0;
  for (auto _ : State) bytes += modem->Read(buffer.data(), static_cast<int32_t>(buffer.size()));
  State.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadVoiceData)->Arg(1024)->UseRealTime();

// Answer lines as a modem sends them, one at a time: each character is read, traced and matched.
void BM_ReadAnswerLines(benchmark::State& State) {
  const std::string answer = "\r\nCONNECT 38400\r\n";
  TLine line;
  auto modem = OpenModem(line);
  std::string text;
  for (auto _ : State) {
    line.SendNow(answer);
    benchmark::DoNotOptimize(modem->ReadString(text));
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_ReadAnswerLines)->UseRealTime();

// A driver that leaves every event to the voice modem, as the real ones do.
class TPassingDriver : public modem::TNoModem {
 public:
  using TNoModem::TNoModem;
  int32_t HandleEvent(int32_t, modem::TEventData&) override { return modem::mrNotHandled; }
};

// Queuing an event and handling it: the ring, the dispatch and its level-5 messages.
void BM_EventRing(benchmark::State& State) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  modem->SetDriver(new TPassingDriver(modem.get()));
  modem->OnEvent = [](classes::TObject*, int32_t, modem::TEventData&, int32_t& Result) { Result = 0; };
  for (auto _ : State) {
    modem->QueueEvent(std::make_unique<modem::TModemEvent>(modem::evDTMF, '5'));
    benchmark::DoNotOptimize(modem->ProcessEvents());
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_EventRing);

}  // namespace

BENCHMARK_MAIN();
