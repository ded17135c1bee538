#include "buslink/bus_port.h"

#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "platform/waits.h"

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

void INVIA_SU_SERIALE() {
    if (LINEA_BUS_SERIALE && LINEA_BUS_SERIALE->PortOpen()) LINEA_BUS_SERIALE->Output(FRAME_DA_INVIARE);
}

void INVIA_SUL_BUS() {
    if (lanIsRoute()) trasmissione_rete();
    else INVIA_SU_SERIALE();
}

} // namespace buslink
