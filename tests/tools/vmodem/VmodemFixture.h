#pragma once
// The fixture of the vmodem tests: a temporary folder for the registry and the files, the built
// vmodem and modemsim as child processes, and the two command sets the tests run against.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "modem/voice/VoiceCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LockFolder.h"
#include "tests/support/TempDir.h"

namespace vmodem_test {

using Milliseconds = std::chrono::milliseconds;
using testsupport::FileText;
using testsupport::TChildProcess;

// Every wait of these tests: long enough for a slow machine, never reached when all goes well.
inline constexpr Milliseconds kGenerous{30000};

struct TDialect {
  const char* Name;         // of the test instance
  const char* SimType;      // modemsim --type
  const char* Driver;       // vmodem --driver
  bool Initialises;         // the driver has Init and InitVoice
  const char* VoiceModeOn;  // what the host sends to enter voice mode, for scripts to await
  const char* VoiceModeOff;
  const char* ReadyAgain;   // the last command that brings voice mode back after a call
  const char* AnswerCmd;    // what it sends to answer
  const char* ToneCmd;      // the tone command of beeps and DTMF
  int BeepUnit;             // ms per unit of the beep length
  const char* Compression;  // a compression method of the driver at 8000 samples a second
  const char* Bits;         // its bits per sample
  const char* PlayDevice;   // a device of the driver that plays
  // Script steps that wait until the answering machine has sent its last command before it waits for
  // calls: voice mode, then caller ID on (V.253 enters voice mode twice: for its settings and to wait).
  const char* MachineReady;
};

// Test names and messages show the command set by its name.
inline void PrintTo(const TDialect& Dialect, std::ostream* Stream) { *Stream << Dialect.Name; }

inline constexpr TDialect kIs101{"IS101",       "is101",
                                 "IS-101",      false,
                                 "AT+FCLASS=8", "AT+FCLASS=0",
                                 "AT+FCLASS=8", "AT+VLS=2A",
                                 "AT+VTS=",     10,
                                 "0",           "8",
                                 "0",           "expect AT+FCLASS=8\nexpect AT+VCID=1\n"};
inline constexpr TDialect kUsRobotics{"USRobotics",
                                      "usr",
                                      "US Robotics",
                                      true,
                                      "AT#CLS=8",
                                      "AT#CLS=0",
                                      "ATS30=60",
                                      "AT#VLS=0A",
                                      "AT#VTS=",
                                      100,
                                      "ADPCM/USR 2 bits/sample",
                                      "2",
                                      "External Speaker",
                                      "expect AT#CLS=8\nexpect AT#CID=1\n"};

inline constexpr TDialect kV253{"V253",
                                "v253",
                                "V.253",
                                true,
                                "AT+FCLASS=8",
                                "AT+FCLASS=0",
                                "AT+FCLASS=8",
                                "AT+VLS=1",
                                "AT+VTS=",
                                10,
                                "linear8u",
                                "8",
                                "Internal Speaker",
                                "expect AT+VCID=1\nexpect AT+FCLASS=8\n"};

struct TRun {
  std::optional<int> Exit;  // nothing: it did not end in time
  std::string Out;
  std::string Err;
};

class TVmodemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& Name) const { return dir_.PathOf(Name); }
  void WriteFile(const std::string& Name, const std::string& Bytes) const;

  // Starts modemsim with the script (none when empty), a log in sim.log and the more arguments; returns
  // its device. Unpaced unless told otherwise: it takes played data as fast as it comes.
  enum class TPace { Unpaced, RealTime };
  std::string StartSimulator(const TDialect& Dialect, const std::string& Script = "",
                             const std::vector<std::string>& MoreArgs = {}, TPace Pace = TPace::Unpaced);
  TChildProcess& Simulator() { return *simulator_; }
  // The lines the simulator received from the host, as its log shows them.
  std::string SimulatorLog() const { return FileText(Path("sim.log")); }

  // The options for the simulator's device and the dialect's driver, with short delays and a record
  // device that both drivers take.
  std::vector<std::string> ModemOptions(const TDialect& Dialect) const;
  std::unique_ptr<TChildProcess> StartVmodem(const std::vector<std::string>& Args,
                                             const std::string& Tag = "vmodem");
  // Runs vmodem to its end.
  TRun Vmodem(const std::vector<std::string>& Args);
  // Runs another program to its end (one that starts vmodem in a setting of its own).
  TRun Program(const std::string& Program, const std::vector<std::string>& Args);
  // With ModemOptions, then the more options, then the commands.
  TRun Vmodem(const TDialect& Dialect, const std::vector<std::string>& Commands,
              const std::vector<std::string>& MoreOptions = {});

 private:
  const testsupport::TTempDir dir_{"vmodem-test"};
  // vmodem's lock files, and those of any process the test starts.
  const std::shared_ptr<const testsupport::TLockFolder> lockFolder_ = testsupport::TLockFolder::Shared();
  std::string device_;
  std::unique_ptr<TChildProcess> simulator_;
  int runs_ = 0;
};

// The tests that run against both command sets.
class TDialectTest : public TVmodemTest, public ::testing::WithParamInterface<TDialect> {};

std::string DialectName(const ::testing::TestParamInfo<TDialect>& Info);

std::vector<std::string> Joined(std::vector<std::string> First, const std::vector<std::string>& Second);

// A headerless greeting of Frames frames of silence that every command set plays as it is: US Robotics
// GSM frames (the US Robotics driver's default format, which play checks) are bytes like any other to
// the others. 38 bytes a frame; inline, so the attendant's tests use it too.
inline std::string Greeting(size_t Frames) {
  const std::vector<uint8_t> gsm =
      modem::voice::EncodeAll(modem::voice::TVoiceFormat::Gsm, std::vector<int16_t>(Frames * 160, 0),
                              modem::voice::TGsmFraming::Played);
  return {gsm.begin(), gsm.end()};
}

// Whether Part stands anywhere in Text (a program's output, a log).
inline bool Holds(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

}  // namespace vmodem_test
