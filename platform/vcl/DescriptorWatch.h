#pragma once
// Waiting in the event loop for a descriptor to turn readable, once (a pidfd of a started browser).
// Main thread only.
#include <functional>

namespace vcl {

// Calls then once on the main thread: when fd turns readable, or when the Qt application ends first
// (at once when there is none). then must not raise. fd stays open; then may close it.
void WatchUntilReadable(int fd, std::function<void()> then);

}  // namespace vcl
