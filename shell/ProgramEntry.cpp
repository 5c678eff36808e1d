#include "shell/ProgramEntry.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <ostream>

#include "platform/vcl/Application.h"
#include "platform/vcl/Assets.h"
#include "shell/LateStart.h"
#include "shell/ShoppingCentre.h"
#include "shell/ShoppingPage.h"

namespace shell {

int RunShoppingCentre(vcl::TApplication& application, std::ostream& diagnostics) {
  if (const char* folder = std::getenv(kAssetFolderVariable); folder && *folder) vcl::SetAssetRoot(folder);
  const auto fail = [&](const std::exception& e) {
    diagnostics << "velmora-shopping: " << e.what() << '\n';
    if (QApplication::instance()) application.ShowException(e.what());
  };
  try {
    StartStoreFront(application, diagnostics);
  } catch (const std::exception& e) {
    fail(e);
    return 1;
  }
  // The hidden pages are made after the store front's first frame: a quicker start.
  bool failed = false;
  LateStart categoryPages(*Store->Widget(), [&] {
    try {
      CreateCategoryPages(application);
    } catch (const std::exception& e) {
      failed = true;
      fail(e);
      application.Terminate();
    }
  });
  application.Run();
  categoryPages.Finish();  // every form definition is read, and a broken one reported, however it ended
  return failed ? 1 : 0;
}

}  // namespace shell
