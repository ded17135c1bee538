#pragma once
// Deleting a module, giving it a new code, and the duplicate check of point names.

#include "store/module_names.h"

#include <QString>

namespace store {

// "SI" when the last CERCA_UGUALE found the name on another live point of the same direction.
extern QString ESITO_CERCA_UGUALE;

// Deletes the module MODULO_CORRENTE.
bool CANCELLA_MODULO();
// Deletes module `codice` (any letter case) from every column of the store that the list of
// store/module_names.h names it in, as that list says: its point rows stay as an emptied slot of
// type "FF" (IDs, n_ins, campo, numero_filo, testo and output numbers kept), its settings, logic
// and infrared rows go (every one of the code, also when the code has no point rows), the
// scenarios and paths it hosts are marked deleted under the slot's code, and the derived tables
// are emptied. The links and the DALI lamps are the link store's (links::ELIMINA_MODULO_DAL_PROGETTO
// does all of it). `resoconto`, when given, gains what the installer is to be told. Returns
// false, with a message and nothing changed, when the store fails.
bool CANCELLA_MODULO(const QString& codice, ResocontoCancellazione* resoconto = nullptr);
// Gives the module COD_V (any letter case) the code COD_N in every column of the store that the
// list names it in (its points, settings, logic, infrared codes, the objects it hosts; the
// derived tables are emptied); the links are the link store's (links::AGGIORNA_NUMEROMODULO_NEI_LINK).
// Returns false, with a message and nothing changed, when the store fails.
bool SOSTITUSCI_MODULO(const QString& COD_V, const QString& COD_N);
// Whether the name RICERCA (exactly as typed) is borne by another live point of direction TIPO
// ("INPUT": points 1..8, "OUTPUT": points 9 and up, else any) than point `filo` of MODULO.
void CERCA_UGUALE(const QString& RICERCA, const QString& MODULO, const QString& TIPO, int filo);

} // namespace store
