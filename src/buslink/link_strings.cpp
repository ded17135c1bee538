/*
 * Builds the current link's programming strings from the LINK_* fields, choosing the layout by the
 * receiver's type code. COMPONI_STRINGA_BASE fills LINK_PROG1 in one of three layouts: the 1E
 * panel, types 2E/3E/04, or the standard one. COMPONI_STRINGA_DIMMER fills LINK_PROG2 for dimmer
 * receivers, and COMPONI_STRINGHE_NUO builds both strings in the "_"-prefixed extended layout.
 * VALORE_NON_CODIFICABILE names the first field that the receiver's layout cannot fit into its
 * byte or digit. CAMBIA_NUMERO_NELLA_STRINGA swaps a module number inside a string already built.
 */
#include "buslink/link_strings.h"

#include "buslink/link_fields.h"
#include "conversions/conversions.h"

#include <initializer_list>
#include <utility>

namespace buslink {

namespace {

QString hex2(const QString& f) { return conversions::DECIMALE_A_HEX2(f); }
// Seventeen significant digits keep a computed value from being rounded on its way to text.
QString hex2(double v) { return conversions::DECIMALE_A_HEX2(QString::number(v, 'g', 17)); }
QString flags(const QString& f) { return conversions::BINARIO_A_HEX(f); }

// The identifiers begin with the four-character module number; the receiver's next two characters
// are its type code, which picks every layout below.
QString receiverNumber() { return LINK_IDENTIFICATIVO_RX.left(4); }
QString transmitterNumber() { return LINK_IDENTIFICATIVO_TX.left(4); }
QString receiverType() { return LINK_IDENTIFICATIVO_RX.mid(4, 2); }

// Exact, case-sensitive match: "7b" is not "7B".
bool isOneOf(const QString& t, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (t == QLatin1String(s)) return true;
    return false;
}

} // namespace

bool TIPO_STRINGHE_ESTESE(const QString& tipo) {
    return isOneOf(tipo, {"75", "71", "72", "7B", "0C", "99", "65", "73", "2B", "67", "68", "3A", "69"});
}

// Only these types get a second string from COMPONI_STRINGA_DIMMER.
bool TIPO_DIMMER(const QString& tipo) { return isOneOf(tipo, {"05", "16", "17", "24", "53"}); }

void COMPONI_STRINGA_BASE() {
    const QString tipo = receiverType();
    const QString nRx = receiverNumber();
    const QString nTx = transmitterNumber();

    if (tipo == QLatin1String("1E")) {
        // The panel's selection travels with its digits reversed; digits 24 to 32 (messages
        // 93 to 128) have no place in the string.
        QString r;
        // Reverses at most the first 32 characters: "ABC" gives "CBA", and with 32 characters
        // r.mid(9, 1) is the original 23rd character.
        for (int i = 0; i < 32 && i < LINK_DATO13.size(); ++i) r.prepend(LINK_DATO13.at(i));
        LINK_PROG1 = nRx + hex2(LINK_IN_TX) + r.mid(9, 1) + nTx + r.mid(10, 8) + flags(LINK_MODO) + r.mid(18, 14);
        return;
    }
    if (isOneOf(tipo, {"2E", "3E", "04"})) {
        // The selection text goes in as typed, with "0" where other layouts put the output digit.
        LINK_PROG1 = nRx + hex2(LINK_IN_TX) + QStringLiteral("0") + nTx + LINK_DATO13 + flags(LINK_MODO);
        return;
    }
    // A nonzero switch-off delay, in either byte, turns its flag byte to "80". The output number
    // goes in as one base-36 digit, and the first eight conditions go through
    // BINARIO_INVERSO_A_HEX.
    const bool waits = conversions::VALORE_NUMERICO(LINK_TEMPO_ASP1) != 0 || conversions::VALORE_NUMERICO(LINK_TEMPO_ASP2) != 0;
    // The on and off times go high byte first, the waiting time low byte first.
    LINK_PROG1 = nRx + hex2(LINK_IN_TX) + conversions::CIFRA_BASE36(LINK_OUT_RX) + nTx + hex2(LINK_TEMPO_ON1) +
                 hex2(LINK_TEMPO_ON2) + hex2(LINK_TEMPO_OFF1) + hex2(LINK_TEMPO_OFF2) + flags(LINK_MODO) +
                 conversions::BINARIO_INVERSO_A_HEX(LINK_SOLO_SE.left(8)) + hex2(LINK_ON) + hex2(LINK_OFF) +
                 hex2(LINK_TEMPO_ASP2) + hex2(LINK_TEMPO_ASP1) + (waits ? QStringLiteral("80") : QStringLiteral("00")) +
                 flags(LINK_SETTIMANA);
}

void COMPONI_STRINGA_DIMMER() {
    const QString tipo = receiverType();
    // Cleared first, so a receiver that is no dimmer leaves LINK_PROG2 empty.
    LINK_PROG2.clear();
    if (!TIPO_DIMMER(tipo)) return;
    // A short flag text is replaced by eight zeros, and the replacement is written back into the
    // field.
    if (LINK_MODO_COL.size() < 8) LINK_MODO_COL = QStringLiteral("00000000");
    // Event 5 becomes one byte of 133. Output 3 becomes the base-36 digit of 11.
    LINK_PROG2 = receiverNumber() + hex2(conversions::VALORE_NUMERICO(LINK_IN_TX) + 128) +
                 conversions::CIFRA_BASE36(QString::number(conversions::VALORE_NUMERICO(LINK_OUT_RX) + 8, 'g', 17)) + transmitterNumber() +
                 hex2(LINK_STGIU) + hex2(LINK_STSU) + hex2(LINK_TGIU) + hex2(LINK_TSU) + flags(LINK_MODO_COL) +
                 QStringLiteral("00") + hex2(LINK_VACC) + hex2(LINK_VSPE) + hex2(LINK_VPART) + QStringLiteral("000000");
}

void COMPONI_STRINGHE_NUO() {
    // Conditions 1-24 in three bytes for "1" (M1-M3) and three for "2" (M4-M6); the first
    // condition of each block of eight is the least significant bit.
    QString m[6];
    for (QString& s : m) s = QStringLiteral("00000000");
    for (int b = 0; b < 3; ++b)
        for (int j = 1; j <= 8; ++j) {
            // Example: condition 10 gives b 1 and j 2, so a "1" sets m[1][6], the second lowest
            // bit of M2. Conditions past the end of LINK_SOLO_SE read as empty and stay off.
            const int c = 8 * b + j;
            const QString ch = LINK_SOLO_SE.mid(c - 1, 1);
            if (ch == QLatin1String("1")) m[b][8 - j] = QLatin1Char('1');
            if (ch == QLatin1String("2")) m[b + 3][8 - j] = QLatin1Char('1');
        }
    const QString nRx = receiverNumber();
    // Here the output number is a whole byte, not a base-36 digit, which is why the extended check
    // allows 0 to 255.
    LINK_PROG1 = QStringLiteral("_") + nRx + transmitterNumber() + hex2(LINK_IN_TX) + flags(LINK_MODO) +
                 flags(LINK_SETTIMANA) + hex2(LINK_GIORNO) + flags(m[0]) + flags(m[1]) + flags(m[2]) + flags(m[3]) +
                 flags(m[4]) + flags(m[5]) + hex2(LINK_ON) + hex2(LINK_OFF) + hex2(LINK_OUT_RX) + hex2(LINK_ORA) +
                 QStringLiteral("01");
    // The second extended string repeats only the receiver number and takes its times from the
    // _LETTO copies, so these must be set before the call.
    LINK_PROG2 = QStringLiteral("_") + nRx + hex2(LINK_TEMPO_ON1_LETTO) + hex2(LINK_TEMPO_ON2_LETTO) +
                 hex2(LINK_TEMPO_OFF1_LETTO) + hex2(LINK_TEMPO_OFF2_LETTO) + hex2(LINK_TEMPO_ASP1_LETTO) +
                 hex2(LINK_TEMPO_ASP2_LETTO) + hex2(LINK_STGIU) + hex2(LINK_STSU) + hex2(LINK_TGIU) + hex2(LINK_TSU) +
                 hex2(LINK_MODO_COL) + hex2(LINK_VACC) + hex2(LINK_VSPE) + hex2(LINK_VPART) + hex2(LINK_SPEC_9) +
                 hex2(LINK_SPEC_10) + QStringLiteral("01");
}

// Blank fields are skipped. An empty result means every checked field fits.
ValoreNonCodificabile VALORE_NON_CODIFICABILE() {
    struct Campo {
        const char* nome;
        const QString* valore;
        int minimo;
        int massimo;
    };
    // The order in each list decides which field is reported when several are out of range.
    auto first = [](std::initializer_list<Campo> campi) -> ValoreNonCodificabile {
        for (const Campo& c : campi) {
            const QString& v = *c.valore;
            if (v.trimmed().isEmpty() || conversions::DECIMALE_VALIDO(v, c.minimo, c.massimo)) continue;
            return {QString::fromLatin1(c.nome), v, c.minimo, c.massimo};
        }
        return {};
    };
    const QString tipo = receiverType();
    if (TIPO_STRINGHE_ESTESE(tipo)) {
        // LINK_MODO_COL is left out: the extended layout reads its flag text as a number by design.
        return first({{"LINK_IN_TX", &LINK_IN_TX, 0, 255},
                      {"LINK_OUT_RX", &LINK_OUT_RX, 0, 255},
                      {"LINK_GIORNO", &LINK_GIORNO, 0, 255},
                      {"LINK_ON", &LINK_ON, 0, 255},
                      {"LINK_OFF", &LINK_OFF, 0, 255},
                      {"LINK_ORA", &LINK_ORA, 0, 255},
                      {"LINK_TEMPO_ON1_LETTO", &LINK_TEMPO_ON1_LETTO, 0, 255},
                      {"LINK_TEMPO_ON2_LETTO", &LINK_TEMPO_ON2_LETTO, 0, 255},
                      {"LINK_TEMPO_OFF1_LETTO", &LINK_TEMPO_OFF1_LETTO, 0, 255},
                      {"LINK_TEMPO_OFF2_LETTO", &LINK_TEMPO_OFF2_LETTO, 0, 255},
                      {"LINK_TEMPO_ASP1_LETTO", &LINK_TEMPO_ASP1_LETTO, 0, 255},
                      {"LINK_TEMPO_ASP2_LETTO", &LINK_TEMPO_ASP2_LETTO, 0, 255},
                      {"LINK_STGIU", &LINK_STGIU, 0, 255},
                      {"LINK_STSU", &LINK_STSU, 0, 255},
                      {"LINK_TGIU", &LINK_TGIU, 0, 255},
                      {"LINK_TSU", &LINK_TSU, 0, 255},
                      {"LINK_VACC", &LINK_VACC, 0, 255},
                      {"LINK_VSPE", &LINK_VSPE, 0, 255},
                      {"LINK_VPART", &LINK_VPART, 0, 255},
                      {"LINK_SPEC_9", &LINK_SPEC_9, 0, 255},
                      {"LINK_SPEC_10", &LINK_SPEC_10, 0, 255}});
    }
    // In these layouts the event number is the only field encoded as a number; the selection text
    // is copied.
    if (tipo == QLatin1String("1E") || isOneOf(tipo, {"2E", "3E", "04"}))
        return first({{"LINK_IN_TX", &LINK_IN_TX, 0, 255}});
    const bool dimmer = TIPO_DIMMER(tipo);
    // The dimmer string carries the event number + 128 in one byte and the output number + 8 in
    // one base-36 digit, so a dimming receiver takes narrower ranges.
    ValoreNonCodificabile v = first({{"LINK_IN_TX", &LINK_IN_TX, 0, dimmer ? 127 : 255},
                                     {"LINK_OUT_RX", &LINK_OUT_RX, 0, dimmer ? 26 : 34},
                                     {"LINK_TEMPO_ON1", &LINK_TEMPO_ON1, 0, 255},
                                     {"LINK_TEMPO_ON2", &LINK_TEMPO_ON2, 0, 255},
                                     {"LINK_TEMPO_OFF1", &LINK_TEMPO_OFF1, 0, 255},
                                     {"LINK_TEMPO_OFF2", &LINK_TEMPO_OFF2, 0, 255},
                                     {"LINK_ON", &LINK_ON, 0, 255},
                                     {"LINK_OFF", &LINK_OFF, 0, 255},
                                     {"LINK_TEMPO_ASP1", &LINK_TEMPO_ASP1, 0, 255},
                                     {"LINK_TEMPO_ASP2", &LINK_TEMPO_ASP2, 0, 255}});
    // The dimmer's own fields are checked only once the shared ones pass.
    if (v.presente() || !dimmer) return v;
    return first({{"LINK_STGIU", &LINK_STGIU, 0, 255},
                  {"LINK_STSU", &LINK_STSU, 0, 255},
                  {"LINK_TGIU", &LINK_TGIU, 0, 255},
                  {"LINK_TSU", &LINK_TSU, 0, 255},
                  {"LINK_VACC", &LINK_VACC, 0, 255},
                  {"LINK_VSPE", &LINK_VSPE, 0, 255},
                  {"LINK_VPART", &LINK_VPART, 0, 255}});
}

// In plain strings the receiver number sits at 0 and the transmitter number at 7, after the
// 4-character number, the event byte and one character. In extended strings ("_" first) they sit
// at 1 and at 5, and the transmitter only in the first string (quale 1).
QString CAMBIA_NUMERO_NELLA_STRINGA(const QString& stringa, int quale, const QString& prima, NumeroNellaStringa chi,
                                    const QString& vecchio, const QString& nuovo) {
    const bool estesa = prima.startsWith(QLatin1Char('_'));
    qsizetype dove = -1;
    if (chi == NumeroNellaStringa::Ricevente) dove = estesa ? 1 : 0;
    else if (!estesa) dove = 7;
    else if (quale == 1) dove = 5;
    // Numbers that are not four characters, or a string too short to hold one at that place, leave
    // the string unchanged.
    if (dove < 0 || vecchio.size() != 4 || nuovo.size() != 4 || stringa.size() < dove + 4) return stringa;
    // Replaced only when the old number is found there, ignoring case, so "ab12" matches "AB12".
    if (stringa.mid(dove, 4).compare(vecchio, Qt::CaseInsensitive) != 0) return stringa;
    return stringa.left(dove) + nuovo + stringa.mid(dove + 4);
}

} // namespace buslink
