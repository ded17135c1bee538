#pragma once
// Binding the open project to its file and bringing the file up to the current layout.

#include <QString>

namespace store {

// Opens CARTELLA_PROGETTO/NOME_PROGETTO + ".KRJ" (k empty) or + ".YBK" (k "YBK") as DB_PROGETTO,
// brings its tables up to date and checks its vocabulary table; any other k binds no file.
// Throws platform::DbError when the file cannot be opened or updated, NonProgettoError when it
// is a database but not a project; DB_PROGETTO is then released.
void APRI_DATABASE(const QString& k);
// Releases RS_CORRENTE, RS_AUSILIARIO and DB_PROGETTO; writes nothing.
void CHIUDI_DATABASE();
// Makes sure the project's vocabulary table can be read (its query, without rows, is left in
// RS_CORRENTE).
void VERIFICA_VOCABOLARIO();
// Creates the vocabulary table when it is missing and adds the columns it lacks, keeping its words.
void CREA_TABELLA_VOCABOLARIO();

// Maintenance: gives the point rows the IDs 1..N in their ID order.
void rinumera();
// Maintenance: sets the 21st character of every link's second programming string to "2".
void BUG_KX24();

} // namespace store
