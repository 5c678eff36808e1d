#include "shell/ProgramEntry.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <ostream>

#include "platform/vcl/Application.h"
#include "platform/vcl/Assets.h"
#include "shell/ShoppingCentre.h"

namespace shell {

int RunShoppingCentre(vcl::TApplication& Application, std::ostream& Diagnostics) {
  if (const char* folder = std::getenv(kAssetFolderVariable); folder && *folder) vcl::SetAssetRoot(folder);
  try {
    StartShoppingCentre(Application, Diagnostics);
  } catch (const std::exception& e) {
    Diagnostics << "velmora-shopping: " << e.what() << '\n';
    if (QApplication::instance()) Application.ShowException(e.what());
    return 1;
  }
  Application.Run();
  return 0;
}

}  // namespace shell
