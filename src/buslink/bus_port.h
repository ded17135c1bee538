#pragma once
// The serial line of the bus interface, owned by the main frame.

#include "platform/serial_line.h"
#include <QPointer>

namespace buslink {

// Null while the main frame is not loaded.
extern QPointer<platform::SerialLine> LINEA_BUS_SERIALE;
// -1 while traffic from the LAN link is copied onto the serial bus.
extern int REPLICA_SU_BUS;

// Waits ms milliseconds while window events go on.
void ATTENDI_MS(int ms);

} // namespace buslink
