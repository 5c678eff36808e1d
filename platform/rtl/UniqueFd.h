#pragma once
// UniqueFd: the one owner of a file descriptor. It closes the descriptor exactly once (when destroyed,
// reset or closed) and moves like a std::unique_ptr; -1 means it holds none. OpenPipe makes both ends
// of a pipe, each in an owner.
//
// Threads: like an int. Get() may be called from any thread while nobody resets, closes or moves it.
namespace rtl {

class UniqueFd {
 public:
  UniqueFd() = default;
  // Takes over Fd (-1, or any negative result of a failed open, holds nothing).
  explicit UniqueFd(int Fd) noexcept : fd_(Fd < 0 ? -1 : Fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& Other) noexcept : fd_(Other.Release()) {}
  UniqueFd& operator=(UniqueFd&& Other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Closes the descriptor held, if any, and takes over Fd.
  void Reset(int Fd = -1) noexcept;
  // Gives the descriptor up without closing it; the caller owns it from now on.
  [[nodiscard]] int Release() noexcept;
  // Closes now and returns close()'s result (0, or -1 with errno), for a writer that must know that
  // its data reached the file. Holds none afterwards, whatever the result: a descriptor is never
  // closed twice.
  int Close() noexcept;

 private:
  int fd_ = -1;
};

struct Pipe {
  UniqueFd ReadEnd;
  UniqueFd WriteEnd;
};

// A new pipe; Flags are pipe2's (O_CLOEXEC, O_NONBLOCK). When the system refuses, both ends hold none
// and errno says why.
Pipe OpenPipe(int Flags = 0);

}  // namespace rtl
