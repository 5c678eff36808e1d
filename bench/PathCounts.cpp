// The data paths counted in instructions: one operation, always the same seeded input, run once inside
// a function of its own (Counted) that callgrind collects alone:
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Counted*'
//            build/release/bench/bench_counts PATH
//
// PATH is record (RecordStream of 256 KiB into memory), play (PlayStream of 256 KiB from memory),
// readstring (ReadString of 256 answer lines) or event (512 DTMF codes on the line, each read by
// ReadString, queued by the driver's HandleDLE and handed to OnEvent by ProcessEvents). The program prints
// what the counted part handled ("bytes N" or "events N"); the collected instructions divided by N are the
// figure (bench/run does that). Nothing in the counted part waits for time: the input is on the line before
// it starts (a recording's sender keeps ahead of the reader), and no debug handler, log file or trace handler
// listens.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/ShortDelays.h"
#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "platform/rtl/Streams.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"

namespace {

constexpr uint32_t kSeed = 20261218;
constexpr int32_t kVoiceBytes = 256 * 1024;
constexpr int32_t kBitRate = 8000 * 8;  // 800-byte chunks
// Playing follows the line's rate: the engine's work is measured at 100 MB a second, in 1024-byte chunks.
constexpr int32_t kPlayBitRate = 800'000'000;
constexpr int kLines = 256;
constexpr int kEvents = 512;

[[noreturn]] void Fail(const std::string& Why) {
  std::fprintf(stderr, "bench_counts: %s\n", Why.c_str());
  std::exit(1);
}

// Voice data from the seed, with its share of DLE bytes.
std::vector<uint8_t> VoiceData() {
  std::mt19937 random(kSeed);
  std::vector<uint8_t> data(kVoiceBytes);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  return data;
}

// The modem's side of a pseudo-terminal: takes everything the engine sends, and sends what it is
// given, from a thread of its own.
class TPeer {
 public:
  TPeer() : thread_([this] { Run(); }) {}
  ~TPeer() {
    stop_ = true;
    thread_.join();
  }
  const std::string& DeviceName() const { return pty_.DeviceName(); }

  // Sends Bytes from the peer's thread, as fast as the line takes them.
  void Send(std::string Bytes) {
    std::lock_guard lock(sendLock_);
    pending_ += Bytes;
  }
  // Sends Bytes (they fit the line's buffers) and returns once the port has taken all of them in.
  void SendAndSettle(const std::string& Bytes, modem::TModemPort& Port) {
    Send(Bytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      int queued = -1;
      bool sent = false;
      {
        std::lock_guard lock(sendLock_);
        sent = pending_.empty();
      }
      if (sent && Port.InputPending() && ::ioctl(pty_.Slave(), FIONREAD, &queued) == 0 && queued == 0) break;
      if (std::chrono::steady_clock::now() > deadline) Fail("the port did not take the input in");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The receive worker appends what it read right after the read: give it that moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }

 private:
  void Run() {
    std::vector<char> buffer(65536);
    while (!stop_) {
      bool sending = false;
      {
        std::lock_guard lock(sendLock_);
        sending = !pending_.empty();
      }
      pollfd fd{pty_.Master(), static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
      if (::poll(&fd, 1, 5) <= 0) continue;
      if (fd.revents & POLLIN) {
        [[maybe_unused]] const ssize_t drained = ::read(pty_.Master(), buffer.data(), buffer.size());
      }
      if (fd.revents & POLLOUT) {
        std::lock_guard lock(sendLock_);
        const ssize_t n = ::write(pty_.Master(), pending_.data(), pending_.size());
        if (n > 0) pending_.erase(0, static_cast<size_t>(n));
      }
    }
  }

  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.nonBlocking = true}};
  std::atomic<bool> stop_{false};
  std::mutex sendLock_;
  std::string pending_;
  std::thread thread_;  // last: it starts at once and uses the members above
};

// A voice modem with an IS-101 driver on the peer's line, with short delays and large buffers.
classes::TOwned<modem::TVoiceModem> OpenModem(const TPeer& Peer) {
  auto modem = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  bench::UseShortDelays(*modem->Profile(), 32768);
  modem->SetDriver(new modem::TIS101(modem.get()));
  modem->Port()->DeviceName = Peer.DeviceName();
  if (modem->Open() != 0) Fail("the port did not open: " + modem->Port()->LastOpenError());
  return modem;
}

[[gnu::noinline]] int32_t CountedRecord(modem::TVoiceModem& Modem, rtl::TStream& Stream) {
  return Modem.RecordStream(Stream, kBitRate);
}

[[gnu::noinline]] int32_t CountedPlay(modem::TVoiceModem& Modem, rtl::TStream& Stream) {
  return Modem.PlayStream(Stream, kPlayBitRate);
}

[[gnu::noinline]] int64_t CountedReadString(modem::TVoiceModem& Modem, int Lines) {
  std::string line;
  int64_t read = 0;
  for (int i = 0; i < Lines; ++i)
    if (Modem.ReadString(line) == modem::mrOk) read += static_cast<int64_t>(line.size());
  return read;
}

// One event after the other, as they come from a line: the code read, queued and handled.
[[gnu::noinline]] int CountedEvents(modem::TVoiceModem& Modem, int Events) {
  std::string before;
  int handled = 0;
  for (int i = 0; i < Events; ++i)
    if (Modem.ReadString(before) == modem::mrOk && Modem.ProcessEvents() == modem::mrOk) ++handled;
  return handled;
}

int Record() {
  TPeer peer;
  auto modem = OpenModem(peer);
  std::string framed;
  for (const uint8_t b : VoiceData()) {
    framed += static_cast<char>(b);
    if (b == 0x10) framed += static_cast<char>(b);
  }
  framed += "\x10\x03";
  // The sender starts ahead and stays ahead: the reader under callgrind is far slower than the line.
  peer.SendAndSettle(framed.substr(0, 16384), *modem->Port());
  peer.Send(framed.substr(16384));
  rtl::TMemoryStream stream;
  if (CountedRecord(*modem, stream) != modem::mrStopped || stream.Size() != kVoiceBytes)
    Fail("the recording is incomplete");
  std::printf("bytes %d\n", kVoiceBytes);
  return 0;
}

int Play() {
  TPeer peer;
  auto modem = OpenModem(peer);
  rtl::TMemoryStream stream(VoiceData());
  if (CountedPlay(*modem, stream) != modem::mrOk) Fail("PlayStream failed");
  std::printf("bytes %d\n", kVoiceBytes);
  return 0;
}

// Answer lines as a modem sends them, each with its CR LF before and after.
int ReadString() {
  TPeer peer;
  auto modem = OpenModem(peer);
  const std::vector<std::string> answers = {"OK", "CONNECT 38400", "RING", "VCON", "NO CARRIER", "ERROR"};
  std::mt19937 random(kSeed);
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    std::string line = answers[random() % answers.size()];
    if (line == "RING") line += " " + std::to_string(random() % 1000);
    text += "\r\n" + line + "\r\n";
  }
  peer.SendAndSettle(text, *modem->Port());
  const int64_t read = CountedReadString(*modem, kLines);
  if (modem->Port()->InputPending()) Fail("not every line was read");
  std::printf("bytes %zu\nline_bytes %lld\n", text.size(), static_cast<long long>(read));
  return 0;
}

// DTMF codes on the line, each handled by OnEvent.
int Event() {
  TPeer peer;
  auto modem = OpenModem(peer);
  int handled = 0;
  modem->OnEvent = [&](classes::TObject*, int32_t, modem::TEventData&, int32_t& Result) {
    ++handled;
    Result = modem::mrOk;
  };
  std::mt19937 random(kSeed);
  std::string codes;
  for (int i = 0; i < kEvents; ++i) codes += std::string{'\x10', static_cast<char>('0' + random() % 10)};
  peer.SendAndSettle(codes, *modem->Port());
  if (CountedEvents(*modem, kEvents) != kEvents || handled != kEvents) Fail("not every event was handled");
  std::printf("events %d\n", kEvents);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view path = argc == 2 ? argv[1] : "";
  if (path == "record") return Record();
  if (path == "play") return Play();
  if (path == "readstring") return ReadString();
  if (path == "event") return Event();
  std::fprintf(stderr, "usage: bench_counts record|play|readstring|event\n");
  return 2;
}
