/*
 * Turns a parsed form tree into live components under an existing root. Components are created
 * parent first and each one's properties are read before its children are created. Links to other
 * components are queued during that walk and set afterwards, since a target may appear later in
 * the text; Loaded() follows when the links are in place. The lists of created components, loaded
 * components and pending links belong to one read, and on an exception the created list drives the
 * cleanup.
 */
#include "platform/classes/FormReader.h"

#include <vector>

#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/ErrorContext.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormValues.h"
#include "platform/classes/ReaderFiler.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Text.h"

namespace classes {
namespace {

constexpr TStreaming kReading = TStreaming::Reading;

// csReading for as long as a component's own properties are read.
class TReadingScope {
 public:
  explicit TReadingScope(TComponent& Component) : component_(Component) { component_.SetReading(true); }
  TReadingScope(const TReadingScope&) = delete;
  TReadingScope& operator=(const TReadingScope&) = delete;
  // Also runs when a setter throws. It clears the flag rather than restoring it; for the root,
  // Abandon puts the earlier bit back after a failure.
  ~TReadingScope() { component_.SetReading(false); }

 private:
  TComponent& component_;
};

// Names the class of the object searched, which for a dotted name is the nested object's class and
// not the component's.
[[noreturn]] void NoSuchProperty(int Line, std::string_view Name, const TPersistent& Instance) {
  RaiseReadError(Line,
                 "Property " + std::string(Name) + " does not exist in " + std::string(Instance.ClassName()));
}

class TFormReader {
 public:
  TFormReader(TComponent& Root, bool Designing) : root_(Root), designing_(Designing || Root.IsDesigning()) {}

  // The state is saved before ReadAll touches a flag. The bare throw passes on the same exception
  // object, so its class survives the cleanup.
  void Read(const TFormObject& Form) {
    const uint32_t stateBefore = root_.ComponentState();
    try {
      ReadAll(Form);
    } catch (...) {
      Abandon(stateBefore);
      throw;
    }
  }

 private:
  // A component link, resolved once the whole form is read.
  struct TFixup {
    // The object that holds the property: the component itself or, for a dotted name, the nested
    // object reached through it.
    TPersistent* Instance;
    const TPropInfo* Info;
    std::string Target;
    std::string Where;
    int Line;
  };

  // The class check comes before any change to the root. Flags and name are set before properties
  // are read, and the root heads loaded_ but never enters created_, so Abandon does not free it.
  void ReadAll(const TFormObject& Form) {
    if (!rtl::SameText(Form.ClassName, root_.ClassName()))
      RaiseReadError(Form.Line, "A form definition of " + Form.ClassName + " cannot be read into a " +
                                    std::string(root_.ClassName()));
    root_.SetLoading(true);
    if (designing_) root_.SetDesigning(true, false);
    if (!Form.Name.empty())
      WithErrorPrefix(LinePrefix(Form.Line), kReading, [&] { root_.SetName(Form.Name); });
    loaded_.push_back(&root_);
    ReadProperties(root_, Form);
    ReadChildren(Form, root_);
    ResolveFixups();
    // Runs after ResolveFixups, so a component finds its links set when Loaded() is called. A
    // failure here still abandons the whole read.
    for (TComponent* c : loaded_)
      WithErrorPrefix("Error loading " + NameForErrors(*c) + ": ", kReading, [c] { c->Loaded(); });
  }

  // Depth first: if A contains B and is followed by C, the order is A, B, C. This is also the
  // order of the Loaded() calls.
  void ReadChildren(const TFormObject& Node, TComponent& Parent) {
    for (const TFormObject& child : Node.Children) {
      TComponent& component = CreateChild(child, Parent);
      ReadProperties(component, child);
      ReadChildren(child, component);
    }
  }

  TComponent& CreateChild(const TFormObject& Node, TComponent& Parent) {
    const std::string linePrefix = LinePrefix(Node.Line);
    TComponent* child = nullptr;
    WithErrorPrefix(linePrefix, kReading, [&] { child = CreateComponent(Node.ClassName, &root_); });
    // Recorded before any further step, so that a failure in naming, field binding or parenting
    // still gets the component freed.
    created_.push_back(child);
    loaded_.push_back(child);
    child->SetLoading(true);
    if (designing_) child->SetDesigning(true);
    if (!Node.Name.empty()) {
      WithErrorPrefix(linePrefix, kReading, [&] { child->SetName(Node.Name); });
      // A name without a matching field in the root class is accepted; a field whose Bind refuses
      // the component ends the read.
      const TFieldInfo* field = root_.ClassInfo().FindField(Node.Name);
      if (field && !field->Bind(root_, child))
        RaiseReadError(Node.Line, "Field " + std::string(field->Name) + " of " +
                                      std::string(root_.ClassName()) + " cannot hold a " + Node.ClassName);
    }
    // The parent is set after the name and field, and before ReadChildren goes on to the
    // component's properties.
    WithErrorPrefix(linePrefix + "Error reading " + NameForErrors(*child) + ": ", kReading,
                    [&] { child->SetParentComponent(&Parent); });
    return *child;
  }

  void ReadProperties(TComponent& Component, const TFormObject& Node) {
    const TReadingScope reading(Component);
    for (const TFormProperty& property : Node.Properties) ReadProperty(Component, property);
  }

  // Walks to the object that owns the last part of the name, then chooses by property kind: links
  // are queued, events bound, and plain values converted and set.
  void ReadProperty(TComponent& Component, const TFormProperty& Property) {
    const int line = Property.Line;
    // Through the nested objects of a dotted name; path keeps their declared spelling.
    TPersistent* instance = &Component;
    std::string path;
    std::string_view rest = Property.Name;
    // For Font.Name the first pass looks up Font, moves instance to the nested object, and leaves
    // path as "Font." and rest as "Name". A name without a dot skips the loop.
    for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
      const TPropInfo* info = instance->ClassInfo().FindProperty(rest.substr(0, dot));
      if (!info) NoSuchProperty(line, rest.substr(0, dot), *instance);
      path += std::string(info->Name);
      // The kind and the getter are both tested before the call; a getter that returns null gets
      // the same error as a property without nested ones.
      const bool hasObject = info->Kind == TPropKind::Persistent && info->GetObject;
      TPersistent* nested = hasObject ? info->GetObject(*instance) : nullptr;
      if (!nested)
        RaiseReadError(line, NameForErrors(Component) + "." + path + " has no properties of its own");
      path += ".";
      instance = nested;
      rest.remove_prefix(dot + 1);
    }
    const TPropInfo* info = instance->ClassInfo().FindProperty(rest);
    if (!info) {
      // A name missing from the property tables is offered to the object's DefineProperties. Only
      // the last part of a dotted name is passed as the name, and Found() tells whether it was
      // claimed.
      TReaderFiler filer(root_, rest, Property.Value, LinePrefix(line),
                         NameForErrors(Component) + "." + path);
      instance->DefineProperties(filer);
      if (!filer.Found()) NoSuchProperty(line, rest, *instance);
      return;
    }
    path += std::string(info->Name);
    const std::string where = NameForErrors(Component) + "." + path;
    const TFormValue& value = Property.Value;
    const std::string errorPrefix = LinePrefix(line) + "Error reading " + where + ": ";
    switch (info->Kind) {
      case TPropKind::Persistent:
        RaiseReadError(
            line, "Invalid value for " + where + ": its properties are set one by one (" + path + ".Name)");
      case TPropKind::Component:
        if (!info->SetComponent) RaiseReadError(line, "Property " + where + " cannot be set");
        if (value.Kind != TFormValue::TKind::Identifier)
          RaiseInvalidValue(value, where, "component name expected");
        // nil needs no lookup and is applied at once; another name waits in fixups_ until all
        // components exist.
        if (rtl::SameText(value.Text, "nil"))
          WithErrorPrefix(errorPrefix, kReading, [&] { info->SetComponent(*instance, nullptr); });
        else
          fixups_.push_back(TFixup{instance, info, value.Text, where, line});
        return;
      case TPropKind::Event:
        ReadEvent(Component, *instance, *info, path, Property);
        return;
      default: {
        if (!info->Set) RaiseReadError(line, "Property " + where + " cannot be set");
        // Conversion stays outside WithErrorPrefix because its errors already carry the line and
        // property; only the setter's exceptions need them added.
        const TPropValue converted = ReadValue(*info, value, where);
        WithErrorPrefix(errorPrefix, kReading, [&] { info->Set(*instance, converted); });
      }
    }
  }

  // Path: the event's dotted name from Component, under which its handler name is recorded.
  void ReadEvent(TComponent& Component, TPersistent& Instance, const TPropInfo& Info, const std::string& Path,
                 const TFormProperty& Property) {
    const int line = Property.Line;
    const std::string where = NameForErrors(Component) + "." + Path;
    if (!Info.SetEvent) RaiseReadError(line, "Property " + where + " cannot be set");
    if (Property.Value.Kind != TFormValue::TKind::Identifier)
      RaiseInvalidValue(Property.Value, where, "handler name expected");
    const std::string& handler = Property.Value.Text;
    if (rtl::SameText(handler, "nil")) {
      // An empty std::any clears the event, and the recorded handler name is emptied with it so
      // the two agree.
      Info.SetEvent(Instance, std::any());
      Component.SetEventHandlerName(Path, "");
      return;
    }
    // Handlers are looked up in the root's class, even for an event of a nested component, and are
    // bound to the root.
    const TMethodInfo* method = root_.ClassInfo().FindMethod(handler);
    if (!method)
      RaiseReadError(line, "Method " + handler + " not found in " + std::string(root_.ClassName()));
    if (!Info.SetEvent(Instance, method->Bind(root_)))
      RaiseReadError(line, "Method " + std::string(method->Name) + " does not fit the event " + where);
    // Recorded only after the event accepted the handler, in the method's declared spelling rather
    // than that of the text.
    Component.SetEventHandlerName(Path, method->Name);
  }

  void ResolveFixups() {
    for (const TFixup& fixup : fixups_) {
      // The root can be a target too, so its own name is compared before its components are
      // searched. The test for an empty name keeps an unnamed root from matching.
      TComponent* target = !root_.Name().empty() && rtl::SameText(fixup.Target, root_.Name())
                               ? &root_
                               : root_.FindComponent(fixup.Target);
      if (!target) RaiseReadError(fixup.Line, "Component " + fixup.Target + " not found for " + fixup.Where);
      WithErrorPrefix(LinePrefix(fixup.Line) + "Error reading " + fixup.Where + ": ", kReading,
                      [&] { fixup.Info->SetComponent(*fixup.Instance, target); });
      // A typed link (TModemPort*) quietly takes null from a component of another class.
      if (fixup.Info->GetComponent && fixup.Info->GetComponent(*fixup.Instance) != target)
        RaiseReadError(fixup.Line, "Invalid value for " + fixup.Where + ": " + fixup.Target + " is a " +
                                       std::string(target->ClassName()) + ", which does not fit");
    }
  }

  void Abandon(uint32_t StateBefore) {
    // Reverse order frees nested components before the ones they were created under. Ownership is
    // checked anew each time, since an earlier Free() may have changed the root's list.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (StillOwned(*it)) (*it)->Free();
    root_.SetLoading((StateBefore & csLoading) != 0);
    root_.SetReading((StateBefore & csReading) != 0);
    root_.SetDesigning((StateBefore & csDesigning) != 0, false);
  }

  // A setter may have freed a created component already; only pointers are compared.
  bool StillOwned(const TComponent* Component) const {
    // The search works because CreateChild passes the root as owner of each component it creates.
    for (int i = 0; i < root_.ComponentCount(); ++i)
      if (root_.Components(i) == Component) return true;
    return false;
  }

  TComponent& root_;
  const bool designing_;
  std::vector<TComponent*> created_;
  std::vector<TComponent*> loaded_;  // the root, then what was created, in reading order
  std::vector<TFixup> fixups_;
};

}  // namespace

void ReadComponent(TComponent& Root, std::string_view Text, const TReadOptions& Options) {
  const TFormObject form = ParseForm(Text);
  TFormReader(Root, Options.Designing).Read(form);
}

void ReadComponentFile(TComponent& Root, const std::string& FileName, const TReadOptions& Options) {
  std::string text;
  {
    // The inner block closes the file before parsing starts, so it is not held open while setters
    // run.
    rtl::TFileStream file(FileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    char buffer[4096];
    int32_t n = 0;
    while ((n = file.Read(buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  }
  WithErrorPrefix(FileName + ": ", kReading, [&] { ReadComponent(Root, text, Options); });
}

}  // namespace classes
