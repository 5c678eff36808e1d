#pragma once
/// \file
/// TStringList: the list that the drivers' name lists are handed out in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

/// An ordered list of strings. IndexOf compares without regard to the case of ASCII letters.
class TStringList {
 public:
  ///@{
  /// An empty list, or a copy of Other's strings; a list moved from is empty.
  TStringList();
  TStringList(const TStringList& Other);
  TStringList(TStringList&& Other);
  TStringList& operator=(const TStringList& Other);
  TStringList& operator=(TStringList&& Other);
  ~TStringList();
  ///@}

  /// Appends S; its index.
  int Add(std::string S);
  /// The number of strings.
  int Count() const;
  /// The string at Index; ERangeError outside the list.
  const std::string& operator[](int Index) const;
  /// The index of the first string equal to S (ASCII case ignored); -1 when there is none.
  int IndexOf(std::string_view S) const;
  /// Empties the list.
  void Clear();
  /// Every string, in order.
  const std::vector<std::string>& Items() const;

 private:
  struct TPrivate;  ///< the strings
  std::unique_ptr<TPrivate> d_;
};

}  // namespace rtl
