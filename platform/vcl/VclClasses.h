#pragma once
// Puts the classes that form definitions create by name (TImage) into the class registry. The program
// entry calls it once at start-up, before the first form is created; more calls do no harm.
namespace vcl {

void RegisterVclClasses();

}  // namespace vcl
