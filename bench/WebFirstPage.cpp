// The web page's first page of calls with 100,000 calls in the log, from outside: web_test_server (the
// web library over a real call-log file) as a child, timed by a client over loopback, so each figure
// is the whole round trip, an upper bound of the server's time.
//
//   bench_web_first_page [CALLS] [REQUESTS]      (defaults 100000 and 200)
//
// Prints the first request's time and the median and maximum of REQUESTS more, for /api/calls (the
// first page), /api/calls?before=N (a page deep in the log) and /api/calls?search= (a search, which
// reads every row).
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "calls/CallLog.h"
#include "platform/registry/Sqlite.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

// One statement, one transaction: the log's own Add would take a transaction per call.
void FillLog(const std::string& Path, int Calls) {
  calls::TCallLog log(Path);  // the schema
  registry::SqliteDatabase db(Path, 5000);
  db.Execute("BEGIN");
  registry::SqliteStatement insert = db.Prepare(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
      "INSERT INTO calls (started, number, name, rings, answered, digits, message_file, message_ms, "
      "duration_ms, class, matched, action, line, complete) "
      "SELECT printf('2026-%02d-%02d %02d:%02d:00', 1 + i / 10000 % 12, 1 + i / 400 % 28, i / 60 % 24, i % "
      "60), "
      "printf('+1555%07d', i * 7919 % 10000000), printf('CALLER %d', i % 5000), 2, 1, '', '', 0, 12000, "
      "'unknown', '', 'voicemail', 'home', 1 FROM n");
  insert.Bind(1, int64_t{Calls});
  insert.Step();
  db.Execute("COMMIT");
}

double Milliseconds(httplib::Client& Client, const std::string& Path) {
  const auto start = std::chrono::steady_clock::now();
  const httplib::Result result = Client.Get(Path);
  const auto end = std::chrono::steady_clock::now();
  if (!result || result->status != 200) {
    std::fprintf(
        stderr, "bench_web_first_page: %s failed: %s\n", Path.c_str(),
        result ? std::to_string(result->status).c_str() : httplib::to_string(result.error()).c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void Measure(httplib::Client& Client, const std::string& Path, int Requests) {
  const double first = Milliseconds(Client, Path);
  std::vector<double> times;
  for (int i = 0; i < Requests; ++i) times.push_back(Milliseconds(Client, Path));
  std::sort(times.begin(), times.end());
  std::printf("%-32s first %7.2f ms   median %7.2f ms   max %7.2f ms\n", Path.c_str(), first,
              times[times.size() / 2], times.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::stoi(argv[1]) : 100000;
  const int requests = argc > 2 ? std::stoi(argv[2]) : 200;
  testsupport::TTempDir dir("velmora-bench-web");
  const std::string log = dir.PathOf("calls.db");
  FillLog(log, calls);
  std::printf("%d calls in the log\n", calls);

  testsupport::TChildProcess server(WEB_TEST_SERVER_PATH, {"--log", log, "--until-signal"}, dir, "server");
  if (!server.AwaitOut("listening on ", std::chrono::seconds(10))) {
    std::fprintf(stderr, "bench_web_first_page: the server did not start: %s\n", server.Err().c_str());
    return 1;
  }
  std::string url = server.Out().substr(server.Out().find("http://"));
  url = url.substr(0, url.find('\n'));
  httplib::Client client(url.substr(0, url.size() - 1));
  client.set_keep_alive(true);
  Measure(client, "/api/calls", requests);
  Measure(client, "/api/calls?before=" + std::to_string(calls / 2), requests);
  Measure(client, "/api/calls?search=CALLER%204242", requests / 10);
  return 0;
}
