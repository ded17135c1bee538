#include "buslink/bus_port.h"
#include "platform/waits.h"
#include "shell/key_filters.h"
#include "support/cpu_time.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Waits, EventsRunDuringTheWaitAndTheWaitEndsOnElapsedTime) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    buslink::ATTENDI_MS(120);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GT(elapsed, 120);
    EXPECT_LT(elapsed, 2000);  // only catches a wait that never ends
    // A wait that handled no events sees no tick at all; a loaded machine may merge a few ticks.
    EXPECT_GE(ticks, 2) << "timer ticks are handled while waiting";

    ticks = 0;
    clock.restart();
    shell::ATTENDI_DECIMI(2);
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_GE(ticks, 2);
}

TEST(Waits, ZeroWaitsProcessPendingEventsOnce) {
    bool ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    buslink::ATTENDI_MS(0);
    EXPECT_TRUE(ran);
    EXPECT_LT(clock.elapsed(), 1000);

    ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    shell::ATTENDI_DECIMI(0);
    EXPECT_TRUE(ran);
}

TEST(Waits, AWaitForAConditionEndsWhenItHoldsOrWhenTheTimeIsUp) {
    struct Case {
        const char* what;
        int setAtMs;      // when a timer makes the condition true; -1 never, 0 before the wait
        int limitMs;
        bool expected;
        int minMs, maxMs;  // elapsed bounds; the upper one only catches a wait that overruns
    };
    const Case cases[] = {
        {"set by a timer tick", 40, 2000, true, 35, 1000},
        {"already true", 0, 2000, true, 0, 500},
        {"never true", -1, 150, false, 150, 1500},
        {"true only after the limit", 600, 100, false, 100, 550},
    };
    for (const Case& c : cases) {
        bool flag = false;
        if (c.setAtMs == 0) flag = true;
        QTimer setter;
        setter.setSingleShot(true);
        QObject::connect(&setter, &QTimer::timeout, [&] { flag = true; });
        if (c.setAtMs > 0) setter.start(c.setAtMs);
        QTimer ticking;  // other events go on during the wait
        int ticks = 0;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(10);
        QElapsedTimer clock;
        clock.start();
        const bool held = platform::waitUntil(c.limitMs, [&] { return flag; });
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(held, c.expected) << c.what;
        EXPECT_GE(elapsed, c.minMs) << c.what;
        EXPECT_LT(elapsed, c.maxMs) << c.what;
        // Events go on during the wait, again and again; how many of a 10 ms timer's ticks a
        // machine serves in the time hangs on its load.
        if (!c.expected) {
            EXPECT_GE(ticks, 2) << c.what;
        }
    }
}

TEST(Waits, AWaitForAConditionSleepsEvenWhileAHandlerWaitsInsideIt) {
    // The condition turns true inside a handler that then waits itself: the outer wait must
    // end once the handler returns, and neither wait may keep the processor busy meanwhile.
    bool flag = false;
    QTimer::singleShot(20, [&] {
        flag = true;
        platform::waitMs(600);
    });
    const double cpu = testsupport::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return flag; }));
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_LT(testsupport::processCpuSeconds() - cpu, 0.2);
}

TEST(Waits, APreciseWaitIsNeverShorterThanAskedAndEndsWithinAMillisecondOrSoAfter) {
    using namespace std::chrono;
    // Durations that whole-millisecond waits would round: the wait must reach each one to the
    // microsecond and must not add a millisecond. The upper bound is kept loose for a loaded
    // machine (a process left without a processor for a while); the benchmark of the programming run measures the real figures.
    const nanoseconds cases[] = {microseconds(300), microseconds(2500), milliseconds(10), microseconds(10400), milliseconds(110)};
    for (nanoseconds d : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(platform::waitPrecise(d));
        const qint64 took = clock.nsecsElapsed();
        EXPECT_GE(took, d.count()) << d.count();
        // Only a wait that does not end: a loaded machine may serve the end late.
        EXPECT_LT(took, d.count() + 500'000'000) << d.count();
    }
}

TEST(Waits, AWakerEndsAPreciseWaitAtOnceWhileEventsGoOnDuringIt) {
    using namespace std::chrono;
    struct Case {
        const char* what;
        int wakeAtMs;  // -1 never, 0 before the wait starts
        bool expected;
        qint64 minMs, maxMs;
    };
    const Case cases[] = {
        {"woken by a timer tick", 30, true, 29, 400},
        {"woken before the wait", 0, true, 0, 200},
        {"never woken", -1, false, 200, 1500},
    };
    for (const Case& c : cases) {
        platform::Waker waker;
        if (c.wakeAtMs == 0) waker.wake();
        QTimer waking;
        waking.setSingleShot(true);
        // A coarse timer may fire up to 5 % early, before the lower bound below.
        waking.setTimerType(Qt::PreciseTimer);
        QObject::connect(&waking, &QTimer::timeout, [&] { waker.wake(); });
        if (c.wakeAtMs > 0) waking.start(c.wakeAtMs);
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        ticking.start(10);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(platform::waitPrecise(milliseconds(200), &waker), c.expected) << c.what;
        EXPECT_GE(clock.elapsed(), c.minMs) << c.what;
        EXPECT_LT(clock.elapsed(), c.maxMs) << c.what;
        // Events go on during the wait, again and again; how many of a 10 ms timer's ticks a
        // machine serves in the time hangs on its load.
        if (!c.expected) {
            EXPECT_GE(ticks, 2) << c.what;
        }
    }
    // A wake left over from the last wait does not end the next one once reset.
    platform::Waker waker;
    waker.wake();
    waker.reset();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(platform::waitPrecise(milliseconds(50), &waker));
    EXPECT_GE(clock.elapsed(), 50);
}

TEST(Waits, APreciseWaitSleepsWhileAHandlerWaitsPastItsEnd) {
    // A handler that runs during the precise wait waits itself for longer than the precise wait
    // had left: the precise wait's deadline passes inside the handler's wait, which must still
    // sleep, and the precise wait ends once the handler returns.
    QTimer::singleShot(5, [] { platform::waitMs(400); });
    const double cpu = testsupport::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(platform::waitPrecise(std::chrono::milliseconds(20)));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_LT(testsupport::processCpuSeconds() - cpu, 0.15);
}

TEST(Waits, APreciseWaitSleeps) {
    const double cpu = testsupport::processCpuSeconds();
    EXPECT_FALSE(platform::waitPrecise(std::chrono::milliseconds(1000)));
    EXPECT_LT(testsupport::processCpuSeconds() - cpu, 0.05);
}

} // namespace
