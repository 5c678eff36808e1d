#pragma once
// TFont: the font settings a form stores. The pages draw no text, so nothing renders with them.
#include <cstdint>
#include <span>
#include <string>

#include "platform/classes/IdentMap.h"
#include "platform/classes/Persistent.h"
#include "platform/vcl/Colors.h"

namespace vcl {

// Bit numbers of TFontStyles.
enum TFontStyle : int32_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = uint32_t;

inline constexpr int32_t ANSI_CHARSET = 0;
inline constexpr int32_t DEFAULT_CHARSET = 1;
inline constexpr int32_t SYMBOL_CHARSET = 2;
inline constexpr int32_t OEM_CHARSET = 255;

class TFont : public classes::TPersistent {
  VELMORA_CLASS_INFO()

 public:
  std::string Name = "MS Sans Serif";
  int32_t Height = -11;  // negative: the character height in pixels, without the leading
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  int32_t Charset = DEFAULT_CHARSET;
};

}  // namespace vcl
