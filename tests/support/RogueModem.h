#pragma once
// TRogueModem: a modem that misbehaves on purpose, on the master side of a real pseudo-terminal, for
// the tests that prove every wait of the engine bounded whatever the modem sends (and for the
// benchmarks that need a line which sends as fast as it is read). Unlike TPtyPeer it follows no script
// of exact bytes: it answers each command line the host sends (a line ends at CR) by rules, and once a
// rule says so it floods the line for ever with one unit (RING lines, DLE codes, voice data), whatever
// the host asks afterwards:
//   TRogueModem modem;                          // answers every command "\r\nOK\r\n"
//   modem.When("AT#VRX", "\r\nCONNECT\r\n", std::string(800, '\x55'));  // records and never stops
//   modem.When("ATH", "");                      // ignores the hang-up as well
//   modem.SetDeaf(true);                        // takes nothing more from the line, answers nothing
// The first rule whose command is a prefix of the line wins; rules made later come first. While it
// floods it still reads and keeps what the host sends (Received), and answers nothing more.
//
// Threads: the modem runs on its own thread; every public operation may be called from any thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/PseudoTerminal.h"
#include "tests/support/LockFolder.h"

namespace testsupport {

class TRogueModem {
 public:
  TRogueModem();
  ~TRogueModem();
  TRogueModem(const TRogueModem&) = delete;
  TRogueModem& operator=(const TRogueModem&) = delete;

  // The slave side, for the code under test to open.
  const std::string& DeviceName() const { return pty_.DeviceName(); }

  // A command line starting with Command is answered with Reply; a non-empty Flood then goes out
  // repeated, as fast as the line takes it, until the modem is destroyed or Calm() is called, or, with
  // FloodBytes, until that many bytes of it went out, followed by Ending (a benchmark's line that
  // records as fast as it is read).
  void When(std::string Command, std::string Reply, std::string Flood = {}, uint64_t FloodBytes = 0,
            std::string Ending = {});
  // What a command line that no rule names gets ("\r\nOK\r\n" unless changed).
  void SetDefaultReply(std::string Reply);
  // Floods from now on (see When).
  void Flood(std::string Unit);
  // Ends a flood; the bytes already on the line stay there.
  void Calm();
  // A deaf modem takes nothing from the line (the host's writes back up) and answers nothing.
  void SetDeaf(bool Deaf);

  // Every byte the host sent that the modem has read, and the command lines among them (without CR).
  std::string Received() const;
  std::vector<std::string> Commands() const;
  // How many bytes of floods went out.
  uint64_t Flooded() const { return flooded_.load(); }

 private:
  struct TRule {
    std::string Command;
    std::string Reply;
    std::string Flood;
    uint64_t FloodBytes = 0;
    std::string Ending;
  };

  void Run(std::stop_token Stop);
  void TakeInput();
  void Answer(const std::string& Line);
  // Writes what is pending (replies first, then the flood); false when the line takes nothing now.
  bool SendPending();

  const std::shared_ptr<const TLockFolder> lockFolder_ = TLockFolder::Shared();
  serial::PseudoTerminal pty_{{.raw = true, .nonBlocking = true}};
  mutable std::mutex lock_;
  std::vector<TRule> rules_;
  std::string defaultReply_ = "\r\nOK\r\n";
  std::string reply_;  // replies not yet sent
  std::string flood_;
  size_t floodOffset_ = 0;
  uint64_t floodLeft_ = 0;  // 0: for ever
  std::string floodEnding_;
  std::string received_;
  std::string line_;
  std::vector<std::string> commands_;
  std::atomic<bool> deaf_{false};
  std::atomic<uint64_t> flooded_{0};
  std::jthread thread_;
};

}  // namespace testsupport
