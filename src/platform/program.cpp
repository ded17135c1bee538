#include "platform/program.h"

#include "platform/paths.h"
#include "yrma_version.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace platform {

int versionMajor() { return YRMA_VERSION_MAJOR; }
int versionMinor() { return YRMA_VERSION_MINOR; }
int versionRevision() { return YRMA_VERSION_PATCH; }

namespace {
bool technicianArg = false;
void (*endHandler)() = nullptr;
std::unique_ptr<QLockFile> instanceLock;
} // namespace

void setCommandLine(int argc, char** argv) {
    technicianArg = false;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--tecnico")) technicianArg = true;
}

bool technicianModeRequested() { return technicianArg || qEnvironmentVariable("YRMA_TECNICO") == QLatin1String("1"); }

void End() {
    if (endHandler) endHandler();
    releaseInstanceLock();
    std::exit(0);
}

void setEndHandler(void (*handler)()) { endHandler = handler; }

QString instanceLockPath() {
    // One lock per user and data root: two copies on the same projects would overwrite each
    // other's versions and backups. The lock lives in the data root itself, named through the
    // root's canonical path: neither a symbolic link to the root nor another temporary folder
    // lets a second copy in.
    QDir().mkpath(yrmaDir());
    QString folder = QFileInfo(yrmaDir()).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir(yrmaDir()).absolutePath();  // not made: the lock fails there
    return folder + QStringLiteral("/.yrma-%1.lock").arg(getuid());
}

bool anotherCopyRunning() {
    if (instanceLock) return false;  // this run holds it already
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    lock->setStaleLockTime(0);  // a lock left by a crashed copy is taken over (its process is gone)
    if (!lock->tryLock(0)) return true;
    instanceLock = std::move(lock);
    return false;
}

void releaseInstanceLock() { instanceLock.reset(); }

} // namespace platform
