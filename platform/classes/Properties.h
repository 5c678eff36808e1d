#pragma once
// Builders for the published-property tables of the component model. A table sits next to its class:
//
//   static const TPropInfo kProps[] = {
//       props::Field("Port", &TModemProfile::Port).WithDefault(2),
//       props::Field("ModemName", &TModemProfile::ModemName).WithDefault(""),
//       props::Accessor("Profile", &TModemPort::Profile, &TModemPort::SetProfile),
//       props::Field("Cursor", &TControl::Cursor).WithIdents(kCursorIdents).WithDefault(0),
//       props::Object("Picture", &TImage::Picture),
//       props::Event("OnClick", &TControl::OnClick),
//   };
//
// The kind follows from the member's type: integers, bool, std::string, enums (give WithIdents),
// pointers to components (links), std::function (events).
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/classes/ClassInfo.h"

namespace classes {

class TComponent;

namespace props {
namespace detail {

template <typename T>
struct TIsFunction : std::false_type {};
template <typename R, typename... A>
struct TIsFunction<std::function<R(A...)>> : std::true_type {};

template <typename T>
constexpr bool kIsComponentPtr =
    std::is_pointer_v<T>&& std::is_base_of_v<TComponent, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T>
TPropValue ToValue(const T& V) {
  if constexpr (std::is_same_v<T, bool>)
    return TPropValue(V);
  else if constexpr (std::is_same_v<T, std::string>)
    return TPropValue(V);
  else if constexpr (std::is_enum_v<T>)
    return TPropValue(static_cast<int64_t>(V));
  else
    return TPropValue(static_cast<int64_t>(V));
}

template <typename T>
T FromValue(const TPropValue& V) {
  if constexpr (std::is_same_v<T, bool>)
    return std::get<bool>(V);
  else if constexpr (std::is_same_v<T, std::string>)
    return std::get<std::string>(V);
  else
    return static_cast<T>(std::get<int64_t>(V));
}

template <typename T>
constexpr TPropKind KindOf() {
  if constexpr (std::is_same_v<T, bool>)
    return TPropKind::Boolean;
  else if constexpr (std::is_same_v<T, std::string>)
    return TPropKind::String;
  else if constexpr (std::is_enum_v<T>)
    return TPropKind::Enum;
  else {
    static_assert(std::is_integral_v<T>,
                  "a published property is an integer, bool, std::string, enum, "
                  "component link or event; use props::Object for nested objects");
    return TPropKind::Integer;
  }
}

}  // namespace detail

// A property that is only a field of the class.
template <typename C, typename T>
TPropInfo Field(std::string_view Name, T C::*Member) {
  TPropInfo p;
  p.Name = Name;
  if constexpr (detail::kIsComponentPtr<T>) {
    p.Kind = TPropKind::Component;
    p.GetComponent = [Member](const TPersistent& Instance) -> TComponent* {
      return static_cast<const C&>(Instance).*Member;
    };
    p.SetComponent = [Member](TPersistent& Instance, TComponent* Component) {
      static_cast<C&>(Instance).*Member = dynamic_cast<T>(Component);
    };
  } else if constexpr (detail::TIsFunction<T>::value) {
    p.Kind = TPropKind::Event;
    p.SetEvent = [Member](TPersistent& Instance, const std::any& Handler) {
      if (!Handler.has_value()) {
        static_cast<C&>(Instance).*Member = nullptr;
        return true;
      }
      const T* fn = std::any_cast<T>(&Handler);
      if (!fn) return false;
      static_cast<C&>(Instance).*Member = *fn;
      return true;
    };
    p.IsEventAssigned = [Member](const TPersistent& Instance) {
      return static_cast<bool>(static_cast<const C&>(Instance).*Member);
    };
  } else {
    p.Kind = detail::KindOf<T>();
    p.Get = [Member](const TPersistent& Instance) {
      return detail::ToValue<T>(static_cast<const C&>(Instance).*Member);
    };
    p.Set = [Member](TPersistent& Instance, const TPropValue& V) {
      static_cast<C&>(Instance).*Member = detail::FromValue<T>(V);
    };
  }
  return p;
}

// A property whose reader or writer does something: a getter and a setter method.
template <typename C, typename G, typename S>
TPropInfo Accessor(std::string_view Name, G (C::*Getter)() const, void (C::*Setter)(S)) {
  using T = std::remove_cvref_t<G>;
  TPropInfo p;
  p.Name = Name;
  if constexpr (detail::kIsComponentPtr<T>) {
    p.Kind = TPropKind::Component;
    p.GetComponent = [Getter](const TPersistent& Instance) -> TComponent* {
      return (static_cast<const C&>(Instance).*Getter)();
    };
    p.SetComponent = [Setter](TPersistent& Instance, TComponent* Component) {
      (static_cast<C&>(Instance).*Setter)(dynamic_cast<T>(Component));
    };
  } else {
    p.Kind = detail::KindOf<T>();
    p.Get = [Getter](const TPersistent& Instance) {
      return detail::ToValue<T>((static_cast<const C&>(Instance).*Getter)());
    };
    p.Set = [Setter](TPersistent& Instance, const TPropValue& V) {
      (static_cast<C&>(Instance).*Setter)(detail::FromValue<T>(V));
    };
  }
  return p;
}

// A set property held as a bit mask: bit i is named by the row of Idents whose Value is i.
template <typename C, std::integral T>
TPropInfo SetField(std::string_view Name, T C::*Member, std::span<const TIdentMapEntry> Idents) {
  TPropInfo p = Field(Name, Member).WithIdents(Idents);
  p.Kind = TPropKind::Set;
  return p;
}

// A nested persistent object that the instance owns (Picture, Font, Mask).
template <typename C, typename T>
TPropInfo Object(std::string_view Name, T* (C::*Getter)() const) {
  static_assert(std::is_base_of_v<TPersistent, T>, "props::Object needs a TPersistent");
  TPropInfo p;
  p.Name = Name;
  p.Kind = TPropKind::Persistent;
  p.GetObject = [Getter](TPersistent& Instance) -> TPersistent* {
    return (static_cast<const C&>(Instance).*Getter)();
  };
  return p;
}

// An event held in a std::function field.
template <typename C, typename F>
TPropInfo Event(std::string_view Name, F C::*Member) {
  static_assert(detail::TIsFunction<F>::value, "an event is a std::function member");
  return Field(Name, Member);
}

// A handler method that form definitions name (OnClick = Image2Click).
template <typename C, typename... A>
TMethodInfo Method(std::string_view Name, void (C::*M)(A...)) {
  return TMethodInfo{
      Name, [M](TComponent& Instance) -> std::any {
        C* self = dynamic_cast<C*>(&Instance);
        if (!self) return {};
        return std::function<void(A...)>([self, M](A... Args) { (self->*M)(std::forward<A>(Args)...); });
      }};
}

// A field that holds an owned component found by its name (Image2).
template <typename C, typename T>
TFieldInfo ComponentField(std::string_view Name, T* C::*Member) {
  return TFieldInfo{Name, [Member](TComponent& Instance, TComponent* Child) {
                      C* self = dynamic_cast<C*>(&Instance);
                      if (!self) return false;
                      T* typed = dynamic_cast<T*>(Child);
                      if (Child && !typed) return false;
                      self->*Member = typed;
                      return true;
                    }};
}

// The factory of a class that the form reader may create by name.
template <typename C>
TComponent* Creator(TComponent* Owner) {
  return new C(Owner);  // the owner takes it over
}

}  // namespace props
}  // namespace classes
