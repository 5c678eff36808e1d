/*
 * Gives the mask class its runtime type information, with TPersistent as its parent.
 */
#include "skin/RegionType.h"

#include "platform/classes/ClassInfo.h"

namespace skin {

const classes::TClassInfo& TRegionType::StaticClassInfo() {
  static const classes::TClassInfo info{.Name = "TRegionType", .Parent = &TPersistent::StaticClassInfo()};
  return info;
}

}  // namespace skin
