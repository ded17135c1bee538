#include "linkeditor/autoselect.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "lighting/dali.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/form9.h"
#include "platform/form.h"
#include "shell/point_from_bus.h"
#include "shell/seriale.h"
#include "store/texts.h"

namespace linkeditor {

StatoAutoselect Check3_Click(bool spuntato) {
    StatoAutoselect s;
    // A query still waiting for a module's identify reply belongs to the press before: a later
    // reply must open nothing.
    shell::ANNULLA_IDENTIFICAZIONE();
    if (spuntato) {
        buslink::AUTOSELECT_ATTIVO = QStringLiteral("SI");
        // The point a frame names must be found in the whole command list.
        s.filtriSvuotati = !FILTRO_INCLUDI_COMANDI.isEmpty() || !FILTRO_RICERCA.isEmpty();
        FILTRO_INCLUDI_COMANDI.clear();
        FILTRO_RICERCA.clear();
        if (buslink::PORTA_BUS == 0) shell::MOSTRA_SERIALE();
    } else {
        buslink::AUTOSELECT_ATTIVO = QStringLiteral("N0");
    }
    if (buslink::PORTA_BUS == 0) {
        // Clearing the box runs its handler again as a clearing.
        buslink::AUTOSELECT_ATTIVO = QStringLiteral("N0");
        s.spuntato = false;
        s.etichetta = store::TESTOL[62];
        return s;
    }
    s.spuntato = spuntato;
    s.etichetta = store::TESTOL[61] + QLatin1Char(' ') + QString::number(buslink::PORTA_BUS);
    return s;
}

bool APRI_DALI_DA_BUS(Form9* editor, const QString& codice) {
    // The DALI window opened saves the gateway in the project open.
    if (!editor->ancoraSulProgetto()) return false;
    const platform::FormGuard finestra(editor);
    // The link editor waits out of sight, as for a module editor: nothing of it is clicked while
    // the routine that picked the point is paused here.
    editor->hide();
    const bool aperta = lighting::APRI_DALI_IN_ATTESA(codice);
    if (!finestra) return false;
    if (editor->isHidden()) editor->show();
    return aperta;
}

} // namespace linkeditor
