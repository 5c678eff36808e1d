/*
 * Adds a prefix to the message of the exception being handled: it throws that exception again,
 * finds its class by trying a list of handlers, and throws a new one of that class with the longer
 * text.
 */
#include "platform/classes/ErrorContext.h"

#include <new>

#include "platform/classes/Component.h"
#include "platform/classes/FormLexer.h"
#include "platform/rtl/Exceptions.h"

namespace classes {
namespace {

// Tries E and then each of Rest, most derived first, and throws a copy with the longer message.
template <typename E, typename... Rest>
[[noreturn]] void Rethrow(const std::string& Prefix) {
  // Each failed match recurses from inside its handler, so the bare throw still finds the same
  // exception.
  try {
    throw;
  } catch (const E& e) {
    throw E(Prefix + e.Message());
  } catch (...) {
    if constexpr (sizeof...(Rest) > 0)
      Rethrow<Rest...>(Prefix);
    else
      throw;
  }
}

}  // namespace

std::string NameForErrors(const TComponent& Component) {
  return Component.Name().empty() ? std::string(Component.ClassName()) : Component.Name();
}

void RethrowWithPrefix(const std::string& Prefix, TStreaming Direction) {
  try {
    // The order matters because a handler also catches derived classes: with rtl::Exception first,
    // an EComponentError would lose its class.
    Rethrow<EParserError, EComponentError, EClassNotFound, rtl::EAssignError, rtl::EConvertError,
            rtl::ERangeError, rtl::EAbstractError, rtl::EFOpenError, rtl::EFCreateError, rtl::EReadError,
            rtl::EWriteError, rtl::EStreamError, rtl::Exception>(Prefix);
  } catch (const rtl::Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Must come before std::exception, its base class, which would turn it into a stream error.
    throw;
  } catch (const std::exception& e) {
    if (Direction == TStreaming::Reading) throw rtl::EReadError(Prefix + e.what());
    throw rtl::EWriteError(Prefix + e.what());
  }
}

}  // namespace classes
