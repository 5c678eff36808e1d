#pragma once

#include <QByteArray>

#include <cstdint>

// The Windows bitmap and icon headers are little-endian whatever the host is.
namespace artwork {

inline void AppendLe16(QByteArray& bytes, std::uint16_t value) {
  bytes.append(static_cast<char>(value & 0xff));
  bytes.append(static_cast<char>(value >> 8));
}

inline void AppendLe32(QByteArray& bytes, std::uint32_t value) {
  AppendLe16(bytes, static_cast<std::uint16_t>(value & 0xffff));
  AppendLe16(bytes, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace artwork
