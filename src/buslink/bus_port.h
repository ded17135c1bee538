#pragma once
// The routes to the bus and their state: the serial line of the bus interface, owned by the
// main frame, and the flags every window reads before it talks to modules.

#include "platform/serial_line.h"
#include <QPointer>
#include <QString>

namespace buslink {

// Null while the main frame is not loaded.
extern QPointer<platform::SerialLine> LINEA_BUS_SERIALE;
// -1 while traffic from the LAN link is copied onto the serial bus.
extern int REPLICA_SU_BUS;

// How the bus is reached: 0 none, 1..16 the COM port of the serial interface (open), 100 the LAN.
extern int PORTA_BUS;
inline constexpr int kPortaLan = 100;
// The COM port being probed by the port search.
extern int PORTA_IN_PROVA;
// Set when the interface answered "ABCD"; cleared before each probe.
extern bool PROGRAMMATORE_RISPONDE;
// The state line of the last port search ("ON_LINE  su comm   5" or "OFF_LINE ").
extern QString STATO_PORTA;

// LAN link (technician mode): host and TCP port as typed, "SI" while the LAN is the route
// ("N0" when lowered), outcome of the last connect, data seen since the watchdog's last tick.
extern QString INDIRIZZO_IP;
extern QString PORTA_IP;
extern QString COLLEGATO_IN_RETE;
extern QString STATO_CONNESSIONE;
extern QString DATI_LAN_ARRIVATI;

inline bool lanIsRoute() { return COLLEGATO_IN_RETE == QLatin1String("SI"); }

// Waits ms milliseconds while window events go on.
void ATTENDI_MS(int ms);

// Writes the completed FRAME_DA_INVIARE on the route: the LAN link while it is the route,
// else the serial interface (only while its port is open). True when the frame was handed to an
// open route; false when it was dropped (route closed or down, device failed).
bool INVIA_SUL_BUS();
// Writes the completed FRAME_DA_INVIARE on the serial interface, whatever the route (the bus
// scan, the identify query and the infrared upload always use it). False, and nothing written,
// while closed.
bool INVIA_SU_SERIALE();

// The keep-alive broadcast (FRAME_ZITTO as BROADCAST_COMPLETO) on the route: the LAN link
// through trasmissione_rete_zitto, else straight to the serial interface. FRAME_DA_INVIARE is
// not touched, so a frame waiting there goes out intact afterwards. True when it went out.
bool INVIA_ZITTO();
// The closing broadcast of a programming run (FRAME_FINE_ZITTO as BROADCAST_COMPLETO), put into
// FRAME_DA_INVIARE and written on the route. True when it went out.
bool INVIA_FINE_ZITTO();

// The serial interface has become the route: from now on, should its device fail, the tool is
// shown off line (PORTA_BUS 0, STATO_PORTA text 36) as after a search that found nothing.
void watchSerialRoute();

} // namespace buslink
