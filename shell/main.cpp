// The Velmora Shopping Centre. Its own command line is --help and --version (shell/CommandLine.h);
// Qt gets only the program's name. For development, VELMORA_ASSETS may name an asset folder to use
// instead of the built-in assets (shell/ProgramEntry.h).
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Application.h"
#include "shell/CommandLine.h"
#include "shell/ProgramEntry.h"
#include "shell/ShellTexts.h"
#include "shell/ShoppingCentre.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (const std::optional<int> ended = shell::RunCommandLine(words, std::cout, std::cerr)) return *ended;
  if (!shell::HasWindowSystem()) {
    std::cerr << shell::texts::kNoDisplay << '\n';
    return 1;
  }
  char name[] = "velmora-shopping";
  char* qtArgv[] = {name, nullptr};
  int qtArgc = 1;
  vcl::TApplication application(qtArgc, qtArgv);
  return shell::RunShoppingCentre(application, std::cerr);
}
