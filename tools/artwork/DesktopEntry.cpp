/*
 * Fills the program version into two fixed texts, the desktop entry and the AppStream metadata,
 * and returns each as UTF-8 bytes ready to be written. The texts repeat names used elsewhere, so a
 * renamed file or program has to be changed here too.
 */
#include "tools/artwork/DesktopEntry.h"

namespace artwork {

// The version replaces %1, so "2.0" ends the text with X-Velmora-Version=2.0. The plain Version
// key above it is that of the desktop entry format and does not follow the program. Icon has
// neither folder nor extension because the desktop looks it up in the icon theme, where it finds
// velmora.png.
QByteArray DesktopEntry(const QString& programVersion) {
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.4\n"
             "Name=Velmora Shopping Centre\n"
             "GenericName=Shopping directory\n"
             "Comment=Browse the store front and six category pages of merchant offers\n"
             "Exec=velmora-shopping\n"
             "Icon=velmora\n"
             "Terminal=false\n"
             "Categories=Network;\n"
             "StartupWMClass=velmora-shopping\n"
             "Keywords=shopping;store;offers;\n"
             "X-Velmora-Version=%1\n")
      .arg(programVersion)
      .toUtf8();
}

// The launchable must equal the file name in kDesktopEntryFile, as it connects this description
// with the desktop entry. The id is also the first part of the name in kMetaInfoFile.
QByteArray MetaInfo(const QString& programVersion) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<component type=\"desktop-application\">\n"
             "  <id>org.velmora.Shopping</id>\n"
             "  <metadata_license>CC0-1.0</metadata_license>\n"
             "  <project_license>LicenseRef-proprietary</project_license>\n"
             "  <name>Velmora Shopping Centre</name>\n"
             "  <summary>Browse a store front and six category pages of merchant offers</summary>\n"
             "  <description>\n"
             "    <p>\n"
             "      The Velmora Shopping Centre is a directory of online merchants: a store front leads to\n"
             "      pages for books, games, home, office, gifts and computers, and each offer opens the\n"
             "      merchant's page in the web browser.\n"
             "    </p>\n"
             "  </description>\n"
             "  <launchable type=\"desktop-id\">velmora-shopping.desktop</launchable>\n"
             "  <provides>\n"
             "    <binary>velmora-shopping</binary>\n"
             "  </provides>\n"
             "  <categories>\n"
             "    <category>Network</category>\n"
             "  </categories>\n"
             "  <content_rating type=\"oars-1.1\"/>\n"
             "  <releases>\n"
             "    <release version=\"%1\" date=\"2026-12-18\"/>\n"
             "  </releases>\n"
             "</component>\n")
      .arg(programVersion)
      .toUtf8();
}

}  // namespace artwork
