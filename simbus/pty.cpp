#include "simbus/pty.h"

#include <QList>
#include <QSerialPort>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Pair {
    int master = -1;
    QString slave;
};

Pair openPair() {
    Pair p;
    p.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (p.master < 0) return p;
    if (grantpt(p.master) != 0 || unlockpt(p.master) != 0) {
        ::close(p.master);
        p.master = -1;
        return p;
    }
    p.slave = QString::fromLocal8Bit(ptsname(p.master));
    return p;
}

// Whether a serial port can be opened on the slave side now. A serial port holds a lock file
// named after its device, dropped only after the device is closed: another process (tests run
// in parallel) that has just given up this pseudo-terminal number may still hold its lock for
// a moment, and the program's open would then fail.
bool opensAsSerialPort(const QString& slave) {
    QSerialPort port(slave);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.close();
    return true;
}

} // namespace

PseudoTerminal::PseudoTerminal() {
    // A number still locked elsewhere is passed over, and kept open until a good one is found
    // so it is not handed out again.
    QList<int> passedOver;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Pair p = openPair();
        if (p.master < 0) break;
        if (!opensAsSerialPort(p.slave)) {
            passedOver << p.master;
            continue;
        }
        master_ = p.master;
        slave_ = p.slave;
        break;
    }
    for (int fd : passedOver) ::close(fd);
    if (master_ < 0) return;
    slaveKeep_ = ::open(slave_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (slaveKeep_ >= 0) {
        termios t{};
        tcgetattr(slaveKeep_, &t);
        cfmakeraw(&t);
        tcsetattr(slaveKeep_, TCSANOW, &t);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    if (slaveKeep_ >= 0) ::close(slaveKeep_);
    if (master_ >= 0) ::close(master_);
}

void PseudoTerminal::hangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void PseudoTerminal::write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
}

QByteArray PseudoTerminal::read(int timeoutMs) {
    QByteArray out;
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
        char buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, n);
        timeoutMs = 20;
    }
    return out;
}

} // namespace testsupport
