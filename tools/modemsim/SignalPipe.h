#pragma once
// SIGINT and SIGTERM as a readable descriptor, so the poll loop sees a stop request without a race.
#include "platform/rtl/UniqueFd.h"

namespace modemsim {

// One instance per process; it installs the handlers and restores the defaults when destroyed.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int ReadFd() const { return read_.Get(); }

 private:
  rtl::UniqueFd read_;
  rtl::UniqueFd write_;
};

}  // namespace modemsim
