#pragma once
// One simulator for one test: a scratch directory, the running simulator with its log, and the host's
// end of the line.
#include "tests/support/TempDir.h"
#include "tests/tools/modemsim/HostLine.h"
#include "tests/tools/modemsim/SimulatorProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace modemsim_test {

// What the simulator's log says: the bytes it received, and its notes.
struct LogContents {
  std::string received;
  std::vector<std::string> notes;
  bool HasNote(std::string_view text) const;
};

class SimHarness {
 public:
  SimHarness();
  ~SimHarness();
  SimHarness(const SimHarness&) = delete;
  SimHarness& operator=(const SimHarness&) = delete;

  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }
  std::string WriteFile(const std::string& name, std::string_view content) const;

  // Starts the simulator with the arguments and --log, then opens the line as the host.
  HostLine& Start(std::vector<std::string> args);
  SimulatorProcess& Process() { return *process_; }
  HostLine& Host() { return *host_; }
  void CloseHost() { host_.reset(); }
  HostLine& OpenHost();
  std::string ErrorText() const;

  LogContents Log() const;
  // Waits until the log holds a note containing the text.
  bool AwaitNote(std::string_view text, Milliseconds timeout = HostLine::kTimeout) const;

 private:
  const testsupport::TTempDir dir_{"modemsim-test"};
  std::unique_ptr<SimulatorProcess> process_;
  std::unique_ptr<HostLine> host_;
};

}  // namespace modemsim_test
