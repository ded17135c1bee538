#include "linkeditor/editor_state.h"

namespace linkeditor {

QString ID_UTILIZZATORE;
QString TIPOLOGIA_UTILIZZATORE;

} // namespace linkeditor

namespace linkeditor {

QString EDITOR_LINK_APERTO;

} // namespace linkeditor
