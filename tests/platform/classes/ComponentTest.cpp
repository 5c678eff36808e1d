#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Properties.h"

using namespace classes;

namespace {

// Records what it hears and keeps a link to a partner that is not its own part.
class TProbe : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  using TComponent::TComponent;
  ~TProbe() override {
    if (Log) Log->push_back(Name() + (IsDestroying() ? " destroyed after being told" : " destroyed untold"));
  }
  void SetPartner(TProbe* P) {
    Partner = P;
    if (P) P->FreeNotification(this);
  }
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == TOperation::opRemove && C == Partner) Partner = nullptr;
    if (Log && Op == TOperation::opRemove) Log->push_back(Name() + " heard " + C->Name());
  }
  TProbe* Partner = nullptr;
  std::vector<std::string>* Log = nullptr;
};

const TClassInfo& TProbe::StaticClassInfo() {
  static const TClassInfo info{
      .Name = "TProbe", .Parent = &TComponent::StaticClassInfo(), .Create = props::Creator<TProbe>};
  return info;
}

TProbe* Probe(TComponent* Owner, const std::string& Name, std::vector<std::string>* Log) {
  auto* p = new TProbe(Owner);
  p->SetName(Name);
  p->Log = Log;
  return p;
}

}  // namespace

TEST(Component, OwnerDestroysItsPartsAfterTellingThem) {
  std::vector<std::string> log;
  auto root = MakeOwned<TProbe>(nullptr);
  root->SetName("Root");
  TProbe* a = Probe(root.get(), "A", &log);
  Probe(a, "A1", &log);
  Probe(root.get(), "B", &log);
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(root->FindComponent("a"), a);
  a->Free();
  EXPECT_EQ(root->ComponentCount(), 1);
  // A1 goes first while A is still complete; each removal is heard before the destructor runs.
  const std::vector<std::string> expected{"A heard A1", "A1 destroyed after being told", "B heard A",
                                          "A destroyed after being told"};
  EXPECT_EQ(log, expected);
  log.clear();
  root.reset();
  EXPECT_EQ(log, std::vector<std::string>{"B destroyed after being told"});
}

TEST(Component, LinkedComponentOfAnotherOwnerIsToldWhenItsPartnerGoes) {
  auto left = MakeOwned<TComponent>(nullptr);
  auto right = MakeOwned<TComponent>(nullptr);
  TProbe* user = Probe(left.get(), "User", nullptr);
  TProbe* partner = Probe(right.get(), "Partner", nullptr);
  user->SetPartner(partner);
  partner->Free();
  EXPECT_EQ(user->Partner, nullptr);
  // And the other way round: the surviving side forgets the one that went.
  TProbe* second = Probe(right.get(), "Second", nullptr);
  user->SetPartner(second);
  user->Free();
  second->Free();  // would touch freed memory if its list still held User
}

TEST(Component, NamesAreIdentifiersUniqueWithoutCase) {
  auto root = MakeOwned<TComponent>(nullptr);
  auto* a = new TComponent(root.get());
  a->SetName("Image2");
  auto* b = new TComponent(root.get());
  EXPECT_THROW(b->SetName("IMAGE2"), EComponentError);
  EXPECT_THROW(b->SetName("2nd"), EComponentError);
  b->SetName("Image3");
  EXPECT_EQ(root->FindComponent("image3"), b);
}

TEST(Component, DesignModeReachesOwnedComponents) {
  auto root = MakeOwned<TComponent>(nullptr);
  auto* child = new TComponent(root.get());
  root->SetDesigning(true);
  EXPECT_TRUE(child->IsDesigning());
  root->SetDesigning(false);
  EXPECT_FALSE(child->IsDesigning());
}

namespace {

// A root with a field that holds one of its components by name.
class TFieldRoot : public TComponent {
  VELMORA_CLASS_INFO()

 public:
  using TComponent::TComponent;
  TProbe* Panel1 = nullptr;
};

const TClassInfo& TFieldRoot::StaticClassInfo() {
  static const TFieldInfo fields[] = {props::ComponentField("Panel1", &TFieldRoot::Panel1)};
  static const TClassInfo info{
      .Name = "TFieldRoot", .Parent = &TComponent::StaticClassInfo(), .Fields = fields};
  return info;
}

}  // namespace

TEST(Component, OwnersFieldFollowsRenamesAndNeverDangles) {
  auto root = MakeOwned<TFieldRoot>(nullptr);
  TProbe* panel = Probe(root.get(), "Panel1", nullptr);
  EXPECT_EQ(root->Panel1, panel);
  panel->SetName("Other");  // the field lets go of it
  EXPECT_EQ(root->Panel1, nullptr);
  panel->SetName("PANEL1");  // names compare without case
  EXPECT_EQ(root->Panel1, panel);
  panel->SetName("Other");
  panel->Free();  // freed under another name: the field must not keep it
  EXPECT_EQ(root->Panel1, nullptr);
  TProbe* again = Probe(root.get(), "Panel1", nullptr);
  again->Free();
  EXPECT_EQ(root->Panel1, nullptr);
}
