// modemsim: a voice modem of the IS-101 or the US Robotics command set on a pseudo-terminal.

#include "tools/modemsim/Options.h"
#include "tools/modemsim/Simulator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  using namespace modemsim;
  try {
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help || options.version) {
      std::fputs(options.help ? UsageText() : "modemsim " VELMORA_VERSION "\n", stdout);
      // The text is the result: one that cannot be written is a failure.
      if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "modemsim: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
      }
      return 0;
    }
    Simulator simulator(options);
    return simulator.Run();
  } catch (const UsageError& error) {
    std::fprintf(stderr, "modemsim: %s\n%s", error.what(), UsageHint());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "modemsim: %s\n", error.what());
    return 1;
  }
}
