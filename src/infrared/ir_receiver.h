#pragma once
// The receiver test without any window: the groups of bytes the infrared receiver sends, and the
// timing lists of the stored codes, turned into the bars of their graphs and the bytes their gaps
// spell (a long gap a 1, a short one a 0, the first bit the least significant).

#include <QString>

#include <vector>

namespace infrared {

// One bar of a graph row, in twips from the row's start: a mark (tall) or a gap (thin).
struct Barra {
    int x = 0;
    int larghezza = 0;
    bool emissione = false;
};

struct Disegno {
    std::vector<Barra> barre;
    QString colonna;       // the decoded bytes, one labelled line each (CR LF after each)
    int byteDecodificati = 0;
};

// A stored gap above this many µs is a 1.
constexpr int SOGLIA_BIT_US = 900;
// The receiver's unit: the received graph draws 5 twips a unit where the stored one draws 1 twip
// per 10 µs, so a unit is 50 µs; the same threshold then means the same for both.
constexpr int US_PER_UNITA_RICEVUTA = 50;
// The offset the installer may add to every received value.
constexpr int CORREZIONE_MASSIMA = 40;

// A received byte appended to a reception: two upper-case hex digits and ",".
QString CELLA_RICEVUTA(int byte);

// The bars and the byte column of a reception ("05,06,00,40,…"), every drawn value shifted by
// `correzione`. The first two cells are the receiver's own; then each zero byte starts a group
// whose first byte is a mark and whose third is a gap, the rest of the group drawing nothing.
Disegno DISEGNA_RICEVUTO(const QString& codice, int correzione);

// The bars and the byte column of a stored code's timing list: its entries alternate mark and gap
// from a mark; every entry is drawn, zero-length ones included.
Disegno DISEGNA_MEMORIA(const QString& tempi);

// The label of decoded byte m (from 1) of the received column, or of the stored one.
QString ETICHETTA_BYTE(int m, bool ricevuto);

} // namespace infrared
