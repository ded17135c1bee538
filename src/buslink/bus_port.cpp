#include "buslink/bus_port.h"

#include "platform/waits.h"

namespace buslink {

QPointer<platform::SerialLine> LINEA_BUS_SERIALE;
int REPLICA_SU_BUS = 0;

void ATTENDI_MS(int ms) { platform::waitMs(ms); }

} // namespace buslink
