// The received-byte graph takes the serial characters while it is open, and gives them back.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/waits.h"
#include "service/grafico.h"
#include "support/app_state.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace buslink;
using service::GRAFICO;

// Each test starts from a reset run state, and the graph's static counters are put back too, since
// they outlive any one window; minimo starts at 255 and massimo at 0 so that the first sample sets
// both.
class Graph : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        GRAFICO::n = 0;
        GRAFICO::massimo = 0;
        GRAFICO::minimo = 255;
    }
    void TearDown() override { testsupport::resetRunState(); }
    // Each byte goes through the receiver one at a time, as unsigned char, so a byte above 0x7F is
    // not passed as a negative number.
    static void serial(const QByteArray& bytes) {
        for (char c : bytes) RICEZIONE_SERIALE(static_cast<unsigned char>(c));
    }
    static QString label(GRAFICO* g, const char* name) { return g->control<QLabel>(QString::fromLatin1(name))->text(); }
};

// The 15 characters "(1E600000055]OK" give CONTA_GRAFICO 15. The "(" is stored as its code, 40.
// Label2 ends on the last character, 'K' (75).
TEST_F(Graph, PlotsSerialCharactersInsteadOfFramesAndHandsThemBackOnClose) {
    auto* g = platform::Load<GRAFICO>();
    g->Command4_Click();  // "TEST" at the first opening
    EXPECT_EQ(label(g, "Label2"), QStringLiteral("0"));
    EXPECT_EQ(label(g, "Label5"), QStringLiteral("0"));
    EXPECT_EQ(label(g, "Label6"), QStringLiteral("0"));
    EXPECT_EQ(label(g, "Label7"), QStringLiteral("0"));

    QStringList seen;
    MONITOR_CLIMA = QStringLiteral("SI");
    setFrameHandler(FrameTarget::Climate, [&](const ReceivedFrame& f) { seen << f.stringa; });
    RISPOSTA_OK = QStringLiteral("NO");
    serial("(1E600000055]OK");
    EXPECT_TRUE(seen.isEmpty()) << "no frame while the graph is open";
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("NO"));
    EXPECT_EQ(CONTA_GRAFICO, 15);
    EXPECT_EQ(label(g, "Label1"), QStringLiteral("15"));
    EXPECT_EQ(CAMPIONI_GRAFICO[1], QStringLiteral("40"));  // "("
    EXPECT_EQ(label(g, "Label2"), QString::number('K'));
    EXPECT_EQ(label(g, "Label5"), QString::number(']'));
    // For the "(" dot, top is 6000 - 23 * 40 = 5080 and left is 30 * 2 - 300 = -240.
    const auto& dot = g->Shape1(2);  // dot 1 was the TEST sample; "(" is dot 2
    EXPECT_DOUBLE_EQ(dot.top, 6000 - 23.0 * '(');
    EXPECT_DOUBLE_EQ(dot.left, 30.0 * 2 - 300);

    // Frozen: counted and stored, not plotted.
    g->Command1_Click();
    // While frozen, 'z' is still counted (16) and stored as "122", but the labels keep the value
    // from before the freeze.
    const QString last = label(g, "Label2");
    serial("z");
    EXPECT_EQ(CONTA_GRAFICO, 16);
    EXPECT_EQ(CAMPIONI_GRAFICO[16], QString::number('z'));
    EXPECT_EQ(label(g, "Label2"), last);
    // The second click lifts the freeze before the window is closed.
    g->Command1_Click();

    // Closing hands the characters back: frames and "OK" are seen again.
    ASSERT_TRUE(g->Unload());
    EXPECT_EQ(GRAFICO_ATTIVO, QStringLiteral("NO"));
    serial("(1E600000055]OK");
    EXPECT_EQ(seen, QStringList{QStringLiteral("(1E600000055]")});
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("OK"));

    // A flag left up without a graph window deafens nobody.
    GRAFICO_ATTIVO = QStringLiteral("SI");
    serial("(1E600000055]");
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(Graph, TheSamplePast512StartsAFreshPlotAndTheCountersGoOnAcrossOpenings) {
    auto* g = platform::Load<GRAFICO>();
    // 512 samples fill every dot. The 513th sample resets n to 0, hides every dot and starts again
    // at left 30 * 0 - 300 = -300, with massimo, minimo and the sample count starting from that
    // one byte.
    serial(QByteArray(512, '\x10'));
    EXPECT_EQ(GRAFICO::n, 512);
    EXPECT_TRUE(g->Shape1(512).visible);
    serial("\x20");
    EXPECT_EQ(GRAFICO::n, 0);
    EXPECT_FALSE(g->Shape1(512).visible) << "all dots hidden";
    EXPECT_TRUE(g->Shape1(0).visible);
    EXPECT_DOUBLE_EQ(g->Shape1(0).left, -300);
    EXPECT_EQ(GRAFICO::massimo, 0x20);
    EXPECT_EQ(GRAFICO::minimo, 0x20);
    EXPECT_EQ(CONTA_GRAFICO, 0);
    EXPECT_EQ(CAMPIONI_GRAFICO[0], QStringLiteral("32"));

    ASSERT_TRUE(g->Unload());
    // Pending events of the closed window run before a new one is loaded.
    testsupport::processEvents();
    g = platform::Load<GRAFICO>();
    // Loading a new window resets none of the counters: n and CONTA_GRAFICO go from 0 to 1, and
    // minimo drops from 0x20 to 5.
    serial("\x05");
    EXPECT_EQ(GRAFICO::n, 1) << "the dot counter goes on";
    EXPECT_EQ(CONTA_GRAFICO, 1);
    EXPECT_EQ(GRAFICO::minimo, 5);
}

TEST_F(Graph, DrawingEmptySamplesGivesAFlatLineFromTheMiddle) {
    auto* g = platform::Load<GRAFICO>();
    g->Command3_Click();
    // With no samples every segment lies on y 6000. Only segment 1 starts at 3000. Segment 512
    // ends at 60 * 512 + 60 = 30780.
    EXPECT_DOUBLE_EQ(g->Line5(1).y1, 3000);
    EXPECT_DOUBLE_EQ(g->Line5(1).y2, 6000);
    EXPECT_DOUBLE_EQ(g->Line5(2).y1, 6000);
    EXPECT_DOUBLE_EQ(g->Line5(512).x2, 60.0 * 512 + 60);
    serial("\x64");
    g->Command3_Click();
    // A sample of 0x64 (100) lifts its end to 6000 - 20 * 100 = 4000.
    EXPECT_DOUBLE_EQ(g->Line5(1).y2, 6000 - 20 * 100);
    EXPECT_DOUBLE_EQ(g->Line5(2).y1, 6000 - 20 * 100);
}

} // namespace
