// The conversions feed every frame the tool sends: a wrong digit reaches a module's EEPROM.

#include "conversions/conversions.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// A named case: a call held back in a lambda, and the exact Latin-1 text it must return.
struct TextCase {
    const char* name;
    // A std::function lets lambdas that capture bin101 and lambdas that capture nothing share one
    // element type.
    std::function<QString()> call;
    const char* expected;
};

// The table fixes each routine's fallbacks. Out-of-range or negative input gives zeros ("00",
// "0000", "00000000"). Halves round to even: 15.5 goes to 16, giving "10", and 14.5 goes to 14,
// giving "0E". Leading blanks are skipped and trailing text ignored, so "  12abc" reads as 12,
// giving "0C".
TEST(Conversions, EachRoutineGivesItsExactTextIncludingTheFixedResultsOutOfRange) {
    using namespace conversions;
    // Kept as a QString so the two short-text cases pass a QString, not a literal. The lambdas
    // capture it by reference, which holds because the vector lives only inside this test.
    const QString bin101 = QStringLiteral("101");
    // Short binary text counts as the high bits: "101" reads like 10100000, which is 160 or A0. In
    // the reversed form the first character is bit 0: "10000000" gives 01. A digit other than 0 or
    // 1 gives "00".
    const std::vector<TextCase> cases = {
        {"HEX2 255", [] { return DECIMALE_A_HEX2("255"); }, "FF"},
        {"HEX2 256", [] { return DECIMALE_A_HEX2("256"); }, "00"},
        {"HEX2 -1", [] { return DECIMALE_A_HEX2("-1"); }, "00"},
        {"HEX2 10", [] { return DECIMALE_A_HEX2("10"); }, "0A"},
        {"HEX2 empty", [] { return DECIMALE_A_HEX2(""); }, "00"},
        {"HEX2 15.5 rounds to even", [] { return DECIMALE_A_HEX2("15.5"); }, "10"},
        {"HEX2 14.5 rounds to even", [] { return DECIMALE_A_HEX2("14.5"); }, "0E"},
        {"HEX2 leading blanks and trailing text", [] { return DECIMALE_A_HEX2("  12abc"); }, "0C"},
        {"HEX4 65535", [] { return DECIMALE_A_HEX4("65535"); }, "FFFF"},
        {"HEX4 65536", [] { return DECIMALE_A_HEX4("65536"); }, "0000"},
        {"HEX4 1", [] { return DECIMALE_A_HEX4("1"); }, "0001"},
        {"HEX4 -5", [] { return DECIMALE_A_HEX4("-5"); }, "0000"},
        {"BIN->DEC zeros", [] { return BINARIO_A_DECIMALE("00000000"); }, "00"},
        {"BIN->DEC short text", [&] { return BINARIO_A_DECIMALE(bin101); }, "160"},
        {"BIN->DEC full", [] { return BINARIO_A_DECIMALE("11111111"); }, "255"},
        {"BIN->HEX zeros", [] { return BINARIO_A_HEX("00000000"); }, "00"},
        {"BIN->HEX short text", [&] { return BINARIO_A_HEX(bin101); }, "A0"},
        {"BIN->HEX only first eight", [] { return BINARIO_A_HEX("000000011"); }, "01"},
        {"INV->HEX first is lowest", [] { return BINARIO_INVERSO_A_HEX("10000000"); }, "01"},
        {"INV->HEX last is highest", [] { return BINARIO_INVERSO_A_HEX("00000001"); }, "80"},
        {"INV->HEX a 2 gives 00", [] { return BINARIO_INVERSO_A_HEX("11211111"); }, "00"},
        {"DEC->BIN 5", [] { return DECIMALE_A_BINARIO("5"); }, "00000101"},
        {"DEC->BIN 255", [] { return DECIMALE_A_BINARIO("255"); }, "11111111"},
        {"DEC->BIN negative", [] { return DECIMALE_A_BINARIO("-3"); }, "00000000"},
        {"DEC->BIN 2.5 rounds to even", [] { return DECIMALE_A_BINARIO("2.5"); }, "00000010"},
        {"BIT 80,8", [] { return LEGGI_BIT_HEX("80", 8); }, "1"},
        {"BIT 80,1", [] { return LEGGI_BIT_HEX("80", 1); }, "0"},
        {"BIT 01,1", [] { return LEGGI_BIT_HEX("01", 1); }, "1"},
        {"BIT lower case hex", [] { return LEGGI_BIT_HEX("a0", 6); }, "1"},
        {"BIT out of range n", [] { return LEGGI_BIT_HEX("FF", 9); }, ""},
        {"B36 9", [] { return CIFRA_BASE36("9"); }, "9"},
        {"B36 10", [] { return CIFRA_BASE36("10"); }, "A"},
        {"B36 34", [] { return CIFRA_BASE36("34"); }, "Y"},
        {"B36 35", [] { return CIFRA_BASE36("35"); }, "0"},
        {"B36 -3", [] { return CIFRA_BASE36("-3"); }, "0"},
        {"B36 fraction", [] { return CIFRA_BASE36("3.5"); }, ""},
        {"SOMMA 1+FF", [] { return SOMMA_HEX(1, "FF"); }, "100"},
        {"SOMMA 300 counts 0", [] { return SOMMA_HEX(300, "10"); }, "10"},
        {"SOMMA single digit padded", [] { return SOMMA_HEX(3, "2"); }, "05"},
        {"SOMMA negative n counts 0", [] { return SOMMA_HEX(-1, "0A"); }, "0A"},
        {"V3 empty", [] { return LEGGI_VALORE3(""); }, ""},
        {"V3 blank", [] { return LEGGI_VALORE3(" "); }, ""},
        {"V3 right aligned", [] { return LEGGI_VALORE3("  5EC"); }, "5"},
        {"V3S 128", [] { return LEGGI_VALORE3_SEGNO("128EC"); }, "+128"},
        {"V3S 129", [] { return LEGGI_VALORE3_SEGNO("129EC"); }, "-1"},
        {"V3S 255", [] { return LEGGI_VALORE3_SEGNO("255EC"); }, "-127"},
        {"V3S 0", [] { return LEGGI_VALORE3_SEGNO("  0EC"); }, "+0"},
        {"V3S blank", [] { return LEGGI_VALORE3_SEGNO(" "); }, ""},
        {"V3HEX 255", [] { return VALORE3_A_HEX("255EC"); }, "FF"},
        {"V3HEX 300", [] { return VALORE3_A_HEX("300EC"); }, "00"},
        {"V3HEX empty", [] { return VALORE3_A_HEX(""); }, ""},
        {"CELLA 5 chars", [] { return LEGGI_CELLA("  5EC"); }, "EC"},
        {"CELLA 10 chars", [] { return LEGGI_CELLA("01000000E8"); }, "E8"},
        {"CELLA 6 chars", [] { return LEGGI_CELLA("1234EC"); }, ""},
        {"CELLA value alone", [] { return LEGGI_CELLA("  3"); }, ""},
    };
    // One test runs every row, so each failure message carries the case name.
    for (const auto& c : cases) EXPECT_EQ(c.call(), QString::fromLatin1(c.expected)) << c.name;
}

// Four hex digits are read as a signed 16-bit value: "FFFF" is 65535 - 65536 = -1, and "8000" is
// -32768.
TEST(Conversions, HexToDecimalIsSixteenBitSigned) {
    // "1G" stops at the first non-hex character and gives 1. Lower case is accepted.
    const std::vector<std::pair<const char*, int>> cases = {
        {"FF", 255}, {"FFFF", -1}, {"", 0}, {"7FFF", 32767}, {"8000", -32768}, {"00", 0}, {"ff", 255}, {"1G", 1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(conversions::HEX_A_DECIMALE(text), value) << text;
}

TEST(Conversions, NumericValueOfTextReadsTheLeadingDecimalNumberOnly) {
    // Reading stops at the first character that cannot continue a number: "1.5.3" gives 1.5, "4 2"
    // gives 4, and "." alone gives 0.
    const std::vector<std::pair<const char*, double>> cases = {
        {"", 0}, {"abc", 0}, {"  42", 42}, {"42abc", 42}, {"-7", -7}, {"1.5.3", 1.5}, {"4 2", 4}, {".", 0}, {"+3", 3}};
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(conversions::VALORE_NUMERICO(text), value) << text;
}

// The check turns down the inputs the conversions would quietly read as 0, 12 or a rounded value.
// Only the surrounding blanks in " 255 " are allowed.
TEST(Conversions, DecimalCheckTellsCallersWhenTheCodecWouldFallBack) {
    EXPECT_TRUE(conversions::DECIMALE_VALIDO(" 255 ", 0, 255));
    EXPECT_FALSE(conversions::DECIMALE_VALIDO("256", 0, 255));
    EXPECT_FALSE(conversions::DECIMALE_VALIDO("", 0, 255));
    EXPECT_FALSE(conversions::DECIMALE_VALIDO("12x", 0, 255));
    EXPECT_FALSE(conversions::DECIMALE_VALIDO("1.5", 0, 255));
}

// One decoding case: the mode to set, the raw value, then the expected hours, minutes, seconds and
// tenths.
struct TimeCase {
    const char* mode;
    double value;
    int h, m, s, d;
};

// NORMALE counts seconds: 3725 is 1 h, 2 min, 5 s. An unknown mode such as ALTRO leaves all four
// outputs at 0.
TEST(Conversions, LinkTimesDecodeByModeAndUseUpTheWholeUnits) {
    // The 65535 row adds onto the 32768 row's hours and minutes, so the two rows can be checked
    // against each other.
    const std::vector<TimeCase> cases = {
        {"NORMALE", 3725, 1, 2, 5, 0},
        {"NORMALE", 0, 0, 0, 0, 0},
        {"ESTESO", 100, 0, 0, 10, 0},
        {"ESTESO", 255, 0, 0, 25, 5},
        {"ESTESO", 256, 0, 0, 26, 5},
        {"ESTESO", 300, 0, 1, 10, 5},
        {"ESTESO", 32768, 9, 3, 17, 5},
        {"ESTESO", 65535, 9 + 546, 2 + 8, 17, 5},
        {"ALTRO", 500, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The mode and the four outputs are shared globals, so each case sets the mode before its
        // call.
        conversions::MODO_TEMPI = QString::fromLatin1(c.mode);
        // The outputs are preset to 99, so a field the routine never writes fails instead of
        // matching a leftover 0.
        conversions::ORE = conversions::MINUTI = conversions::SECONDI = conversions::DECIMI = 99;
        double v = c.value;
        conversions::SCOMPONI_TEMPO(v);
        const std::string label = std::string(c.mode) + " " + std::to_string(c.value);
        EXPECT_EQ(conversions::ORE, c.h) << label;
        EXPECT_EQ(conversions::MINUTI, c.m) << label;
        EXPECT_EQ(conversions::SECONDI, c.s) << label;
        EXPECT_EQ(conversions::DECIMI, c.d) << label;
        EXPECT_DOUBLE_EQ(v, 0) << label << ": the whole units are used up";
    }
    // The loop left the mode at ALTRO, so it is set back before the fraction case. Here 61.75
    // gives 1 min 1 s, and 0.75 stays in the argument.
    conversions::MODO_TEMPI = QStringLiteral("NORMALE");
    double v = 61.75;
    conversions::SCOMPONI_TEMPO(v);
    EXPECT_EQ(conversions::MINUTI, 1);
    EXPECT_EQ(conversions::SECONDI, 1);
    EXPECT_DOUBLE_EQ(v, 0.75) << "the argument is left at its fraction";
}

} // namespace
