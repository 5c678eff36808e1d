#pragma once
// TPtyModem: a voice modem whose port is open on a fresh pseudo-terminal, with the fuzz target as the
// modem on the master side. Send writes the whole input before the engine reads; once the engine has
// read exactly that many bytes (counted through OnRead) the master is closed, so the line goes away
// with nothing unread and a read that wants more fails at once instead of waiting for its time-out.
// The profile has no delays and a one-second port time-out; the modem owns the driver it is given.
//
// Threads: the fuzz target's thread only (the port's workers are the port's own).
#include <cstddef>
#include <cstdint>
#include <span>

#include "modem/engine/VoiceModem.h"
#include "platform/classes/Component.h"
#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"

namespace fuzzmodem {

class TPtyModem {
 public:
  TPtyModem();
  ~TPtyModem();
  TPtyModem(const TPtyModem&) = delete;
  TPtyModem& operator=(const TPtyModem&) = delete;

  modem::TVoiceModem& Modem() { return *modem_; }
  // The input is small enough for the line and the port to hold it all while nobody reads.
  static constexpr size_t kMaxInput = 16384;
  // Writes Bytes (at most kMaxInput) to the engine; an empty input hangs up at once.
  void Send(std::span<const uint8_t> Bytes);
  // How many bytes the engine has read so far.
  size_t Consumed() const { return consumed_; }

 private:
  void HangUp();

  classes::TOwned<modem::TVoiceModem> modem_ = classes::MakeOwned<modem::TVoiceModem>(nullptr);
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  serial::PseudoTerminal pty_;
  size_t consumed_ = 0;
  size_t sent_ = 0;
};

}  // namespace fuzzmodem
