// A stored code read back into durations, and the encoder's code read back by it.

#include "infrared/ir_decoder.h"
#include "infrared/ir_learning.h"

#include <gtest/gtest.h>

#include <cmath>

using infrared::CODICE_IR;
using infrared::LEGGI_TEMPI;
using infrared::TEMPI_CODICE;

namespace {

// Carrier 38 + 54 hex (period 26.425 µs), mark class 1 = 21, gap class 2 = 64.
CODICE_IR esempio() {
    // Field 0 holds the carrier and the mark class, and field 2 the gap class. For example, 21 ×
    // 26.425 = 554.9 truncates to 554, and 64 × 26.425 = 1691.2 truncates to 1691.
    CODICE_IR c;
    c[0] = "0000385400150000";
    c[1] = QString(16, '0');
    c[2] = "0000004000000000";
    c[3] = QString(12, '0') + "    ";
    return c;
}

TEST(DecodificaIr, OgniPosizioneDiventaUnaDurata) {
    struct Caso {
        const char* nome;
        QString campo;                        // SEQ5
        std::vector<long long> inizio;        // its first durations
    };
    // Each SEQ5 digit fills one position. '8' gives the mark duration and '1' the gap duration.
    // '7', 'a', '9', 'A', '0' and a blank give 0, and the digit after them keeps its own position.
    for (const Caso& c : {Caso{"classi", "81", {554, 1691, 0}},
                          Caso{"cifra_7_e_minuscola", "7a8", {0, 0, 554}},
                          Caso{"classe_0000", "9A0", {0, 0, 0}},
                          Caso{"blank", " 8", {0, 554}}}) {
        // A fresh copy for each case, so no SEQ5 from an earlier case remains.
        CODICE_IR k = esempio();
        k[4] = c.campo;
        const QString t = TEMPI_CODICE(k);
        // Each of the 640 positions takes six characters: a zero-padded five-digit value and a
        // comma.
        EXPECT_EQ(t.size(), 640 * 6) << c.nome;
        const auto d = LEGGI_TEMPI(t);
        ASSERT_EQ(d.size(), 640u) << c.nome;
        for (size_t i = 0; i < c.inizio.size(); ++i) EXPECT_EQ(d[i], c.inizio[i]) << c.nome << " " << i;
    }
    CODICE_IR k = esempio();
    k[4] = "81";
    EXPECT_TRUE(TEMPI_CODICE(k).startsWith("00554,01691,00000,"));
}

TEST(DecodificaIr, CampiCortiEVuotiRestanoAlloroPosto) {
    CODICE_IR k = esempio();
    for (size_t f = 4; f < 8; ++f) k[f] = QString(32, '8');
    // Position 63 (the 32nd digit of SEQ6) becomes 0, while SEQ7 and SEQ8 still start at 64 and
    // 96. Positions 128 and later have no digits and read 0.
    k[5] = QString(31, '8');  // SEQ6 with one digit missing
    const auto d = LEGGI_TEMPI(TEMPI_CODICE(k));
    ASSERT_EQ(d.size(), 640u);
    for (size_t i = 0; i < 640; ++i) {
        const bool mancante = i == 63 || i >= 128;
        EXPECT_EQ(d[i], mancante ? 0 : 554) << i;
    }
}

TEST(DecodificaIr, ClasseFFFFPositivaEDurataLungaLettaInPasso) {
    CODICE_IR k = esempio();
    // 0x8C = 140 gives the same period as 0x38 + 0x54. Class 0xFFFF gives 65535 × 26.425 =
    // 1731762.4, a seven-digit value that overflows its five-digit slot.
    k[0] = "00008C00FFFF0000";  // A + B = 140: 65535 × 26.425 µs, more than 100000 µs
    k[4] = "8" + QString(31, '1');
    const QString t = TEMPI_CODICE(k);
    EXPECT_TRUE(t.startsWith("1731762,01691,"));
    // The reader still finds 640 values, so it splits on commas, not fixed widths.
    const auto d = LEGGI_TEMPI(t);
    ASSERT_EQ(d.size(), 640u);
    EXPECT_EQ(d[0], 1731762);
    EXPECT_EQ(d[1], 1691);
    EXPECT_EQ(d[31], 1691);
    EXPECT_EQ(d[32], 0);
    // One carrier step: A + B = 1 and class FFFF.
    k[0] = "00000100FFFF0000";
    // A period of 1.51 / 8 = 0.18875 µs gives 65535 × 0.18875 = 12369.7, which truncates to 12369.
    EXPECT_EQ(LEGGI_TEMPI(TEMPI_CODICE(k))[0], 12369);
}

TEST(DecodificaIr, IntestazioneLettaFinoAllaPrimaNonCifra) {
    CODICE_IR k = esempio();
    k[0] = "00003854001G0000";  // mark class 1 reads "001": 1
    k[4] = "8";
    // 1 × 26.425 truncates to 26.
    EXPECT_EQ(LEGGI_TEMPI(TEMPI_CODICE(k))[0], 26);
    k[0] = "0000";  // no carrier at all: every duration 0
    EXPECT_EQ(LEGGI_TEMPI(TEMPI_CODICE(k))[0], 0);
}

TEST(DecodificaIr, IlCodiceDellEncoderTornaAlleDurateDelleClassi) {
    infrared::ApprendimentoIr a;
    a.PORTANTE_A = "55";
    a.PORTANTE_B = "84";
    a.CLASSI_EMISSIONE = {"", "23", "69", "", ""};
    a.CLASSI_PAUSA = {"", "22", "1800", "", "", "", ""};
    const int n = 150;
    for (int i = 1; i <= n; ++i) a.SEQUENZA_IR[size_t(i)] = i % 2 ? (i % 3 ? "E23" : "E69") : (i % 5 ? "B22" : "B1800");
    a.COSTANTI();
    a.NOME_APPARATO();
    // The three preparation calls run in this order before codice() is read.
    a.PREPARA2();
    const auto d = LEGGI_TEMPI(TEMPI_CODICE(a.codice()));
    ASSERT_EQ(d.size(), 640u);
    // Here the carrier is 55 + 84 = 139, read as decimal. For example, "E23" expects
    // floor(26.23625 × 23) = 603.
    const double periodo = 139 * 1.51 / 8;
    auto durata = [&](int classe) { return (long long)std::floor(periodo * classe); };
    for (int i = 1; i <= 640; ++i) {
        long long attesa;
        if (i <= n) attesa = durata(a.SEQUENZA_IR[size_t(i)].mid(1).toInt());
        else if (i <= 256) attesa = durata(22);  // the "0" digits filling the last group
        else attesa = 0;
        ASSERT_EQ(d[size_t(i - 1)], attesa) << i;
    }
}

} // namespace
