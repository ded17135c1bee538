#pragma once
// Small reads and writes of single columns for one window each: the module editor's
// duplicate-name check, a module's logic groups for the ladder view, the climate window's note
// and special value of a point, the multiple-dimmer channels the DALI window offers, the point
// names of the module the service tool analyses, and the clearing of every needs-programming mark.

#include "links/data_lists.h"
#include "links/module_lists.h"
#include "store/entry_check.h"

#include <QString>
#include <set>
#include <vector>

namespace links {

// "SI" once CERCA_DOPPI found a duplicated name, else "NO".
extern QString NOME_DUPLICATO;
// The module number (four characters) typed in the service tool for its module analysis.
extern QString MODULO_IN_ANALISI;
// One index: the point names of MODULO_IN_ANALISI in entries 1..n (entry 0 empty, no count).
extern ListaTesti NOMI_TROVATI;

// The name boxes to colour red (box numbers from 1) of the module editor's two families: output
// names Text1 and input names Text2.
struct NomiDoppi {
    std::set<int> Text1;
    std::set<int> Text2;
};
// Duplicate names among the output name boxes and, apart, among the input name boxes: element
// k - 1 of each list is the text of box k. Names are compared exactly; empty boxes never
// duplicate each other; a box of one family is never compared with one of the other. Sets
// NOME_DUPLICATO.
NomiDoppi CERCA_DOPPI(const std::vector<QString>& Text1, const std::vector<QString>& Text2);

// store::GRUPPI_LOGICA, AZIONE_LOGICA, NOME_LOGICA (entries 1 to 4) from the module's logic
// groups, emptied first; store::LOGICHE_PRESENTI = "SI" when the module has them, else unchanged.
void LEGGI_LOGICA(const QString& codice);
// testo of the point whose nick.ID the key holds = the note; nothing for a key no point has.
void SCRIVI_NOTE(const QString& chiave, const QString& nota);
// Spec of the point `id` = store::SPEC_PUNTO; nothing when there is no such point.
void MODIFICA_CAMPO_VGW(int id);
// The items the DALI window appends to its list of inputs: the outputs (points 9 to 16) of the
// type-68 modules, then of the type-69 modules, by ID; text = the name or "---------", item
// data = numero_filo (+ 8 for type 69).
std::vector<VoceElenco> CARICA_DIMMER_MULTIPLI();
// The same entries, each with the output row it shows (its ID, module, point, name and kind), so
// that a pick can be checked against the file (store::PUNTO_ANCORA_COME_ELENCATO).
struct CanaleDimmer {
    VoceElenco voce;
    store::VocePunto punto;
};
std::vector<CanaleDimmer> CANALI_DIMMER_ELENCATI();
// The private DALI channels the live multiple-dimmer modules drive: the item data of
// CARICA_DIMMER_MULTIPLI.
std::set<int> CANALI_DIMMER_PILOTATI();
// The modules whose outputs CARICA_DIMMER_MULTIPLI lists (types 68 and 69), codes in capitals.
QStringList MODULI_DIMMER_MULTIPLI();
// Every lamp (a point of kind "DALI" of a live gateway) whose Spec is one of `canali` follows no
// channel any more (Spec emptied, as the DALI window's unlink leaves it), and its gateway is
// marked "Pg". Returns how many lamps. Run inside the caller's write.
int SCOLLEGA_LAMPADE_DAI_CANALI(const std::set<int>& canali);
// Every lamp whose channel no live multiple-dimmer module drives (not in CANALI_DIMMER_PILOTATI)
// follows no channel any more, as SCOLLEGA_LAMPADE_DAI_CANALI leaves it. Returns how many lamps.
// Run inside the caller's write.
int SCOLLEGA_LAMPADE_NON_PILOTATE();
// NOMI_TROVATI = the names of the points of the live module MODULO_IN_ANALISI, by ID; nothing
// for a text that is not four hexadecimal characters.
void CERCA_NOMI();
// Clears every "Pg" mark of the modules and the links, all together.
void PIPPO_CANCELLA();
// Do nothing; kept for their callers.
void AGGIUNGI_ASS();
void PER_VGW(int id);

} // namespace links
