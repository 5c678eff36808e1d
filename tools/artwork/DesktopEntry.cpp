#include "tools/artwork/DesktopEntry.h"

namespace artwork {

QByteArray DesktopEntry(const QString& programVersion) {
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.5\n"
             "Name=Velmora Shopping Centre\n"
             "GenericName=Shopping directory\n"
             "Comment=Browse the store front and six category pages of merchant offers\n"
             "Exec=velmora-shopping\n"
             "Icon=velmora\n"
             "Terminal=false\n"
             "Categories=Office;Network;\n"
             "Keywords=shopping;store;offers;\n"
             "X-Velmora-Version=%1\n")
      .arg(programVersion)
      .toUtf8();
}

}  // namespace artwork
