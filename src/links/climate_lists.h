#pragma once
// The lists the climate window reads: its PID functions (calculation points 35 to 42), the
// outputs a PID may drive, and, per PID, the links its output event sends and the links that
// enable it. The windows read them by position, so each layout below is fixed.

#include "links/data_lists.h"
#include "links/module_lists.h"

#include <QString>
#include <vector>

namespace links {

// First index = field, second = entry k (from 0), entry k belonging to item k of the PID box;
// no count. Fields: 0 nick.ID, 1 name, 2 numero_filo, 3 tipologia, 4 empty, 5 Ris, 6 codice,
// 7 testo (the PID's note).
extern ListaTesti LISTA_PID;
// First index = field, second = entry; (0, 0) the number of outputs n, entries 1..n by ID:
// 0 nick.ID, 1 name, 2 numero_filo, 3 tipologia, 4 Ris, 5 empty, 6 codice, 7 empty.
extern ListaTesti LISTA_OUT;
// First index = entry, second = field; (0, 0) the number of links n, entries 1..n by link ID:
// 1 nick.ID and 2 name of the other point, 3 identificativoRX, 4 OUT_RX, 5 on_, 6 off_, 7 modo_,
// 8 Solo_se, 9 empty, 10 to 15 tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1,
// tempo_asp2, 16 settimana, 17 giorno, 18 modo_col, 19 vacc, 20 Ris of the other point ("N" in
// ATTIVATORI_ESTATE), 21 ora; the two enabling lists also 22 identificativoTX, 23 opzione,
// 24 notee, 25 NOME_VOCALE.
extern ListaTesti USCITE_PID;
extern ListaTesti ATTIVATORI_ESTATE;
extern ListaTesti ATTIVATORI_INVERNO;

// Rebuilds LISTA_PID with the named calculation points of live modules by name, and returns the
// items of the PID box in the same order (item data 0), or the single item "Nessuna
// disponibile" with item data -100 when there is none.
std::vector<VoceElenco> CARICA_LISTA_PID();
// Rebuilds LISTA_OUT with the named outputs of kind RELE, RELEV, RELEFn or DIMMER.
void CARICA_LISTA_OUT();
// The links the PID's output event (module code + "/" + point + 124) sends, without those to
// calculation points 35 to 42, into USCITE_PID. ESITO_LEGGI_LINK "NUOVO" when the event sends no
// link (the list is then left as it was), else "ESISTE_GIA".
void LEGGI_COLLEGAMENTI_PID(const QString& identificativoTX);
// Every link to the enabling flag (summer or enabling flag) into ATTIVATORI_ESTATE, and to the
// winter flag into ATTIVATORI_INVERNO; ESITO_LEGGI_LINK as above.
void LEGGI_COLLEGAMENTI_PID2(const QString& identificativoRX);
void LEGGI_COLLEGAMENTI_PID3(const QString& identificativoRX);

} // namespace links
