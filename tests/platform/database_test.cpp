/*
 * Checks the platform Database and the recordsets it opens, using a fresh SQLite file for each
 * test that SetUp fills with a three-row nick table. Recordsets are moved with Move calls and
 * checked with Eof and Bof. They are read by field name, by index or as raw bytes, and changed by
 * assignment, AddNew and Delete, with nothing reaching the file until Update. Transaction runs a
 * callable as one write: nested calls become savepoints of the outermost and share its
 * WriteSerial. Any failure, including a commit blocked by a reader's lock or a rollback SQLite
 * makes by itself, leaves the file as last committed.
 */
#include "platform/database.h"
#include "support/printers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using platform::Database;
using platform::DbError;

namespace {

// Each test gets its own temporary folder, so the file path is unique to it, and db stays bound to
// that file for the whole test.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("p.KRJ"));
        // Creating comes before any Execute; the DatabaseFiles test expects Execute to throw when
        // no file is bound.
        db.CreateDatabase(path);
        // Column order ID, codice, nick, campo gives the indexes 0 to 3 that later tests use with
        // Raw and Fields(int).
        db.Execute(QStringLiteral("CREATE TABLE nick (ID INTEGER, codice TEXT, nick TEXT, campo TEXT)"));
        // Row 1 holds a NULL campo so that NULL reads can be checked; rows 1 and 2 share a codice.
        db.Execute(QStringLiteral("INSERT INTO nick VALUES (1,'00101E','Luce',NULL),(2,'00101E','Presa','2'),"
                                  "(3,'002005','Tenda','3')"));
    }
    // Reads the nick of every row in ID order through a new recordset on the given connection, so
    // it shows what that connection reads from the file and not the assignments pending elsewhere.
    // An empty table gives an empty list, since Eof already holds before the loop.
    QStringList names(Database& d) {
        QStringList out;
        auto rs = d.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
        for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(QStringLiteral("nick"));
        return out;
    }
    QTemporaryDir dir;
    QString path;
    Database db;
};

TEST_F(DatabaseTest, NavigationAndFieldReading) {
    auto rs = db.OpenRecordset(QStringLiteral("Select * From nick Order by ID"));
    // RecordCount is known as soon as the recordset opens, without a move to the last row first.
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    // The first row is current without a move; names match in any case; NULL reads empty.
    EXPECT_EQ(rs->Fields(QStringLiteral("NICK")).toString(), QStringLiteral("Luce"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Campo")).toString(), QString());
    EXPECT_EQ(rs->Fields(QStringLiteral("id")).toString(), QStringLiteral("1"));
    // An unknown column throws instead of reading as empty, so a misspelt name is not mistaken for
    // a NULL.
    EXPECT_THROW(rs->Fields(QStringLiteral("nessuna")).toString(), DbError);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("nick")).toString(), QStringLiteral("Tenda"));
    // From Tenda, the last of three rows, one MoveNext goes past the end: Eof holds but Bof does
    // not.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    // Past the last row there is no current row, so reading any field throws.
    EXPECT_THROW(rs->Fields(QStringLiteral("nick")).toString(), DbError);
    rs->MoveFirst();
    // From the first row, MovePrevious goes before the start and sets Bof.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());

    // The second argument binds values to the ? placeholders in order.
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE codice = ?"), {QStringLiteral("none")});
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_TRUE(empty->Eof());
    // With no rows, Eof and Bof hold at once, which is how an empty result is recognised.
    EXPECT_TRUE(empty->Bof());
    empty->MoveFirst();  // nothing happens on an empty result
    empty->MoveLast();
    EXPECT_TRUE(empty->Eof() && empty->Bof());
}

TEST_F(DatabaseTest, RawFieldsTellNullFromEmptyAndStayAsRead) {
    // The bound value goes into nick, so the quote in it needs no escaping.
    db.Execute(QStringLiteral("INSERT INTO nick VALUES (4, '', ?, 7)"), {QStringLiteral("Luce dell'ingresso \u00e9")});
    auto rs = db.OpenRecordset(QStringLiteral("Select * From nick Order by ID"));
    // The indexes follow the CREATE TABLE order.
    const int campo = 3, codice = 1, nick = 2, id = 0;
    // Raw returns an optional byte view: no value for NULL, where Fields would show empty text.
    EXPECT_FALSE(rs->Raw(0, campo).has_value()) << "NULL";
    ASSERT_TRUE(rs->Raw(3, codice).has_value());
    EXPECT_TRUE(rs->Raw(3, codice)->isEmpty()) << "the empty text is not NULL";
    // Row 3 is the fourth row, added above; its campo was given the integer 7 and is read back as
    // the text "7".
    EXPECT_EQ(*rs->Raw(3, campo), QByteArrayView("7")) << "a number reads as its text";
    // The raw bytes are UTF-8, so decoding them gives back the accented letter.
    EXPECT_EQ(QString::fromUtf8(*rs->Raw(3, nick)), QStringLiteral("Luce dell'ingresso \u00e9"));
    // With four rows and four columns, row 4 and column 4 are each one past the end, and both
    // throw.
    EXPECT_THROW(rs->Raw(4, id), DbError);
    EXPECT_THROW(rs->Raw(0, 4), DbError);

    // Any row can be made current; an assignment shows in the field, not in the text as read.
    rs->setAbsolutePosition(2);
    // Positions are zero-based: position 2 is the third row by ID, Tenda.
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(rs->Fields(QStringLiteral("nick")).toString(), QStringLiteral("Tenda"));
    // The assignment changes the recordset's field only; Raw still returns the bytes as first
    // read.
    rs->Fields(QStringLiteral("nick")) = QStringLiteral("Tende");
    EXPECT_EQ(*rs->Raw(2, nick), QByteArrayView("Tenda"));
    // Valid positions are 0 to 3 here; the refused move leaves row 2 current, and its pending
    // value is still readable.
    EXPECT_THROW(rs->setAbsolutePosition(4), DbError);
    EXPECT_EQ(rs->Fields(QStringLiteral("nick")).toString(), QStringLiteral("Tende"));
}

TEST_F(DatabaseTest, AssignmentsAreStoredOnlyByUpdate) {
    {
        // The recordset is destroyed at the end of this block while two assignments are still
        // pending.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
        rs->Fields(QStringLiteral("nick")) = "Luce sala";
        rs->MoveNext();
        rs->Fields(QStringLiteral("nick")) = "Presa cucina";
        // Released without Update: nothing is stored.
    }
    EXPECT_EQ(names(db), (QStringList{"Luce", "Presa", "Tenda"}));
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
        // This assignment is made on row 1 before moving two rows on, and Update still stores it:
        // Update writes pending changes on every row, not only the current one.
        rs->Fields(QStringLiteral("nick")) = "Luce sala";
        rs->MoveNext();
        rs->MoveNext();
        rs->Fields(QStringLiteral("nick")) = "Tenda studio";
        rs->Update();
    }
    EXPECT_EQ(names(db), (QStringList{"Luce sala", "Presa", "Tenda studio"}));
}

TEST_F(DatabaseTest, RowsReadTheSameBeforeAndAfterTheirChangesAreStored) {
    db.Execute(QStringLiteral("INSERT INTO nick VALUES (4, NULL, 'Perché°', NULL)"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE ID = 4"));
    // Reads each column of the current row by index; NULL columns read as empty text.
    auto row = [&] {
        QStringList out;
        for (int c = 0; c < rs->FieldCount(); ++c) out << rs->Fields(c).toString();
        return out;
    };
    EXPECT_EQ(row(), (QStringList{"4", "", "Perché°", ""}));
    // Reading the row right after an assignment shows the new value, before anything is stored.
    rs->Fields(QStringLiteral("campo")) = "è";
    EXPECT_EQ(row(), (QStringList{"4", "", "Perché°", "è"}));
    rs->Update();
    EXPECT_EQ(row(), (QStringList{"4", "", "Perché°", "è"}));
    // A second Update, for another column, keeps the campo stored by the first.
    rs->Fields(QStringLiteral("codice")) = "0010";
    rs->Update();
    EXPECT_EQ(row(), (QStringList{"4", "0010", "Perché°", "è"}));
    // A new recordset reads from the file, so the accented texts are checked as stored and not as
    // they were held in memory.
    auto again = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE ID = 4"));
    EXPECT_EQ(again->Fields(QStringLiteral("codice")).toString(), QStringLiteral("0010"));
    EXPECT_EQ(again->Fields(QStringLiteral("nick")).toString(), QStringLiteral("Perché°"));
    EXPECT_EQ(again->Fields(QStringLiteral("campo")).toString(), QStringLiteral("è"));
}

TEST_F(DatabaseTest, AddNewKeepsTheRowsFilledBeforeIt) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
    // AddNew appends a row and makes it current, so the next assignments go to it. A second AddNew
    // leaves the first added row filled as it was.
    rs->AddNew();
    rs->Fields(QStringLiteral("ID")) = 4;
    rs->Fields(QStringLiteral("nick")) = "Quattro";
    rs->AddNew();
    rs->Fields(QStringLiteral("ID")) = 5;
    rs->Fields(QStringLiteral("nick")) = "Cinque";
    // Three rows read plus two added, counted before anything is stored.
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->Update();
    EXPECT_EQ(names(db), (QStringList{"Luce", "Presa", "Tenda", "Quattro", "Cinque"}));
    // A row added and stored can be changed again through the same recordset.
    rs->Fields(QStringLiteral("nick")) = "Cinque bis";
    rs->Update();
    EXPECT_EQ(names(db).last(), QStringLiteral("Cinque bis"));
    // Columns never assigned in an added row stay NULL, which reads as empty text.
    auto check = db.OpenRecordset(QStringLiteral("SELECT campo FROM nick WHERE ID = 5"));
    EXPECT_EQ(check->Fields(QStringLiteral("campo")).toString(), QString());
}

TEST_F(DatabaseTest, DeleteMakesTheNextRowCurrent) {
    // With Luce, Presa and Tenda in that order: MoveNext makes Presa current, and deleting it
    // makes Tenda current. Deleting Tenda leaves no next row, so Eof holds. MoveFirst returns to
    // Luce, and deleting the only row left sets Eof and Bof together, with RecordCount 0.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
    rs->MoveNext();
    rs->Delete();
    EXPECT_EQ(rs->Fields(QStringLiteral("nick")).toString(), QStringLiteral("Tenda"));
    rs->Delete();
    EXPECT_TRUE(rs->Eof());
    rs->MoveFirst();
    rs->Delete();
    EXPECT_TRUE(rs->Eof() && rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(names(db).size(), 3) << "deletions wait for Update";
    rs->Update();
    EXPECT_TRUE(names(db).isEmpty());
}

TEST_F(DatabaseTest, TwoDatabaseObjectsOnOneFileSeeEachOthersStoredRows) {
    Database other;
    // Both objects are bound to the same file. A row stored by one, through Update or through a
    // plain Execute, is read by a new recordset on the other.
    other.OpenDatabase(path);
    auto rs = other.OpenRecordset(QStringLiteral("SELECT * FROM nick"));
    rs->AddNew();
    rs->Fields(QStringLiteral("ID")) = 9;
    rs->Fields(QStringLiteral("nick")) = "Da altro";
    rs->Update();
    EXPECT_TRUE(names(db).contains(QStringLiteral("Da altro")));
    db.Execute(QStringLiteral("DELETE FROM nick WHERE ID = ?"), {9});
    EXPECT_FALSE(names(other).contains(QStringLiteral("Da altro")));
}

TEST_F(DatabaseTest, BoundValuesAreNeverReadAsSql) {
    // The text contains quotes, a semicolon and a comment marker; bound as a value, it is stored
    // and matched exactly as written.
    const QString tricky = QStringLiteral("l'ingresso'); DROP TABLE nick; --");
    db.Execute(QStringLiteral("INSERT INTO nick (ID, nick) VALUES (?, ?)"), {7, tricky});
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE nick = ?"), {tricky});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("nick")).toString(), tricky);
    // Update also binds the values assigned to fields, so the quotes in this one reach the file
    // unchanged.
    rs->Fields(QStringLiteral("codice")) = "0'0'";
    rs->Update();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT codice FROM nick WHERE ID = 7"))->Fields(QStringLiteral("codice")).toString(),
              QStringLiteral("0'0'"));
    // One statement per call: a second one hidden after the first is refused, not run.
    EXPECT_THROW(db.Execute(QStringLiteral("UPDATE nick SET nick = 'x'; DROP TABLE nick")), DbError);
    EXPECT_EQ(names(db).size(), 4);
    // A placeholder with no value bound to it throws.
    EXPECT_THROW(db.Execute(QStringLiteral("SELECT * FROM nick WHERE ID = ?"), {}), DbError) << "missing binding";
}

TEST_F(DatabaseTest, UpdateStoresAllOrNothing) {
    db.Execute(QStringLiteral("CREATE TABLE pref (ID INTEGER PRIMARY KEY, valore TEXT NOT NULL)"));
    db.Execute(QStringLiteral("INSERT INTO pref VALUES (1, 'a')"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM pref"));
    // The change to row 1 and the added row go to the file in one Update. The added row clashes on
    // key 1, so neither is stored, and row 1 keeps 'a'.
    rs->Fields(QStringLiteral("valore")) = "b";
    rs->AddNew();
    rs->Fields(QStringLiteral("ID")) = 1;  // clashes with the existing key
    rs->Fields(QStringLiteral("valore")) = "c";
    EXPECT_THROW(rs->Update(), DbError);
    auto check = db.OpenRecordset(QStringLiteral("SELECT * FROM pref"));
    EXPECT_EQ(check->RecordCount(), 1);
    EXPECT_EQ(check->Fields(QStringLiteral("valore")).toString(), QStringLiteral("a"));

    // The first insert succeeds and the second clashes on key 2; Transaction undoes the first and
    // passes the DbError on.
    EXPECT_THROW(db.Transaction([&] {
        db.Execute(QStringLiteral("INSERT INTO pref VALUES (2, 'x')"));
        db.Execute(QStringLiteral("INSERT INTO pref VALUES (2, 'y')"));
    }), DbError);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM pref"))->RecordCount(), 1);
}

TEST_F(DatabaseTest, NestedWritesAreSavepointsOfTheOutermost) {
    // Returns count(*) as text, read through a new recordset.
    auto count = [&](Database& d) {
        return d.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM nick"))->Fields(QStringLiteral("n")).toString();
    };
    // WriteSerial is 0 outside any Transaction and nonzero inside one; nested Transactions read
    // the value of the outermost.
    EXPECT_EQ(db.WriteSerial(), 0u);
    quint64 first = 0;
    db.Transaction([&] {
        first = db.WriteSerial();
        EXPECT_NE(first, 0u);
        db.Execute(QStringLiteral("INSERT INTO nick VALUES (4,'003005','Uno',NULL)"));
        // A failing inner write is undone alone; the outer one goes on and keeps its own rows.
        EXPECT_THROW(db.Transaction([&] {
            EXPECT_EQ(db.WriteSerial(), first) << "an inner write belongs to the outermost one";
            db.Execute(QStringLiteral("INSERT INTO nick VALUES (5,'003005','Due',NULL)"));
            throw DbError(QStringLiteral("refused"));
        }), DbError);
        // An inner Update is part of the outer write too.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE ID = 1"));
        rs->Fields(QStringLiteral("nick")) = "Lampada";
        rs->Update();
        // A nested Transaction that succeeds leaves ID 6 as part of the outer write, stored with
        // it at the end.
        db.Transaction([&] { db.Execute(QStringLiteral("INSERT INTO nick VALUES (6,'003005','Tre',NULL)")); });
    });
    // Back to 0 after the commit: Uno and Tre are stored, Due is not, and row 1 has the name set
    // by Update.
    EXPECT_EQ(db.WriteSerial(), 0u);
    EXPECT_EQ(names(db), (QStringList{"Lampada", "Presa", "Tenda", "Uno", "Tre"}));

    // A failing outer write takes its inner, already released, savepoints with it.
    quint64 second = 0;
    // This outer write gets a new serial. Its nested insert, and the Delete that Update stored,
    // both succeed first. The insert into a missing table then throws, and all of the write is
    // undone.
    EXPECT_THROW(db.Transaction([&] {
        second = db.WriteSerial();
        EXPECT_NE(second, first);
        db.Transaction([&] { db.Execute(QStringLiteral("INSERT INTO nick VALUES (7,'003005','Quattro',NULL)")); });
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE ID = 2"));
        rs->Delete();
        rs->Update();
        db.Execute(QStringLiteral("INSERT INTO nessuna VALUES (1)"));
    }), DbError);
    // Still 5: ID 7 is not stored, and ID 2 is back.
    EXPECT_EQ(count(db), "5");
    Database other;
    other.OpenDatabase(path);
    EXPECT_EQ(names(other), (QStringList{"Lampada", "Presa", "Tenda", "Uno", "Tre"})) << "what was committed is on disk";

    // Inside a transaction begun by hand, a write is a savepoint with a number of its own.
    db.Execute(QStringLiteral("BEGIN"));
    quint64 inside = 0;
    db.Transaction([&] {
        inside = db.WriteSerial();
        db.Execute(QStringLiteral("INSERT INTO nick VALUES (8,'003005','Cinque',NULL)"));
    });
    EXPECT_NE(inside, 0u);
    EXPECT_NE(inside, second);
    // Rolling back the hand-begun transaction also drops row 8, even though its own Transaction
    // had already finished.
    db.Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(count(db), "5") << "the savepoint went with the transaction around it";
}

// On some failures (a full disk among them) SQLite rolls the whole transaction back by itself. A
// work that ignores such a failure and goes on must not have its later writes stored on their
// own, outside the write they belong to.
TEST_F(DatabaseTest, WritesAfterSQLiteDroppedTheTransactionAreRefused) {
    // page_count is the file's size in pages. Capping max_page_count one page above it leaves
    // almost no room for the file to grow.
    const int pages = db.OpenRecordset(QStringLiteral("PRAGMA page_count"))->Fields(0).toString().toInt();
    db.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 1));
    EXPECT_THROW(db.Transaction([&] {
        db.Execute(QStringLiteral("INSERT INTO nick VALUES (4,'003005','Prima',NULL)"));
        db.Execute(QStringLiteral("CREATE TABLE grande (y)"));
        try {
            // This insert needs more room than the cap allows and fails. The error is swallowed,
            // so the callable goes on.
            db.Execute(QStringLiteral("INSERT INTO nick VALUES (5,'003005',zeroblob(10000),NULL)"));
        } catch (const DbError&) {
            // ignored, as a routine that may ignore failures does
        }
        // After that failure this insert must throw rather than be stored on its own, so the whole
        // Transaction ends in DbError.
        db.Execute(QStringLiteral("INSERT INTO nick VALUES (6,'003005','Dopo',NULL)"));
    }), DbError);
    // The cap is raised again so that the later writes are not limited by it.
    db.Execute(QStringLiteral("PRAGMA max_page_count = 100000"));
    // Neither Prima nor Dopo was stored.
    EXPECT_EQ(names(db), (QStringList{"Luce", "Presa", "Tenda"}));
    // The connection works as before.
    db.Transaction([&] { db.Execute(QStringLiteral("INSERT INTO nick VALUES (7,'003005','Ancora',NULL)")); });
    Database other;
    other.OpenDatabase(path);
    EXPECT_EQ(names(other), (QStringList{"Luce", "Presa", "Tenda", "Ancora"}));
}

// Another program reads the file and keeps its read lock longer than the busy wait: a write
// that cannot commit must be rolled back and reported, never left open to swallow later writes.
class ReadLockedFile : public DatabaseTest {
protected:
    // reader opens the same file, begins a transaction and reads. The shared lock that read takes
    // is held until unlock commits.
    void lock() {
        reader.OpenDatabase(path);
        reader.Execute(QStringLiteral("BEGIN"));
        reader.OpenRecordset(QStringLiteral("SELECT count(*) FROM nick"));
    }
    void unlock() { reader.Execute(QStringLiteral("COMMIT")); }
    // The rows as a fresh connection reads them from the file.
    QStringList onDisk() {
        // A new connection on each call, so nothing held open by db or reader colours the result.
        Database fresh;
        fresh.OpenDatabase(path);
        return names(fresh);
    }
    Database reader;
};

TEST_F(ReadLockedFile, AFailedCommitIsRolledBackAndTheNextWriteReachesTheDisk) {
    struct Form {
        const char* name;
        std::function<void(const QString&)> rename;  // sets the name of row 1
    };
    // Three ways of writing the same rename: a Transaction, a Transaction nested in another, and a
    // recordset Update.
    const Form forms[] = {
        {"transaction",
         [&](const QString& v) {
             db.Transaction([&] { db.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE ID = 1"), {v}); });
         }},
        {"savepoint inside a transaction",
         [&](const QString& v) {
             db.Transaction([&] {
                 db.Transaction([&] { db.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE ID = 1"), {v}); });
             });
         }},
        {"recordset update",
         [&](const QString& v) {
             auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM nick WHERE ID = 1"));
             rs->Fields(QStringLiteral("nick")) = v;
             rs->Update();
         }},
    };
    int round = 0;
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        const QStringList before = onDisk();
        // round keeps each name unique across forms; the first form uses Perso 1 and Salvato 1.
        const QString lost = QStringLiteral("Perso %1").arg(++round);
        lock();
        // While reader holds its lock, the commit cannot finish, so every form throws.
        EXPECT_THROW(f.rename(lost), DbError);
        // db itself still reads the old names, so the failed write was rolled back and not left
        // open.
        EXPECT_EQ(names(db), before) << "the connection does not read back what was not stored";
        unlock();
        EXPECT_EQ(onDisk(), before);

        // Back in autocommit: the next write is a transaction of its own and reaches the file.
        const QString kept = QStringLiteral("Salvato %1").arg(round);
        f.rename(kept);
        // value(0) is row 1, since onDisk reads in ID order.
        EXPECT_EQ(onDisk().value(0), kept);
    }
}

TEST_F(DatabaseTest, RowsOfSeveralTablesAreReadOnly) {
    db.Execute(QStringLiteral("CREATE TABLE attive (ID INTEGER, nome TEXT)"));
    db.Execute(QStringLiteral("INSERT INTO attive VALUES (1, 'Mod')"));
    // The recordset joins two tables: it can be read, but assigning a field or calling AddNew
    // throws.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT nick.nick, attive.nome FROM nick, attive WHERE nick.ID = attive.ID"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("nome")).toString(), QStringLiteral("Mod"));
    EXPECT_THROW(rs->Fields(QStringLiteral("nome")) = "x", DbError);
    EXPECT_THROW(rs->AddNew(), DbError);
    // A count over one table still opens and reads normally.
    auto counted = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM nick"));
    EXPECT_EQ(counted->Fields(QStringLiteral("n")).toString(), QStringLiteral("3"));
}

TEST_F(DatabaseTest, ReadOnlyOpenReadsButNeverWritesTheFile) {
    Database reader;
    // Opened ReadOnly, the file can still be read.
    reader.OpenDatabase(path, platform::OpenMode::ReadOnly);
    EXPECT_EQ(names(reader), (QStringList{"Luce", "Presa", "Tenda"}));
    // db is closed before the snapshot is taken, so the bytes compared later are those of the file
    // with no writer open.
    db.Close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Every way of writing is refused, whether as a statement, a recordset or a write of several.
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"statement", [&] { reader.Execute(QStringLiteral("UPDATE nick SET nick = 'x'")); }},
        {"recordset", [&] {
             auto rs = reader.OpenRecordset(QStringLiteral("SELECT * FROM nick ORDER BY ID"));
             rs->Fields(QStringLiteral("nick")) = "x";
             rs->AddNew();
             rs->Fields(QStringLiteral("ID")) = 9;
             rs->Update();
         }},
        {"transaction", [&] { reader.Transaction([&] { reader.Execute(QStringLiteral("DELETE FROM nick")); }); }},
        {"schema", [&] { reader.Execute(QStringLiteral("CREATE TABLE altro (ID INTEGER)")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        // Each entry throws DbError; in the recordset entry, the first assignment or a later step
        // may be the one that throws.
        EXPECT_THROW(w.write(), DbError);
    }
    EXPECT_EQ(names(reader), (QStringList{"Luce", "Presa", "Tenda"}));
    reader.Close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is byte for byte as before, and no rollback journal was created beside it.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));

    // A read-only object beside a writing one sees what the writer stored.
    Database writer;
    writer.OpenDatabase(path);
    // reader, closed above, is opened again ReadOnly beside a writer and reads the writer's
    // committed update on its next read.
    reader.OpenDatabase(path, platform::OpenMode::ReadOnly);
    writer.Execute(QStringLiteral("UPDATE nick SET nick = 'Faro' WHERE ID = 3"));
    EXPECT_EQ(names(reader), (QStringList{"Luce", "Presa", "Faro"}));
}

TEST(DatabaseFiles, OpenAndCreateRefuseWrongFiles) {
    QTemporaryDir dir;
    Database db;
    // A missing file is refused, and the object stays unopened.
    EXPECT_THROW(db.OpenDatabase(dir.filePath(QStringLiteral("missing.KRJ"))), DbError);
    EXPECT_FALSE(db.isOpen());
    QFile junk(dir.filePath(QStringLiteral("junk.KRJ")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes that are not a database: OpenDatabase refuses them, and CreateDatabase will not
    // overwrite the file, whose size stays 4096.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(db.OpenDatabase(junk.fileName()), DbError);
    EXPECT_THROW(db.CreateDatabase(junk.fileName()), DbError) << "an existing file is never overwritten";
    EXPECT_EQ(QFileInfo(junk.fileName()).size(), 4096);
    // With no file bound, Execute throws instead of running.
    EXPECT_THROW(db.Execute(QStringLiteral("SELECT 1")), DbError) << "no database bound";
}

} // namespace
