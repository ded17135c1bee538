// The output times of a PID function: the encoding modules read, the box limits, the "R" flags.

#include "climate/pid_tempi.h"
#include "linkeditor/link_times.h"

#include <gtest/gtest.h>

namespace {

// Each row gives a mode, then hours, minutes, seconds and tenths as typed, then the value
// CODIFICA_TEMPI must return and the two strings BYTE_DEL_TEMPO must split it into. An empty mode
// yields 0 whatever the time, and so does an all-empty time.
TEST(PidTempi, TypedTimesEncodeAsTheModulesReadThem) {
    const struct {
        const char* modo;
        const char *h, *m, *s, *d;
        int valore;
        const char *alto, *basso;
    } casi[] = {
        {"ESTESO", "0", "0", "25", "5", 255, "0", "255"},   {"ESTESO", "0", "0", "25", "6", 256, "1", "0"},
        {"ESTESO", "0", "0", "26", "4", 256, "1", "0"},     {"ESTESO", "0", "0", "26", "5", 257, "1", "1"},
        {"ESTESO", "0", "1", "30", "0", 320, "1", "64"},    {"ESTESO", "2", "0", "0", "0", 7430, "29", "6"},
        {"ESTESO", "10", "0", "0", "0", 32825, "128", "57"}, {"NORMALE", "1", "2", "3", "9", 3723, "14", "139"},
        {"ESTESO", "500", "59", "59", "9", 62285, "243", "77"}, {"NORMALE", "17", "59", "59", "", 64799, "253", "31"},
        {"ESTESO", "", "", "", "", 0, "0", "0"},            {"", "1", "0", "0", "0", 0, "0", "0"},
    };
    for (const auto& c : casi) {
        const int v = climate::CODIFICA_TEMPI(QString::fromLatin1(c.modo), QString::fromLatin1(c.h), QString::fromLatin1(c.m),
                                              QString::fromLatin1(c.s), QString::fromLatin1(c.d));
        EXPECT_EQ(v, c.valore) << c.modo << " " << c.h << ":" << c.m << ":" << c.s << "." << c.d;
        // The pair is the value's high and low byte as decimal text: 320 gives "1" and "64", and
        // 7430 = 29 × 256 + 6 gives "29" and "6".
        const linkeditor::ByteTempo coppia = linkeditor::BYTE_DEL_TEMPO(v);
        EXPECT_EQ(coppia.alto, QString::fromLatin1(c.alto)) << v;
        EXPECT_EQ(coppia.basso, QString::fromLatin1(c.basso)) << v;
    }
}

TEST(PidTempi, OlderModulesShareOneRFlagNewerOnesHaveOneEach) {
    QString modo = QStringLiteral("000000001"), settimana = QStringLiteral("00000000");
    // With the older layout the single R flag sits in modo, not settimana. Setting it for output 1
    // turns "000000001" into "000000101", and the loop shows outputs 0 to 2 all reading it.
    climate::cambiaFlagR(false, modo, settimana, 1);
    EXPECT_EQ(modo, "000000101");
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(climate::flagR(false, modo, settimana, k));
    // With the newer layout each output has its own character of settimana, at its own index, so
    // output 0 stays clear.
    climate::cambiaFlagR(true, modo, settimana, 2);
    EXPECT_EQ(settimana, "00100000");
    EXPECT_TRUE(climate::flagR(true, modo, settimana, 2));
    EXPECT_FALSE(climate::flagR(true, modo, settimana, 0));
    // An empty settimana is grown with '0' up to the index before the flag is written.
    QString corta;
    climate::cambiaFlagR(true, modo, corta, 1);
    EXPECT_EQ(corta, "01");
}

} // namespace
