// The send core of the programming run: waits, resend, pause, log lines, count, keep-alive and
// progress, with the waits noted instead of waited and the frames going to the simulated bus.

#include "programming_run_fixture.h"

#include "shell/live_commands.h"
#include "store/texts_extra.h"

#include <QTimer>

namespace {

using namespace programming;
using programmingtest::RunFixture;

class SendCore : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        recordWaits();
        // Failure list of a small plant: 5A3C is a module of type 12.
        module(1, QStringLiteral("5A3C12"));
        module(2, QStringLiteral("0040A0"));
        window->corsa().CARICA_ARRAY_attive();
    }
    // The run shown from its start in the reset phase, no failure counted yet.
    void faseReset() {
        window->mostraInizio();
        window->mostraFase(QStringLiteral("RESET"), false);
        CONTA_SENZA_RISPOSTA = 0;
        window->corsa().CARICA_ARRAY_attive();
        NOME_MODULO_IN_INVIO = QStringLiteral("nome");
    }
    void send(const QString& frame, int extra, int pausa, bool important) {
        buslink::FRAME_DA_INVIARE = frame;
        if (important) STRINGA_IMPORTANTE = QStringLiteral("SI");
        window->corsa().INVIA_STRINGA(extra, pausa);
    }
};

TEST_F(SendCore, TimeOutPauseResendAndLogFollowTheFrameAndTheOption) {
    struct Case {
        const char* what;
        const char* frame;
        int extra, pausa;
        bool ethernet, important;
        QList<bool> answers;
        bool lateOk;
        QStringList waits;
        int frames;
        const char* sent;         // the sent-list line after the phase label, or "" for none
        const char* unanswered;   // the unanswered line, or "" for none
        int count;
    };
    const std::vector<Case> cases = {
        {"answered", "(35A3C6F68]", 0, 100, false, false, {true}, false, {"ok 150", "pausa 110"}, 1, "5A3C  RESET  OK", "", 0},
        {"answered, by Ethernet", "(35A3C6F68]", 0, 100, true, false, {true}, false, {"ok 1600", "pausa 300"}, 1, "5A3C  RESET  OK", "", 0},
        {"a display's reset", "(35A3C6F68]", 700, 1000, false, true, {true}, false, {"ok 850", "pausa 1010"}, 1, "5A3C  RESET  OK", "", 0},
        {"link string unanswered", "(15A3C0312]", 20, 0, false, false, {false}, false, {"ok 170", "pausa 10"}, 1, "5A3C  RESET  NO",
         "5A3C12  nome  RESET  NO", 1},
        {"important, answered the second time", "(35A3C6F68]", 0, 0, false, true, {false, true}, false,
         {"ok 150", "pausa 10", "ok 150", "pausa 20"}, 2, "5A3C  RESET  OK", "", 0},
        {"important, answered the second time by Ethernet", "(35A3C6F68]", 0, 0, true, true, {false, true}, false,
         {"ok 1600", "pausa 200", "ok 1600", "pausa 400"}, 2, "5A3C  RESET  OK", "", 0},
        {"important, never answered", "(35A3C6F68]", 0, 0, false, true, {false, false}, false,
         {"ok 150", "pausa 10", "ok 150", "pausa 20"}, 2, "5A3C  RESET  NO", "5A3C12  nome  RESET  NO", 1},
        {"an OK during the pause comes too late", "(35A3C6F68]", 0, 0, false, false, {false}, true, {"ok 150", "pausa 10"}, 1,
         "5A3C  RESET  NO", "5A3C12  nome  RESET  NO", 1},
        {"module below 0051", "(300406F68]", 0, 0, false, false, {false}, false, {"ok 150", "pausa 10"}, 1, "", "", 0},
        {"broadcast address", "(300006F68]", 0, 0, false, false, {false}, false, {"ok 150", "pausa 10"}, 1, "", "", 0},
        {"an unknown module still counts", "(35B006F68]", 0, 0, false, false, {false}, false, {"ok 150", "pausa 10"}, 1,
         "5B00  RESET  NO", "  nome  RESET  NO", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faseReset();
        window->control<QCheckBox>(QStringLiteral("Check2"))->setChecked(c.ethernet);
        waits = {};
        waits.answers = c.answers;
        waits.lateOk = c.lateOk;
        peer->clearFrames();
        window->corsa().setAttese(&waits);
        send(QString::fromLatin1(c.frame), c.extra, c.pausa, c.important);

        EXPECT_EQ(waits.log, c.waits);
        ASSERT_TRUE(peer->waitForFrames(c.frames));
        platform::waitMs(20);
        ASSERT_EQ(peer->frames().size(), c.frames);
        for (const auto& f : peer->frames()) EXPECT_EQ(f.text, peer->frames()[0].text) << "the same completed frame";
        const QString sent = QString::fromUtf8(c.sent), unanswered = QString::fromUtf8(c.unanswered);
        EXPECT_EQ(window->testoInviate(), sent.isEmpty() ? QString() : QStringLiteral("\r\nModulo n° ") + sent);
        EXPECT_EQ(window->testoSenzaRisposta(), unanswered.isEmpty() ? QString() : QStringLiteral("\r\nModulo n° ") + unanswered);
        EXPECT_EQ(CONTA_SENZA_RISPOSTA, c.count);
        EXPECT_EQ(text("Label11"), sent.isEmpty() ? QString() : QString::number(c.count));
        EXPECT_EQ(ESITI_MODULI.cella(1, 1), unanswered.startsWith(QLatin1String("5A3C12")) ? QStringLiteral("E") : QString());
        EXPECT_EQ(STRINGA_IMPORTANTE, QStringLiteral("NO"));
        EXPECT_EQ(IN_ATTESA_RISPOSTA, c.count > 0 || sent.isEmpty() ? -1 : 0);
    }
}

// "OK"s the wait set aside (one that came sooner than the frame could cross the line, or in the
// quiet after its time-out) are shown in the sent list where they came, before the frame's own
// line, and count for nothing: the frame is answered only by an "OK" taken while it waited.
TEST_F(SendCore, OksSetAsideAreListedBeforeTheFrameAndNeverAnswerIt) {
    const QString setAside = store::TESTO_EXTRA(store::EXTRA_PROG_OK_SCARTATO);
    struct Case {
        const char* what;
        const char* frame;
        bool important;
        QList<bool> answers;
        QList<int> discarded;
        QStringList sent;        // after "Modulo n° "
        const char* unanswered;  // after "Modulo n° ", or "" for none
        int count;
    };
    const std::vector<Case> cases = {
        {"set aside, then no answer", "(35A3C6F68]", false, {false}, {1}, {"5A3C  RESET  " + setAside, "5A3C  RESET  NO"},
         "5A3C12  nome  RESET  NO", 1},
        {"set aside, then its own answer", "(35A3C6F68]", false, {true}, {1}, {"5A3C  RESET  " + setAside, "5A3C  RESET  OK"}, "", 0},
        {"important: two set aside after the first send, the resend answered", "(35A3C6F68]", true, {false, true}, {2, 0},
         {"5A3C  RESET  " + setAside, "5A3C  RESET  " + setAside, "5A3C  RESET  OK"}, "", 0},
        {"a module below 0051: shown, never counted", "(300406F68]", false, {false}, {1}, {"0040  RESET  " + setAside}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faseReset();
        waits = {};
        waits.answers = c.answers;
        waits.discarded = c.discarded;
        window->corsa().setAttese(&waits);
        send(QString::fromLatin1(c.frame), 0, 0, c.important);
        QString sent;
        for (const QString& l : c.sent) sent += QStringLiteral("\r\nModulo n° ") + l;
        EXPECT_EQ(window->testoInviate(), sent);
        const QString unanswered = QString::fromUtf8(c.unanswered);
        EXPECT_EQ(window->testoSenzaRisposta(), unanswered.isEmpty() ? QString() : QStringLiteral("\r\nModulo n° ") + unanswered);
        EXPECT_EQ(CONTA_SENZA_RISPOSTA, c.count);
        EXPECT_EQ(ESITI_MODULI.cella(1, 1), c.count ? QStringLiteral("E") : QString());
    }
}

// An important frame left unanswered goes out again after its wait. Meanwhile another window
// may build and send a frame of its own through the shared sender (the service window's does,
// and builds it even when the sender refuses it): the run resends the frame it built, and names
// its own module, whatever the shared frame holds by then.
TEST_F(SendCore, TheResendOfAnImportantFrameIsTheRunsOwnWhateverAnotherWindowSentMeanwhile) {
    const QString altro = QStringLiteral("(85B000102]");
    for (const bool accanto : {false, true}) {
        SCOPED_TRACE(accanto ? "another window's frame sent during the wait" : "alone");
        faseReset();
        waits = {};
        waits.answers = {false, true};
        if (accanto)
            waits.duringFirstPause = [&] {
                buslink::FRAME_DA_INVIARE = altro;
                shell::INVIA_STRINGA_CORRENTE();
            };
        peer->clearFrames();
        window->corsa().setAttese(&waits);
        send(QStringLiteral("(35A3C6F68]"), 0, 0, true);

        ASSERT_TRUE(peer->waitForFrames(accanto ? 3 : 2));
        platform::waitMs(20);
        QStringList run;
        for (const auto& f : peer->frames())
            if (f.address == QLatin1String("5A3C")) run << f.text;
        ASSERT_EQ(run.size(), 2);
        EXPECT_EQ(run[1], run[0]) << "the same completed frame";
        EXPECT_EQ(bodies().last(), QStringLiteral("(35A3C6F68]"));
        EXPECT_EQ(peer->frames().size(), accanto ? 3 : 2);
        EXPECT_EQ(window->testoInviate(), QStringLiteral("\r\nModulo n° 5A3C  RESET  OK"));
        EXPECT_EQ(CONTA_SENZA_RISPOSTA, 0);
    }
}

TEST_F(SendCore, ADueKeepAliveGoesFirstAndLeavesTheFrameIntactThenTheClockRunsEightSeconds) {
    waits.answerAll = true;
    MANTENIMENTO_DOVUTO = -1;
    EXPECT_FALSE(window->corsa().Timer2()->isActive()) << "stopped until the first keep-alive";
    send(QStringLiteral("(35A3C6F68]"), 0, 0, false);
    EXPECT_EQ(waits.log, (QStringList{QStringLiteral("pausa 100"), QStringLiteral("ok 150"), QStringLiteral("pausa 10")}));
    ASSERT_TRUE(peer->waitForFrames(2));
    EXPECT_EQ(peer->received().left(17), QByteArray("00(1E600000055]\0_", 17));
    EXPECT_EQ(peer->frames()[1].text.mid(3), QStringLiteral("35A3C6F68]"));
    EXPECT_EQ(MANTENIMENTO_DOVUTO, 0);
    EXPECT_TRUE(window->corsa().Timer2()->isActive());
    EXPECT_EQ(window->corsa().Timer2()->interval(), 8000);
    window->corsa().Timer2_Timer();
    EXPECT_EQ(MANTENIMENTO_DOVUTO, -1) << "a tick only makes the keep-alive due";

    // Sending without waiting: keep-alive, progress, the frame, then its own pause; no log.
    peer->clearFrames();
    waits.log.clear();
    buslink::FRAME_DA_INVIARE = QStringLiteral("(25A3C0041]");
    int ms = 30;
    window->corsa().INVIA_STRINGA_SENZA_ATTESA(ms);
    EXPECT_EQ(waits.log, (QStringList{QStringLiteral("pausa 100"), QStringLiteral("pausa 30")}));
    ASSERT_TRUE(peer->waitForFrames(2));
    EXPECT_TRUE(window->testoInviate().count(QStringLiteral("Modulo")) == 1);
}

TEST_F(SendCore, TheProgressBarStepsByItsShareAndStartsOverPast6500) {
    FASE_ARRAY.dimensiona(2, 4);
    RIGHE_FASE = 4;
    for (int r : {1, 2, 4}) FASE_ARRAY.imposta(2, r, QStringLiteral("x"));
    window->corsa().CONTROLLA_quante(2);
    EXPECT_EQ(CONTA_PROGRESSO, 3);
    EXPECT_EQ(PASSO_PROGRESSO, 2000);
    EXPECT_EQ(window->barra(), 100);
    waits.answerAll = true;
    QList<int> widths;
    for (int i = 0; i < 4; ++i) {
        send(QStringLiteral("(35A3C6F68]"), 0, 0, true);
        widths << window->barra();
    }
    EXPECT_EQ(widths, (QList<int>{2100, 4100, 6100, 100}));
    // A count of 0 keeps the step.
    FASE_ARRAY.dimensiona(2, 0);
    RIGHE_FASE = 0;
    window->corsa().CONTROLLA_quante(2);
    EXPECT_EQ(PASSO_PROGRESSO, 2000);
    EXPECT_EQ(CONTA_PROGRESSO, 0);
}

TEST_F(SendCore, AFrameTheSerialPortRefusesStopsTheRunAndIsNeverCountedAsSent) {
    buslink::LINEA_BUS_SERIALE->Close();
    buslink::FRAME_DA_INVIARE = QStringLiteral("(35A3C6F68]");
    int extra = 0, pausa = 0;
    EXPECT_THROW(window->corsa().INVIA_STRINGA(extra, pausa), CorsaInterrotta);
    EXPECT_TRUE(waits.log.isEmpty()) << "no wait for an answer that cannot come";
    EXPECT_TRUE(window->testoInviate().isEmpty());
    EXPECT_EQ(CONTA_SENZA_RISPOSTA, 0);
    EXPECT_THROW(window->corsa().INVIA_MANTENIMENTO(), CorsaInterrotta);
}

} // namespace
