#pragma once
// Messages the numbered text table does not hold: the refusals that keep a project file safe.
// Italian or French, following LINGUA like the table itself.

#include <QString>

namespace store {

enum TestoExtra {
    EXTRA_FILE_MANCANTE = 1,      // the project file is not there
    EXTRA_NON_PROGETTO = 2,       // the file is not a project database
    EXTRA_AGGIORNAMENTO = 3,      // the project could not be opened or brought up to date
    EXTRA_CREAZIONE = 4,          // the new project could not be created
    EXTRA_VALORE_LINK = 5,        // a link value its module cannot receive (%1 value, %2-%3 range)
    EXTRA_TROPPI_LINK = 6,        // no link number left in the project
    EXTRA_NUMERO_MODULO = 7,      // a replacing module number that is not four characters
};

QString TESTO_EXTRA(int n);

} // namespace store
