#include "buslink/bus_port.h"
#include "platform/waits.h"
#include "shell/key_filters.h"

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
    EXPECT_GE(ticks, 5) << "timer ticks are handled while waiting";

    ticks = 0;
    clock.restart();
    shell::ATTENDI_DECIMI(2);
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_GE(ticks, 10);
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

} // namespace
