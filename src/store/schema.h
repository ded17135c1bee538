#pragma once
// The tables of a project file: the statements that create a new project and the steps that
// bring a file of any age up to the current layout at every open.

#include "platform/database.h"

#include <QString>
#include <vector>

namespace store {

// A file that is a database but not a project (no point, module or link table).
class NonProgettoError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// The seven statements that make the tables of a new project, in order.
const std::vector<QString>& STATEMENTS_CREAZIONE();

// One step of the upgrade run at every open: adds `column` to `table`, or, when `column` is
// empty, creates `table`.
struct PassoAggiornamento {
    QString table;
    QString column;
    QString sql;
};
const std::vector<PassoAggiornamento>& PASSI_APERTURA();

// True when the file holds the tables every project has had since its first layout.
bool E_UN_PROGETTO(platform::Database& db);

// Runs the open's upgrade steps on `db` in one transaction. A step whose table or column is
// already there, or whose table is not there yet, is passed over; any other failure (disk full,
// read-only file, locked file) is thrown and leaves the file as it was.
void AGGIORNA_TABELLE(platform::Database& db);

// The indexes that keep a large project fast: finding a module's points by code, the highest
// ID, insertion number and output number, a link by its pair of points and the highest link ID.
// They add no column and change no row; a file that cannot take them (read only) is simply
// searched without them.
void CREA_INDICI(platform::Database& db);

// Whether the file holds a table (or a column of it), names compared in any letter case.
bool tableExists(platform::Database& db, const QString& table);
bool columnExists(platform::Database& db, const QString& table, const QString& column);

// Makes the folder NOME_PROGETTO under the projects folder (it becomes CARTELLA_PROGETTO) and in
// it the empty project file NOME_PROGETTO + ".KRJ". False, with nothing made, when the folder
// exists already or the file could not be created (then with a message).
bool CREO_PROGETTO_NUOVO2();

} // namespace store
