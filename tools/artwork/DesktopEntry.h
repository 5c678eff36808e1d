#pragma once

#include <QByteArray>
#include <QString>

namespace artwork {

// The desktop entry of velmora-shopping. `Version` there is the version of the desktop-entry format;
// the program's own version goes into X-Velmora-Version.
QByteArray DesktopEntry(const QString& programVersion);

// The AppStream metainfo of the program, for software centres; it names the desktop entry.
QByteArray MetaInfo(const QString& programVersion);

}  // namespace artwork
