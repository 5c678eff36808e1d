#pragma once
/// \file
/// TComponent: a persistent object with an owner, a name and owned components.
///
/// Ownership: a component created with an owner is destroyed by that owner. A component without an
/// owner belongs to whoever created it, held in a TOwned<T> (a unique_ptr that frees it properly).
///
/// Destruction: Free() runs the whole tear-down while the object is still complete, then deletes it:
///   1. Destroying(): csDestroying is set on the component and everything it owns;
///   2. every component that asked for a free notification gets Notification(this, opRemove);
///   3. the owned components are freed, last first;
///   4. the owner removes it: the owner and every component of the owner get Notification(this, opRemove).
/// Deleting a component directly (delete, a plain unique_ptr) still does steps 1 to 4 from ~TComponent,
/// but then the derived parts are gone already; prefer Free() and TOwned.
///
/// Notification only compares pointers: a receiver clears its links to the component and must not
/// call into it. Components live on the thread that created them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"

namespace classes {

/// A component name that is not an identifier, or that another component of the same owner has.
class EComponentError : public rtl::Exception {
  using rtl::Exception::Exception;
};
/// A class name that the class registry does not know.
class EClassNotFound : public rtl::Exception {
  using rtl::Exception::Exception;
};

/// What Notification reports: a component came (opInsert) or goes (opRemove).
enum class TOperation { opInsert, opRemove };

/// The flags of TComponent::ComponentState.
enum TComponentStateFlag : uint32_t {
  csLoading = 1u << 0,     ///< the form reader is reading it or its root
  csReading = 1u << 1,     ///< its own properties are being read
  csWriting = 1u << 2,     ///< it is being written
  csDestroying = 1u << 3,  ///< tear-down has begun
  csDesigning = 1u << 4,   ///< it is being edited in a form editor
};

/// A persistent object with an owner, a name and owned components (see Component.h).
class TComponent : public TPersistent {
  VELMORA_CLASS_INFO()

 public:
  /// A component owned by AOwner, which inserts it into its list; null: owned by nobody.
  explicit TComponent(TComponent* AOwner);
  /// Runs the tear-down if Free did not (see Component.h).
  ~TComponent() override;

  /// Tears the component down (see above) and deletes it. Null-safe through FreeAndNil-style callers.
  void Free();

  /// The owner, which destroys this component; null for none.
  TComponent* Owner() const;
  /// The component's name, empty or an identifier.
  const std::string& Name() const;
  /// A name is empty or an identifier, unique (without case) among the owner's components.
  void SetName(const std::string& NewName);

  /// The number of owned components.
  int ComponentCount() const;
  /// The owned component at Index, in the order they were inserted; ERangeError outside the list.
  TComponent* Components(int Index) const;
  /// The owned component of that name (without case); null for none or an empty name.
  TComponent* FindComponent(std::string_view ComponentName) const;

  /// The state flags (cs...).
  uint32_t ComponentState() const;
  ///@{
  /// Whether csDesigning, csLoading or csDestroying is set.
  bool IsDesigning() const;
  bool IsLoading() const;
  bool IsDestroying() const;
  ///@}
  /// Sets or clears design mode for this component and, by default, for what it owns.
  void SetDesigning(bool Value, bool SetChildren = true);
  void SetLoading(bool Value);  ///< used by the form reader
  void SetReading(bool Value);  ///< used by the form reader

  ///@{
  /// Both components tell each other when one of them is destroyed, whoever owns them;
  /// RemoveFreeNotification ends that.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  ///@}

  /// Moves AComponent into this component's list of owned components (taking it from its old owner).
  void InsertComponent(TComponent* AComponent);
  /// Takes AComponent out of the list; it then has no owner and belongs to the caller.
  void RemoveComponent(TComponent* AComponent);
  /// Frees every owned component, last first.
  void DestroyComponents();

  ///@{
  /// The component's parent in a form definition (a control's parent); null for non-visual ones.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*Parent*/) {}
  ///@}
  /// Called by the form reader once the whole form is read and its links are resolved.
  virtual void Loaded();

  ///@{
  /// The handler name bound to an event property by the form reader (for the writer).
  std::string_view EventHandlerName(std::string_view EventName) const;
  void SetEventHandlerName(std::string_view EventName, std::string_view HandlerName);
  ///@}

  /// Receives opInsert / opRemove for this component's owned components, its owner's components and
  /// components it asked free notifications of. Overrides call the inherited version first.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 protected:
  /// Marks the component and what it owns as being destroyed.
  virtual void Destroying();

 private:
  /// The private state: the owner, the name, the lists and the state flags.
  struct TPrivate;

  void TearDown();
  /// Stores Value in the owner's field of this component's name, if the owner has such a field.
  void BindOwnerField(TComponent* Value);
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);

  std::unique_ptr<TPrivate> d_;
};

/// The deleter of TOwned: Free instead of delete.
struct TComponentDeleter {
  /// Frees c (nothing for null).
  void operator()(TComponent* C) const noexcept {
    if (C) C->Free();
  }
};

/// Holds a component that has no owner.
template <typename T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

/// A new component without an owner, held in a TOwned.
template <typename T, typename... A>
TOwned<T> MakeOwned(A&&... Args) {
  return TOwned<T>(new T(std::forward<A>(Args)...));
}

}  // namespace classes
