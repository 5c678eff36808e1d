/*
 * Plays the question-and-answer sessions of five modems and checks which command set each is taken
 * for. A script lists the command lines in the order they must come, with the replies. The first
 * test calls the identification directly, the second reaches it through a profile whose modem name
 * is "auto", where the result must become a linked driver. Both require the script to be used up,
 * so a question too few fails as well.
 */
#include "modem/drivers/ModemIdentity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/drivers/IS101.h"
#include "modem/drivers/ModemClasses.h"
#include "modem/drivers/USRobotics.h"
#include "modem/drivers/V253.h"
#include "modem/engine/VoiceModem.h"
#include "modem/support/ModemProfile.h"
#include "tests/modem/ModemRig.h"

using namespace modem;
using modem::testkit::TModemRig;

namespace {

// Wraps one line of information the way the replies here carry it: a line break, the text, an
// empty line, then OK.
std::string Info(const std::string& Line) { return "\r\n" + Line + "\r\n\r\nOK\r\n"; }

// The order of Answers is the order in which the commands are expected, and its length is the
// number of questions the identification must ask.
struct TModemScript {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Answers;  // command line, reply
  std::string Driver;
};

// The first five questions are common to all scripts. A US Robotics modem is settled by them, from
// the 5601 reply or from its name. The others are asked for voice mode: a method list means V.253,
// and a refused list or a refused voice mode means IS-101. AT+FCLASS=0 follows only where voice
// mode was entered.
const TModemScript kScripts[] = {
    {"US Robotics by its product code",
     {{"ATI0\r", Info("5601")},
      {"ATI3\r", Info("56K Faxmodem")},
      {"ATI9\r", "\r\nOK\r\n"},
      {"AT+GMI\r", "\r\nERROR\r\n"},
      {"AT+GMM\r", "\r\nERROR\r\n"}},
     "US Robotics"},
    {"US Robotics by its name",
     {{"ATI0\r", Info("1")},
      {"ATI3\r", Info("U.S. Robotics Courier")},
      {"ATI9\r", "\r\nOK\r\n"},
      {"AT+GMI\r", "\r\nERROR\r\n"},
      {"AT+GMM\r", "\r\nERROR\r\n"}},
     "US Robotics"},
    {"V.253: voice mode and a method list",
     {{"ATI0\r", Info("56000")},
      {"ATI3\r", Info("CX93001")},
      {"ATI9\r", "\r\nOK\r\n"},
      {"AT+GMI\r", Info("CONEXANT")},
      {"AT+GMM\r", Info("V92")},
      {"AT+FCLASS=8\r", "\r\nOK\r\n"},
      {"AT+VSM=?\r", Info("1,\"UNSIGNED PCM\",8,0,(8000),(0),(0)")},
      {"AT+FCLASS=0\r", "\r\nOK\r\n"}},
     "V.253"},
    {"IS-101: voice mode without a list",
     {{"ATI0\r", Info("28800")},
      {"ATI3\r", "\r\nOK\r\n"},
      {"ATI9\r", "\r\nOK\r\n"},
      {"AT+GMI\r", "\r\nERROR\r\n"},
      {"AT+GMM\r", "\r\nERROR\r\n"},
      {"AT+FCLASS=8\r", "\r\nOK\r\n"},
      {"AT+VSM=?\r", "\r\nERROR\r\n"},
      {"AT+FCLASS=0\r", "\r\nOK\r\n"}},
     "IS-101"},
    {"IS-101: no voice mode at all",
     {{"ATI0\r", Info("28800")},
      {"ATI3\r", "\r\nOK\r\n"},
      {"ATI9\r", "\r\nOK\r\n"},
      {"AT+GMI\r", "\r\nERROR\r\n"},
      {"AT+GMM\r", "\r\nERROR\r\n"},
      {"AT+FCLASS=8\r", "\r\nERROR\r\n"}},
     "IS-101"},
};

}  // namespace

TEST(ModemIdentity, AsksTheModemAndNamesItsCommandSet) {
  for (const TModemScript& script : kScripts) {
    SCOPED_TRACE(script.Name);
    TModemRig rig;
    for (const auto& [command, reply] : script.Answers) rig.Peer().Answer(command, reply);
    const TModemIdentity identity = IdentifyModem(rig.Modem());
    EXPECT_EQ(identity.Driver, script.Driver);
    ASSERT_EQ(identity.Answers.size(), script.Answers.size());
    EXPECT_TRUE(rig.Peer().Finished() && rig.Peer().Failure().empty()) << rig.Peer().Failure();
  }
}

TEST(ModemIdentity, AnAutoProfileLinksTheIdentifiedDriverOnceThePortIsOpen) {
  RegisterModemClasses();  // the identified driver is found by its registered name
  // Before the port is open there is nobody to ask.
  const classes::TOwned<TVoiceModem> closed = classes::MakeOwned<TVoiceModem>(nullptr);
  closed->Profile()->ModemName = "Auto";
  // Without an open port the name cannot be resolved, and the result is null, not some default
  // driver.
  EXPECT_EQ(closed->Driver(), nullptr);

  for (const TModemScript& script : kScripts) {
    SCOPED_TRACE(script.Name);
    TModemRig rig;
    // Written in lower case here and as "Auto" above.
    rig.Modem().Profile()->ModemName = "auto";
    for (const auto& [command, reply] : script.Answers) rig.Peer().Answer(command, reply);
    TModemDriver* driver = rig.Modem().Driver();
    ASSERT_NE(driver, nullptr);
    // The voice modem owns the driver it created, so the test has nothing to free.
    EXPECT_EQ(driver->Owner(), &rig.Modem());
    // For IS-101 the identified name and the description of the class differ, so the class is
    // asked; for the others they are the same text.
    EXPECT_EQ(driver->Description(), script.Driver == "IS-101" ? TIS101::ClassDescription() : script.Driver);
    EXPECT_EQ(rig.Modem().Driver(), driver);  // asked once
    EXPECT_TRUE(rig.Peer().Finished() && rig.Peer().Failure().empty()) << rig.Peer().Failure();
  }
}
