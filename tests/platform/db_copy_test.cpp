/*
 * Checks DatabaseCopy, whose start copies a SQLite file to a new path and returns an Outcome;
 * finish then returns the outcome of the check and of writing to disk, and error holds the reason.
 * SetUp builds a 2000-row nick table with an index. rows() counts the rows and how many still
 * carry the nick built from their ID, so 2000|2000 means every row arrived intact. The cases cover
 * permissions and page-for-page equality, a source in write-ahead log mode, and sources or targets
 * that must be refused. They also cover another program's open or unfinished write, an exclusive
 * lock and a damaged index.
 */
#include "platform/database.h"
#include "platform/db_copy.h"
#include "support/printers.h"
#include "support/project_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Outcome = platform::DatabaseCopy::Outcome;

// Turns an Outcome into its name so that a failed comparison prints a word; any value outside the
// switch prints "?".
const char* name(Outcome o) {
    switch (o) {
    case Outcome::Copied: return "Copied";
    case Outcome::Busy: return "Busy";
    case Outcome::Unreadable: return "Unreadable";
    case Outcome::NotWritten: return "NotWritten";
    case Outcome::Damaged: return "Damaged";
    case Outcome::NotDurable: return "NotDurable";
    case Outcome::NotStarted: return "NotStarted";
    }
    return "?";
}

class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        from = dir.filePath(QStringLiteral("Casa.KRJ"));
        to = dir.filePath(QStringLiteral("Casa(Ver 1).KRJ"));
        platform::Database db;
        db.CreateDatabase(from);
        db.Execute(QStringLiteral("CREATE TABLE nick (ID integer, codice text, nick text)"));
        db.Execute(QStringLiteral("CREATE INDEX per_codice ON nick(codice)"));
        // All 2000 inserts run in one Transaction, so they are stored in a single commit.
        db.Transaction([&] {
            for (int i = 1; i <= 2000; ++i)
                db.Execute(QStringLiteral("INSERT INTO nick VALUES (?, ?, ?)"), {i, QStringLiteral("51%1AB").arg(i % 97, 2, 10, QLatin1Char('0')),
                                                                                QStringLiteral("Luce dell'ingresso %1").arg(i)});
        });
    }
    QStringList rows(const QString& path) {
        // The sum counts 1 for each row whose nick still equals the text built from its ID, so an
        // intact table of N rows reads N|N.
        return testsupport::queryRows(path, QStringLiteral("SELECT count(*), sum(nick = 'Luce dell''ingresso ' || ID) FROM nick"));
    }
    QTemporaryDir dir;
    QString from, to;
};

TEST_F(DatabaseCopyTest, CopiesWhatTheSourceHoldsWithItsPermissionsAndChecksIt) {
    // The source gets mode 0640, and the copy is expected to carry the same mode.
    ASSERT_EQ(::chmod(QFile::encodeName(from).constData(), 0640), 0);
    // The source's pages are taken before copying, to be compared with both files afterwards.
    const QByteArray pages = testsupport::databasePages(from);
    platform::DatabaseCopy copy;
    ASSERT_EQ(name(copy.start(from, to)), std::string("Copied")) << copy.error().toStdString();
    // The target is readable right after start, before finish has checked it or waited for the
    // disk.
    EXPECT_EQ(rows(to), QStringList{"2000|2000"}) << "readable at once, before the check and the disk are done";
    EXPECT_EQ(name(copy.finish()), std::string("Copied"));
    EXPECT_EQ(name(copy.finish()), std::string("Copied")) << "asking again gives the same answer";
    EXPECT_TRUE(copy.error().isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(to).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(testsupport::databasePages(to), pages);
    // Copying leaves the source's pages unchanged.
    EXPECT_EQ(testsupport::databasePages(from), pages);
}

// Rows still in the write-ahead log of a file kept in that mode are part of what it holds.
TEST_F(DatabaseCopyTest, ASourceInWriteAheadLogModeIsCopiedWithWhatItsLogHolds) {
    platform::Database writer;
    writer.OpenDatabase(from);
    writer.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    // The delete is committed, but its changes sit in the -wal file beside the source. The copy
    // must include them, which leaves 1500 rows.
    writer.Execute(QStringLiteral("DELETE FROM nick WHERE ID > 1500"));
    ASSERT_TRUE(QFile::exists(from + QStringLiteral("-wal")));
    platform::DatabaseCopy copy;
    ASSERT_EQ(name(copy.start(from, to)), std::string("Copied")) << copy.error().toStdString();
    EXPECT_EQ(name(copy.finish()), std::string("Copied")) << copy.error().toStdString();
    // writer stays open until after finish, so its log is not folded back into the file during the
    // copy.
    writer.Close();
    EXPECT_EQ(rows(to), QStringList{"1500|1500"});
}

TEST_F(DatabaseCopyTest, ASourceThatCannotBeCopiedLeavesNoFileAndNeverReplacesOne) {
    const QString text = dir.filePath(QStringLiteral("Testo.KRJ"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    {
        // An existing target holding other text; it must never be replaced.
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versione successiva");
    }
    struct Case {
        const char* what;
        QString from, to;
        Outcome outcome;
    };
    // Sources that are not a database file give Unreadable; targets that cannot be created or
    // already exist give NotWritten.
    const Case cases[] = {
        {"not a database", text, dir.filePath(QStringLiteral("a.KRJ")), Outcome::Unreadable},
        {"no such file", dir.filePath(QStringLiteral("Manca.KRJ")), dir.filePath(QStringLiteral("b.KRJ")), Outcome::Unreadable},
        {"a folder", dir.path(), dir.filePath(QStringLiteral("c.KRJ")), Outcome::Unreadable},
        {"no such target folder", from, dir.filePath(QStringLiteral("no/such/folder.KRJ")), Outcome::NotWritten},
        {"an existing target", from, to, Outcome::NotWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::DatabaseCopy copy;
        EXPECT_EQ(name(copy.start(c.from, c.to)), std::string(name(c.outcome)));
        EXPECT_FALSE(copy.error().isEmpty());
        // After a failed start, finish reports NotStarted.
        EXPECT_EQ(name(copy.finish()), std::string("NotStarted"));
        // The existing target is checked after the loop, since it is meant to stay.
        if (c.to != to) {
            EXPECT_FALSE(QFile::exists(c.to));
        }
    }
    EXPECT_EQ(testsupport::fileBytes(to), QByteArray("versione successiva"));
    // Copying from a missing source does not create it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Manca.KRJ"))));
}

// Another program in the middle of a write (its journal beside the file, its changes not yet in
// it): the copy holds what was last committed.
TEST_F(DatabaseCopyTest, AWriteInProgressElsewhereIsNotInTheCopy) {
    platform::Database writer;
    writer.OpenDatabase(from);
    // writer's uncommitted update leaves a journal beside the file. The copy must hold the
    // committed rows, all 2000 with their original nick.
    writer.Execute(QStringLiteral("BEGIN"));
    writer.Execute(QStringLiteral("UPDATE nick SET nick = 'Guasto', codice = 'FFFFFF' WHERE ID > 100"));
    ASSERT_TRUE(QFile::exists(from + QStringLiteral("-journal")));
    platform::DatabaseCopy copy;
    ASSERT_EQ(name(copy.start(from, to)), std::string("Copied")) << copy.error().toStdString();
    EXPECT_EQ(name(copy.finish()), std::string("Copied")) << copy.error().toStdString();
    EXPECT_EQ(rows(to), QStringList{"2000|2000"});
    writer.Execute(QStringLiteral("ROLLBACK"));
}

TEST_F(DatabaseCopyTest, ASourceLockedByAnotherWriterIsBusy) {
    platform::Database writer;
    writer.OpenDatabase(from);
    // BEGIN EXCLUSIVE keeps readers off the file, so start returns Busy and creates no target.
    writer.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    platform::DatabaseCopy copy;
    EXPECT_EQ(name(copy.start(from, to)), std::string("Busy"));
    EXPECT_FALSE(QFile::exists(to));
    writer.Execute(QStringLiteral("ROLLBACK"));
}

TEST_F(DatabaseCopyTest, AnUnfinishedWriteIsRolledBackAndADamagedSourceIsToldApart) {
    // The update is left unfinished in the source. The copy must hold the rows as they were before
    // it, and the journal beside the source is gone afterwards.
    ASSERT_TRUE(testsupport::leaveUnfinishedWrite(from, QStringLiteral("UPDATE nick SET nick = 'Guasto', codice = 'FFFFFF'")));
    platform::DatabaseCopy copy;
    ASSERT_EQ(name(copy.start(from, to)), std::string("Copied")) << copy.error().toStdString();
    EXPECT_EQ(name(copy.finish()), std::string("Copied")) << copy.error().toStdString();
    EXPECT_EQ(rows(to), QStringList{"2000|2000"});
    EXPECT_FALSE(QFile::exists(from + QStringLiteral("-journal")));

    // The index no longer matches its table.
    {
        platform::Database db;
        db.OpenDatabase(from);
        // writable_schema lets the index's stored definition be rewritten to name another column,
        // so the index entries no longer match the table.
        db.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
        db.Execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX per_codice ON nick(nick)' WHERE name = 'per_codice'"));
    }
    const QString second = dir.filePath(QStringLiteral("Casa(Ver 2).KRJ"));
    // start still copies; the damage shows only at finish, as Damaged, with the index named in
    // error.
    EXPECT_EQ(name(copy.start(from, second)), std::string("Copied"));
    EXPECT_EQ(name(copy.finish()), std::string("Damaged"));
    EXPECT_TRUE(copy.error().contains(QStringLiteral("per_codice"))) << copy.error().toStdString();
}

} // namespace
