#pragma once
// A copy of a database file made through SQLite, never from its raw bytes: a run that died in the
// middle of a write leaves half-written pages in the file and the original pages in its journal,
// and only SQLite knows to put them back. The copy is then checked for damage and made durable
// on disk in the background, while the caller goes on working with it.

#include <QString>

#include <thread>

struct sqlite3;

namespace platform {

class DatabaseCopy {
public:
    enum class Outcome {
        Copied,      // the copy is complete (after finish(): intact and on disk)
        Busy,        // another program holds the source locked
        Unreadable,  // the source cannot be opened or read as a database
        NotWritten,  // the copy could not be made
        Damaged,     // the copy is not intact (the source was damaged)
        NotDurable,  // the disk refused the copy
        NotStarted,
    };

    DatabaseCopy() = default;
    ~DatabaseCopy();  // waits for the check and the disk, as finish() does
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // Opens `from` through SQLite (which first rolls back a write left unfinished in its journal)
    // and copies what it holds into the new file `to`, which must not exist (an existing file is
    // never replaced), with the source's permissions. Anything but Copied leaves no file `to`.
    // The integrity check of the copy (of the very bytes written) and its disk sync run on
    // threads of their own, each through its own connection or file descriptor.
    Outcome start(const QString& from, const QString& to);
    // Waits for the check and the disk: Copied when the copy is intact and on disk.
    Outcome finish();
    // SQLite's words for the last failure (empty when there was none).
    QString error() const { return error_; }

private:
    sqlite3* image_ = nullptr;  // the copy in memory, written into the new file and checked
    std::thread check_;
    std::thread sync_;
    bool started_ = false;
    bool intact_ = false;    // written by the check thread; read after it is joined
    bool durable_ = false;   // written by the sync thread; read after it is joined
    QString checkError_;     // written by the check thread
    QString error_;
};

} // namespace platform
