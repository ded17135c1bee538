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
        if (!c.expected) {
            EXPECT_GE(ticks, 5) << c.what;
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

} // namespace
