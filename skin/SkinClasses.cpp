/*
 * Registers the skin component so that it can be created by class name.
 */
#include "skin/SkinClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "skin/CoolForm.h"

namespace skin {

void RegisterSkinClasses() { classes::RegisterClass(TCoolForm::StaticClassInfo()); }

}  // namespace skin
