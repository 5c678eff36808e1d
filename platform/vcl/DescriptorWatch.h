#pragma once
// Waiting in the event loop for a descriptor to turn readable, once (a pidfd of a started browser).
// Main thread only.
#include <functional>

namespace vcl {

// Calls Then once on the main thread: when Fd turns readable, or when the Qt application ends first
// (at once when there is none). Then must not raise. Fd stays open; Then may close it.
void WatchUntilReadable(int Fd, std::function<void()> Then);

}  // namespace vcl
