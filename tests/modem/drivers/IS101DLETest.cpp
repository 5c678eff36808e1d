/*
 * Checks how the IS101 driver turns the character after a DLE into an engine event, a level 3
 * report or nothing, and how it works out a playing time from a data length. The DLE tests call
 * HandleDLE directly and then look at the modem's event queue or the collected messages. Each test
 * gets a new rig, but the queue and the messages carry over inside a loop, so loops that compare
 * exact contents empty them on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/engine/VoiceModem.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;
using modem::testkit::TSeenEvent;

namespace {

struct IS101DLE : ::testing::Test {
  // Declared first because the two references below are bound through it, and members are
  // initialised in the order of declaration.
  TDriverRig<TIS101> Rig;
  TVoiceModem& Modem = Rig.Modem();
  TIS101& Driver = Rig.Driver();
};

}  // namespace

TEST_F(IS101DLE, CodesBecomeEvents) {
  const std::pair<char, int32_t> events[] = {
      {'$', evDLEDollar},  {'H', evOffHook},   {'P', evOffHook},     {'J', evDLEJ},        {'K', evBusy},
      {'L', evDLEL},       {'R', evRing},      {'V', evDLEV},        {'a', evAnswerTone},  {'b', evBusy},
      {'c', evFaxCalling}, {'d', evDialTone},  {'e', evDataCalling}, {'f', evDataCalling}, {'h', evOnHook},
      {'i', evDialTone},   {'l', evLoopBreak}, {'m', evFaxCalling},  {'p', evOnHook},      {'q', evQuiet},
      {'r', evRingback},   {'s', evSilence},   {'t', evDLEt},        {'v', evDLEV},        {'w', evDLEw},
  };
  for (const auto& [code, event] : events) {
    SCOPED_TRACE(std::string(1, code));
    EXPECT_EQ(Driver.HandleDLE(code), 0);
    // Taking the events also empties the queue, so each pass sees just the event of its own code.
    EXPECT_EQ(Rig.TakeQueued(), (std::vector<TSeenEvent>{{event, 0}}));
  }
}

TEST_F(IS101DLE, DTMFDigitsCarryTheirCharacter) {
  // Looping over a std::string rather than the literal itself keeps the terminating NUL out of the
  // digits.
  for (const char digit : std::string("#*0123456789ABCD")) {
    SCOPED_TRACE(std::string(1, digit));
    EXPECT_EQ(Driver.HandleDLE(digit), 0);
    EXPECT_EQ(Rig.TakeQueued(), (std::vector<TSeenEvent>{{evDTMF, digit}}));
  }
}

TEST_F(IS101DLE, CodesBecomeReportsOrNothing) {
  const std::pair<char, const char*> reports[] = {
      {0x03, "<DLE> <ETX> received"},
      {0x10, "Shielded <DLE> received"},
      {0x1A, "Shielded <DLE> <DLE> received"},
      {'/', "Start of DTMF shielding received"},
      {'~', "End of DTMF shielding received"},
      {'E', "Invalid voice format detected"},
      {'Q', "XON received"},
      {'S', "XOFF received"},
      {'Y', "Lost data detected event"},
      {'o', "Buffer overrun"},
      {'u', "Buffer underrun"},
  };
  for (const auto& [code, text] : reports) {
    SCOPED_TRACE(text);
    Rig.Rig().ClearMessages();
    EXPECT_EQ(Driver.HandleDLE(code), 0);
    EXPECT_EQ(Rig.MessagesAt(3), (std::vector<std::string>{text}));
    EXPECT_EQ(Modem.QueuedEventCount(), 0);
  }
  // 'T' is accepted with 0 like the codes above, but leaves no message at any level.
  Rig.Rig().ClearMessages();
  EXPECT_EQ(Driver.HandleDLE('T'), 0);
  EXPECT_TRUE(Rig.Rig().Messages().empty());
}

TEST_F(IS101DLE, UnlistedCodesAreUnknown) {
  // The last two codes are negative where char is signed, so this also covers codes outside ASCII.
  // The code goes into the report as the raw character.
  for (const char code : std::string("xgZ!\x7F\x80\xFF")) {
    Rig.Rig().ClearMessages();
    EXPECT_EQ(Driver.HandleDLE(code), -1);
    EXPECT_EQ(Rig.MessagesAt(3),
              (std::vector<std::string>{"Unknown code <DLE> <" + std::string(1, code) + ">"}));
    EXPECT_EQ(Modem.QueuedEventCount(), 0);
  }
}

TEST_F(IS101DLE, EveryQueuedEventIsOneOfTheEngineCodes) {
  // The counter is an int because a char could not reach 256 and the loop would not end. It also
  // makes a failure print the code as a number.
  for (int code = 0; code < 256; ++code) {
    Driver.HandleDLE(static_cast<char>(code));
    for (const TSeenEvent& seen : Rig.TakeQueued()) EXPECT_FALSE(EventName(seen.Event).empty()) << code;
  }
}

TEST_F(IS101DLE, AFullQueueRefusesTheEvent) {
  // Nothing takes events out here, so 2047 fit and the next one is refused with -1, the same
  // result as for an unknown code. LastError tells the two apart.
  for (int i = 0; i < 2047; ++i) ASSERT_EQ(Driver.HandleDLE('b'), 0);
  EXPECT_EQ(Driver.HandleDLE('b'), -1);
  EXPECT_EQ(Modem.LastError, leQueueFull);
}

// The time is ByteCount * 8 * 1000 / (SampleRate * BitsPerSample): 2000 bytes at 8000 samples of 2
// bits are 16000 bits at 16000 a second, so 1000 ms. Halves round to the even number, and a rate
// that is zero or negative gives 0.
TEST(IS101DataLength, PlayingTimeFromTheDataRate) {
  const classes::TOwned<TIS101> driver = classes::MakeOwned<TIS101>(nullptr);
  struct Case {
    int32_t Compression, SampleRate, BitsPerSample, ByteCount, Ms;
  } cases[] = {
      {0, 8000, 8, 8000, 1000}, {5, 8000, 8, 8000, 1000},  // the compression plays no part
      {0, 8000, 0, 8000, 0},    {0, -8000, 8, 8000, 0},
      {0, 8000, 2, 2000, 1000}, {0, 8000, 8, 4, 0},  // 0.5 ms rounds to the even 0
      {0, 8000, 8, 12, 2},                           // 1.5 ms rounds to 2
      {0, 8000, 8, 20, 2},                           // 2.5 ms rounds to the even 2
      {0, 7, 8, 1, 143},                             // 142.857 ms
  };
  for (const Case& c : cases)
    EXPECT_EQ(driver->DataLengthToTime(c.Compression, c.SampleRate, c.BitsPerSample, c.ByteCount), c.Ms)
        << c.SampleRate << " " << c.BitsPerSample << " " << c.ByteCount;
}
