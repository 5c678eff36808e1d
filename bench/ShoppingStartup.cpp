// The Shopping Centre's start as the program entry does it, ended once the store front has painted
// its first frame (the start-up benchmark's measured program).
#include <iostream>

#include "bench/FirstFrame.h"
#include "platform/vcl/Application.h"
#include "shell/ShoppingCentre.h"
#include "shell/ShoppingPage.h"

int main() {
  char name[] = "velmora-shopping";
  char* argv[] = {name, nullptr};
  int argc = 1;
  vcl::TApplication application(argc, argv);
  shell::StartShoppingCentre(application, std::cerr);
  bench::ReportFirstFrame(*shell::Store->Widget(), [] { vcl::Application->Terminate(); });
  application.Run();
  return 0;
}
