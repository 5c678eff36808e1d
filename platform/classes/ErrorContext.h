#pragma once
// How the form reader and writer say where an error happened: a component's name in messages, and a
// prefix (a line, a property) added to an exception on its way up.
#include <string>

namespace classes {

class TComponent;

enum class TStreaming { Reading, Writing };

// The component's name, or its class name when it has none.
std::string NameForErrors(const TComponent& Component);

// Call only from a catch block: rethrows the exception being handled with Prefix before its message.
// The platform's exception classes keep their class (one derived from rtl::Exception elsewhere becomes
// an rtl::Exception); another std::exception becomes rtl::EReadError or rtl::EWriteError; std::bad_alloc
// and anything else go on unchanged.
[[noreturn]] void RethrowWithPrefix(const std::string& Prefix, TStreaming Direction);

// Runs Action; an exception from it goes on with Prefix added.
template <typename F>
void WithErrorPrefix(const std::string& Prefix, TStreaming Direction, F&& Action) {
  try {
    Action();
  } catch (...) {
    RethrowWithPrefix(Prefix, Direction);
  }
}

}  // namespace classes
