#pragma once
// A word on the command line (or a setting, a driver's name) that the program does not understand;
// the message names the word at fault.
#include "platform/rtl/Exceptions.h"

namespace session {

class EUsageError : public rtl::Exception {
  using rtl::Exception::Exception;
};

}  // namespace session
