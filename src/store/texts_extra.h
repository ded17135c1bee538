#pragma once
// Messages the numbered text table does not hold (the refusals that keep a project file safe,
// unusable settings typed by the installer), in the language of LINGUA like the table itself.

#include <QString>

namespace store {

enum TestoExtra {
    EXTRA_FILE_MANCANTE = 1,      // the project file is not there
    EXTRA_NON_PROGETTO = 2,       // the file is not a project database
    EXTRA_AGGIORNAMENTO = 3,      // the project could not be opened or brought up to date
    EXTRA_CREAZIONE = 4,          // the new project could not be created
    EXTRA_INDIRIZZO_LAN = 5,      // LAN address or TCP port that cannot be used
    EXTRA_VALORE_LINK = 6,        // a link value its module cannot receive (%1 value, %2-%3 range)
    EXTRA_TROPPI_LINK = 7,        // no link number left in the project
    EXTRA_NUMERO_MODULO = 8,      // a replacing module number that is not four characters
    EXTRA_NUMERO_BASSO = 9,       // a typed module number below hexadecimal 14 (or with the top bit set)
    EXTRA_EDITOR_ASSENTE = 10,    // the editor of this module type is not available yet
    EXTRA_PREFERENZE_NON_SALVATE = 11,  // the preferences could not be written to the project
};

QString TESTO_EXTRA(int n);

} // namespace store
