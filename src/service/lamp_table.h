#pragma once
// The lamp table's rules without its widgets: how many lamps of each group a module type has,
// which modules a scroll position draws and where, and what an event message does to an input
// lamp. The table itself only places and paints what these return.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace service {

inline constexpr int kRighePerPagina = 25;  // rows shown at a time
inline constexpr int ALTEZZA_RIGA = 300;    // twips between rows
inline constexpr int kPassoScorrimento = 200; // scroll units per module
inline constexpr int kAltoTabella = 1000;     // the table's top in the window (twips)
inline constexpr int kAltezzaTabella = 7500;  // and its height

// Lamps of a module type: inputs (I1..), relays (R1..), flags (F1..); each group starts at its
// first lamp. An unknown type has none.
struct LampadeTipo {
    int ingressi = 0;
    int rele = 0;
    int flag = 0;
    bool operator==(const LampadeTipo&) const = default;
};
LampadeTipo LAMPADE_DEL_TIPO(const QString& tipo);

// The module indexes (from 1) drawn from position inizio on: marked modules only, at most one
// page. marcati[m] tells whether module m is shown; index 0 is never a module.
std::vector<int> RIGHE_DA_DISEGNARE(const std::vector<bool>& marcati, int inizio);
// Where drawing starts for a scroll bar value.
inline int INIZIO_PER_SCORRIMENTO(int valore) { return valore / kPassoScorrimento; }
// Top (twips) of the n-th drawn row, n from 1.
inline int ALTO_RIGA(int n) { return ALTEZZA_RIGA * n - 240; }

// The code label of a row: a blank, the module code, two blanks, "KX ", the module type.
QString DIDASCALIA_CODICE(const QString& codiceModulo);

// Colours of the lamps.
QColor COLORE_SPENTA();      // grey: no message yet, relay off, flag
QColor COLORE_RELE_ACCESO(); // red
// An input lamp shows the last value received: released (9) light green, above light red,
// below black.
QColor COLORE_INGRESSO(int valore);

// What an event message does to the input lamps: the sender's number, the input (1..8) and the
// value. Anything but a 13-character kind-8 frame about inputs 1..8 does nothing (valida false).
struct SpiaIngresso {
    bool valida = false;
    QString mittente;
    int ingresso = 0;
    int valore = 0;
};
SpiaIngresso SPIA_INGRESSO(const QString& frame);
// The modules (indexes into codici, from 1; codici[0] unused) whose code begins with the sender.
std::vector<int> MODULI_DEL_MITTENTE(const QStringList& codici, const QString& mittente);

} // namespace service
