/*
 * Turns one row of an output's commanding links into the command viewer's grid texts. The header
 * and width tables are built once and then shared. RIGA_GRIGLIA_COMANDI takes the raw fields of
 * the row and adds the mode text from TESTO_MODO_LINK and the three times from
 * FORMATTA_TEMPI_LINK. Those times are split by SCOMPONI_TEMPO, which wraps the shared decoder in
 * conversions. The small helpers treat a missing field or a missing character as empty or unset,
 * so short rows and short mode strings never read past their end.
 */
#include "service/command_viewer.h"

#include "conversions/conversions.h"

namespace service {

namespace {

// An index past the end of the row gives an empty text, so a short row fills its cells with
// blanks.
QString campo(const std::vector<QString>& riga, size_t i) { return i < riga.size() ? riga[i] : QString(); }

// The position counts from 1 and only the character '1' counts as set. For example "00000100" at
// position 6 is true, and any string shorter than the position is false.
bool segnato(const QString& testo, int posizione) {
    return testo.size() >= posizione && testo.at(posizione - 1) == QLatin1Char('1');
}

// The format follows the largest non-zero part: hours give hours, minutes and seconds with no
// tenths; minutes give minutes and seconds,tenths; otherwise only seconds,tenths. For example
// {0,2,5,3} gives "2' 5,3''".
QString testoTempo(const TempoScomposto& t, double valore) {
    const auto n = [](int v) { return QString::number(v); };
    if (t.ore > 0) return n(t.ore) + QStringLiteral("h  ") + n(t.minuti) + QStringLiteral("' ") + n(t.secondi) + QStringLiteral("''");
    if (t.minuti > 0)
        return n(t.minuti) + QStringLiteral("' ") + n(t.secondi) + QStringLiteral(",") + n(t.decimi) + QStringLiteral("''");
    // A stored value of exactly 0 gives an empty text, and FORMATTA_TEMPI_LINK then leaves that
    // time's note empty too.
    if (valore != 0) return n(t.secondi) + QStringLiteral(",") + n(t.decimi) + QStringLiteral("''");
    return {};
}

} // namespace

// Built on first call and returned by reference. The last three of the 17 headers are blank or
// empty.
const std::array<QString, kColonneGriglia>& INTESTAZIONI_GRIGLIA_COMANDI() {
    static const std::array<QString, kColonneGriglia> testi{
        QStringLiteral("    Comandato da   "), QStringLiteral("  Codice "), QStringLiteral("Modo"),
        QStringLiteral("       Modo   "),      QStringLiteral("ON dopo"),   QStringLiteral("Note"),
        QStringLiteral("T max on"),            QStringLiteral("Note"),      QStringLiteral("OFF dopo"),
        QStringLiteral("Note"),                QStringLiteral(" Soglia on"), QStringLiteral(" Soglia off"),
        QStringLiteral(" Evento on"),          QStringLiteral(" Evento off"), QStringLiteral("  "),
        QString(),                             QString(),
    };
    return testi;
}

// One width per column, in the same order as the headers.
const std::array<int, kColonneGriglia>& LARGHEZZE_GRIGLIA_COMANDI() {
    static const std::array<int, kColonneGriglia> larghezze{3500, 1100, 500, 2600, 1000, 550, 1000, 550, 1000,
                                                            550,  900,  900, 900,  900,  900,  900, 900};
    return larghezze;
}

TempoScomposto SCOMPONI_TEMPO(double valore, const QString& modoTempi) {
    // The shared decoder works on shared results: run it and give them back untouched.
    const int ore = conversions::ORE, minuti = conversions::MINUTI, secondi = conversions::SECONDI, decimi = conversions::DECIMI;
    conversions::SCOMPONI_TEMPO(valore, modoTempi);
    // The decoder's results must be copied out before the saved values are written back below.
    const TempoScomposto t{conversions::ORE, conversions::MINUTI, conversions::SECONDI, conversions::DECIMI};
    conversions::ORE = ore;
    conversions::MINUTI = minuti;
    conversions::SECONDI = secondi;
    conversions::DECIMI = decimi;
    return t;
}

// Only an exact "N" selects ESTESO, so an empty or unknown mark reads NORMALE.
QString MODO_TEMPI_DEL_PUNTO(const QString& marcaGenerazione) {
    return marcaGenerazione == QLatin1String("N") ? QStringLiteral("ESTESO") : QStringLiteral("NORMALE");
}

QString RICEVENTE_DELLA_SPIA(const QString& codiceModulo, int punto) {
    return codiceModulo + QLatin1Char('/') + QString::number(punto - 8);
}

// Mode character 6 inverts the meaning of "accende" and "spegne", and character 8 (step by step)
// returns at once. An off threshold below 9 and an on threshold above 251 can both append, so
// their texts may run together. Character 2 (compare) overrides the rest: a non-zero off threshold
// clears the text, including the inverted prefix, and a non-zero on threshold replaces it.
QString TESTO_MODO_LINK(const QString& modo, const QString& on, const QString& off) {
    const bool invertito = segnato(modo, 6);
    QString testo = invertito ? QStringLiteral("Ing. Inv.  ") : QString();
    if (segnato(modo, 8)) return testo + QStringLiteral("PASSO PASSO  ");
    const double valoreOn = conversions::VALORE_NUMERICO(on);
    const double valoreOff = conversions::VALORE_NUMERICO(off);
    if (valoreOff < 9) testo += invertito ? QStringLiteral("Solo spegne") : QStringLiteral("Solo accende");
    if (valoreOn > 251) testo += invertito ? QStringLiteral("Solo accende") : QStringLiteral("Solo spegne");
    if (segnato(modo, 2)) {
        if (valoreOff > 0) testo.clear();
        if (valoreOn > 0) testo = QStringLiteral("Compara con il valore impostato");
    }
    return testo;
}

// In ESTESO coding each time reads its own retrigger flag from field 17: character 1 for the
// maximum, 2 for the switch-on delay and 3 for the switch-off delay. In any other coding one flag,
// mode character 7 of field 8, applies to all three.
TempiLink FORMATTA_TEMPI_LINK(const std::vector<QString>& riga, const QString& modoTempi) {
    const QString settimana = campo(riga, 17);
    const bool esteso = modoTempi == QLatin1String("ESTESO");
    const bool ricModo = segnato(campo(riga, 8), 7);
    const auto nota = [&](int carattere) {
        const bool ric = esteso ? segnato(settimana, carattere) : ricModo;
        return ric ? QStringLiteral("t  ric") : QStringLiteral("t non r");
    };
    const auto tempo = [&](size_t colonna, int carattere, QString& testo, QString& notaTempo) {
        const double valore = conversions::VALORE_NUMERICO(campo(riga, colonna));
        testo = testoTempo(SCOMPONI_TEMPO(valore, modoTempi), valore);
        // A time that prints as empty gets no note either.
        notaTempo = testo.isEmpty() ? QString() : nota(carattere);
    };
    TempiLink t;
    tempo(6, 1, t.massimo, t.notaMassimo);
    tempo(5, 2, t.accensione, t.notaAccensione);
    tempo(7, 3, t.spegnimento, t.notaSpegnimento);
    return t;
}

// The 14 cells come from fixed fields of the row. Field 16 is put in front of the mode text, and
// mode characters 4 and 5 show "SI" for events on and off. Empty cells then pad the line to
// kColonneGriglia columns.
QStringList RIGA_GRIGLIA_COMANDI(const std::vector<QString>& riga, const QString& modoTempi) {
    const QString modo = campo(riga, 8);
    const TempiLink t = FORMATTA_TEMPI_LINK(riga, modoTempi);
    const auto evento = [&](int carattere) { return segnato(modo, carattere) ? QStringLiteral("SI") : QString(); };
    QStringList linea{campo(riga, 0),
                      campo(riga, 11),
                      campo(riga, 2),
                      campo(riga, 16) + TESTO_MODO_LINK(modo, campo(riga, 3), campo(riga, 4)),
                      t.accensione,
                      t.notaAccensione,
                      t.massimo,
                      t.notaMassimo,
                      t.spegnimento,
                      t.notaSpegnimento,
                      campo(riga, 3),
                      campo(riga, 4),
                      evento(4),
                      evento(5)};
    while (linea.size() < kColonneGriglia) linea << QString();
    return linea;
}

// With altoTabella 1000 and altezzaTabella 7500, a lamp at 3000 (7500 ≥ 6000) gives 1000+3000+250
// = 4250, below the lamp. A lamp at 4000 (7500 < 8000) gives 1000+4000-2200 = 2800, above it.
int ALTO_VISORE_COMANDI(int altoTabella, int altezzaTabella, int altoLampada) {
    if (altezzaTabella >= 2 * altoLampada) return altoTabella + altoLampada + 250;
    return altoTabella + altoLampada - 2200;
}

} // namespace service
