/*
 * Writes lines to stdout and stderr around one redrawable status line, or hands them to a sink.
 * Out and Err share an order: erase the status, write the line, draw the status again. status_
 * holds the text and statusShown_ whether it is on the terminal now, so erasing keeps the text for
 * the redraw.
 */
#include "session/Console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace session {
namespace {

// 0, or the errno of the failed write.
int Write(std::FILE* Stream, std::string_view Text) {
  errno = 0;
  const bool written = std::fwrite(Text.data(), 1, Text.size(), Stream) == Text.size();
  if (std::fflush(Stream) == 0 && written) return 0;
  // A failed write may leave errno at 0; EIO keeps the result nonzero, since Out reads 0 as
  // success.
  const int error = errno != 0 ? errno : EIO;
  std::clearerr(Stream);
  return error;
}

}  // namespace

TConsole::TConsole() : terminal_(::isatty(STDERR_FILENO) == 1) {}

TConsole::TConsole(TSink Sink) : terminal_(false), sink_(std::move(Sink)) {}

void TConsole::Out(std::string_view Line) {
  if (sink_) return sink_(false, Line);
  if (!outFailure_.empty()) return;
  TakeStatusAway();
  if (const int error = Write(stdout, std::string(Line) + "\n")) outFailure_ = std::strerror(error);
  DrawStatus();
}

void TConsole::Err(std::string_view Line) {
  if (sink_) return sink_(true, Line);
  TakeStatusAway();
  Write(stderr, std::string(Line) + "\n");
  DrawStatus();
}

void TConsole::Status(std::string_view Text) {
  if (!terminal_ || Text == status_) return;
  TakeStatusAway();
  status_ = Text;
  DrawStatus();
}

void TConsole::EndStatus() {
  if (statusShown_) Write(stderr, "\n");
  statusShown_ = false;
  // With the text gone, the next Out or Err does not draw the ended status again.
  status_.clear();
}

void TConsole::TakeStatusAway() {
  // Carriage return, then erase to the end of the line.
  if (statusShown_) Write(stderr, "\r\033[K");
  statusShown_ = false;
}

void TConsole::DrawStatus() {
  if (!terminal_ || status_.empty()) return;
  Write(stderr, status_);
  statusShown_ = true;
}

}  // namespace session
