// Faults found in the run's reading ahead of its tables and in the waits around it, each shown on
// a real project file and, where the wire matters, against the simulated bus on a
// pseudo-terminal.

#include "programming_run_fixture.h"

#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/tool_writes.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace programming;
using programmingtest::RunFixture;

class ReadAheadFaults : public RunFixture {};

// The run's real waits; before the first wait that reads the next step's tables, something
// happens to the project (the test says what).
struct RealWaitsWithAnEvent : programming::AtteseCorsa {
    programming::AtteseReali real;
    std::function<void()> beforeFirstReading;
    Risposta attendiOk(int ms, Istante nonPrima) override { return real.attendiOk(ms, nonPrima); }
    void pausa(int ms) override { real.pausa(ms); }
    void pausaCon(int ms, const std::function<void()>& lavoro) override {
        if (beforeFirstReading) std::exchange(beforeFirstReading, nullptr)();
        real.pausaCon(ms, lavoro);
    }
};

// The middle of the gaps, in milliseconds, between the link frames the peer received one after
// the other.
double middleGapBetweenLinkFramesMs(const testsupport::BusPeer& peer) {
    std::vector<qint64> at;
    for (const auto& f : peer.frames())
        if (f.kind == QLatin1Char('1')) at.push_back(f.atUs);
    std::vector<double> gaps;
    for (size_t k = 1; k < at.size(); ++k) gaps.push_back(static_cast<double>(at[k] - at[k - 1]) / 1000.0);
    if (gaps.empty()) return -1;
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2];
}

// A programming window loaded again before the earlier one is released (its release comes with
// the first events of the new window's run): the new run still ends each wait the moment its
// "OK" arrives, instead of waiting out every time-out.
TEST_F(ReadAheadFaults, AWindowLoadedAgainBeforeTheEarlierIsGoneStillEndsEachWaitAtItsOk) {
    // A type-52 module alone: no 5 s reset pause, so the links follow the reset at once.
    module(1, QStringLiteral("5A0252"), QStringLiteral("Pg"));
    for (int id = 1; id <= 6; ++id) link(id, QStringLiteral("5A0252/%1").arg(id), QStringLiteral("5A02L%1").arg(id));

    platform::Unload<programming::Form4>();
    window = platform::Load<programming::Form4>();
    window->show();
    window->Image1_Click();

    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(window->testoSenzaRisposta(), QString());
    // Each link frame is answered at once: the next follows after its 10 ms pause, far from
    // the 170 ms a frame waits when no "OK" wakes it.
    const double gap = middleGapBetweenLinkFramesMs(*peer);
    ASSERT_GT(gap, 0);
    EXPECT_LT(gap, 90) << "each link frame waited out its time-out";
}

// The tables of the next step cannot be read during the wait after the link strings (the voice
// link table is gone): the run still keeps that wait whole before it ends, and the closing
// broadcast follows it as it would follow a read failing at the step itself, never 100 ms after
// the last link string while the modules still need their quiet.
TEST_F(ReadAheadFaults, ATableThatCannotBeReadDuringTheWaitBetweenStepsEndsTheRunOnlyAfterTheWait) {
    module(1, QStringLiteral("5A0252"), QStringLiteral("Pg"));
    link(1, QStringLiteral("5A0252/1"), QStringLiteral("5A02L1"));
    RealWaitsWithAnEvent waitsWithEvent;
    waitsWithEvent.beforeFirstReading = [&] { window->DB_PROGRAMMAZIONE.Execute(QStringLiteral("DROP TABLE VOCALI")); };
    window->corsa().setAttese(&waitsWithEvent);
    MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    window->corsa().PROGRAMMA_IMPIANTO();
    window->corsa().setAttese(nullptr);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROG_PROGETTO)));
    EXPECT_EQ(text("Label22"), store::TESTO_EXTRA(store::EXTRA_PROG_INTERROTTA));
    const QList<testsupport::PeerFrame>& frames = peer->frames();
    ASSERT_GE(frames.size(), 2);
    const testsupport::PeerFrame& closing = frames.last();
    const testsupport::PeerFrame& lastLink = frames[frames.size() - 2];
    EXPECT_EQ(closing.text.mid(3), QStringLiteral("6000000AA]"));
    EXPECT_EQ(lastLink.text.mid(3), QStringLiteral("15A02L1]"));
    // The link's own 10 ms pause, the 500 ms wait between the steps and the 100 ms before the
    // closing broadcast, on the tool's own clock.
    const QList<qint64> link = scritture.timesOf("15A02L1]");
    const QList<qint64> chiusura = scritture.timesOf("6000000AA]");
    ASSERT_EQ(link.size(), 1);
    ASSERT_EQ(chiusura.size(), 1);
    EXPECT_GE(chiusura[0] - link[0], 610'000);
}

} // namespace
