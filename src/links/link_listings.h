#pragma once
// Lists of the links that touch one point, seen from one end: the entries of the link editor's
// LISTA_COMANDATI (links/editor_lists.h) and the rows of COMANDATI_COMANDANTI.
//
// A point identifier is compared as a value: equal to the one given, letters in either case
// (module codes are typed in any case), no character of it taken as a wildcard.

#include <QString>
#include <vector>

namespace links {

// Row 0, column 0: the number of links found as text ("0" and no other row when none).
// Rows 1..n, columns 0..8, one link each in ascending link ID.
//  after LEGGI_CHI_LO_COMANDA: 1 identificativoTX, 2 commanding point's name, 3 opzione,
//                              4 nick.ID of the commanding point (2 and 4 empty without a point)
//  after LEGGI_I_COMANDATI:    1 identificativoRX
extern std::vector<std::vector<QString>> COMANDATI_COMANDANTI;

// The points that the commanding point `identificativo` drives, appended to LISTA_COMANDATI in
// ascending link ID with the link ID as item data: "Messaggio di " / "Canale DMX di " + the module's
// name for message and DMX modules, else the name of the receiving point. Walks store::RS_CORRENTE.
void LEGGI_COLLEGAMENTI(const QString& identificativo);
// The same for every point of the touch-pad module whose code begins `identificativo`; a DMX
// receiver is named by its channel's point.
void LEGGI_COLLEGAMENTI_GESTURE(const QString& identificativo);
// The links that drive the receiving point `identificativo` (module code + "/" + output).
// Uses a cursor of its own, so a caller walking store::RS_CORRENTE keeps its row.
void LEGGI_CHI_LO_COMANDA(const QString& identificativo);
// The receivers of the commanding point `identificativo`; works on store::RS_AUSILIARIO.
void LEGGI_I_COMANDATI(const QString& identificativo);
// All four set store::NUMERO_RECORD to the number of links found, and leave it as it was when
// they find none.

} // namespace links
