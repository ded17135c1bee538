/*
 * Simulates the bus side for tests, fed by a pseudo-terminal's master descriptor or by one
 * loopback TCP client at a time. All incoming bytes pass through onBytes, which keeps every byte
 * and splits bracketed frames from SYN…ETB display texts. It hands them to onFrame or onText, with
 * the arrival time held in arrivalNs_. onFrame records each frame and picks an identify reply, an
 * EEPROM reply, a state reply or an "OK" by the AckMode. answer then sends it at once, on a
 * millisecond timer, or from a due-ordered list driven by a timerfd. With stampOnArrival a reader
 * thread stamps reads and passes them through a locked list and an eventfd, so parsing and
 * answering stay on the test's thread.
 */
#include "simbus/bus_peer.h"

#include "platform/waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace testsupport {

namespace {
// Starts from 1, adds each character's code and keeps the low byte as two upper-case hex digits;
// e.g. "8]" gives 1 + 56 + 93 = 150, "96".
QString checksumOf(const QString& body) {
    unsigned sum = 1;
    for (QChar c : body) sum += c.unicode();
    return QString::number(sum % 256, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}
qint64 monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
// Keeps only the low byte, so 300 becomes 0x2C, "2C", and a negative value prints no sign.
QString hex2(int v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0')); }
} // namespace

// PseudoTerminal makes the master non-blocking, so readPty can drain it in a loop each time the
// notifier fires.
BusPeer::BusPeer(PseudoTerminal& pty) : pty_(&pty) {
    startNs_ = monotonicNs();
    notifier_ = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPty(); });
}

// Acts only for a pseudo-terminal peer, only once, and not after stopReader removed the notifier.
// The line's notifier goes first, so the test's thread no longer reads the master while the reader
// thread does.
void BusPeer::stampOnArrival() {
    if (!pty_ || reader_.joinable() || !notifier_) return;
    delete notifier_;
    // The reader polls the blocking stop descriptor; the arrived descriptor is non-blocking so
    // takeArrived's read never stalls the test's thread.
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    arrivedFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    notifier_ = new QSocketNotifier(arrivedFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { takeArrived(); });
    reader_ = std::thread([this, fd = pty_->masterFd()] { readLine(fd); });
}

// Reads until read returns 0 or fails (EAGAIN on the non-blocking master), stamping each chunk
// when it was read, not when it reached the line.
void BusPeer::readPty() {
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(pty_->masterFd(), buf, sizeof buf);
        if (n <= 0) break;
        arrivalNs_ = monotonicNs();
        onBytes(QByteArray(buf, static_cast<qsizetype>(n)));
    }
}

BusPeer::BusPeer() {
    startNs_ = monotonicNs();
    server_ = new QTcpServer(this);
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // A new connection replaces the current client; the old one is released later, and its
        // readyRead is ignored by the s != client_ check.
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            ++accepted_;
            if (client_) client_->deleteLater();
            client_ = s;
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                if (s != client_) return;
                arrivalNs_ = monotonicNs();
                onBytes(s->readAll());
            });
        }
    });
}

BusPeer::~BusPeer() {
    stopReader();
    if (stopFd_ >= 0) ::close(stopFd_);
    delete timerNotifier_;
    if (timerFd_ >= 0) ::close(timerFd_);
}

qint64 BusPeer::nowUs() const { return (monotonicNs() - startNs_) / 1000; }

quint16 BusPeer::port() const { return server_ ? server_->serverPort() : 0; }

// Runs on the reader thread and touches only the descriptors and arrived_, the latter under
// arrivedLock_.
void BusPeer::readLine(int masterFd) {
    pollfd watch[2] = {{masterFd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    char buf[512];
    for (;;) {
        if (::poll(watch, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Any event on the stop descriptor ends the thread, even with bytes still waiting on the
        // line.
        if (watch[1].revents != 0) return;
        if ((watch[0].revents & POLLIN) == 0) {
            // No slave side open for a moment (or an error): nothing to read until the end.
            if ((watch[0].revents & POLLNVAL) != 0) return;
            pollfd stop{stopFd_, POLLIN, 0};
            // Waits up to 10 ms on the stop descriptor alone: poll reports a hang-up at once each
            // time, so without the pause the loop would spin.
            if (::poll(&stop, 1, 10) > 0) return;
            continue;
        }
        const ssize_t n = ::read(masterFd, buf, sizeof buf);
        // The time is taken before the lock, so waiting for the test's thread to release arrived_
        // does not delay the stamp.
        const qint64 at = monotonicNs();
        if (n <= 0) continue;  // EAGAIN or EINTR: poll again
        {
            const std::lock_guard<std::mutex> lock(arrivedLock_);
            arrived_.append({at, QByteArray(buf, static_cast<qsizetype>(n))});
        }
        // The chunk is appended before the eventfd is written, so the woken test's thread finds
        // every chunk it was told about.
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t w = ::write(arrivedFd_, &one, sizeof one);
    }
}

// One read returns and clears the eventfd's whole count, so several writes by the reader lead to
// one call that takes every waiting chunk.
void BusPeer::takeArrived() {
    quint64 count = 0;
    [[maybe_unused]] const ssize_t n = ::read(arrivedFd_, &count, sizeof count);
    QList<Arrived> chunks;
    {
        const std::lock_guard<std::mutex> lock(arrivedLock_);
        // Swapping under the lock keeps it short; onBytes then runs unlocked, in arrival order,
        // with each chunk's own time.
        chunks.swap(arrived_);
    }
    for (const Arrived& a : chunks) {
        arrivalNs_ = a.atNs;
        onBytes(a.bytes);
    }
}

// Without a reader thread, only the pty notifier is removed; dropConnection calls this before the
// line closes, so no notifier stays on a closed descriptor.
void BusPeer::stopReader() {
    if (!reader_.joinable()) {
        delete notifier_;  // before its descriptor goes
        notifier_ = nullptr;
        return;
    }
    const quint64 one = 1;
    // Wakes the reader's poll. join then waits until the reader has returned, so it can no longer
    // write to arrivedFd_ once that is closed below.
    [[maybe_unused]] const ssize_t w = ::write(stopFd_, &one, sizeof one);
    reader_.join();
    delete notifier_;  // before its descriptor goes
    notifier_ = nullptr;
    ::close(arrivedFd_);
    arrivedFd_ = -1;
}

// With neither a pseudo-terminal nor a client, the bytes are dropped; a client's write is flushed
// at once.
void BusPeer::sendRaw(const QByteArray& bytes) {
    if (pty_) pty_->write(bytes);
    else if (client_) {
        client_->write(bytes);
        client_->flush();
    }
}

void BusPeer::deliver(const QByteArray& bytes) {
    sendRaw(bytes);
    // Only an exact "OK" is timed, so okWrittenUs() lists acknowledgements alone.
    if (bytes == "OK") okWrittenUs_ << nowUs();
}

// Without wire time, a delay of zero or less sends now and a positive one uses a precise
// single-shot timer; with wire time the answer is queued in held_.
void BusPeer::answer(const QByteArray& bytes, int frameCharacters, int moreMs) {
    const int delayMs = ackDelayMs_ + moreMs;
    if (!wireTime_ && delayMs <= 0) {
        deliver(bytes);
        return;
    }
    if (!wireTime_) {
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, bytes] {
            deliver(bytes);
        });
        return;
    }
    // To the microsecond: a timer of the event loop would round the hold-back to milliseconds.
    if (timerFd_ < 0) {
        timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        timerNotifier_ = new QSocketNotifier(timerFd_, QSocketNotifier::Read);
        connect(timerNotifier_, &QSocketNotifier::activated, this, [this] { sendDue(); });
    }
    // E.g. a 12-character frame is written as 15 characters; with "OK" that is 17, and
    // wireTimeUs(17) = 8855 µs is added to ackDelayMs_ plus moreMs.
    const qint64 due = monotonicNs() + delayMs * 1'000'000LL +
                       wireTimeUs(frameCharacters + static_cast<int>(bytes.size())) * 1000;
    // In the order they fall due: an answer held back longer lets the later ones pass.
    qsizetype place = held_.size();
    while (place > 0 && held_[place - 1].dueNs > due) --place;
    // The search stops at an entry due no later, so answers due at the same instant keep the order
    // they were made in.
    held_.insert(place, {due, bytes});
    // Only a new first entry moves the earliest due time; any later one is armed by sendDue after
    // the earlier answers go.
    if (place == 0) {
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(due / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(due % 1'000'000'000);
        timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &at, nullptr);
    }
}

void BusPeer::sendDue() {
    quint64 expirations = 0;
    // Reading the expirations clears the descriptor's readiness; otherwise the notifier would keep
    // firing.
    [[maybe_unused]] const ssize_t n = ::read(timerFd_, &expirations, sizeof expirations);
    // Sends every answer already due, since one expiry may cover several, then arms the timer for
    // the next.
    while (!held_.isEmpty() && held_.first().dueNs <= monotonicNs()) {
        const QByteArray bytes = held_.takeFirst().bytes;
        deliver(bytes);
    }
    if (held_.isEmpty()) return;
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(held_.first().dueNs / 1'000'000'000);
    at.it_value.tv_nsec = static_cast<long>(held_.first().dueNs % 1'000'000'000);
    timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &at, nullptr);
}

QString BusPeer::frameWithChecksum(QChar bracket, const QString& body) { return bracket + checksumOf(body) + body; }

void BusPeer::sendEvent(const QString& module, int n1, int n2) {
    sendRaw(frameWithChecksum('(', QStringLiteral("8") + module + hex2(n1) + hex2(n2) + QStringLiteral("]")).toLatin1());
}

void BusPeer::sendShortMessage(const QString& module, int relays) {
    sendRaw((QStringLiteral("(00") + module + hex2(relays) + QStringLiteral("}")).toLatin1());
}

// Module and cell are upper-cased into one "MODULE/CELL" key, so case does not matter; an unset
// cell gives an empty string.
QString BusPeer::eeprom(const QString& module, const QString& cell) const {
    return eeprom_.value(module.toUpper() + QLatin1Char('/') + cell.toUpper());
}

void BusPeer::setEeprom(const QString& module, const QString& cell, const QString& value) {
    eeprom_.insert(module.toUpper() + QLatin1Char('/') + cell.toUpper(), value.toUpper());
}

void BusPeer::onBytes(const QByteArray& bytes) {
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        raw_ += ch;
        // Holds the last four bytes, oldest highest, so the probe is caught across chunks and even
        // inside a frame or text.
        lastFour_ = (lastFour_ << 8) | b;
        if (lastFour_ == 0x41424344u) {  // "ABCD"
            if (answerProbe_) sendRaw("ABCD");
            if (probeHandler_) probeHandler_();
        }
        // A display text may hold any character, brackets too: nothing in it opens a frame.
        if (inText_) {
            currentText_ += ch;
            // Byte 23 (ETB) ends the text; it stays in currentText_ together with the opening SYN.
            if (b == 23) {
                inText_ = false;
                onText(currentText_);
            }
            continue;
        }
        // Byte 22 (SYN) opens a text and drops any frame being gathered.
        if (b == 22) {
            inText_ = true;
            inFrame_ = false;
            currentText_ = QByteArray(1, ch);
            continue;
        }
        // An opening bracket always restarts the frame, dropping a partial one; bytes outside a
        // frame or text stay only in raw_.
        if (b == '(' || b == '[') {
            inFrame_ = true;
            current_ = QChar(b);
        } else if (inFrame_) {
            current_ += QChar(b);
            if (b == ']' || b == ')') {
                inFrame_ = false;
                onFrame(current_);
            }
        }
    }
}

void BusPeer::onFrame(const QString& text) {
    PeerFrame f;
    f.text = text;
    // Layout: bracket, two checksum characters, kind, four-character address, payload, closing
    // character; a 9-character frame has an empty payload.
    f.checksumOk = text.size() >= 4 && text.mid(1, 2) == checksumOf(text.mid(3));
    f.kind = text.size() > 3 ? text.at(3) : QChar();
    f.address = text.mid(4, 4);
    f.payload = text.mid(8, text.size() - 9);
    f.atUs = (arrivalNs_ - startNs_) / 1000;
    f.atMs = f.atUs / 1000;
    frames_ << f;
    // The frame is recorded and counted before any check, so frames() and framesSeen_ include
    // frames that get no answer.
    const bool resend = text == previousFrame_;
    previousFrame_ = text;
    ++framesSeen_;
    if (!f.checksumOk) return;  // a module ignores a frame it cannot trust
    if (ignored_.contains(f.address.toUpper())) return;
    // Every module takes a broadcast; none answers it.
    if (f.address == QLatin1String("0000")) return;
    // An event goes to whoever listens; nobody acknowledges it.
    if (f.kind == QLatin1Char('8')) return;
    const int written = static_cast<int>(text.size()) + 3;  // "00" before it, NUL after it

    if (f.kind == QLatin1Char('A')) {
        // Only modules added with addModule answer an identify; any other address gets nothing,
        // not even "OK".
        const auto it = modules_.constFind(f.address.toUpper());
        if (it != modules_.constEnd())
            answer(frameWithChecksum('(', QStringLiteral("8") + f.address + QStringLiteral("FF") + *it + QStringLiteral("]")).toLatin1(), written);
        return;
    }
    if (f.kind == QLatin1Char('4')) {
        if (!modules_.contains(f.address.toUpper())) return;
        // The cell is the payload's first two characters; a cell never written reads "FF".
        QString value = eeprom(f.address, f.payload.left(2));
        if (value.isEmpty()) value = QStringLiteral("FF");
        answer(frameWithChecksum('(', QStringLiteral("8") + f.address + QStringLiteral("FE") + value + QStringLiteral("]")).toLatin1(), written);
        return;
    }
    if (f.kind == QLatin1Char('B')) {
        const QString richiesta = f.payload.left(2).toUpper();
        const auto it = stateReplies_.constFind(f.address.toUpper() + richiesta);
        if (it != stateReplies_.constEnd()) {
            // Request "02" is answered by a short message, others by a kind-"C" frame; with no
            // reply set, the frame falls through to the "OK" below.
            if (richiesta == QLatin1String("02"))
                answer((QStringLiteral("(00") + f.address.toUpper() + *it + QStringLiteral("}")).toLatin1(), written);
            else
                answer(frameWithChecksum('(', QStringLiteral("C") + f.address + *it + QStringLiteral("]")).toLatin1(), written);
            return;
        }
    }
    // A write stores only with four payload characters, cell then value; a shorter one is still
    // acknowledged.
    if (f.kind == QLatin1Char('3') && f.payload.size() >= 4) setEeprom(f.address, f.payload.left(2), f.payload.mid(2, 2));

    bool ack = true;
    switch (ackMode_) {
    case AckMode::Always: break;
    case AckMode::Never: ack = false; break;
    // E.g. dropCount 2 leaves the first two frames seen unanswered, counting broadcasts, events
    // and ignored ones, and acknowledges from the third.
    case AckMode::DropFirst: ack = framesSeen_ > dropCount_; break;
    case AckMode::OnlyResend: ack = resend; break;
    }
    if (!ack) return;
    const int more = ackDelayFor_ ? ackDelayFor_(f) : 0;
    // A negative extra delay withholds this "OK"; zero or more is added to ackDelayMs_.
    if (more >= 0) answer("OK", written, more);
}

void BusPeer::onText(const QByteArray& bytes) {
    PeerText t;
    t.bytes = bytes;
    t.atUs = (arrivalNs_ - startNs_) / 1000;
    QString testo;
    // Each byte becomes the character with the same code, so the checksum sums the same values as
    // for a frame.
    for (const char c : bytes) testo += QChar(static_cast<unsigned char>(c));
    t.checksum = testo.mid(1, 2);
    // The same sum as a bracketed frame's, over every character after the checksum.
    t.checksumOk = testo.size() >= 4 && t.checksum == checksumOf(testo.mid(3));
    t.bank = testo.size() > 3 ? testo.at(3) : QChar();
    t.address = testo.mid(4, 4);
    t.slot = testo.mid(8, 2);
    t.text = QString::fromLatin1(bytes.mid(10, bytes.size() - 11));
    texts_ << t;
}

QStringList BusPeer::frameTexts() const {
    QStringList out;
    for (const auto& f : frames_) out << f.text;
    return out;
}

bool BusPeer::waitForFrames(int n, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (frames_.size() < n && t.elapsed() < timeoutMs) platform::waitMs(5);
    return frames_.size() >= n;
}

bool BusPeer::waitForBytes(int n, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (raw_.size() < n && t.elapsed() < timeoutMs) platform::waitMs(5);
    return raw_.size() >= n;
}

void BusPeer::dropConnection() {
    if (pty_) {
        // For TCP, abort after disconnectFromHost closes the socket at once, discarding any unsent
        // data.
        stopReader();  // before the line's descriptor goes
        pty_->hangUp();
    }
    if (client_) {
        client_->disconnectFromHost();
        client_->abort();
    }
}

void BusPeer::stopListening() {
    if (server_) server_->close();
}

void mapComPorts(const QList<QPair<int, QString>>& devices) {
    // All of COM1..COM16 are first set empty, then the listed numbers are set to their devices, so
    // no other number points anywhere.
    for (int n = 1; n <= 16; ++n) qputenv(("YRMA_COM" + QByteArray::number(n)).constData(), QByteArray());
    for (const auto& [n, device] : devices) qputenv(("YRMA_COM" + QByteArray::number(n)).constData(), device.toLocal8Bit());
}

void mapComPorts(int com, const QString& device) { mapComPorts({{com, device}}); }

void unmapComPorts() {
    // Removes the variables entirely, rather than leaving them empty.
    for (int n = 1; n <= 16; ++n) qunsetenv(("YRMA_COM" + QByteArray::number(n)).constData());
}

} // namespace testsupport
