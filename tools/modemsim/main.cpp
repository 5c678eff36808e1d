// modemsim: a voice modem of the IS-101 or the US Robotics command set on a pseudo-terminal.

#include "tools/modemsim/Options.h"
#include "tools/modemsim/Simulator.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  using namespace modemsim;
  try {
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(UsageText(), stdout);
      return 0;
    }
    Simulator simulator(options);
    return simulator.Run();
  } catch (const UsageError& error) {
    std::fprintf(stderr, "modemsim: %s\n%s", error.what(), UsageText());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "modemsim: %s\n", error.what());
    return 1;
  }
}
