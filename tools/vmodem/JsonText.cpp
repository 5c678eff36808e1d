/*
 * Builds a quoted JSON string byte by byte; after ValidUtf8, bytes above 0x7F can be copied as
 * they are.
 */
#include "tools/vmodem/JsonText.h"

#include "calls/Utf8.h"
#include "platform/rtl/Format.h"

namespace vmodem {

std::string JsonString(std::string_view Text) {
  std::string json = "\"";
  for (const char c : calls::ValidUtf8(Text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      json += std::string("\\") + c;
    else if (byte < 0x20 || byte == 0x7F)
      json += rtl::Format("\\u%0.4x", static_cast<int32_t>(byte));
    else
      json += c;
  }
  return json + "\"";
}

}  // namespace vmodem
