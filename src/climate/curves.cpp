#include "climate/curves.h"

#include "conversions/conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace climate {

namespace {

enum class Forma { Lin, Quadr, Radix };

// The raw level for |delta| = a as an exact fraction num / den (den > 0), above SHIFT (sign +1)
// or below it (sign -1). Whole numbers throughout, so no rounding can move a level across a
// whole number.
void livello(Forma forma, int gain, int shift, int a, int segno, int64_t& num, int64_t& den) {
    const int64_t g2 = static_cast<int64_t>(gain) * gain;
    int64_t passo = 0;  // the distance from SHIFT, times den
    switch (forma) {
    case Forma::Lin:  // G^2 a / 16
        den = 16;
        passo = g2 * a;
        break;
    case Forma::Quadr:  // a^3 / 1024 + G^2 a / 16
        den = 1024;
        passo = static_cast<int64_t>(a) * a * a + 64 * g2 * a;
        break;
    case Forma::Radix: {
        if (a == 0) {
            den = 1;
            passo = 0;
            break;
        }
        // m = the whole square root of a, as the first n from 1 to 16 with n * n > a, minus 1;
        // then G^2 a / 16 + 30 (m + (a - m^2) / (2 m)), one Newton step from m.
        int m = 0;
        for (int n = 1; n <= 16; ++n) {
            if (n * n > a) {
                m = n - 1;
                break;
            }
        }
        den = 16 * static_cast<int64_t>(m);
        passo = g2 * a * m + 480 * static_cast<int64_t>(m) * m + 240 * (a - static_cast<int64_t>(m) * m);
        break;
    }
    }
    num = static_cast<int64_t>(shift) * den + segno * passo;
}

float voce(Forma forma, int gain, int shift, int a, int segno) {
    int64_t num = 0;
    int64_t den = 1;
    livello(forma, gain, shift, a, segno, num, den);
    if (num > 251 * den) return 251.0f;
    if (num < 9 * den) return 9.0f;
    return static_cast<float>(num / den);  // positive here: the division rounds down
}

// Entries 0 to 255 (a = 255 down to 0) lie below SHIFT in the rising modes, above it in the
// inverted ones; entries 256 to 510 the other way.
TabellaCurva calcola(Forma forma, bool inversa, int gain, int shift) {
    TabellaCurva t{};
    const int sinistra = inversa ? 1 : -1;
    for (int a = 255; a >= 0; --a) t[static_cast<size_t>(255 - a)] = voce(forma, gain, shift, a, sinistra);
    for (int a = 1; a <= 255; ++a) t[static_cast<size_t>(255 + a)] = voce(forma, gain, shift, a, -sinistra);
    return t;
}

// A stored number as the sliders take it: read, divided, rounded with halves to the even one.
int arrotonda(double valore) {
    return static_cast<int>(std::nearbyint(valore));
}

bool eNumero(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

const std::array<ModoCurva, 6>& MODI_CURVA() {
    static const std::array<ModoCurva, 6> modi{{
        {"Modo = Delta LIn", "01", "11", "128"},
        {"Modo = Delta Quadr", "02", "01", "128"},
        {"Modo = Delta Radix", "04", "01", "128"},
        {"Modo = Delta LIn inversa", "08", "11", "128"},
        {"Modo = Delta Quadr inversa", "16", "01", "128"},
        {"Modo = Delta Radix inversa", "32", "01", "128"},
    }};
    return modi;
}

int posizioneModo(const QString& codice) {
    const auto& modi = MODI_CURVA();
    for (size_t i = 0; i < modi.size(); ++i)
        if (codice == QLatin1String(modi[i].codice)) return static_cast<int>(i);
    return -1;
}

TabellaCurva CALCOLA_CURVA_LIN(int gain, int shift) { return calcola(Forma::Lin, false, gain, shift); }
TabellaCurva CALCOLA_CURVA_QUADR(int gain, int shift) { return calcola(Forma::Quadr, false, gain, shift); }
TabellaCurva CALCOLA_CURVA_RADIX(int gain, int shift) { return calcola(Forma::Radix, false, gain, shift); }
TabellaCurva CALCOLA_CURVA_LIN_INVERSA(int gain, int shift) { return calcola(Forma::Lin, true, gain, shift); }
TabellaCurva CALCOLA_CURVA_QUADR_INVERSA(int gain, int shift) { return calcola(Forma::Quadr, true, gain, shift); }
TabellaCurva CALCOLA_CURVA_RADIX_INVERSA(int gain, int shift) { return calcola(Forma::Radix, true, gain, shift); }

bool calcolaCurva(const QString& codice, int gain, int shift, TabellaCurva& tabella) {
    using Routine = TabellaCurva (*)(int, int);
    static constexpr std::array<Routine, 6> routine{
        CALCOLA_CURVA_LIN,         CALCOLA_CURVA_QUADR,         CALCOLA_CURVA_RADIX,
        CALCOLA_CURVA_LIN_INVERSA, CALCOLA_CURVA_QUADR_INVERSA, CALCOLA_CURVA_RADIX_INVERSA};
    const int p = posizioneModo(codice);
    if (p < 0) return false;
    tabella = routine[static_cast<size_t>(p)](gain, shift);
    return true;
}

ControlliCurva CARICA_MODO_CURVA(const QString& shift, const QString& gain, const QString& modo,
                                 bool inverno) {
    ControlliCurva c;
    c.posizioneModo = posizioneModo(modo);
    const ModoCurva& predefinito = MODI_CURVA()[static_cast<size_t>(c.posizioneModo < 0 ? 0 : c.posizioneModo)];
    const double s = eNumero(shift) ? conversions::VALORE_NUMERICO(shift)
                                    : QString::fromLatin1(predefinito.shiftDefault).toDouble();
    const double g = eNumero(gain) ? conversions::VALORE_NUMERICO(gain)
                                   : QString::fromLatin1(predefinito.gainDefault).toDouble();
    c.slider4 = std::clamp(arrotonda(s / 4.0), 0, 64);
    c.slider2 = std::clamp(arrotonda(g), 1, 21);
    c.colore = inverno ? 0xD0FFFFu : 0xFFFFFFu;
    return c;
}

QString braccioCurva(const QString& modoCurva, bool inverno) {
    const int p = posizioneModo(modoCurva);
    if (p < 0) return {};
    const bool crescente = p < 3;
    return crescente != inverno ? QStringLiteral("A_DX") : QStringLiteral("A_SX");
}

SoglieTrovate CERCA_SOGLIE_CURVA(const TabellaCurva& t, const QString& modoCurva, bool inverno,
                                 int off, int on, int limite) {
    SoglieTrovate r;
    r.braccio = braccioCurva(modoCurva, inverno);
    const bool dx = r.braccio == QLatin1String("A_DX");
    const bool sx = r.braccio == QLatin1String("A_SX");

    struct Scansione {
        int primoUguale = 0, ultimoUguale = 0;
        int ultimoSotto = 0;
        int primoSopra = 0, ultimoSopra = 0;
    };
    const auto scandisci = [&t](int livello) {
        Scansione s;
        const auto v = static_cast<float>(livello);
        for (int i = 1; i <= 510; ++i) {
            const float e = t[static_cast<size_t>(i)];
            if (e == v) {
                if (s.primoUguale == 0) s.primoUguale = i;
                s.ultimoUguale = i;
            } else if (e < v) {
                s.ultimoSotto = i;
            } else {
                if (s.primoSopra == 0) s.primoSopra = i;
                s.ultimoSopra = i;
            }
        }
        return s;
    };
    // OFF and ON go to the end of an equal stretch nearer delta +255, unless that end is +255.
    const auto offOn = [&](int livello) {
        const Scansione s = scandisci(livello);
        if (s.ultimoUguale != 0) return s.ultimoUguale == 510 ? s.primoUguale : s.ultimoUguale;
        if (dx) return s.ultimoSotto;
        if (sx) return s.ultimoSopra;
        return 0;
    };
    r.indiceOff = offOn(off);
    r.indiceOn = offOn(on);

    const Scansione l = scandisci(limite);
    if (l.ultimoUguale != 0) {
        r.indiceLimite = sx ? l.primoUguale : l.ultimoUguale;
    } else if (dx) {
        r.indiceLimite = l.ultimoSotto;
    } else if (sx) {
        r.indiceLimite =
            l.primoSopra != 0 && t[static_cast<size_t>(l.primoSopra)] == t[static_cast<size_t>(l.ultimoSopra)]
                ? l.primoSopra
                : l.ultimoSopra;
    }
    return r;
}

QString didascaliaSoglia(int valore, const QString& identificativo) {
    return QStringLiteral("Valore = ") + QString::number(valore) + QStringLiteral("\r\n") + identificativo;
}

} // namespace climate
