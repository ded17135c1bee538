// The lamp table's rules: lamps per module type, rows for a scroll value, input lamps by value.

#include "service/lamp_table.h"

#include <gtest/gtest.h>

using namespace service;

namespace {

// Each case pairs a module type code with the three lamp counts it must give. The last five cases
// all expect zero counts: an unknown code, the lower-case "7b" beside the upper-case "7B", an
// empty code, two codes joined by a space and a single character. So only the exact two-character
// code as listed counts.
TEST(LampTable, LampsPerModuleType) {
    const struct { const char* tipo; LampadeTipo lampade; } casi[] = {
        {"50", {1, 0, 0}},  {"52", {1, 0, 0}},  {"34", {3, 0, 0}},  {"05", {4, 8, 0}},
        {"16", {4, 3, 0}},  {"17", {4, 3, 0}},  {"11", {4, 8, 16}}, {"12", {4, 8, 16}},
        {"15", {4, 8, 16}}, {"71", {4, 8, 16}}, {"75", {4, 8, 16}}, {"73", {5, 8, 16}},
        {"0B", {6, 0, 0}},  {"14", {6, 0, 0}},  {"7B", {6, 0, 16}}, {"1A", {8, 8, 0}},
        {"2A", {8, 8, 0}},  {"3A", {8, 8, 0}},  {"FF", {0, 0, 0}},  {"7b", {0, 0, 0}},
        {"", {0, 0, 0}},    {"11 12", {0, 0, 0}}, {"1", {0, 0, 0}},
    };
    for (const auto& c : casi) {
        // Without the trace, every failing case would report this same line, so the code under
        // test is attached to the failure message.
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(LAMPADE_DEL_TIPO(QString::fromLatin1(c.tipo)), c.lampade);
    }
}

// Marks for modules 1..n, all set (index 0 is never a module).
std::vector<bool> tutti(int n) {
    // One mark per index 0..n, so module m is v[m] with no offset. Index 0 is cleared so it is
    // never drawn as a row.
    std::vector<bool> v(static_cast<size_t>(n) + 1, true);
    v[0] = false;
    return v;
}

// Inclusive on both ends: daA(2, 4) gives {2, 3, 4}, and daA(5, 4) gives an empty vector.
std::vector<int> daA(int da, int a) {
    std::vector<int> v;
    for (int m = da; m <= a; ++m) v.push_back(m);
    return v;
}

// The expectations fit a start index of valore / 200 in integer division, then the first 25 marked
// modules from that index. For example, 1399 / 200 = 6 gives 6..30, while 0 and 199 give 0, whose
// first 25 marked modules are 1..25, the same as 399, which gives 1. Past the last module nothing
// is drawn: 6200 / 200 = 31 on 30 modules.
TEST(LampTable, ScrollValuesMapToRowsOfMarkedModules) {
    const struct { int valore; int numeroModuli; std::vector<int> righe; } casi[] = {
        {0, 30, daA(1, 25)},     {199, 30, daA(1, 25)},   {399, 30, daA(1, 25)},
        {400, 30, daA(2, 26)},   {599, 30, daA(2, 26)},   {1200, 30, daA(6, 30)},
        {1399, 30, daA(6, 30)},  {1400, 30, daA(7, 30)},  {5800, 30, daA(29, 30)},
        {6000, 30, daA(30, 30)}, {6200, 30, {}},          {0, 0, {}},
        // No bound on the number of modules: the 1000th and later have rows like the others.
        {200 * 990, 1200, daA(990, 1014)}, {200 * 1190, 1200, daA(1190, 1200)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " on " << c.numeroModuli);
        // The two functions are always composed here: the scroll value becomes a start index, and
        // the rows are taken from the marks starting there.
        EXPECT_EQ(RIGHE_DA_DISEGNARE(tutti(c.numeroModuli), INIZIO_PER_SCORRIMENTO(c.valore)), c.righe);
    }
}

TEST(LampTable, OnlyMarkedModulesAreDrawnAndASingleOneSitsAtTheTop) {
    // 31 marks cover indexes 0..30, and only module 12 is marked.
    std::vector<bool> marcati(31, false);
    marcati[12] = true;
    EXPECT_EQ(RIGHE_DA_DISEGNARE(marcati, 0), std::vector<int>{12});
    // The two expected heights fit 60 + (row - 1) * 300: row 25 gives 60 + 24 * 300 = 7260.
    EXPECT_EQ(ALTO_RIGA(1), 60);
    EXPECT_EQ(ALTO_RIGA(25), 7260);
    // Start index 13 lies past the only marked module, so no row remains.
    EXPECT_EQ(RIGHE_DA_DISEGNARE(marcati, 13), std::vector<int>{});  // scrolled past it
    std::vector<bool> alterni = tutti(60);
    // Clearing the odd indexes leaves 2, 4, ..., 60 marked, 30 modules. From 0 the result holds 25
    // entries, 2..50, so the cap counts marked modules, not indexes.
    for (size_t m = 1; m < alterni.size(); m += 2) alterni[m] = false;
    const std::vector<int> pari = RIGHE_DA_DISEGNARE(alterni, 0);
    ASSERT_EQ(pari.size(), 25u);
    EXPECT_EQ(pari.front(), 2);
    EXPECT_EQ(pari.back(), 50);
}

TEST(LampTable, CodeCaption) {
    // The second check ties the caption's layout to its reader: after trimming, the first six
    // characters must still be the code, so any new caption must keep the code first.
    EXPECT_EQ(DIDASCALIA_CODICE("0B0175"), " 0B0175  KX 75");
    // The command viewer reads the code back from the caption's first characters.
    EXPECT_EQ(DIDASCALIA_CODICE("0B0175").trimmed().left(6), "0B0175");
}

TEST(LampTable, EventMessagesSetInputLampsOnly) {
    const struct {
        const char* frame;
        bool valida;
        int ingresso;
        int valore;
        QColor colore;
    } casi[] = {
        {"(5A80B0103FB)", true, 3, 251, QColor(255, 192, 192)},
        {"(5A80B010309)", true, 3, 9, QColor(192, 255, 192)},
        {"(5A80B010305)", true, 3, 5, QColor(0, 0, 0)},
        {"(5A80B01010A)", true, 1, 10, QColor(255, 192, 192)},
        {"(5A80B010800)", true, 8, 0, QColor(0, 0, 0)},
        {"(5A80B010CFB)", false, 0, 0, {}},   // held input
        {"(5A80B0100FB)", false, 0, 0, {}},
        {"(5A80B0109FB)", false, 0, 0, {}},
        {"(5A80B01FF75)", false, 0, 0, {}},   // identify reply
        {"(5AC0B0103FB)", false, 0, 0, {}},   // another kind
        {"(5A80B0103FB", false, 0, 0, {}},    // too short
        {"(5A80B0103FB)]", false, 0, 0, {}},  // too long
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.frame);
        // For invalid frames only the flag is checked, so the other fields of an invalid result
        // are left unspecified.
        const SpiaIngresso s = SPIA_INGRESSO(QString::fromLatin1(c.frame));
        EXPECT_EQ(s.valida, c.valida);
        if (!c.valida) continue;
        EXPECT_EQ(s.mittente, "0B01");
        EXPECT_EQ(s.ingresso, c.ingresso);
        EXPECT_EQ(s.valore, c.valore);
        // The colour depends on the value alone. In these cases 251 and 10 give the pink, 9 the
        // green, and 5 and 0 black.
        EXPECT_EQ(COLORE_INGRESSO(s.valore), c.colore);
    }
    EXPECT_EQ(COLORE_SPENTA(), QColor(192, 192, 192));
    EXPECT_EQ(COLORE_RELE_ACCESO(), QColor(255, 0, 0));
}

TEST(LampTable, EveryRowOfTheSenderTakesTheLamp) {
    const QStringList codici{"", "0A0150", "0B0175", "0B0111", "0B0211", "0b0175"};
    // Row indexes are positions in the list. Rows 2 and 3 begin with "0B01"; row 4 "0B0211"
    // differs in the fourth character, and row 5 differs only in letter case, and neither is
    // taken. The three-character "0B0" matches nothing although it prefixes several rows, so the
    // whole four-character sender must match.
    EXPECT_EQ(MODULI_DEL_MITTENTE(codici, "0B01"), (std::vector<int>{2, 3}));
    EXPECT_EQ(MODULI_DEL_MITTENTE(codici, "0E01"), std::vector<int>{});
    EXPECT_EQ(MODULI_DEL_MITTENTE(codici, "0B0"), std::vector<int>{});
}

} // namespace
