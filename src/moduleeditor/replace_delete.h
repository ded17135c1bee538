#pragma once
// Replacing the module in the editor by another physical module (a new serial number) and
// deleting it, each as one change of the project: all of it or, with a message, nothing.

#include <QString>

namespace platform {
class Form;
}

namespace moduleeditor {

// What a typed serial number (8 hex digits: module code, then its check code) allows.
enum class EsitoNumero {
    Incompleto,    // fewer than 8 characters: wait for more
    TipoDiverso,   // not the module's type (a type 47 may become 14): text 40
    CodiceErrato,  // check code wrong, outside technician mode: text 50 titled 49
    NumeroInUso,   // a module that is not deleted has the number: text 41
    Valido,
};
// Checks the serial number typed to replace the module `corrente`. The number-in-use test reads
// the project and changes nothing of the edit buffer.
EsitoNumero VERIFICA_SOSTITUZIONE(const QString& testo, const QString& corrente, bool tecnico);

// Moves the module `vecchio` (an editor's own module) to the code `nuovo` (6 characters) as one
// change: every column the list of what names a module gives (store/module_names.h) names the new
// code afterwards, the links' programming strings carrying its number. Marks for programming the
// module, its links and every module that receives a link from it. Sets
// moduleeditor::NUOVO_NUMERO_MODULO. On failure shows why, sets store::APERTURA_CONSENTITA "NO"
// and leaves the project as it was.
bool SOSTITUISCI_MODULO_E_LINK(const QString& vecchio, const QString& nuovo);

// Deletes the module `codice` as one change, as the list of what names a module says
// (links::ELIMINA_MODULO_DAL_PROGETTO): its rows become an "FF" slot, its settings, logic and
// infrared codes go, every link it sends or receives goes (the modules that lost a link they
// received are marked for programming), the scenarios and paths it hosts are deleted, and a
// multiple dimmer's private channels that no module drives afterwards leave the DALI lamps that
// followed them (their gateways marked). A message says how many lamps and objects went. On
// failure shows why, sets store::APERTURA_CONSENTITA "NO" and changes nothing.
bool ELIMINA_MODULO_E_LINK(const QString& codice);

// The question before a module editor deletes its module (text 91 titled 55). True on Yes while
// `finestra` is still loaded; No sets store::APERTURA_CONSENTITA "NO". A window closed while the
// question was up (by its automatic save, which let its opener go on) deletes nothing behind its
// back.
bool CONFERMA_ELIMINAZIONE(platform::Form* finestra);

} // namespace moduleeditor
