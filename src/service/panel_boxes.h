#pragma once
// What the service panels' typed boxes share: the key filter of a box, and a pasted text that
// the filter would not have let through emptied with a message naming the box.

#include <QString>

namespace platform {
class TextBox;
}

namespace service {

void FILTRA_CASELLA(platform::TextBox* casella, void (*filtro)(int&), const QString& nome);

} // namespace service
