/*
 * Defines the run's starting state: numbers start at zero, strings empty, until something sets
 * them.
 */
#include "store/startup_state.h"

namespace store {

QString MODO_PRIVILEGIATO;
int POSIZIONE_SALVATA = 0;
double POSIZIONE_SINISTRA = 0;
double POSIZIONE_ALTO = 0;
QString PROGETTO_CHIUSO;

QString NOME_PROGETTO;
QString CARTELLA_PROGETTO;
QString PERCORSO_FILE_SCELTO;

} // namespace store
