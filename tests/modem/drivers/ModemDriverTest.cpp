/*
 * Tests what the base driver class does by itself: looking up names and numbers in identifier
 * maps, raising errors for operations it leaves to subclasses, forwarding to a linked modem, and
 * finding its profile. A bare subclass shows the behaviour with empty maps, and a second one
 * supplies devices and compressions through the two map getters, on which the lookups and name
 * lists rest. Links to a modem or profile are separate from ownership, so several tests end one
 * object while the driver lives on.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modem/drivers/ModemDriver.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/ClassInfo.h"
#include "platform/rtl/Exceptions.h"

using namespace modem;
using classes::MakeOwned;
using classes::TOwned;

namespace {

// The base class as it is, and the base class with a device map, its reports kept.
class TPlainDriver : public TModemDriver {
 public:
  using TModemDriver::TModemDriver;
  void DebugMsg(int32_t Level, const std::string& S) override {
    // The level goes in front of the text, so one comparison checks both.
    Reports.push_back(std::to_string(Level) + " " + S);
    // The base call has to stay: it is what carries the message on to the linked modem's
    // OnDebugMsg.
    TModemDriver::DebugMsg(Level, S);
  }
  std::vector<std::string> Reports;
};

constexpr std::array<TIdentMapEntry, 6> kDevices{{{2, "Dialup Line"},
                                                  {4, "Internal Microphone"},
                                                  {5, "External Speaker"},
                                                  {6, "Internal Speaker"},
                                                  {7, "Local Handset"},
                                                  {8, "Speakerphone"}}};
// The second name looks like a number other than its own identifier, which lets a test see whether
// the name or the number is tried first.
constexpr std::array<TIdentMapEntry, 2> kCompressions{{{1, "GSM"}, {12, "17"}}};

class TMappedDriver : public TPlainDriver {
 public:
  using TPlainDriver::TPlainDriver;
  // The return value is the number of entries, the same as the size of the map handed back.
  int32_t GetDeviceMap(TIdentMap& Map) override {
    Map = kDevices;
    return static_cast<int32_t>(Map.size());
  }
  int32_t GetCompressionMap(TIdentMap& Map) override {
    Map = kCompressions;
    return static_cast<int32_t>(Map.size());
  }
};

std::vector<std::string> Names(const rtl::TStringList& List) { return List.Items(); }

}  // namespace

TEST(ModemDriver, TheBaseClassHasEmptyMapsAndTexts) {
  auto driver = MakeOwned<TPlainDriver>(nullptr);
  // With no map entry to match, text that reads as a number gives that number, and "$10" is
  // hexadecimal, so 16. Other text, the empty string included, gives -1.
  EXPECT_EQ(driver->CompressionFromName("5"), 5);
  EXPECT_EQ(driver->CompressionFromName("$10"), 16);
  EXPECT_EQ(driver->CompressionFromName("GSM"), -1);
  EXPECT_EQ(driver->CompressionFromName(""), -1);
  // An identifier without a name comes back as its decimal text, negative ones too.
  EXPECT_EQ(driver->CompressionName(3), "3");
  EXPECT_EQ(driver->DeviceName(-2), "-2");
  int calls = 0;
  const TIdentNameProc count = [&](std::string_view) { ++calls; };
  rtl::TStringList list;
  EXPECT_EQ(driver->EnumCompressions(count), 0);
  EXPECT_EQ(driver->EnumDevices(count), 0);
  EXPECT_EQ(driver->EnumPlayDevices(count), 0);
  EXPECT_EQ(driver->EnumRecordDevices(count), 0);
  EXPECT_EQ(driver->GetCompressionNames(list) + driver->GetDeviceNames(list) +
                driver->GetPlayDeviceNames(list) + driver->GetRecordDeviceNames(list),
            0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(driver->Description(), "");
  EXPECT_EQ(driver->ShortName(), "");
  // The base class gives 0 even for a length and rate that would make one second of sound.
  EXPECT_EQ(driver->DataLengthToTime(1, 8000, 8, 8000), 0);
  EXPECT_EQ(driver->BeepTimeUnit, 0);
  EXPECT_EQ(driver->PickPhoneCmd, "");
}

TEST(ModemDriver, OperationsWithoutABodyRaiseTheAbstractError) {
  auto driver = MakeOwned<TPlainDriver>(nullptr);
  TEventData data{};
  int32_t a = 0, b = 0, c = 0;
  const std::vector<std::function<void()>> calls = {
      [&] { driver->AnswerPhone(); },        [&] { driver->Dial("1"); },
      [&] { driver->HandleEvent(1, data); }, [&] { driver->SetCompression(a, b, c); },
      [&] { driver->WaitAnswer("OK", 0); },  [&] { driver->StopWaiting(); },
  };
  // Each operation is wrapped in a function so that one loop can check them all; the error has to
  // come from the call, not from building the list.
  for (const auto& call : calls) EXPECT_THROW(call(), rtl::EAbstractError);
  try {
    driver->Dial("1");
  } catch (const rtl::EAbstractError& e) {
    // The text names the class that declares the operation, not the subclass of the object it was
    // called on.
    EXPECT_EQ(e.Message(), "Abstract operation TModemDriver.Dial called");
  }
}

TEST(ModemDriver, DeviceListsLeaveOutThePlayAndRecordOnlyDevices) {
  auto driver = MakeOwned<TMappedDriver>(nullptr);
  rtl::TStringList play;
  // An entry put in beforehand shows that names are appended to the list. The result counts the
  // added ones only: 5, while the list then holds 6.
  play.Add("already there");
  EXPECT_EQ(driver->GetPlayDeviceNames(play), 5);
  EXPECT_EQ(Names(play), (std::vector<std::string>{"already there", "Dialup Line", "External Speaker",
                                                   "Internal Speaker", "Local Handset", "Speakerphone"}));
  rtl::TStringList record;
  // Of the six devices, recording leaves out the two speakers, 5 and 6, and playing leaves out the
  // microphone, 4.
  EXPECT_EQ(driver->GetRecordDeviceNames(record), 4);
  EXPECT_EQ(Names(record), (std::vector<std::string>{"Dialup Line", "Internal Microphone", "Local Handset",
                                                     "Speakerphone"}));
  rtl::TStringList all;
  EXPECT_EQ(driver->GetDeviceNames(all), 6);
  // Device names match without regard to case. Text that matches no name is read as a number, and
  // fails with -1 if it is not one.
  EXPECT_EQ(driver->DeviceFromName("speakerphone"), 8);
  EXPECT_EQ(driver->DeviceFromName("3"), 3);
  EXPECT_EQ(driver->DeviceFromName("Loudspeaker"), -1);
  EXPECT_EQ(driver->DeviceName(3), "3");
  EXPECT_EQ(driver->DeviceName(7), "Local Handset");
  // A name of the map wins over the number it looks like.
  EXPECT_EQ(driver->CompressionFromName("17"), 12);
  EXPECT_EQ(driver->CompressionName(1), "GSM");
}

TEST(ModemDriver, TheModemCheckReportsOnlyWhenAsked) {
  auto driver = MakeOwned<TPlainDriver>(nullptr);
  // The result is the same with or without a report; the second argument only decides whether the
  // level 4 message is written.
  EXPECT_FALSE(driver->CheckModem("Dial", Report::No));
  EXPECT_TRUE(driver->Reports.empty());
  EXPECT_FALSE(driver->CheckModem("Dial", Report::Yes));
  EXPECT_EQ(driver->Reports,
            (std::vector<std::string>{"4 Dial: No modem name specified, unable to complete operation"}));
  auto modem = MakeOwned<TVoiceModem>(nullptr);
  driver->SetModem(modem.get());
  EXPECT_TRUE(driver->CheckModem("Dial", Report::Yes));
  // The modem was created after the driver and is therefore destroyed first, so the link is taken
  // off before that.
  driver->SetModem(nullptr);
}

TEST(ModemDriver, TheForwardersReachTheLinkedModem) {
  auto modem = MakeOwned<TVoiceModem>(nullptr);
  std::vector<std::string> messages;
  std::vector<int32_t> progress;
  int yields = 0;
  modem->OnDebugMsg = [&](classes::TObject*, int32_t, const std::string& S) { messages.push_back(S); };
  modem->OnProgress = [&](classes::TObject*, int32_t Done) { progress.push_back(Done); };
  modem->OnYield = [&](classes::TObject*) { ++yields; };
  // Owned by the modem, which frees it, so the test does not delete it.
  auto* driver = new TPlainDriver(modem.get());
  driver->SetModem(modem.get());
  driver->DebugMsgFmt(3, "%s answered %d", std::string("modem"), 7);
  // A string for %d does not fit the format, and the message is left out without an exception
  // reaching the caller.
  driver->DebugMsgFmt(3, "%d", std::string("no number"));  // dropped
  driver->Progress(40);
  driver->Yield();
  EXPECT_EQ(messages, (std::vector<std::string>{"modem answered 7"}));
  EXPECT_EQ(progress, (std::vector<int32_t>{40}));
  // Yield is called once directly; the other two turns come out of the other forwarders, so a
  // handler may run during a message or progress report.
  EXPECT_EQ(yields, 3);
}

TEST(ModemDriver, ProfileIsTheLinkOrElseTheModems) {
  auto modem = MakeOwned<TVoiceModem>(nullptr);
  auto owner = MakeOwned<classes::TComponent>(nullptr);
  // Owned by a separate component, so that the driver outlives the modem when that is destroyed
  // below.
  auto* driver = new TPlainDriver(owner.get());
  EXPECT_EQ(driver->Profile(), nullptr);
  driver->SetModem(modem.get());
  EXPECT_EQ(driver->Profile(), modem->Profile());
  auto* own = new TModemProfile(owner.get());
  driver->SetProfile(own);
  EXPECT_EQ(driver->Profile(), own);
  // Freeing the linked profile clears the driver's link, and the lookup falls back to the modem's
  // profile instead of keeping a dead pointer.
  own->Free();
  EXPECT_EQ(driver->Profile(), modem->Profile());
  modem.reset();  // a modem of another owner: the driver hears of it
  EXPECT_EQ(driver->Modem(), nullptr);
  EXPECT_EQ(driver->Profile(), nullptr);
}

TEST(ModemDriver, PublishesItsStringsAndLinksInOrder) {
  const auto properties = TModemDriver::StaticClassInfo().AllProperties();
  std::vector<std::string> names;
  for (const classes::TPropInfo* p : properties) names.emplace_back(p->Name);
  // An ASSERT, because the lines below index into the list. The names checked at both ends and in
  // between would show a property that was added, removed or moved.
  ASSERT_EQ(names.size(), 33u);  // Name, then the driver's 32
  EXPECT_EQ(names[1], "PickPhoneCmd");
  EXPECT_EQ(names[7], "BeepTimeUnit");
  EXPECT_EQ(names[30], "PlayDTMFAnsw");
  EXPECT_EQ(names[31], "Modem");
  EXPECT_EQ(names[32], "Profile");
  // Strings are stored when not empty; the beep unit always.
  EXPECT_EQ(std::get<std::string>(properties[1]->Default), "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(properties[7]->Default));
}
