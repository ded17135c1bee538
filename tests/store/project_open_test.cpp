// Opening a project from the start window: new versions, backups, refusals, Open Old.

#include "platform/form.h"
#include "platform/paths.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "store/preferences.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "voice/vocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Loaded;
using testsupport::entries;
using testsupport::queryRows;

namespace {

// Drives opening a project from the start window on real files under a fresh data root: each open
// takes its path from the dialog recorder, and the checks read folder listings, file bytes, the
// open database and the shared store and voice globals. A successful open makes a new version
// named by NOME_NUOVA_VERSIONE, puts the picked file into OLD as a .YBK, and shows Form3 in place
// of Form1; a refused one keeps Form1, leaves no database open and no file moved. APRI_BACKUP
// opens a .YBK from OLD in place instead. The last two tests check the preferences table rules on
// their own. Because this state lives in globals, SetUp and TearDown reset it, and tests that open
// more than once reset it and reload Form1 in between.
class ProjectOpen : public ::testing::Test {
protected:
    // The base pack's second entry is the one later expected at VOCABOLARIO_ARRAY[2], with
    // NUMERO_VOCABOLI equal to 2.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        start = platform::Load<shell::Form1>();
        start->show();
        testsupport::writeBasePack({{"1", "cucina", "luogo"}, {"2", "luce", "", "oggetto"}});
    }
    // Resetting on the way out too keeps an open database or loaded form from one test out of the
    // next.
    void TearDown() override { testsupport::resetRunState(); }

    QString folder(const QString& name) { return platform::progettiDir() + QLatin1Char('/') + name; }
    // A project file under `name` in the folder `dir`, as a first open would leave it.
    QString projectAs(const QString& dir, const QString& name) {
        // createProjectFile chooses its own file name; the rename gives the file the name a case
        // needs, and it is skipped when the two already agree.
        const QString made = testsupport::createProjectFile(dir);
        const QString path = folder(dir) + QLatin1Char('/') + name + QStringLiteral(".KRJ");
        if (path != made) {
            EXPECT_TRUE(QFile::rename(made, path));
        }
        return path;
    }
    // The queued path is what the open's file dialog returns; processing events afterwards lets
    // the window swap happen before the checks read which forms are loaded.
    void openProject(const QString& path) {
        dialogs.pickNext(path);
        project::APRI_PROGETTO();
        testsupport::processEvents();
    }
    // A refused open: the start window stays, no project is open, and the project folder holds
    // the picked file alone, as it was, with nothing in OLD.
    void expectLeftAsItWas(const QString& picked, const QByteArray& before) {
        // The expected listing puts the picked file before "OLD", which holds for every caller
        // since their names start with "C".
        const QFileInfo fi(picked);
        EXPECT_TRUE(startStays());
        EXPECT_FALSE(store::DB_PROGETTO.isOpen());
        // Even a refused open has set NOME_PROGETTO to the picked file's base name.
        EXPECT_EQ(store::NOME_PROGETTO, fi.completeBaseName());
        EXPECT_EQ(entries(fi.absolutePath()), (QStringList{fi.fileName(), "OLD"}));
        EXPECT_TRUE(entries(fi.absolutePath() + QStringLiteral("/OLD")).isEmpty());
        // The bytes are compared against those read before the open, so a write that left the size
        // alone still fails here.
        EXPECT_EQ(testsupport::fileBytes(picked), before);
    }
    // Home counts as shown only once Form3 is visible and Form1 has been unloaded; startStays is
    // the opposite outcome.
    bool homeShown() { return Loaded<shell::Form3>() && Loaded<shell::Form3>()->isVisible() && !Loaded<shell::Form1>(); }
    bool startStays() { return Loaded<shell::Form1>() && !Loaded<shell::Form3>(); }

    // Reassigned after each resetRunState, which unloads the earlier Form1.
    shell::Form1* start = nullptr;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ProjectOpen, NewProjectOpensAsItsFirstVersionWithChannelsPreferencesAndVocabulary) {
    // Choosing the first image, naming the project "Casa" and pressing Command9 makes a new
    // project without a file dialog, so no path is queued.
    start->Image1_Click(1);
    start->control<QWidget>(QStringLiteral("Text2"))->setProperty("text", QStringLiteral("Casa"));
    start->Command9_Click();
    testsupport::processEvents();

    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(homeShown());
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Casa(Ver )"));
    EXPECT_EQ(store::CARTELLA_PROGETTO, folder(QStringLiteral("Casa")));
    // The new project goes through the same versioning as an opened one: its first file, Casa,
    // ends in OLD as Casa.YBK and the open file is Casa(Ver ).
    EXPECT_EQ(entries(folder(QStringLiteral("Casa"))), (QStringList{"Casa(Ver ).KRJ", "OLD"}));
    EXPECT_EQ(entries(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD")), QStringList{"Casa.YBK"});
    const QString file = folder(QStringLiteral("Casa")) + QStringLiteral("/Casa(Ver ).KRJ");
    EXPECT_EQ(store::DB_PROGETTO.path(), file);

    // The open adds 255 rows with IDs 1..255, all with n_ins 1, and they are the only rows in
    // nick.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*), min(ID), max(ID), min(n_ins), max(n_ins) FROM nick WHERE codice = 'FFFEFF'")),
              QStringList{"255|1|255|1|1"});
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*) FROM nick")), QStringList{"255"});
    QStringList prefs;
    // Twenty default rows, IDs 1..20, each with an empty parametro and the valore False.
    for (int i = 1; i <= 20; ++i) prefs << QStringLiteral("%1||False").arg(i);
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT ID, parametro, valore FROM preferenze ORDER BY rowid")), prefs);
    // Only slots 0..14 of PREFERENZE_ARRAY are filled from the table; slot 15 stays empty though
    // the table has twenty rows.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(store::PREFERENZE_ARRAY[static_cast<size_t>(k)][1], QStringLiteral("False"));
    EXPECT_TRUE(store::PREFERENZE_ARRAY[15][1].isEmpty());
    // Compared exactly, trailing blanks included.
    EXPECT_EQ(voice::STATO_VOCABOLARIO, QStringLiteral("Il vocabolario é caricato  "));
    EXPECT_EQ(voice::NUMERO_VOCABOLI, 2);
    EXPECT_EQ(voice::VOCABOLARIO_ARRAY[2][0], QStringLiteral("luce"));
}

// The first open versions Casa into Casa(Ver ); closing the database before reading its bytes and
// pages makes sure everything it wrote is in the file.
TEST_F(ProjectOpen, ASecondOpenMakesTheNextVersionAndChangesNothingInside) {
    const QString first = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa"));
    openProject(first);
    ASSERT_TRUE(homeShown());
    store::CHIUDI_DATABASE();
    const QString v0 = folder(QStringLiteral("Casa")) + QStringLiteral("/Casa(Ver ).KRJ");
    const QByteArray afterFirst = testsupport::fileBytes(v0);
    const QByteArray pagesAfterFirst = testsupport::databasePages(v0);

    // A second run from scratch, now picking the version the first open made.
    testsupport::resetRunState();
    start = platform::Load<shell::Form1>();
    openProject(v0);
    ASSERT_TRUE(homeShown());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Casa(Ver 1)"));
    EXPECT_EQ(store::PERCORSO_FILE_SCELTO, v0);
    EXPECT_EQ(entries(folder(QStringLiteral("Casa"))), (QStringList{"Casa(Ver 1).KRJ", "OLD"}));
    // Each open leaves its picked file in OLD, so after two opens OLD holds both earlier names.
    EXPECT_EQ(entries(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD")), (QStringList{"Casa(Ver ).YBK", "Casa.YBK"}));
    store::CHIUDI_DATABASE();
    // Channels, preferences and vocabulary were there already: the new version is the old one,
    // page for page.
    EXPECT_EQ(testsupport::databasePages(folder(QStringLiteral("Casa")) + QStringLiteral("/Casa(Ver 1).KRJ")),
              pagesAfterFirst);
    // The backup is the picked file byte for byte.
    EXPECT_EQ(testsupport::fileBytes(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD/Casa(Ver ).YBK")), afterFirst);
}

TEST_F(ProjectOpen, VersionNamesFollowTheRuleAndTheBackupKeepsThePickedName) {
    struct Case {
        const char* picked;
        const char* version;
    };
    // Worked cases: "Casa(Ver 1234567)" takes "123456" and adds 1 to get 123457; "99999999" gives
    // 999999 + 1 = 1000000. A blank before "(" and text after ")" are dropped, the last "(" is the
    // one read, and non-numeric or lower-case "ver" inner text restarts at 1. The last two take
    // the first 18 digits: 123456789012345678 + 1 and 999999999999999999 + 1 =
    // 1000000000000000000.
    const Case cases[] = {
        {"Casa", "Casa(Ver )"},
        {"Casa(Ver )", "Casa(Ver 1)"},
        {"Casa(Ver 1)", "Casa(Ver 2)"},
        {"Villa 2 (Ver 12)", "Villa 2(Ver 13)"},
        {"Casa (nuova)", "Casa(Ver 1)"},
        {"Casa(Ver 7)(Ver 2)", "Casa(Ver 7)(Ver 3)"},
        {"Casa(Ver 9) bis", "Casa(Ver 10)"},
        {"Casa(ver 4)", "Casa(Ver 1)"},
        {"Casa(Ver 1234567)", "Casa(Ver 123457)"},   // six characters after "Ver " count
        {"Casa(Ver 99999999)", "Casa(Ver 1000000)"},
        {"Casa(Ver  3)", "Casa(Ver 4)"},              // leading blanks of the number skipped
        {"Ca)sa(x", "Ca)sa(Ver 1)"},                  // ")" before the last "(": no inner text
        {"Casa(", "Casa"},                            // no ")" at all: the name is the base
        {"Luce dell'ingresso", "Luce dell'ingresso(Ver )"},
        // Any number in brackets counts, up to its first eighteen digits.
        {"Casa (123456789012345678901234567890)", "Casa(Ver 123456789012345679)"},
        {"Casa (99999999999999999999)", "Casa(Ver 1000000000000000000)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString picked = QString::fromUtf8(c.picked);
        const QString version = QString::fromUtf8(c.version);
        const project::NomeVersione v = project::NOME_NUOVA_VERSIONE(picked);
        // For "Casa(" the table lists the base "Casa", but the full version name adds "(Ver )" to
        // the whole picked name, giving "Casa((Ver )".
        const QString expectedName = picked == QLatin1String("Casa(") ? QStringLiteral("Casa((Ver )") : version;
        EXPECT_EQ(v.nome(), expectedName) << c.picked;

        // A folder per case (P1, P2, ...) keeps earlier versions and backups from moving later
        // names on.
        const QString dir = QStringLiteral("P%1").arg(++n);
        testsupport::resetRunState();
        start = platform::Load<shell::Form1>();
        dialogs.clear();
        openProject(projectAs(dir, picked));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << c.picked;
        EXPECT_EQ(store::NOME_PROGETTO, expectedName) << c.picked;
        // Sorted because entries come back sorted and some names sort after "OLD", such as "Villa
        // 2(Ver 13).KRJ".
        QStringList files{expectedName + QStringLiteral(".KRJ"), "OLD"};
        files.sort();
        EXPECT_EQ(entries(folder(dir)), files) << c.picked;
        EXPECT_EQ(entries(folder(dir) + QStringLiteral("/OLD")), QStringList{picked + QStringLiteral(".YBK")}) << c.picked;
    }
}

TEST_F(ProjectOpen, OpeningNeverReplacesANewerVersionOrAnEarlierBackup) {
    // Picking Casa(Ver 1) would give Ver 2, but Ver 2 exists as a .KRJ and Ver 3 as a .YBK in OLD,
    // so the expected new version is Ver 4.
    const QString v1 = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 1)"));
    const QString dir = folder(QStringLiteral("Casa"));
    // A newer version and a backup of the picked name are already there.
    ASSERT_TRUE(QFile::copy(v1, dir + QStringLiteral("/Casa(Ver 2).KRJ")));
    // mkdir fails harmlessly if OLD is already there; it must exist before the two backups are
    // written into it.
    QDir().mkdir(dir + QStringLiteral("/OLD"));
    {
        QFile f(dir + QStringLiteral("/OLD/Casa(Ver 1).YBK"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Distinct contents let the end of the test tell that neither file was overwritten.
        f.write("backup precedente");
    }
    {
        QFile f(dir + QStringLiteral("/OLD/Casa(Ver 3).YBK"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("versione 3 archiviata");
    }
    const QByteArray newer = testsupport::fileBytes(dir + QStringLiteral("/Casa(Ver 2).KRJ"));
    openProject(v1);
    ASSERT_TRUE(homeShown());
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Casa(Ver 4)"));
    EXPECT_EQ(entries(dir), (QStringList{"Casa(Ver 2).KRJ", "Casa(Ver 4).KRJ", "OLD"}));
    // Casa(Ver 1).YBK is already taken, so the picked file lands in OLD as Casa(Ver 1)_2.YBK.
    EXPECT_EQ(entries(dir + QStringLiteral("/OLD")), (QStringList{"Casa(Ver 1).YBK", "Casa(Ver 1)_2.YBK", "Casa(Ver 3).YBK"}));
    EXPECT_EQ(testsupport::fileBytes(dir + QStringLiteral("/Casa(Ver 2).KRJ")), newer);
    EXPECT_EQ(testsupport::fileBytes(dir + QStringLiteral("/OLD/Casa(Ver 1).YBK")), QByteArray("backup precedente"));
    EXPECT_EQ(testsupport::fileBytes(dir + QStringLiteral("/OLD/Casa(Ver 3).YBK")), QByteArray("versione 3 archiviata"));
}

TEST_F(ProjectOpen, AFailedOpenShowsWhyKeepsTheStartWindowAndDeletesNothing) {
    store::ITALIANO();
    // OLD exists from the start, so "OLD stays empty" is a real check for every case.
    QDir().mkpath(folder(QStringLiteral("Prove")) + QStringLiteral("/OLD"));
    const QString text = folder(QStringLiteral("Prove")) + QStringLiteral("/Testo.KRJ");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes that are not a database.
        f.write(QByteArray(4096, 'x'));
    }
    const QString foreign = folder(QStringLiteral("Prove")) + QStringLiteral("/Altro.KRJ");
    {
        // A valid SQLite file holding only TAB1; the scope closes it before any open.
        platform::Database db;
        db.CreateDatabase(foreign);
        db.Execute(QStringLiteral("CREATE TABLE TAB1(ID1 integer)"));
    }
    const QString missing = folder(QStringLiteral("Prove")) + QStringLiteral("/Manca.KRJ");
    struct Case {
        QString path;
        QString message;
    };
    // A missing and a foreign file are reported with their native path after the text; the
    // unreadable one only by its opening text.
    const Case cases[] = {
        {missing, store::TESTO_EXTRA(store::EXTRA_FILE_MANCANTE) + QDir::toNativeSeparators(missing)},
        {text, store::TESTO_EXTRA(store::EXTRA_AGGIORNAMENTO)},
        {foreign, store::TESTO_EXTRA(store::EXTRA_NON_PROGETTO) + QDir::toNativeSeparators(foreign)},
    };
    // Read once before the loop and compared after all three cases, so no case may change either
    // file.
    const QByteArray textBytes = testsupport::fileBytes(text);
    const QByteArray foreignBytes = testsupport::fileBytes(foreign);
    for (const Case& c : cases) {
        dialogs.clear();
        openProject(c.path);
        ASSERT_EQ(dialogs.messages().size(), 1) << c.path.toStdString();
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(c.message)) << dialogs.messages()[0].prompt.toStdString();
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("A T T E N Z I O N E"));
        EXPECT_TRUE(startStays()) << c.path.toStdString();
        EXPECT_FALSE(store::DB_PROGETTO.isOpen());
        // The folder keeps exactly its three entries, so no new version was left behind by any
        // case.
        EXPECT_EQ(entries(folder(QStringLiteral("Prove"))), (QStringList{"Altro.KRJ", "OLD", "Testo.KRJ"}));
        EXPECT_TRUE(entries(folder(QStringLiteral("Prove")) + QStringLiteral("/OLD")).isEmpty());
    }
    EXPECT_EQ(testsupport::fileBytes(text), textBytes);
    EXPECT_EQ(testsupport::fileBytes(foreign), foreignBytes);

    // A cancelled dialog changes nothing and says nothing.
    dialogs.clear();
    // No path is queued this time, so the dialog returns none.
    project::APRI_PROGETTO();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(startStays());
}

TEST_F(ProjectOpen, ABackupThatCannotBeWrittenLeavesThePreviousFileAlone) {
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 3)"));
    const QByteArray before = testsupport::fileBytes(v);
    // OLD is a file here, so no backup can go into it.
    {
        // An empty file named OLD, so OLD cannot become the backup folder.
        QFile f(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    openProject(v);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The exact text, trailing blank included, with no path after it.
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Esiste già "));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("A T T E N Z I O N E"));
    EXPECT_TRUE(startStays());
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Casa(Ver 3)"));
    // No Casa(Ver 4).KRJ is left behind: the refused open removed the version it started.
    EXPECT_EQ(entries(folder(QStringLiteral("Casa"))), (QStringList{"Casa(Ver 3).KRJ", "OLD"}));
    EXPECT_EQ(testsupport::fileBytes(v), before);
}

// OLD on another file system (a link to a folder there): the previous file cannot be renamed into
// it, so it is copied, and it leaves the project folder only once its copy there is whole.
TEST_F(ProjectOpen, ABackupOnAnotherFileSystemArrivesWholeBeforeThePreviousFileGoes) {
    // A temporary folder on /dev/shm; the test is skipped where that is not possible or lands on
    // the same device as the projects.
    QTemporaryDir altrove(QStringLiteral("/dev/shm/yrma-old-XXXXXX"));
    if (!altrove.isValid() || QStorageInfo(altrove.path()).device() == QStorageInfo(platform::progettiDir()).device())
        GTEST_SKIP() << "no second file system to hold OLD";
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 3)"));
    const QByteArray before = testsupport::fileBytes(v);
    // OLD may have been made as a file or a folder; both calls together clear either form before
    // the link takes its place.
    QFile::remove(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD"));
    QDir(folder(QStringLiteral("Casa"))).rmdir(QStringLiteral("OLD"));
    // OLD is now a symbolic link to the folder on the other device.
    ASSERT_TRUE(QFile::link(altrove.path(), folder(QStringLiteral("Casa")) + QStringLiteral("/OLD")));
    {
        QFile f(altrove.path() + QStringLiteral("/Casa(Ver 3).YBK"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // With this name taken, the picked file must arrive as Casa(Ver 3)_2.YBK.
        f.write("backup precedente");
    }
    openProject(v);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(homeShown());
    EXPECT_EQ(entries(folder(QStringLiteral("Casa"))), (QStringList{"Casa(Ver 4).KRJ", "OLD"}));
    EXPECT_EQ(entries(altrove.path()), (QStringList{"Casa(Ver 3).YBK", "Casa(Ver 3)_2.YBK"}));
    // The copy in OLD is the picked file byte for byte.
    EXPECT_EQ(testsupport::fileBytes(altrove.path() + QStringLiteral("/Casa(Ver 3)_2.YBK")), before);
    EXPECT_EQ(testsupport::fileBytes(altrove.path() + QStringLiteral("/Casa(Ver 3).YBK")), QByteArray("backup precedente"));
}

// A failure while the new version loads (here the preferences cannot be rewritten) comes before
// the previous file has moved: the new version goes and the previous file stays where it was.
TEST_F(ProjectOpen, AFailureWhileLoadingLeavesThePreviousFileWhereItWas) {
    store::ITALIANO();
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 3)"));
    {
        platform::Database db;
        db.OpenDatabase(v);
        // Nineteen rows remain; a table of any count but twenty is rewritten with the defaults, so
        // the open must insert into preferenze.
        db.Execute(QStringLiteral("DELETE FROM preferenze WHERE ID = 20"));
        // Every such insert then fails with "disco pieno", which the message is expected to carry.
        db.Execute(QStringLiteral("CREATE TRIGGER pieno BEFORE INSERT ON preferenze BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    }
    const QByteArray before = testsupport::fileBytes(v);
    openProject(v);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_AGGIORNAMENTO)));
    EXPECT_TRUE(dialogs.messages()[0].prompt.contains(QStringLiteral("disco pieno")));
    expectLeftAsItWas(v, before);
}

// A run that died in the middle of a write left half-written pages in the file and the original
// ones in its journal: the new version and the backup both hold the project as last committed,
// intact, and no journal is left behind.
TEST_F(ProjectOpen, AWriteLeftUnfinishedByADeadRunIsRolledBackBeforeTheCopy) {
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 2)"));
    {
        platform::Database db;
        db.OpenDatabase(v);
        db.Transaction([&] {
            // 3000 rows in one transaction; i / 16 runs 0..187, so codes go from 0x5100 ("5100AB")
            // to 0x51BB ("51BBAB"), 188 in all, and each nick is "Luce " plus the row's ID.
            for (int i = 1; i <= 3000; ++i)
                db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, ?, ?, ?, ?)"),
                           {i, 1 + i / 16, QStringLiteral("%1AB").arg(0x5100 + i / 16, 4, 16).toUpper(),
                            QString::number(1 + i % 16), QStringLiteral("Luce %1").arg(i)});
        });
    }
    // Counts rows, rows whose nick still matches their ID, and distinct codes, leaving out the
    // gateway rows.
    const QString summary = QStringLiteral("SELECT count(*), sum(nick = 'Luce ' || ID), count(DISTINCT codice) FROM nick "
                                           "WHERE codice <> 'FFFEFF'");
    const QStringList committed{"3000|3000|188"};
    ASSERT_EQ(queryRows(v, summary), committed);
    // Leaves the file with this update half written and its original pages in the journal.
    ASSERT_TRUE(testsupport::leaveUnfinishedWrite(v, QStringLiteral("UPDATE nick SET nick = 'Guasto', codice = '5999AB'")));
    // What the file's bytes hold without their journal is not the committed project.
    const QString raw = folder(QStringLiteral("Casa")) + QStringLiteral("/grezzo.db");
    // QFile::copy takes the database file alone, without its journal.
    ASSERT_TRUE(QFile::copy(v, raw));
    // Either the copy fails the integrity check or its summary differs from what was committed.
    EXPECT_NE(queryRows(raw, QStringLiteral("PRAGMA integrity_check")) + queryRows(raw, summary), QStringList{"ok"} + committed);
    // Removed so the listing after the open holds only the project's own files.
    ASSERT_TRUE(QFile::remove(raw));

    openProject(v);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_TRUE(homeShown());
    store::CHIUDI_DATABASE();
    const QString dir = folder(QStringLiteral("Casa"));
    // No journal appears beside the new version.
    EXPECT_EQ(entries(dir), (QStringList{"Casa(Ver 3).KRJ", "OLD"}));
    EXPECT_EQ(entries(dir + QStringLiteral("/OLD")), QStringList{"Casa(Ver 2).YBK"});
    // Both the new version and the backup must hold exactly the committed data.
    for (const QString& file : {dir + QStringLiteral("/Casa(Ver 3).KRJ"), dir + QStringLiteral("/OLD/Casa(Ver 2).YBK")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(queryRows(file, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        EXPECT_EQ(queryRows(file, summary), committed);
    }
}

// A file that SQLite finds damaged is not opened: its new version goes, it stays where it was.
TEST_F(ProjectOpen, ADamagedProjectFileIsRefusedAndNothingMoves) {
    store::ITALIANO();
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa(Ver 2)"));
    {
        platform::Database db;
        db.OpenDatabase(v);
        // 200 rows so the index has entries to disagree with.
        for (int i = 1; i <= 200; ++i)
            db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 1, '5101AB', ?, ?)"),
                       {i, QString::number(i), QStringLiteral("Luce %1").arg(i)});
        // An index whose entries no longer match its table, as a torn write can leave it.
        db.Execute(QStringLiteral("CREATE INDEX guasto ON nick(nick)"));
        // Lets sqlite_master be edited so the index's stored definition names campo while its
        // entries were built from nick.
        db.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
        db.Execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX guasto ON nick(campo)' WHERE name = 'guasto'"));
    }
    // The file must be seen as damaged before the open, or the test would prove nothing.
    ASSERT_NE(queryRows(v, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    const QByteArray before = testsupport::fileBytes(v);

    openProject(v);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROGETTO_DANNEGGIATO) +
                                                        QDir::toNativeSeparators(v)))
        << dialogs.messages()[0].prompt.toStdString();
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("A T T E N Z I O N E"));
    expectLeftAsItWas(v, before);
}

// The file picked is the file opened, or it is refused with the reason: never another file of a
// similar name is versioned and moved into OLD.
TEST_F(ProjectOpen, ThePickedFileIsOpenedAsPickedOrRefused) {
    store::ITALIANO();
    const QString dir = folder(QStringLiteral("Casa"));
    const QString project = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa"));
    // Files beside the project whose names differ from its name only by the extension, its letter
    // case or a blank; each holds its own name.
    auto beside = [&](const QString& name) {
        // Each copy gets a row with ID 1 whose nick is the copy's own file name, so heldName tells
        // which file a database came from.
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(project, path));
        platform::Database db;
        db.OpenDatabase(path);
        db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (1, 1, '5101AB', '1', ?)"), {name});
        return path;
    };
    auto heldName = [](const QString& path) { return queryRows(path, QStringLiteral("SELECT nick FROM nick WHERE ID = 1")); };
    beside(QStringLiteral("Casa.mdb"));
    beside(QStringLiteral("Casa.KRO"));
    const QByteArray projectBytes = testsupport::fileBytes(project);
    // The expected text for refused extensions, with ".KRJ" filled in and the picked path added
    // per case.
    const QString wrongKind = store::TESTO_EXTRA(store::EXTRA_TIPO_FILE).arg(QStringLiteral(".KRJ"));
    struct Case {
        QString picked;
        QString message;  // empty: opened
        QString version;  // the new version's name
        QString backup;   // the picked file's name in OLD
    };
    // "Casa .KRJ" gives Casa(Ver ) with the trailing blank dropped; " Casa.KRJ" then gives
    // Casa(Ver 1), and its backup becomes Casa_2.YBK since Casa.YBK is taken. "casa.krj" gets
    // casa(Ver ), a name distinct from Casa(Ver ).
    const Case cases[] = {
        {QStringLiteral("Casa.mdb"), wrongKind, {}, {}},
        {QStringLiteral("Casa.KRO"), wrongKind, {}, {}},
        {QStringLiteral("Casa .KRJ"), {}, QStringLiteral("Casa(Ver )"), QStringLiteral("Casa.YBK")},
        {QStringLiteral(" Casa.KRJ"), {}, QStringLiteral("Casa(Ver 1)"), QStringLiteral("Casa_2.YBK")},
        {QStringLiteral("casa.krj"), {}, QStringLiteral("casa(Ver )"), QStringLiteral("casa.YBK")},
    };
    // Files persist between cases, so these lists carry the expected listing forward.
    QStringList inFolder{"Casa.KRJ", "Casa.KRO", "Casa.mdb"};
    QStringList inOld;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        // Opened cases get their file made here; the refused ones were made beforehand.
        const QString picked = c.message.isEmpty() ? beside(c.picked) : dir + QLatin1Char('/') + c.picked;
        testsupport::resetRunState();
        store::ITALIANO();
        start = platform::Load<shell::Form1>();
        dialogs.clear();
        openProject(picked);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            ASSERT_TRUE(homeShown());
            EXPECT_EQ(store::PERCORSO_FILE_SCELTO, picked);
            EXPECT_EQ(store::NOME_PROGETTO, c.version);
            // The open database holds the picked name, so the picked file, and no neighbour,
            // became the new version.
            EXPECT_EQ(heldName(store::DB_PROGETTO.path()), QStringList{c.picked});
            EXPECT_EQ(heldName(dir + QStringLiteral("/OLD/") + c.backup), QStringList{c.picked});
            inFolder << c.version + QStringLiteral(".KRJ");
            // OLD first appears with the first opened case and is listed once.
            if (!inFolder.contains(QStringLiteral("OLD"))) inFolder << QStringLiteral("OLD");
            inOld << c.backup;
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].prompt, c.message + QDir::toNativeSeparators(picked));
            EXPECT_TRUE(startStays());
            // A refused open leaves the chosen path empty.
            EXPECT_TRUE(store::PERCORSO_FILE_SCELTO.isEmpty());
        }
        // Closed so the next case starts with no database open.
        store::CHIUDI_DATABASE();
        inFolder.sort();
        inOld.sort();
        EXPECT_EQ(entries(dir), inFolder);
        EXPECT_EQ(entries(dir + QStringLiteral("/OLD")), inOld);
        // The project of the plain name is never the one moved.
        EXPECT_EQ(testsupport::fileBytes(project), projectBytes);
    }
    // Only project files are offered.
    ASSERT_FALSE(dialogs.fileRequests().isEmpty());
    // The last dialog asked only for .KRJ files.
    EXPECT_EQ(dialogs.fileRequests().back().filter, QStringLiteral("*.KRJ|*.KRJ"));
}

// A backup is opened in place under its own name: one whose name the project's name would not
// give back (a blank at an end, another extension) is refused, and no other backup is touched.
TEST_F(ProjectOpen, OpenOldRefusesABackupItWouldOpenUnderAnotherName) {
    store::ITALIANO();
    const QString project = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa"));
    const QString old = folder(QStringLiteral("Casa")) + QStringLiteral("/OLD");
    QDir().mkpath(old);
    // The one regular backup; every case must leave it unchanged.
    ASSERT_TRUE(QFile::copy(project, old + QStringLiteral("/Casa.YBK")));
    const QByteArray backupBytes = testsupport::fileBytes(old + QStringLiteral("/Casa.YBK"));
    struct Case {
        const char* picked;
        QString message;
    };
    // A blank at either end of the base is refused, as are a lower-case extension and any
    // extension other than ".YBK"; each message ends with the native path.
    const Case cases[] = {
        {"Casa .YBK", store::TESTO_EXTRA(store::EXTRA_NOME_CON_SPAZI)},
        {" Casa.YBK", store::TESTO_EXTRA(store::EXTRA_NOME_CON_SPAZI)},
        {"Casa.ybk", store::TESTO_EXTRA(store::EXTRA_TIPO_FILE).arg(QStringLiteral(".YBK"))},
        {"Casa.KRJ", store::TESTO_EXTRA(store::EXTRA_TIPO_FILE).arg(QStringLiteral(".YBK"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        const QString picked = old + QLatin1Char('/') + QString::fromUtf8(c.picked);
        ASSERT_TRUE(QFile::copy(project, picked));
        const QByteArray pickedBytes = testsupport::fileBytes(picked);
        dialogs.clear();
        dialogs.pickNext(picked);
        project::APRI_BACKUP();
        testsupport::processEvents();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, c.message + QDir::toNativeSeparators(picked));
        EXPECT_TRUE(startStays());
        EXPECT_FALSE(store::DB_PROGETTO.isOpen());
        EXPECT_EQ(testsupport::fileBytes(picked), pickedBytes);
        EXPECT_EQ(testsupport::fileBytes(old + QStringLiteral("/Casa.YBK")), backupBytes);
        // Removed so the next case starts with only Casa.YBK beside its picked file.
        ASSERT_TRUE(QFile::remove(picked));
    }
}

TEST_F(ProjectOpen, WithoutTheBaseVocabularyTheOpenWarnsAndGoesOn) {
    store::ITALIANO();
    // With the base vocabulary file gone, the open only warns.
    QFile::remove(platform::datiDir() + QStringLiteral("/NEW_PACK_VOCE.DB"));
    openProject(projectAs(QStringLiteral("Casa"), QStringLiteral("Casa")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[322]);
    EXPECT_EQ(dialogs.messages()[0].title, QString());
    EXPECT_EQ(voice::STATO_VOCABOLARIO, QStringLiteral("Vocabolario non trovato   "));
    EXPECT_EQ(voice::NUMERO_VOCABOLI, 0);
    EXPECT_TRUE(homeShown());
}

TEST_F(ProjectOpen, OpenOldOpensTheBackupInPlaceWithoutChannelsVocabularyOrPreferences) {
    const QString v = projectAs(QStringLiteral("Casa"), QStringLiteral("Casa"));
    // The first open leaves OLD/Casa.YBK, which is then opened as a backup.
    openProject(v);
    ASSERT_TRUE(homeShown());
    const QString backup = folder(QStringLiteral("Casa")) + QStringLiteral("/OLD/Casa.YBK");

    testsupport::resetRunState();
    start = platform::Load<shell::Form1>();
    dialogs.clear();
    dialogs.pickNext(backup);
    project::APRI_BACKUP();
    testsupport::processEvents();
    ASSERT_TRUE(homeShown());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].filter, QStringLiteral("*.YBK|*.YBK"));
    EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Selezionare il file da aprire"));
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Casa"));
    // The project folder becomes OLD itself and the database is the backup file, so nothing is
    // copied or renamed.
    EXPECT_EQ(store::CARTELLA_PROGETTO, folder(QStringLiteral("Casa")) + QStringLiteral("/OLD"));
    EXPECT_EQ(store::DB_PROGETTO.path(), backup);
    // No new version is made: the folder still holds only the first open's result.
    EXPECT_EQ(entries(folder(QStringLiteral("Casa"))), (QStringList{"Casa(Ver ).KRJ", "OLD"}));
    EXPECT_EQ(entries(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD")), QStringList{"Casa.YBK"});
    // Zero rows in nick and preferenze show Open Old wrote neither channels nor preferences into
    // the backup.
    EXPECT_EQ(queryRows(backup, QStringLiteral("SELECT count(*) FROM nick")), QStringList{"0"});
    EXPECT_EQ(queryRows(backup, QStringLiteral("SELECT count(*) FROM preferenze")), QStringList{"0"});
    EXPECT_EQ(voice::NUMERO_VOCABOLI, 0);
    EXPECT_TRUE(voice::STATO_VOCABOLARIO.isEmpty());
    EXPECT_TRUE(store::PREFERENZE_ARRAY[0][1].isEmpty());
    // The backup was brought up to date in place.
    EXPECT_EQ(queryRows(backup, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'wizz'")), QStringList{"1"});
}

TEST_F(ProjectOpen, OpenOldRefusesWhatIsNotAProjectBackup) {
    QDir().mkpath(folder(QStringLiteral("Casa")) + QStringLiteral("/OLD"));
    const QString bad = folder(QStringLiteral("Casa")) + QStringLiteral("/OLD/Rotto.YBK");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'z'));
    }
    dialogs.pickNext(bad);
    project::APRI_BACKUP();
    testsupport::processEvents();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_AGGIORNAMENTO)));
    EXPECT_TRUE(startStays());
    EXPECT_EQ(testsupport::fileBytes(bad), QByteArray(2048, 'z'));
}

TEST_F(ProjectOpen, PreferencesKeepATableOfTwentyRowsAndRewriteAnyOther) {
    const QString file = testsupport::createProjectFile(QStringLiteral("Pref"));
    store::NOME_PROGETTO = QStringLiteral("Pref");
    // An empty name is passed; the file checked below is the one createProjectFile made, with the
    // table empty before the inserts.
    store::APRI_DATABASE(QString());
    // Twenty rows that are not numbered 1..20 stay as they are.
    for (int i = 0; i < 20; ++i)
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO preferenze (ID, parametro, valore) VALUES (?, ?, ?)"),
                                   {100 + i, QStringLiteral("Luce dell'ingresso %1").arg(i), QStringLiteral("SI")});
    // Twenty rows are kept however they are numbered.
    store::SISTEMA_TABELLA_PREFERENZE();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT min(ID), max(ID), count(*) FROM preferenze")), QStringList{"100|119|20"});
    // The fifteenth row's parametro fills slot 14; slot 15 stays empty as only fifteen rows are
    // read.
    store::LEGGI_PREFERENZE();
    EXPECT_EQ(store::PREFERENZE_ARRAY[14][0], QStringLiteral("Luce dell'ingresso 14"));
    EXPECT_TRUE(store::PREFERENZE_ARRAY[15][0].isEmpty());

    // Any other number of rows is replaced by the twenty defaults.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM preferenze WHERE ID > 102"));
    store::SISTEMA_TABELLA_PREFERENZE();
    QStringList defaults;
    for (int i = 1; i <= 20; ++i) defaults << QStringLiteral("%1||False").arg(i);
    // Every row comes back with its number, an empty n_ins and False.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT ID, n_ins, valore FROM preferenze ORDER BY rowid")), defaults);
    // So is a table of more than twenty rows, or of none.
    for (const int rows : {21, 35, 0}) {
        SCOPED_TRACE(rows);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM preferenze"));
        for (int i = 1; i <= rows; ++i)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO preferenze (ID, parametro, valore) VALUES (?, 'vecchio', 'SI')"), {i});
        store::SISTEMA_TABELLA_PREFERENZE();
        EXPECT_EQ(queryRows(file, QStringLiteral("SELECT ID, n_ins, valore FROM preferenze ORDER BY rowid")), defaults);
    }

    // The panel's write goes back to the same slots, apostrophes and all.
    store::LEGGI_PREFERENZE();
    store::PREFERENZE_ARRAY[2][0] = QStringLiteral("192.168.1.10");
    store::PREFERENZE_ARRAY[0][0] = QStringLiteral("Zona dell'ingresso");
    store::PREFERENZE_ARRAY[0][1] = QStringLiteral("SI");
    store::SCRIVI_PREFERENZE();
    // Cleared so the values below can only come from the table.
    store::PREFERENZE_ARRAY = {};
    store::LEGGI_PREFERENZE();
    EXPECT_EQ(store::PREFERENZE_ARRAY[0][0], QStringLiteral("Zona dell'ingresso"));
    EXPECT_EQ(store::PREFERENZE_ARRAY[0][1], QStringLiteral("SI"));
    EXPECT_EQ(store::PREFERENZE_ARRAY[2][0], QStringLiteral("192.168.1.10"));
    // The write updates the existing rows and adds none.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*) FROM preferenze")), QStringList{"20"});
}

TEST_F(ProjectOpen, PreferencesOfAShortTableAreReadAsFoundAndWrittenWhole) {
    const QString file = testsupport::createProjectFile(QStringLiteral("Corta"));
    store::NOME_PROGETTO = QStringLiteral("Corta");
    store::APRI_DATABASE(QString());
    // IDs 5, 10 and 15, so slots 0..2 are filled and slot 3 stays empty.
    for (int i = 1; i <= 3; ++i)
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO preferenze (ID, parametro, valore) VALUES (?, ?, 'NO')"),
                                   {i * 5, QStringLiteral("p%1").arg(i)});
    store::LEGGI_PREFERENZE();
    EXPECT_EQ(store::PREFERENZE_ARRAY[2][0], QStringLiteral("p3"));
    EXPECT_TRUE(store::PREFERENZE_ARRAY[3][0].isEmpty());
    store::PREFERENZE_ARRAY[4][0] = QStringLiteral("nuovo");
    store::SCRIVI_PREFERENZE();
    // The write fills all fifteen slots: the three found rows plus twelve new ones, the highest
    // numbered 27.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*), max(ID) FROM preferenze")), QStringList{"15|27"});
    store::PREFERENZE_ARRAY = {};
    store::LEGGI_PREFERENZE();
    EXPECT_EQ(store::PREFERENZE_ARRAY[0][0], QStringLiteral("p1"));
    // The slot written comes back in the same slot on a fresh read.
    EXPECT_EQ(store::PREFERENZE_ARRAY[4][0], QStringLiteral("nuovo"));
}

} // namespace
