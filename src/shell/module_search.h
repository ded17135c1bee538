#pragma once
// State of the module search and add of the home window and of the opening of a module editor.

#include <QString>

namespace shell {

// The module chosen: 4-character module number + 2-character type, and its type.
extern QString MODULO_CORRENTE;
extern QString TIPO_MODULO_SCELTO;
// "SI" while an opening is allowed; "NO" after a check refused it.
extern QString APERTURA_CONSENTITA;
// -1 after the module editor warned that the type is not supported.
extern int AVVISO_TIPO_MOSTRATO;
// -1 while a module editor is loaded (the editors set and clear it).
extern int EDITOR_APERTO;
// -1 while code selects entries of the search list by code: its click does nothing then.
extern int BLOCCO_COMBO_MODULI;
// Result of the module look-up: "NUOVO_MODULO" or "MODULO_ESISTENTE", and the stored code found.
extern QString ESITO_MODULO;
extern QString CODICE_VERIFICATO;

// Looks for the point rows whose code begins with the first four characters of `codice` (lowest
// ID first) and sets ESITO_MODULO and CODICE_VERIFICATO.
void VERIFICA_MODULO(const QString& codice);

// The first four characters of a typed module number read as a 16-bit signed hexadecimal
// number (8000 to FFFF are negative); -1 when they are not four hexadecimal digits.
int NUMERO_MODULO_DIGITATO(const QString& testo);

} // namespace shell
