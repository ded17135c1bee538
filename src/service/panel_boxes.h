#pragma once
// What the service panels share: the key filter of a typed box, a pasted text that the filter
// would not have let through emptied with a message naming the box, and whether the bus is in reach.

#include <QString>

namespace platform {
class TextBox;
}

namespace service {

void FILTRA_CASELLA(platform::TextBox* casella, void (*filtro)(int&), const QString& nome);

// Whether a frame written now would reach the bus (the LAN link connected when it is the route,
// else the serial port open): timed requests do not start into the void.
bool rottaAlBusAperta();

} // namespace service
