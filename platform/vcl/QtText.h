#pragma once
// Texts of components are 8-bit strings; towards Qt they are read as UTF-8.
#include <QString>
#include <string_view>

namespace vcl {

inline QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace vcl
