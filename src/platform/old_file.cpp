/*
 * Reads tables from files of the older database format through libmdb, or through a factory
 * installed by setOldFileFactory in its place. openJetFile checks the file, sets libmdb's
 * character sets once per process, opens the file and reads its catalog. It then fixes the text
 * forms of dates and booleans and wraps the handle in a JetReader. The reader owns the handle and
 * turns a whole user table into an OldTable of text values, each column bound to a buffer that
 * every fetched row fills.
 */
#include "platform/old_file.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform {

OldFileError::OldFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

// The match ignores case and the first match wins; -1 when no column has that name.
int OldTable::column(const QString& wanted) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A row or column out of range, including a column beyond a short row, gives a shared default
// OldValue instead of failing.
const OldValue& OldTable::value(size_t row, int column) const {
    static const OldValue nulla;
    if (column < 0 || row >= rows.size()) return nulla;
    const auto& r = rows[row];
    return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)] : nulla;
}

namespace {

OldFileFactory& factory() {
    static OldFileFactory f;
    return f;
}

// libmdb reads the size of each value it binds, never more than this.
constexpr size_t kBind = MDB_BIND_SIZE;

class JetReader : public OldFileReader {
public:
    // Takes ownership of the open handle, which the destructor closes. Copying is deleted so the
    // handle is closed once.
    JetReader(MdbHandle* mdb, QString path) : mdb_(mdb), path_(std::move(path)) {}
    ~JetReader() override { mdb_close(mdb_); }
    JetReader(const JetReader&) = delete;
    JetReader& operator=(const JetReader&) = delete;

    QStringList tables() const override {
        QStringList out;
        for (MdbCatalogEntry* e : userTables()) out << QString::fromUtf8(e->object_name);
        return out;
    }

    OldTable readTable(const QString& name) const override {
        MdbCatalogEntry* entry = nullptr;
        // The loop does not stop at a match, so when two user tables differ only in case, the
        // later one in the catalog wins.
        for (MdbCatalogEntry* e : userTables())
            if (QString::fromUtf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0) entry = e;
        if (!entry) throw OldFileError(QStringLiteral("%1: no table \"%2\"").arg(path_, name));
        MdbTableDef* table = mdb_read_table(entry);
        if (!table) throw OldFileError(QStringLiteral("%1: table \"%2\" cannot be read").arg(path_, name));
        OldTable out;
        out.name = QString::fromUtf8(entry->object_name);
        // The table definition is freed on both paths: the catch frees it before rethrowing, and
        // the normal path frees it after the rows.
        try {
            if (!mdb_read_columns(table)) throw OldFileError(QStringLiteral("%1: the columns of \"%2\" cannot be read").arg(path_, name));
            const unsigned n = table->num_cols;
            // There is one kBind-sized buffer per column, bound by 1-based column number. Each
            // fetch writes the value into the buffer and its length into lengths.
            std::vector<std::vector<char>> buffers(n, std::vector<char>(kBind));
            std::vector<int> lengths(n, 0);
            for (unsigned i = 0; i < n; ++i) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
                out.columns << QString::fromUtf8(col->name);
                mdb_bind_column(table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
            }
            mdb_rewind_table(table);
            while (mdb_fetch_row(table)) {
                // A column with no value keeps the default OldValue.
                std::vector<OldValue> row(n);
                for (unsigned i = 0; i < n; ++i) {
                    // As libmdb's own export tells a NULL: nothing bound.
                    if (lengths[i] <= 0) continue;
                    // The length is capped one below the buffer size: a reported length of kBind
                    // or more yields kBind - 1 bytes of text.
                    const int len = std::min(lengths[i], static_cast<int>(kBind) - 1);
                    row[i] = {QString::fromUtf8(buffers[i].data(), len), false};
                }
                out.rows.push_back(std::move(row));
            }
        } catch (...) {
            mdb_free_tabledef(table);
            throw;
        }
        mdb_free_tabledef(table);
        return out;
    }

private:
    // Lists entries that are tables but not system tables, in catalog order. Both tables() and
    // readTable walk the catalog anew on each call.
    std::vector<MdbCatalogEntry*> userTables() const {
        std::vector<MdbCatalogEntry*> out;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && !mdb_is_system_table(e)) out.push_back(e);
        }
        return out;
    }

    MdbHandle* mdb_;
    QString path_;
};

} // namespace

std::unique_ptr<OldFileReader> openJetFile(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile()) throw OldFileError(QStringLiteral("%1: the file is not there").arg(path));
    if (!fi.isReadable()) throw OldFileError(QStringLiteral("%1: the file cannot be read").arg(path));
    {
        // libmdb takes the code pages from the environment when it opens a file: the oldest
        // files hold Windows-1252 text, and the program works in UTF-8.
        static std::once_flag once;
        // Overwrite set to 1 replaces any values already in the environment. call_once keeps this
        // to a single run even with concurrent openers.
        std::call_once(once, [] {
            setenv("MDB_JET3_CHARSET", "CP1252", 1);
            setenv("MDBICONV", "UTF-8", 1);
        });
    }
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) throw OldFileError(QStringLiteral("%1: not a database of the older format").arg(path));
    // The handle is closed here, because no reader owns it yet.
    if (!mdb_read_catalog(mdb, MDB_ANY)) {
        mdb_close(mdb);
        throw OldFileError(QStringLiteral("%1: not a database of the older format (its list of tables cannot be read)").arg(path));
    }
    // Dates arrive as year-month-day text, so every value reaches readTable as plain text.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
    mdb_set_boolean_fmt_numbers(mdb);
    // This matches kBind, the size of each buffer readTable binds.
    mdb_set_bind_size(mdb, kBind);
    return std::make_unique<JetReader>(mdb, path);
}

std::unique_ptr<OldFileReader> openOldFile(const QString& path) {
    // An installed factory replaces the libmdb reader entirely; an empty function means none is
    // installed.
    if (factory()) return factory()(path);
    return openJetFile(path);
}

// Passing an empty function restores the libmdb path.
void setOldFileFactory(OldFileFactory f) { factory() = std::move(f); }

} // namespace platform
