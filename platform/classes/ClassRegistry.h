#pragma once
// The class registry: classes that form definitions may create by name. Filled at start-up, before
// any form is read; takes no lock.
#include <string_view>

#include "platform/classes/ClassInfo.h"

namespace classes {

void RegisterClass(const TClassInfo& Info);
// Names compare without case; null when no class of that name is registered.
const TClassInfo* FindClass(std::string_view ClassName);
// Creates an instance of a registered class with Owner; raises EClassNotFound for an unknown name or
// a class without a factory.
TComponent* CreateComponent(std::string_view ClassName, TComponent* Owner);

}  // namespace classes
