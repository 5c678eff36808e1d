// Many voice modems in one process: N modems (1, 8, 32, 64), each on its own simulated modem (a
// modemsim process of its own), all recording at the line rate at once, each on a thread of its own
// with the profile's default delays. Prints the processor time of this process per modem and second of
// recording (it should not grow with N), the threads per modem, and what an open port that has nothing
// to do costs, per port, as a share of one core.
//
//   bench_scale [SECONDS]     SECONDS of recording per round (default 3); idle ports are watched 5 s
//
// Processor time is this process's own; the simulators are other processes and do not count.

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/Streams.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int32_t kLineBytesPerSecond = 8000;  // the simulator's default: 8000 samples of 8 bits
constexpr int32_t kBitRate = kLineBytesPerSecond * 8;

[[noreturn]] void Fail(const std::string& Why) {
  std::fprintf(stderr, "bench_scale: %s\n", Why.c_str());
  std::exit(1);
}

int ThreadCount() {
  int n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// A modemsim process speaking IS-101, its output in Dir; ended when this goes.
class TSimulator {
 public:
  TSimulator(const testsupport::TTempDir& Dir, int Index)
      : process_(MODEMSIM_PATH, {"--type", "is101"}, Dir.Path(), "modemsim" + std::to_string(Index)) {
    // The first line of its output is the device.
    if (!process_.AwaitOut("\n", std::chrono::seconds(10))) Fail("modemsim named no device");
    const std::string out = process_.Out();
    device_ = out.substr(0, out.find('\n'));
  }
  const std::string& Device() const { return device_; }

 private:
  testsupport::TChildProcess process_;
  std::string device_;
};

// A voice modem on Device with the default profile, apart from the echo the simulator gives; null
// when the port does not open.
classes::TOwned<modem::TVoiceModem> OpenModem(const std::string& Device, int32_t RecordSeconds) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  modem->Profile()->RecMaxLen = RecordSeconds;
  modem->Profile()->CommandEcho = true;
  modem->SetDriver(new modem::TIS101(modem.get()));
  modem->Port()->DeviceName = Device;
  if (modem->Open() != 0) {
    std::fprintf(stderr, "bench_scale: the port did not open: %s\n", modem->Port()->LastOpenError().c_str());
    modem.reset();
  }
  return modem;
}

struct TRound {
  double CpuSeconds = 0;
  int ThreadsWhileRecording = 0;
  int64_t BytesRecorded = 0;
  bool Failed = false;
};

// N modems record SECONDS each, started together; the processor time is taken from the moment all of
// them have started recording until the last has stopped.
TRound Record(int N, int32_t Seconds) {
  const testsupport::TTempDir dir("bench-scale");
  std::vector<std::unique_ptr<TSimulator>> simulators;
  for (int i = 0; i < N; ++i) simulators.push_back(std::make_unique<TSimulator>(dir, i));
  std::barrier started(N + 1);
  std::barrier ended(N + 1);
  std::atomic<int64_t> bytes{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < N; ++i)
    threads.emplace_back([&, i] {
      auto modem = OpenModem(simulators[static_cast<size_t>(i)]->Device(), Seconds);
      const bool ready = modem && modem->VoiceModeOn() == 0 && modem->StartRecordStream() == 0;
      if (!ready) failed = true;
      started.arrive_and_wait();
      rtl::TMemoryStream stream;
      if (ready && modem->RecordStream(stream, kBitRate) != modem::mrStopped) failed = true;
      bytes += stream.Size();
      ended.arrive_and_wait();
      if (ready) modem->StopRecordStream();
    });
  started.arrive_and_wait();
  const double before = testsupport::ProcessorSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int threadCount = ThreadCount();
  ended.arrive_and_wait();
  const double used = testsupport::ProcessorSeconds() - before;
  for (std::thread& t : threads) t.join();
  return {used, threadCount, bytes.load(), failed.load()};
}

// N open ports with nothing to do, watched for SECONDS.
double IdleCpuSeconds(int N, int Seconds) {
  const testsupport::TTempDir dir("bench-scale");
  std::vector<std::unique_ptr<TSimulator>> simulators;
  std::vector<classes::TOwned<modem::TVoiceModem>> modems;
  for (int i = 0; i < N; ++i) {
    simulators.push_back(std::make_unique<TSimulator>(dir, i));
    modems.push_back(OpenModem(simulators.back()->Device(), 0));
    if (!modems.back()) return -1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const double before = testsupport::ProcessorSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(Seconds));
  return testsupport::ProcessorSeconds() - before;
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t seconds = argc > 1 ? std::atoi(argv[1]) : 3;
  if (seconds < 1) Fail("SECONDS must be at least 1");
  const int baseThreads = ThreadCount();
  std::printf("%-8s %14s %18s %14s %18s\n", "modems", "cpu ms total", "cpu ms/modem/s", "threads/modem",
              "bytes/modem/s");
  double alone = 0, dearest = 0;  // per modem: with one modem, and the most with more
  for (const int n : {1, 8, 32, 64}) {
    const TRound round = Record(n, seconds);
    if (round.Failed) {
      std::fprintf(stderr, "bench_scale: a modem of %d did not record\n", n);
      return 1;
    }
    std::printf("%-8d %14.1f %18.2f %14.1f %18.0f\n", n, round.CpuSeconds * 1e3,
                round.CpuSeconds * 1e3 / n / seconds,
                static_cast<double>(round.ThreadsWhileRecording - baseThreads) / n,
                static_cast<double>(round.BytesRecorded) / n / seconds);
    const double perModem = round.CpuSeconds / n;
    if (n == 1)
      alone = perModem;
    else
      dearest = std::max(dearest, perModem);
  }
  // Flat: no modem costs more because others run beside it.
  std::printf(
      "processor time per modem with 8 to 64 beside each other: at most %.2fx that of one alone "
      "(goal at most 1.2x): %s\n",
      dearest / alone, dearest <= 1.2 * alone ? "yes" : "NO");
  constexpr int kIdleSeconds = 5;
  constexpr int kIdlePorts = 64;
  const double idle = IdleCpuSeconds(kIdlePorts, kIdleSeconds);
  if (idle < 0) return 1;
  const double idleShare = idle / kIdleSeconds / kIdlePorts * 100.0;
  std::printf("idle: %d open ports, %.2f ms in %d s: %.6f %% of a core per port (goal under 0.1 %%): %s\n",
              kIdlePorts, idle * 1e3, kIdleSeconds, idleShare, idleShare < 0.1 ? "yes" : "NO");
  return 0;
}
