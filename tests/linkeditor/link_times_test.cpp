/*
 * Checks how a link time typed as hours, minutes, seconds and tenths becomes the 16-bit count
 * stored for it, on the ESTESO and NORMALE scales. CONTEGGIO_TEMPO makes the count, BYTE_DEL_TEMPO
 * splits it into high and low byte strings, and CONTEGGIO_DA_BYTE joins them again, so each typed
 * row runs through the whole chain. SCOMPONI_CONTEGGIO reads a stored count back unit by unit. The
 * last test covers the limits of each entry box, how pasted text is read, and the counts that grey
 * the seconds and tenths boxes.
 */
#include "linkeditor/link_times.h"

#include <gtest/gtest.h>

namespace {

using namespace linkeditor;

const QString kEsteso = QStringLiteral("ESTESO");
const QString kNormale = QStringLiteral("NORMALE");

TEST(LinkTimes, TypedRowsBecomeCountsOnBothScales) {
    struct Caso {
        const QString& modo;
        double h, m, s, d;
        int conteggio;
        const char* alto;
        const char* basso;
    };
    // On NORMALE the count is whole seconds. For example, 8 h 0 m 30 s gives 8*3600+30 = 28830,
    // and 18 h 12 m 16 s would be 65536, so it is held at 65535. On ESTESO, 25.5 s gives 255,
    // while 25.6 s and 26.4 s both give 256.
    const Caso casi[] = {
        {kEsteso, 0, 0, 25, 5, 255, "0", "255"},
        {kEsteso, 0, 0, 25, 6, 256, "1", "0"},
        {kEsteso, 0, 0, 26, 4, 256, "1", "0"},
        {kEsteso, 0, 0, 30, 0, 260, "1", "4"},
        {kEsteso, 1, 0, 0, 0, 3830, "14", "246"},
        {kEsteso, 9, 0, 0, 0, 32630, "127", "118"},
        {kEsteso, 10, 0, 0, 0, 32825, "128", "57"},
        {kEsteso, 7, 1, 20, 0, 25510, "99", "166"},
        {kEsteso, 7, 1, 0, 0, 25490, "99", "146"},
        {kEsteso, 500, 59, 59, 9, 62285, "243", "77"},
        {kEsteso, 0, 0, 0, 0, 0, "0", "0"},
        {kNormale, 17, 59, 59, 9, 64799, "253", "31"},  // tenths are not read
        {kNormale, 8, 0, 30, 0, 28830, "112", "158"},
        // hours shown from a stored count beyond the box limit: the count stops at 16 bits
        {kNormale, 18, 12, 16, 0, 65535, "255", "255"},
        {kEsteso, 999, 0, 0, 0, 65535, "255", "255"},
        // a scale the editor does not know
        {QStringLiteral(""), 1, 1, 1, 1, 0, "0", "0"},
    };
    for (const Caso& c : casi) {
        const int t = CONTEGGIO_TEMPO(c.h, c.m, c.s, c.d, c.modo);
        EXPECT_EQ(t, c.conteggio) << c.modo.toStdString() << " " << c.h << "h" << c.m << "m" << c.s << "s" << c.d;
        // The high byte is the count divided by 256 and the low byte is the remainder, both as
        // text: 260 gives "1" and "4", and 32825 gives "128" and "57".
        const ByteTempo b = BYTE_DEL_TEMPO(t);
        EXPECT_EQ(b.alto, QLatin1String(c.alto)) << c.conteggio;
        EXPECT_EQ(b.basso, QLatin1String(c.basso)) << c.conteggio;
        EXPECT_EQ(CONTEGGIO_DA_BYTE(b.alto, b.basso), t);
    }
}

TEST(LinkTimes, StoredCountsDecodeUnitByUnit) {
    struct Caso {
        const QString& modo;
        int conteggio;
        int h, m, s, d;
    };
    // Each ESTESO count here decodes with 5 tenths and each NORMALE count with 0. On ESTESO, 65535
    // reads as 555 h 10 m 17 s.
    const Caso casi[] = {
        {kEsteso, 255, 0, 0, 25, 5},   {kEsteso, 256, 0, 0, 26, 5},     {kEsteso, 260, 0, 0, 30, 5},
        {kEsteso, 3830, 1, 0, 0, 5},   {kEsteso, 32767, 9, 2, 17, 5},   {kEsteso, 32825, 10, 0, 17, 5},
        {kEsteso, 65535, 555, 10, 17, 5}, {kNormale, 28830, 8, 0, 30, 0}, {kNormale, 65535, 18, 12, 15, 0},
        {kNormale, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        const PartiTempo p = SCOMPONI_CONTEGGIO(c.conteggio, c.modo);
        EXPECT_EQ(p.ore, c.h) << c.conteggio;
        EXPECT_EQ(p.minuti, c.m) << c.conteggio;
        EXPECT_EQ(p.secondi, c.s) << c.conteggio;
        EXPECT_EQ(p.decimi, c.d) << c.conteggio;
    }
    EXPECT_EQ(CONTEGGIO_DA_BYTE(QStringLiteral("1"), QStringLiteral("4")), 260);
    EXPECT_EQ(CONTEGGIO_DA_BYTE(QString(), QStringLiteral("x")), 0);
}

TEST(LinkTimes, BoxLimitsAndGreyedBoxes) {
    struct Caso {
        CasellaTempo casella;
        const char* testo;
        const QString& modo;
        const char* atteso;
    };
    // Values over the limit drop to the box maximum: 500 hours on ESTESO, 17 on NORMALE, 59
    // minutes or seconds, 9 tenths. A text too long for the box is emptied. An unknown scale sets
    // no hours limit. A negative number becomes 0, and non-numeric text stays as typed.
    const Caso casi[] = {
        {CASELLA_ORE, "501", kEsteso, "500"},  {CASELLA_ORE, "500", kEsteso, "500"}, {CASELLA_ORE, "18", kNormale, "17"},
        {CASELLA_ORE, "1000", kEsteso, ""},    {CASELLA_ORE, "999", QStringLiteral("X"), "999"},
        {CASELLA_MINUTI, "60", kEsteso, "59"}, {CASELLA_MINUTI, "123", kEsteso, ""},  {CASELLA_SECONDI, "75", kNormale, "59"},
        {CASELLA_DECIMI, "10", kEsteso, "9"},  {CASELLA_DECIMI, "5", kEsteso, "5"},   {CASELLA_DECIMI, "", kEsteso, ""},
        // pasted texts
        {CASELLA_MINUTI, "-5", kEsteso, "0"},  {CASELLA_MINUTI, "ab", kEsteso, "ab"}, {CASELLA_ORE, "7x", kEsteso, "7x"},
        {CASELLA_SECONDI, "9.", kEsteso, "9."},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LIMITA_CASELLA_TEMPO(c.casella, QLatin1String(c.testo), c.modo), QLatin1String(c.atteso))
            << c.casella << " \"" << c.testo << "\"";
    // Only the leading digits are read, and a negative or non-numeric text reads as 0.
    EXPECT_EQ(LEGGI_CASELLA_TEMPO(QStringLiteral("7x")), 7);
    EXPECT_EQ(LEGGI_CASELLA_TEMPO(QStringLiteral("2.7")), 2);
    EXPECT_EQ(LEGGI_CASELLA_TEMPO(QStringLiteral("-3")), 0);
    EXPECT_EQ(LEGGI_CASELLA_TEMPO(QStringLiteral("ab")), 0);

    // On ESTESO the seconds box greys above 25500 and the tenths box above 255; on NORMALE, 60000
    // greys neither.
    EXPECT_FALSE(SECONDI_SPENTI(25500, kEsteso));
    EXPECT_TRUE(SECONDI_SPENTI(25501, kEsteso));
    EXPECT_FALSE(DECIMI_SPENTI(255, kEsteso));
    EXPECT_TRUE(DECIMI_SPENTI(256, kEsteso));
    EXPECT_FALSE(SECONDI_SPENTI(60000, kNormale));
    EXPECT_FALSE(DECIMI_SPENTI(60000, kNormale));
}

} // namespace
