// The Velmora Shopping Centre. It reads no command line: Qt gets only the program's name. For
// development, VELMORA_ASSETS may name an asset folder to use instead of the built-in assets
// (shell/ProgramEntry.h).
#include <iostream>

#include "platform/vcl/Application.h"
#include "shell/ProgramEntry.h"
#include "shell/ShoppingCentre.h"
#include "shell/texts.h"

int main() {
  if (!shell::HasWindowSystem()) {
    std::cerr << shell::texts::kNoDisplay << '\n';
    return 1;
  }
  char name[] = "velmora-shopping";
  char* argv[] = {name, nullptr};
  int argc = 1;
  vcl::TApplication application(argc, argv);
  return shell::RunShoppingCentre(application, std::cerr);
}
