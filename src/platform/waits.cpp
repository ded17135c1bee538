#include "platform/waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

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

void spinMs(long long ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QThread::usleep(200);
}

} // namespace platform
