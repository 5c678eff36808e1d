#include "platform/rtl/StringList.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace rtl {

struct TStringList::TPrivate {
  std::vector<std::string> Items;
};

TStringList::TStringList() : d_(std::make_unique<TPrivate>()) {}
TStringList::TStringList(const TStringList& Other) : d_(std::make_unique<TPrivate>(*Other.d_)) {}
TStringList::TStringList(TStringList&& Other) : d_(std::make_unique<TPrivate>(std::move(*Other.d_))) {
  Other.d_->Items.clear();
}
TStringList& TStringList::operator=(const TStringList& Other) {
  *d_ = *Other.d_;
  return *this;
}
TStringList& TStringList::operator=(TStringList&& Other) {
  if (&Other != this) {
    *d_ = std::move(*Other.d_);
    Other.d_->Items.clear();
  }
  return *this;
}
TStringList::~TStringList() = default;

int TStringList::Count() const { return static_cast<int>(d_->Items.size()); }

void TStringList::Clear() { d_->Items.clear(); }

const std::vector<std::string>& TStringList::Items() const { return d_->Items; }

int TStringList::Add(std::string S) {
  d_->Items.push_back(std::move(S));
  return Count() - 1;
}

const std::string& TStringList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return d_->Items[static_cast<size_t>(Index)];
}

int TStringList::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(d_->Items[static_cast<size_t>(i)], S)) return i;
  return -1;
}

}  // namespace rtl
