#pragma once
// The form writer: writes a root component and the components it owns as a text form definition (the
// format of FormParser.h) that the form reader reads back into the same state.
//
// Two spaces of indentation a level. Per object: the published properties in table order under their
// declared spelling (nested objects as Font.Name, their DefineProperties entries in place), then the
// object's own DefineProperties entries, then the components whose parent component it is, in
// creation order. Components without a parent component among the root's are written at the top level.
// Left out: values equal to their streaming default (no default: always written), properties whose
// Stored rule says no, DefineProperties entries without data, events not bound by a handler name, and
// links that are null or point outside the root (they cannot be named in it).
//
// Errors raise rtl::EWriteError naming the property: a value with no identifier for it, an integer
// beyond 32 bits, components nested deeper than the reader accepts; an exception from a getter or a
// DefineProperties writer goes on with the property's name added.
#include <string>

namespace rtl {
class TStream;
}

namespace classes {

class TComponent;

std::string WriteComponent(const TComponent& Root);
void WriteComponent(const TComponent& Root, rtl::TStream& Stream);

}  // namespace classes
