// "Start Tutto" and "Le parti modificate" on the real clock against the simulated bus, over a
// pseudo-terminal and over the LAN link: every byte on the wire, in order and with its pauses.

#include "programming_run_fixture.h"

#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/tool_writes.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <utility>

namespace {

using namespace programming;
using programmingtest::RunFixture;

const QString kLink1 = QStringLiteral("5A1003100010000000000FB0900000000");
const QString kLink2 = QStringLiteral("5A2003100010000000000FB0900000000");

QByteArray wire(const QString& bare) {
    buslink::FRAME_DA_INVIARE = bare;
    buslink::AGGIUNGI_CHECKSUM();
    return buslink::FRAME_DA_INVIARE.toLatin1();
}
const QByteArray kZitto("00(1E600000055]\0_", 17);
const QByteArray kFine("00(366000000AA]\0_", 17);

class EndToEnd : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        module(1, QStringLiteral("5A1011"), QStringLiteral("Pg"), QStringLiteral("Cucina"));
        link(1, QStringLiteral("5A1011/9"), kLink1);
    }
    void screenshot(const char* name) {
        window->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(name));
    }
    QStringList marks() { return testsupport::queryRows(file, QStringLiteral("SELECT Modificato FROM attive ORDER BY ID")); }
    // The frame the peer received that begins with this body (after its checksum).
    const testsupport::PeerFrame* frame(const QString& body) const {
        for (const auto& f : peer->frames())
            if (f.text.mid(3) == body) return &f;
        return nullptr;
    }
};

TEST_F(EndToEnd, StartTuttoSendsEveryByteInOrderAndEndsGreen) {
    window->Image1_Click();
    // The input-type phase opens with a keep-alive of its own, with or without input words.
    EXPECT_EQ(peer->received(), kZitto + wire("(35A106F68]") + kZitto + wire("(1" + kLink1 + "]") + kZitto + kFine);
    EXPECT_EQ(window->testoInviate(), QStringLiteral("\r\nModulo n° 5A10  RESET  OK\r\nModulo n° 5A10   Collegamenti   OK"));
    EXPECT_EQ(window->testoSenzaRisposta(), QString());
    EXPECT_EQ(text("Label11"), QStringLiteral("0"));
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(marks(), QStringList{QString()});
    EXPECT_TRUE(QFile::exists(store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ")));
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
    // The quiet after the reset: the 5 s pause and the frame's own 10 ms, never less.
    const auto* reset = frame(QStringLiteral("35A106F68]"));
    ASSERT_TRUE(reset);
    ASSERT_GE(peer->okWrittenUs().size(), 2);
    EXPECT_GE(peer->frames()[2].atUs - peer->okWrittenUs()[0], 5'010'000);
    screenshot("programming_run_green.png");
}

TEST_F(EndToEnd, ASilentBusGetsEveryResetTwiceAndTheRunEndsRed) {
    peer->setAckMode(testsupport::BusPeer::AckMode::Never);
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    window->Image1_Click();
    const QByteArray reset = wire("(35A106F68]");
    EXPECT_EQ(peer->received(), kZitto + reset + reset + kZitto + wire("(1" + kLink1 + "]") + kZitto + kFine);
    // The resend comes after the time-out, as long again of quiet, and the pause (150 + 150 +
    // 10 ms), on the tool's own clock.
    const QList<qint64> resets = scritture.timesOf(reset);
    ASSERT_EQ(resets.size(), 2);
    EXPECT_GE(resets[1] - resets[0], 310'000);
    EXPECT_LT(resets[1] - resets[0], 2'000'000);
    EXPECT_EQ(window->testoInviate(), QStringLiteral("\r\nModulo n° 5A10  RESET  NO\r\nModulo n° 5A10   Collegamenti   NO"));
    EXPECT_EQ(window->testoSenzaRisposta(),
              QStringLiteral("\r\nModulo n° 5A1011  Cucina  RESET  NO\r\nModulo n° 5A1011     Collegamenti   NO"));
    EXPECT_EQ(text("Label11"), QStringLiteral("2"));
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("Pg")});
    screenshot("programming_run_red.png");
}

TEST_F(EndToEnd, AChangedPartsRunAfterEditingOneLinkSendsOnlyWhatIsMarked) {
    module(2, QStringLiteral("5A2011"), QStringLiteral("Pg"));
    link(2, QStringLiteral("5A2011/9"), kLink2);
    window->Image1_Click();
    ASSERT_EQ(marks(), (QStringList{QString(), QString()}));
    // The link to 5A20 is edited: the store marks it and its receiving module.
    sql(QStringLiteral("UPDATE associazioni SET PROG = 'Pg' WHERE ID = 2"));
    sql(QStringLiteral("UPDATE attive SET Modificato = 'Pg' WHERE ID = 2"));
    peer->clearFrames();
    window->Image2_Click();
    EXPECT_EQ(window->testoParti(), QStringLiteral("\r\nModulo n° 5A2011  Reset\r\n5A2011/9  Collegamento"));
    window->Command4_Click();
    EXPECT_EQ(peer->received(), kZitto + wire("(35A206F68]") + kZitto + wire("(1" + kLink2 + "]") + kZitto + kFine);
    EXPECT_EQ(marks(), (QStringList{QString(), QString()}));
}

// A run of slowly answered frames lasting beyond three keep-alive periods. The keep-alive comes
// 8 s after the previous one and before the first frame that starts later: never sooner, and
// no frame starts more than 8 s after a keep-alive without one first. The times are the tool's
// own, at its writes; the clock of the period starts just before the keep-alive's write and a
// frame is written just after its check, so each bound allows the few instructions between.
TEST_F(EndToEnd, TheKeepAliveComesEightSecondsAfterThePreviousOneAndBeforeAnyLaterFrame) {
    for (int id = 2; id <= 230; ++id) {
        const QString n = QString::number(id, 16).toUpper().rightJustified(3, QLatin1Char('0'));
        link(id, QStringLiteral("5A1011/9"), QStringLiteral("5A10") + n + kLink1.mid(7));
    }
    peer->setAckDelayMs(80);  // slow modules, still within the time-out
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    window->Image1_Click();

    constexpr qint64 kPeriodUs = 8'000'000, kAroundTheWriteUs = 10'000;
    // The kind of each write: 'K' a keep-alive, else the frame's kind ('1' a link string).
    const auto kind = [](const QByteArray& b) {
        if (b.contains("600000055]")) return 'K';
        const qsizetype open = b.indexOf('(');
        return open >= 0 && open + 3 < b.size() ? b[open + 3] : ' ';
    };
    const auto& w = scritture.writes();
    ASSERT_FALSE(w.isEmpty());
    ASSERT_GT(w.last().atUs - w.first().atUs, 3 * kPeriodUs) << "a run long enough for three periods";
    const testsupport::ToolWrites::Write* previous = nullptr;
    int due = 0;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const char k = kind(w[i].bytes);
        if (k == 'K') {
            // One that falls due between two link frames (the phases send others of their own).
            const bool betweenLinks = i > 0 && i + 1 < w.size() && kind(w[i - 1].bytes) == '1' && kind(w[i + 1].bytes) == '1';
            if (betweenLinks && previous) {
                ++due;
                EXPECT_GE(w[i].atUs - previous->atUs, kPeriodUs - kAroundTheWriteUs) << "keep-alive " << i << " came too soon";
            }
            previous = &w[i];
            continue;
        }
        if (k != '1' && k != '3') continue;
        ASSERT_TRUE(previous);
        EXPECT_LE(w[i].atUs - previous->atUs, kPeriodUs + kAroundTheWriteUs) << "frame " << i << " without the keep-alive due before it";
    }
    EXPECT_GE(due, 3);
}

// The serial interface goes away after the last acknowledged frame, while the run asks about
// the infrared emitters: the closing broadcast cannot go out, so the modules never hear that
// the run ended. The run ends red as an interrupted one, says why, keeps every mark and makes
// no copy.
TEST_F(EndToEnd, AClosingBroadcastThatCannotGoOutEndsTheRunRedAndKeepsTheMarks) {
    module(2, QStringLiteral("5A7007"), QStringLiteral("Pg"));  // an infrared emitter
    bool gone = false;
    dialogs.whileShown([&] {
        if (!std::exchange(gone, true)) peer->dropConnection();
    });
    dialogs.answerNext(platform::vbNo);  // no emitter programmed: nothing counted for them
    window->Image1_Click();

    ASSERT_TRUE(gone);
    EXPECT_FALSE(peer->received().endsWith(kFine));
    EXPECT_EQ(text("Label22"), store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_FINE_NON_INVIATA));
    EXPECT_EQ(marks(), (QStringList{"Pg", "Pg"}));
    EXPECT_FALSE(QFile::exists(store::CARTELLA_PROGETTO + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ")));
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
}

TEST_F(EndToEnd, OverTheLanLinkTheSameBytesGoOut) {
    testsupport::BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    buslink::COLLEGATO_IN_RETE = QStringLiteral("N0");
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    ASSERT_EQ(buslink::PORTA_BUS, buslink::kPortaLan);
    QString during;
    QTimer::singleShot(1000, [&] { during = text("Label22"); });
    window->Image1_Click();
    EXPECT_EQ(lan.received(), kZitto + wire("(35A106F68]") + kZitto + wire("(1" + kLink1 + "]") + kZitto + kFine);
    EXPECT_TRUE(peer->received().isEmpty()) << "nothing on the serial interface";
    EXPECT_EQ(during, store::TESTOL[59] + QStringLiteral("  SU COM 100"));
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
}

} // namespace
