#include "platform/classes/Component.h"

#include <algorithm>
#include <utility>
#include <vector>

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

struct TComponent::TPrivate {
  TComponent* owner = nullptr;
  std::string name;
  std::vector<TComponent*> components;
  std::vector<TComponent*> freeNotifies;
  std::vector<std::pair<std::string, std::string>> eventHandlers;
  uint32_t state = 0;
  bool tornDown = false;
};

TComponent::TComponent(TComponent* AOwner) : d_(std::make_unique<TPrivate>()) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() { TearDown(); }

TComponent* TComponent::Owner() const { return d_->owner; }

const std::string& TComponent::Name() const { return d_->name; }

int TComponent::ComponentCount() const { return static_cast<int>(d_->components.size()); }

uint32_t TComponent::ComponentState() const { return d_->state; }

bool TComponent::IsDesigning() const { return (d_->state & csDesigning) != 0; }

bool TComponent::IsLoading() const { return (d_->state & csLoading) != 0; }

bool TComponent::IsDestroying() const { return (d_->state & csDestroying) != 0; }

void TComponent::Free() {
  TearDown();
  delete this;
}

void TComponent::TearDown() {
  if (d_->tornDown) return;
  d_->tornDown = true;
  Destroying();
  // Those who asked to be told; each also drops us from its own list.
  while (!d_->freeNotifies.empty()) {
    TComponent* other = d_->freeNotifies.back();
    d_->freeNotifies.pop_back();
    Erase(other->d_->freeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (d_->owner) d_->owner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (d_->state & csDestroying) return;
  d_->state |= csDestroying;
  for (TComponent* c : d_->components) c->Destroying();
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == d_->name) return;
  if (!NewName.empty() && !IsIdentifier(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (!NewName.empty() && d_->owner) {
    const TComponent* same = d_->owner->FindComponent(NewName);
    if (same && same != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  // The owner's field follows the name: the field of the old name lets go, the one of the new name
  // (if the owner has one that fits) takes the component.
  BindOwnerField(nullptr);
  d_->name = NewName;
  BindOwnerField(this);
}

void TComponent::BindOwnerField(TComponent* Value) {
  if (!d_->owner || d_->name.empty()) return;
  if (const TFieldInfo* field = d_->owner->ClassInfo().FindField(d_->name)) field->Bind(*d_->owner, Value);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw rtl::ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
  return d_->components[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view ComponentName) const {
  if (ComponentName.empty()) return nullptr;
  for (TComponent* c : d_->components)
    if (rtl::SameText(c->Name(), ComponentName)) return c;
  return nullptr;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    d_->state |= csDesigning;
  else
    d_->state &= ~static_cast<uint32_t>(csDesigning);
  if (SetChildren)
    for (TComponent* c : d_->components) c->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) {
  if (Value)
    d_->state |= csLoading;
  else
    d_->state &= ~static_cast<uint32_t>(csLoading);
}

void TComponent::SetReading(bool Value) {
  if (Value)
    d_->state |= csReading;
  else
    d_->state &= ~static_cast<uint32_t>(csReading);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(d_->freeNotifies.begin(), d_->freeNotifies.end(), AComponent) == d_->freeNotifies.end())
    d_->freeNotifies.push_back(AComponent);
  if (std::find(AComponent->d_->freeNotifies.begin(), AComponent->d_->freeNotifies.end(), this) ==
      AComponent->d_->freeNotifies.end())
    AComponent->d_->freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(d_->freeNotifies, AComponent);
  Erase(AComponent->d_->freeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->d_->owner == this) return;
  if (!AComponent->Name().empty() && FindComponent(AComponent->Name()))
    throw EComponentError("A component named " + AComponent->Name() + " already exists");
  if (AComponent->d_->owner) AComponent->d_->owner->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->d_->owner != this) return;
  Notification(AComponent, TOperation::opRemove);
  // A field that the form reader bound to it must not dangle.
  AComponent->BindOwnerField(nullptr);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  while (!d_->components.empty()) {
    TComponent* last = d_->components.back();
    last->Free();  // removes itself from d_->components through RemoveComponent
  }
}

void TComponent::Insert(TComponent* AComponent) {
  d_->components.push_back(AComponent);
  AComponent->d_->owner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(d_->components, AComponent);
  AComponent->d_->owner = nullptr;
}

void TComponent::Loaded() { SetLoading(false); }

std::string_view TComponent::EventHandlerName(std::string_view EventName) const {
  for (const auto& [event, handler] : d_->eventHandlers)
    if (rtl::SameText(event, EventName)) return handler;
  return {};
}

void TComponent::SetEventHandlerName(std::string_view EventName, std::string_view HandlerName) {
  for (auto& entry : d_->eventHandlers)
    if (rtl::SameText(entry.first, EventName)) {
      entry.second = std::string(HandlerName);
      return;
    }
  d_->eventHandlers.emplace_back(std::string(EventName), std::string(HandlerName));
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Every owned component hears about it too; copy, since a receiver may change the list.
  const std::vector<TComponent*> children = d_->components;
  for (TComponent* c : children)
    if (c != AComponent) c->Notification(AComponent, Operation);
}

}  // namespace classes
