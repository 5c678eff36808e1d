#include "platform/rtl/Text.h"

#include <algorithm>

namespace rtl {

bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                            [](char X, char Y) { return AsciiLower(X) == AsciiLower(Y); });
}

bool StartsText(std::string_view Prefix, std::string_view A) {
  return A.size() >= Prefix.size() && SameText(Prefix, A.substr(0, Prefix.size()));
}

std::string LowerCase(std::string_view S) {
  std::string out(S);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool LessText::operator()(std::string_view A, std::string_view B) const {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return static_cast<unsigned char>(AsciiLower(X)) < static_cast<unsigned char>(AsciiLower(Y));
  });
}

}  // namespace rtl
