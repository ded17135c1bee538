#pragma once
// The project's own copy of the infrared codes given to its emitter modules (type "07"): table
// MESSAGGI_IR, one row per code, grouped by emitter (CODICE) and function number (FILTRO). The
// assignment window reads and writes it only through these routines; the emitter upload reads it
// on its own.

#include <QString>
#include <QStringList>

#include <vector>

namespace infrared {

// The emitter selected in the assignment window (6-character module code).
extern QString EMETTITORE_CORRENTE;
// The highest function number of EMETTITORE_CORRENTE as stored, "0" without codes; set only by
// CERCA_ULTIMO_FILTRO, so every code of one add operation shares the number after it.
extern QString ULTIMO_FILTRO;
// -1 when CERCA_MODULI_EMETTITORI listed at least one emitter, 0 otherwise.
extern int EMETTITORI_TROVATI;

// What a grid shows: its columns (header texts and widths in twips) and its rows, cell by cell.
// No columns: the grid keeps the columns it had and only loses its rows.
struct GrigliaIr {
    QStringList intestazioni;
    std::vector<int> larghezze;
    std::vector<QStringList> righe;
};

// The items of the emitter list, in ascending module code: code, two blanks, module name.
// Sets EMETTITORI_TROVATI.
QStringList CERCA_MODULI_EMETTITORI();
// Sets ULTIMO_FILTRO for EMETTITORE_CORRENTE (the highest by numeric value of FILTRO).
void CERCA_ULTIMO_FILTRO();
// The two characters that end a code's SEQ4 after its function number: the value the code sets,
// as the bus encodes it for its function type (`tipo`, the library's TIPO).
QString CODICE_VALORE(const QString& tipo, const QString& valore);
// Copies row n (1 to its count) of CODICI_LIBRERIA into MESSAGGI_IR for EMETTITORE_CORRENTE under
// function number ULTIMO_FILTRO + 1. A library code the emitter has already is skipped. True when
// a row was added.
bool AGGIUNGI_A_PROGETTO(int n);
// The add operation of the assignment window: every row of CODICI_LIBRERIA whose function text
// begins as `funzione` does (first 9 characters) added under one new function number, all in one
// write. CERCA_ULTIMO_FILTRO runs first. The number of rows added.
int AGGIUNGI_FUNZIONE(const QString& funzione);
// Deletes every code of EMETTITORE_CORRENTE.
void SVUOTA_IR();
// The codes of emitter `codice` by ID, as the assignment window's grid shows them.
GrigliaIr PROGETTO_IN_GRIGLIA(const QString& codice);

} // namespace infrared
