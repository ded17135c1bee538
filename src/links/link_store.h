#pragma once
// The link store: one row of `associazioni` per link. Searches, the reader that loads a link into
// the current-link record, the writers, the deletions and the needs-programming marks "Pg".
//
// Every routine works on the open project store::DB_PROGETTO and leaves its last query in
// store::RS_CORRENTE (TESTA_EVENTO uses store::RS_AUSILIARIO). Values are always bound, never
// put into SQL text. Each writer stores all its rows and marks or nothing; a caller that writes
// several links as one change (replacing a link, the three rows of an RGB output, a comparator's
// pair) wraps them in SCRITTURA_UNICA so that they too are stored all together or not at all.

#include "links/link_record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <stdexcept>

namespace links {

// A link the store will not write, with the text to show the installer. Nothing was changed.
class LinkRefused : public std::runtime_error {
public:
    explicit LinkRefused(const QString& message);
    QString text() const { return QString::fromStdString(what()); }
};

// Runs `work` so that all its writes are stored together or, when it throws, none of them: it is
// platform::Database::Transaction on the project, so it nests (inside another one or inside a
// caller's transaction) and, when it is the outermost and its commit fails, nothing of it is
// stored and DbError is thrown.
void SCRITTURA_UNICA(const std::function<void()>& work);

// --- Search and reading ---------------------------------------------------------------------

// The link between LINK_IDENTIFICATIVO_RX and LINK_IDENTIFICATIVO_TX: ESITO_CERCA_LINK "NUOVO",
// "ESISTE_GIA", or "IMPOSTA" when it is a comparator's second row; ID_LINK its ID or 0.
void CERCA_LINK_E();
// Any link to the receiving point LINK_IDENTIFICATIVO_RX ("NUOVO" or "ESISTE_GIA").
void CERCA_LINK_SPEC();
// Loads the link of the pair into the record (ESITO_LEGGI_LINK "NUOVO" or "ESISTE_GIA"); for an
// RGB receiver (linkeditor::TIPOLOGIA_UTILIZZATORE "RGB") also its two other colour channels.
void LEGGI_ASSOCIAZIONE();
// MODO_LINK_LETTO = modo_ of link `id`, empty when there is none.
void DATI_DEL_LINK(int id);
// PUNTO_IN_USO = "SI" when the point commands a link (never cleared here).
void CERCA_IN_SE_COLLEGATO(const QString& identificativo);
// PUNTO_IN_USO = "SI" when the point receives a link, else empty.
void CERCA_OUT_SE_COLLEGATO(const QString& identificativo);
// The events through which input n (1 to 8) of a module of type `tipo` commands a link: the
// input's own and those the module sends for it besides (n + 8, n + 56, n + 64, n + 72; n + 200 on
// type 0C).
QList<int> EVENTI_INGRESSO(int n, const QString& tipo);
// NOTA_EVENTO = the "no longer available" text unless a link to output `uscita` of the module
// (first six characters of `identificativo`, cut in the caller's variable) carries an event flag.
void TESTA_EVENTO(QString& identificativo, const QString& uscita);

// --- Writing, deletion and marks ------------------------------------------------------------

// Adds the link held in the record, with its programming strings, and marks its receiving module
// and that module's links "Pg". Wizard number "0" stores no wizard (both arguments emptied).
// Throws LinkRefused, writing nothing, when a value cannot be encoded for the receiver or the
// project has no link number left. A new link takes the highest ID + 1; the rows of an RGB output
// and of a comparator, added one right after the other, take consecutive IDs. Once the numbers
// above the highest have run out, a free number below is taken where those rows still fit one
// after the other; a row of such a group that cannot follow its first row is refused, and the
// caller's write with it.
void AGGIUNGI_LINK(QString& numeroWizard, QString& opzioneWizard);
// One link row of another project, slots 1 to 39 = columns PROG to SPEC_10.
extern std::array<QString, 41> RIGA_MERGE;
// The names of those 39 columns, slot k in element k - 1.
extern const std::array<const char*, 39> COLONNE_RIGA_MERGE;
// Appends RIGA_MERGE as a new link, unchanged.
void MERG_ASSOCIAZ();
// Deletes link `id` and marks its receiving module and that module's remaining links "Pg".
// An ID that no row has changes nothing.
void CANCELLA_LINK(int id);
// Deletes every link of a wizard object, as the bulk deletions below.
void CANCELLA_LINK_WIZZ(int numeroWizard);
// Delete every link whose receiving (or commanding) point is `identificativo`; ESITO_LEGGI_LINK
// and ID_LINK tell what was found.
void CANCELLA_ASSOCIAZIONE_MAT(const QString& identificativo);
void CANCELLA_CHI_USA_MAT(const QString& identificativo);
void CANCELLA_CHI_ATTIVA_MAT(const QString& identificativo);
// Deletes every link that the module (any letter case) receives or commands: the ends the list of
// store/module_names.h says a link goes with.
void ELIMINA_COLLEGAMENTI_DEL_MODULO(const QString& codice);
// The bulk deletions above (and CANCELLA_LINK_WIZZ) also delete the partner of every comparator
// row they remove (links/comparator_pairs.h), whatever point the partner comes from, and mark
// each module that lost a link it received, and its remaining links, "Pg": a "changed parts
// only" run resets exactly the marked modules, so an unmarked module would keep the deleted link
// in its memory.

// attive.Modificato = "Pg" for the module (nothing when it has no settings row).
void MARCA_Pg(const QString& codice);
// PROG = "Pg" on every link the module receives; NUMERO_RECORD = rows of the link table.
void MARCA_ASS(const QString& codice);

// --- Descriptions ---------------------------------------------------------------------------

// DESCRIZIONE_LINK = the text of link `id` for the installer; ESITO_CERCA_LINK says whether it exists.
void CERCA_LINK_PER_ID(int id);
// TESTO_PER_SERVICE = the kind of the commanding event of link `id`.
void INFO_PER_SERVICE(double& id);

// --- Renumbering, repair and voice names ----------------------------------------------------

// Carries module `vecchio` (any letter case) to moduleeditor::NUOVO_NUMERO_MODULO (its first four
// characters the new number, the next two the new type; the old type when it has none) in every
// column of the link table that the list of store/module_names.h names a module in: the ends it
// receives and commands by, and its number in their programming strings where their layout
// carries it (buslink::CAMBIA_NUMERO_NELLA_STRINGA), the rest of each string as stored. Throws
// LinkRefused, changing nothing, when the new number is not four characters.
void AGGIORNA_NUMEROMODULO_NEI_LINK(const QString& vecchio);
// NOME_VOCALE = `nome` on every link received by the point.
void AGGIORNA_NOME_VOCALE(const QString& identificativo, const QString& nome);
// Copies the module numbers of PROG1 into a non-empty PROG2 on links to type-05 modules.
void RIPARA();

} // namespace links
