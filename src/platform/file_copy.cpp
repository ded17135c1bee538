#include "platform/file_copy.h"

#include <QFile>

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool syncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot sync a folder says so (EINVAL, ENOTSUP): it has nothing more
    // to make durable there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    return ::close(fd) == 0 && synced;
}

namespace {

// Copies the whole of `in` into `out`: in the kernel when it can, else through a buffer.
bool copyAll(int in, int out, off_t size) {
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(size - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0) break;  // the source got shorter meanwhile: the sizes are compared below
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        // A file system without the in-kernel copy: the rest goes through a buffer.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t r = ::read(in, buffer, sizeof buffer);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return false;
            if (r == 0) break;
            for (ssize_t w = 0; w < r;) {
                const ssize_t k = ::write(out, buffer + w, static_cast<size_t>(r - w));
                if (k < 0 && errno == EINTR) continue;
                if (k <= 0) return false;
                w += k;
            }
            done += r;
        }
        break;
    }
    struct stat st {};
    return ::fstat(out, &st) == 0 && st.st_size == size && done == size;
}

} // namespace

DurableCopy::~DurableCopy() { finish(); }

bool DurableCopy::start(const QString& from, const QString& to) {
    finish();
    started_ = false;
    durable_ = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL: a file of that name, even one made meanwhile, is never replaced.
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    const bool copied = copyAll(in, out, st.st_size);
    ::close(in);
    if (!copied) {
        ::close(out);
        ::unlink(target.constData());
        return false;
    }
    started_ = true;
    auto sync = [this, out, target] {
        durable_ = ::fdatasync(out) == 0;
        durable_ = ::close(out) == 0 && durable_;
        durable_ = durable_ && syncFolderOf(target);
    };
    try {
        sync_ = std::thread(sync);
    } catch (const std::system_error&) {
        sync();  // no thread to spare: the caller waits for the disk now
    }
    return true;
}

bool DurableCopy::finish() {
    if (sync_.joinable()) sync_.join();
    return started_ && durable_;
}

} // namespace platform
