#pragma once
// The state every run starts from; nothing of it is stored between runs.

#include <QString>

namespace store {

extern QString MODO_PRIVILEGIATO;   // "SI" in technician mode, else empty
extern int POSIZIONE_SALVATA;       // -1 once the start window stored its position
extern double POSIZIONE_SINISTRA;   // shared Left of the main windows, twips
extern double POSIZIONE_ALTO;       // shared Top of the main windows, twips
extern QString PROGETTO_CHIUSO;     // "NO" while the home window is loaded, "SI" after it unloaded

extern QString NOME_PROGETTO;        // open project's file name without extension
extern QString CARTELLA_PROGETTO;    // its folder, no trailing separator
extern QString PERCORSO_FILE_SCELTO; // full path of the file last picked by Open Project

} // namespace store
