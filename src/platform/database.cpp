#include "platform/database.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace platform {

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()) {}

class Connection {
public:
    Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)), serial_(++lastSerial_) {}
    ~Connection() { sqlite3_close_v2(db_); }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    quint64 serial() const { return serial_; }
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

    // One write, all or nothing: a transaction of its own outside one, a savepoint inside one.
    void write(const std::function<void()>& work);
    quint64 writeSerial() const { return depth_ > 0 ? write_ : 0; }
    // Refuses a write while one of ours is in progress but SQLite has already rolled its
    // transaction back (it does so by itself on some errors, a full disk among them): the
    // statement would be stored on its own, outside the write it belongs to.
    void requireWriteAlive() const;

private:
    void exec(const char* sql);
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    void rollback();

    sqlite3* db_;
    QString path_;
    quint64 serial_;
    int depth_ = 0;      // our writes in progress, nested
    quint64 write_ = 0;  // the outermost one's number
    static inline std::atomic<quint64> lastSerial_{0};
    static inline std::atomic<quint64> lastWrite_{0};
};

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, bool allowFailure = false) : db_(db) {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, &tail);
        if (rc != SQLITE_OK) {
            if (allowFailure) { stmt_ = nullptr; return; }
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" [") + sql + QStringLiteral("]"));
        }
        // One statement per call: trailing SQL text would run unseen, so it is refused.
        if (tail) {
            for (const char* p = tail; *p; ++p) {
                if (!QChar::isSpace(static_cast<uchar>(*p)) && *p != ';') {
                    sqlite3_finalize(stmt_);
                    stmt_ = nullptr;
                    if (allowFailure) return;
                    throw DbError(QStringLiteral("more than one statement [") + sql + QStringLiteral("]"));
                }
            }
        }
        if (!stmt_ && !allowFailure) throw DbError(QStringLiteral("empty statement"));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    void bind(const Bindings& values) {
        const int expected = sqlite3_bind_parameter_count(stmt_);
        if (expected != static_cast<int>(values.size()))
            throw DbError(QStringLiteral("%1 values bound to a statement with %2 placeholders")
                              .arg(values.size()).arg(expected));
        for (int i = 0; i < expected; ++i) bindOne(i + 1, values[static_cast<size_t>(i)]);
    }
    void bindText(int index, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        check(sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    }
    void bindInt(int index, qint64 v) { check(sqlite3_bind_int64(stmt_, index, v)); }

    // Steps once; true when a row is ready.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }

private:
    void bindOne(int index, const QVariant& v) {
        if (!v.isValid() || v.isNull()) {
            check(sqlite3_bind_null(stmt_, index));
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            bindInt(index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            check(sqlite3_bind_double(stmt_, index, v.toDouble()));
            break;
        default:
            bindText(index, v.toString());
        }
    }
    void check(int rc) const {
        if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// "SELECT ..." becomes "SELECT _rowid_ AS <key>, ..." so that the rows can be written back.
// Returns an empty text when the statement does not begin that way.
const QString kRowidColumn = QStringLiteral("__yrma_rowid__");
QString withRowid(const QString& sql) {
    int i = 0;
    while (i < sql.size() && sql.at(i).isSpace()) ++i;
    if (sql.mid(i, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) != 0) return {};
    int j = i + 6;
    if (j >= sql.size() || !sql.at(j).isSpace()) return {};
    while (j < sql.size() && sql.at(j).isSpace()) ++j;
    if (sql.mid(j, 8).compare(QLatin1String("distinct"), Qt::CaseInsensitive) == 0) return {};
    return sql.left(i + 6) + QStringLiteral(" _rowid_ AS ") + kRowidColumn + QStringLiteral(", ") + sql.mid(j);
}

std::shared_ptr<Connection> openConnection(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close_v2(db);
        throw DbError(msg + QStringLiteral(": ") + path);
    }
    // Another database object (the programming run, the vocabulary loader) may be writing the
    // same file for a moment.
    sqlite3_busy_timeout(db, 2000);
    auto conn = std::make_shared<Connection>(db, path);
    // Fail at the open, not at the first query, when the file is not a database.
    Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    probe.step();
    return conn;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Writes

void Connection::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
    const QString text = message ? QString::fromUtf8(message) : lastError();
    sqlite3_free(message);
    throw DbError(text);
}

void Connection::rollback() {
    // A failed COMMIT leaves the transaction open with its writes; so may a failed ROLLBACK
    // (a statement still running). Try again once before giving up: the connection must be back
    // in autocommit, or every later write would vanish into this transaction.
    for (int attempt = 0; attempt < 2 && inTransaction(); ++attempt) {
        try {
            exec("ROLLBACK");
        } catch (const DbError&) {
        }
    }
}

void Connection::requireWriteAlive() const {
    if (depth_ > 0 && !inTransaction())
        throw DbError(QStringLiteral("the write was interrupted and rolled back: ") + lastError());
}

void Connection::write(const std::function<void()>& work) {
    requireWriteAlive();
    const bool outermost = !inTransaction();
    const QByteArray savepoint = "yrma_write_" + QByteArray::number(depth_ + 1);
    if (outermost) {
        // IMMEDIATE: the write lock is taken now, waiting as long as the busy wait allows,
        // rather than at the first write when part of the work is done.
        exec("BEGIN IMMEDIATE");
    } else {
        exec(("SAVEPOINT " + savepoint).constData());
    }
    if (depth_ == 0) write_ = ++lastWrite_;
    ++depth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } leave{depth_};

    auto undo = [&] {
        if (outermost) {
            rollback();
            return;
        }
        try {
            exec(("ROLLBACK TO " + savepoint).constData());
            exec(("RELEASE " + savepoint).constData());
        } catch (const DbError&) {
            // SQLite rolled the whole transaction back already: the savepoint is gone with it.
        }
    };
    try {
        work();
        requireWriteAlive();
    } catch (...) {
        undo();
        throw;
    }
    try {
        if (outermost) exec("COMMIT");
        else exec(("RELEASE " + savepoint).constData());
    } catch (const DbError& e) {
        // SQLite keeps the transaction open when COMMIT fails (after waiting the busy time):
        // nothing of it reached the file, so it is dropped and the failure reported.
        undo();
        throw DbError(QStringLiteral("the changes were not stored: ") + e.text());
    }
}

// ---------------------------------------------------------------------------------------------
// Database

Database::~Database() = default;

void Database::CreateDatabase(const QString& path) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("database already exists: ") + path);
    conn_ = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void Database::OpenDatabase(const QString& path, OpenMode mode) {
    if (!QFileInfo(path).isFile()) throw DbError(QStringLiteral("no such database file: ") + path);
    conn_ = openConnection(path, (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX);
}

QString Database::path() const { return conn_ ? conn_->path() : QString(); }
quint64 Database::Serial() const { return conn_ ? conn_->serial() : 0; }

void Database::Close() { conn_.reset(); }

void Database::Transaction(const std::function<void()>& work) {
    if (!conn_) throw DbError(QStringLiteral("database not open"));
    // The connection outlives the work even when the work releases this object.
    const std::shared_ptr<Connection> conn = conn_;
    conn->write(work);
}

quint64 Database::WriteSerial() const { return conn_ ? conn_->writeSerial() : 0; }

void Database::Execute(const QString& sql, const Bindings& values) {
    if (!conn_) throw DbError(QStringLiteral("database not open"));
    conn_->requireWriteAlive();
    Statement st(conn_->handle(), sql);
    st.bind(values);
    while (st.step()) {}
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& sql, const Bindings& values) {
    if (!conn_) throw DbError(QStringLiteral("database not open"));
    return std::unique_ptr<Recordset>(new Recordset(conn_, sql, values));
}

// ---------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(std::shared_ptr<Connection> conn, const QString& sql, const Bindings& values)
    : conn_(std::move(conn)) {
    sqlite3* db = conn_->handle();
    Statement plain(db, sql);
    const int n = sqlite3_column_count(plain.get());
    if (n == 0) throw DbError(QStringLiteral("not a query: ") + sql);

    // The rows can be written back only when every column comes from one and the same table.
    QString table;
    bool single = true;
    for (int c = 0; c < n && single; ++c) {
        const char* t = sqlite3_column_table_name(plain.get(), c);
        const QString name = t ? QString::fromUtf8(t) : QString();
        if (name.isEmpty() || (!table.isEmpty() && name.compare(table, Qt::CaseInsensitive) != 0)) single = false;
        else table = name;
    }

    std::unique_ptr<Statement> keyed;
    if (single) {
        const QString variant = withRowid(sql);
        if (!variant.isEmpty()) {
            keyed = std::make_unique<Statement>(db, variant, true);
            if (!keyed->valid() || sqlite3_column_count(keyed->get()) != n + 1) keyed.reset();
        }
    }
    Statement& st = keyed ? *keyed : plain;
    const int offset = keyed ? 1 : 0;
    st.bind(values);
    for (int c = 0; c < n; ++c) {
        const char* origin = keyed ? sqlite3_column_origin_name(st.get(), c + offset) : nullptr;
        const char* shown = sqlite3_column_name(st.get(), c + offset);
        columns_.push_back(QString::fromUtf8(origin ? origin : shown));
    }
    bool keysComplete = static_cast<bool>(keyed);
    while (st.step()) {
        Row row;
        row.start = static_cast<qsizetype>(data_.size());
        row.first = static_cast<qsizetype>(ends_.size());
        if (keyed) {
            if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL) keysComplete = false;
            row.rowid = sqlite3_column_int64(st.get(), 0);
        }
        for (int c = 0; c < n; ++c) {
            const int col = c + offset;
            // Two calls per value, not three: the text is null only for NULL (or when memory
            // ran out, which the type then tells apart). Large results are read at every open.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), col));
            if (!text) {
                if (sqlite3_column_type(st.get(), col) != SQLITE_NULL) throw DbError(QStringLiteral("out of memory reading ") + sql);
                ends_.push_back(-1 - static_cast<qsizetype>(data_.size()));
            } else {
                data_.append(text, static_cast<size_t>(sqlite3_column_bytes(st.get(), col)));
                ends_.push_back(static_cast<qsizetype>(data_.size()));
            }
        }
        rows_.push_back(std::move(row));
    }
    if (keysComplete) table_ = table;
    pos_ = 0;
}

Recordset::~Recordset() = default;

bool Recordset::Eof() const { return rows_.empty() || pos_ >= static_cast<int>(rows_.size()); }
bool Recordset::Bof() const { return rows_.empty() || pos_ < 0; }
int Recordset::RecordCount() const { return static_cast<int>(rows_.size()); }

void Recordset::MoveFirst() {
    if (!rows_.empty()) pos_ = 0;
}
void Recordset::MoveLast() {
    if (!rows_.empty()) pos_ = static_cast<int>(rows_.size()) - 1;
}
void Recordset::MoveNext() {
    if (Eof()) throw DbError(QStringLiteral("no current row"));
    ++pos_;
}
void Recordset::MovePrevious() {
    if (Bof()) throw DbError(QStringLiteral("no current row"));
    --pos_;
}

int Recordset::columnIndex(const QString& name) const {
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
    return -1;
}

int Recordset::requireColumn(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0) throw DbError(QStringLiteral("no column ") + name);
    return c;
}

void Recordset::requireCurrent() const {
    if (Eof() || Bof()) throw DbError(QStringLiteral("no current row"));
}

void Recordset::requireWritable() const {
    if (table_.isEmpty()) throw DbError(QStringLiteral("the rows of this query cannot be changed"));
}

std::optional<QByteArrayView> Recordset::stored(const Row& row, size_t c) const {
    if (row.first < 0) return std::nullopt;
    const qsizetype end = ends_[static_cast<size_t>(row.first) + c];
    if (end < 0) return std::nullopt;
    qsizetype start = row.start;
    if (c > 0) {
        const qsizetype previous = ends_[static_cast<size_t>(row.first) + c - 1];
        start = previous < 0 ? -1 - previous : previous;
    }
    return QByteArrayView(data_.data() + start, end - start);
}

QString Recordset::value(int column) const {
    requireCurrent();
    if (column < 0 || column >= FieldCount()) throw DbError(QStringLiteral("no such column"));
    const Row& row = rows_[static_cast<size_t>(pos_)];
    const auto c = static_cast<size_t>(column);
    if (row.edits && row.edits->state[c]) return row.edits->values[c];
    const auto text = stored(row, c);
    return text ? QString::fromUtf8(*text) : QString();
}

std::optional<QByteArrayView> Recordset::Raw(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount()) throw DbError(QStringLiteral("no such field"));
    return stored(rows_[static_cast<size_t>(row)], static_cast<size_t>(column));
}

void Recordset::setAbsolutePosition(int row) {
    if (row < 0 || row >= RecordCount()) throw DbError(QStringLiteral("no such row"));
    pos_ = row;
}

void Recordset::setValue(int column, const QString& v) {
    requireCurrent();
    requireWritable();
    if (column < 0 || column >= FieldCount()) throw DbError(QStringLiteral("no such column"));
    Row& row = rows_[static_cast<size_t>(pos_)];
    if (!row.edits) {
        row.edits = std::make_unique<Edits>();
        row.edits->values.resize(columns_.size());
        row.edits->state.assign(columns_.size(), 0);
    }
    row.edits->values[static_cast<size_t>(column)] = v;
    row.edits->state[static_cast<size_t>(column)] = 2;
    row.dirty = true;
}

Recordset::FieldRef Recordset::Fields(const QString& name) { return FieldRef(*this, requireColumn(name)); }
QString Recordset::Fields(const QString& name) const { return value(requireColumn(name)); }
Recordset::FieldRef Recordset::Fields(int column) { return FieldRef(*this, column); }

void Recordset::AddNew() {
    requireWritable();
    Row row;
    row.added = true;
    row.dirty = true;
    rows_.push_back(std::move(row));
    pos_ = static_cast<int>(rows_.size()) - 1;
}

void Recordset::Delete() {
    requireCurrent();
    requireWritable();
    const Row& row = rows_[static_cast<size_t>(pos_)];
    if (!row.added) deleted_.push_back(row.rowid);
    rows_.erase(rows_.begin() + pos_);
    // The next row becomes current; past the last one the recordset is at its end.
}

void Recordset::Update() {
    requireWritable();
    // Nothing assigned, added or deleted: nothing to store, and no write is begun.
    if (deleted_.empty() && std::none_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.dirty; })) return;
    sqlite3* db = conn_->handle();
    const QString table = quoteIdentifier(table_);
    std::vector<std::pair<Row*, qint64>> inserted;
    // One write: the stored changes are all or nothing, also inside a caller's transaction.
    conn_->write([&] {
        for (qint64 rowid : deleted_) {
            Statement s(db, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE _rowid_ = ?"));
            s.bindInt(1, rowid);
            while (s.step()) {}
        }
        for (Row& row : rows_) {
            if (!row.dirty) continue;
            QStringList names;
            std::vector<int> cols;
            for (size_t c = 0; c < columns_.size(); ++c)
                if (row.edits && row.edits->state[c] == 2) {
                    names << quoteIdentifier(columns_[c]);
                    cols.push_back(static_cast<int>(c));
                }
            if (row.added) {
                QString sql = QStringLiteral("INSERT INTO ") + table;
                if (cols.empty()) {
                    sql += QStringLiteral(" DEFAULT VALUES");
                } else {
                    QStringList marks;
                    for (size_t k = 0; k < cols.size(); ++k) marks << QStringLiteral("?");
                    sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');
                }
                Statement s(db, sql);
                for (size_t k = 0; k < cols.size(); ++k)
                    s.bindText(static_cast<int>(k) + 1, row.edits->values[static_cast<size_t>(cols[k])]);
                while (s.step()) {}
                inserted.emplace_back(&row, sqlite3_last_insert_rowid(db));
            } else if (!cols.empty()) {
                QStringList sets;
                for (const QString& n : names) sets << n + QStringLiteral(" = ?");
                Statement s(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                    sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE _rowid_ = ?"));
                for (size_t k = 0; k < cols.size(); ++k)
                    s.bindText(static_cast<int>(k) + 1, row.edits->values[static_cast<size_t>(cols[k])]);
                s.bindInt(static_cast<int>(cols.size()) + 1, row.rowid);
                while (s.step()) {}
            }
        }
    });
    // Everything is stored: the rows now stand as read.
    for (auto& [row, rowid] : inserted) {
        row->added = false;
        row->rowid = rowid;
    }
    // The stored values now stand as the row's own; they stay aside from the buffers.
    for (Row& row : rows_) {
        if (!row.dirty) continue;
        if (row.edits)
            for (char& st : row.edits->state)
                if (st == 2) st = 1;
        row.dirty = false;
    }
    deleted_.clear();
}

} // namespace platform
