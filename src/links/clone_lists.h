#pragma once
// Cloning copies a template zone (its template modules and the links among them) to a new zone.
// These are the lists the cloning window reads (template bases, the modules of one base, the
// links among the templates, the clones of a zone), the clone marks, and the module lookup of
// the service tool's module analysis.

#include "links/data_lists.h"

#include <QString>
#include <QStringList>

namespace links {

// First index = field, second = entry; (0, 0) the number of modules n, entries 1..n by code:
// 1 Codice, 2 nome, 3 MODO5 (template base).
extern ListaTesti TIPI_BASE;
// The same layout for the modules of one base; the cloning window writes the new module code of
// entry i into field 10.
extern ListaTesti MODELLI_CLONE;
// First index = field, second = entry; (0, 0) the number of links n, entries 1..n by link ID with
// all 40 columns: 0 ID, 1 PROG, 2 identificativoRX, 3 OUT_RX, 4 identificativoTX, 5 IN_TX,
// 6 opzione, 7 modo_, 8 on_, 9 off_, 10 to 15 tempo_on1 to tempo_asp2, 16 notee, 17 Solo_se,
// 18 minuto, 19 ora, 20 giorno, 21 settimana, 22 dato13, 23 stgiu, 24 stsu, 25 tgiu, 26 tsu,
// 27 modo_col, 28 vacc, 29 vspe, 30 vpart, 31 PROG1, 32 PROG2, 33 VOC, 34 NOME_VOCALE,
// 35 num_wizard, 36 opzione_wizard, 37 selezione, 38 SPEC_9, 39 SPEC_10.
extern ListaTesti LINK_TRA_MODELLI;
// One index: entries 1..n the codes of a zone's clones in ascending order; no count, entry 0 empty.
extern ListaTesti CLONI_ZONA;
// First index = field, second = entry: (0, 0) "TROVATO" and (1, 0) the module's type when it
// exists; entry i = its i-th point row: 1 Ris, 2 name. All empty when there is no such module.
extern ListaTesti TIPI_TROVATI;

// Every template module (non-empty MODO5) into TIPI_BASE.
void TIPI_DI_BASE();
// The template modules of the base named exactly so into MODELLI_CLONE; none for an empty name.
void CERCA_BASI(const QString& base);
// The codes of the modules CERCA_BASI lists for `base` now (first six characters), in its order.
QStringList CODICI_BASI(const QString& base);
// Every link whose receiving or commanding module is one of the codes (6-character module codes
// written one after another, compared exactly) into LINK_TRA_MODELLI.
void CERCA_ASS(const QString& codici);
// On the module whose key is the number in `chiave`: ID_clone = `segno`, MODO4 = `blocco`.
// Nothing for a key that is not a whole number or that no module has.
void SEGNA_CLONE(const QString& chiave, const QString& segno, const QString& blocco);
// The modules whose ID_clone is `segno` into CLONI_ZONA; none for an empty mark.
void CERCA_CLONI(const QString& segno);
// The live module whose number is `numero` (four hexadecimal characters, either case) into
// TIPI_TROVATI; any other text finds no module.
void TIPO_DI_MODULO(const QString& numero);

} // namespace links
