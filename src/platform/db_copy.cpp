#include "platform/db_copy.h"

#include "platform/file_copy.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Another program may be writing the file for a moment, as the program's own connections allow.
constexpr int kBusyMs = 2000;

QString sqliteError(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool busy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs `work` on a thread of its own, or here and now when no thread can be had.
template <class F>
void runAside(std::thread& thread, const F& work) {
    try {
        thread = std::thread(work);
    } catch (const std::system_error&) {
        work();
    }
}

// Reads the file's schema through `db`: the first read of a file whose last write was left
// unfinished rolls that write back from the journal.
// The read is made inside a transaction left open: the caller holds the file's shared lock, under
// which no other connection can change what the file holds, until it ends it.
int probe(sqlite3* db) {
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// SQLite's integrity check through `db` (none: it could not be opened): true when it finds the
// database intact, else false with what it found.
bool intact(sqlite3* db, int rc, QString& found) {
    QStringList lines;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW && lines.size() < 3)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc == SQLITE_OK) rc = sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK) lines = QStringList{sqliteError(db)};
    if (lines == QStringList{QStringLiteral("ok")}) return true;
    found = lines.isEmpty() ? QStringLiteral("integrity check gave no answer") : lines.join(QLatin1Char('\n'));
    return false;
}

// The integrity check of a file through a connection of its own.
bool fileIntact(const QByteArray& path, QString& found) {
    sqlite3* db = nullptr;
    // Read-write only so that a database kept in write-ahead-log mode can be read; it writes
    // nothing. Mapped into memory: a page read costs no system call.
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyMs);
        sqlite3_exec(db, "PRAGMA mmap_size=2000000000", nullptr, nullptr, nullptr);
    }
    const bool ok = intact(db, rc, found);
    sqlite3_close_v2(db);
    return ok;
}

bool writeAll(int fd, const unsigned char* data, sqlite3_int64 size) {
    for (sqlite3_int64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// The bytes of a file in rollback-journal mode with no journal beside it, read in one piece
// through SQLite's own handle while `db` holds the file's shared lock: with nothing to roll back
// and no writer able to change the file meanwhile, they are exactly what SQLite reads. (A file
// opened and closed beside SQLite's would drop its locks.) Null when the file does not qualify or
// cannot be read so: the caller then copies it page by page through SQLite.
unsigned char* wholeFile(sqlite3* db, const QByteArray& path, sqlite3_int64& size) {
    for (const char* beside : {"-journal", "-wal"})
        if (::access((path + beside).constData(), F_OK) == 0) return nullptr;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods) return nullptr;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 100) return nullptr;
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    if (!bytes) return nullptr;
    // Bytes 18 and 19 of the header: 1 for a file in rollback-journal mode, 2 for write-ahead log.
    if (file->pMethods->xRead(file, bytes, static_cast<int>(std::min<sqlite3_int64>(size, INT_MAX)), 0) != SQLITE_OK ||
        size > INT_MAX || bytes[18] != 1 || bytes[19] != 1) {
        sqlite3_free(bytes);
        return nullptr;
    }
    return bytes;
}

} // namespace

DatabaseCopy::~DatabaseCopy() { finish(); }

DatabaseCopy::Outcome DatabaseCopy::start(const QString& from, const QString& to) {
    finish();
    started_ = intact_ = durable_ = false;
    checkError_.clear();
    error_.clear();
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);

    // Read-write, so that an unfinished write can be rolled back (SQLite opens a file that may
    // not be written read-only, and says so only when a rollback is needed).
    sqlite3* src = nullptr;
    int rc = sqlite3_open_v2(source.constData(), &src, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(src, kBusyMs);
        rc = probe(src);
    }
    struct stat st {};
    if (rc == SQLITE_OK && (::stat(source.constData(), &st) != 0 || !S_ISREG(st.st_mode))) rc = SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        error_ = sqliteError(src);
        sqlite3_close_v2(src);
        return busy(rc) ? Outcome::Busy : Outcome::Unreadable;
    }

    // The copy is made in memory and reaches the new file in one write: a copy written page by
    // page costs a system call for every page. A file with nothing to roll back is read whole;
    // any other is copied page by page as SQLite reads it.
    rc = sqlite3_open_v2("copia", &image_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, "memdb");
    sqlite3_int64 whole = 0;
    unsigned char* read = rc == SQLITE_OK ? wholeFile(src, source, whole) : nullptr;
    if (read) {
        rc = sqlite3_deserialize(image_, "main", read, whole, whole, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    } else if (rc == SQLITE_OK) {
        sqlite3_exec(image_, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        // Each page passes once: a few pages of cache on either side are enough.
        sqlite3_exec(image_, "PRAGMA cache_size=16", nullptr, nullptr, nullptr);
        sqlite3_exec(src, "PRAGMA cache_size=16", nullptr, nullptr, nullptr);
        // Room for the whole file at once, rather than grown a step at a time.
        sqlite3_int64 hint = st.st_size;
        sqlite3_file_control(image_, "main", SQLITE_FCNTL_SIZE_HINT, &hint);
        sqlite3_backup* backup = sqlite3_backup_init(image_, "main", src, "main");
        if (!backup) {
            rc = sqlite3_errcode(image_) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(image_);
        } else {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
    }
    if (rc != SQLITE_OK) error_ = sqliteError(image_);
    sqlite3_close_v2(src);
    sqlite3_int64 size = 0;
    const unsigned char* bytes = rc == SQLITE_OK ? sqlite3_serialize(image_, "main", &size, SQLITE_SERIALIZE_NOCOPY) : nullptr;
    if (rc == SQLITE_OK && !bytes && size > 0) {
        rc = SQLITE_NOMEM;
        error_ = QStringLiteral("out of memory");
    }
    if (rc != SQLITE_OK) {
        finish();
        return busy(rc) ? Outcome::Busy : Outcome::NotWritten;
    }

    // The image is checked while it is written. One kept in write-ahead-log mode cannot be read
    // in memory: its file is checked once written.
    const bool inMemory = size < 20 || (bytes[18] == 1 && bytes[19] == 1);
    if (inMemory) {
        runAside(check_, [this] {
            // The check reads the image's pages in place rather than through a small cache.
            sqlite3_exec(image_, "PRAGMA mmap_size=4000000000", nullptr, nullptr, nullptr);
            intact_ = intact(image_, SQLITE_OK, checkError_);
        });
    }
    // O_EXCL: a file of that name, even one made meanwhile, is never replaced.
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0 || !writeAll(out, bytes, size)) {
        error_ = systemError();
        if (out >= 0) {
            ::close(out);
            ::unlink(target.constData());
        }
        finish();
        return Outcome::NotWritten;
    }
    started_ = true;
    if (!inMemory) runAside(check_, [this, target] { intact_ = fileIntact(target, checkError_); });
    runAside(sync_, [this, out, target] {
        durable_ = ::fdatasync(out) == 0;
        durable_ = ::close(out) == 0 && durable_;
        durable_ = durable_ && syncFolderOf(target);
    });
    return Outcome::Copied;
}

DatabaseCopy::Outcome DatabaseCopy::finish() {
    if (check_.joinable()) check_.join();
    if (sync_.joinable()) sync_.join();
    // The image is released only here: the check reads it while the file is written from it.
    sqlite3_close_v2(image_);
    image_ = nullptr;
    if (!started_) return Outcome::NotStarted;
    if (!intact_) {
        error_ = checkError_;
        return Outcome::Damaged;
    }
    return durable_ ? Outcome::Copied : Outcome::NotDurable;
}

} // namespace platform
