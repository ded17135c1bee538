#pragma once
// Waiting while the window system goes on: timer ticks, received characters and clicks are
// handled during the wait, on this same thread.

#include <chrono>
#include <functional>

class QEventLoop;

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

// A wake-up call for waitPrecise: code that runs during the wait (the receive path noticing an
// acknowledgement, a timer tick) calls wake() and the wait returns at once, without anything
// testing a condition in between. A wake that comes before the wait starts ends it as soon as it
// has processed the pending events once; reset() makes the waker ready for the next wait.
class Waker {
public:
    void wake();
    bool woken() const { return woken_; }
    void reset() { woken_ = false; }

private:
    friend bool waitPrecise(std::chrono::nanoseconds duration, Waker* waker);
    bool woken_ = false;
    QEventLoop* loop_ = nullptr;
};

// Processes window events until `duration` has elapsed on the monotonic clock, measured to the
// microsecond: never shorter than asked, and longer only by the time the system takes to wake
// the thread (the millisecond waits above round to whole milliseconds). Returns true when the
// waker was woken, which ends the wait at once; false when the time ran out. Events are
// processed at least once; between events the thread sleeps.
bool waitPrecise(std::chrono::nanoseconds duration, Waker* waker = nullptr);

// A short pause that does not process window events.
void spinMs(long long ms);

} // namespace platform
