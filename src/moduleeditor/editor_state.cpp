#include "moduleeditor/editor_state.h"

namespace moduleeditor {

QString NUOVO_NUMERO_MODULO;

} // namespace moduleeditor
