#pragma once
// The blink cycle of a relay or indicator link as steps high (output on) or low (output off):
// 32 steps in four bytes (stgiu, stsu, tgiu, tsu) for newer modules, 16 steps in tempo_on1 and
// tempo_on2 for older indicator outputs. Within a byte the first step is the most significant bit.

#include <QString>
#include <array>

namespace linkeditor {

using PassiLampeggio = std::array<bool, 32>;

// The byte of steps `primo` to `primo` + 7.
int BYTE_DEI_PASSI(const PassiLampeggio& passi, int primo);
// Steps `primo` to `primo` + 7 drawn from a byte (only its low eight bits count).
void PASSI_DEL_BYTE(int valore, PassiLampeggio& passi, int primo);
// True when one of the first `quanti` steps is low.
bool LAMPEGGIA(const PassiLampeggio& passi, int quanti);

// The stored form of a newer module's cycle; a steady cycle (all high) is four "0".
struct Lampeggio32 {
    QString stgiu, stsu, tgiu, tsu;
};
Lampeggio32 PACCHETTA_32(const PassiLampeggio& passi);
// The stored form of an older indicator's cycle; a steady cycle is "0", "0", "1", "1".
struct Lampeggio16 {
    QString on1, on2, off1, off2;
};
Lampeggio16 PACCHETTA_16(const PassiLampeggio& passi);

// The steps of the current link as the panel draws them when it opens. A newer link whose four
// bytes are 0 (steady) has them set to "255" first; an older link whose two bytes are 0 shows 16
// high steps, and an indicator's are set to "255". Steps 17 to 32 of an older link are not drawn
// (`disegnati` tells how many are). The drawing is the shell's (shell/combo_fillers.h).
struct Maschera {
    PassiLampeggio passi{};
    int disegnati = 32;
    double larghezzaCornice = 9756;  // twips of the surround Shape1
};
Maschera MASCHERA_32_DAL_LINK();
Maschera MASCHERA_16_DAL_LINK(const QString& tipologiaUtilizzatore, const PassiLampeggio& passiPrecedenti);

} // namespace linkeditor
