// The IS-101 driver's voice streams through a real pseudo-terminal, and what waiting for a silent
// modem costs.
//
//   bench_drivers [Google Benchmark flags]
//
// BM_PlayStream and BM_RecordStream move 1 MB per iteration to and from a peer that keeps up (from
// memory, or through a buffered file with Arg 1). BM_WaitSilentModem waits five seconds with the
// profile's default delays and reports the process's processor time as a share of one core.
// BM_EventReaction times, 50 times per setting, how long a DLE code written on the line takes to reach
// OnEvent while Wait polls: median, 95th percentile and maximum against the read delay plus 5 ms.
//
// Instruction counts of the streams come from bench_counts (bench/run), which repeats them exactly.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/ShortDelays.h"
#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/BufferedFileStream.h"
#include "platform/rtl/Streams.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int32_t kVoiceBytes = 1 << 20;
constexpr int32_t kBitRate = 8000 * 8;  // 800-byte chunks
// Playing follows the line's rate: the engine's work is measured at 100 MB a second, in 1024-byte chunks.
constexpr int32_t kPlayBitRate = 800'000'000;

// Voice data with its share of DLE bytes (one in 256 on average).
std::vector<uint8_t> VoiceData() {
  std::vector<uint8_t> data(kVoiceBytes);
  uint32_t x = 12345;
  for (uint8_t& b : data) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return data;
}

// The same data as the modem frames it: DLE doubled, DLE ETX at the end.
std::string Framed(const std::vector<uint8_t>& Data) {
  std::string out;
  out.reserve(Data.size() + Data.size() / 128 + 2);
  for (const uint8_t b : Data) {
    out += static_cast<char>(b);
    if (b == 0x10) out += static_cast<char>(b);
  }
  return out + "\x10\x03";
}

// The modem's side of a pseudo-terminal: takes everything the engine sends, and sends what it is
// given.
class TPeer {
 public:
  TPeer() {
    thread_ = std::thread([this] { Run(); });
  }
  ~TPeer() {
    stop_ = true;
    thread_.join();
  }
  const std::string& DeviceName() const { return pty_.DeviceName(); }
  int64_t Received() const { return received_.load(); }

  // Sends Bytes once; the call returns at once.
  void Send(const std::string* Bytes) {
    sent_ = 0;
    sending_.store(Bytes);
  }

  // Writes a few bytes on the line from the calling thread, while no Send runs, and gives the moment
  // just before the write.
  std::chrono::steady_clock::time_point WriteNow(std::string_view Bytes) {
    const auto at = std::chrono::steady_clock::now();
    if (::write(pty_.Master(), Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()))
      std::perror("write");
    return at;
  }

 private:
  void Run() {
    std::vector<char> buffer(65536);
    while (!stop_) {
      const std::string* bytes = sending_.load();
      pollfd fd{pty_.Master(), static_cast<short>(POLLIN | (bytes ? POLLOUT : 0)), 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      if (fd.revents & POLLIN) {
        const ssize_t n = ::read(pty_.Master(), buffer.data(), buffer.size());
        if (n > 0) received_ += n;
      }
      if (bytes && (fd.revents & POLLOUT)) {
        const ssize_t n = ::write(pty_.Master(), bytes->data() + sent_, bytes->size() - sent_);
        if (n > 0) sent_ += static_cast<size_t>(n);
        if (sent_ == bytes->size()) sending_.store(nullptr);
      }
    }
  }

  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.raw = true, .nonBlocking = true}};
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> received_{0};
  std::atomic<const std::string*> sending_{nullptr};
  size_t sent_ = 0;
  std::thread thread_;
};

// A voice modem with an IS-101 driver on the peer's line. Fast delays unless the defaults are asked for.
classes::TOwned<modem::TVoiceModem> OpenModem(const TPeer& Peer, bool DefaultDelays = false) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  if (!DefaultDelays) bench::UseShortDelays(*modem->Profile(), 16384);
  modem->SetDriver(new modem::TIS101(modem.get()));
  modem->Port()->DeviceName = Peer.DeviceName();
  if (modem->Open() != 0) {
    std::fprintf(stderr, "the port did not open: %s\n", modem->Port()->LastOpenError().c_str());
    std::exit(1);
  }
  return modem;
}

class TTempFile {
 public:
  explicit TTempFile(const std::vector<uint8_t>& Data) {
    rtl::TFileStream out(name_, rtl::fmCreate);
    out.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
  }
  const std::string& Name() const { return name_; }

 private:
  testsupport::TTempDir dir_{"bench-drivers"};
  std::string name_ = dir_.PathOf("voice.raw");
};

// Arg 0: from memory; Arg 1: from a file through the buffered file stream.
void BM_PlayStream(benchmark::State& State) {
  TPeer peer;
  auto modem = OpenModem(peer);
  const std::vector<uint8_t> data = VoiceData();
  const TTempFile file(data);
  int64_t framed = 0;
  for (const uint8_t b : data) framed += b == 0x10 ? 2 : 1;
  for (auto _ : State) {
    const int64_t before = peer.Received();
    int32_t result = 0;
    if (State.range(0) == 0) {
      rtl::TMemoryStream stream(data);
      result = modem->PlayStream(stream, kPlayBitRate);
    } else {
      rtl::TBufferedFileStream stream(file.Name(), rtl::fmOpenRead);
      result = modem->PlayStream(stream, kPlayBitRate);
    }
    if (result != 0) State.SkipWithError("PlayStream failed");
    while (peer.Received() < before + framed) std::this_thread::yield();
  }
  State.SetBytesProcessed(State.iterations() * kVoiceBytes);
}
BENCHMARK(BM_PlayStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: into memory; Arg 1: into a file through the buffered file stream.
void BM_RecordStream(benchmark::State& State) {
  TPeer peer;
  auto modem = OpenModem(peer);
  const std::vector<uint8_t> data = VoiceData();
  const std::string framed = Framed(data);
  const TTempFile file({});
  for (auto _ : State) {
    peer.Send(&framed);
    int32_t result = 0;
    if (State.range(0) == 0) {
      rtl::TMemoryStream stream;
      result = modem->RecordStream(stream, kBitRate);
      if (stream.Size() != kVoiceBytes) State.SkipWithError("the recording is incomplete");
    } else {
      rtl::TBufferedFileStream stream(file.Name(), rtl::fmCreate);
      result = modem->RecordStream(stream, kBitRate);
      if (!stream.Flush() || stream.Size() != kVoiceBytes) State.SkipWithError("the recording is incomplete");
    }
    if (result != modem::mrStopped) State.SkipWithError("RecordStream failed");
  }
  State.SetBytesProcessed(State.iterations() * kVoiceBytes);
}
BENCHMARK(BM_RecordStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wait on a modem that sends nothing, with the profile's default delays (75 ms between polls).
void BM_WaitSilentModem(benchmark::State& State) {
  TPeer peer;
  auto modem = OpenModem(peer, true);
  constexpr uint32_t kWaitMs = 5000;
  for (auto _ : State) {
    const double before = 1e3 * testsupport::ProcessorSeconds();
    if (modem->Wait(kWaitMs) != modem::mrStopped) State.SkipWithError("Wait failed");
    const double used = 1e3 * testsupport::ProcessorSeconds() - before;
    State.counters["cpu_ms"] = used;
    State.counters["core_percent"] = used / kWaitMs * 100.0;
  }
}
BENCHMARK(BM_WaitSilentModem)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From a DLE code written on the line to OnEvent, while Wait polls with the default profile and the
// read delay of Arg 0. Arg 1 is the code after the DLE ('b' busy tone, '5' a DTMF digit), Arg 2 Wait's
// limit (0 for none). The code is written at a random moment within two read delays of Wait's start,
// so that it meets every point of the polling loop; both limits see the same moments. Time is the
// mean reaction.
void BM_EventReaction(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  TPeer peer;
  auto modem = OpenModem(peer, true);
  const auto delayMs = static_cast<int32_t>(State.range(0));
  modem->Profile()->PortReadDelay = delayMs;
  const char code = static_cast<char>(State.range(1));
  const int32_t expected = code == 'b' ? modem::evBusy : modem::evDTMF;
  const auto limit = static_cast<uint32_t>(State.range(2));

  Clock::time_point handled;
  int32_t seen = 0;
  modem->OnEvent = [&](classes::TObject*, int32_t Event, modem::TEventData&, int32_t& Result) {
    handled = Clock::now();
    seen = Event;
    Result = modem->StopWaiting();
  };

  std::mt19937 random(static_cast<uint32_t>(State.range(0) * 256 + State.range(1)));
  std::uniform_int_distribution<int32_t> offsetUs(0, 2 * delayMs * 1000);
  std::vector<double> reactionsMs;
  for (auto _ : State) {
    seen = 0;
    Clock::time_point written;
    const std::chrono::microseconds offset(offsetUs(random));
    std::thread writer([&] {
      std::this_thread::sleep_for(offset);
      written = peer.WriteNow(std::string{'\x10', code});
    });
    const int32_t result = modem->Wait(limit);
    writer.join();
    if (result != modem::mrStopped || seen != expected) {
      State.SkipWithError("the event did not end the wait");
      break;
    }
    const std::chrono::duration<double> reaction = handled - written;
    State.SetIterationTime(reaction.count());
    reactionsMs.push_back(reaction.count() * 1e3);
  }
  if (reactionsMs.empty()) return;
  std::sort(reactionsMs.begin(), reactionsMs.end());
  const auto at = [&](double Share) {
    const auto rank = static_cast<size_t>(std::ceil(Share * static_cast<double>(reactionsMs.size())));
    return reactionsMs[std::max<size_t>(rank, 1) - 1];
  };
  State.counters["median_ms"] = at(0.5);
  State.counters["p95_ms"] = at(0.95);
  State.counters["max_ms"] = reactionsMs.back();
  State.counters["goal_ms"] = delayMs + 5;
}
BENCHMARK(BM_EventReaction)
    ->ArgNames({"delay_ms", "code", "limit_ms"})
    ->ArgsProduct({{75, 5}, {'b', '5'}, {0, 60000}})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
