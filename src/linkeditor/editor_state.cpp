#include "linkeditor/editor_state.h"

namespace linkeditor {


} // namespace linkeditor

namespace linkeditor {


} // namespace linkeditor

namespace linkeditor {

QString CODICE_UTILIZZATORE;
QString TIPOLOGIA_TRASMITTENTE;
QString FAMIGLIA_OPZIONI;
int CONDIZIONI_SE_ATTIVE = 0;
bool BLOCCO_TEMPI = false;

} // namespace linkeditor

namespace linkeditor {


} // namespace linkeditor
