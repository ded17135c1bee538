// The curve graph's geometry: where each step, grid line and marker row lies at every zoom.

#include "climate/curve_graph.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveGraph, DeltaZeroStaysPutAndEachZoomShowsItsRangeOfSteps) {
    climate::TabellaCurva t{};
    for (int i = 0; i <= 510; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(9 + i % 243);
    const struct {
        int zoom, primo, ultimo;
        std::size_t griglia;
    } casi[] = {{1, 1, 510, 50}, {2, 128, 403, 41}, {5, 205, 314, 31}, {10, 231, 284, 28}};
    for (const auto& c : casi) {
        EXPECT_EQ(climate::xIndice(255, c.zoom), 6630) << c.zoom;
        const auto s = climate::segmentiCurva(t, c.zoom);
        ASSERT_FALSE(s.empty()) << c.zoom;
        EXPECT_EQ(s.front().indice, c.primo) << c.zoom;
        EXPECT_EQ(s.back().indice, c.ultimo) << c.zoom;
        EXPECT_EQ(s.size(), static_cast<std::size_t>(c.ultimo - c.primo + 1)) << c.zoom;
        for (const auto& g : s) {
            EXPECT_GE(g.x1, 0);
            EXPECT_LE(g.x2, climate::kBordoDestro);
            EXPECT_EQ(g.y, climate::yLivello(t[static_cast<std::size_t>(g.indice)]));
            EXPECT_EQ(g.colore, g.indice > 255 ? 0xFF0000u : g.indice == 255 ? 0x00FF00u : 0xFF8000u);
        }
        EXPECT_EQ(climate::lineeGriglia(c.zoom).size(), c.griglia) << c.zoom;
    }
    EXPECT_EQ(climate::yLivello(9), 4374);
    EXPECT_EQ(climate::yLivello(251), 986);
    EXPECT_EQ(climate::yRiga(1), 4750);
    EXPECT_EQ(climate::xIndice(256, 2), 6630 + 52);
}

TEST(CurveGraph, ThePointerGivesTheEntryUnderItAndTheLineItGrabs) {
    const struct {
        double dx;
        int zoom, indice;
    } casi[] = {{5, 1, 255}, {-9, 1, 255}, {25, 1, 256}, {78, 1, 258}, {-25, 1, 254}, {-78, 1, 252},
                {20, 2, 255}, {52, 2, 256}, {9000, 1, 510}, {-9000, 1, 1}};
    for (const auto& c : casi) EXPECT_EQ(climate::indiceSotto(6630 + c.dx, c.zoom), c.indice) << c.dx << " zoom " << c.zoom;
    // Within 50 twips, strictly; a later line wins; nothing at or below the base line.
    EXPECT_EQ(climate::lineaAfferrata(1000, 3000, 1000, 2000, 3000), 1);
    EXPECT_EQ(climate::lineaAfferrata(1049, 3000, 1000, 2000, 3000), 1);
    EXPECT_EQ(climate::lineaAfferrata(1050, 3000, 1000, 2000, 3000), 0);
    EXPECT_EQ(climate::lineaAfferrata(2000, 3000, 2000, 2000, 2030), 3);
    EXPECT_EQ(climate::lineaAfferrata(2000, 4500, 1000, 2000, 3000), 0);
}

} // namespace
