// The Velmora Shopping Centre. It reads no command line: Qt gets only the program's name.
#include <QApplication>
#include <exception>
#include <iostream>

#include "platform/vcl/Application.h"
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
  try {
    shell::StartShoppingCentre(application, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velmora-shopping: " << e.what() << '\n';
    if (QApplication::instance()) application.ShowException(e.what());
    return 1;
  }
  application.Run();
  return 0;
}
