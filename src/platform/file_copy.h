#pragma once
// A copy of a file that is written at once and made durable on disk in the background: the
// caller goes on working with the copy while the disk catches up, and waits only where the copy
// must survive a power cut (before the original file goes away).

#include <QString>

#include <thread>

namespace platform {

// Makes the entry of a file just created in its folder durable: syncing the file alone leaves
// its name to the file system's own time, so a power cut could lose a copy reported on disk.
bool syncFolderOf(const QByteArray& path);

class DurableCopy {
public:
    DurableCopy() = default;
    ~DurableCopy();  // waits for the disk, as finish() does
    DurableCopy(const DurableCopy&) = delete;
    DurableCopy& operator=(const DurableCopy&) = delete;

    // Copies `from` into the new file `to`, which must not exist (an existing file is never
    // replaced), with the source's permissions. False, leaving no file `to`, when it cannot.
    bool start(const QString& from, const QString& to);
    // Waits until the copy is on disk. False when the disk refused it (the copy is then not to
    // be trusted), or when no copy was started.
    bool finish();

private:
    std::thread sync_;
    bool started_ = false;
    bool durable_ = false;  // written by the sync thread; read after it is joined
};

} // namespace platform
