#pragma once
/// \file
/// TStringList: the list that the drivers' name lists are handed out in.
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

/// An ordered list of strings. IndexOf compares without regard to the case of ASCII letters.
class TStringList {
 public:
  /// Appends S; its index.
  int Add(std::string S);
  /// The number of strings.
  int Count() const { return static_cast<int>(items_.size()); }
  /// The string at Index; ERangeError outside the list.
  const std::string& operator[](int Index) const;
  /// The index of the first string equal to S (ASCII case ignored); -1 when there is none.
  int IndexOf(std::string_view S) const;
  /// Empties the list.
  void Clear() { items_.clear(); }
  /// Every string, in order.
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace rtl
