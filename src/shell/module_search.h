#pragma once
// State of the module search and add of the home window and of the opening of a module editor.
// The module chosen (store::MODULO_CORRENTE), the look-up's answer (store::ESITO_MODULO,
// store::CODICE_VERIFICATO from store::VERIFICA_MODULO) and the refusal flag
// (store::APERTURA_CONSENTITA) are the store's, shared with the editors.

#include <QString>

namespace shell {

// Type of the module chosen (characters 5 and 6 of its code).
extern QString TIPO_MODULO_SCELTO;
// -1 after the module editor warned that the type is not supported.
extern int AVVISO_TIPO_MOSTRATO;
// -1 while a module editor is loaded (the editors set and clear it).
extern int EDITOR_APERTO;
// -1 while code selects entries of the search list by code: its click does nothing then.
extern int BLOCCO_COMBO_MODULI;

// The first four characters of a typed module number read as a 16-bit signed hexadecimal
// number (8000 to FFFF are negative); -1 when they are not four hexadecimal digits.
int NUMERO_MODULO_DIGITATO(const QString& testo);

} // namespace shell
