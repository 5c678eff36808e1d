#include "modem/support/CommPort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "modem/support/ModemProfile.h"
#include "modem/support/SupportClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/Eventually.h"
#include "tests/support/LockFolder.h"
#include "tests/support/ProcessorTime.h"

namespace {

using classes::MakeOwned;
using classes::TObject;
using classes::TOwned;
using modem::TModemPort;
using modem::TModemProfile;
using namespace std::chrono_literals;

constexpr auto kPatience = 20s;

// Waits until Condition holds or kPatience has passed; the result is the condition's last value.
template <typename F>
bool Eventually(F Condition) {
  return testsupport::Eventually(Condition, kPatience, 1ms);
}

// A byte sequence that does not repeat with any buffer size used here.
std::vector<uint8_t> Pattern(size_t Size, uint8_t Seed) {
  std::vector<uint8_t> bytes(Size);
  for (size_t i = 0; i < Size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251 + Seed);
  return bytes;
}

// A pseudo-terminal whose master side the test holds; the port opens the slave by its name.
class CommPortTest : public ::testing::Test {
 protected:
  void SetUp() override { port_->DeviceName = device_; }
  void TearDown() override { port_.reset(); }

  void CloseMaster() { pty_.CloseMaster(); }

  // What the peer sends: waits until the port's side has taken all of it, or kPatience has passed.
  void PeerSends(const std::vector<uint8_t>& Bytes) const {
    size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (done < Bytes.size() && std::chrono::steady_clock::now() < deadline) {
      pollfd peer{pty_.Master(), POLLOUT, 0};
      if (::poll(&peer, 1, 100) <= 0) continue;
      const ssize_t n = ::write(pty_.Master(), Bytes.data() + done, Bytes.size() - done);
      if (n > 0) done += static_cast<size_t>(n);
    }
    EXPECT_EQ(done, Bytes.size());
  }

  // What the peer receives, up to Size bytes, reading at most Chunk at a time.
  std::vector<uint8_t> PeerReceives(size_t Size, size_t Chunk = 65536,
                                    std::chrono::milliseconds Pause = 0ms) const {
    std::vector<uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (got.size() < Size && std::chrono::steady_clock::now() < deadline) {
      pollfd peer{pty_.Master(), POLLIN, 0};
      if (::poll(&peer, 1, 100) <= 0) continue;
      uint8_t buffer[65536];
      const ssize_t n = ::read(pty_.Master(), buffer, std::min({Chunk, sizeof buffer, Size - got.size()}));
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
      if (Pause > 0ms) std::this_thread::sleep_for(Pause);
    }
    return got;
  }

  termios SlaveLine() const {
    termios tio{};
    ::tcgetattr(pty_.Slave(), &tio);
    return tio;
  }

  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.raw = false, .nonBlocking = true}};  // the slave stays open between openings
  const std::string device_ = pty_.DeviceName();
  TOwned<TModemPort> port_ = MakeOwned<TModemPort>(nullptr);
};

TEST_F(CommPortTest, ANewPortIsClosedAndRefusesReadsAndWrites) {
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_FALSE(port_->InputPending());
  uint8_t buffer[8] = {};
  EXPECT_EQ(port_->Read(buffer, 8), -1);
  EXPECT_EQ(port_->Write(buffer, 8), -1);
  EXPECT_EQ(port_->ReadBuffer(buffer, 8), 0u);
  EXPECT_EQ(port_->WriteBuffer(buffer, 8), 0u);
  port_->PurgeOutput();
  int closes = 0;
  port_->OnClose = [&](TObject*) { ++closes; };
  port_->Close();
  EXPECT_EQ(closes, 0);
}

TEST_F(CommPortTest, ReceivedBytesAreReadFromTheFrontOfTheBuffer) {
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  EXPECT_TRUE(port_->IsOpen());
  EXPECT_EQ(port_->LastOpenError(), "");
  const std::vector<uint8_t> sent = Pattern(10, 1);
  PeerSends(sent);
  // The peer's one write reaches the line in one piece, so the first byte the port holds brings all ten.
  ASSERT_TRUE(Eventually([&] { return port_->InputPending(); }));
  uint8_t buffer[100] = {};
  EXPECT_EQ(port_->Read(buffer, 0), 0);
  ASSERT_EQ(port_->ReadBuffer(buffer, 4), 4u);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), std::vector<uint8_t>(sent.begin(), sent.begin() + 4));
  EXPECT_TRUE(port_->InputPending());
  ASSERT_EQ(port_->Read(buffer, 100), 6);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 6), std::vector<uint8_t>(sent.begin() + 4, sent.end()));
  EXPECT_FALSE(port_->InputPending());
  EXPECT_EQ(port_->Read(buffer, 100), 0);
}

TEST_F(CommPortTest, AWriteTakesWhatFitsAndPurgeDropsWhatWasNotSent) {
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  // With output suspended the device takes nothing, so the send buffer only fills.
  ASSERT_EQ(::tcflow(pty_.Slave(), TCOOFF), 0);
  const std::vector<uint8_t> dropped = Pattern(5000, 2);
  EXPECT_EQ(port_->WriteBuffer(dropped.data(), 5000), 4096u);
  EXPECT_EQ(port_->WriteBuffer(dropped.data(), 1), 0u);
  EXPECT_EQ(port_->Write(dropped.data(), 1), 0);
  port_->PurgeOutput();
  const std::vector<uint8_t> kept = Pattern(10, 3);
  EXPECT_EQ(port_->Write(kept.data(), 10), 10);
  ASSERT_EQ(::tcflow(pty_.Slave(), TCOON), 0);
  EXPECT_EQ(PeerReceives(10), kept);
  // Nothing of the purged bytes follows.
  pollfd peer{pty_.Master(), POLLIN, 0};
  EXPECT_EQ(::poll(&peer, 1, 50), 0);
}

TEST_F(CommPortTest, CloseStopsEverythingOnceAndReleasesTheDevice) {
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  std::vector<TObject*> closes;
  int lineErrors = 0;
  port_->OnClose = [&](TObject* Sender) { closes.push_back(Sender); };
  port_->OnLineError = [&](int32_t) { ++lineErrors; };
  port_->Close();
  port_->Close();
  EXPECT_EQ(closes, std::vector<TObject*>{port_.get()});
  EXPECT_FALSE(port_->IsOpen());
  uint8_t byte = 0;
  EXPECT_EQ(port_->Read(&byte, 1), -1);
  EXPECT_EQ(port_->Write(&byte, 1), -1);
  EXPECT_EQ(lineErrors, 0);
  // The device and its lock are free again, and the port opens anew.
  auto other = MakeOwned<TModemPort>(nullptr);
  other->DeviceName = device_;
  ASSERT_TRUE(other->Open()) << other->LastOpenError();
  other->Close();
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  // Destroying an open port closes it.
  port_.reset();
  EXPECT_EQ(closes.size(), 2u);
}

TEST_F(CommPortTest, ASecondOpenOfTheDeviceIsRefusedNamingTheOwner) {
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  auto second = MakeOwned<TModemPort>(nullptr);
  second->DeviceName = device_;
  EXPECT_FALSE(second->Open());
  EXPECT_FALSE(second->IsOpen());
  const std::string& why = second->LastOpenError();
  EXPECT_NE(why.find(device_), std::string::npos) << why;
  // The lock file in the test's lock folder names the owner.
  EXPECT_NE(why.find("locked by process " + std::to_string(::getpid())), std::string::npos) << why;
  // The refused port touched nothing of the owner's.
  const std::vector<uint8_t> sent = Pattern(3, 4);
  EXPECT_EQ(port_->Write(sent.data(), 3), 3);
  EXPECT_EQ(PeerReceives(3), sent);
}

TEST_F(CommPortTest, TheLineComesFromTheProfileOrFromThePortsOwnSettings) {
  auto profile = MakeOwned<TModemProfile>(nullptr);
  profile->PortBaudRate = 115200;
  profile->PortParity = 2;
  profile->PortDataBits = 7;
  profile->PortStopBits = 1;
  profile->PortInBuffSize = 32768;
  profile->PortOutBuffSize = 100;
  port_->SetProfile(profile.get());
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  // A pseudo-terminal always carries eight data bits without parity; the rate, the stop bits and
  // the flow control it keeps.
  termios line = SlaveLine();
  EXPECT_EQ(::cfgetospeed(&line), B115200);
  EXPECT_EQ(line.c_cflag & (CSTOPB | CRTSCTS), CSTOPB | CRTSCTS);
  EXPECT_EQ(line.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(port_->ReceiveBufferSize(), 32768);
  EXPECT_EQ(port_->SendBufferSize(), 100);

  port_->SetProfile(nullptr);
  port_->Settings.BaudRate = 8;  // 19200
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  line = SlaveLine();
  EXPECT_EQ(::cfgetospeed(&line), B19200);
  EXPECT_EQ(line.c_cflag & (CSTOPB | CRTSCTS), CRTSCTS);
}

TEST_F(CommPortTest, SettingsTheLineCannotHaveAreRefusedAndThePortStaysClosed) {
  struct Case {
    const char* What;
    void (*Set)(TModemProfile&);
    const char* Message;
  };
  const Case cases[] = {
      {"unsupported rate", [](TModemProfile& P) { P.PortBaudRate = 12345; },
       "Baud rate 12345 is not supported"},
      {"nine data bits", [](TModemProfile& P) { P.PortDataBits = 9; }, "Data bits must be 5 to 8, not 9"},
      {"parity code 5", [](TModemProfile& P) { P.PortParity = 5; }, "Parity code 5 is not 0 to 4"},
      {"empty receive buffer", [](TModemProfile& P) { P.PortInBuffSize = 0; },
       "The receive buffer size 0 is not 1 to 32768"},
      {"send buffer too large", [](TModemProfile& P) { P.PortOutBuffSize = 32769; },
       "The send buffer size 32769 is not 1 to 32768"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto profile = MakeOwned<TModemProfile>(nullptr);
    c.Set(*profile);
    port_->SetProfile(profile.get());
    EXPECT_FALSE(port_->Open());
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_EQ(port_->LastOpenError(), c.Message);
    uint8_t byte = 0;
    EXPECT_EQ(port_->Write(&byte, 1), -1);
  }
}

TEST_F(CommPortTest, ADeviceThatCannotBeOpenedKeepsTheSystemsMessage) {
  port_->DeviceName = "/dev/velmora-no-such-device";
  EXPECT_FALSE(port_->Open());
  EXPECT_EQ(port_->LastOpenError(), "/dev/velmora-no-such-device: No such file or directory");
  // Without a device name the port number names the device.
  port_->DeviceName.clear();
  port_->Settings.Port = 200;
  EXPECT_FALSE(port_->Open());
  EXPECT_EQ(port_->LastOpenError().rfind("/dev/ttyS199: ", 0), 0u) << port_->LastOpenError();
  port_->Settings.Port = 0;
  EXPECT_FALSE(port_->Open());
  EXPECT_EQ(port_->LastOpenError(), "Serial port 0 does not exist: port numbers start at 1");
  // A failed opening closes what was open before.
  port_->DeviceName = device_;
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  port_->DeviceName = "/dev/velmora-no-such-device";
  EXPECT_FALSE(port_->Open());
  EXPECT_FALSE(port_->IsOpen());
}

TEST_F(CommPortTest, APeerThatGoesAwayIsReportedOnceWithoutSpinning) {
  std::atomic<int> reports = 0;
  std::atomic<int32_t> error = 0;
  port_->OnLineError = [&](int32_t Error) {
    error = Error;
    ++reports;
  };
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  const std::vector<uint8_t> pending = Pattern(5, 5);
  EXPECT_EQ(port_->Write(pending.data(), 5), 5);
  CloseMaster();
  ASSERT_TRUE(Eventually([&] { return reports > 0; }));
  EXPECT_EQ(error, EIO);
  // A worker that kept meeting the hang-up would burn the processor here and report again.
  const double before = testsupport::ProcessorSeconds();
  std::this_thread::sleep_for(300ms);
  EXPECT_LT(testsupport::ProcessorSeconds() - before, 0.15);
  const std::vector<uint8_t> more = Pattern(100, 6);
  port_->Write(more.data(), 100);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(reports, 1);
  int closes = 0;
  port_->OnClose = [&](TObject*) { ++closes; };
  port_->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(reports, 1);
}

TEST_F(CommPortTest, AMegabyteEachWayArrivesIntactPastSlowReaders) {
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  constexpr size_t kSize = 1 << 20;
  const std::vector<uint8_t> toPeer = Pattern(kSize, 7);
  const std::vector<uint8_t> toPort = Pattern(kSize, 8);

  std::vector<uint8_t> peerGot;
  // The peer reads in small pieces with pauses, so the port's send side backs up.
  std::thread peerReader([&] { peerGot = PeerReceives(kSize, 1000, 1ms); });
  std::thread peerWriter([&] { PeerSends(toPort); });

  // Both directions from the port's one thread, as the data channel does it; the port reads slowly
  // too, a few hundred bytes at a time with a pause now and then.
  std::vector<uint8_t> portGot(kSize);
  size_t sent = 0;
  size_t received = 0;
  const auto deadline = std::chrono::steady_clock::now() + 2 * kPatience;
  while ((sent < kSize || received < kSize) && std::chrono::steady_clock::now() < deadline) {
    const uint32_t taken = port_->WriteBuffer(toPeer.data() + sent, static_cast<uint32_t>(kSize - sent));
    const uint32_t moved = port_->ReadBuffer(portGot.data() + received,
                                             static_cast<uint32_t>(std::min<size_t>(700, kSize - received)));
    sent += taken;
    received += moved;
    if ((taken == 0 && moved == 0) || received % 8192 < moved) std::this_thread::sleep_for(200us);
  }
  peerWriter.join();
  peerReader.join();
  EXPECT_EQ(sent, kSize);
  EXPECT_EQ(received, kSize);
  EXPECT_TRUE(portGot == toPort);
  EXPECT_EQ(peerGot.size(), kSize);
  EXPECT_TRUE(peerGot == toPeer);
}

// One-byte reads through a receive buffer of a few bytes: the buffer fills, its end is reached again
// and again, and the bytes still waiting must keep their order whenever the port makes room.
TEST_F(CommPortTest, OneByteReadsThroughATinyBufferKeepEveryByteInOrder) {
  auto profile = MakeOwned<TModemProfile>(nullptr);
  profile->PortInBuffSize = 7;
  port_->SetProfile(profile.get());
  ASSERT_TRUE(port_->Open()) << port_->LastOpenError();
  ASSERT_EQ(port_->ReceiveBufferSize(), 7);
  constexpr size_t kSize = 50000;
  const std::vector<uint8_t> sent = Pattern(kSize, 9);
  std::thread peerWriter([&] { PeerSends(sent); });
  std::vector<uint8_t> got;
  got.reserve(kSize);
  const auto deadline = std::chrono::steady_clock::now() + 2 * kPatience;
  while (got.size() < kSize && std::chrono::steady_clock::now() < deadline) {
    uint8_t byte = 0;
    if (port_->ReadBuffer(&byte, 1) == 1)
      got.push_back(byte);
    else
      std::this_thread::sleep_for(100us);
  }
  peerWriter.join();
  EXPECT_TRUE(got == sent);
  EXPECT_FALSE(port_->InputPending());
}

TEST_F(CommPortTest, DestroyingTheLinkedProfileClearsTheLink) {
  auto profile = MakeOwned<TModemProfile>(nullptr);
  port_->SetProfile(profile.get());
  EXPECT_EQ(port_->Profile(), profile.get());
  profile.reset();
  EXPECT_EQ(port_->Profile(), nullptr);

  // The published property links a profile of another owner the same way.
  modem::RegisterModemSupportClasses();
  auto owner = MakeOwned<classes::TComponent>(nullptr);
  auto* byName = dynamic_cast<TModemPort*>(classes::CreateComponent("TModemPort", owner.get()));
  ASSERT_NE(byName, nullptr);
  auto other = MakeOwned<TModemProfile>(nullptr);
  const classes::TPropInfo* link = byName->ClassInfo().FindProperty("Profile");
  ASSERT_NE(link, nullptr);
  link->SetComponent(*byName, other.get());
  EXPECT_EQ(byName->Profile(), other.get());
  other.reset();
  EXPECT_EQ(link->GetComponent(*byName), nullptr);
}

}  // namespace
