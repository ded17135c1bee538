#include "platform/file_copy.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class DurableCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        from = dir.filePath(QStringLiteral("Casa.KRJ"));
        to = dir.filePath(QStringLiteral("Casa(Ver 1).KRJ"));
    }
    QTemporaryDir dir;
    QString from, to;
};

TEST_F(DurableCopyTest, CopiesEveryByteWithThePermissionsAndWaitsForTheDisk) {
    QByteArray data;
    for (int i = 0; i < 300000; ++i) data.append(static_cast<char>(i * 7 % 251));  // past one kernel chunk
    write(from, data);
    ASSERT_EQ(::chmod(QFile::encodeName(from).constData(), 0640), 0);
    platform::DurableCopy copy;
    ASSERT_TRUE(copy.start(from, to));
    EXPECT_EQ(bytes(to), data) << "readable at once, before the disk has it";
    EXPECT_TRUE(copy.finish());
    EXPECT_TRUE(copy.finish()) << "asking again gives the same answer";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(to).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(bytes(from), data);
}

TEST_F(DurableCopyTest, NeverReplacesAFileAndLeavesNothingWhenItCannotCopy) {
    write(from, "progetto");
    write(to, "versione successiva");
    platform::DurableCopy copy;
    EXPECT_FALSE(copy.start(from, to));
    EXPECT_FALSE(copy.finish());
    EXPECT_EQ(bytes(to), QByteArray("versione successiva"));

    const QString missing = dir.filePath(QStringLiteral("Manca.KRJ"));
    const QString target = dir.filePath(QStringLiteral("Manca(Ver 1).KRJ"));
    EXPECT_FALSE(copy.start(missing, target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(copy.start(dir.path(), target)) << "a folder is no file to copy";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(copy.start(from, dir.filePath(QStringLiteral("no/such/folder.KRJ"))));
}

TEST_F(DurableCopyTest, AnEmptyFileIsCopiedToo) {
    write(from, QByteArray());
    platform::DurableCopy copy;
    ASSERT_TRUE(copy.start(from, to));
    EXPECT_TRUE(copy.finish());
    EXPECT_TRUE(QFile::exists(to));
    EXPECT_EQ(bytes(to), QByteArray());
}

} // namespace

// The name of a new copy is made durable by syncing its folder. A file system that cannot sync a
// folder (it says the call is not for it, as /proc does here, and some network shares do) has
// nothing more to make durable: that is no failure, or a copy there could never be trusted. A
// folder that is gone is one.
TEST(SyncFolder, AFolderTheFileSystemCannotSyncIsNoFailureAGoneOneIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QByteArray path;
        bool synced;
    } cases[] = {
        {QFile::encodeName(dir.filePath(QStringLiteral("copia.KRJ"))), true},
        {QByteArrayLiteral("/proc/copia.KRJ"), true},
        {QFile::encodeName(dir.filePath(QStringLiteral("assente/copia.KRJ"))), false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::syncFolderOf(c.path), c.synced) << c.path.constData();
}
