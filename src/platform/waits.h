#pragma once
// Waiting while the window system goes on: timer ticks, received characters and clicks are
// handled during the wait, on this same thread.

#include <functional>

namespace platform {

// Processes window events until `ms` milliseconds have elapsed on a monotonic clock, without
// spinning the processor. Events are processed at least once. With pastDeadline the wait ends
// once the elapsed time is beyond ms (so 0 returns as soon as the millisecond count moved on);
// without it, once the elapsed time has reached ms (so 0 processes the pending events once).
void waitMs(long long ms, bool pastDeadline = true);

// Processes window events as waitMs does, but returns as soon as `done` holds: true when it
// held, false when the `ms` milliseconds ran out first. `done` is tested after the pending events
// were processed once and then each time the window system has handled what arrived, so a
// change made by a timer tick, a received character or a click ends the wait at once; between
// events the thread sleeps.
bool waitUntil(long long ms, const std::function<bool()>& done);

// A short pause that does not process window events.
void spinMs(long long ms);

} // namespace platform
