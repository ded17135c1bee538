// The run's work table: what a load leaves in it is exactly what the load put there, whatever an
// earlier load of another size left behind.

#include "programming/run_state.h"

#include <gtest/gtest.h>

using namespace programming;

namespace {

// One expected cell: column, row and its text as a Latin-1 C string, empty for a cell that must
// read empty.
struct Cella {
    int colonna;
    int riga;
    const char* testo;
};

void controlla(const TabellaTesti& t, std::initializer_list<Cella> celle, const char* quando) {
    for (const Cella& c : celle)
        EXPECT_EQ(t.cella(c.colonna, c.riga), QString::fromLatin1(c.testo)) << quando << ": column " << c.colonna << ", row " << c.riga;
}

// Scans every index from 0 to colonne()-1 and righe()-1, so it covers exactly the size the table
// reports.
bool tuttaVuota(const TabellaTesti& t) {
    for (int c = 0; c < t.colonne(); ++c)
        for (int r = 0; r < t.righe(); ++r)
            if (!t.cella(c, r).isEmpty()) return false;
    return true;
}

TEST(WorkTable, EveryLoadStartsFromEmptyCellsAndCellsOutsideItReadEmpty) {
    TabellaTesti t;
    // The sizes are last indices: after dimensiona(5, 2) the table reports 6 columns and 3 rows,
    // so here cells 0..3 by 0..4 exist, while (4, 1) and (1, 5) lie outside.
    t.dimensiona(3, 4);
    t.imposta(1, 2, QStringLiteral("a"));
    t.imposta(3, 4, QStringLiteral("b"));
    t.imposta(2, 1, QString());
    t.imposta(0, 3, QString());
    t.imposta(0, 3, QStringLiteral("c"));
    t.imposta(0, 3, QString());  // a text taken back
    // Writes outside the size, negatives included, must change nothing, and reading those places
    // must give empty text.
    for (const auto& [c, r] : {std::pair{4, 1}, {1, 5}, {-1, 0}, {0, -1}}) t.imposta(c, r, QStringLiteral("fuori"));
    controlla(t, {{1, 2, "a"}, {3, 4, "b"}, {2, 1, ""}, {0, 3, ""}, {0, 0, ""}, {1, 3, ""}, {4, 1, ""}, {1, 5, ""}, {-1, 0, ""}, {0, -1, ""}},
              "first load");

    t.dimensiona(3, 4);
    EXPECT_TRUE(tuttaVuota(t)) << "a load of the same size";

    t.imposta(1, 2, QStringLiteral("a"));
    // Resizing clears what the earlier load wrote, so (1, 2) reads empty afterwards even though it
    // still lies inside.
    t.dimensiona(5, 2);
    t.imposta(5, 2, QStringLiteral("d"));
    EXPECT_EQ(t.colonne(), 6);
    EXPECT_EQ(t.righe(), 3);
    controlla(t, {{5, 2, "d"}, {1, 2, ""}, {3, 2, ""}, {5, 3, ""}}, "a wider, shorter load");

    t.dimensiona(1, 10);
    controlla(t, {{1, 2, ""}, {5, 2, ""}, {1, 10, ""}}, "a narrower, longer load");
    EXPECT_TRUE(tuttaVuota(t));
    t.imposta(1, 10, QStringLiteral("e"));
    controlla(t, {{1, 10, "e"}, {1, 9, ""}, {0, 10, ""}}, "the longer load written");
}

} // namespace
