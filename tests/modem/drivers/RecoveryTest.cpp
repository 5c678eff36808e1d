// Recover: a modem that an earlier program left playing, recording or in the middle of a line comes
// back to command mode, by the command set's own stop sequences and "AT" until "OK".
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "modem/drivers/IS101.h"
#include "modem/drivers/USRobotics.h"
#include "tests/modem/drivers/DriverRig.h"

using namespace modem;
using modem::testkit::TDriverRig;

namespace {

template <typename D>
struct Recovery : ::testing::Test {
  TDriverRig<D> Rig;
  TVoiceModem& Modem = Rig.Modem();
  testkit::TPtyPeer& Peer = Rig.Peer();

  // The interrupt and stop sequences the driver sends first, then a line end and "AT".
  std::string Opening() {
    D& d = Rig.Driver();
    return d.IntrPlayCmd + d.StopPlayCmd + d.StopRecCmd + "\rAT\r";
  }
};

using Drivers = ::testing::Types<TIS101, TUSRobotics>;
TYPED_TEST_SUITE(Recovery, Drivers);

TYPED_TEST(Recovery, StopsARecordingStillRunningAndFindsTheEcho) {
  // Voice data (DLE codes in it must not become events), the end of the recording, and the OK of the
  // first AT; the second AT shows the echo.
  this->Peer.Send(std::string(3000, '\x80') +
                  "\x10"
                  "d" +
                  std::string(500, '\x80'));
  this->Peer.Answer(this->Opening(), std::string(700, '\x80') + "\x10\x03\r\nOK\r\n");
  this->Peer.Answer("AT\r", "AT\r\r\nOK\r\n");
  bool echoes = false;
  EXPECT_EQ(this->Modem.Recover(&echoes), 0);
  EXPECT_TRUE(echoes);
  EXPECT_EQ(this->Modem.QueuedEventCount(), 0);
  EXPECT_TRUE(this->Peer.Finished());
  EXPECT_EQ(this->Peer.Failure(), "");
}

TYPED_TEST(Recovery, AModemWithoutEchoIsSeenAsOne) {
  this->Peer.Answer(this->Opening(), "\r\nOK\r\n");
  this->Peer.Answer("AT\r", "\r\nOK\r\n");
  bool echoes = true;
  EXPECT_EQ(this->Modem.Recover(&echoes), 0);
  EXPECT_FALSE(echoes);
}

TYPED_TEST(Recovery, AModemThatNeverAnswersIsReportedWithinSeconds) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(this->Modem.Recover(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(this->Modem.LastError, leTimeOut);
  EXPECT_TRUE(this->Rig.HasMessage(4, "Modem does not answer AT, check its power and cable"));
  // It tried a few times, not once and not for ever.
  const std::string received = this->Peer.Received();
  size_t tries = 0;
  for (size_t at = received.find("AT\r"); at != std::string::npos; at = received.find("AT\r", at + 1))
    ++tries;
  EXPECT_EQ(tries, 4u);
}

}  // namespace
