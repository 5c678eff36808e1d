#pragma once
// The root of the component model: objects that know their class and can be copied into each other.
#include <functional>
#include <string>
#include <string_view>

namespace classes {

struct TClassInfo;
class TFiler;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
  std::string_view ClassName() const;
  // True when this object's class is Info or derives from it.
  bool InheritsFrom(const TClassInfo& Info) const;
};

class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Copies Source into this object: Source->AssignTo(*this). Raises EAssignError when the pair
  // cannot be copied (Source null included).
  virtual void Assign(const TPersistent* Source);
  // Extra stored properties beyond the published ones (binary blocks and the like).
  virtual void DefineProperties(TFiler& Filer);

 protected:
  // The copy hook: a class that knows how to copy itself into Dest overrides this and hands
  // everything else to the inherited version, which raises the assignment error.
  virtual void AssignTo(TPersistent& Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// The plain notification event: the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace classes

// Declares the class information of a class of the component model. The definition goes in the
// .cpp file: const TClassInfo& TFoo::StaticClassInfo() { static const TClassInfo info {...}; return info; }
#define VELMORA_CLASS_INFO()                             \
 public:                                                 \
  static const ::classes::TClassInfo& StaticClassInfo(); \
  const ::classes::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
