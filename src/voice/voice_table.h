#pragma once
// The voice command table VOCALI: one row per voice link, a link whose commanding side is a
// virtual voice source and whose receiving side is a point that has a voice command. Every
// programming run empties it and builds it again from the voice fields of the points before it
// sends anything; the run then sends the rows' programming strings, and the gateway copy of the
// project carries the table to the voice gateway.

#include "store/project_db.h"

#include <QString>
#include <vector>

namespace voice {

// "Non ci sono comandi vocali" until a row is appended, then "Tabella comandi vocali é caricata  ".
inline const char* const kNessunComandoVocale = "Non ci sono comandi vocali";
inline const char* const kComandiVocaliCaricati = "Tabella comandi vocali é caricata  ";

// A voice link built with a "00" byte (or a "0" output digit) where its value does not fit the
// frame: the module would take another value than the one the installer gave.
struct PuntoNonCodificabile {
    enum class Motivo { IndiceDimmer, Tempo, Evento, Uscita };
    QString codice;   // the point's module code
    QString filo;     // its numero_filo
    QString comando;  // its voice command as stored
    Motivo motivo = Motivo::Tempo;
};

// What a rebuild did: whether it was stored, why not, how many rows, and the points whose
// strings carry a value that does not fit.
struct EsitoVocali {
    bool riuscito = true;
    QString errore;
    int righe = 0;
    std::vector<PuntoNonCodificabile> nonCodificabili;
};

// Adds the column nick_vocale and the index by ID when missing and deletes every row of VOCALI.
void CANCELLA_ASSOCIAZIONI_VOCALI(platform::Database& db = store::DB_PROGETTO);
// Appends the rows of every voice link, in the order of the points, with their programming
// strings built from the current link record (which it leaves holding the last voice row's
// values, with empty strings). Sets STATO_COMANDI_VOCALI when it appends a row. Does not empty
// the table first: IDs go on from its highest. All its rows or none (a DbError goes on); returns
// the points whose strings carry a value that does not fit.
std::vector<PuntoNonCodificabile> AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW(platform::Database& db = store::DB_PROGETTO);

// The two above as one change: a table that cannot be rebuilt whole stays as it was (and
// STATO_COMANDI_VOCALI with it), and the failure is returned, never thrown.
EsitoVocali RICOSTRUISCI_VOCALI(platform::Database& db = store::DB_PROGETTO);

// One line naming the point and what does not fit, in the language of the text table.
QString DESCRIVI(const PuntoNonCodificabile& p);

// The voice source of the n-th named point (from 1): "00" + block + "/" + index within the block,
// 200 indexes to a block, both as two hexadecimal digits.
QString SORGENTE_VOCALE(int n);

} // namespace voice
