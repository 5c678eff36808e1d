#pragma once
/// \file
/// The root of the component model: objects that know their class and can be copied into each other.
#include <functional>
#include <string>
#include <string_view>

namespace classes {

struct TClassInfo;
class TFiler;

/// The root class: an object that knows its class. Not copyable.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  /// The class information of this class (each class of the model declares its own with
  /// VELMORA_CLASS_INFO).
  static const TClassInfo& StaticClassInfo();
  /// The class information of the object's own class.
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  /// The name of the object's own class ("TVoiceModem").
  std::string_view ClassName() const;
  /// True when this object's class is Info or derives from it.
  bool InheritsFrom(const TClassInfo& Info) const;
};

/// An object that can be copied into another (Assign) and stored in a form definition.
class TPersistent : public TObject {
 public:
  /// The class information of TPersistent.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// Copies Source into this object: Source->AssignTo(*this). Raises EAssignError when the pair
  /// cannot be copied (Source null included).
  virtual void Assign(const TPersistent* Source);
  /// Extra stored properties beyond the published ones (binary blocks and the like).
  virtual void DefineProperties(TFiler& Filer);

 protected:
  /// The copy hook: a class that knows how to copy itself into Dest overrides this and hands
  /// everything else to the inherited version, which raises the assignment error.
  virtual void AssignTo(TPersistent& Dest) const;
  /// Raises EAssignError for copying Source into this object.
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

/// The plain notification event: the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace classes

/// Declares the class information of a class of the component model. The definition goes in the
/// .cpp file: const TClassInfo& TFoo::StaticClassInfo() { static const TClassInfo info {...}; return info; }
#define VELMORA_CLASS_INFO()                             \
 public:                                                 \
  static const ::classes::TClassInfo& StaticClassInfo(); \
  const ::classes::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
