// The run reads the tables of its later steps while the modules' long quiet goes on, so that no
// loader stands between two frames: the pause keeps its length on the wire, the reset carries
// on with its own table, and every later step sends what it would have sent reading at its time.

#include "programming_run_fixture.h"

#include "store/texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

using namespace programming;
using programmingtest::RunFixture;

const QString kZitto = QStringLiteral("(600000055]");
const QString kFine = QStringLiteral("(6000000AA]");

// Notes the phase label the window shows at each pause of a run.
struct WaitsWithLabel : programmingtest::RecordedWaits {
    programming::Form4* window = nullptr;
    QStringList labels;
    void pausa(int ms) override {
        labels << QStringLiteral("%1 %2").arg(ms).arg(window->fase());
        RecordedWaits::pausa(ms);
    }
};

class ReadAhead : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        labelled.window = window;
        labelled.answerAll = true;
        window->corsa().setAttese(&labelled);
        peer->setAckMode(testsupport::BusPeer::AckMode::Never);
    }
    WaitsWithLabel labelled;
};

TEST_F(ReadAhead, TheResetPauseReadsLaterStepsWhileTheResetKeepsItsTableAndTheWindowItsLabel) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    module(2, QStringLiteral("5A0252"), QStringLiteral("Pg"));
    module(3, QStringLiteral("5A032E"), QStringLiteral("Pg"));
    module(4, QStringLiteral("5A042E"), QStringLiteral("Pg"), QStringLiteral("SLAVE"));
    link(1, QStringLiteral("5A032E/1"), QStringLiteral("5A03P1"));
    link(2, QStringLiteral("5A0111/9"), QStringLiteral("5A01L1"), QStringLiteral("_5A01EX"));
    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    window->corsa().PROGRAMMA_IMPIANTO();
    platform::waitMs(30);

    // The type-52 pass after the pause still walks the modules; the link strings that follow
    // use the links and the slave displays read during the pause.
    const QStringList frames = bodies();
    const QStringList expected{kZitto,       "(35A016F68]", "(35A036F68]", "(35A046F68]", kZitto, "(35A026F68]",
                               "(15A03P1]",  "(15A04P1]",   "(15A01L1]",   "(F5A01EX00]"};
    ASSERT_GE(frames.size(), expected.size());
    EXPECT_EQ(frames.mid(0, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(frames.last(), kFine);

    // The window kept showing the reset while the later steps were read; the labels the
    // loaders showed come at their own steps.
    EXPECT_TRUE(labelled.labels.contains(QStringLiteral("5000 RESET"))) << labelled.labels.join(QLatin1Char('|')).toStdString();
    const QString log = window->testoInviate();
    EXPECT_TRUE(log.contains(QStringLiteral("Modulo n° 5A02  RESET  OK"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Modulo n° 5A03   Collegamenti   OK"))) << log.toStdString();
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);

    // A second run reads everything anew: the link changed since is the one sent.
    sql(QStringLiteral("UPDATE associazioni SET PROG1 = '5A01L2' WHERE ID = 2"));
    peer->clearFrames();
    window->corsa().PROGRAMMA_IMPIANTO();
    platform::waitMs(30);
    EXPECT_TRUE(bodies().contains(QStringLiteral("(15A01L2]")));
    EXPECT_FALSE(bodies().contains(QStringLiteral("(15A01L1]")));
}

TEST_F(ReadAhead, WithoutAResetPauseEveryStepReadsAtItsTime) {
    // Only a type-52 module: its reset needs no long pause, so nothing is read ahead.
    module(1, QStringLiteral("5A0252"), QStringLiteral("Pg"));
    link(1, QStringLiteral("5A0252/9"), QStringLiteral("5A02L1"));
    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    window->corsa().PROGRAMMA_IMPIANTO();
    platform::waitMs(30);
    EXPECT_FALSE(labelled.log.contains(QStringLiteral("pausa 5000")));
    EXPECT_EQ(bodies().mid(0, 4), (QStringList{kZitto, kZitto, "(35A026F68]", "(15A02L1]"}));
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
}

// The real waits: work done at the start of a pause is part of it; the wait makes up the rest,
// and the work runs before the wait, not inside its event loop.
TEST(RealPause, WorkAtTheStartOfAPauseCountsAsPartOfIt) {
    using namespace std::chrono_literals;
    const struct {
        int pausaMs;
        int lavoroMs;
    } cases[] = {{80, 0}, {80, 30}, {30, 80}, {0, 20}};
    AtteseReali attese;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pausaMs << " ms pause, " << c.lavoroMs << " ms work");
        bool tick = false, tickDuringWork = false;
        QTimer::singleShot(0, [&] { tick = true; });
        QElapsedTimer clock;
        clock.start();
        attese.pausaCon(c.pausaMs, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.lavoroMs));
            tickDuringWork = tick;
        });
        const qint64 elapsed = clock.nsecsElapsed() / 1000000;
        EXPECT_GE(elapsed, std::max(c.pausaMs, c.lavoroMs)) << "never shorter than the pause, nor than the work";
        EXPECT_LT(elapsed, std::max(c.pausaMs, c.lavoroMs) + 60) << "the work is not added to the pause";
        EXPECT_FALSE(tickDuringWork) << "the work runs outside the wait's event loop";
        EXPECT_TRUE(tick) << "events go on during the pause, or at least once after longer work";
    }
}

} // namespace
