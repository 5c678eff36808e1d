/*
 * Keeps a tree of components in which an owner lists its children and each child points back to
 * its owner, and undoes those links in a fixed order on destruction. Notification carries an
 * insertion or removal down the owner's tree so that links to a leaving component can be dropped;
 * free notifications do the same across trees and are recorded on both sides. A named component
 * may also sit in a field of its owner, which renaming and removal keep up to date.
 */
#include "platform/classes/Component.h"

#include <algorithm>

#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Text.h"

namespace classes {
namespace {

bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

template <typename V>
void Erase(V& v, TComponent* c) {
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace

// The table is static because info refers to it by span. The single info object is also the
// class's identity, since InheritsFrom compares addresses.
const TClassInfo& TComponent::StaticClassInfo() {
  static const TPropInfo props[] = {
      TPropInfo{
          .Name = "Name",
          .Kind = TPropKind::String,
          .Default = std::string(),
          .Get = [](const TPersistent& o) { return TPropValue(static_cast<const TComponent&>(o).Name()); },
          .Set = [](TPersistent& o,
                    const TPropValue& v) { static_cast<TComponent&>(o).SetName(std::get<std::string>(v)); },
          // A form definition names the component in its object line instead.
          .Stored = [](const TPersistent&) { return false; }},
  };
  static const TClassInfo info{
      .Name = "TComponent", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

TComponent::TComponent(TComponent* AOwner) {
  // The derived constructors have not run yet, so the owner's opInsert notification sees a plain,
  // still unnamed TComponent.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() { TearDown(); }

void TComponent::Free() {
  // Tearing down before delete lets virtual calls still reach the derived overrides; the
  // destructor's own TearDown then returns at once because tornDown_ is set.
  TearDown();
  delete this;
}

void TComponent::TearDown() {
  if (tornDown_) return;
  tornDown_ = true;
  Destroying();
  // Those who asked to be told; each also drops us from its own list.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    // The entry goes from both lists before the call, and the loop looks at the list afresh each
    // time, because Notification may change it.
    freeNotifies_.pop_back();
    Erase(other->freeNotifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  // The children go while this component still has its owner; leaving the owner comes last.
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Destroying() {
  // An already marked component has passed the mark on to its children, so the walk stops here.
  if (state_ & csDestroying) return;
  state_ |= csDestroying;
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == name_) return;
  if (!NewName.empty() && !IsIdentifier(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (!NewName.empty() && owner_) {
    const TComponent* same = owner_->FindComponent(NewName);
    // Finding itself is allowed, so a change of case only, such as button1 to Button1, goes
    // through. Both checks come before any change, so a refused name leaves the old name and field
    // intact.
    if (same && same != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  // The owner's field follows the name: the field of the old name lets go, the one of the new name
  // (if the owner has one that fits) takes the component.
  BindOwnerField(nullptr);
  name_ = NewName;
  BindOwnerField(this);
}

void TComponent::BindOwnerField(TComponent* Value) {
  // The field is looked up by the current name_, so letting go of a field must happen before name_
  // or owner_ changes.
  if (!owner_ || name_.empty()) return;
  if (const TFieldInfo* field = owner_->ClassInfo().FindField(name_)) field->Bind(*owner_, Value);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw rtl::ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return components_[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view ComponentName) const {
  // Unnamed components can be many under one owner, so an empty name matches none of them.
  if (ComponentName.empty()) return nullptr;
  for (TComponent* c : components_)
    if (rtl::SameText(c->Name(), ComponentName)) return c;
  return nullptr;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    state_ |= csDesigning;
  else
    state_ &= ~static_cast<uint32_t>(csDesigning);
  if (SetChildren)
    for (TComponent* c : components_) c->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) {
  if (Value)
    state_ |= csLoading;
  else
    state_ &= ~static_cast<uint32_t>(csLoading);
}

void TComponent::SetReading(bool Value) {
  if (Value)
    state_ |= csReading;
  else
    state_ &= ~static_cast<uint32_t>(csReading);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Each side is entered at most once, so repeated calls are harmless and a single
  // RemoveFreeNotification undoes them.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end())
    freeNotifies_.push_back(AComponent);
  if (std::find(AComponent->freeNotifies_.begin(), AComponent->freeNotifies_.end(), this) ==
      AComponent->freeNotifies_.end())
    AComponent->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(freeNotifies_, AComponent);
  Erase(AComponent->freeNotifies_, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->owner_ == this) return;
  // Checked before the old owner lets go, so a name clash leaves the component where it was.
  if (!AComponent->Name().empty() && FindComponent(AComponent->Name()))
    throw EComponentError("A component named " + AComponent->Name() + " already exists");
  if (AComponent->owner_) AComponent->owner_->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->owner_ != this) return;
  // Sent while the component is still listed and owned; clearing the field below also needs
  // owner_, which Remove resets.
  Notification(AComponent, TOperation::opRemove);
  // A field that the form reader bound to it must not dangle.
  AComponent->BindOwnerField(nullptr);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  // The last child is fetched anew each time, since freeing one may take others out of the list
  // too.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    last->Free();  // removes itself from components_ through RemoveComponent
  }
}

void TComponent::Insert(TComponent* AComponent) {
  components_.push_back(AComponent);
  AComponent->owner_ = this;
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(components_, AComponent);
  AComponent->owner_ = nullptr;
}

void TComponent::Loaded() { SetLoading(false); }

std::string_view TComponent::EventHandlerName(std::string_view EventName) const {
  for (const auto& [event, handler] : eventHandlers_)
    if (rtl::SameText(event, EventName)) return handler;
  // The result views the stored string, so it lasts only until that entry changes; an unknown
  // event gives an empty view.
  return {};
}

void TComponent::SetEventHandlerName(std::string_view EventName, std::string_view HandlerName) {
  for (auto& entry : eventHandlers_)
    if (rtl::SameText(entry.first, EventName)) {
      entry.second = std::string(HandlerName);
      return;
    }
  eventHandlers_.emplace_back(std::string(EventName), std::string(HandlerName));
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Done here for every receiver, which is why overrides must call the inherited version:
  // otherwise a pointer to the removed component could stay in freeNotifies_.
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Every owned component hears about it too; copy, since a receiver may change the list.
  const std::vector<TComponent*> children = components_;
  for (TComponent* c : children)
    if (c != AComponent) c->Notification(AComponent, Operation);
}

}  // namespace classes
