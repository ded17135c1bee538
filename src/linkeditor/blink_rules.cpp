#include "linkeditor/blink_rules.h"

#include "shell/combo_fillers.h"

namespace linkeditor {

int BYTE_DEI_PASSI(const PassiLampeggio& passi, int primo) {
    int v = 0;
    for (int p = 0; p < 8; ++p)
        if (passi[static_cast<size_t>(primo + p)]) v += 1 << (7 - p);
    return v;
}

void PASSI_DEL_BYTE(int valore, PassiLampeggio& passi, int primo) {
    for (int p = 0; p < 8; ++p) passi[static_cast<size_t>(primo + p)] = (valore >> (7 - p)) & 1;
}

bool LAMPEGGIA(const PassiLampeggio& passi, int quanti) {
    for (int k = 0; k < quanti; ++k)
        if (!passi[static_cast<size_t>(k)]) return true;
    return false;
}

Lampeggio32 PACCHETTA_32(const PassiLampeggio& passi) {
    int b[4];
    for (int g = 0; g < 4; ++g) b[g] = BYTE_DEI_PASSI(passi, 8 * g);
    if (b[0] == 255 && b[1] == 255 && b[2] == 255 && b[3] == 255) b[0] = b[1] = b[2] = b[3] = 0;
    return {QString::number(b[0]), QString::number(b[1]), QString::number(b[2]), QString::number(b[3])};
}

Lampeggio16 PACCHETTA_16(const PassiLampeggio& passi) {
    const int on1 = BYTE_DEI_PASSI(passi, 0), on2 = BYTE_DEI_PASSI(passi, 8);
    if (on1 == 255 && on2 == 255) return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")};
    return {QString::number(on1), QString::number(on2), QStringLiteral("0"), QStringLiteral("0")};
}

namespace {
// The drawing the shell's mask routines compute, over the steps drawn before (the hidden ones
// keep their pictures).
Maschera daDisegno(const shell::MascheraLampeggio& d, const PassiLampeggio& precedenti) {
    Maschera m;
    m.passi = precedenti;
    m.disegnati = d.visibili;
    m.larghezzaCornice = d.larghezzaShape1;
    for (int k = 0; k < d.visibili; ++k) m.passi[static_cast<size_t>(k)] = d.accesa[static_cast<size_t>(k)];
    return m;
}
} // namespace

Maschera MASCHERA_32_DAL_LINK() { return daDisegno(shell::MOSTRA_MASCHERA_32(), {}); }

Maschera MASCHERA_16_DAL_LINK(const QString& tipologiaUtilizzatore, const PassiLampeggio& passiPrecedenti) {
    // An indicator's two bytes are its cycle, kept as always on when they are 0; another output's
    // are its on-time, which drawing the panel must not change.
    return daDisegno(tipologiaUtilizzatore == QLatin1String("SPIA") ? shell::MOSTRA_MASCHERA_16() : shell::CALCOLA_MASCHERA_16(),
                     passiPrecedenti);
}

} // namespace linkeditor
