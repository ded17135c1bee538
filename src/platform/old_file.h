#pragma once
// Reading project files of the older format (desktop Jet databases, ".mdb" and ".KRO"): opened
// by their path, read only, table by table. Every value comes as text with a NULL flag, columns
// are found by name in any letter case, and a missing column is reported as missing; filtering
// and ordering are the caller's. The real files are read through libmdb; tests and benchmarks
// install another reader of the same tables through the factory seam below.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

// An old file that cannot be opened or read (missing, not a Jet database, no such table): the
// text says which and why.
class OldFileError : public std::runtime_error {
public:
    explicit OldFileError(const QString& message);
    QString text() const { return QString::fromStdString(what()); }
};

struct OldValue {
    QString text;       // empty when null
    bool null = true;
};

// One table as stored: its columns in their stored order and its rows in stored order.
struct OldTable {
    QString name;
    QStringList columns;
    std::vector<std::vector<OldValue>> rows;

    // The column's position (letter case ignored), -1 when the table has no such column.
    int column(const QString& name) const;
    // The value of `column` in row `row` (a column from column()); a missing column (-1) reads
    // as a null value.
    const OldValue& value(size_t row, int column) const;
    // The same as text, NULL and a missing column read as empty.
    QString text(size_t row, int column) const { return value(row, column).text; }
};

class OldFileReader {
public:
    virtual ~OldFileReader() = default;
    // The user tables of the file, in the file's own order.
    virtual QStringList tables() const = 0;
    // Table `name` (letter case ignored) whole; throws OldFileError when the file has none of
    // that name or it cannot be read.
    virtual OldTable readTable(const QString& name) const = 0;
};

// Opens the old file at `path` read only; throws OldFileError when it cannot.
using OldFileFactory = std::function<std::unique_ptr<OldFileReader>(const QString& path)>;

// Opens `path` with the installed factory (the libmdb reader unless a test installed another).
std::unique_ptr<OldFileReader> openOldFile(const QString& path);
// Installs another reader for the old files (nullptr restores the libmdb reader).
void setOldFileFactory(OldFileFactory factory);
// The libmdb reader itself. Text reaches the caller as UTF-8; the text of the oldest files
// (Jet 3) is read as Windows-1252. Dates as "YYYY-MM-DD hh:mm:ss", yes/no as "1" and "0".
std::unique_ptr<OldFileReader> openJetFile(const QString& path);

} // namespace platform
