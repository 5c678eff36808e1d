// fuzz_modemsim_script: the simulator's script parser on arbitrary text. It gives steps or raises
// ScriptError naming the line ("script line N: ..."); every step lies on a line of the text, in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/modemsim/Script.h"

namespace {

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz_modemsim_script: %s\n", What.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    const modemsim::Script script = modemsim::Script::Parse(text);
    int previous = 0;
    for (const modemsim::ScriptStep& step : script.Steps()) {
      if (step.line < previous || step.line > lines) Fail("a step on line " + std::to_string(step.line));
      previous = step.line;
      if (step.number < 0) Fail("a negative time");
    }
  } catch (const modemsim::ScriptError& e) {
    if (!std::string_view(e.what()).starts_with("script line ")) Fail(std::string("no line in: ") + e.what());
  }
  return 0;
}
