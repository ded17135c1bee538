#include "platform/waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace platform {

void waitMs(long long ms, bool pastDeadline) {
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const long long end = pastDeadline ? ms + 1 : ms;
    while (clock.elapsed() < end) {
        const long long remaining = end - clock.elapsed();
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(remaining > 0 ? remaining : 1));
        loop.exec();
    }
}

void spinMs(long long ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QThread::usleep(200);
}

} // namespace platform
