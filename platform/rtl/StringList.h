#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// An ordered list of strings. IndexOf compares without regard to the case of ASCII letters.
class TStringList {
 public:
  int Add(std::string S);
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int Index) const;
  int IndexOf(std::string_view S) const;
  void Clear() { items_.clear(); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace rtl
