/*
 * Hands TImage's class description to the class registry in one call.
 */
#include "platform/vcl/VclClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/vcl/Image.h"

namespace vcl {

void RegisterVclClasses() { classes::RegisterClass(TImage::StaticClassInfo()); }

}  // namespace vcl
