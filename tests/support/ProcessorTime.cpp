/*
 * Adds the user and system times from getrusage, each turned into seconds: 2 s and 500000 µs give
 * 2.5.
 */
#include "tests/support/ProcessorTime.h"

#include <sys/resource.h>

namespace testsupport {

double ProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& T) {
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace testsupport
