#include "fuzz/PtyModem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modem/support/CommPort.h"
#include "modem/support/ModemProfile.h"

namespace fuzzmodem {
namespace {

[[noreturn]] void Fail(const char* What, const char* Why) {
  std::fprintf(stderr, "fuzz_pty_modem: %s: %s\n", What, Why);
  std::abort();
}

}  // namespace

TPtyModem::TPtyModem() {
  modem::TModemProfile& profile = *modem_->Profile();
  profile.CommandDelay = 0;
  profile.PortReadDelay = 0;
  profile.PortWriteDelay = 0;
  profile.PortStatusDelay = 0;
  profile.PortTimeOut = 1;
  profile.RecMaxLen = 0;
  modem_->OnRead = [this](classes::TObject*, const void*, int32_t Count) {
    consumed_ += static_cast<size_t>(Count);
    if (consumed_ >= sent_) HangUp();
  };
  modem_->Port()->DeviceName = pty_.DeviceName();
  const int32_t opened = modem_->Open();
  // The port holds the slave side from here; ours would keep the line up after the master is gone.
  pty_.CloseSlave();
  if (opened != 0) Fail("the port did not open", modem_->Port()->LastOpenError().c_str());
}

TPtyModem::~TPtyModem() {
  modem_.reset();  // the port first, while the line is still there or already gone
  HangUp();
}

void TPtyModem::Send(std::span<const uint8_t> Bytes) {
  if (Bytes.size() > kMaxInput) Fail("Send", "more input than the line holds unread");
  sent_ = Bytes.size();
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(pty_.Master(), Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("write to the line", std::strerror(errno));
    done += static_cast<size_t>(n);
  }
  if (sent_ == 0) HangUp();
}

void TPtyModem::HangUp() { pty_.CloseMaster(); }

}  // namespace fuzzmodem
