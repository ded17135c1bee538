// Faults found in the run's reading ahead of its tables and in the waits around it, each shown on
// a real project file and, where the wire matters, against the simulated bus on a
// pseudo-terminal.

#include "programming_run_fixture.h"

#include "store/texts.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace {

using namespace programming;
using programmingtest::RunFixture;

class ReadAheadFaults : public RunFixture {};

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

} // namespace
