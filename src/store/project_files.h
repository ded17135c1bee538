#pragma once
// Creating and opening project files.

#include <QString>

namespace store {

extern QString NOME_PROGETTO;        // open project's file name without extension
extern QString CARTELLA_PROGETTO;    // its folder, no trailing separator
extern QString PERCORSO_FILE_SCELTO; // full path of the file last picked by Open Project

void CREO_PROGETTO_NUOVO2();
void APRI_PROGETTO();
void APRI_NUOVA_VERSIONE();
void APRI_BACKUP();

} // namespace store
