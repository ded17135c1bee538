#include "store/loaded_project.h"

#include "platform/dialogs.h"
#include "platform/form.h"
#include "store/mdiform1.h"
#include "store/project_db.h"
#include "store/texts_extra.h"

namespace store {

ProgettoCaricato::ProgettoCaricato() : apertura_(DB_PROGETTO.isOpen() ? DB_PROGETTO.Serial() : 0) {}

bool ProgettoCaricato::aperto() const { return apertura_ != 0 && DB_PROGETTO.isOpen() && DB_PROGETTO.Serial() == apertura_; }

bool ProgettoCaricato::ancoraAperto(platform::Form* finestra) const {
    if (aperto()) return true;
    // The window goes first, so that nothing of it can be clicked while the message waits.
    const QString nome = MDIForm1::NOME_FINESTRA(finestra);
    finestra->Unload();
    platform::MsgBox(TESTO_EXTRA(EXTRA_PROGETTO_CAMBIATO).arg(nome), platform::vbExclamation);
    return false;
}

} // namespace store
