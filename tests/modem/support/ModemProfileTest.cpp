/*
 * Checks a component that holds the settings of a modem, and the ways in which they are copied and
 * kept: Assign, form definitions and a registry key. The settings are walked through the published
 * property table, so whole profiles can be compared as text and filled with unusual values without
 * naming each field. RecRemoveSilence is the exception to watch: form definitions carry it, but
 * Assign and the registry leave it alone. The registry tests run on a database in a temporary
 * folder, chosen by an environment variable set before each test.
 */
#include "modem/support/ModemProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "modem/support/SupportClasses.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/registry/RegIniFile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

namespace {

using classes::TComponent;
using classes::TOwned;
using modem::TModemProfile;
using registry::HKEY_CURRENT_USER;
using registry::HKEY_LOCAL_MACHINE;
using registry::TRegIniFile;

// Every setting, in published order, as text: two profiles are equal when their dumps are.
std::string Dump(const TModemProfile& P) {
  std::string out;
  for (const classes::TPropInfo* prop : P.ClassInfo().AllProperties()) {
    // The component's own name is no setting; with it, a copy under another name would never
    // compare equal.
    if (prop->Name == "Name") continue;
    const classes::TPropValue v = prop->Get(P);
    out += std::string(prop->Name) + "=";
    // Integer and Boolean are tested for, and what remains is taken as a string. A property of a
    // further kind would make std::get throw rather than be dumped wrongly.
    if (const auto* i = std::get_if<int64_t>(&v))
      out += std::to_string(*i);
    else if (const auto* b = std::get_if<bool>(&v))
      out += *b ? "true" : "false";
    else
      out += "'" + std::get<std::string>(v) + "'";
    out += "\n";
  }
  return out;
}

// Gives every setting a value unlike its default (and unlike the other settings' values).
void SetAllAwayFromDefaults(TModemProfile& P) {
  // The counter is raised before use, so Port gets 1001, PortBaudRate 1002 and so on. Distinct
  // numbers make two settings that were swapped on the way show up in a dump.
  int n = 1000;
  for (const classes::TPropInfo* prop : P.ClassInfo().AllProperties()) {
    if (prop->Name == "Name") continue;
    const classes::TPropValue v = prop->Get(P);
    if (std::holds_alternative<int64_t>(v))
      prop->Set(P, static_cast<int64_t>(++n));
    else if (const auto* b = std::get_if<bool>(&v))
      prop->Set(P, !*b);
    else
      prop->Set(P, std::string(prop->Name) + " value");
  }
}

TEST(ModemProfile, ANewProfileHoldsTheDefaults) {
  const TModemProfile p(nullptr);
  EXPECT_EQ(Dump(p),
            "Port=2\nPortBaudRate=38400\nPortParity=0\nPortDataBits=8\nPortStopBits=0\nPortTimeOut=10\n"
            "PortStatusDelay=50\nPortReadDelay=75\nPortWriteDelay=75\nPortInBuffSize=4096\n"
            "PortOutBuffSize=4096\nModemName=''\nModemInitCmd=''\nModemInitAnsw='OK'\nModemLogging=false\n"
            "PlayDevice=5\nPlayMaxLen=0\nPlayFileName=''\nPlayPreview=false\nPlayPreviewLen=10\n"
            "RecCompression=0\nRecSpeed=0\nRecSilenceLen=20\nRecSilenceSens=40\nRecRemoveSilence=false\n"
            "RecIgnoreSilence=false\nRecDevice=3\nRecMaxLen=300\nTransmitGain=-1\nReceiveGain=-1\n"
            "DTMFLen=30\nDTMFSens=40\nDTMFWait=7\nBeepFrequency=933\nBeepLength=1500\nCommandDelay=100\n"
            "CommandEcho=false\nDialTimeOut=90\nDialMode='P'\nAnswerRecognition=false\n"
            "RingbackGoesAway=45\nRingbackNeverCame=120\nRawData=false\n");
}

TEST(ModemProfile, PublishedPropertiesAreBackedByTheFields) {
  TModemProfile p(nullptr);
  const classes::TClassInfo& info = p.ClassInfo();
  info.FindProperty("PortBaudRate")->Set(p, int64_t{9600});
  // The lower-case spelling still finds RecRemoveSilence, so property names are looked up without
  // regard to case.
  info.FindProperty("recremovesilence")->Set(p, true);
  info.FindProperty("DialMode")->Set(p, std::string("T"));
  EXPECT_EQ(p.PortBaudRate, 9600);
  EXPECT_TRUE(p.RecRemoveSilence);
  EXPECT_EQ(p.DialMode, "T");
}

TEST(ModemProfile, AssignCopiesEverySettingButRecRemoveSilence) {
  TModemProfile source(nullptr);
  SetAllAwayFromDefaults(source);
  // The source must hold true here, or the false found in the copy would prove nothing.
  ASSERT_TRUE(source.RecRemoveSilence);
  source.SetName("Source");

  TOwned<TComponent> owner = classes::MakeOwned<TComponent>(nullptr);
  auto* dest = new TModemProfile(owner.get());
  dest->SetName("Dest");
  dest->Assign(&source);

  EXPECT_FALSE(dest->RecRemoveSilence);
  // The one setting that is not copied is evened out by hand, so that the dumps can be compared
  // whole and any other omission still fails.
  dest->RecRemoveSilence = true;
  EXPECT_EQ(Dump(*dest), Dump(source));
  // Name and owner belong to the component and not to its settings, so they survive the
  // assignment.
  EXPECT_EQ(dest->Name(), "Dest");
  EXPECT_EQ(dest->Owner(), owner.get());

  source.ModemName = "changed";  // strings are copies
  EXPECT_EQ(dest->ModemName, "ModemName value");
}

// Both directions are refused: a plain component given a profile, and a profile given a plain
// component.
TEST(ModemProfile, AssignToAnythingButAProfileRaisesTheAssignmentError) {
  const TModemProfile profile(nullptr);
  TComponent other(nullptr);
  EXPECT_THROW(other.Assign(&profile), rtl::EAssignError);
  TModemProfile dest(nullptr);
  EXPECT_THROW(dest.Assign(&other), rtl::EAssignError);
}

// The names of the properties that the form writer stores for Profile.
std::vector<std::string> StoredNames(const TModemProfile& Profile) {
  std::vector<std::string> names;
  for (const classes::TFormProperty& prop : classes::ParseForm(classes::WriteComponent(Profile)).Properties)
    names.push_back(prop.Name);
  return names;
}

TEST(ModemProfile, AFormDefinitionStoresOnlyWhatDiffersFromTheStreamingDefaults) {
  TModemProfile p(nullptr);
  // DialMode is stored although it holds its initial "P", because what it is compared with when
  // streaming is the empty string. Emptying it below makes the definition empty.
  EXPECT_EQ(StoredNames(p), std::vector<std::string>{"DialMode"});

  p.ModemInitAnsw = "OK";  // still the default
  p.DialMode = "";
  EXPECT_EQ(StoredNames(p), std::vector<std::string>{});

  p.ModemInitAnsw = "OK\r";
  // Zero is stored because the default is -1; a test for nonzero values would lose it.
  p.TransmitGain = 0;
  p.ModemLogging = true;
  p.ModemName = "US Robotics";
  // The names come in published order and not in the order of the assignments above: ModemLogging
  // was set after TransmitGain but precedes it.
  EXPECT_EQ(StoredNames(p),
            (std::vector<std::string>{"ModemName", "ModemInitAnsw", "ModemLogging", "TransmitGain"}));
}

TEST(ModemProfile, AFormDefinitionCarriesEverySetting) {
  TModemProfile written(nullptr);
  SetAllAwayFromDefaults(written);
  TModemProfile read(nullptr);
  classes::ReadComponent(read, classes::WriteComponent(written));
  // No correction for RecRemoveSilence is needed here, unlike after Assign or a registry load.
  EXPECT_EQ(Dump(read), Dump(written));
}

TEST(ModemProfile, IsCreatedByClassName) {
  modem::RegisterModemSupportClasses();
  TOwned<TComponent> owner = classes::MakeOwned<TComponent>(nullptr);
  TComponent* profile = classes::CreateComponent("TModemProfile", owner.get());
  ASSERT_NE(dynamic_cast<TModemProfile*>(profile), nullptr);
  EXPECT_EQ(profile->Owner(), owner.get());
}

// A registry database of its own in a temporary folder, which the profile finds through
// VELMORA_REGISTRY.
class ModemProfileRegistryTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the variable is in place before a profile first opens the
  // registry. Since dir_ is new for each test, no test sees the keys of another.
  void SetUp() override {
    dbPath_ = (dir_ / "registry.db").string();
    ::setenv("VELMORA_REGISTRY", dbPath_.c_str(), 1);
  }
  // Without this, later tests in the same process would still be pointed at this test's database.
  void TearDown() override { ::unsetenv("VELMORA_REGISTRY"); }

  // A handle of the test's own on Key, created when asked.
  std::unique_ptr<TRegIniFile> OpenKey(const std::string& Key, bool Create = false,
                                       uint32_t Hive = HKEY_CURRENT_USER) {
    auto reg = std::make_unique<TRegIniFile>(dbPath_);
    reg->SetRootKey(Hive);
    // A null result means that the key could not be opened. Tests use this to ask whether a key
    // exists, so they must not pass Create for that.
    if (!reg->OpenKey(Key, Create)) return nullptr;
    return reg;
  }

  const std::string key_ = "Software\\Velmora\\Modem";
  const testsupport::TTempDir dir_{"velmora-profile"};
  std::string dbPath_;
};

TEST_F(ModemProfileRegistryTest, SaveThenLoadGivesTheSameProfile) {
  TModemProfile saved(nullptr);
  SetAllAwayFromDefaults(saved);
  saved.SaveToRegistry(HKEY_CURRENT_USER, key_);

  TModemProfile loaded(nullptr);
  loaded.LoadFromRegistry(HKEY_CURRENT_USER, key_);
  EXPECT_FALSE(loaded.RecRemoveSilence);  // not stored, so kept
  // Copied by hand since the registry does not hold it; the comparison then covers the remaining
  // 42 settings.
  loaded.RecRemoveSilence = saved.RecRemoveSilence;
  EXPECT_EQ(Dump(loaded), Dump(saved));

  // Hives are apart: the same key path in another hive holds nothing.
  TModemProfile other(nullptr);
  other.LoadFromRegistry(HKEY_LOCAL_MACHINE, key_);
  EXPECT_EQ(Dump(other), Dump(TModemProfile(nullptr)));
}

TEST_F(ModemProfileRegistryTest, ANewKeyHoldsExactlyTheStoredValuesOfTheirKinds) {
  TModemProfile(nullptr).SaveToRegistry(HKEY_CURRENT_USER, key_);
  const auto reg = OpenKey(key_);
  ASSERT_NE(reg, nullptr);
  // i integer, b Boolean, s string; in the order they are written.
  const std::vector<std::pair<std::string, char>> expected = {
      {"Port", 'i'},
      {"PortBaudRate", 'i'},
      {"PortParity", 'i'},
      {"PortDataBits", 'i'},
      {"PortStopBits", 'i'},
      {"PortTimeOut", 'i'},
      {"PortStatusDelay", 'i'},
      {"PortReadDelay", 'i'},
      {"PortWriteDelay", 'i'},
      {"PortInBuffSize", 'i'},
      {"PortOutBuffSize", 'i'},
      {"ModemName", 's'},
      {"ModemInitCmd", 's'},
      {"ModemInitAnsw", 's'},
      {"ModemLogging", 'b'},
      {"PlayDevice", 'i'},
      {"PlayMaxLen", 'i'},
      {"PlayFileName", 's'},
      {"PlayPreview", 'b'},
      {"PlayPreviewLen", 'i'},
      {"RecCompression", 'i'},
      {"RecSpeed", 'i'},
      {"RecSilenceLen", 'i'},
      {"RecSilenceSens", 'i'},
      {"RecIgnoreSilence", 'b'},
      {"RecDevice", 'i'},
      {"RecMaxLen", 'i'},
      {"TransmitGain", 'i'},
      {"ReceiveGain", 'i'},
      {"DTMFLen", 'i'},
      {"DTMFSens", 'i'},
      {"DTMFWait", 'i'},
      {"BeepFrequency", 'i'},
      {"BeepLength", 'i'},
      {"CommandDelay", 'i'},
      {"CommandEcho", 'b'},
      {"DialTimeOut", 'i'},
      {"DialMode", 's'},
      {"AnswerRecognition", 'b'},
      {"RingbackGoesAway", 'i'},
      {"RingbackNeverCame", 'i'},
      {"RawData", 'b'},
  };
  // There are 43 published settings apart from Name, and RecRemoveSilence is the one not stored. A
  // new stored setting needs a row in the list above and a new count here.
  ASSERT_EQ(expected.size(), 42u);
  std::vector<std::string> names;
  for (const auto& [name, kind] : expected) {
    names.push_back(name);
    // Reading a value as another kind raises, so each read checks the kind it was written as.
    switch (kind) {
      case 'i':
        // A missing value would just give the fallback without raising, so this loop checks kinds
        // only. That each value exists is settled by the comparison of the names after it.
        EXPECT_NO_THROW(reg->ReadInteger("", name, 0)) << name;
        break;
      case 'b':
        EXPECT_NO_THROW(reg->ReadBool("", name, true)) << name;
        break;
      default:
        EXPECT_NO_THROW(reg->ReadString("", name, "")) << name;
        break;
    }
  }
  EXPECT_EQ(reg->ValueNames(), names);
  EXPECT_FALSE(reg->ValueExists("", "RecRemoveSilence"));
  // The fallbacks in these reads differ from the expected results, so a value that was not written
  // cannot pass unnoticed.
  EXPECT_EQ(reg->ReadInteger("", "TransmitGain", 0), -1);
  EXPECT_EQ(reg->ReadString("", "ModemInitAnsw", ""), "OK");
  EXPECT_EQ(reg->ReadString("", "DialMode", ""), "P");
}

TEST_F(ModemProfileRegistryTest, AMissingValueKeepsItsSetting) {
  // The temporary handle is gone at the end of this statement, before the profile loads. The
  // lower-case name also shows that value names match without regard to case.
  OpenKey(key_, true)->WriteInteger("", "portbaudrate", 9600);
  TModemProfile p(nullptr);
  SetAllAwayFromDefaults(p);
  TModemProfile before(nullptr);
  before.Assign(&p);
  // Assign skips this setting, so it is copied separately to make the snapshot complete.
  before.RecRemoveSilence = p.RecRemoveSilence;

  p.LoadFromRegistry(HKEY_CURRENT_USER, key_);
  EXPECT_EQ(p.PortBaudRate, 9600);
  // Undoing the only expected change lets one comparison show that no other setting moved.
  p.PortBaudRate = before.PortBaudRate;
  EXPECT_EQ(Dump(p), Dump(before));
}

TEST_F(ModemProfileRegistryTest, AKeyThatCannotBeOpenedChangesNothingAndCreatesNothing) {
  const uint32_t noHive = 0x12345678;
  TModemProfile p(nullptr);
  SetAllAwayFromDefaults(p);
  const std::string before = Dump(p);

  p.LoadFromRegistry(HKEY_CURRENT_USER, "Software\\Nowhere\\Modem");
  p.LoadFromRegistry(noHive, key_);
  EXPECT_EQ(Dump(p), before);
  // The parent key is probed, not the full path, so that a load that created only part of the path
  // would be caught too.
  EXPECT_FALSE(OpenKey("Software\\Nowhere"));

  p.SaveToRegistry(noHive, key_);  // no hive to create the key in: nothing is written
  EXPECT_FALSE(OpenKey(key_));
}

TEST_F(ModemProfileRegistryTest, AValueOfTheWrongKindRaisesAndKeepsWhatWasReadBeforeIt) {
  {
    const auto reg = OpenKey(key_, true);
    reg->WriteInteger("", "PortBaudRate", 9600);
    reg->WriteString("", "ModemName", "US Robotics");
    // Settings are read in the order in which they are stored, so this value splits them:
    // PortBaudRate and ModemName come before it and are taken over, while ModemInitAnsw and
    // RawData come after it and keep their defaults.
    reg->WriteInteger("", "ModemInitCmd", 1);  // a string setting
    reg->WriteString("", "ModemInitAnsw", "OK?");
    reg->WriteInteger("", "RawData", 1);
  }
  TModemProfile p(nullptr);
  EXPECT_THROW(p.LoadFromRegistry(HKEY_CURRENT_USER, key_), registry::ERegistryException);
  EXPECT_EQ(p.PortBaudRate, 9600);
  EXPECT_EQ(p.ModemName, "US Robotics");
  EXPECT_EQ(p.ModemInitCmd, "");
  EXPECT_EQ(p.ModemInitAnsw, "OK");  // never reached
  EXPECT_FALSE(p.RawData);

  // The handle is gone with the error: the database takes a whole new profile at once.
  EXPECT_NO_THROW(TModemProfile(nullptr).SaveToRegistry(HKEY_CURRENT_USER, key_));
  // The save replaced the integer with a string, or this read would raise. Getting the empty text
  // and not the "?" shows that the value is really there.
  EXPECT_EQ(OpenKey(key_)->ReadString("", "ModemInitCmd", "?"), "");
}

}  // namespace
