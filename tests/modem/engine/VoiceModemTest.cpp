/*
 * Checks how the modem component creates, links and releases its port, profile, driver and log
 * files, and how messages, state changes and events travel from it to handlers and logs. Ownership
 * runs through many cases: a part owned by the modem is destroyed when unlinked, while one owned
 * by Form is only detached. Some getters create what is missing, so tests that must not disturb
 * the links read them with StoredLink. The fixture collects debug messages in Messages, and the
 * later tests build a modem from a form definition or run one against a peer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "modem/drivers/DriverRegistry.h"
#include "modem/drivers/IS101.h"
#include "modem/drivers/ModemClasses.h"
#include "modem/drivers/NoModem.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/CommPort.h"
#include "modem/support/ModemLogFile.h"
#include "modem/support/ModemProfile.h"
#include "platform/classes/ClassInfo.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/rtl/Ticks.h"
#include "tests/modem/ModemRig.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using namespace modem;
using classes::MakeOwned;
using classes::TComponent;
using classes::TOwned;
using modem::testkit::TDebugMessage;
using testsupport::FileText;

namespace {

// Says when it is destroyed, and reports through its modem while it goes.
class TFarewellDriver : public TNoModem {
 public:
  using TNoModem::TNoModem;
  // This body runs before the base class is torn down, so Modem() still gives the link and the
  // calls below reach a modem that may itself be in destruction. The counter behind Destroyed must
  // outlive the driver, or the pointer must be cleared first.
  ~TFarewellDriver() override {
    if (Destroyed) ++*Destroyed;
    if (Farewell && Modem()) {
      Modem()->DebugMsg(3, "farewell");
      Modem()->SetState(stPlaying);
    }
  }
  static std::string ClassDescription() { return "Farewell Test Driver"; }
  static std::string ClassShortName() { return "Farewell"; }
  int* Destroyed = nullptr;
  bool Farewell = false;
};

// The constant exists for the side effect of its initializer, which registers the driver before
// the tests run. The description is the text a profile's ModemName is matched against.
const bool kRegistered = [] {
  RegisterModemDriver(TFarewellDriver::ClassDescription(), DriverClassOf<TFarewellDriver>());
  return true;
}();

// Reads the link through the class's property table instead of the getter, since a getter such as
// Port() would create the part and hide that the link was empty. Name must be a known property,
// because the lookup result is used directly.
TComponent* StoredLink(TVoiceModem& Modem, std::string_view Name) {
  return Modem.ClassInfo().FindProperty(Name)->GetComponent(Modem);
}

// Members are destroyed in reverse order: Modem goes before Form, so parts owned by the form are
// still alive while the modem lets go of them, and Dir goes last, after the logs that write into
// it.
struct VoiceModemFixture : ::testing::Test {
  VoiceModemFixture() {
    Modem->OnDebugMsg = [this](classes::TObject*, int32_t Level, const std::string& S) {
      Messages.push_back({Level, S});
    };
  }

  const testsupport::TTempDir Dir{"vm-test"};
  TOwned<TComponent> Form = MakeOwned<TComponent>(nullptr);  // owner of the parts that are not the modem's
  TOwned<TVoiceModem> Modem = MakeOwned<TVoiceModem>(nullptr);
  std::vector<TDebugMessage> Messages;
};

}  // namespace

TEST_F(VoiceModemFixture, ANewComponentIsIdleWithoutLinks) {
  EXPECT_EQ(Modem->State(), stIdle);
  EXPECT_EQ(Modem->LastError, leNone);
  for (const char* link : {"Driver", "LogFile", "Port", "Profile", "TraceFile"})
    EXPECT_EQ(StoredLink(*Modem, link), nullptr) << link;
  EXPECT_EQ(Modem->QueuedEventCount(), 0);
}

TEST_F(VoiceModemFixture, ReadingThePortCreatesPortAndProfileLinkedToEachOther) {
  // One read makes two components: the port and, for it, a profile. Both belong to the modem, and
  // the modem's own Profile() gives the same object as the port's.
  TModemPort* port = Modem->Port();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Owner(), Modem.get());
  TModemProfile* profile = port->Profile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(Modem->Profile(), profile);
  EXPECT_EQ(profile->Owner(), Modem.get());
  EXPECT_EQ(Modem->Port(), port);
}

TEST_F(VoiceModemFixture, WithoutModemNameThereIsNoDriverAndTheWrapperSaysSo) {
  EXPECT_EQ(Modem->Driver(), nullptr);
  EXPECT_TRUE(Messages.empty());
  // Report::No makes the check silent, as reading Driver() is. Only a request such as StopDialing
  // turns the missing name into a message, with its own name in front.
  EXPECT_FALSE(Modem->CheckDriver("Dial", Report::No));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Modem->StopDialing(), -1);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{
                          {4, "StopDialing: No modem name specified, unable to complete operation"}}));
  EXPECT_EQ(Modem->LastError, leNoModemName);
}

TEST_F(VoiceModemFixture, AnUnregisteredModemNameIsReportedAsNoDriver) {
  Modem->Profile()->ModemName = "IS-101";
  EXPECT_EQ(Modem->Dial("123"), -1);
  EXPECT_EQ(Messages,
            (std::vector<TDebugMessage>{{4, "Dial: No driver specified, unable to complete operation"}}));
  // A name that matches no driver gives leNoDriver, whereas an empty name gives leNoModemName, so
  // an application can tell the two apart.
  EXPECT_EQ(Modem->LastError, leNoDriver);
}

TEST_F(VoiceModemFixture, ARegisteredModemNameCreatesTheDriverOnFirstUse) {
  // Written in lower case on purpose: the description was registered with capitals, so the match
  // has to ignore case.
  Modem->Profile()->ModemName = "farewell test driver";
  TModemDriver* driver = Modem->Driver();
  ASSERT_NE(dynamic_cast<TFarewellDriver*>(driver), nullptr);
  EXPECT_EQ(driver->Owner(), Modem.get());
  EXPECT_EQ(driver->Modem(), Modem.get());
  EXPECT_EQ(driver->Profile(), Modem->Profile());
  EXPECT_EQ(StoredLink(*Modem, "Driver"), driver);
  EXPECT_EQ(Modem->Driver(), driver);
  // The request reaches it: the null driver's answer.
  EXPECT_EQ(Modem->HangUp(), -1);
  EXPECT_EQ(Modem->LastError, leNotImplemented);
}

TEST_F(VoiceModemFixture, ReplacingOwnedPartsDestroysThemAndForeignOnesAreOnlyUnlinked) {
  int destroyed = 0;
  auto* owned = new TFarewellDriver(Modem.get());
  owned->Destroyed = &destroyed;
  Modem->SetDriver(owned);
  auto* foreign = new TFarewellDriver(Form.get());
  foreign->Destroyed = &destroyed;
  Modem->SetDriver(foreign);
  // The owned driver is destroyed as soon as another takes its place. The foreign one, unlinked
  // below, leaves the count at 1 and merely loses its modem.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(foreign->Modem(), Modem.get());
  Modem->SetDriver(nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(foreign->Modem(), nullptr);

  Modem->Port();
  EXPECT_EQ(Modem->ComponentCount(), 2);  // the port and its profile
  Modem->SetPort(nullptr);
  EXPECT_EQ(StoredLink(*Modem, "Port"), nullptr);
  // Only the port went; the profile stays with the modem. The next Port() uses that profile again,
  // so the count returns to 2 and not 3.
  EXPECT_EQ(Modem->ComponentCount(), 1);
  EXPECT_NE(Modem->Port(), nullptr);  // a new one
  EXPECT_EQ(Modem->ComponentCount(), 2);
  auto* foreignPort = new TModemPort(Form.get());
  Modem->SetPort(foreignPort);
  Modem->SetPort(nullptr);
  EXPECT_EQ(Form->ComponentCount(), 2);  // the foreign driver and port are alive
  foreign->Destroyed = nullptr;          // the form frees it after the test, when the counter is gone
}

TEST_F(VoiceModemFixture, ADestroyedPartIsUnlinkedWhoeverOwnsIt) {
  auto* log = new TModemLogFile(Form.get());
  auto* trace = new TModemLogFile(Form.get());
  auto* profile = new TModemProfile(Form.get());
  auto* driver = new TNoModem(Form.get());
  auto* port = new TModemPort(Form.get());
  Modem->SetLogFile(log);
  Modem->SetTraceFile(trace);
  Modem->SetProfile(profile);
  Modem->SetDriver(driver);
  Modem->SetPort(port);
  // The parts are freed while still linked, and the modem does not own them, so it has to learn of
  // their end by itself to avoid keeping dangling links.
  for (TComponent* part : std::vector<TComponent*>{log, trace, profile, driver, port}) part->Free();
  for (const char* link : {"Driver", "LogFile", "Port", "Profile", "TraceFile"})
    EXPECT_EQ(StoredLink(*Modem, link), nullptr) << link;

  // And parts under the same owner as the modem.
  auto* sibling = MakeOwned<TComponent>(nullptr).release();
  auto* shared = new TVoiceModem(sibling);
  auto* sameOwnerLog = new TModemLogFile(sibling);
  shared->SetLogFile(sameOwnerLog);
  sameOwnerLog->Free();
  EXPECT_EQ(shared->LogFile(), nullptr);
  // Freeing the owner also frees the modem below it, so shared needs no release of its own.
  sibling->Free();
}

TEST_F(VoiceModemFixture, MovingADriverBetweenModemsLeavesTheFirstWithout) {
  auto second = MakeOwned<TVoiceModem>(nullptr);
  auto* driver = new TNoModem(Form.get());
  driver->SetModem(Modem.get());
  EXPECT_EQ(StoredLink(*Modem, "Driver"), driver);
  // A driver serves one modem at a time. Moving it has to clear the first modem's link too, or two
  // modems would point at the same driver.
  driver->SetModem(second.get());
  EXPECT_EQ(driver->Modem(), second.get());
  EXPECT_EQ(StoredLink(*second, "Driver"), driver);
  EXPECT_EQ(StoredLink(*Modem, "Driver"), nullptr);
  // Linking it through the other modem's setter detaches it the same way.
  Modem->SetDriver(driver);
  EXPECT_EQ(StoredLink(*second, "Driver"), nullptr);
  EXPECT_EQ(driver->Modem(), Modem.get());
}

TEST_F(VoiceModemFixture, SettingTheModemOfAnOwnedDriverToNoneDestroysIt) {
  int destroyed = 0;
  auto* driver = new TFarewellDriver(Modem.get());
  driver->Destroyed = &destroyed;
  driver->SetModem(Modem.get());
  driver->SetModem(Modem.get());  // the same: nothing
  EXPECT_EQ(destroyed, 0);
  // The modem owns this driver, so detaching it ends its life inside the call. The driver pointer
  // must not be used afterwards; only the counter tells what happened.
  driver->SetModem(nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(StoredLink(*Modem, "Driver"), nullptr);
}

TEST_F(VoiceModemFixture, StateChangesFireOnceAndYield) {
  int changes = 0, yields = 0;
  Modem->OnChangeState = [&](classes::TObject* Sender) {
    EXPECT_EQ(Sender, Modem.get());
    // The new state is already stored when the handler runs, so a handler can ask the modem
    // instead of needing the value passed to it.
    EXPECT_EQ(Modem->State(), stWaiting);  // readable on the same thread under the lock
    ++changes;
  };
  Modem->OnYield = [&](classes::TObject*) { ++yields; };
  // A new modem is idle already, so this is no change: neither the handler nor Yield is called.
  Modem->SetState(stIdle);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(yields, 0);
  Modem->SetState(stWaiting);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(yields, 1);
}

TEST_F(VoiceModemFixture, DebugMessagesReachTheLogOnlyWithLogging) {
  auto* log = new TModemLogFile(Form.get());
  log->SetFileName((Dir / "debug.log").string());
  Modem->SetLogFile(log);
  Modem->DebugMsg(2, "not logged");
  Modem->Profile()->ModemLogging = true;
  Modem->DebugMsg(5, "logged");
  // A string does not fit %d, so formatting fails. The message is then missing from both the log
  // and the handler, and no exception reaches the caller.
  Modem->DebugMsgFmt(4, "%d bytes", std::string("many"));  // does not fit: dropped
  EXPECT_EQ(FileText(Dir / "debug.log"), "logged\r\n");
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{2, "not logged"}, {5, "logged"}}));
}

TEST_F(VoiceModemFixture, TheLogGetsBytesFromOutsideEscapedAndTheHandlerAsTheyCame) {
  auto* log = new TModemLogFile(Form.get());
  log->SetFileName((Dir / "debug.log").string());
  Modem->SetLogFile(log);
  Modem->Profile()->ModemLogging = true;
  // Escape, CR, LF and 0xFF become visible codes in the log, and a backslash is doubled so that it
  // cannot be mistaken for the start of such a code. The whole answer therefore stays on one log
  // line, and the CR LF at its end is the log's own.
  const std::string answer = "Read line: \x1B[2J\r\nOK\\\xFF";
  Modem->DebugMsg(5, answer);
  EXPECT_EQ(FileText(Dir / "debug.log"), "Read line: \\x1B[2J\\r\\nOK\\\\\\xFF\r\n");
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{5, answer}}));
}

TEST_F(VoiceModemFixture, MessagesAboveTheDebugLevelReachNeitherLogNorHandlerButStillYield) {
  auto* log = new TModemLogFile(Form.get());
  log->SetFileName((Dir / "debug.log").string());
  Modem->SetLogFile(log);
  Modem->Profile()->ModemLogging = true;
  int yields = 0;
  Modem->OnYield = [&](classes::TObject*) { ++yields; };
  // Levels up to and including 3 pass, so of the three messages below only the last is delivered.
  // All three still yield, which makes the count 3.
  Modem->DebugLevel = 3;
  Modem->DebugMsg(5, "detail");
  Modem->DebugMsgFmt(4, "error %d", 7);
  Modem->DebugMsgFmt(3, "notice %d", 3);
  EXPECT_EQ(FileText(Dir / "debug.log"), "notice 3\r\n");
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{3, "notice 3"}}));
  EXPECT_EQ(yields, 3);
  // With nobody to take them, messages of every level still end with their Yield.
  Modem->DebugLevel = 5;
  Modem->SetLogFile(nullptr);
  Modem->OnDebugMsg = nullptr;
  // Even the lowest level is unwanted once there is neither a log nor a handler. The call below
  // still yields, taking the count from 3 to 4.
  EXPECT_FALSE(Modem->DebugMsgWanted(1));
  Modem->DebugMsgFmt(5, "detail %s", std::string("x"));
  EXPECT_EQ(yields, 4);
}

TEST_F(VoiceModemFixture, ReplacingTheLogFileClosesThePreviousOne) {
  auto* first = new TModemLogFile(Form.get());
  first->SetFileName((Dir / "first.log").string());
  Modem->SetLogFile(first);
  Modem->Profile()->ModemLogging = true;
  Modem->DebugMsg(3, "a");
  Modem->SetLogFile(new TModemLogFile(Form.get()));
  first->WriteLine("b");  // reopened: an earlier run's lines stay apart
  // The empty line in the middle comes from reopening a file that already has content. Had the
  // first log stayed open, b would follow a directly.
  EXPECT_EQ(FileText(Dir / "first.log"), "a\r\n\r\nb\r\n");
}

TEST_F(VoiceModemFixture, WhileDestroyingMessagesStillReachTheLogButNoHandler) {
  // Owned by the form, so the log outlives the modem and can take the driver's last message. The
  // driver is owned by the modem and is destroyed within the reset below.
  auto* log = new TModemLogFile(Form.get());
  log->SetFileName((Dir / "farewell.log").string());
  Modem->SetLogFile(log);
  Modem->Profile()->ModemLogging = true;
  auto* driver = new TFarewellDriver(Modem.get());
  driver->Farewell = true;
  Modem->SetDriver(driver);
  int changes = 0, yields = 0;
  Modem->OnChangeState = [&](classes::TObject*) { ++changes; };
  Modem->OnYield = [&](classes::TObject*) { ++yields; };
  Modem.reset();
  EXPECT_EQ(FileText(Dir / "farewell.log"), "farewell\r\n");
  // The message and state handlers are no longer called once destruction has begun, although
  // OnYield still is.
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(yields, 2);  // after the message and after the state change
}

TEST_F(VoiceModemFixture, AHandlerThatRaisesIsReportedWithItsPrefixAndTheOperationGoesOn) {
  int yields = 0;
  Modem->OnProgress = [](classes::TObject*, int32_t) { throw rtl::EConvertError("no progress today"); };
  Modem->OnYield = [&](classes::TObject*) { ++yields; };
  Modem->Progress(50);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "Progress: no progress today"}}));
  EXPECT_EQ(yields, 2);  // the report's own and the progress report's

  Messages.clear();
  Modem->OnChangeState = [](classes::TObject*) { throw std::logic_error("bad state"); };
  Modem->SetState(stPlaying);
  // The state is kept although its handler raised. A standard exception is reported just like one
  // of the rtl kind, with the name of the failing report as prefix.
  EXPECT_EQ(Modem->State(), stPlaying);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "ChangeState: bad state"}}));
}

TEST_F(VoiceModemFixture, AFailingYieldHandlerDoesNotRecurse) {
  int calls = 0;
  Modem->OnYield = [&](classes::TObject*) {
    ++calls;
    throw rtl::Exception("busy");
  };
  Modem->Yield();
  Modem->DebugMsg(3, "hello");
  // Reporting the failure is itself a debug message, which would normally yield and fail again.
  // The handler still runs only once for each of the two outer calls. The order below also shows
  // that hello is delivered before its own yield fails.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Messages, (std::vector<TDebugMessage>{{4, "Yield: busy"}, {3, "hello"}, {4, "Yield: busy"}}));
}

TEST_F(VoiceModemFixture, AnExceptionOfAnotherKindPassesOn) {
  // An int is not an exception object with a text to report, so it goes through to the caller of
  // Progress.
  Modem->OnProgress = [](classes::TObject*, int32_t) { throw 42; };
  EXPECT_THROW(Modem->Progress(1), int);
}

TEST_F(VoiceModemFixture, APortThatCannotBeOpenedIsReported) {
  Modem->Port()->DeviceName = (Dir / "no-such-tty").string();
  EXPECT_EQ(Modem->Open(), -1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Level, 4);
  // Finding the text at position 0 makes this a prefix test. The rest of the message is left open,
  // apart from having to name the device.
  EXPECT_EQ(Messages[0].Text.rfind("Could not open the modem port: ", 0), 0u) << Messages[0].Text;
  EXPECT_NE(Messages[0].Text.find("no-such-tty"), std::string::npos);
}

TEST(VoiceModemForm, AFormDefinitionLinksTheModemToItsProfileAndDriver) {
  // The reader creates objects by the class names in the text, so the classes have to be
  // registered before it runs.
  RegisterModemClasses();
  TOwned<TComponent> form = MakeOwned<TComponent>(nullptr);
  classes::ReadComponent(*form,
                         "object Form1: TComponent\n"
                         "  object ModemProfile1: TModemProfile\n"
                         "    PortTimeOut = 3\n"
                         "  end\n"
                         "  object IS1011: TIS101\n"
                         "  end\n"
                         "  object VoiceModem1: TVoiceModem\n"
                         "    Driver = IS1011\n"
                         "    Profile = ModemProfile1\n"
                         "  end\n"
                         "end\n");
  auto* profile = dynamic_cast<TModemProfile*>(form->FindComponent("ModemProfile1"));
  auto* driver = dynamic_cast<TIS101*>(form->FindComponent("IS1011"));
  auto* modem = dynamic_cast<TVoiceModem*>(form->FindComponent("VoiceModem1"));
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(modem, nullptr);
  EXPECT_EQ(profile->PortTimeOut, 3);
  EXPECT_EQ(modem->Profile(), profile);
  EXPECT_EQ(modem->Driver(), driver);
  EXPECT_EQ(driver->Modem(), modem);
  // The definition gives the driver no profile of its own; it reaches this one through the modem
  // it is linked to.
  EXPECT_EQ(driver->Profile(), profile);
  // Both links were filled by the reader, so the getters above had nothing to create. Port() is
  // not read here, as it would add a component.
  EXPECT_EQ(modem->ComponentCount(), 0);  // the form's parts, none of its own
}

TEST(VoiceModemForm, TheModemAndEveryDriverAreCreatedByClassName) {
  RegisterModemClasses();
  TOwned<TComponent> owner = MakeOwned<TComponent>(nullptr);
  for (const std::string_view name : {"TVoiceModem", "TNoModem", "TIS101", "TUSRobotics"}) {
    // The owner frees the component, so the plain pointer needs no delete.
    const TComponent* created = classes::CreateComponent(name, owner.get());
    EXPECT_EQ(created->ClassName(), name);
    EXPECT_EQ(created->Owner(), owner.get());
  }
}

TEST(VoiceModemPort, ALineThatGoesAwayBecomesAPortErrorEvent) {
  modem::testkit::TModemRig rig;
  rig.Peer().HangUp();
  ASSERT_TRUE(rig.Peer().Finished());
  // The report waits for the owning thread's next Yield.
  for (int i = 0; i < 500 && rig.Modem().QueuedEventCount() == 0; ++i) rtl::Sleep(10);
  ASSERT_EQ(rig.Modem().QueuedEventCount(), 1);
  // This call turns the queued event into a debug message on the calling thread.
  rig.Modem().Yield();
  ASSERT_FALSE(rig.Messages().empty());
  EXPECT_EQ(rig.Messages()[0].Level, 4);
  EXPECT_EQ(rig.Messages()[0].Text.rfind("Port error detected (", 0), 0u);
}
