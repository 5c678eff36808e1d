/*
 * Keeps strings in the order they were added, duplicates included, under int indexes from 0.
 */
#include "platform/rtl/StringList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace rtl {

int TStringList::Add(std::string S) {
  items_.push_back(std::move(S));
  return Count() - 1;
}

// The reference points into the vector, so a later Add or Clear can invalidate it.
const std::string& TStringList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return items_[static_cast<size_t>(Index)];
}

// Searches from the front, so the first of several matches wins.
int TStringList::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[static_cast<size_t>(i)], S)) return i;
  return -1;
}

}  // namespace rtl
