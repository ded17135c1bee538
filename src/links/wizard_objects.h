#pragma once
// Wizard objects: a named group of links that the scenario wizard generated in one go (one row
// of table `wizz` per scenario or path), so that it can be listed, opened, regenerated and
// deleted as a whole. A deleted object keeps its row with stato "K": its number is never given
// again and every reader leaves it out.
//
// The links of an object carry its number in num_wizard and, from the scenario wizard,
// opzione_wizard "2" (ON column) or "1" (OFF column); its host point (a virtual input of the
// host module) carries its name and number in nick, nome_wizard and num_wizard.

#include "links/data_lists.h"
#include "links/module_lists.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace links {

// The host point a wizard object's row names: point `campo` (ris2 + 8) of module `codice` (the
// row's `allocato`, blanks trimmed; the point's rows match it in any letter case). An empty code
// when the row names no point (no host, no ordinal above 0).
struct PuntoOspite {
    QString codice;
    qint64 campo = 0;
    bool vuoto() const { return codice.isEmpty(); }
};
PuntoOspite PUNTO_OSPITE(const QString& allocato, const QString& ris2);
// Whether point `p` (one of 13 to 16) is free to host object `numero` (empty for an object not
// yet numbered): the module has it, no row of it carries a name, no live object's row but that
// object's names it, and no link reaches it (received by its output, `campo` - 8, or sent from
// its event, `campo` + 8) but the object's own, those carrying its number. A point free by one of
// these alone is not free: the next object would share a name, a row or a key with what holds it.
bool PUNTO_LIBERO(const PuntoOspite& p, const QString& numero = QString());
// The number of the live object whose row names point `p` (in any letter case of its module's
// code), the lowest when a file written before holds more; empty when none does.
QString OGGETTO_SUL_PUNTO(const PuntoOspite& p);

// Host module code and virtual-input number of the object being created or opened.
extern QString WIZZ_ALLOCATO;
extern QString WIZZ_RIS2;
// The wizard objects of a project being merged: row i (1..NUMERO_WIZZ_MERGE), columns 1 to 6 =
// ID, nome, stato, allocato, ris2, ris3.
extern ListaTesti WIZZ_MERGE;
extern int NUMERO_WIZZ_MERGE;

// The output rows of the scenario window, row j from 1: the OFF and ON check boxes and the
// delay, maximum time and value boxes. Ticking a box or writing a text runs the window's own
// handling of that change.
class RigheScenari {
public:
    virtual ~RigheScenari() = default;
    virtual void setCheck2(int j) = 0;                       // "OFF" column ticked
    virtual void setCheck3(int j) = 0;                       // "ON" column ticked
    virtual void setText4(int j, const QString& text) = 0;   // "T Ritardo", whole seconds
    virtual void setText5(int j, const QString& text) = 0;   // "T Max", whole seconds
    virtual void setText6(int j, const QString& text) = 0;   // "VALORE"
};

// The live objects of kind `tipo` ("SCENARI", "PERCORSI"), in table order: text = name, item
// data = number. The scenario window empties its list and fills it with these.
std::vector<VoceElenco> ELENCO_wizz(const QString& tipo);
// Appends an object of kind `tipo` named after the name box (blanks trimmed) on WIZZ_ALLOCATO /
// WIZZ_RIS2; LINK_NUM_WIZARD = its number, one past the highest ever given.
void ADD_wizz(const QString& Text3, const QString& tipo);
// WIZZ_ALLOCATO and WIZZ_RIS2 of the live object whose number the text holds; unchanged for a
// deleted or unknown object.
void leggi_wizz(const QString& id);
// Names every point `campo` of module `codice`: nick = `nome`, nome_wizard = the name box
// (trimmed), num_wizard = LINK_NUM_WIZARD.
void MODIFICA_nick_per_wizz(const QString& codice, const QString& campo, const QString& nome, const QString& Text3);
// Deletes object `numero` as a whole, all or nothing: its links (each module that received one
// is marked "Pg" with its remaining links), its row (kept as "K"), the name and marks of the
// host point its row names (point ris2 + 8 of module `allocato`, in any letter case, whatever
// marks other writes left on it), and every other link that reaches that point, in whatever form
// (LINK_AL_PUNTO: made to it, leaving its virtual input, a climate function reading it; a key
// linked to it in the link editor: the point is free for the next object, which that key would
// run), comparator partners included; the other links of the host module
// stay. A point another live object's row names too (a file written before each object had a
// point of its own) is left to that object, with its name and marks and the links at it. An
// object deleted before frees nothing; a number without a row, or a row that names no point,
// frees the points its number marks. The confirmation is shown only for an object that has a
// row, and says how many of those other links went: the shutter wizard's fixed number "TA"
// deletes its links silently. An empty number deletes nothing.
void CANCELLA_WIZZ(const QString& numero);
// Deletes every link carrying the wizard number (any text, "TA" included) with the partner of
// each comparator row among them, marking each module that lost a link it received, and its
// remaining links, "Pg". An empty number deletes nothing.
void CANCELLA_LINK_WIZZ(const QString& numeroWizard);
// Appends the rows of WIZZ_MERGE with their numbers shifted past the project's highest, all or
// none; LINK_NUM_WIZARD = that shift. Each live object takes a point of its own on its host
// module, spelt as this project spells it: the point its row names when that is one of 13 to 16
// and free for it (PUNTO_LIBERO) and taken by no object copied before, else the first such one
// of 13 to 16; its row names that point, which carries its name and number. An object whose
// module is not here or has no free point is left out: the texts returned name them ("name
// (module)"). A deleted object's row is kept as it is, so that its number is not given again.
QStringList COPIA_WIZZ();
// Loads the links of object LINK_NUM_WIZARD into output rows 1..righe of the scenario window:
// row j is the output MODULI_SCENARI[j] (code in slot 2, point number in slot 1). Times are
// decoded on the scale the link's first programming string shows; conversions::MODO_TEMPI is
// left as it was.
void CERCA_LINK_NUMERO_WIZZ2(int righe, RigheScenari& vista);

// The confirmation of a deleted object, shown through the common popup.
struct ConfermaPopup {
    QString messaggio;
    int durata = 0;           // ms before it closes by itself
    double sinistra = 0;      // twips
    double alto = 0;
    int dimensioneCarattere = 0;  // point size of the popup's message
};
// Set by the shell at start; tests put a recorder here. Empty: nothing is shown.
void setConfermaWizz(std::function<void(const ConfermaPopup&)> mostra);

} // namespace links
