// The curve graph's geometry: where each step, grid line and marker row lies at every zoom.

#include "climate/curve_graph.h"
#include "climate/pid_load.h"

#include <gtest/gtest.h>

namespace {

// Levels 9 + i % 243 run through every level from 9 to 251, so the segment heights cover the
// graph's whole range. At each zoom entry 255 stays at x 6630 while the visible range narrows,
// from 1..510 at zoom 1 to 231..284 at zoom 10. Entry 0 is never among the segments.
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
        // A count equal to last - first + 1 means each entry in the range gets one segment, with
        // no gaps.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(c.ultimo - c.primo + 1)) << c.zoom;
        for (const auto& g : s) {
            EXPECT_GE(g.x1, 0);
            EXPECT_LE(g.x2, climate::kBordoDestro);
            // Each segment's height comes from its table level through yLivello. Its colour comes
            // from its side of entry 255: red above, green at 255 itself, orange below.
            EXPECT_EQ(g.y, climate::yLivello(t[static_cast<std::size_t>(g.indice)]));
            EXPECT_EQ(g.colore, g.indice > 255 ? 0xFF0000u : g.indice == 255 ? 0x00FF00u : 0xFF8000u);
        }
        // The grid thins as the zoom grows, from 50 lines at zoom 1 to 28 at zoom 10.
        EXPECT_EQ(climate::lineeGriglia(c.zoom).size(), c.griglia) << c.zoom;
    }
    // Same vertical scale as the monitor's marks: 14 twips per level down from 4500, so 9 gives
    // 4374 and 251 gives 986.
    EXPECT_EQ(climate::yLivello(9), 4374);
    EXPECT_EQ(climate::yLivello(251), 986);
    EXPECT_EQ(climate::yRiga(1), 4750);
    // Entries lie 26 twips per zoom step apart, measured from entry 255, so 52 apart at zoom 2.
    EXPECT_EQ(climate::xIndice(256, 2), 6630 + 52);
}

// The pointer rounds to the nearest entry at 26 × zoom twips per entry. So +25 (0.96 of a step)
// gives 256, +78 (three steps) gives 258, and -9 rounds back to 255. Far outside the graph the
// entry is held to 1..510, so -9000 gives 1, never 0.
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
    // All three lines (2000, 2000, 2030) lie within 50 twips of 2000; the answer 3 shows the last
    // matching line is taken.
    EXPECT_EQ(climate::lineaAfferrata(2000, 3000, 2000, 2000, 2030), 3);
    EXPECT_EQ(climate::lineaAfferrata(2000, 4500, 1000, 2000, 3000), 0);
}

} // namespace

namespace {

using climate::Unita;

// Looks a unit up by its list entry. An unknown entry is recorded as a test failure but still
// yields a default Unita, so the calling case goes on running.
Unita unita(const char* voce) {
    const std::optional<Unita> u = climate::unitaDaVoce(QString::fromUtf8(voce));
    EXPECT_TRUE(u.has_value()) << voce;
    return u.value_or(Unita{});
}

TEST(CurveGraphUnits, EachEntryShowsABytesValueWithItsSymbolAndAReadingKindPicksItsEntry) {
    const struct {
        const char* voce;
        int byte;
        const char* mostra;
    } casi[] = {
        {"Valore del Byte", 200, "200  U"}, {"%", 251, "100.188  %"},       {"C°amb", 129, "20  C°amb"},
        {"C°est", 130, "40.5  C°est"},      {"C°ind", 49, "0  C°ind"},      {"W a 220 v", 10, "25  W a 220V"},
        {"W a 380 v", 11, "86  W a 380V"},  {"% Hum Rel", 100, "35.542  % Hum Rel"},
    };
    // The list must hold exactly these entries in this order, because unitaPerTipo's result is
    // used as an index into it below.
    ASSERT_EQ(climate::UNITA_MISURA().size(), std::size(casi));
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        EXPECT_STREQ(climate::UNITA_MISURA()[i].voce, casi[i].voce) << "list order";
        EXPECT_EQ(climate::inUnita(casi[i].byte, unita(casi[i].voce)), QString::fromUtf8(casi[i].mostra)) << casi[i].voce;
    }
    // Typed into the list: nothing that is not one of the eight.
    for (const char* altro : {"", "c°amb", "Kelvin", "% Hum Rel "}) EXPECT_FALSE(climate::unitaDaVoce(QString::fromUtf8(altro))) << altro;

    const struct {
        const char* tipo;
        const char* voce;
    } tipi[] = {{"J", "C°amb"}, {"W", "C°est"}, {"X", "C°ind"}, {"b", "W a 220 v"}, {"U", "% Hum Rel"},
                {"A", "Valore del Byte"}, {"B", "Valore del Byte"}, {"G", "Valore del Byte"}, {"S", "Valore del Byte"},
                {"L", "Valore del Byte"}, {"", "Valore del Byte"}, {"j", "Valore del Byte"}};
    // Only J, W, X, b and U pick a unit of their own. Every other kind, even the empty one or a
    // lowercase j, falls to entry 0, "Valore del Byte".
    for (const auto& t : tipi) {
        const int voce = climate::unitaPerTipo(QString::fromLatin1(t.tipo));
        ASSERT_GE(voce, 0);
        ASSERT_LT(voce, 8);
        EXPECT_STREQ(climate::UNITA_MISURA()[static_cast<std::size_t>(voce)].voce, t.voce) << "kind " << t.tipo;
    }
}

// Heights map back to levels held to 9..251, so 0 and 984 both give 251, and 4380 and 6000 both
// give 9. The expected levels agree with rounding (4506 - y) / 14 up: 2000.9 gives 178.94, hence
// 179, and 3101 gives 100.36, hence 101.
TEST(CurveGraphUnits, TheCursorValueIsTheLevelAtThePointersHeightInTheChosenUnit) {
    const struct {
        double y;
        int livello;
    } livelli[] = {{984, 251}, {0, 251}, {4380, 9}, {6000, 9}, {2000, 179}, {2000.9, 179}, {4506 - 14.05 * 100, 101}};
    for (const auto& l : livelli) EXPECT_EQ(climate::livelloSotto(l.y), l.livello) << l.y;

    const struct {
        const char* voce;  // nullptr: the window's unit before any is chosen
        double y;
        const char* valore;
    } casi[] = {
        {nullptr, 2000, "32"},        {"C°amb", 2000, "32"},          {"C°amb", 4380, "-10"},
        {"Valore del Byte", 2000, "179"}, {"Valore del Byte", 984, "251"}, {"%", 2000, "70"},
        {"C°est", 2000, "65"},        {"% Hum Rel", 2000, "93"},      {"% Hum Rel", 4380, "-32"},
        {"W a 220 v", 2000, "4250"},
    };
    // A null entry uses a default Unita, which reads like C°amb (32 at height 2000). Results are
    // whole numbers and may be negative, as -32 % Hum Rel at 4380.
    for (const auto& c : casi)
        EXPECT_EQ(climate::valoreCursore(c.y, c.voce ? unita(c.voce) : Unita{}), QString::fromLatin1(c.valore))
            << (c.voce ? c.voce : "default") << " y " << c.y;
}

// The ruler's text depends on the zoom as well as the point: the same x 6634 reads 21 C° at zoom 1
// and 20 C° at zoom 2. A set point of 0 gives empty text. Of the % Hum Rel cases, only set points
// 183 and 60 are grey; 100 and 150 are not.
TEST(CurveGraphUnits, TheRulerReadsTheValueAtItsPointAboveTheSetPointWithItsUnitsSuffix) {
    const struct {
        double x;
        int zoom, riferimento;
        const char* voce;  // nullptr: the window's first unit
        const char* testo;
        bool grigio;
    } casi[] = {
        {6634, 1, 129, "C°amb", "21 C°", false},
        {6634, 1, 129, nullptr, "21 C°", false},
        {6634, 1, 0, "C°amb", "", false},  // no set point known yet
        {6634, 2, 129, "C°amb", "20 C°", false},
        {6400, 1, 129, "C°amb", "18 C°", false},
        {6634, 1, 129, "C°est", "42 C°", false},
        {6634, 1, 129, "C°ind", "84 C°", false},
        {6634, 1, 129, "Valore del Byte", "133 U", false},
        {6540, 1, 129, "W a 220 v", "3000 W a 220V", false},
        {6540, 1, 129, "%", "49 %", false},
        {6540, 1, 100, "% Hum Rel", "35.3 %", false},
        {6540, 1, 183, "% Hum Rel", "96.3 %", true},
        {6540, 1, 60, "% Hum Rel", "5.3 %", true},
        {6540, 1, 150, "% Hum Rel", "71.3 %", false},
    };
    for (const auto& c : casi) {
        const climate::Righello r = climate::righello(c.x, c.zoom, c.riferimento, c.voce ? unita(c.voce) : Unita{});
        const std::string nome = std::string(c.voce ? c.voce : "default") + " x " + std::to_string(c.x);
        EXPECT_EQ(r.testo, QString::fromUtf8(c.testo)) << nome;
        EXPECT_EQ(r.grigio, c.grigio) << nome;
        // In every case the anchor is 100 twips right of x and the left edge 140 twips left of it.
        EXPECT_EQ(r.x, c.x + 100) << nome;
        EXPECT_EQ(r.sinistra, c.x - 140) << nome;
    }
}

// Builds the thresholds a marker row is drawn from, with the arm given as text ("A_DX", "A_SX" or
// empty).
climate::SoglieTrovate soglie(int off, int on, int limite, const char* braccio) {
    climate::SoglieTrovate s;
    s.indiceOff = off;
    s.indiceOn = on;
    s.indiceLimite = limite;
    s.braccio = QString::fromLatin1(braccio);
    return s;
}

// The table is flat at 100 except entry 250, which holds 200, so one delta label rises above the
// others.
TEST(CurveGraphMarkers, EachOutputsBarsFollowItsArmAndItsDeltaLabelsStayOnTheGraph) {
    climate::TabellaCurva t{};
    t.fill(100);
    t[250] = 200;
    // Right arm: the bar runs from ON to LIMITE. Entry 260 is 6630 + 5 × 26 = 6760, and entry 270
    // is 260 twips further; the band runs from OFF at 6630 to ON, 130 wide. Left arm: both run the
    // other way. A LIMITE on the wrong side of ON sends the bar to the graph's edge, 22000 wide to
    // the right or from 0 on the left.
    const struct {
        const char* caso;
        climate::SoglieTrovate s;
        int zoom;
        bool livello;
        QRectF barra, banda;
    } casi[] = {
        {"right arm up to LIMITE", soglie(255, 260, 270, "A_DX"), 1, false, {6760, 4720, 260, 60}, {6630, 4805, 130, 40}},
        {"right arm, LIMITE left of ON", soglie(255, 260, 250, "A_DX"), 1, false, {6760, 4720, 22000, 60}, {6630, 4805, 130, 40}},
        {"left arm down to LIMITE", soglie(260, 250, 240, "A_SX"), 1, false, {6240, 4720, 260, 60}, {6500, 4805, 260, 40}},
        {"left arm, LIMITE right of ON", soglie(260, 250, 251, "A_SX"), 1, false, {0, 4720, 6500, 60}, {6500, 4805, 260, 40}},
        {"at least 50 twips a zoom step", soglie(260, 260, 260, "A_DX"), 2, false, {6890, 4720, 100, 60}, {6890, 4805, 0, 40}},
        {"no arm: where the load put them", soglie(250, 260, 270, ""), 1, false, {6500, 4720, 500, 60}, {6500, 4805, 500, 40}},
        {"a level output: from OFF to ON, no band", soglie(260, 250, 270, "A_DX"), 1, true, {6500, 4720, 260, 60}, {}},
    };
    for (const auto& c : casi) {
        // Row 1 sits at yRiga(1) = 4750. Its bar spans 4720..4780, its band 4805..4845, and its
        // name 4680..4880 from x 6500, with the name's width taken from the last argument, 1500.
        const climate::MarcatoriRiga m = climate::marcatoriRiga(1, c.s, t, c.zoom, c.livello, 1500);
        EXPECT_EQ(m.barra, c.barra) << c.caso;
        EXPECT_EQ(m.banda, c.banda) << c.caso;
        EXPECT_EQ(m.nome, QRectF(6500, 4680, 1500, 200)) << c.caso;
    }
    // " Delta " labels 1350 twips left of their crossing, 500 above the curve, within 100 to 13400.
    const struct {
        int indice, zoom;
        double sinistra, alto;
    } delta[] = {{255, 1, 5280, 2600}, {250, 1, 5150, 1200}, {10, 1, 100, 2600}, {510, 1, 11910, 2600}, {510, 2, 13400, 2600}};
    // Labels sit 1350 twips left of their entry and 500 above its level, so entry 255 at level 100
    // gives 6630 - 1350 = 5280 and 3100 - 500 = 2600. Entry 10 would start at -1090 and is held to
    // 100; entry 510 at zoom 2 would start at 18540 and is held to 13400.
    for (const auto& d : delta) {
        const climate::MarcatoriRiga m = climate::marcatoriRiga(3, soglie(d.indice, d.indice, d.indice, "A_DX"), t, d.zoom, false, 900);
        EXPECT_EQ(m.deltaOff.topLeft(), QPointF(d.sinistra, d.alto)) << d.indice << " zoom " << d.zoom;
        EXPECT_EQ(m.deltaOn.topLeft(), QPointF(d.sinistra, d.alto)) << d.indice << " zoom " << d.zoom;
    }
}

TEST(CurveGraphMarkers, APointOnARowsBarBandOrNameFindsThatRow) {
    climate::TabellaCurva t{};
    t.fill(128);
    std::vector<climate::MarcatoriRiga> righe;
    // Three rows with ON at 261, 262 and 263 and names 1200 wide, so each row's name covers x
    // 6500..7700.
    for (int k = 1; k <= 3; ++k) righe.push_back(climate::marcatoriRiga(k, soglie(255, 260 + k, 300, "A_DX"), t, 1, false, 1200));
    const struct {
        double x, y;
        int riga;
    } casi[] = {
        {6510, climate::yRiga(2), 2},        // the name, in front of the bar
        {7690, climate::yRiga(2) - 60, 2},   // the name's top edge
        {7750, climate::yRiga(1), 1},        // the bar right of the name
        {6800, climate::yRiga(3) + 70, 3},   // the band below the bar
        {6400, climate::yRiga(1), 0},        // left of everything on the row
        {8000, climate::yRiga(1) + 150, 0},  // between two rows
        {6600, climate::yRiga(4), 0},        // below the last row
        {6600, 3000, 0},                     // on the curve
    };
    // rigaSotto answers 0 when the point is on no row's bar, band or name, including left of the
    // name and on the curve itself.
    for (const auto& c : casi) EXPECT_EQ(climate::rigaSotto(righe, c.x, c.y), c.riga) << c.x << ", " << c.y;
}

} // namespace
