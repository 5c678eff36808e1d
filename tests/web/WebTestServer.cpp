// web_test_server: the web page over a real call-log file, for the browser tests, without a modem.
//
//   web_test_server --log FILE [--listen HOST:PORT] [--password-file FILE] [--lines FILE] [--until-signal]
//   web_test_server --hash-password     (the password file's line, as the service makes it)
//
// Prints "listening on URL" once it serves. Each line on stdin adds a finished call to the log:
// NUMBER <tab> NAME <tab> CLASS <tab> MESSAGE-FILE <tab> MESSAGE-MS (empty fields allowed); the end of
// stdin stops it; with --until-signal stdin is not read and SIGTERM or SIGINT stops it. --lines names a file
// of "NAME <tab> STATE <tab> ERROR" lines, read whenever the page asks for the lines' states.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "calls/CallLog.h"
#include "platform/rtl/DateTime.h"
#include "web/Password.h"
#include "web/WebServer.h"

namespace {

std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> fields;
  std::stringstream in(Line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  fields.resize(5);
  return fields;
}

std::vector<web::TLineStatus> ReadLines(const std::string& Path) {
  std::vector<web::TLineStatus> lines;
  std::ifstream in(Path);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> fields = Fields(line);
    lines.push_back({fields[0], fields[1], fields[2]});
  }
  return lines;
}

void AddCall(calls::TCallLog& Log, const std::string& Line) {
  const std::vector<std::string> fields = Fields(Line);
  calls::TCallRecord call;
  call.Started = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  call.Number = fields[0];
  call.Name = fields[1];
  call.Class = calls::ClassFromName(fields[2]).value_or(calls::TCallClass::Unknown);
  call.MessageFile = fields[3];
  call.MessageMs = fields[4].empty() ? 0 : std::stoi(fields[4]);
  call.Answered = !call.MessageFile.empty();
  call.Rings = 2;
  call.DurationMs = call.MessageMs + 9000;
  call.Line = "test";
  Log.Add(call);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--hash-password")
    return web::RunHashPassword(std::cin, std::cout, std::cerr);
  web::TWebSettings settings;
  settings.Listen = "127.0.0.1:0";
  std::string linesFile;
  bool untilSignal = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--until-signal") {
      untilSignal = true;
      --i;
      continue;
    }
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (option == "--log")
      settings.CallLogPath = value;
    else if (option == "--listen")
      settings.Listen = value;
    else if (option == "--password-file")
      settings.PasswordFile = value;
    else if (option == "--lines")
      linesFile = value;
    else {
      std::cerr << "web_test_server: unknown option " << option << '\n';
      return 2;
    }
  }
  if (!linesFile.empty()) settings.LineStatus = [linesFile] { return ReadLines(linesFile); };
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  if (untilSignal) pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the server's threads start
  try {
    calls::TCallLog log(settings.CallLogPath);
    web::TWebServer server(settings);
    server.Start();
    std::cout << "listening on " << server.Url() << std::endl;
    if (untilSignal) {
      int signalNumber = 0;
      sigwait(&stopSignals, &signalNumber);
    }
    for (std::string line; !untilSignal && std::getline(std::cin, line);) AddCall(log, line);
    server.Stop();
  } catch (const std::exception& failure) {
    std::cerr << "web_test_server: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
