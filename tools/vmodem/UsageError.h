#pragma once
// A command line that vmodem does not understand; the message names the word at fault.
#include "platform/rtl/Exceptions.h"

namespace vmodem {

class EUsageError : public rtl::Exception {
  using rtl::Exception::Exception;
};

}  // namespace vmodem
