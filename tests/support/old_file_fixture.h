#pragma once
// Older project files for tests and benchmarks. No desktop Jet file can be written here, so the
// same old tables are kept in a small SQLite file (the old column names, every value text or
// NULL, rows in the order given) and read back through a second reader of the old-file
// interface, opened by path like a real old file. Installed with OldFileFixtures, which every
// conversion then reads through. Header-only: the benchmarks use it without the test libraries.

#include "platform/database.h"
#include "platform/old_file.h"

#include <QFile>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace testsupport {

// One old table: its columns and its rows in stored order; a null QVariant is a NULL.
struct OldTableRows {
    QString name;
    QStringList columns;
    std::vector<QVariantList> rows;
};

inline QString quotedName(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Writes the fixture file `path` (replacing one there) holding `tables`.
inline void writeOldFixture(const QString& path, const std::vector<OldTableRows>& tables) {
    QFile::remove(path);
    platform::Database db;
    db.CreateDatabase(path);
    db.Transaction([&] {
        for (const OldTableRows& t : tables) {
            QStringList cols, marks;
            for (const QString& c : t.columns) {
                cols << quotedName(c) + QStringLiteral(" TEXT");
                marks << QStringLiteral("?");
            }
            db.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(t.name), cols.join(QLatin1Char(','))));
            const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedName(t.name), marks.join(QLatin1Char(',')));
            for (const QVariantList& r : t.rows) {
                platform::Bindings values;
                for (int i = 0; i < t.columns.size(); ++i) {
                    const QVariant v = r.value(i);
                    values.push_back(v.isNull() ? QVariant() : QVariant(v.toString()));
                }
                db.Execute(insert, values);
            }
        }
    });
    db.Close();
}

// The reader of such a file.
class SqliteOldFile : public platform::OldFileReader {
public:
    explicit SqliteOldFile(const QString& path) : path_(path) {
        if (!QFile::exists(path)) throw platform::OldFileError(path + QStringLiteral(": the file is not there"));
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw platform::OldFileError(path + QStringLiteral(": cannot be opened"));
        }
        try {
            tables_ = column(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY rowid"));
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteOldFile() override { sqlite3_close(db_); }
    SqliteOldFile(const SqliteOldFile&) = delete;
    SqliteOldFile& operator=(const SqliteOldFile&) = delete;

    QStringList tables() const override { return tables_; }

    platform::OldTable readTable(const QString& name) const override {
        QString found;
        for (const QString& t : tables_)
            if (t.compare(name, Qt::CaseInsensitive) == 0) found = t;
        if (found.isEmpty()) throw platform::OldFileError(path_ + QStringLiteral(": no table \"") + name + QLatin1Char('"'));
        platform::OldTable out;
        out.name = found;
        sqlite3_stmt* st = prepare(QStringLiteral("SELECT * FROM ") + quotedName(found));
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<platform::OldValue> row(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                if (sqlite3_column_type(st, i) != SQLITE_NULL)
                    row[static_cast<size_t>(i)] = {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))), false};
            out.rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw platform::OldFileError(path_ + QStringLiteral(": table \"") + name + QStringLiteral("\" cannot be read"));
        return out;
    }

private:
    sqlite3_stmt* prepare(const QString& sql) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_finalize(st);
            throw platform::OldFileError(path_ + QStringLiteral(": ") + why);
        }
        return st;
    }
    QStringList column(const QString& sql) const {
        sqlite3_stmt* st = prepare(sql);
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw platform::OldFileError(path_ + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_)));
        return out;
    }

    QString path_;
    sqlite3* db_ = nullptr;
    QStringList tables_;
};

// While it lives, every old file is read as such a fixture.
class OldFileFixtures {
public:
    OldFileFixtures() {
        platform::setOldFileFactory([](const QString& path) { return std::make_unique<SqliteOldFile>(path); });
    }
    ~OldFileFixtures() { platform::setOldFileFactory(nullptr); }
    OldFileFixtures(const OldFileFixtures&) = delete;
    OldFileFixtures& operator=(const OldFileFixtures&) = delete;
};

} // namespace testsupport
