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
    EXTRA_MODULO_NON_SALVATO = 6, // the module could not be written (nothing of it was)
    EXTRA_NUMERO_PUNTI = 7,       // the edit buffer holds no usable number of points
    EXTRA_MODULO_NON_MODIFICATO = 8, // delete or replacement not done (nothing was changed)
    EXTRA_COPIA_GATEWAY = 9,      // the gateway copy or its tables could not be written
};

QString TESTO_EXTRA(int n);

} // namespace store
