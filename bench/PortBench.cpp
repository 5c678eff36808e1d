// The serial port over a pseudo-terminal: throughput each way, and what an open idle port costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "modem/support/CommPort.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"
#include "tests/support/ProcessorTime.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kTransfer = 1 << 20;

// A pseudo-terminal with a port open on its slave side; the benchmark is the peer on the master.
struct PortOnPty {
  PortOnPty() {
    Pty.CloseSlave();
    Port->DeviceName = Pty.DeviceName();
    Port->Settings.BaudRate = 192;  // 460800
    if (!Port->Open()) Fail(Port->LastOpenError());
  }
  [[noreturn]] static void Fail(const std::string& Why) {
    std::fprintf(stderr, "bench_port: %s\n", Why.c_str());
    std::exit(1);
  }
  const std::shared_ptr<const testsupport::TLockFolder> LockFolder = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal Pty{{.raw = false}};
  const int Master = Pty.Master();
  // Last, so that it closes before the line goes.
  classes::TOwned<modem::TModemPort> Port = classes::MakeOwned<modem::TModemPort>(nullptr);
};

// The caller of the port waits a little when the buffer is full or empty, as the data channel does
// with its delays, only shorter, so that the port's own speed shows.
constexpr auto kCallerPause = 50us;

// Reads from Fd until Count bytes have come, each read into Buffer from its start: the bytes are
// only counted.
void ReadCount(int Fd, std::vector<uint8_t>& Buffer, size_t Count) {
  size_t got = 0;
  while (got < Count) {
    const ssize_t n = ::read(Fd, Buffer.data(), Buffer.size());
    if (n > 0) got += static_cast<size_t>(n);
  }
}

void WriteAll(int Fd, const std::vector<uint8_t>& Data) {
  size_t sent = 0;
  while (sent < Data.size()) {
    const ssize_t n = ::write(Fd, Data.data() + sent, Data.size() - sent);
    if (n > 0) sent += static_cast<size_t>(n);
  }
}

void BM_PortToPeer(benchmark::State& State) {
  PortOnPty pty;
  const std::vector<uint8_t> data(kTransfer, 0x55);
  for (auto _ : State) {
    std::thread peer([&] {
      std::vector<uint8_t> buffer(65536);
      ReadCount(pty.Master, buffer, kTransfer);
    });
    size_t sent = 0;
    while (sent < kTransfer) {
      const uint32_t taken =
          pty.Port->WriteBuffer(data.data() + sent, static_cast<uint32_t>(kTransfer - sent));
      sent += taken;
      if (taken == 0) std::this_thread::sleep_for(kCallerPause);
    }
    peer.join();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kTransfer));
}
BENCHMARK(BM_PortToPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerToPort(benchmark::State& State) {
  PortOnPty pty;
  const std::vector<uint8_t> data(kTransfer, 0xAA);
  std::vector<uint8_t> received(kTransfer);
  for (auto _ : State) {
    std::thread peer([&] { WriteAll(pty.Master, data); });
    size_t got = 0;
    while (got < kTransfer) {
      const uint32_t moved =
          pty.Port->ReadBuffer(received.data() + got, static_cast<uint32_t>(kTransfer - got));
      got += moved;
      if (moved == 0) std::this_thread::sleep_for(kCallerPause);
    }
    peer.join();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kTransfer));
}
BENCHMARK(BM_PeerToPort)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the two above: the same megabyte through the same kind of pseudo-terminal by a bare
// read and write loop on the slave side, without the port. The port's figures are given as shares of
// these, measured in the same run (bench/run).
void BM_BareToPeer(benchmark::State& State) {
  serial::PseudoTerminal pty;
  const std::vector<uint8_t> data(kTransfer, 0x55);
  for (auto _ : State) {
    std::thread peer([&] {
      std::vector<uint8_t> buffer(65536);
      ReadCount(pty.Master(), buffer, kTransfer);
    });
    WriteAll(pty.Slave(), data);
    peer.join();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kTransfer));
}
BENCHMARK(BM_BareToPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerToBare(benchmark::State& State) {
  serial::PseudoTerminal pty;
  const std::vector<uint8_t> data(kTransfer, 0xAA);
  std::vector<uint8_t> buffer(kTransfer);
  for (auto _ : State) {
    std::thread peer([&] { WriteAll(pty.Master(), data); });
    ReadCount(pty.Slave(), buffer, kTransfer);
    peer.join();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kTransfer));
}
BENCHMARK(BM_PeerToBare)->Unit(benchmark::kMillisecond)->UseRealTime();

// The processor time the whole process uses over ten seconds while an open port has nothing to do.
void BM_IdlePortCpu(benchmark::State& State) {
  PortOnPty pty;
  for (auto _ : State) {
    const double before = 1e3 * testsupport::ProcessorSeconds();
    std::this_thread::sleep_for(10s);
    State.counters["cpu_ms"] = 1e3 * testsupport::ProcessorSeconds() - before;
  }
}
BENCHMARK(BM_IdlePortCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
