#pragma once
// Database objects and recordsets over SQLite.
//
// The data routines of the program work row by row: they open a SELECT into a recordset,
// walk it with MoveFirst/MoveNext, assign fields of the current row, append rows with
// AddNew, remove them with Delete and store everything with one Update at the end.
// This layer gives them exactly that, over the sqlite3 C API.
//
// Values that come from outside (names typed by the installer, codes read from the bus)
// never go into SQL text: every call takes bound values for the "?" placeholders.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

// A failing database operation. Routines that may ignore failures catch it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    QString text() const { return QString::fromStdString(what()); }
};

// Bound values for the "?" placeholders of a statement, in order. A null QVariant binds NULL;
// integers bind as integers, everything else as text.
using Bindings = std::vector<QVariant>;

class Recordset;

// One open connection, shared by the database object and the recordsets opened on it, so a
// recordset stays usable even when its database object was released first.
class Connection;

// How a database file is opened: for reading and writing, or only for reading (another
// project read by a merge: nothing of it can be changed, nor a journal made beside it).
enum class OpenMode { ReadWrite, ReadOnly };

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a new, empty database file and binds this object to it. Fails when the file exists.
    void CreateDatabase(const QString& path);
    // Binds this object to an existing database file. Fails when there is no such file or it is
    // not a database. Opened read-only, every write through it fails with DbError.
    void OpenDatabase(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    bool isOpen() const { return static_cast<bool>(conn_); }
    QString path() const;
    // A number of its own for every open of a file in this run (0 while closed): what was read
    // through one open is told apart from what another open of the same path would read.
    quint64 Serial() const;

    // Runs exactly one statement (schema changes, or writes with bound values).
    void Execute(const QString& sql, const Bindings& values = {});

    // A recordset over the rows of one SELECT; the first row, when there is one, is current.
    std::unique_ptr<Recordset> OpenRecordset(const QString& sql, const Bindings& values = {});

    // Runs `work` as one write: all its writes are stored, or none of them.
    // Outside any transaction it is a transaction of its own, committed at the end. Inside one
    // (another Transaction, a Recordset::Update, a caller's BEGIN) it is a savepoint of it: its
    // writes are undone alone when it fails, and stored only when the enclosing write commits.
    // When `work` throws, its writes are undone and the exception goes on. When the final COMMIT
    // fails (another program reads the file for longer than the busy wait, the disk is full),
    // every write of the transaction is rolled back and DbError is thrown. Either way the
    // connection is back outside any transaction: nothing written later can sit unstored
    // inside a transaction that failed.
    void Transaction(const std::function<void()>& work);
    // A number of its own for the outermost Transaction in progress, 0 outside one: tells the
    // writes of one transaction from those of the next.
    quint64 WriteSerial() const;

    // Releases the connection (what releasing the object does in the program's own terms).
    void Close();

private:
    std::shared_ptr<Connection> conn_;
};

class Recordset {
public:
    class FieldRef {
    public:
        FieldRef(Recordset& rs, int column) : rs_(rs), column_(column) {}
        operator QString() const { return rs_.value(column_); }
        QString toString() const { return rs_.value(column_); }
        FieldRef& operator=(const QString& v) { rs_.setValue(column_, v); return *this; }
        FieldRef& operator=(const char* v) { return *this = QString::fromUtf8(v); }
        FieldRef& operator=(const FieldRef& other) { return *this = other.toString(); }
        FieldRef& operator=(int v) { return *this = QString::number(v); }
        FieldRef& operator=(qint64 v) { return *this = QString::number(v); }
    private:
        Recordset& rs_;
        int column_;
    };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    // Column of the current row by name, any letter case. NULL reads as empty text.
    // Throws DbError for an unknown column or when there is no current row.
    FieldRef Fields(const QString& name);
    QString Fields(const QString& name) const;
    FieldRef Fields(int column);
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    QString FieldName(int column) const { return columns_.at(column); }
    bool HasField(const QString& name) const { return columnIndex(name) >= 0; }

    // The current row's place, from 0; setting it makes that row current.
    int AbsolutePosition() const { return pos_; }
    void setAbsolutePosition(int row);
    // The text of a field of row `row` as read from the file (UTF-8), std::nullopt for NULL;
    // assignments not read back. For walks that sort or compare large results without making a
    // QString of every field. Valid while the recordset lives.
    std::optional<QByteArrayView> Raw(int row, int column) const;

    void AddNew();
    void Delete();
    void Update();

private:
    friend class Database;
    // The rows as read are kept in two buffers shared by all rows: the column texts back to back
    // in UTF-8, and the end of each column in it (-1 - end for a NULL). A text becomes a QString
    // only when a field is read, and reading a large result allocates nothing per row.
    // Assignments are kept aside, made for a row only when it is first assigned.
    struct Edits {
        std::vector<QString> values; // one per column
        std::vector<char> state;     // per column: 0 as read, 1 assigned and stored, 2 assigned and pending
    };
    struct Row {
        qsizetype start = 0;           // where the row's first column begins in data_
        qsizetype first = -1;          // index of its first column in ends_; -1: nothing was read
        qint64 rowid = 0;              // 0 for a row added here and not yet stored
        std::unique_ptr<Edits> edits;  // null until the first assignment
        bool added = false;
        bool dirty = false;            // something to store
    };
    Recordset(std::shared_ptr<Connection> conn, const QString& sql, const Bindings& values);
    int columnIndex(const QString& name) const;
    int requireColumn(const QString& name) const;
    QString value(int column) const;
    std::optional<QByteArrayView> stored(const Row& row, size_t column) const;
    void setValue(int column, const QString& v);
    void requireWritable() const;
    void requireCurrent() const;

    std::shared_ptr<Connection> conn_;
    QString table_;                 // the one table the rows come from; empty when read-only
    std::vector<QString> columns_;  // result column names
    std::vector<Row> rows_;
    std::string data_;
    std::vector<qsizetype> ends_;
    std::vector<qint64> deleted_;   // stored rows deleted since the last Update
    int pos_ = 0;                   // current row; rows_.size() means past the end (EOF), -1 before the start (BOF)
};

} // namespace platform
