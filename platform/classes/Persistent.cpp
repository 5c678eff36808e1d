/*
 * Supplies class identity and the copy protocol of the component model. Assign lets the source
 * copy itself into the target; a source that does not know how ends in the base AssignTo, where
 * the target raises an error naming both classes.
 */
#include "platform/classes/Persistent.h"

#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Exceptions.h"

namespace classes {

const TClassInfo& TObject::StaticClassInfo() {
  static const TClassInfo info{.Name = "TObject"};
  return info;
}

std::string_view TObject::ClassName() const { return ClassInfo().Name; }

bool TObject::InheritsFrom(const TClassInfo& Info) const { return ClassInfo().InheritsFrom(Info); }

const TClassInfo& TPersistent::StaticClassInfo() {
  // Calling the parent's function here makes its static exist first, whatever the order of
  // initialization between files.
  static const TClassInfo info{.Name = "TPersistent", .Parent = &TObject::StaticClassInfo()};
  return info;
}

void TPersistent::Assign(const TPersistent* Source) {
  // AssignError does not return, so Source is not null below.
  if (!Source) AssignError(nullptr);
  Source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const { Dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string from = Source ? std::string(Source->ClassName()) : std::string("nil");
  throw rtl::EAssignError("Cannot assign a " + from + " to a " + std::string(ClassName()));
}

void TPersistent::DefineProperties(TFiler&) {}

}  // namespace classes
