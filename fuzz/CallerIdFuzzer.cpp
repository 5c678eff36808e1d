// fuzz_caller_id: the caller ID parser (modem/support/CallerId) on what a modem or a caller may send.
// The first byte picks the form: even, the rest is lines of text (formatted fields, or the message as
// hexadecimal), each read into one caller ID; odd, the rest is a message's bytes. Whatever is read
// keeps printable ASCII only, an absence is 'O', 'P' or none, and a line that reads is a caller ID line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modem/support/CallerId.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_caller_id: %s\n", What.c_str());
  std::abort();
}

void CheckPrintable(std::string_view What, const std::string& Value) {
  for (const char c : Value)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
      Fail(std::string(What) + " keeps a byte outside printable ASCII");
}

void Check(const modem::TCallerId& Id) {
  CheckPrintable("the date", Id.Date);
  CheckPrintable("the time", Id.Time);
  CheckPrintable("the number", Id.Number);
  CheckPrintable("the name", Id.Name);
  CheckPrintable("the message", Id.Message);
  CheckPrintable("the number's text", Id.NumberText());
  CheckPrintable("the name's text", Id.NameText());
  for (const char absence : {Id.NumberAbsence, Id.NameAbsence})
    if (absence != 0 && absence != 'O' && absence != 'P') Fail("an absence of another kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(Data + 1), Size - 1);
  modem::TCallerId id;
  if (Data[0] & 1) {
    modem::ReadCallerIdMessage(input, id);
    Check(id);
    return 0;
  }
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (modem::ReadCallerIdLine(line, id) && !modem::IsCallerIdLine(line))
      Fail("a line that reads but is no caller ID line");
    Check(id);
  }
  return 0;
}
