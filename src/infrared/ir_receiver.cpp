#include "infrared/ir_receiver.h"

#include "conversions/conversions.h"
#include "infrared/ir_decoder.h"

#include <cstdlib>

namespace infrared {

namespace {

// Bits gathered eight at a time into labelled lines.
class Bit {
public:
    Bit(Disegno& d, bool ricevuto) : d_(d), ricevuto_(ricevuto) {}
    void aggiungi(bool uno) {
        bits_ += uno ? u'1' : u'0';
        if (bits_.size() < 8) return;
        ++d_.byteDecodificati;
        d_.colonna += ETICHETTA_BYTE(d_.byteDecodificati, ricevuto_) + conversions::BINARIO_INVERSO_A_HEX(bits_) + QStringLiteral("\r\n");
        bits_.clear();  // bits left at the end are not shown
    }

private:
    Disegno& d_;
    bool ricevuto_;
    QString bits_;
};

int cifraHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

QString CELLA_RICEVUTA(int byte) {
    return QStringLiteral("%1,").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString ETICHETTA_BYTE(int m, bool ricevuto) {
    if (ricevuto) {
        switch (m) {
        case 11: return QStringLiteral("11     ");
        case 12: return QStringLiteral("12        ");
        case 13: return QStringLiteral("13        ");
        case 14: return QStringLiteral("14        ");
        default: break;
        }
    }
    switch (m) {
    case 15: return QStringLiteral("Modo");
    case 18: return QStringLiteral("Temp ");
    case 19: return QStringLiteral("Vent   ");
    default: return QStringLiteral("______");
    }
}

Disegno DISEGNA_RICEVUTO(const QString& codice, int correzione) {
    Disegno d;
    Bit bit(d, true);
    int emissione = 0;  // the group's mark value; 0 while it has none
    int posizione = 0;  // bytes since the last zero byte
    int x = 100;
    for (int j = 1;; ++j) {
        const int p = 3 * j - 2;
        if (p > codice.size()) break;
        if (j <= 2) continue;  // the receiver's own two bytes
        // A cell that is no hexadecimal pair reads as far as its digits go (none: 0).
        int b = 0;
        for (int k = p - 1; k < p + 1 && k < codice.size(); ++k) {
            const int c = cifraHex(codice.at(k));
            if (c < 0) break;
            b = b * 16 + c;
        }
        ++posizione;
        bool marca;
        if (b == 0) {
            emissione = 0;
            posizione = 0;
            continue;
        }
        if (emissione == 0) {
            marca = true;
            emissione = b;
        } else if (posizione == 3) {
            marca = false;
        } else {
            continue;
        }
        const int v = b + correzione;
        if (!marca && p > 18) bit.aggiungi(v * US_PER_UNITA_RICEVUTA > SOGLIA_BIT_US);
        const int w = 5 * v;
        // A value shifted below 0 is drawn at x with its size, and takes x back by it.
        d.barre.push_back({x, std::abs(w), marca});
        x += w;
    }
    return d;
}

Disegno DISEGNA_MEMORIA(const QString& tempi) {
    Disegno d;
    Bit bit(d, false);
    const std::vector<long long> durate = LEGGI_TEMPI(tempi);
    int x = 100;
    for (size_t i = 0; i < durate.size(); ++i) {
        const long long t = durate[i];
        const bool marca = i % 2 == 0;
        // The fourth entry on: the first three never give bits.
        if (!marca && i >= 3) bit.aggiungi(t > SOGLIA_BIT_US);
        const int w = int(t / 10);
        d.barre.push_back({x, w, marca});
        x += w;
    }
    return d;
}

} // namespace infrared
