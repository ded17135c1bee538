#pragma once
// Writing the module edit buffer back into the project.

#include "store/module_numbers.h"

#include <QString>

namespace project {

// Writes MODULO_IN_MODIFICA into nick, attive and logiche_HW as the module N_CODICE, then marks
// the links it receives for programming, all in one transaction. A new module gets the next
// insertion number no module uses (by points, settings or logic groups; a settings row of its
// own keeps its number), point IDs after the highest and output numbers on its points 9 to 16
// (not for type "28"); an existing one keeps them, and the wizard marks of its stored points
// (nome_wizard, num_wizard: the wizard's own, which tie a point to the object it hosts), and is
// refused when another module's settings or logic row holds its number. A module ESITO_MODULO says was read as existing and now has no
// rows, or was read as new and now has rows, is refused (text 341): the buffer is not what the
// file holds. A save sets ESITO_MODULO "MODULO_ESISTENTE". A new module whose number another live module holds
// (ALTRO_MODULO_SUL_NUMERO) is refused with text 51. TESTO_AGGIUNTIVO is appended to every named logic
// group. Sets ID_MODULO. Returns false, with a message, APERTURA_CONSENTITA "NO" and the project
// unchanged, when the save is refused or the store fails.
bool AGGIUNGI_MODIFICA_MODULO(const QString& N_CODICE, const QString& TESTO_AGGIUNTIVO = QString());

// The same save as one step of a larger write (a merge of many modules): a refusal is shown as
// above and returns false with nothing of the module written, but a store failure is not caught
// here: platform::DbError goes on to the caller with the module's own writes undone, so that the
// caller can undo the whole of its write.
bool SCRIVI_MODULO_IN_SCRITTURA(const QString& N_CODICE, const QString& TESTO_AGGIUNTIVO = QString());

} // namespace project
