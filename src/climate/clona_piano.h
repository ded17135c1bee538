#pragma once
// Cloning a zone without widgets: which modules and which links a clone of the template modules
// of one type creates, the checks of the typed new numbers, the run that writes them and the
// delete of a zone's clones. Each write is one change of the project: all of it or nothing.
//
// The run and the delete use the shared module edit buffer and current-link record as the
// store's routines need them, and put both back as they found them: a module editor or the link
// editor may be open beside the cloning window.

#include "store/module_snapshot.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace climate {

// Puts back, when it goes, the edit buffer, the current-link record (with the colour-channel
// lists and the store's results), the chosen module type and the link editor's receiver, as they
// were when it was made.
class StatoCondivisoProtetto {
public:
    StatoCondivisoProtetto();
    ~StatoCondivisoProtetto();
    StatoCondivisoProtetto(const StatoCondivisoProtetto&) = delete;
    StatoCondivisoProtetto& operator=(const StatoCondivisoProtetto&) = delete;

private:
    struct Copia;
    std::unique_ptr<Copia> copia_;
};

// The zone the clones go into: its ID and its label (name, a blank, number).
struct ZonaClone {
    QString id;
    QString etichetta;
};

// One template and the 8 characters typed for its clone (its code, then the check code): the
// one place the clone's code is taken from, for its module and its links alike.
struct ModelloClone {
    QString codice;
    QString nome;
    QString digitato;
    QString nuovoCodice() const { return digitato.left(6); }
};

// Why a typed new number is refused.
enum class RifiutoCodice {
    Nessuno,
    NonEsadecimale,  // not 8 hexadecimal characters (a pasted text)
    TipoDiverso,     // text 40
    CodiceErrato,    // text 50 titled 49
    NumeroInUso,     // text 41 titled 49: a module of the project has the number
    Ripetuto,        // text 41 titled 49: another row has the same number
};

// Checks the 8 characters typed for a clone of a template of type `tipoModello` (2 characters):
// type, check code (outside technician mode, whatever the number), the project's modules (any
// type, the settings rows and the live point rows) and the numbers of the other rows (`altri`,
// 6-character codes). Leaves the shared edit buffer as it found it.
RifiutoCodice VERIFICA_CODICE_CLONE(const QString& testo, const QString& tipoModello, bool tecnico, const QStringList& altri);
// The text table number of a refusal and its title (0 when none).
int TESTO_RIFIUTO(RifiutoCodice r);
int TITOLO_RIFIUTO(RifiutoCodice r);

// Most templates one clone may have: the window shows one row per template.
inline constexpr int kMaxModelliClone = 20;

// The columns of a link, in the order of links::LINK_TRA_MODELLI (0 ID ... 39 SPEC_10).
using ColonneLink = std::array<QString, 40>;
inline constexpr int kColonneLink = 40;
// Column numbers the plan and its tests read.
enum ColonnaLink {
    L_ID = 0, L_PROG = 1, L_RX = 2, L_OUT_RX = 3, L_TX = 4, L_IN_TX = 5, L_MODO = 7, L_NOTEE = 16, L_GIORNO = 20, L_PROG1 = 31, L_PROG2 = 32, L_VOC = 33,
    L_NOME_VOCALE = 34, L_NUM_WIZARD = 35, L_OPZIONE_WIZARD = 36,
};

struct ModuloDaCreare {
    QString modello;           // the template's code
    QString codice;            // the clone's code
    store::ModuloInModifica contenuto; // the edit buffer to store under `codice`
};

// What a new link keeps in notee. The template link's notee is the row of the point it names
// (its commanding point); the new link names the same point as the clone sees it: a template's
// point by the clone's row of the same field, the gateway channel the template link came from by
// the zone's own channel, any other point by its own row. Those rows exist only once the clones
// are written, so the plan says which point, and the run finds its row.
struct NoteeClone {
    QString testo;    // kept as it is while `codice` is empty: a notee that names no row, or a row outside the clones
    QString codice;   // otherwise the row of point `campo` of this module (a gateway channel: its number `filo`)
    qint64 campo = 0;
    qint64 filo = 0;
};

// A plan: the modules and the links to create, or why there can be none.
struct PianoClone {
    std::vector<ModuloDaCreare> moduli;
    // The current-link record of each new link, in the columns' order. The columns the store
    // fills (ID, PROG, PROG1, PROG2, VOC, num_wizard, opzione_wizard) are empty, and so is notee:
    // `notee` says, link by link, which row the run writes there.
    std::vector<ColonneLink> link;
    std::vector<NoteeClone> notee;
    QString rifiuto;  // the message; empty when the plan can run
};

// Works out the clone of `modelli` into `zona`: reads each template (its points, settings and
// logic groups: COPIA_MODULI_CLONE) and every link that touches one of them
// (COPIA_COLLEGAMENTI_CLONE, AGGIUNGI_LINK_CLONE). Checks every new code again (as typed,
// type, check code, not in the project, not twice), the number of templates, and the gateway
// channel a link from a gateway channel needs. Leaves the shared buffer and record as found.
PianoClone PIANO_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, bool tecnico);

// The plan's steps, each leaving the shared buffer and record as found and returning why there
// can be no plan (empty when there can).
// Each template read whole (points, settings, logic groups) as its clone's edit buffer: the
// clone's code on every point, its point names and its name extended by the zone's label, no
// template mark, stored as a new module. ESEGUI_PIANO stores them, each marked a locked clone.
QString COPIA_MODULI_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, std::vector<ModuloDaCreare>& moduli);
// Every link that touches a template (CERCA_ASS), in ascending ID, with a comparator row's
// partner brought along beside it, each made by AGGIUNGI_LINK_CLONE, and beside each what its
// notee names (NoteeClone). Refused, naming the link, when a row that names its point by notee
// (a comparator's setter row, a climate function's reading or setting row) keeps a row that is
// no point it can come from: which point of the clone it should name cannot be told.
QString COPIA_COLLEGAMENTI_CLONE(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, std::vector<ColonneLink>& link,
                                 std::vector<NoteeClone>& notee);
// One link re-created for the clone: each end renumbered (RINUMERA_CODICE_CLONE); a command
// from a gateway channel comes from the zone's own channel (none when the zone's ID is no channel
// 1 to 255); the columns the store fills, and notee, emptied. ESEGUI_PIANO writes it with
// AGGIUNGI_LINK, notee as the plan's NoteeClone says and the read-back times equal to its own.
std::optional<ColonneLink> AGGIUNGI_LINK_CLONE(const ColonneLink& modello, const std::vector<ModelloClone>& modelli,
                                               const ZonaClone& zona);

// A link end moved to its clone: the identifier (code, "/", point) whose code is a template's
// gets the clone's code; any other stays as it is.
QString RINUMERA_CODICE_CLONE(const QString& identificativo, const std::vector<ModelloClone>& modelli);

// Writes the plan as one change: each module (marked as a locked clone of the zone), each link
// (notee the row of the point its NoteeClone names), the zone's cloned mark. Throws on any
// failure, with nothing written: links::LinkRefused (also for a point of the plan that has no
// row), platform::DbError, or ScritturaRifiutata when a store routine refused and already said why.
struct ScritturaRifiutata {};
void ESEGUI_PIANO(const PianoClone& piano, const ZonaClone& zona);

// "Esegui": the plan and its run, for the zone of `zona`'s ID with the label it has now; shows why
// when nothing was written and returns false.
bool CLONA_ZONA(const std::vector<ModelloClone>& modelli, const ZonaClone& zona, bool tecnico);

// Deletes every clone of zone `zonaId` as a module editor deletes its module
// (links::ELIMINA_MODULO_DAL_PROGETTO: rows left as emptied slots, every link touching them, the
// objects they host, the DALI lamps left without a channel), then clears the zone's cloned mark:
// one change. Tells, once stored, how many lamps and objects went; shows why and returns false,
// with nothing changed, on a failure.
bool CANCELLA_ZONA_CLONATA(const QString& zonaId);

} // namespace climate
