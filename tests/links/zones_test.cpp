// Zones on a real project file: the stored number, the list every window reads, the cloned mark,
// and typed numbers that are no number.

#include "links/zones.h"
#include "data_fixture.h"

#include <gtest/gtest.h>

using namespace links;

namespace {

// Stored numbers drop leading zeros and are padded back to at least three digits, so "0042"
// becomes "042" and an empty entry counts as zero, "000"; a sign, space, letter, point or hex
// prefix refuses the whole entry.
TEST(ZoneNumber, DigitsArePaddedToThreeAndAnythingElseIsRefused) {
    const struct {
        const char* typed;
        // std::nullopt stands for a refused entry that must store nothing.
        std::optional<QString> stored;
    } cases[] = {
        {"5", "005"},   {"05", "005"},   {"005", "005"}, {"1234", "1234"}, {"", "000"}, {"0", "000"},
        {"000", "000"}, {"0042", "042"}, {"000000000000000000000012", "012"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"12a", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt}, {"-5", std::nullopt},
        {"5.0", std::nullopt}, {"1e3", std::nullopt}, {"0x1F", std::nullopt}, {"'; DROP TABLE zone", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NUMERO_ZONA(QString::fromUtf8(c.typed)), c.stored) << c.typed;
    // Only the ASCII digits 0 to 9 count, so a Unicode digit from another script is refused.
    EXPECT_EQ(NUMERO_ZONA(QStringLiteral("\u0663")), std::nullopt) << "a digit of another script";
}

class Zones : public linktest::DataProject {
protected:
    // Row 0 holds the zone count and each later row one zone; the expected lists also show one
    // blank row after the last zone, which this loop reaches through righe() + 1.
    QStringList array() const {
        QStringList out;
        for (int i = 0; i < ZONE_ARRAY.righe() + 1; ++i) {
            QStringList row;
            for (int c = 0; c <= 8; ++c) row << ZONE_ARRAY(i, c);
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(Zones, TheListHoldsTheCountThenOneRowPerZoneInTableOrder) {
    // A value planted past the rows a fresh load builds must not survive CARICA_ARRAY_ZONE.
    ZONE_ARRAY.set(3, 8, QStringLiteral("stale"));
    CARICA_ARRAY_ZONE();
    EXPECT_EQ(array(), (QStringList{"0||||||||", "||||||||"}));

    // The name is trimmed and the number padded, so column 8 joins "007" and "Cucina" with one
    // space.
    EXPECT_TRUE(Salva_zona(QStringLiteral("  Cucina  "), QStringLiteral("7")));
    EXPECT_TRUE(Salva_zona(QStringLiteral("Sala d'attesa \"B\""), QString()));
    EXPECT_TRUE(Salva_zona(QStringLiteral("Attico"), QStringLiteral("1234")));
    CARICA_ARRAY_ZONE();
    EXPECT_EQ(array(), (QStringList{"3||||||||",
                                    "1|Cucina|007||||||007 Cucina",
                                    "2|Sala d'attesa \"B\"|000||||||000 Sala d'attesa \"B\"",
                                    "3|Attico|1234||||||1234 Attico",
                                    "||||||||"}));
    // ris2 and ris3 stay empty, and IDs follow insertion order from 1.
    EXPECT_EQ(rows("SELECT ID, nome, num, ris2, ris3 FROM zone ORDER BY rowid"),
              (QStringList{"1|Cucina|007||", "2|Sala d'attesa \"B\"|000||", "3|Attico|1234||"}));
}

TEST_F(Zones, ARenameKeepsTheClonedMarkWhichOnlySegnaZonaSetsAndClears) {
    Salva_zona(QStringLiteral("Primo"), QStringLiteral("1"));
    Salva_zona(QStringLiteral("Secondo"), QStringLiteral("2"));
    Segna_zona(2, QStringLiteral("SI"));
    EXPECT_TRUE(Modifica_zona(2, QStringLiteral(" Cucina "), QStringLiteral("12")));
    // An ID with no row still returns true but adds no zone, so the count stays 2.
    EXPECT_TRUE(Modifica_zona(9, QStringLiteral("Nessuna"), QStringLiteral("9"))) << "no such zone: nothing changes";
    CARICA_ARRAY_ZONE();
    EXPECT_EQ(ZONE_ARRAY(2, 4), "*");
    EXPECT_EQ(ZONE_ARRAY(2, 8), "012 Cucina");
    EXPECT_EQ(ZONE_ARRAY(1, 4), "");
    EXPECT_EQ(rows("SELECT count(*) FROM zone"), QStringList{"2"});

    // Only the exact text "SI" sets the mark; "NO", lower-case "si" and an empty flag all clear
    // it.
    for (const char* flag : {"NO", "si", ""}) {
        Segna_zona(2, QStringLiteral("SI"));
        Segna_zona(2, QString::fromLatin1(flag));
        CARICA_ARRAY_ZONE();
        EXPECT_EQ(ZONE_ARRAY(2, 4), "") << flag;
    }
}

TEST_F(Zones, ANumberThatIsNotDigitsWritesNothing) {
    Salva_zona(QStringLiteral("Cucina"), QStringLiteral("3"));
    EXPECT_FALSE(Salva_zona(QStringLiteral("Bagno"), QStringLiteral("4b")));
    // The letter O in "1O" is not a digit, so this edit is refused and row 1 keeps "003".
    EXPECT_FALSE(Modifica_zona(1, QStringLiteral("Bagno"), QStringLiteral("1O")));
    EXPECT_EQ(rows("SELECT ID, nome, num FROM zone"), QStringList{"1|Cucina|003"});
}

TEST_F(Zones, DeletingByNumberTakesTheFirstZoneWhoseNumberMatchesAsANumber) {
    Salva_zona(QStringLiteral("A"), QStringLiteral("7"));
    Salva_zona(QStringLiteral("B"), QStringLiteral("8"));
    Salva_zona(QStringLiteral("C"), QStringLiteral("007"));
    // Stored numbers are compared as numbers, so 7 matches both "007" rows, yet only A, the first,
    // goes.
    Elimina_zona(7);
    EXPECT_EQ(rows("SELECT nome FROM zone ORDER BY rowid"), (QStringList{"B", "C"}));
    Elimina_zona(70);
    EXPECT_EQ(rows("SELECT nome FROM zone ORDER BY rowid"), (QStringList{"B", "C"}));
    EXPECT_TRUE(Salva_zona(QStringLiteral("D"), QStringLiteral("9")));
    // With rows 2 and 3 left, the new zone gets ID 4, not the freed ID 1.
    EXPECT_EQ(rows("SELECT ID FROM zone WHERE nome = 'D'"), QStringList{"4"}) << "a key is never given twice";
}

} // namespace
