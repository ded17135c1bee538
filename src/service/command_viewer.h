#pragma once
// The command viewer's texts without its widgets: the grid's columns, the mode text of a link,
// its three times with their retrigger notes, and where the panel opens. Everything takes the
// time coding as a value, so that a lamp click changes no shared state another window relies on.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace service {

inline constexpr int kColonneGriglia = 17;
// Header texts and widths (twips) of the grid's columns.
const std::array<QString, kColonneGriglia>& INTESTAZIONI_GRIGLIA_COMANDI();
const std::array<int, kColonneGriglia>& LARGHEZZE_GRIGLIA_COMANDI();

// A stored time split into its parts by a time coding ("NORMALE" counts seconds, "ESTESO"
// tenths, seconds and minutes; any other coding gives all zeros).
struct TempoScomposto {
    int ore = 0;
    int minuti = 0;
    int secondi = 0;
    int decimi = 0;
    bool operator==(const TempoScomposto&) const = default;
};
TempoScomposto SCOMPONI_TEMPO(double valore, const QString& modoTempi);

// The time coding of an output by its generation mark: "N" (new generation) reads "ESTESO".
QString MODO_TEMPI_DEL_PUNTO(const QString& marcaGenerazione);
// The receiving identifier of lamp k (9..32) of a module: code + "/" + (k - 8).
QString RICEVENTE_DELLA_SPIA(const QString& codiceModulo, int punto);

// What the link does, from its mode string and its on and off thresholds.
QString TESTO_MODO_LINK(const QString& modo, const QString& on, const QString& off);

// The three times of a link (switch-on delay, maximum on time, switch-off delay), each as a
// text and its retrigger note; a time of 0 leaves both empty.
struct TempiLink {
    QString accensione, notaAccensione;
    QString massimo, notaMassimo;
    QString spegnimento, notaSpegnimento;
};
// riga is one row of the output's commanding links (as the link store lists them).
TempiLink FORMATTA_TEMPI_LINK(const std::vector<QString>& riga, const QString& modoTempi);

// One grid line (columns 0..16) for a row of the output's commanding links.
QStringList RIGA_GRIGLIA_COMANDI(const std::vector<QString>& riga, const QString& modoTempi);

// The panel's top (twips): below a lamp row of the table's upper half, above one of the lower.
int ALTO_VISORE_COMANDI(int altoTabella, int altezzaTabella, int altoLampada);

} // namespace service
