#pragma once
// Deleting a module, giving it a new code, and the duplicate check of point names.

#include <QString>

namespace store {

// "SI" when the last CERCA_UGUALE found the name on another live point of the same direction.
extern QString ESITO_CERCA_UGUALE;

// Deletes the module MODULO_CORRENTE: its point rows stay as an emptied slot of type "FF" (IDs,
// n_ins, campo, numero_filo, testo and output numbers kept), and every attive and logiche_HW row
// of its code goes, also when the code has no point rows. Returns false, with a message and
// nothing changed, when the store fails.
bool CANCELLA_MODULO();
// The same for the module `codice`, whatever the shared code says.
bool CANCELLA_MODULO(const QString& codice);
// Gives the module COD_V the code COD_N in nick, attive and logiche_HW; nothing else changes.
// Returns false, with a message and nothing changed, when the store fails.
bool SOSTITUSCI_MODULO(const QString& COD_V, const QString& COD_N);
// Whether the name RICERCA (exactly as typed) is borne by another live point of direction TIPO
// ("INPUT": points 1..8, "OUTPUT": points 9 and up, else any) than point `filo` of MODULO.
void CERCA_UGUALE(const QString& RICERCA, const QString& MODULO, const QString& TIPO, int filo);

} // namespace store
