#include "platform/waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// One nested event loop until `remaining` ms passed or, when given, `done` holds. The
// dispatcher announces each time it is about to sleep, which is after it handled what had
// arrived: the test goes there, so it runs once per batch of events and never while idle.
void sleepInLoop(long long remaining, const std::function<bool()>* done) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A wait nested deeper (a handler waiting in turn) also announces its sleeps here; the loop
    // is asked to quit once only, since each request wakes the dispatcher again.
    bool quitting = false;
    if (done) {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (!quitting && (*done)()) {
                quitting = true;
                loop.quit();
            }
        });
    }
    timer.start(static_cast<int>(remaining > 0 ? remaining : 1));
    loop.exec();
}

} // namespace

void waitMs(long long ms, bool pastDeadline) {
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const long long end = pastDeadline ? ms + 1 : ms;
    while (clock.elapsed() < end) sleepInLoop(end - clock.elapsed(), nullptr);
}

bool waitUntil(long long ms, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (done()) return true;
    while (clock.elapsed() < ms) {
        sleepInLoop(ms - clock.elapsed(), &done);
        if (done()) return true;
    }
    return done();
}

void Waker::wake() {
    woken_ = true;
    if (loop_) loop_->quit();
}

namespace {

std::chrono::nanoseconds monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The deadline as a timer descriptor of the kernel, which wakes the event loop's poll when the
// monotonic clock reaches it, to the nanosecond of its own resolution; a timer of the event
// loop would round the sleep to whole milliseconds.
class DeadlineTimer {
public:
    explicit DeadlineTimer(std::chrono::nanoseconds deadline) {
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) return;
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(deadline).count());
        at.it_value.tv_nsec = static_cast<long>((deadline - std::chrono::seconds(at.it_value.tv_sec)).count());
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~DeadlineTimer() {
        if (fd_ >= 0) ::close(fd_);
    }
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace

bool waitPrecise(std::chrono::nanoseconds duration, Waker* waker) {
    const std::chrono::nanoseconds deadline = monotonicNow() + duration;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (waker && waker->woken_) return true;
    if (monotonicNow() >= deadline) return false;

    QEventLoop loop;
    DeadlineTimer timer(deadline);
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer fallback;  // no timer descriptor to be had: whole milliseconds, rounded up
    if (timer.fd() >= 0) {
        notifier = std::make_unique<QSocketNotifier>(timer.fd(), QSocketNotifier::Read);
        // The timer stays readable once it has fired: left on, it would wake every pass of a
        // handler's own wait that outlasts this one, keeping the processor busy until it ends.
        QSocketNotifier* fired = notifier.get();
        QObject::connect(fired, &QSocketNotifier::activated, &loop, [&loop, fired] {
            fired->setEnabled(false);
            loop.quit();
        });
    } else {
        fallback.setSingleShot(true);
        fallback.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fallback, &QTimer::timeout, &loop, &QEventLoop::quit);
    }
    QEventLoop* outer = waker ? waker->loop_ : nullptr;
    if (waker) waker->loop_ = &loop;
    for (;;) {
        const std::chrono::nanoseconds left = deadline - monotonicNow();
        if ((waker && waker->woken_) || left <= std::chrono::nanoseconds::zero()) break;
        if (!notifier) fallback.start(static_cast<int>((left.count() + 999999) / 1000000));
        loop.exec();
    }
    if (waker) waker->loop_ = outer;
    return waker && waker->woken_;
}

void spinMs(long long ms) {
    // One sleep to a deadline on the monotonic clock: never shorter than asked (a change of the
    // clock of the day, midnight included, does not touch it), and no wake-ups on the way.
    timespec fine{};
    clock_gettime(CLOCK_MONOTONIC, &fine);
    const long long ns = fine.tv_nsec + (ms % 1000) * 1'000'000;
    fine.tv_sec += static_cast<time_t>(ms / 1000 + ns / 1'000'000'000);
    fine.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &fine, nullptr) == EINTR) {
    }
}

} // namespace platform
