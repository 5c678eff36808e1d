// velmora-attendant: the call attendant service; see CommandLine.cpp for what it does.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "modem/drivers/ModemClasses.h"
#include "platform/registry/DatabasePath.h"
#include "platform/rtl/Exceptions.h"
#include "tools/attendant/Attendant.h"
#include "tools/attendant/CommandLine.h"
#include "tools/attendant/Config.h"
#include "tools/attendant/ServiceLog.h"
#include "tools/attendant/WebPage.h"
#include "web/Password.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Returns the exit status: 2 for a command line that cannot be parsed, 1 for a failure, 0 for
// success; hashing and the running service supply their own. Help, version and hashing are handled
// before the configuration is read, so they work without one.
int Main(const std::vector<std::string>& Words) {
  attendant::TCommandLine line;
  try {
    line = attendant::ParseCommandLine(Words);
  } catch (const rtl::Exception& e) {
    std::fprintf(stderr, "velmora-attendant: %s\nTry 'velmora-attendant --help' for more information.\n",
                 e.Message().c_str());
    return kUsageError;
  }
  if (line.Help) {
    std::printf("%s\n", attendant::UsageText().c_str());
    // printf may only fill a buffer, so a full disk can show up as late as the flush; checking the
    // flush and the error flag turns it into a failing status.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kSucceeded : kFailed;
  }
  if (line.Version) {
    std::printf("velmora-attendant %s\n", VELMORA_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kSucceeded : kFailed;
  }
  if (line.HashPassword) return web::RunHashPassword(std::cin, std::cout, std::cerr);
  modem::RegisterModemClasses();
  // The starter has to be in place before RunAttendant.
  attendant::UseWebPage();
  const std::string path = attendant::ConfigPath(line.Config);
  const std::string database = registry::DefaultCallLogPath();
  attendant::TConfigResult config = attendant::ReadConfig(path, database);
  if (!config.Config) {
    // A person runs --check: plain lines for them; the service's start goes to the journal.
    for (const std::string& error : config.Errors)
      if (line.Check)
        std::fprintf(stderr, "velmora-attendant: %s\n", error.c_str());
      else
        attendant::Log(attendant::TPriority::Error, error);
    return kFailed;
  }
  // A check ends here, with the configuration read but no service started.
  if (line.Check) {
    std::printf("%s: good\n", path.c_str());
    return kSucceeded;
  }
  attendant::Log(attendant::TPriority::Notice,
                 "configuration " + path + ": " + std::to_string(config.Config->Lines.size()) + " line(s)");
  return attendant::RunAttendant(std::move(*config.Config));
}

}  // namespace

int main(int argc, char* argv[]) {
  // Main handles the parser's rtl::Exception itself; other standard exceptions end here as one log
  // line and status 1.
  try {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    attendant::Log(attendant::TPriority::Error, std::string("unexpected failure: ") + e.what());
    return kFailed;
  }
}
