/*
 * Checks the driver registry through its lookup by name. Two classes derived from TNoModem share a
 * description and differ in short name, so the class that a lookup returns shows which
 * registration it came from.
 */
#include "modem/drivers/DriverRegistry.h"

#include <gtest/gtest.h>

#include "modem/drivers/NoModem.h"

using namespace modem;

namespace {

class TFirstDriver : public TNoModem {
 public:
  using TNoModem::TNoModem;
  static std::string ClassDescription() { return "Registry Test"; }
  static std::string ClassShortName() { return "First"; }
};

class TSecondDriver : public TNoModem {
 public:
  using TNoModem::TNoModem;
  static std::string ClassDescription() { return "Registry Test"; }
  static std::string ClassShortName() { return "Second"; }
};

}  // namespace

TEST(DriverRegistry, FindsWithoutCaseAndTheFirstRegistrationWins) {
  RegisterModemDriver("Registry Test", DriverClassOf<TFirstDriver>());
  // Same name in other case: it must not replace the entry made on the line above.
  RegisterModemDriver("REGISTRY TEST", DriverClassOf<TSecondDriver>());
  const TModemDriverClass* found = nullptr;
  ASSERT_TRUE(FindModemDriver("registry test", found));
  EXPECT_EQ(found, &DriverClassOf<TFirstDriver>());
  EXPECT_EQ(found->ShortName(), "First");
  EXPECT_EQ(found->Description(), "Registry Test");

  // The class creates a driver of its kind with the owner it is given.
  classes::TOwned<classes::TComponent> owner = classes::MakeOwned<classes::TComponent>(nullptr);
  TModemDriver* driver = found->Create(owner.get());
  EXPECT_NE(dynamic_cast<TFirstDriver*>(driver), nullptr);
  EXPECT_EQ(driver->Owner(), owner.get());
}

TEST(DriverRegistry, UnknownAndEmptyNamesFindNothing) {
  // Starts non-null, so the check for nullptr below proves that a failed lookup clears the
  // caller's pointer.
  const TModemDriverClass* found = &DriverClassOf<TNoModem>();
  EXPECT_FALSE(FindModemDriver("IS-101", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(FindModemDriver("", found));
  // One letter short of the name that the other test registers: a prefix is no match.
  EXPECT_FALSE(FindModemDriver("Registry Tes", found));
  // The null driver is not registered under either of its texts.
  EXPECT_FALSE(FindModemDriver(TNoModem::ClassDescription(), found));
  EXPECT_FALSE(FindModemDriver(TNoModem::ClassShortName(), found));
}
