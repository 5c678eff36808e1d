#pragma once
#include "platform/rtl/Exceptions.h"

namespace registry {

// A registry failure: a value read as the wrong kind, a database that cannot be opened, a write the
// database refused. The message names the value or the file and carries the database's own text.
class ERegistryException : public rtl::Exception {
  using rtl::Exception::Exception;
};

}  // namespace registry
