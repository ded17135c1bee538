#pragma once
// The voice command table VOCALI: one row per voice link, a link whose commanding side is a
// virtual voice source and whose receiving side is a point that has a voice command. Every
// programming run empties it and builds it again from the voice fields of the points before it
// sends anything; the run then sends the rows' programming strings, and the gateway copy of the
// project carries the table to the voice gateway.

#include <QString>

namespace voice {

// "Non ci sono comandi vocali" until a row is appended, then "Tabella comandi vocali é caricata  ".
inline const char* const kNessunComandoVocale = "Non ci sono comandi vocali";
inline const char* const kComandiVocaliCaricati = "Tabella comandi vocali é caricata  ";

// Adds the column nick_vocale when it is missing and deletes every row of VOCALI.
void CANCELLA_ASSOCIAZIONI_VOCALI();
// Appends the rows of every voice link, in the order of the points, with their programming
// strings built from the current link record (which it leaves holding the last voice row's
// values, with empty strings). Sets STATO_COMANDI_VOCALI when it appends a row. Does not empty
// the table first: IDs go on from its last row.
void AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();

// The voice source of the n-th named point (from 1): "00" + block + "/" + index within the block,
// 200 indexes to a block, both as two hexadecimal digits.
QString SORGENTE_VOCALE(int n);

} // namespace voice
