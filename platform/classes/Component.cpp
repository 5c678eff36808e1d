/*
 * Keeps a tree of components in which an owner frees what it owns, and tells others when a
 * component goes away. Insert and Remove change both sides of the ownership link together;
 * InsertComponent and RemoveComponent add the checks, the notifications and the release of the
 * owner's field around them. A component ends in TearDown, reached from Free or the destructor: it
 * marks its subtree, tells its free-notification partners, frees its children and then leaves its
 * owner.
 */
#include "platform/classes/Component.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Text.h"

namespace classes {
namespace {

bool IsIdentifier(std::string_view S) {
  if (S.empty()) return false;
  const auto alpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; };
  if (!alpha(S[0])) return false;
  return std::all_of(S.begin() + 1, S.end(), [&](char C) { return alpha(C) || (C >= '0' && C <= '9'); });
}

template <typename TList>
void Erase(TList& List, TComponent* C) {
  // Keeps the order of the rest and does nothing when C is not in the list, so callers need not
  // check first.
  List.erase(std::remove(List.begin(), List.end(), C), List.end());
}

}  // namespace

const TClassInfo& TComponent::StaticClassInfo() {
  // Static, because info below keeps only a span over this array.
  static const TPropInfo props[] = {
      TPropInfo{
          .Name = "Name",
          .Kind = TPropKind::String,
          .Default = std::string(),
          .Get = [](const TPersistent& O) { return TPropValue(static_cast<const TComponent&>(O).Name()); },
          .Set = [](TPersistent& O,
                    const TPropValue& V) { static_cast<TComponent&>(O).SetName(std::get<std::string>(V)); },
          // A form definition names the component in its object line instead.
          .Stored = [](const TPersistent&) { return false; }},
  };
  static const TClassInfo info{
      .Name = "TComponent", .Parent = &TPersistent::StaticClassInfo(), .Properties = props};
  return info;
}

// The pointers in both lists are plain ones. FreeNotifies is kept mutual: when one component lists
// another, the other lists it back, so whichever goes first can reach its partner.
struct TComponent::TPrivate {
  TComponent* Owner = nullptr;
  std::string Name;
  std::vector<TComponent*> Components;
  std::vector<TComponent*> FreeNotifies;
  std::vector<std::pair<std::string, std::string>> EventHandlers;
  uint32_t State = 0;
  // Separate from csDestroying, which an owner sets on its children before their own teardown has
  // begun.
  bool TornDown = false;
};

TComponent::TComponent(TComponent* AOwner) : d_(std::make_unique<TPrivate>()) {
  // The name is still empty here, so the duplicate check cannot fail. The derived part of the
  // object does not exist yet when the owner hears of the insertion.
  if (AOwner) AOwner->InsertComponent(this);
}

// After Free this returns at once; on a direct delete the teardown runs here, with the derived
// parts already gone.
TComponent::~TComponent() { TearDown(); }

TComponent* TComponent::Owner() const { return d_->Owner; }

const std::string& TComponent::Name() const { return d_->Name; }

int TComponent::ComponentCount() const { return static_cast<int>(d_->Components.size()); }

uint32_t TComponent::ComponentState() const { return d_->State; }

bool TComponent::IsDesigning() const { return (d_->State & csDesigning) != 0; }

bool TComponent::IsLoading() const { return (d_->State & csLoading) != 0; }

bool TComponent::IsDestroying() const { return (d_->State & csDestroying) != 0; }

void TComponent::Free() {
  // Done before delete, so that partners and children are dealt with while the object is still
  // whole.
  TearDown();
  delete this;
}

void TComponent::TearDown() {
  if (d_->TornDown) return;
  // Set first, so that a call coming back here during the notifications, or from the destructor,
  // does nothing.
  d_->TornDown = true;
  Destroying();
  // Those who asked to be told; each also drops us from its own list.
  while (!d_->FreeNotifies.empty()) {
    // Taken off both lists before the call, and the list is read afresh on each pass, so the
    // receiver may drop further links.
    TComponent* other = d_->FreeNotifies.back();
    d_->FreeNotifies.pop_back();
    Erase(other->d_->FreeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (d_->Owner) d_->Owner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (d_->State & csDestroying) return;
  d_->State |= csDestroying;
  for (TComponent* c : d_->Components) c->Destroying();
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == d_->Name) return;
  if (!NewName.empty() && !IsIdentifier(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (!NewName.empty() && d_->Owner) {
    // The search ignores case and can find this component itself: renaming Image1 to IMAGE1 is
    // allowed. Both checks come before any change, so a throw leaves the name and the field as
    // they were.
    const TComponent* same = d_->Owner->FindComponent(NewName);
    if (same && same != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  // The owner's field follows the name: the field of the old name lets go, the one of the new name
  // (if the owner has one that fits) takes the component.
  BindOwnerField(nullptr);
  d_->Name = NewName;
  BindOwnerField(this);
}

void TComponent::BindOwnerField(TComponent* Value) {
  if (!d_->Owner || d_->Name.empty()) return;
  // The answer of Bind is ignored: a component whose class does not fit the field keeps its name
  // and is simply not bound.
  if (const TFieldInfo* field = d_->Owner->ClassInfo().FindField(d_->Name)) field->Bind(*d_->Owner, Value);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw rtl::ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return d_->Components[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view ComponentName) const {
  // Unnamed components have an empty name, so without this an empty search would return the first
  // of them.
  if (ComponentName.empty()) return nullptr;
  for (TComponent* c : d_->Components)
    if (rtl::SameText(c->Name(), ComponentName)) return c;
  return nullptr;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    d_->State |= csDesigning;
  else
    d_->State &= ~static_cast<uint32_t>(csDesigning);
  if (SetChildren)
    for (TComponent* c : d_->Components) c->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) {
  if (Value)
    d_->State |= csLoading;
  else
    d_->State &= ~static_cast<uint32_t>(csLoading);
}

void TComponent::SetReading(bool Value) {
  if (Value)
    d_->State |= csReading;
  else
    d_->State &= ~static_cast<uint32_t>(csReading);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Each side is checked for itself, so asking twice still gives a single notification.
  if (std::find(d_->FreeNotifies.begin(), d_->FreeNotifies.end(), AComponent) == d_->FreeNotifies.end())
    d_->FreeNotifies.push_back(AComponent);
  if (std::find(AComponent->d_->FreeNotifies.begin(), AComponent->d_->FreeNotifies.end(), this) ==
      AComponent->d_->FreeNotifies.end())
    AComponent->d_->FreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(d_->FreeNotifies, AComponent);
  Erase(AComponent->d_->FreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->d_->Owner == this) return;
  // Checked before the old owner lets go: when the name is taken, the component stays where it
  // was.
  if (!AComponent->Name().empty() && FindComponent(AComponent->Name()))
    throw EComponentError("A component named " + AComponent->Name() + " already exists");
  if (AComponent->d_->Owner) AComponent->d_->Owner->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->d_->Owner != this) return;
  Notification(AComponent, TOperation::opRemove);
  // A field that the form reader bound to it must not dangle.
  AComponent->BindOwnerField(nullptr);
  // Comes last, since BindOwnerField reaches the field through Owner, which this clears.
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  // The last inserted goes first. Children still owned at this point are deleted, so they must
  // have been made with new.
  while (!d_->Components.empty()) {
    TComponent* last = d_->Components.back();
    last->Free();  // removes itself from d_->components through RemoveComponent
  }
}

void TComponent::Insert(TComponent* AComponent) {
  d_->Components.push_back(AComponent);
  AComponent->d_->Owner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(d_->Components, AComponent);
  AComponent->d_->Owner = nullptr;
}

void TComponent::Loaded() { SetLoading(false); }

// An unknown event gives an empty view. The view points into the stored string, so a later
// SetEventHandlerName may invalidate it.
std::string_view TComponent::EventHandlerName(std::string_view EventName) const {
  for (const auto& [event, handler] : d_->EventHandlers)
    if (rtl::SameText(event, EventName)) return handler;
  return {};
}

// An event has one entry whatever its case: setting OnClick and then onclick replaces the handler
// and keeps the first spelling.
void TComponent::SetEventHandlerName(std::string_view EventName, std::string_view HandlerName) {
  for (auto& entry : d_->EventHandlers)
    if (rtl::SameText(entry.first, EventName)) {
      entry.second = std::string(HandlerName);
      return;
    }
  d_->EventHandlers.emplace_back(std::string(EventName), std::string(HandlerName));
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Also runs when a component only changes owners, which cuts its free-notification links with
  // the old owner.
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Every owned component hears about it too; copy, since a receiver may change the list.
  const std::vector<TComponent*> children = d_->Components;
  // The subject itself is skipped, and with it the components it owns.
  for (TComponent* c : children)
    if (c != AComponent) c->Notification(AComponent, Operation);
}

}  // namespace classes
