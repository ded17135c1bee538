#include "store/project_files.h"

namespace store {

QString NOME_PROGETTO;
QString CARTELLA_PROGETTO;
QString PERCORSO_FILE_SCELTO;

// Creating and opening a project file are not built yet: the start window calls these and
// stays as it is.
void CREO_PROGETTO_NUOVO2() {}
void APRI_PROGETTO() {}
void APRI_NUOVA_VERSIONE() {}
void APRI_BACKUP() {}

} // namespace store
