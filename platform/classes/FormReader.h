#pragma once
// The form reader: reads a text form definition (see FormParser.h) into an existing root component.
//
// The text is parsed completely first. The root's class must be the one the text names; the root
// takes the name in the text. Then, for the root and for each nested object in order:
//   - a nested object is created through the class registry with the root as owner, gets csLoading
//     (and csDesigning in design mode), its name, the root's field of that name, and its parent
//     component (SetParentComponent with the object it is nested in, the root at the top level);
//   - then its properties are read while it has csReading: published properties through the property
//     tables (dotted names through nested objects), anything else through DefineProperties;
//   - events bind to the root class's handler of that name and record it (SetEventHandlerName);
//   - component links are resolved by name within the root once everything is read;
//   - at last Loaded() is called on the root and on every created component, in reading order.
// Names of classes, components, properties, identifiers and handlers compare without case.
//
// Errors name the line: EParserError for malformed text, EClassNotFound for an unknown class,
// rtl::EReadError for unknown properties, handlers and components and for values of the wrong kind.
// An exception from a setter or DefineProperties goes on with the line and property added to its
// message (from Loaded: the component), keeping its class. After a failed read, every component the read
// created is destroyed (last first) and the root's component state is as before; the root keeps its name and
// the property values read before the failure.
#include <string>
#include <string_view>

namespace classes {

class TComponent;

struct TReadOptions {
  // Loads in design mode: the root and the components read into it get csDesigning before their
  // properties are read. A root that is designing already is always read this way.
  bool Designing = false;
};

void ReadComponent(TComponent& Root, std::string_view Text, const TReadOptions& Options = {});
// Reads the form definition in FileName; errors of the read carry the file name before the line.
void ReadComponentFile(TComponent& Root, const std::string& FileName, const TReadOptions& Options = {});

}  // namespace classes
