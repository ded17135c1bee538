// The simulated bus answers as its options say; later end-to-end tests rely on it.

#include "platform/waits.h"
#include "simbus/bus_peer.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using testsupport::BusPeer;

QByteArray frame(const QString& body) { return ("00" + BusPeer::frameWithChecksum('(', body)).toLatin1() + QByteArray(1, '\0'); }

TEST(BusPeerTool, AcknowledgesAsToldAndKeepsItsEeprom) {
    struct Case {
        const char* name;
        BusPeer::AckMode mode;
        int drop;
        int delayMs;
        QList<QString> sent;
        int oks;
    };
    const QString w = QStringLiteral("312346501]");
    const QString w2 = QStringLiteral("312346500]");
    const std::vector<Case> cases = {
        {"always", BusPeer::AckMode::Always, 0, 0, {w, w2}, 2},
        {"never", BusPeer::AckMode::Never, 0, 0, {w, w2}, 0},
        {"drop first", BusPeer::AckMode::DropFirst, 1, 0, {w, w2, w}, 2},
        {"only a resend", BusPeer::AckMode::OnlyResend, 0, 0, {w, w2, w2}, 1},
        {"delayed", BusPeer::AckMode::Always, 0, 80, {w}, 1},
        // No module answers the keep-alive or the closing broadcast.
        {"broadcasts", BusPeer::AckMode::Always, 0, 0, {QStringLiteral("600000055]"), QStringLiteral("6000000AA]"), w}, 1},
    };
    for (const auto& c : cases) {
        testsupport::PseudoTerminal pty;
        ASSERT_TRUE(pty.valid());
        // The peer stands on the master side; this test writes as the tool would, on the slave.
        const int tool = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(tool, 0);
        BusPeer peer(pty);
        peer.addModule(QStringLiteral("1234"), QStringLiteral("11"));
        peer.setAckMode(c.mode, c.drop);
        peer.setAckDelayMs(c.delayMs);
        for (const QString& body : c.sent) {
            const QByteArray f = frame(body);
            ASSERT_EQ(::write(tool, f.constData(), static_cast<size_t>(f.size())), f.size());
        }
        ASSERT_TRUE(peer.waitForFrames(static_cast<int>(c.sent.size())));
        if (c.delayMs) {
            char none[8];
            EXPECT_LE(::read(tool, none, sizeof none), 0) << c.name << ": nothing before the delay";
        }
        platform::waitMs(c.delayMs + 50);
        QByteArray back;
        char buf[256];
        for (ssize_t n; (n = ::read(tool, buf, sizeof buf)) > 0;) back.append(buf, n);
        EXPECT_EQ(back, QByteArray("OK").repeated(c.oks)) << c.name;
        for (const auto& f : peer.frames()) EXPECT_TRUE(f.checksumOk) << c.name;
        EXPECT_EQ(peer.eeprom(QStringLiteral("1234"), QStringLiteral("65")),
                  QString(c.sent.last() == w ? QStringLiteral("01") : QStringLiteral("00")))
            << c.name;
        ::close(tool);
    }
}

} // namespace

namespace {

TEST(BusPeerTool, HoldsEachAnswerBackByTheWireTimeAndTellsWhenItWroteIt) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    const int tool = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(tool, 0);
    BusPeer peer(pty);
    peer.setWireTime(true);
    EXPECT_EQ(BusPeer::wireTimeUs(18), 9375) << "18 characters of 10 bits at 19200 baud";
    EXPECT_EQ(BusPeer::wireTimeUs(1), 521) << "rounded up";

    // Two frames back to back: each "OK" comes the wire time of its own frame and answer after
    // that frame arrived ("00" + 13 characters + NUL, then "OK": 18 characters).
    const QByteArray f = frame(QStringLiteral("312346501]"));
    ASSERT_EQ(f.size(), 16);
    const QByteArray two = f + f;
    ASSERT_EQ(::write(tool, two.constData(), static_cast<size_t>(two.size())), two.size());
    ASSERT_TRUE(peer.waitForFrames(2));
    platform::waitUntil(2000, [&] { return peer.okWrittenUs().size() == 2; });
    ASSERT_EQ(peer.okWrittenUs().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const qint64 held = peer.okWrittenUs()[i] - peer.frames()[i].atUs;
        EXPECT_GE(held, 9375) << i;
        // The upper bound only catches a hold-back that never ends: under the sanitizers on a
        // loaded machine the peer's own thread is easily 50 ms late.
        EXPECT_LT(held, 9375 + 500'000) << i << ": only a hold-back that never ends";
        EXPECT_EQ(peer.frames()[i].atMs, peer.frames()[i].atUs / 1000);
    }
    // The far side of a pseudo-terminal hands written bytes over a little later: read until both
    // answers are in, or a second has passed.
    QByteArray answers;
    QElapsedTimer clock;
    clock.start();
    while (answers.size() < 4 && clock.elapsed() < 1000) {
        char buf[16];
        const ssize_t n = ::read(tool, buf, sizeof buf);
        if (n > 0) answers.append(buf, static_cast<int>(n));
        else platform::waitMs(1);
    }
    EXPECT_EQ(answers, QByteArray("OKOK"));
    ::close(tool);
}

} // namespace

namespace {

// Each frame's answer held back as the test says: one module late, one silent, the rest at
// wire time. An answer that falls due sooner goes out first, whatever came before it.
TEST(BusPeerTool, AnswersEachFrameAsLateAsToldAndInTheOrderTheyFallDue) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    const int tool = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(tool, 0);
    BusPeer peer(pty);
    peer.setWireTime(true);
    peer.setAckDelayFor([](const testsupport::PeerFrame& f) {
        if (f.address == QLatin1String("1111")) return 300;
        if (f.address == QLatin1String("2222")) return -1;
        return 0;
    });
    const QByteArray frames = frame(QStringLiteral("311116501]")) + frame(QStringLiteral("322226501]")) + frame(QStringLiteral("333336501]"));
    ASSERT_EQ(::write(tool, frames.constData(), static_cast<size_t>(frames.size())), frames.size());
    ASSERT_TRUE(peer.waitForFrames(3));
    platform::waitUntil(3000, [&] { return peer.okWrittenUs().size() == 2; });
    platform::waitMs(100);
    ASSERT_EQ(peer.okWrittenUs().size(), 2) << "none for the silent module";
    const auto& f = peer.frames();
    // The third frame's answer first, at its wire time; the first frame's 300 ms later than its own.
    EXPECT_GE(peer.okWrittenUs()[0] - f[2].atUs, 9375);
    EXPECT_LT(peer.okWrittenUs()[0], f[0].atUs + 300'000) << "not held behind the late answer";
    EXPECT_GE(peer.okWrittenUs()[1] - f[0].atUs, 300'000 + 9375);
    ::close(tool);
}

} // namespace
