/*
 * Adds up the playing time of a comma-separated tone list. The list is first cut at its top-level
 * commas, then each element is checked and timed by its shape: bare digit, brackets or braces. One
 * element that does not read makes the whole list invalid, so no partial time is returned.
 */
#include "tools/modemsim/ToneList.h"

#include "tools/modemsim/Parameters.h"

#include <string>
#include <tuple>
#include <vector>

namespace modemsim {

namespace {

constexpr int kMaxFrequency = 4000;
constexpr int64_t kMaxDuration = 65535;

bool IsDtmfDigit(std::string_view element) {
  return element.size() == 1 &&
         std::string_view("0123456789*#ABCDabcd").find(element[0]) != std::string_view::npos;
}

// The elements at the top level: commas inside brackets and braces belong to their element. An
// unclosed bracket makes the rest of the list one element, which then does not read.
std::vector<std::string_view> Elements(std::string_view list) {
  std::vector<std::string_view> elements;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    // The end of the list counts as a comma, which flushes the last element. "1," therefore yields
    // "1" and an empty element, and the empty one is refused.
    const char c = i < list.size() ? list[i] : ',';
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') --depth;
    if (c == ',' && (depth == 0 || i == list.size())) {
      elements.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return elements;
}

std::optional<int> ElementDuration(std::string_view element, ToneTiming timing) {
  if (IsDtmfDigit(element)) return timing.digitMs;
  // Must come before the substr below: for a lone "[" the unsigned size() - 2 would wrap.
  if (element.size() < 2) return std::nullopt;
  const std::string_view inner = element.substr(1, element.size() - 2);
  if (element.front() == '[' && element.back() == ']') {
    // [f1,f2,d]: an omitted frequency is none, an omitted duration that of a digit.
    const auto values = SubParameters(inner);
    if (!values || values->size() != 3) return std::nullopt;
    const auto [f1, f2, d] = std::tuple((*values)[0], (*values)[1], (*values)[2]);
    if (f1.value_or(0) > kMaxFrequency || f2.value_or(0) > kMaxFrequency || d.value_or(0) > kMaxDuration) {
      return std::nullopt;
    }
    // With a unit of 10 ms, [933,0,150] lasts 150 * 10 = 1500 ms.
    return d ? static_cast<int>(*d) * timing.unitMs : timing.digitMs;
  }
  if (element.front() == '{' && element.back() == '}') {
    // Unlike the bracket form, the duration is required here: {5,20} lasts 200 ms at 10 ms a unit,
    // while {5} is refused.
    const size_t comma = inner.find(',');
    if (comma == std::string_view::npos || !IsDtmfDigit(inner.substr(0, comma))) return std::nullopt;
    const auto values = NumberList(inner.substr(comma + 1));
    if (!values || values->size() != 1 || (*values)[0] > kMaxDuration) return std::nullopt;
    return static_cast<int>((*values)[0]) * timing.unitMs;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ToneListDuration(std::string_view list, ToneTiming timing) {
  if (list.empty()) return std::nullopt;
  int total = 0;
  for (const std::string_view element : Elements(list)) {
    const auto duration = ElementDuration(element, timing);
    if (!duration) return std::nullopt;
    total += *duration;
  }
  return total;
}

}  // namespace modemsim
