// The PID monitor's marks on the curve graph and the texts of its values, as tables.

#include "climate/curve_graph.h"
#include "climate/curve_graph_monitor.h"
#include "climate/pid_monitor.h"

#include <gtest/gtest.h>

using namespace climate;

namespace {

// Marks move 26 twips per delta step times the zoom, starting from 6630 at delta 0. So delta 4 at
// zoom 2 is 6630 + 4 × 52 = 6838, and delta -255 at zoom 1 lands exactly on 0.
TEST(CurveGraphMonitor, MarksFollowTheValuesAndTheZoom) {
    const struct {
        int delta, zoom;
        double x;
    } deltas[] = {{0, 1, 6630}, {4, 1, 6734}, {-4, 1, 6526}, {4, 2, 6838}, {4, 10, 7670}, {-255, 1, 0}, {255, 2, 19890}};
    for (const auto& d : deltas) EXPECT_DOUBLE_EQ(xSegnoDelta(d.delta, d.zoom), d.x) << d.delta << " x" << d.zoom;

    // Levels rise 14 twips per step from 4500 at level 0, so level 129 sits at 4500 - 1806 = 2694.
    const struct {
        int e;
        double y;
    } livelli[] = {{0, 4500}, {9, 4374}, {129, 2694}, {251, 986}, {255, 930}};
    for (const auto& l : livelli) EXPECT_DOUBLE_EQ(ySegnoLivello(l.e), l.y) << l.e;

    // The band starts at the delta 9 - v and spans 6300 twips per zoom step.
    const struct {
        int v, zoom;
        double left, width;
    } bande[] = {{9, 1, 6630, 6300}, {129, 1, 3510, 6300}, {129, 2, 390, 12600}, {251, 1, 338, 6300}, {129, 10, -24570, 63000}};
    for (const auto& b : bande) {
        const BandaMisura m = POSIZIONA_MISURA(b.v, b.zoom);
        EXPECT_DOUBLE_EQ(m.left, b.left) << b.v << " x" << b.zoom;
        EXPECT_DOUBLE_EQ(m.width, b.width) << b.v << " x" << b.zoom;
    }
}

// The value and its symbol are joined by two spaces. A byte below nine, such as 8 or 0, gives "Non
// pervenuto" in these units, while 9 itself still converts (-10 C°amb).
TEST(CurveGraphMonitor, ValuesInEachUnitAndNoneBelowNine) {
    const struct {
        const char* voce;
        int byte;
        const char* atteso;
    } casi[] = {
        {"Valore del Byte", 129, "129  U"}, {"%", 251, "100.188  %"},          {"C°amb", 129, "20  C°amb"},
        {"C°est", 129, "40  C°est"},        {"C°ind", 129, "80  C°ind"},       {"W a 220 v", 10, "25  W a 220V"},
        {"W a 380 v", 10, "43  W a 380V"},  {"% Hum Rel", 100, "35.542  % Hum Rel"},
        {"C°amb", 9, "-10  C°amb"},         {"C°amb", 8, "Non pervenuto"},     {"Valore del Byte", 0, "Non pervenuto"},
    };
    for (const auto& c : casi) {
        const std::optional<Unita> u = unitaDaVoce(QString::fromUtf8(c.voce));
        // ASSERT stops at an entry that names no unit, because the next line dereferences the
        // optional.
        ASSERT_TRUE(u.has_value()) << c.voce;
        EXPECT_EQ(testoValore(c.byte, *u), QString::fromUtf8(c.atteso)) << c.voce << " " << c.byte;
    }
    // Before any unit is chosen the window's defaults, without a symbol.
    EXPECT_EQ(testoValore(129, Unita{}), QStringLiteral("20  "));
}

} // namespace
