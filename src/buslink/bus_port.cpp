/*
 * Holds the bus route state and sends on it: INVIA_SUL_BUS and INVIA_ZITTO go to the LAN link
 * while lanIsRoute() is true, else to the serial line, which sends nothing while LINEA_BUS_SERIALE
 * is null. INVIA_FINE_ZITTO overwrites FRAME_DA_INVIARE before sending. watchSerialRoute ties a
 * serial line's lost signal to the off-line reset.
 */
#include "buslink/bus_port.h"

#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "platform/waits.h"
#include "store/texts.h"

namespace buslink {

QPointer<platform::SerialLine> LINEA_BUS_SERIALE;
int REPLICA_SU_BUS = 0;

int PORTA_BUS = 0;
int PORTA_IN_PROVA = 0;
bool PROGRAMMATORE_RISPONDE = false;
QString STATO_PORTA;

QString INDIRIZZO_IP;
QString PORTA_IP;
QString COLLEGATO_IN_RETE;
QString STATO_CONNESSIONE;
QString DATI_LAN_ARRIVATI;

void ATTENDI_MS(int ms) { platform::waitMs(ms); }

bool INVIA_SU_SERIALE() {
    return LINEA_BUS_SERIALE && LINEA_BUS_SERIALE->Output(FRAME_DA_INVIARE);
}

bool INVIA_SUL_BUS() {
    if (lanIsRoute()) return trasmissione_rete();
    return INVIA_SU_SERIALE();
}

bool INVIA_ZITTO() {
    if (lanIsRoute()) return trasmissione_rete_zitto();
    return LINEA_BUS_SERIALE && LINEA_BUS_SERIALE->Output(BROADCAST_COMPLETO(FRAME_ZITTO));
}

bool INVIA_FINE_ZITTO() {
    FRAME_DA_INVIARE = BROADCAST_COMPLETO(FRAME_FINE_ZITTO);
    return INVIA_SUL_BUS();
}

namespace {
void serialRouteLost() {
    // A LAN route is left as it is; only a serial route drops to 0.
    if (PORTA_BUS != kPortaLan) PORTA_BUS = 0;
    STATO_PORTA = store::TESTOL[36];
}
} // namespace

void watchSerialRoute() {
    // Remembers the line already connected, so repeated calls for the same line add no second
    // connection, while a new line object gets its own.
    static QPointer<platform::SerialLine> watched;
    platform::SerialLine* line = LINEA_BUS_SERIALE;
    if (!line || watched == line) return;
    watched = line;
    QObject::connect(line, &platform::SerialLine::lost, line, serialRouteLost);
}

} // namespace buslink
