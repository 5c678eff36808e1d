// The IS-101 driver's voice streams through a real pseudo-terminal, and what waiting for a silent
// modem costs.
//
//   bench_drivers [Google Benchmark flags]
//
// BM_PlayStream and BM_RecordStream move 1 MB per iteration to and from a peer that keeps up (from
// memory, or through a buffered file with Arg 1). BM_WaitSilentModem waits five seconds with the
// profile's default delays and reports the process's processor time as a share of one core.
//
// Instructions per byte: collect only inside the stream operation and divide by the bytes:
//   valgrind --tool=callgrind --toggle-collect='modem::TIS101::PlayStream*'
//     build/release/bench/bench_drivers --benchmark_filter='PlayStream/0' --benchmark_min_time=0.01
//   callgrind_annotate --inclusive=yes callgrind.out.<pid>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"
#include "platform/rtl/BufferedFileStream.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr int32_t kVoiceBytes = 1 << 20;
constexpr int32_t kBitRate = 8000 * 8;  // 800-byte chunks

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
    char name[256] = {};
    termios raw {};
    cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) std::perror("openpty");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    deviceName_ = name;
    thread_ = std::thread([this] { Run(); });
  }
  ~TPeer() {
    stop_ = true;
    thread_.join();
    ::close(master_);
    ::close(slave_);
  }
  const std::string& DeviceName() const { return deviceName_; }
  int64_t Received() const { return received_.load(); }

  // Sends Bytes once; the call returns at once.
  void Send(const std::string* Bytes) {
    sent_ = 0;
    sending_.store(Bytes);
  }

 private:
  void Run() {
    std::vector<char> buffer(65536);
    while (!stop_) {
      const std::string* bytes = sending_.load();
      pollfd fd {master_, static_cast<short>(POLLIN | (bytes ? POLLOUT : 0)), 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      if (fd.revents & POLLIN) {
        const ssize_t n = ::read(master_, buffer.data(), buffer.size());
        if (n > 0) received_ += n;
      }
      if (bytes && (fd.revents & POLLOUT)) {
        const ssize_t n = ::write(master_, bytes->data() + sent_, bytes->size() - sent_);
        if (n > 0) sent_ += static_cast<size_t>(n);
        if (sent_ == bytes->size()) sending_.store(nullptr);
      }
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::string deviceName_;
  std::atomic<bool> stop_ {false};
  std::atomic<int64_t> received_ {0};
  std::atomic<const std::string*> sending_ {nullptr};
  size_t sent_ = 0;
  std::thread thread_;
};

// A voice modem with an IS-101 driver on the peer's line. Fast delays unless the defaults are asked for.
classes::TOwned<modem::TVoiceModem> OpenModem(const TPeer& Peer, bool DefaultDelays = false) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  modem::TModemProfile& profile = *modem->Profile();
  if (!DefaultDelays) {
    profile.CommandDelay = 0;
    profile.PortReadDelay = 1;
    profile.PortWriteDelay = 1;
    profile.PortInBuffSize = 16384;
    profile.PortOutBuffSize = 16384;
  }
  modem->SetDriver(new modem::TIS101(modem.get()));
  modem->Port()->DeviceName = Peer.DeviceName();
  if (modem->Open() != 0) std::fprintf(stderr, "the port did not open: %s\n", modem->Port()->LastOpenError().c_str());
  return modem;
}

class TTempFile {
 public:
  explicit TTempFile(const std::vector<uint8_t>& Data) {
    rtl::TFileStream out(name_, rtl::fmCreate);
    out.WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
  }
  ~TTempFile() { std::filesystem::remove(name_); }
  const std::string& Name() const { return name_; }

 private:
  std::string name_ = (std::filesystem::temp_directory_path() / ("bench-drivers-" + std::to_string(::getpid()))).string();
};

// Arg 0: from memory; Arg 1: from a file through the buffered file stream.
void BM_PlayStream(benchmark::State& state) {
  TPeer peer;
  auto modem = OpenModem(peer);
  const std::vector<uint8_t> data = VoiceData();
  const TTempFile file(data);
  int64_t framed = 0;
  for (const uint8_t b : data) framed += b == 0x10 ? 2 : 1;
  for (auto _ : state) {
    const int64_t before = peer.Received();
    int32_t result = 0;
    if (state.range(0) == 0) {
      rtl::TMemoryStream stream(data);
      result = modem->PlayStream(stream, kBitRate);
    } else {
      rtl::TBufferedFileStream stream(file.Name(), rtl::fmOpenRead);
      result = modem->PlayStream(stream, kBitRate);
    }
    if (result != 0) state.SkipWithError("PlayStream failed");
    while (peer.Received() < before + framed) std::this_thread::yield();
  }
  state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_PlayStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: into memory; Arg 1: into a file through the buffered file stream.
void BM_RecordStream(benchmark::State& state) {
  TPeer peer;
  auto modem = OpenModem(peer);
  const std::vector<uint8_t> data = VoiceData();
  const std::string framed = Framed(data);
  const TTempFile file({});
  for (auto _ : state) {
    peer.Send(&framed);
    int32_t result = 0;
    if (state.range(0) == 0) {
      rtl::TMemoryStream stream;
      result = modem->RecordStream(stream, kBitRate);
      if (stream.Size() != kVoiceBytes) state.SkipWithError("the recording is incomplete");
    } else {
      rtl::TBufferedFileStream stream(file.Name(), rtl::fmCreate);
      result = modem->RecordStream(stream, kBitRate);
      if (!stream.Flush() || stream.Size() != kVoiceBytes) state.SkipWithError("the recording is incomplete");
    }
    if (result != modem::mrStopped) state.SkipWithError("RecordStream failed");
  }
  state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_RecordStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double CpuMilliseconds() {
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Wait on a modem that sends nothing, with the profile's default delays (75 ms between polls).
void BM_WaitSilentModem(benchmark::State& state) {
  TPeer peer;
  auto modem = OpenModem(peer, true);
  constexpr uint32_t kWaitMs = 5000;
  for (auto _ : state) {
    const double before = CpuMilliseconds();
    if (modem->Wait(kWaitMs) != modem::mrStopped) state.SkipWithError("Wait failed");
    const double used = CpuMilliseconds() - before;
    state.counters["cpu_ms"] = used;
    state.counters["core_percent"] = used / kWaitMs * 100.0;
  }
}
BENCHMARK(BM_WaitSilentModem)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
