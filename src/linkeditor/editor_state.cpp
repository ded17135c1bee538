#include "linkeditor/editor_state.h"

namespace linkeditor {

QString ID_UTILIZZATORE;
QString TIPOLOGIA_UTILIZZATORE;

} // namespace linkeditor

namespace linkeditor {

QString EDITOR_LINK_APERTO;

} // namespace linkeditor

namespace linkeditor {

QString CODICE_UTILIZZATORE;
QString TIPOLOGIA_TRASMITTENTE;
QString FAMIGLIA_OPZIONI;
int CONDIZIONI_SE_ATTIVE = 0;
QString STATO_LAMPEGGIO;
bool BLOCCO_TEMPI = false;

} // namespace linkeditor

namespace linkeditor {

QString ID_TRASMITTENTE;
QString FILTRO_INCLUDI_COMANDI;
QString FILTRO_ESCLUDI_COMANDI;
QString FILTRO_INCLUDI_UTILIZZATORI;
QString FILTRO_ESCLUDI_UTILIZZATORI;
QString FILTRO_MODULO_UTILIZZATORI;
QString FILTRO_RICERCA;

} // namespace linkeditor
