#include "shell/combo_fillers.h"

#include "conversions/conversions.h"
#include "links/link_record.h"

namespace shell {

namespace {

// Draws byte v on indicators `primo` to `primo` + 7, most significant bit first; the eighth is
// on only when exactly 1 is left (a value above 255 leaves more).
void disegnaByte(MascheraLampeggio& m, int primo, const QString& byte) {
    double v = conversions::VALORE_NUMERICO(byte);
    int k = primo;
    for (int bit = 128; bit >= 2; bit /= 2, ++k) {
        m.accesa[static_cast<size_t>(k)] = v >= bit;
        if (v >= bit) v -= bit;
    }
    m.accesa[static_cast<size_t>(k)] = v == 1;
}

// The drawing of `byte` on 8 indicators per byte; an all-zero pattern is drawn, and would be
// kept, as always on.
MascheraLampeggio calcola(QStringList byte, int visibili, int larghezza) {
    MascheraLampeggio m;
    m.visibili = visibili;
    m.larghezzaShape1 = larghezza;
    bool zero = true;
    for (const QString& b : byte) zero = zero && conversions::VALORE_NUMERICO(b) == 0;
    if (zero) {
        byte.fill(QStringLiteral("255"));
        m.scriveLink = true;
    }
    for (int i = 0; i < byte.size(); ++i) disegnaByte(m, 8 * i, byte[i]);
    m.byte = byte;
    return m;
}

} // namespace

MascheraLampeggio MOSTRA_MASCHERA_32() {
    MascheraLampeggio m = calcola({links::LINK_STGIU, links::LINK_STSU, links::LINK_TGIU, links::LINK_TSU}, 32, 9756);
    if (m.scriveLink) links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = m.byte[0];
    return m;
}

MascheraLampeggio CALCOLA_MASCHERA_16() {
    return calcola({links::LINK_TEMPO_ON1, links::LINK_TEMPO_ON2}, 16, 7600);
}

MascheraLampeggio MOSTRA_MASCHERA_16() {
    MascheraLampeggio m = CALCOLA_MASCHERA_16();
    if (m.scriveLink) links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON2 = m.byte[0];
    return m;
}

} // namespace shell
