#include "linkeditor/editor_state.h"

namespace linkeditor {

QString ID_UTILIZZATORE;
QString TIPOLOGIA_UTILIZZATORE;

} // namespace linkeditor
