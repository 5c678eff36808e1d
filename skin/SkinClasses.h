#pragma once
// Puts TCoolForm into the class registry, for the form definitions of the pages. The program entry
// calls it once at start-up, with vcl::RegisterVclClasses(); more calls do no harm.
namespace skin {

void RegisterSkinClasses();

}  // namespace skin
