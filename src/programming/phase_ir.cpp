// The last phase: the infrared emitters, programmed only after the installer has said twice
// that only they are on the bus.

#include "programming/corsa.h"
#include "programming/phase_plan.h"

#include "buslink/bus_port.h"
#include "platform/dialogs.h"
#include "programming/run_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"

namespace programming {

namespace {
std::function<infrared::EsitoProgrammaIr(const QString&)>& programmatore() {
    static std::function<infrared::EsitoProgrammaIr(const QString&)> p;
    return p;
}
} // namespace

void setProgrammatoreIr(std::function<infrared::EsitoProgrammaIr(const QString& codice)> programma) { programmatore() = std::move(programma); }

QStringList EMETTITORI_IR(platform::Database& db) { return MODULI_DEL_TIPO(db, QStringLiteral("07"), QStringLiteral("codice ASC")); }

void CorsaProgrammazione::PROGRAMMA_MODULI_IR() {
    const QStringList emettitori = EMETTITORI_IR(db_);
    if (emettitori.isEmpty()) return;
    if (platform::MsgBox(store::TESTOL[310], platform::vbYesNo, QString()) != platform::vbYes) return;
    const QString avviso = QStringLiteral("ATTENZIONE non programmare i moduli infrarossi sull'impianto") + QStringLiteral("\r\n") +
                           QStringLiteral("Hai connesso solo i moduli infrarossi ? ");
    if (platform::MsgBox(avviso, platform::vbYesNoCancel) != platform::vbYes) return;
    // The upload speaks only to the serial interface: over the LAN link with the port closed no
    // emitter can be reached, and each one stays to be programmed.
    const bool seriale = buslink::LINEA_BUS_SERIALE && buslink::LINEA_BUS_SERIALE->PortOpen();
    if (!seriale) platform::MsgBox(store::TESTO_EXTRA(store::EXTRA_PROG_IR_SERIALE), platform::vbExclamation);
    const QString perche = store::TESTO_EXTRA(store::EXTRA_PROG_IR_NON_PROGRAMMATO);
    for (const QString& codice : emettitori) {
        if (!seriale || !programmatore()) {
            nonInviabile(codice, perche);
            continue;
        }
        // Each emitter is listed with what went wrong: frames unanswered, codes not stored.
        const infrared::EsitoProgrammaIr esito = programmatore()(codice);
        if (!esito.programmato()) nonInviabile(codice, perche + QStringLiteral("  ") + esito.motivo());
    }
}

} // namespace programming
