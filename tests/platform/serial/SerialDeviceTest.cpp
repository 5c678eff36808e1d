/*
 * Exercises the serial device on a pseudo-terminal: the test plays the remote end through the
 * master while SerialDevice opens the slave. Settings are first checked as plain termios values,
 * then on the opened terminal. Further cases move and purge data, contend for the device through
 * lock files and flock, hang up the line, and end waits with a wake event. A lock lasts as long as
 * its open device, so several tests close or drop one device before opening the next.
 */
#include "platform/serial/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/rtl/Format.h"
#include "platform/rtl/UniqueFd.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/WakeEvent.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LockFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace serial;

namespace serial {
// googletest finds this by argument-dependent lookup, which is why it sits in namespace serial;
// failed comparisons then show status names.
void PrintTo(SerialStatus status, std::ostream* out) { *out << StatusName(status); }
}  // namespace serial

namespace {

// Upper limit for waits that should end much sooner, so a broken device fails the test instead of
// hanging it.
constexpr int kLongWaitMs = 10000;

// A pseudo-terminal whose master the test holds; the slave is the device under test.
class Pty : public ::testing::Test {
 protected:
  // A lock file naming the pseudo-terminal just allocated to this test can only be stale: a process
  // killed while it held an earlier terminal of that number (other tests kill such processes).
  void SetUp() override {
    pty_.CloseSlave();
    // Usually there is no such file, and that is no reason to fail the set-up.
    std::error_code ignored;
    fs::remove(LockPath(), ignored);
  }

  void CloseMaster() { pty_.CloseMaster(); }

  // A failed ASSERT returns from this helper only; the calling test goes on.
  void ToDevice(const std::string& bytes) {
    ASSERT_EQ(::write(pty_.Master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Returns fewer than count bytes when a wait times out or the read fails, so callers compare the
  // whole text to notice a shortfall.
  std::string FromDevice(size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
      pollfd master{pty_.Master(), POLLIN, 0};
      if (::poll(&master, 1, kLongWaitMs) <= 0) break;
      char chunk[512];
      const ssize_t n = ::read(pty_.Master(), chunk, sizeof chunk);
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
  }

  // Reads from the device until count bytes have come or a wait or read fails.
  static std::string ReadFrom(SerialDevice& device, size_t count) {
    std::string bytes;
    while (bytes.size() < count && device.WaitReadable(-1, kLongWaitMs)) {
      char chunk[512];
      const IoResult read = device.Read(chunk, sizeof chunk);
      if (!read) break;
      bytes.append(chunk, read.count);
    }
    return bytes;
  }

  OpenResult OpenSlave(const LineSettings& settings = {}) { return SerialDevice::Open(slaveName_, settings); }

  // Resolves links first, so the name is that of the real device however slaveName_ is spelled.
  std::string LockPath() const {
    return UucpLock::Folder() + "/" + UucpLock::FileNameFor(fs::canonical(slaveName_).string());
  }

  // Declared before pty_, so the lock folder is there before the terminal is created and is let go
  // after it.
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  PseudoTerminal pty_{{.raw = false}};
  // Initialised from pty_, so it must stay declared after it.
  const std::string slaveName_ = pty_.DeviceName();
};

}  // namespace

TEST(LineSettings, MapToTermiosFlags) {
  struct Case {
    LineSettings settings;
    speed_t speed;
    tcflag_t size, parity, stop;
  };
  // Mark and space parity both need CMSPAR; PARODD is what tells mark from space. One and a half
  // stop bits share CSTOPB with two.
  const Case cases[] = {
      {{9600, Parity::None, 8, StopBits::One}, B9600, CS8, 0, 0},
      {{38400, Parity::Even, 7, StopBits::One}, B38400, CS7, PARENB, 0},
      {{115200, Parity::Odd, 8, StopBits::Two}, B115200, CS8, PARENB | PARODD, CSTOPB},
      {{460800, Parity::Mark, 6, StopBits::One}, B460800, CS6, PARENB | PARODD | CMSPAR, 0},
      {{300, Parity::Space, 5, StopBits::OneAndHalf}, B300, CS5, PARENB | CMSPAR, CSTOPB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.baudRate);
    termios tio{};
    // Starting with these bits set shows that the function clears what the settings do not ask
    // for, and does not merely add flags.
    tio.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB;  // whatever the device had before
    tio.c_lflag = ICANON | ECHO | ISIG;
    ApplyLineSettings(c.settings, tio);
    EXPECT_EQ(::cfgetospeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
    EXPECT_EQ(tio.c_cflag & CSTOPB, c.stop);
    EXPECT_EQ(tio.c_cflag & (CRTSCTS | CLOCAL | CREAD), CRTSCTS | CLOCAL | CREAD);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
  const auto rates = SupportedBaudRates();
  EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
  EXPECT_EQ(std::count(rates.begin(), rates.end(), 460800), 1);
}

TEST_F(Pty, OpensInRawModeWithTheLineSettings) {
  struct Case {
    LineSettings settings;
    speed_t speed;
    tcflag_t kept;  // the framing bits a pseudo-terminal keeps: it forces CS8 and clears PARENB
  };
  const Case cases[] = {
      {{9600, Parity::None, 8, StopBits::One}, B9600, 0},
      {{38400, Parity::Even, 7, StopBits::One}, B38400, 0},
      {{115200, Parity::Odd, 8, StopBits::Two}, B115200, PARODD | CSTOPB},
      {{460800, Parity::Mark, 8, StopBits::One}, B460800, PARODD | CMSPAR},
      {{300, Parity::Space, 5, StopBits::OneAndHalf}, B300, CMSPAR | CSTOPB},
      {{50, Parity::None, 8, StopBits::One}, B50, 0},
#ifdef B4000000
      {{4000000, Parity::None, 8, StopBits::One}, B4000000, 0},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.baudRate);
    // The result lives for one round, so its device is closed and unlocked before the next round
    // opens the same terminal.
    OpenResult opened = OpenSlave(c.settings);
    ASSERT_TRUE(opened) << opened.message;
    termios tio{};
    ASSERT_EQ(::tcgetattr(opened.device.Fd(), &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), c.speed);
    EXPECT_EQ(::cfgetospeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR | CSTOPB), c.kept);
    EXPECT_EQ(tio.c_cflag & (CRTSCTS | CLOCAL | CREAD), CRTSCTS | CLOCAL | CREAD);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | ICRNL), 0u);
    // With VMIN and VTIME both 0 a read returns at once with whatever is there, so waiting is left
    // to the Wait methods.
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    EXPECT_TRUE(::fcntl(opened.device.Fd(), F_GETFL) & O_NONBLOCK);
  }
}

TEST_F(Pty, RefusesSettingsOutsideTheTableWithoutTouchingTheDevice) {
  struct Case {
    LineSettings settings;
    const char* named;
  };
  const Case cases[] = {
      {{12345, Parity::None, 8, StopBits::One}, "12345"},
      {{38401, Parity::None, 8, StopBits::One}, "38401"},
      {{0, Parity::None, 8, StopBits::One}, "Baud rate 0"},
      {{-9600, Parity::None, 8, StopBits::One}, "-9600"},
      {{5000000, Parity::None, 8, StopBits::One}, "5000000"},
      {{9600, Parity::None, 4, StopBits::One}, "not 4"},
      {{9600, Parity::None, 9, StopBits::One}, "not 9"},
      {{9600, static_cast<Parity>(5), 8, StopBits::One}, "Parity code 5"},
      {{9600, Parity::None, 8, static_cast<StopBits>(3)}, "Stop bits code 3"},
  };
  for (const Case& c : cases) {
    const OpenResult opened = OpenSlave(c.settings);
    EXPECT_EQ(opened.status, SerialStatus::InvalidArgument) << c.named;
    EXPECT_NE(opened.message.find(c.named), std::string::npos) << opened.message;
    EXPECT_FALSE(opened.device.IsOpen());
  }
  // No lock file was left by the refusals, and the open below shows that the terminal is still
  // free.
  EXPECT_FALSE(fs::exists(LockPath()));
  EXPECT_TRUE(OpenSlave());
}

TEST_F(Pty, FailedOpensAndAClosedDeviceReportTheirReason) {
  const OpenResult missing = SerialDevice::Open("/dev/pts/no-such-device", {});
  EXPECT_EQ(missing.status, SerialStatus::SystemError);
  EXPECT_EQ(missing.message, "/dev/pts/no-such-device: No such file or directory");
  // /dev/null exists and can be opened, so this is refused for not being a terminal, unlike the
  // missing path above.
  const OpenResult notATerminal = SerialDevice::Open("/dev/null", {});
  EXPECT_EQ(notATerminal.status, SerialStatus::InvalidArgument);
  EXPECT_EQ(notATerminal.message, "/dev/null is not a serial device");
  EXPECT_FALSE(fs::exists(UucpLock::Folder() + "/LCK..null"));

  // Default-constructed, so there is no descriptor; each call has to say so through its status.
  SerialDevice closed;
  char byte = 0;
  EXPECT_EQ(closed.Read(&byte, 1).status, SerialStatus::InvalidArgument);
  EXPECT_EQ(closed.Write(&byte, 1).status, SerialStatus::InvalidArgument);
  EXPECT_EQ(closed.WaitReadable(-1, 0).status, SerialStatus::InvalidArgument);
  EXPECT_EQ(closed.PurgeOutput().status, SerialStatus::InvalidArgument);
  EXPECT_EQ(closed.ModemStatus().status, SerialStatus::InvalidArgument);
}

TEST_F(Pty, MovesEveryByteValueBothWaysUnchanged) {
  OpenResult opened = OpenSlave();
  ASSERT_TRUE(opened) << opened.message;
  SerialDevice device = std::move(opened.device);
  // The 256 values include control characters such as 0x03, 0x0D and 0x11, which a terminal
  // outside raw mode would act on or change.
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);

  ToDevice(all);
  EXPECT_EQ(ReadFrom(device, all.size()), all);
  char none[8];
  // Nothing to read is a success with count 0, so callers can tell an idle line from a failure.
  const IoResult idle = device.Read(none, sizeof none);
  EXPECT_TRUE(idle) << idle.message;
  EXPECT_EQ(idle.count, 0u);

  size_t written = 0;
  while (written < all.size() && device.WaitWritable(-1, kLongWaitMs)) {
    // A write may take only part of the data, so the next round goes on from what was accepted.
    const IoResult write = device.Write(all.data() + written, all.size() - written);
    ASSERT_TRUE(write) << write.message;
    written += write.count;
  }
  EXPECT_EQ(FromDevice(all.size()), all);
}

TEST_F(Pty, PurgeInputDropsWhatWasReceived) {
  OpenResult opened = OpenSlave();
  ASSERT_TRUE(opened) << opened.message;
  ToDevice("stale");
  // Without this wait the purge could run before the bytes arrive, and they would turn up in the
  // read below.
  ASSERT_TRUE(opened.device.WaitReadable(-1, kLongWaitMs));
  EXPECT_TRUE(opened.device.PurgeInput());
  EXPECT_TRUE(opened.device.PurgeOutput());
  char buffer[8];
  EXPECT_EQ(opened.device.Read(buffer, sizeof buffer).count, 0u);
  ToDevice("new");
  EXPECT_EQ(ReadFrom(opened.device, 3), "new");
}

TEST_F(Pty, ASecondOpenIsRefusedWithTheOwnersPid) {
  OpenResult first = OpenSlave();
  ASSERT_TRUE(first) << first.message;
  SerialDevice owner = std::move(first.device);  // the lock moves with the device
  ASSERT_TRUE(owner.IsOpen());
  const std::string expected = rtl::Format("%s is locked by process %d", slaveName_, ::getpid());
  // The lock file holds the process number right-aligned in ten columns and a newline: 4321
  // becomes six spaces, "4321" and the line end.
  EXPECT_EQ(testsupport::FileText(LockPath()), rtl::Format("%10d\n", ::getpid()));
  EXPECT_EQ(LockPath(), UucpLock::Folder() + "/LCK..pts_" + fs::path(slaveName_).filename().string());

  // The owner's own process is refused too, with the same message another process would get.
  const OpenResult same = OpenSlave();
  EXPECT_EQ(same.status, SerialStatus::Busy);
  EXPECT_EQ(same.message, expected);

  // Through a link to the same device, from another process.
  const testsupport::TTempDir linkDir("serial-link");
  const fs::path link = linkDir / "device";
  // The lock follows the resolved device, so the link leads to the same lock file, while the
  // message names the path the caller gave.
  fs::create_symlink(slaveName_, link);
  rtl::Pipe report = rtl::OpenPipe();
  ASSERT_TRUE(report.ReadEnd.IsOpen());
  const pid_t child = ::fork();
  if (child == 0) {
    const OpenResult other = SerialDevice::Open(link.string(), {});
    const std::string text = std::string(StatusName(other.status)) + " " + other.message;
    // The child reports through the pipe because its googletest failures would not reach the
    // parent, and leaves by _exit to skip the clean-up inherited from the parent.
    const bool sent =
        ::write(report.WriteEnd.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 1);
  }
  // The parent has to drop its copy of the write end, or the read loop below would never see end
  // of file.
  report.WriteEnd.Reset();
  std::string childSaw;
  char chunk[256];
  for (ssize_t n; (n = ::read(report.ReadEnd.Get(), chunk, sizeof chunk)) > 0;)
    childSaw.append(chunk, static_cast<size_t>(n));
  report.ReadEnd.Reset();
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(childSaw, rtl::Format("Busy %s is locked by process %d", link.string(), ::getpid()));

  owner.Close();
  EXPECT_FALSE(fs::exists(LockPath()));
  EXPECT_TRUE(OpenSlave());
}

TEST_F(Pty, TheDeviceFlockRefusesWithoutALockFile) {
  rtl::UniqueFd other(::open(slaveName_.c_str(), O_RDWR | O_NOCTTY));
  ASSERT_TRUE(other.IsOpen());
  // flock conflicts between separate opens of a file even within one process, so no child is
  // needed here.
  ASSERT_EQ(::flock(other.Get(), LOCK_EX), 0);
  const OpenResult refused = OpenSlave();
  EXPECT_EQ(refused.status, SerialStatus::Busy);
  EXPECT_EQ(refused.message, slaveName_ + " is in use by another process");
  EXPECT_FALSE(fs::exists(LockPath()));
  // Closing the only descriptor of that open drops the flock, so the next open succeeds.
  other.Reset();
  EXPECT_TRUE(OpenSlave());
}

TEST_F(Pty, AStaleLockFileIsRemoved) {
  // Two kinds of stale lock: the number of a process that has ended, and text that is no number at
  // all.
  for (const std::string& stale :
       {rtl::Format("%10d\n", testsupport::EndedProcessId()), std::string("garbage\n")}) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the open reads it.
    std::ofstream(LockPath()) << stale;
    OpenResult opened = OpenSlave();
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(testsupport::FileText(LockPath()), rtl::Format("%10d\n", ::getpid()));
  }
  EXPECT_FALSE(fs::exists(LockPath()));
}

TEST_F(Pty, AClosedMasterIsOneHangUpNotASpin) {
  OpenResult opened = OpenSlave();
  ASSERT_TRUE(opened) << opened.message;
  SerialDevice& device = opened.device;
  CloseMaster();

  int emptyRounds = 0;
  SerialResult outcome;
  // Ten rounds bound the loop, in case the hang-up is never reported.
  for (int round = 0; round < 10 && outcome; ++round) {
    outcome = device.WaitReadable(-1, kLongWaitMs);
    if (!outcome) break;
    char chunk[16];
    const IoResult read = device.Read(chunk, sizeof chunk);
    // Counts waits that said "readable" with nothing to read; a worker looping on those would
    // spin.
    if (read && read.count == 0) ++emptyRounds;
    outcome = read;
  }
  EXPECT_EQ(outcome.status, SerialStatus::HangUp) << outcome.message;
  EXPECT_EQ(outcome.message, slaveName_ + ": the line was hung up");
  EXPECT_EQ(emptyRounds, 0);
  // From now on everything says so at once, so a worker never waits on a dead line.
  EXPECT_TRUE(device.HungUp());
  EXPECT_EQ(device.WaitReadable(-1, kLongWaitMs).status, SerialStatus::HangUp);
  EXPECT_EQ(device.WaitWritable(-1, kLongWaitMs).status, SerialStatus::HangUp);
  EXPECT_EQ(device.Write("x", 1).status, SerialStatus::HangUp);
}

TEST_F(Pty, TheWakeEventEndsWaitsAndModemLinesAreNotSupported) {
  OpenResult opened = OpenSlave();
  ASSERT_TRUE(opened) << opened.message;
  SerialDevice& device = opened.device;
  WakeEvent wake;
  ASSERT_TRUE(wake.Valid()) << wake.Error();

  // The event is not set and the line is silent, so only the time limit can end this wait.
  EXPECT_EQ(device.WaitReadable(wake.Fd(), 10).status, SerialStatus::Timeout);
  auto waiting = std::async(std::launch::async, [&] { return device.WaitReadable(wake.Fd(), 60000).status; });
  // May run before or after the other thread starts waiting; both orders end in Woken because the
  // event stays set.
  wake.Set();
  EXPECT_EQ(waiting.get(), SerialStatus::Woken);
  // The event stays set until it is reset.
  EXPECT_TRUE(wake.IsSet());
  // The terminal has room for output, yet the set event wins, even with a time limit of 0.
  EXPECT_EQ(device.WaitWritable(wake.Fd(), 0).status, SerialStatus::Woken);
  wake.Reset();
  EXPECT_FALSE(wake.IsSet());
  EXPECT_FALSE(wake.Wait(0));

  const ModemStatusResult lines = device.ModemStatus();
  EXPECT_EQ(lines.status, SerialStatus::NotSupported);
  EXPECT_EQ(lines.message, slaveName_ + " has no modem-status lines");
  // Must fail at once; otherwise it would sit out the 60 seconds, since the event has been reset.
  EXPECT_EQ(device.WaitModemStatusChange({}, wake.Fd(), 60000).status, SerialStatus::NotSupported);
}

TEST(WakeEvent, WaitAnyNamesTheSetEventOrRunsOut) {
  WakeEvent first, second;
  // -1 means that the time ran out; otherwise the result is the index of a set event, so setting
  // the second gives 1.
  EXPECT_EQ(serial::WaitAny({&first, &second}, 10), -1);
  auto waiting = std::async(std::launch::async, [&] { return serial::WaitAny({&first, &second}, 60000); });
  second.Set();
  EXPECT_EQ(waiting.get(), 1);
  EXPECT_TRUE(second.IsSet()) << "the wait leaves the event set";
  first.Set();
  // With both events set, the lower index is returned.
  EXPECT_EQ(serial::WaitAny({&first, &second}, 0), 0);
}

// A leading "/dev/" is dropped and the remaining slashes become underscores. Keeping the folders
// separates devices that share a last name: /tmp/ttyV0 gives "tmp_ttyV0", where /dev/ttyV0 would
// give "ttyV0".
TEST(UucpLock, FileNamesAreUniquePerDevice) {
  EXPECT_EQ(UucpLock::FileNameFor("/dev/ttyS1"), "LCK..ttyS1");
  EXPECT_EQ(UucpLock::FileNameFor("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(UucpLock::FileNameFor("/dev/pts/5"), "LCK..pts_5");
  EXPECT_EQ(UucpLock::FileNameFor("/dev/serial/by-id/usb-modem"), "LCK..serial_by-id_usb-modem");
  EXPECT_EQ(UucpLock::FileNameFor("/tmp/ttyV0"), "LCK..tmp_ttyV0");
}
