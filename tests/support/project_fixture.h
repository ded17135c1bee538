#pragma once
// Project files for tests: made on disk in the test's own data root, read back with a database
// object of the test's own so that what the program wrote is seen as stored.

#include "platform/database.h"
#include "support/base_pack.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace testsupport {

// Makes the data folders and a new, empty project <name>/<name>.KRJ under the projects folder
// (tables as created, before any open). Returns the file's path.
QString createProjectFile(const QString& name);

// Makes the project <name> as above and opens it as the program does (APRI_DATABASE: tables
// brought up to date, indexes made), with NOME_PROGETTO and CARTELLA_PROGETTO naming it.
// Returns the file's path.
QString openNewProject(const QString& name);

// Copies the project file `file` to <name>/<name>.KRJ under the projects folder and opens the
// copy in its place (APRI_DATABASE, by no road the start window guards): another project open
// while a window loaded on the first stays. Returns the open file's path, empty when the copy
// could not be made.
QString openCopyAsAnotherProject(const QString& file, const QString& name);

// The tables of a database file in creation order, each with its columns as
// "name TYPE[ NOT NULL]", the declared type in upper case (SQLite reports the plain type names
// "integer" and "text" in upper case, the others as declared).
struct TableLayout {
    QString name;
    QStringList columns;
    bool operator==(const TableLayout&) const = default;
};
void PrintTo(const TableLayout& t, std::ostream* os);
std::vector<TableLayout> readLayout(const QString& path);

// Rows of one query on a file, each row its columns joined by "|".
QStringList queryRows(const QString& path, const QString& sql, const platform::Bindings& values = {});

// Every table of a project file with its rows in stored order, each value quoted as SQL writes it
// (NULL told from the empty text): what "the file as it was" is compared on.
QMap<QString, QStringList> tablesOf(const QString& path);


// File names in a folder (files and folders), sorted.
QStringList entries(const QString& folder);

QByteArray fileBytes(const QString& path);
// The bytes of a database file less the three header fields that count its changes (the change
// counter, the schema cookie and the version it is valid for): what a copy made through SQLite
// keeps of its source.
QByteArray databasePages(const QString& path);

// What a run that dies in the middle of a write leaves: a child process opens `path` with a page
// cache of a few pages, runs `sql` inside a transaction (large enough that changed pages reach
// the file before the end) and exits without committing. True when the journal it leaves beside
// the file would roll those pages back.
bool leaveUnfinishedWrite(const QString& path, const QString& sql);

} // namespace testsupport
