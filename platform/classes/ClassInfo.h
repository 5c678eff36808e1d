#pragma once
// Class information of the component model: a class's name, its parent, its published properties,
// the handler methods and component fields that the form reader binds by name, and a factory.
#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/classes/IdentMap.h"

namespace classes {

class TPersistent;
class TComponent;

enum class TPropKind {
  Integer,  // 32-bit signed; may have identifier names (cursors, colours)
  Boolean,
  String,
  Enum,        // an identifier from Idents
  Set,         // a bit mask; bit i is named by the row of Idents with Value i
  Persistent,  // a nested object owned by the instance, written with dotted names (Font.Name)
  Component,   // a link to another component, written by name and resolved after loading
  Event,       // a handler, written by the handler's method name
};

// No value: the property has no streaming default and is always written.
using TPropValue = std::variant<std::monostate, int64_t, bool, std::string>;

struct TPropInfo {
  std::string_view Name{};
  TPropKind Kind = TPropKind::Integer;
  std::span<const TIdentMapEntry> Idents{};
  TPropValue Default{};  // a value equal to it is not written
  // Integer, Boolean, String, Enum, Set.
  std::function<TPropValue(const TPersistent&)> Get{};
  std::function<void(TPersistent&, const TPropValue&)> Set{};
  // Persistent: the nested object.
  std::function<TPersistent*(TPersistent&)> GetObject{};
  // Component.
  std::function<TComponent*(const TPersistent&)> GetComponent{};
  std::function<void(TPersistent&, TComponent*)> SetComponent{};
  // Event: SetEvent takes what TMethodInfo::Bind gives (a std::function in a std::any) and returns
  // false when the handler's signature does not fit the event; an empty std::any clears it.
  std::function<bool(TPersistent&, const std::any&)> SetEvent{};
  std::function<bool(const TPersistent&)> IsEventAssigned{};
  // An extra storage rule besides the default: when set and false, the property is not written.
  std::function<bool(const TPersistent&)> Stored{};

  TPropInfo WithDefault(TPropValue Value) const {
    TPropInfo p = *this;
    p.Default = std::move(Value);
    return p;
  }
  TPropInfo WithIdents(std::span<const TIdentMapEntry> Map) const {
    TPropInfo p = *this;
    p.Idents = Map;
    return p;
  }
  TPropInfo StoredWhen(std::function<bool(const TPersistent&)> Rule) const {
    TPropInfo p = *this;
    p.Stored = std::move(Rule);
    return p;
  }
};

// A handler method of a class (OnClick = Image2Click): Bind makes the callable for one instance.
struct TMethodInfo {
  std::string_view Name;
  std::function<std::any(TComponent& Instance)> Bind;
};

// A field of a class that holds one of its owned components by name (TStore::Image2). Bind stores
// Child (or null) in Instance's field and returns false when Child's class does not fit the field.
struct TFieldInfo {
  std::string_view Name;
  std::function<bool(TComponent& Instance, TComponent* Child)> Bind;
};

struct TClassInfo {
  std::string_view Name{};
  const TClassInfo* Parent = nullptr;
  std::span<const TPropInfo> Properties{};
  std::span<const TMethodInfo> Methods{};
  std::span<const TFieldInfo> Fields{};
  // Creates an instance with an owner; null for classes that cannot be created by name.
  TComponent* (*Create)(TComponent* Owner) = nullptr;

  bool InheritsFrom(const TClassInfo& Other) const;
  // Looks in this class first, then in its ancestors; names compare without case.
  const TPropInfo* FindProperty(std::string_view PropName) const;
  const TMethodInfo* FindMethod(std::string_view MethodName) const;
  const TFieldInfo* FindField(std::string_view FieldName) const;
  // Every published property, ancestors' first; a property that a class declares again under the
  // same name takes the ancestor's place.
  std::vector<const TPropInfo*> AllProperties() const;
};

}  // namespace classes
