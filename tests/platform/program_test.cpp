#include "platform/paths.h"
#include "platform/program.h"
#include "support/app_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Another copy of the program on the same data root holds the lock; this run must find it
// whichever way the root is named and wherever temporary files go.
TEST(InstanceLock, OneLockPerDataRootHoweverTheRootIsReached) {
    testsupport::resetRunState();
    const QString root = testsupport::freshDataRoot();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString link = root + QStringLiteral("-collegamento");
    ASSERT_TRUE(QFile::link(root, link));
    QTemporaryDir otherTemp;
    ASSERT_TRUE(otherTemp.isValid());
    const QByteArray tmpBefore = qgetenv("TMPDIR");

    const QString held = platform::instanceLockPath();
    EXPECT_TRUE(held.startsWith(canonicalRoot + QLatin1Char('/'))) << held.toStdString();
    QLockFile other(held);
    ASSERT_TRUE(other.tryLock(0));

    struct Way {
        const char* what;
        QString drive;
        QByteArray tmp;
    };
    const Way ways[] = {
        {"the root itself", root, {}},
        {"a symbolic link to it", link, {}},
        {"a path through its parent", root + QStringLiteral("/../") + QFileInfo(root).fileName(), {}},
        {"another temporary folder", root, otherTemp.path().toUtf8()},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        qputenv("YRMA_DRIVE", w.drive.toUtf8());
        if (!w.tmp.isEmpty()) qputenv("TMPDIR", w.tmp);
        EXPECT_EQ(platform::instanceLockPath(), held);
        EXPECT_TRUE(platform::anotherCopyRunning());
    }
    if (tmpBefore.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpBefore);

    // Another data root has a lock of its own, taken by this run and held until released.
    testsupport::freshDataRoot();
    EXPECT_NE(platform::instanceLockPath(), held);
    EXPECT_FALSE(platform::anotherCopyRunning());
    EXPECT_TRUE(QFileInfo::exists(platform::instanceLockPath()));
    EXPECT_FALSE(platform::anotherCopyRunning()) << "this run holds it already";
    platform::releaseInstanceLock();
    EXPECT_FALSE(QFileInfo::exists(platform::instanceLockPath()));
}

} // namespace
