// The characteristic curves, the loading of a season's curve setting and the threshold search.

#include "climate/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using climate::TabellaCurva;

namespace {

// The curve in 32-bit floating point, computed the plain way the formulas read: the levels the
// modules were always given. The exact computation must match it entry for entry.
TabellaCurva curvaInFloat(const QString& codice, int gain, int shift) {
    TabellaCurva t{};
    // The mode position picks the shape and direction. Codes 01, 02 and 04 rise linearly,
    // quadratically and by square root; 08, 16 and 32 are the same shapes falling.
    const int p = climate::posizioneModo(codice);
    const int forma = p % 3;       // 0 linear, 1 quadratic, 2 square root
    const bool inversa = p >= 3;
    for (int x = -255; x <= 255; ++x) {
        const float a = static_cast<float>(std::abs(x));
        // Every shape adds gain² × |x| / 16, which is 7.5625 a step at gain 11.
        const float d = static_cast<float>(gain) * static_cast<float>(gain) * a / 16.0f;
        float passo = d;
        if (forma == 1) passo = a * a * a / 1024.0f + d;
        if (forma == 2) {
            float r = 0;
            if (x != 0) {
                // n ends one past the integer square root of |x|, so m is that root. The step is
                // then 30 × (m + (|x| - m²) / 2m): x 10 gives m 3 and 30 × 3.1667 = 95, plus the
                // gain term.
                int n = 1;
                while (n * n <= std::abs(x)) ++n;
                const float m = static_cast<float>(n - 1);
                r = d + 30.0f * (m + (a - m * m) / (2.0f * m));
            }
            passo = r;
        }
        // At x 0 every shape gives 0, so entry 255 holds the shift itself. Elsewhere, inverted
        // modes subtract on the right and add on the left.
        const bool sopra = (x > 0) != inversa;
        float v = static_cast<float>(shift) + (sopra ? passo : -passo);
        // Each level is held to 9..251 and then floored, and stored at entry x + 255.
        if (v > 251) v = 251;
        if (v < 9) v = 9;
        t[static_cast<size_t>(x + 255)] = std::floor(v);
    }
    return t;
}

// Computes a table, failing the current test if the mode code is refused.
TabellaCurva curva(const char* codice, int gain, int shift) {
    TabellaCurva t{};
    EXPECT_TRUE(climate::calcolaCurva(QString::fromLatin1(codice), gain, shift, t));
    return t;
}

struct CasoCurva {
    const char* codice;
    int gain;
    int shift;
    std::map<int, float> voci;  // entry index -> level
};

// Traced for 01 at gain 11 and shift 128: 128 ± 7.5625 a step floors to 135 and 143 above, 120 and
// 112 below. The curve passes 251 from 17 steps up (entry 272) and falls under 9 from 16 steps
// down (entry 239).
TEST(Curva, EntriesAtTheEdgesOfEachMode) {
    const auto uguali = [](int da, int a, float v) {
        std::map<int, float> m;
        for (int i = da; i <= a; ++i) m[i] = v;
        return m;
    };
    auto lin11 = uguali(0, 239, 9);
    for (auto [i, v] : uguali(272, 510, 251)) lin11[i] = v;
    for (auto [i, v] : std::map<int, float>{{253, 112}, {254, 120}, {255, 128}, {256, 135}, {257, 143}})
        lin11[i] = v;
    // Gain 1 adds 1/16 a step. So 128 holds from 255 to 270, and 127 from 254 down to 239, where
    // 16/16 is exactly 1; entry 238 is the first 126.
    auto lin1 = uguali(255, 270, 128);
    for (auto [i, v] : uguali(239, 254, 127)) lin1[i] = v;
    lin1[238] = 126;
    // Quadratic at gain 1: five steps add 125/1024 + 5/16 ≈ 0.43, still inside 127 and 128.
    auto quadr1 = uguali(250, 254, 127);
    for (auto [i, v] : uguali(255, 260, 128)) quadr1[i] = v;
    auto linVuota = uguali(0, 255, 9);

    // Square root (04) jumps about 30 at the first step: 128 + 30.06 floors to 158 and 128 - 30.06
    // to 97, and 32 is the same read backwards. Shift 256 is held to 251 at entry 255, while entry
    // 0 is 256 - 255/16 = 240.06, floored to 240.
    const std::vector<CasoCurva> casi{
        {"01", 11, 128, lin11},
        {"01", 1, 128, lin1},
        {"04", 1, 128, {{254, 97}, {255, 128}, {256, 158}}},
        {"32", 1, 128, {{254, 158}, {255, 128}, {256, 97}}},
        {"02", 1, 128, quadr1},
        {"01", 1, 256, {{255, 251}, {0, 240}}},  // SHIFT at the slider's top
        {"01", 1, 0, linVuota},                  // SHIFT at its bottom
    };
    for (const auto& c : casi) {
        const TabellaCurva t = curva(c.codice, c.gain, c.shift);
        for (const auto& [i, v] : c.voci)
            EXPECT_EQ(t[static_cast<size_t>(i)], v) << c.codice << " G" << c.gain << " S" << c.shift << " entry " << i;
    }
}

// Each inverted mode at entry i must equal its rising twin at 510 - i, for three gains spread over
// the range.
TEST(Curva, InvertedModesAreTheRisingOnesReadBackwards) {
    for (const auto& [su, giu] : {std::pair{"01", "08"}, std::pair{"02", "16"}, std::pair{"04", "32"}}) {
        for (int gain : {1, 11, 21}) {
            const TabellaCurva a = curva(su, gain, 128);
            const TabellaCurva b = curva(giu, gain, 128);
            for (int i = 0; i <= 510; ++i)
                ASSERT_EQ(a[static_cast<size_t>(i)], b[static_cast<size_t>(510 - i)]) << su << " G" << gain << " entry " << i;
        }
    }
}

// Compares every listed mode, each gain 1..21 and shifts 0..256 in steps of 4 against the float
// reference, entry for entry. It also checks that each level is a whole number in 9..251.
TEST(Curva, EveryGainAndShiftGivesTheLevelsOfTheFloatComputation) {
    for (const auto& modo : climate::MODI_CURVA()) {
        const QString codice = QString::fromLatin1(modo.codice);
        for (int gain = 1; gain <= 21; ++gain) {
            for (int shift = 0; shift <= 256; shift += 4) {
                TabellaCurva t{};
                ASSERT_TRUE(climate::calcolaCurva(codice, gain, shift, t));
                const TabellaCurva atteso = curvaInFloat(codice, gain, shift);
                for (int i = 0; i <= 510; ++i) {
                    const float v = t[static_cast<size_t>(i)];
                    ASSERT_EQ(v, atteso[static_cast<size_t>(i)]) << modo.codice << " G" << gain << " S" << shift << " entry " << i;
                    ASSERT_TRUE(v >= 9 && v <= 251 && v == std::floor(v));
                }
                // Entries 511 and 512 exist in the table, but the computation writes only 0..510.
                ASSERT_EQ(t[511], 0.0f);  // never written
                ASSERT_EQ(t[512], 0.0f);
            }
        }
    }
}

// Codes are matched exactly: a one-digit "1", a trailing space and codes of no mode all return
// false. Entry 100 keeping 42 and entry 255 staying 0 show nothing at all was written.
TEST(Curva, AnUnknownModeCodeLeavesTheTableAsItWas) {
    TabellaCurva t{};
    t[100] = 42;
    for (const char* codice : {"", "03", "1", "64", "01 "}) {
        EXPECT_FALSE(climate::calcolaCurva(QString::fromLatin1(codice), 11, 128, t)) << codice;
        EXPECT_EQ(t[100], 42.0f);
        EXPECT_EQ(t[255], 0.0f);
    }
}

// Slider 4 is the shift divided by 4, rounded half to even, and held to 0..64. Slider 2 is the
// gain held to 1..21. Text that is no number gives the mode's defaults: slider 4 at 32 for both
// modes, gain 11 for 01 but 1 for 02. Winter tints the controls 0xD0FFFF. An unknown code gives
// position -1 yet still converts the numbers.
TEST(CaricaModoCurva, StoredSettingGoesToTheControls) {
    struct Caso {
        const char* shift;
        const char* gain;
        const char* modo;
        bool inverno;
        int posizione, slider4, slider2;
        unsigned colore;
    };
    const Caso casi[] = {
        {"128", "11", "01", false, 0, 32, 11, 0xFFFFFF},
        {"128", "11", "08", true, 3, 32, 11, 0xD0FFFF},
        {"130", "1", "04", false, 2, 32, 1, 0xFFFFFF},   // 32.5: half to the even one
        {"134", "1", "32", false, 5, 34, 1, 0xFFFFFF},   // 33.5: half to the even one
        {"128", "11", "02", false, 1, 32, 11, 0xFFFFFF}, // a stored GAIN stays: no default applied
        {"256", "21", "16", true, 4, 64, 21, 0xD0FFFF},
        {"0", "1", "99", false, -1, 0, 1, 0xFFFFFF},     // unknown code: the list stays
        {"abc", "", "02", false, 1, 32, 1, 0xFFFFFF},    // not numbers: the mode's defaults
        {"", "x", "01", true, 0, 32, 11, 0xD0FFFF},
        {"9999", "99", "01", false, 0, 64, 21, 0xFFFFFF}, // held to the sliders' ranges
        {"-8", "0", "01", false, 0, 0, 1, 0xFFFFFF},
    };
    for (const auto& c : casi) {
        const auto r = climate::CARICA_MODO_CURVA(QString::fromLatin1(c.shift), QString::fromLatin1(c.gain),
                                                  QString::fromLatin1(c.modo), c.inverno);
        EXPECT_EQ(r.posizioneModo, c.posizione) << c.shift << "/" << c.gain << "/" << c.modo;
        EXPECT_EQ(r.slider4, c.slider4) << c.shift << "/" << c.gain << "/" << c.modo;
        EXPECT_EQ(r.slider2, c.slider2) << c.shift << "/" << c.gain << "/" << c.modo;
        EXPECT_EQ(r.colore, c.colore) << c.shift << "/" << c.gain << "/" << c.modo;
    }
}

// Deltas count from entry 255, so deltaOn 3 is entry 258, where gain 11 puts 128 + 3 × 7.5625 =
// 150.69, floored to 150. The table's own mode and the MODO_CURVA passed to the search are given
// separately, so a winter table under a summer code is covered. valoreOn and valoreLimite check
// the level at the found index, not only its delta.
TEST(CercaSoglie, WhereTheCurveMeetsTheLevels) {
    struct Caso {
        const char* nome;
        const char* curva;      // mode the table is computed in
        int gain;
        const char* modoCurva;  // MODO_CURVA at the search
        bool inverno;
        int off, on, limite;
        int deltaOff, deltaOn, deltaLimite;
        float valoreOn, valoreLimite;
        const char* braccio;
    };
    const Caso casi[] = {
        {"summer, exact and fallbacks", "01", 11, "01", false, 128, 150, 251, 0, 3, 255, 150, 251, "A_DX"},
        {"summer, ON never reached", "01", 11, "01", false, 128, 140, 251, 0, 1, 255, 135, 251, "A_DX"},
        {"winter arm on a rising curve", "01", 11, "01", true, 128, 140, 251, 0, 255, 17, 251, 251, "A_SX"},
        {"flat stretch of 128s, LIMITE never reached", "01", 1, "01", false, 128, 128, 251, 15, 15, 255, 128, 143, "A_DX"},
        {"winter curve under the summer code", "08", 11, "01", true, 128, 140, 251, 0, -2, -254, 143, 251, "A_SX"},
        {"inverted code in summer", "08", 11, "08", false, 128, 140, 9, 0, -2, 16, 143, 9, "A_SX"},
        {"stretch ending at +255 goes to its start", "01", 11, "01", false, 251, 251, 9, 17, 17, -16, 251, 9, "A_DX"},
        {"unknown code: exact matches only", "01", 11, "77", false, 128, 140, 251, 0, -255, 255, 9, 251, ""},
    };
    for (const auto& c : casi) {
        const TabellaCurva t = curva(c.curva, c.gain, 128);
        const auto r = climate::CERCA_SOGLIE_CURVA(t, QString::fromLatin1(c.modoCurva), c.inverno, c.off, c.on, c.limite);
        EXPECT_EQ(r.braccio, QString::fromLatin1(c.braccio)) << c.nome;
        EXPECT_EQ(r.deltaOff(), QString::number(c.deltaOff)) << c.nome;
        EXPECT_EQ(r.deltaOn(), QString::number(c.deltaOn)) << c.nome;
        EXPECT_EQ(r.deltaLimite(), QString::number(c.deltaLimite)) << c.nome;
        EXPECT_EQ(t[static_cast<size_t>(r.indiceOn)], c.valoreOn) << c.nome;
        EXPECT_EQ(t[static_cast<size_t>(r.indiceLimite)], c.valoreLimite) << c.nome;
    }
}

TEST(CercaSoglie, NeverExaminesEntryZeroAndKeepsALoneEqualEntryAtTheRightEnd) {
    TabellaCurva t{};
    t.fill(100);
    t[0] = 50;    // only entry 0 carries 50
    t[510] = 200; // only entry 510 carries 200
    // OFF 50 appears only at entry 0, and the expected index is 0 with deltaOff -255. ON 200
    // appears only at entry 510, delta 255, the table's last entry.
    const auto r = climate::CERCA_SOGLIE_CURVA(t, QStringLiteral("01"), false, 50, 200, 50);
    EXPECT_EQ(r.indiceOff, 0);
    EXPECT_EQ(r.deltaOn(), QStringLiteral("255"));
    EXPECT_EQ(r.deltaOff(), QStringLiteral("-255"));
    EXPECT_EQ(r.indiceLimite, 0);
    // The caption puts the level after "Valore = " and the given text after a CR LF.
    EXPECT_EQ(climate::didascaliaSoglia(static_cast<int>(t[0]), QStringLiteral("0A0101/9")),
              QStringLiteral("Valore = 50\r\n0A0101/9"));
}

} // namespace
