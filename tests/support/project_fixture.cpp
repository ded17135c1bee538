/*
 * Makes project files on disk for tests and reads them back. Projects are created and opened
 * through the program's own store functions, which read the global project name and folder, so the
 * helpers set those globals around the calls. The readers open a Database of their own on a path
 * to list table layouts, query rows or dump whole tables. Byte-level helpers compare files or
 * leave a half-written transaction behind with its rollback journal.
 */
#include "support/project_fixture.h"

#include "platform/paths.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <cerrno>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

QString createProjectFile(const QString& name) {
    QDir().mkpath(platform::progettiDir());
    QDir().mkpath(platform::datiDir());
    // CREO_PROGETTO_NUOVO2 takes the project name from NOME_PROGETTO, so the name is set for the
    // call and the old one is put back after.
    const QString keep = store::NOME_PROGETTO;
    store::NOME_PROGETTO = name;
    if (!store::CREO_PROGETTO_NUOVO2()) throw std::runtime_error("project not created");
    store::NOME_PROGETTO = keep;
    // The path is built here by the naming rule <projects>/<name>/<name>.KRJ, not returned by the
    // store.
    return platform::progettiDir() + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".KRJ");
}

std::vector<TableLayout> readLayout(const QString& path) {
    platform::Database db;
    db.OpenDatabase(path);
    std::vector<TableLayout> out;
    // ORDER BY rowid lists the tables in the order their schema rows were added.
    auto tables = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    for (; !tables->Eof(); tables->MoveNext()) {
        TableLayout t{tables->Fields(QStringLiteral("name")), {}};
        auto cols = db.OpenRecordset(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"), {t.name});
        for (; !cols->Eof(); cols->MoveNext()) {
            QString c = cols->Fields(QStringLiteral("name")) + QLatin1Char(' ') + cols->Fields(QStringLiteral("type")).toString().toUpper();
            // SQLite reports notnull as 1 or 0.
            if (cols->Fields(QStringLiteral("notnull")).toString() == QLatin1String("1")) c += QStringLiteral(" NOT NULL");
            t.columns << c;
        }
        out.push_back(t);
    }
    return out;
}

void PrintTo(const TableLayout& t, std::ostream* os) {
    *os << t.name.toStdString() << "(" << t.columns.join(QStringLiteral(", ")).toStdString() << ")";
}

QStringList queryRows(const QString& path, const QString& sql, const platform::Bindings& values) {
    platform::Database db;
    db.OpenDatabase(path);
    auto rs = db.OpenRecordset(sql, values);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        // Columns are read by index, so a query of any shape works, and each row becomes one
        // string to compare.
        for (int c = 0; c < rs->FieldCount(); ++c) row << rs->Fields(c).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

QStringList entries(const QString& folder) {
    // Hidden is included so that dot-files are listed too.
    QStringList e = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    e.sort();
    return e;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray databasePages(const QString& path) {
    QByteArray bytes = fileBytes(path);
    // In the SQLite header, bytes 24, 40 and 92 hold the file change counter, the schema cookie
    // and the version-valid-for number; each is zeroed only when the file is long enough to hold
    // it.
    for (const qsizetype at : {24, 40, 92})
        if (bytes.size() >= at + 4) bytes.replace(at, 4, QByteArray(4, '\0'));
    return bytes;
}

bool leaveUnfinishedWrite(const QString& path, const QString& sql) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray statement = sql.toUtf8();
    // A child process does the write, so it can die in the middle of the transaction while the
    // test process carries on.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        sqlite3* db = nullptr;
        // An 8-page cache makes SQLite spill changed pages to the database file before any commit,
        // which first needs the journal to hold their original contents.
        const bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, "PRAGMA cache_size=8", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, statement.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);  // no commit, no close: as when the power goes
    }
    int status = 0;
    // waitpid is tried again when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // Success needs the child to have passed every step and a non-empty -journal file to lie
    // beside the database.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && journal.exists() && journal.size() > 0;
}

QString openNewProject(const QString& name) {
    const QString file = createProjectFile(name);
    // createProjectFile put the old name back, so the globals are set here for the open.
    store::NOME_PROGETTO = name;
    store::CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + name;
    store::APRI_DATABASE(QString());
    return file;
}

QMap<QString, QStringList> tablesOf(const QString& path) {
    QMap<QString, QStringList> tables;
    // Tables are taken in name order, and the map's keys are sorted too.
    for (const QString& t : queryRows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList quoted;
        for (const QString& c : queryRows(path, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t}))
            quoted << QStringLiteral("quote(\"%1\")").arg(c);
        tables[t] = queryRows(path, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY _rowid_").arg(quoted.join(QLatin1Char(',')), t));
    }
    return tables;
}

QString openCopyAsAnotherProject(const QString& file, const QString& name) {
    const QString cartella = platform::progettiDir() + QLatin1Char('/') + name;
    QDir().mkpath(cartella);
    // QFile::copy returns false when the target already exists, so a name that is already in use
    // gives an empty result.
    if (!QFile::copy(file, cartella + QLatin1Char('/') + name + QStringLiteral(".KRJ"))) return {};
    store::NOME_PROGETTO = name;
    store::CARTELLA_PROGETTO = cartella;
    store::APRI_DATABASE(QString());
    // The path returned is the one the opened database reports.
    return store::DB_PROGETTO.path();
}

} // namespace testsupport
