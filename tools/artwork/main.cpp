// velmora-artwork: paints every picture of the Shopping Centre into an assets folder. Run by hand
// after changing the artwork, then commit what it wrote:
//   velmora-artwork <assets-folder> [--preview <folder>]

#include "tools/artwork/ArtworkGenerator.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

int Usage() {
  std::fputs("usage: velmora-artwork <assets-folder> [--preview <folder>]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Painting needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);

  const QStringList arguments = QGuiApplication::arguments().mid(1);
  QString previewDir;
  if (arguments.size() == 3 && arguments[1] == QLatin1String("--preview")) {
    previewDir = arguments[2];
  } else if (arguments.size() != 1) {
    return Usage();
  }

  try {
    artwork::GenerateArtwork(arguments[0], previewDir, QStringLiteral(VELMORA_VERSION));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmora-artwork: %s\n", error.what());
    return 1;
  }
  return 0;
}
