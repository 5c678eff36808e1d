/*
 * Maps class names to class descriptions so that a component can be created from a name alone.
 */
#include "platform/classes/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/classes/Component.h"
#include "platform/rtl/Text.h"

namespace classes {
namespace {

// Built on first use, so registering from another file's static initialiser works in whatever
// order those run.
std::map<std::string, const TClassInfo*, rtl::LessText>& Classes() {
  static std::map<std::string, const TClassInfo*, rtl::LessText> classes;
  return classes;
}

}  // namespace

// Keeps the address of Info, which must outlive the registry's use; a second class under a taken
// name is ignored.
void RegisterClass(const TClassInfo& Info) { Classes().emplace(std::string(Info.Name), &Info); }

const TClassInfo* FindClass(std::string_view ClassName) {
  const auto it = Classes().find(ClassName);
  return it == Classes().end() ? nullptr : it->second;
}

TComponent* CreateComponent(std::string_view ClassName, TComponent* Owner) {
  const TClassInfo* info = FindClass(ClassName);
  if (!info || !info->Create) throw EClassNotFound("Class " + std::string(ClassName) + " not found");
  return info->Create(Owner);
}

}  // namespace classes
