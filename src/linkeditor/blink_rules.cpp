#include "linkeditor/blink_rules.h"

#include "buslink/conversions.h"
#include "links/link_record.h"

namespace linkeditor {

namespace {
int valoreByte(const QString& testo) { return static_cast<int>(buslink::VALORE_NUMERICO(testo)); }
} // namespace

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

Maschera MASCHERA_32_DAL_LINK() {
    using namespace links;
    QString* campi[4] = {&LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU};
    bool zero = true;
    for (QString* c : campi) zero = zero && valoreByte(*c) == 0;
    if (zero)
        for (QString* c : campi) *c = QStringLiteral("255");
    Maschera m;
    for (int g = 0; g < 4; ++g) PASSI_DEL_BYTE(valoreByte(*campi[g]), m.passi, 8 * g);
    return m;
}

Maschera MASCHERA_16_DAL_LINK(const QString& tipologiaUtilizzatore, const PassiLampeggio& passiPrecedenti) {
    using namespace links;
    Maschera m;
    m.passi = passiPrecedenti;  // steps 17 to 32 are hidden, not redrawn
    m.disegnati = 16;
    m.larghezzaCornice = 7600;
    if (valoreByte(LINK_TEMPO_ON1) == 0 && valoreByte(LINK_TEMPO_ON2) == 0) {
        for (int k = 0; k < 16; ++k) m.passi[static_cast<size_t>(k)] = true;
        if (tipologiaUtilizzatore == QLatin1String("SPIA")) LINK_TEMPO_ON1 = LINK_TEMPO_ON2 = QStringLiteral("255");
        return m;
    }
    PASSI_DEL_BYTE(valoreByte(LINK_TEMPO_ON1), m.passi, 0);
    PASSI_DEL_BYTE(valoreByte(LINK_TEMPO_ON2), m.passi, 8);
    return m;
}

} // namespace linkeditor
