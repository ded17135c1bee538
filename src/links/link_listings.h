#pragma once
// Lists of the links that touch one point, seen from one end, as rows of COMANDATI_COMANDANTI.

#include <QString>
#include <vector>

namespace links {

// Row 0, column 0: the number of links found as text ("0" and no other row when none).
// Rows 1..n, columns 0..8, one link each in ascending link ID.
//  after LEGGI_CHI_LO_COMANDA: 1 identificativoTX, 2 commanding point's name, 3 opzione,
//                              4 nick.ID of the commanding point (2 and 4 empty without a point)
//  after LEGGI_I_COMANDATI:    1 identificativoRX
extern std::vector<std::vector<QString>> COMANDATI_COMANDANTI;

// The links that drive the receiving point `identificativo` (module code + "/" + output).
// Uses a cursor of its own, so a caller walking store::RS_CORRENTE keeps its row.
void LEGGI_CHI_LO_COMANDA(const QString& identificativo);
// The receivers of the commanding point `identificativo`; works on store::RS_AUSILIARIO.
void LEGGI_I_COMANDATI(const QString& identificativo);

} // namespace links
