/*
 * Keeps one redrawable status line on stderr below the ordinary output. Out and Err share the same
 * sequence: take the status away, write the line, then draw the status again from the kept text.
 * status_ holds what to redraw, while statusShown_ tells whether it stands on the screen now.
 */
#include "tools/vmodem/Console.h"

#include <unistd.h>

#include <cstdio>

namespace vmodem {
namespace {

void Write(std::FILE* Stream, std::string_view Text) {
  std::fwrite(Text.data(), 1, Text.size(), Stream);
  std::fflush(Stream);
}

}  // namespace

TConsole::TConsole() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void TConsole::Out(std::string_view Line) {
  TakeStatusAway();
  Write(stdout, std::string(Line) + "\n");
  DrawStatus();
}

void TConsole::Err(std::string_view Line) {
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

// Clearing the text matters: otherwise the next Out or Err would draw the finished status again.
void TConsole::EndStatus() {
  if (statusShown_) Write(stderr, "\n");
  statusShown_ = false;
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

}  // namespace vmodem
