/*
 * Runs one simulator for a test and reads back what it logged. Start adds the log option, launches
 * the process and opens its device as the host, so it must come before OpenHost, which uses the
 * running process. Log reads the file afresh at each call and sorts its lines into received bytes
 * and notes, and AwaitNote repeats that until a note matches or the time is up.
 */
#include "tests/tools/modemsim/SimHarness.h"

#include "tests/support/Eventually.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace modemsim_test {

using testsupport::FileText;

namespace {

// Takes 0-9 and upper-case A-F only: 'B' gives 66 - 65 + 10 = 11.
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// Undoes the log's escapes: \\ \r \n \xHH.
std::string Unescaped(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 'r') {
      bytes += '\r';
    } else if (kind == 'n') {
      bytes += '\n';
    } else if (kind == 'x' && i + 2 < text.size()) {
      // \x1B gives 1 * 16 + 11 = 27.
      bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      // A doubled backslash ends here as one; any other kind, or an x with fewer than two
      // characters after it, loses just its backslash.
      bytes += kind;
    }
  }
  return bytes;
}

}  // namespace

bool LogContents::HasNote(std::string_view text) const {
  for (const std::string& note : notes) {
    if (note.find(text) != std::string::npos) return true;
  }
  return false;
}

SimHarness::SimHarness() = default;

SimHarness::~SimHarness() {
  host_.reset();
  process_.reset();
}

std::string SimHarness::WriteFile(const std::string& name, std::string_view content) const {
  const std::string path = PathOf(name);
  testsupport::WriteFileText(path, content);
  return path;
}

HostLine& SimHarness::Start(std::vector<std::string> args) {
  args.insert(args.end(), {"--log", PathOf("traffic.log")});
  process_ = std::make_unique<SimulatorProcess>(args, dir_);
  if (process_->Device().empty()) throw std::runtime_error("modemsim printed no device: " + ErrorText());
  return OpenHost();
}

HostLine& SimHarness::OpenHost() {
  // The new line is opened before the assignment destroys the old one, and references to the old
  // one dangle afterwards.
  host_ = std::make_unique<HostLine>(process_->Device());
  return *host_;
}

std::string SimHarness::ErrorText() const { return process_ ? process_->ErrorText() : ""; }

LogContents SimHarness::Log() const {
  LogContents log;
  std::istringstream lines(FileText(PathOf("traffic.log")));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("< ", 0) == 0) log.received += Unescaped(std::string_view(line).substr(2));
    if (line.rfind("# ", 0) == 0) log.notes.push_back(line.substr(2));
  }
  return log;
}

bool SimHarness::AwaitNote(std::string_view text, Milliseconds timeout) const {
  return testsupport::Eventually([&] { return Log().HasNote(text); }, timeout);
}

}  // namespace modemsim_test
