#pragma once
// A module's deletion as one step: everything the project names it by goes, or stays as the list
// of store/module_names.h keeps it, and the installer is told what went beyond the module's own
// rows and links. The module editors' deletion and the deletion of a cloned zone's clones both
// take it, each inside its own write.

#include "store/module_names.h"

#include <QString>

namespace links {

// Deletes module `codice` as the list says, column by column: the store's rows
// (store::CANCELLA_MODULO), every link with an end on the module (ELIMINA_COLLEGAMENTI_DEL_MODULO,
// its receivers marked "Pg"), and the DALI lamps that followed a channel no live module drives
// afterwards (SCOLLEGA_LAMPADE_DAI_CANALI, their gateways marked "Pg"). `resoconto` gains what
// the installer is to be told. Run inside the caller's write: false when the store refused (it
// showed why and changed nothing); the link store's failures are thrown.
bool ELIMINA_MODULO_DAL_PROGETTO(const QString& codice, store::ResocontoCancellazione& resoconto);

// Tells the installer, once the deletions are stored, how many DALI lamps lost their channel and
// how many scenarios and paths lost their host with them; nothing when none did.
void AVVISA_CANCELLAZIONE(const store::ResocontoCancellazione& resoconto);

} // namespace links
