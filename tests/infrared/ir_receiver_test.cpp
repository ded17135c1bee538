// The receiver test's readings without a window: received cells to bars and bytes, stored timing
// lists to bars and bytes.

#include "infrared/ir_decoder.h"
#include "infrared/ir_receiver.h"

#include <QStringList>

#include <gtest/gtest.h>

using infrared::Barra;
using infrared::DISEGNA_MEMORIA;
using infrared::DISEGNA_RICEVUTO;

namespace {

QString celle(std::initializer_list<int> bytes) {
    QString t;
    for (int b : bytes) t += infrared::CELLA_RICEVUTA(b);
    return t;
}

struct BarraAttesa {
    int x, larghezza;
    bool emissione;
};

void confronta(const std::vector<Barra>& fatte, const std::vector<BarraAttesa>& attese) {
    ASSERT_EQ(fatte.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fatte[i].x, attese[i].x);
        EXPECT_EQ(fatte[i].larghezza, attese[i].larghezza);
        EXPECT_EQ(fatte[i].emissione, attese[i].emissione);
    }
}

// A timing list from durations in µs.
QString tempi(std::initializer_list<long long> durate) {
    QString t;
    for (long long d : durate) t += QStringLiteral("%1,").arg(d, 5, 10, QLatin1Char('0'));
    return t;
}

} // namespace

TEST(RicevitoreIr, CelleInBarre) {
    EXPECT_EQ(infrared::CELLA_RICEVUTA(0x0A), QStringLiteral("0A,"));
    EXPECT_EQ(infrared::CELLA_RICEVUTA(255), QStringLiteral("FF,"));
    const struct {
        const char* caso;
        QString codice;
        int correzione;
        std::vector<BarraAttesa> barre;
    } casi[] = {
        // The first two bytes and a byte in the middle of a group draw nothing.
        {"group", celle({0x05, 0x06, 0x00, 0x40, 0x81, 0x20, 0x00}), 0, {{100, 320, true}, {420, 160, false}}},
        // Five bytes after a zero: first a mark, third a gap, fourth and fifth nothing.
        {"five", celle({1, 2, 0, 10, 11, 12, 13, 14}), 0, {{100, 50, true}, {150, 60, false}}},
        // Before any zero byte the first byte still opens a group with its mark.
        {"no zero", celle({1, 2, 7, 8, 9}), 0, {{100, 35, true}, {135, 45, false}}},
        // Shifted below 0: drawn at x with its size, x goes back by it.
        {"negative", celle({1, 2, 0, 0x14, 5, 30, 0, 0x14}), -40,
         {{100, 100, true}, {0, 50, false}, {-50, 100, true}}},
        {"shifted up", celle({1, 2, 0, 10, 1, 10}), 5, {{100, 75, true}, {175, 75, false}}},
        {"empty", QString(), 0, {}},
        {"two cells", celle({0, 40}), 0, {}},
        // A cell cut short reads as far as its digits go.
        {"cut", celle({1, 2, 0}) + QStringLiteral("4"), 0, {{100, 20, true}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        confronta(DISEGNA_RICEVUTO(c.codice, c.correzione).barre, c.barre);
    }
}

TEST(RicevitoreIr, BitRicevutiDallaSettimaCella) {
    // A pulse is a zero, its mark, a byte that draws nothing and its gap. The first pulse's gap
    // lies in cell 6: never a bit.
    auto impulsi = [](std::initializer_list<int> pause) {
        QString t;
        for (int p : pause) t += celle({0, 10, 0x81, p});
        return t;
    };
    const QString testa = celle({1, 2}) + impulsi({30});
    // Gaps of 30 units (1500 µs) are 1, of 10 units (500 µs) 0: 1,0,1,0,0,0,0,0 is the byte 05.
    auto d = DISEGNA_RICEVUTO(testa + impulsi({30, 10, 30, 10, 10, 10, 10, 10}), 0);
    EXPECT_EQ(d.byteDecodificati, 1);
    EXPECT_EQ(d.colonna, QStringLiteral("______05\r\n"));
    // 18 units are 900 µs, not above the threshold; 19 are; the offset shifts every value.
    const QString soglia = testa + impulsi({19, 18, 18, 18, 18, 18, 18, 18});
    EXPECT_EQ(DISEGNA_RICEVUTO(soglia, 0).colonna, QStringLiteral("______01\r\n"));
    EXPECT_EQ(DISEGNA_RICEVUTO(soglia, 1).colonna, QStringLiteral("______FF\r\n"));
    // Seven bits left at the end are not shown.
    EXPECT_TRUE(DISEGNA_RICEVUTO(testa + impulsi({30, 30, 30, 30, 30, 30, 30}), 0).colonna.isEmpty());
}

TEST(RicevitoreIr, EtichetteDeiByte) {
    const struct {
        int m;
        const char* ricevuto;
        const char* memoria;
    } casi[] = {{1, "______", "______"}, {11, "11     ", "______"}, {12, "12        ", "______"},
                {14, "14        ", "______"}, {15, "Modo", "Modo"}, {16, "______", "______"},
                {18, "Temp ", "Temp "}, {19, "Vent   ", "Vent   "}, {20, "______", "______"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(infrared::ETICHETTA_BYTE(c.m, true), QString::fromLatin1(c.ricevuto));
        EXPECT_EQ(infrared::ETICHETTA_BYTE(c.m, false), QString::fromLatin1(c.memoria));
    }
    // The received column numbers its lines: byte 11 carries its label.
    QString codice = celle({1, 2, 0, 10, 0x81, 10});
    for (int i = 0; i < 11 * 8; ++i) codice += celle({0, 10, 0x81, 30});
    const QStringList righe = DISEGNA_RICEVUTO(codice, 0).colonna.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe[9], QStringLiteral("______FF"));
    EXPECT_EQ(righe[10], QStringLiteral("11     FF"));
}

TEST(RicevitoreIr, ElencoMemorizzato) {
    // Gap entries from the fourth on: 1690, then seven of 560 µs: "______" and 01.
    const QString t = tempi({560, 4500, 560, 1690, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 560});
    auto d = DISEGNA_MEMORIA(t);
    EXPECT_EQ(d.colonna, QStringLiteral("______01\r\n"));
    ASSERT_EQ(d.barre.size(), 19u);
    confronta({d.barre[0], d.barre[1], d.barre[2]}, {{100, 56, true}, {156, 450, false}, {606, 56, true}});
    // The first three entries never give bits: a long gap in entry 2 is not counted.
    EXPECT_TRUE(DISEGNA_MEMORIA(tempi({560, 4500, 560})).colonna.isEmpty());
    // Exactly 900 µs is a 0, 901 a 1.
    QString soglia = tempi({1, 1, 1});
    for (int i = 0; i < 8; ++i) soglia += tempi({i == 0 ? 901 : 900, 560});
    EXPECT_EQ(DISEGNA_MEMORIA(soglia).colonna, QStringLiteral("______01\r\n"));
}

TEST(RicevitoreIr, UnCodiceMemorizzatoSiDisegnaTutto) {
    infrared::CODICE_IR codice;
    codice[0] = QStringLiteral("000038540015000A");  // carrier 56 + 84, marks 21 and 10 cycles
    codice[2] = QStringLiteral("0010004000000000");  // gaps 16 and 64
    codice[4] = QStringLiteral("81909090909090918090909090909090");
    const auto d = DISEGNA_MEMORIA(infrared::TEMPI_CODICE(codice));
    // All 640 entries are drawn, zero-length ones included.
    ASSERT_EQ(d.barre.size(), 640u);
    EXPECT_EQ(d.barre[0].larghezza, 55);   // 554 µs
    EXPECT_EQ(d.barre[1].larghezza, 169);  // 1691 µs
    EXPECT_EQ(d.barre[40].larghezza, 0);
    // Gap entries 4 to 18: only entry 16 is long, the seventh bit: 40. The 319 gaps from entry 4
    // give 39 bytes, the empty fields' zero durations all 0 bits.
    const QStringList righe = d.colonna.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 39);
    EXPECT_EQ(righe[0], QStringLiteral("______40"));
    EXPECT_EQ(righe[14], QStringLiteral("Modo00"));
    EXPECT_EQ(righe[17], QStringLiteral("Temp 00"));
    EXPECT_EQ(righe[18], QStringLiteral("Vent   00"));
    // A duration of 100000 µs or more keeps the later entries in step.
    const auto lungo = DISEGNA_MEMORIA(tempi({560, 123456, 560, 1690}));
    ASSERT_EQ(lungo.barre.size(), 4u);
    EXPECT_EQ(lungo.barre[3].x, 100 + 56 + 12345 + 56);
}
