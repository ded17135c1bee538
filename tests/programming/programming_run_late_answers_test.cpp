// Modules that answer late or never, on the real clock against the simulated bus over a
// pseudo-terminal. An "OK" carries no frame: the run takes one as the answer of the frame that
// waits only when it can be that answer, so a frame counts as programmed only when it was
// answered while it waited, and every "OK" it sets aside is shown in the sent list.

#include "programming_run_fixture.h"

#include "store/texts.h"
#include "store/texts_extra.h"

#include <QSet>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using namespace programming;
using programmingtest::RunFixture;

// A link string of the module `address` (4 characters), told apart by `n`.
QString linkString(const QString& address, int n) {
    return address + QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QStringLiteral("100010000000000FB0900000000");
}

class LateAnswers : public RunFixture {
protected:
    // The sent list, one entry per line.
    QStringList sentLines() const { return window->testoInviate().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    static QString line(const QString& address, const QString& phase, const QString& outcome) {
        return QStringLiteral("Modulo n° ") + address + QStringLiteral("  ") + phase + QStringLiteral("  ") + outcome;
    }
    static QString discarded() { return store::TESTO_EXTRA(store::EXTRA_PROG_OK_SCARTATO); }
    QStringList marks(const QString& path) const {
        return testsupport::queryRows(path, QStringLiteral("SELECT Modificato FROM attive ORDER BY ID"));
    }
    QString lastProgrammedCopy() const { return store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ"); }
};

// Three modules: the first answers its reset late once, the second never answers its reset.
// The late "OK" comes after the first module's time-out and is set aside; the resend is
// answered. The second module's resets stay unanswered however the first one's answers fall.
TEST_F(LateAnswers, AResetAnsweredLateAndOneNeverAnsweredLeaveTheSilentModuleListedAndTheRunRed) {
    module(1, QStringLiteral("5A1011"), QStringLiteral("Pg"), QStringLiteral("Cucina"));
    module(2, QStringLiteral("5A2011"), QStringLiteral("Pg"), QStringLiteral("Sala"));
    module(3, QStringLiteral("5A3011"), QStringLiteral("Pg"), QStringLiteral("Bagno"));
    link(1, QStringLiteral("5A1011/9"), linkString(QStringLiteral("5A10"), 1));
    link(2, QStringLiteral("5A2011/9"), linkString(QStringLiteral("5A20"), 2));
    link(3, QStringLiteral("5A3011/9"), linkString(QStringLiteral("5A30"), 3));
    bool firstReset = true;
    peer->setAckDelayFor([&](const testsupport::PeerFrame& f) {
        if (f.kind != QLatin1Char('3')) return 0;
        if (f.address == QLatin1String("5A10") && std::exchange(firstReset, false)) return 250;
        if (f.address == QLatin1String("5A20")) return -1;
        return 0;
    });
    window->Image1_Click();

    const QString links = QStringLiteral(" Collegamenti ");
    EXPECT_EQ(sentLines(), (QStringList{line("5A10", "RESET", discarded()), line("5A10", "RESET", "OK"), line("5A20", "RESET", "NO"),
                                        line("5A30", "RESET", "OK"), line("5A10", links, "OK"), line("5A20", links, "OK"),
                                        line("5A30", links, "OK")}));
    EXPECT_EQ(window->testoSenzaRisposta(), QStringLiteral("\r\nModulo n° 5A2011  Sala  RESET  NO"));
    EXPECT_EQ(text("Label11"), QStringLiteral("1"));
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(marks(file), (QStringList{"Pg", "Pg", "Pg"})) << "nothing cleared after a failure";
    EXPECT_EQ(marks(lastProgrammedCopy()), (QStringList{"Pg", "Pg", "Pg"})) << "the copy keeps the silent module to program";
}

// One link frame in twenty answered 250 ms late, the rest at wire time: each late one is listed,
// counted and keeps its module's mark, and its late "OK" is set aside instead of answering the
// frames after it.
TEST_F(LateAnswers, EveryFrameAnsweredLateIsListedAndCountedAndNoOtherFrameTakesItsOk) {
    module(1, QStringLiteral("5A1034"), QStringLiteral("Pg"));  // type 34: no reset
    module(2, QStringLiteral("5A2034"), QStringLiteral("Pg"));
    for (int n = 1; n <= 80; ++n)
        link(n, QStringLiteral("%1/9").arg(n % 2 ? QStringLiteral("5A1034") : QStringLiteral("5A2034")),
             linkString(n % 2 ? QStringLiteral("5A10") : QStringLiteral("5A20"), n));
    int linkFrames = 0;
    QSet<QString> late;
    peer->setAckDelayFor([&](const testsupport::PeerFrame& f) {
        if (f.kind != QLatin1Char('1') || ++linkFrames % 20 != 7) return 0;
        late.insert(f.text);
        return 250;
    });
    window->Image1_Click();

    const QString links = QStringLiteral(" Collegamenti ");
    QStringList sent, unanswered;
    for (const auto& f : peer->frames()) {
        if (f.kind != QLatin1Char('1')) continue;
        if (!late.contains(f.text)) {
            sent << line(f.address, links, "OK");
            continue;
        }
        sent << line(f.address, links, discarded()) << line(f.address, links, "NO");
        unanswered << QStringLiteral("\r\nModulo n° ") + f.address + QStringLiteral("34     Collegamenti   NO");
    }
    ASSERT_EQ(late.size(), 4);
    EXPECT_EQ(sentLines(), sent);
    EXPECT_EQ(window->testoSenzaRisposta(), unanswered.join(QString()));
    EXPECT_EQ(text("Label11"), QStringLiteral("4"));
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(marks(file), (QStringList{"Pg", "Pg"}));
}

// An "OK" that comes sooner after a frame was written than the frame's own characters take on
// the line cannot answer it: no module answers a frame it has not taken whole. One that comes
// after that, within the time-out, does.
TEST_F(LateAnswers, AnOkSoonerThanTheFrameCanCrossTheLineIsSetAside) {
    module(1, QStringLiteral("5A1034"), QStringLiteral("Pg"));  // type 34: no reset
    // A long string: its 58 characters take 30 ms at 19200 baud.
    link(1, QStringLiteral("5A1034/9"), linkString(QStringLiteral("5A10"), 1) + QStringLiteral("00000000000000000"));
    const struct {
        const char* what;
        int afterTakingMs;  // the peer's answer, counted from when it took the frame
        QString outcome;
        int count;
    } cases[] = {
        {"at once", 0, "NO", 1},
        {"once the frame could have crossed the line", 60, "OK", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer->setWireTime(false);
        peer->setAckDelayMs(c.afterTakingMs);
        window->Image1_Click();
        QStringList sent;
        if (c.count) sent << line("5A10", " Collegamenti ", discarded());
        sent << line("5A10", " Collegamenti ", c.outcome);
        EXPECT_EQ(sentLines(), sent);
        EXPECT_EQ(text("Label11"), QString::number(c.count));
        EXPECT_EQ(text("Label22"), c.count ? store::TESTOL[450] : store::TESTOL[60]);
    }
}

// A module answers at once while the tool's thread is held between writing the frame and
// starting its wait, as on a loaded machine: its "OK" came once the frame and the answer had
// crossed the line, so it answers the frame, however late the tool gets round to reading it.
TEST_F(LateAnswers, AnOkInTimeWhileTheToolIsHeldAfterTheWriteAnswersTheFrame) {
    module(1, QStringLiteral("5A1034"), QStringLiteral("Pg"));  // type 34: no reset
    link(1, QStringLiteral("5A1034/9"), linkString(QStringLiteral("5A10"), 1));
    // The module's answer is the one written below, at the earliest a real one can come.
    peer->setAckMode(testsupport::BusPeer::AckMode::Never);
    int held = 0;
    window->corsa().setDopoScrittura([&] {
        ++held;
        // "00", the frame and its NUL, then "OK", at 19200 baud.
        const int characters = static_cast<int>(buslink::FRAME_DA_INVIARE.size()) + 2;
        std::this_thread::sleep_for(std::chrono::microseconds(testsupport::BusPeer::wireTimeUs(characters)));
        peer->sendRaw("OK");
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the tool still held
    });
    window->Image1_Click();
    window->corsa().setDopoScrittura(nullptr);

    ASSERT_EQ(held, 1);
    EXPECT_EQ(sentLines(), QStringList{line("5A10", " Collegamenti ", "OK")});
    EXPECT_EQ(text("Label11"), QStringLiteral("0"));
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(marks(file), QStringList{QString()});
}

// Over the LAN link the interface answers as soon as it has the frame, with no line to cross,
// so an "OK" at once answers; a late one is set aside after the time-out as on the serial line.
TEST_F(LateAnswers, OverTheLanLinkAnOkAtOnceAnswersAndALateOneIsSetAside) {
    testsupport::BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    buslink::COLLEGATO_IN_RETE = QStringLiteral("N0");
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    module(1, QStringLiteral("5A1011"), QStringLiteral("Pg"), QStringLiteral("Cucina"));
    link(1, QStringLiteral("5A1011/9"), linkString(QStringLiteral("5A10"), 1));
    bool firstReset = true;
    lan.setAckDelayFor([&](const testsupport::PeerFrame& f) {
        return f.kind == QLatin1Char('3') && std::exchange(firstReset, false) ? 250 : 0;
    });
    window->Image1_Click();

    EXPECT_EQ(sentLines(), (QStringList{line("5A10", "RESET", discarded()), line("5A10", "RESET", "OK"),
                                        line("5A10", " Collegamenti ", "OK")}));
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(marks(file), QStringList{QString()});
}

} // namespace
