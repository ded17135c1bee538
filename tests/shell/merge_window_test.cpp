// The merge window as the technician reaches it: the two buttons of the home window, the file
// dialog of its load, its two buttons, and what it says when there is nothing it can merge.

#include "store/merge_fixture.h"

#include "platform/paths.h"
#include "shell/form3.h"
#include "shell/merge.h"
#include "store/texts_extra.h"
#include "support/start_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <utility>

using platform::Loaded;
using shell::MERGE;
using store::TESTO_EXTRA;

namespace {

// A fixture over mergetest::MergeProjects whose openTarget opens the project to merge into through
// the real start window, so each test starts from a live home window; tests then click its merge
// buttons and read what the dialog recorder kept.
class MergeWindow : public mergetest::MergeProjects {
public:
    QString openTarget() override {
        // tecnico() decides whether YRMA_TECNICO is set before the home window is built;
        // MergeWindowPlain, which leaves it unset, expects the home window's merge buttons hidden.
        if (tecnico()) qputenv("YRMA_TECNICO", "1");
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        // An exception rather than ASSERT_*, since gtest's fatal assertions can only be used in
        // functions returning void and this one returns the path.
        if (!home) throw std::runtime_error("the project did not open");
        // Later checks such as shown().isEmpty() or size() == 1 count only messages shown after
        // this point.
        dialogs.clear();  // what the open said (no base vocabulary here) is not the merge's
        return store::DB_PROGETTO.path();
    }
    virtual bool tecnico() const { return true; }

    QPushButton* homeButton(const char* name) { return home->control<QPushButton>(QString::fromLatin1(name)); }
    // The merge window opened from the home window's button, the dialog answered with `file`
    // (a cancel when empty).
    MERGE* openMerge(const QString& file, const char* button = "Command_MERGE") {
        // The answer is queued before the click because the click runs the window's load, file
        // dialog included, before mouseClick returns; the tests read fileRequests() straight
        // afterwards.
        if (!file.isEmpty()) dialogs.pickNext(file);
        QTest::mouseClick(homeButton(button), Qt::LeftButton);
        // Null when no merge window is loaded, which is how the tests see that a button closed the
        // window.
        return Loaded<MERGE>();
    }
    QPushButton* button(MERGE* w, const char* name) { return w->control<QPushButton>(QString::fromLatin1(name)); }
    // Label1 carries the window's source state: the source prefix text plus the chosen path in
    // native separators, or the no-source text alone.
    QString label(MERGE* w) { return w->control<QLabel>(QStringLiteral("Label1"))->text(); }
    // The prompts of the recorded message boxes since the last dialogs.clear(), in the order they
    // were shown.
    QStringList shown() {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }

    shell::Form3* home = nullptr;
};

class MergeWindowPlain : public MergeWindow {
public:
    // Leaves YRMA_TECNICO unset, so the project opens outside technician mode.
    bool tecnico() const override { return false; }
};

TEST_F(MergeWindow, BothHomeButtonsOpenTheWindowWhichAsksForTheProjectToMerge) {
    for (const char* name : {"Command_MERGE", "Command_MERGE_IR"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(homeButton(name)->isVisible());
        // src is closed before the window picks sourceFile, as every test here does before opening
        // the merge window.
        src.Close();
        MERGE* w = openMerge(sourceFile, name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Form2");
        ASSERT_EQ(dialogs.fileRequests().size(), 1);
        const auto& r = dialogs.fileRequests().front();
        // The expected title keeps its leading run of spaces and its doubled spaces exactly.
        EXPECT_EQ(r.title, "             Selezionare  il  file  da  acquisire");
        EXPECT_EQ(r.filter, "*.mdb;*.KRO;*.KRJ|*.mdb;*.KRO;*.KRJ");
        // Compared as QDir rather than as strings, so separator style or a trailing slash does not
        // decide the result.
        EXPECT_EQ(QDir(r.initialFolder), QDir(platform::progettiDir()));
        EXPECT_TRUE(w->haSorgente());
        EXPECT_EQ(label(w), TESTO_EXTRA(store::EXTRA_UNIONE_SORGENTE) + QDir::toNativeSeparators(sourceFile));
        EXPECT_TRUE(button(w, "Command2")->isEnabled());
        EXPECT_EQ(button(w, "Command2")->text(), "NICK E ASSOCIAZIONI");
        EXPECT_EQ(button(w, "Command1")->text(), "TABELLA  MESSAGGI IR");
        // Command1 closes the window, so the next button starts with no merge window loaded; the
        // clear below drops this file request so the size-1 check holds for the second button too.
        QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(Loaded<MERGE>(), nullptr);
        dialogs.clear();
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MergeWindowPlain, OutsideTechnicianModeTheHomeButtonsAreHidden) {
    for (const char* name : {"Command_MERGE", "Command_MERGE_IR"}) {
        ASSERT_NE(homeButton(name), nullptr);
        EXPECT_FALSE(homeButton(name)->isVisible()) << name;
    }
}

TEST_F(MergeWindow, ACancelledDialogLeavesTheWindowWithoutASourceThatSaysSo) {
    // A snapshot of the target's tables, compared at the end to show the cancelled window changed
    // nothing.
    const auto before = mergetest::tablesOf(targetFile);
    MERGE* w = openMerge(QString());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->haSorgente());
    EXPECT_EQ(label(w), TESTO_EXTRA(store::EXTRA_UNIONE_SENZA_SORGENTE));
    QPushButton* nick = button(w, "Command2");
    EXPECT_FALSE(nick->isEnabled());
    QTest::mouseClick(nick, Qt::LeftButton);
    // The click on a disabled QPushButton is not delivered, so the window is still the loaded one.
    EXPECT_EQ(Loaded<MERGE>(), w) << "a disabled button does nothing";
    // Reached without its button, each routine says there is nothing to merge from.
    w->Command2_Click();
    w->UNISCI_ASSOCIAZIONI();
    w->UNISCI_MESSAGGI_IR();
    // One identical message per routine, three in all.
    EXPECT_EQ(shown(), QStringList(3, TESTO_EXTRA(store::EXTRA_UNIONE_SENZA_SORGENTE)));
    QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(Loaded<MERGE>(), nullptr);
    EXPECT_EQ(mergetest::tablesOf(targetFile), before);
}

TEST_F(MergeWindow, AFileThatCannotBeMergedIsRefusedAndTheOpenProjectStaysByteIdentical) {
    // The unreadable file is written beside the source project, inside the folder the dialog is
    // pointed at.
    const QString folder = QFileInfo(sourceFile).absolutePath();
    const QString old = folder + QStringLiteral("/vecchio.mdb");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A header followed by 4000 zero bytes; the window must refuse it as no project
        // (EXTRA_NON_PROGETTO).
        f.write(QByteArray("Standard Jet DB") + QByteArray(4000, '\0'));
    }
    const struct {
        const char* name;
        QString file;
        int testo;
    } casi[] = {{"older format", old, store::EXTRA_NON_PROGETTO}, {"the open project", targetFile, store::EXTRA_UNIONE_STESSO_PROGETTO}};
    // Taken once, before both cases, so the second case also shows that the first left the file
    // untouched.
    const QByteArray bytes = testsupport::fileBytes(targetFile);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        MERGE* w = openMerge(c.file);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shown().size(), 1);
        // startsWith, since the refusal may carry more text after the fixed part.
        EXPECT_TRUE(shown().front().startsWith(TESTO_EXTRA(c.testo))) << shown().front().toStdString();
        EXPECT_FALSE(w->haSorgente());
        EXPECT_FALSE(button(w, "Command2")->isEnabled());
        // Command1 closes the refused window so the next case opens a fresh one.
        QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(testsupport::fileBytes(targetFile), bytes);
    }
}

TEST_F(MergeWindow, NickEAssociazioniMergesSaysWhatWasLeftOutAndCloses) {
    mergetest::addModule(src, QStringLiteral("51010B"), 1, 1, 4, QStringLiteral("Cucina"));
    mergetest::addSettings(src, QStringLiteral("51010B"), 1, QStringLiteral("Cucina"));
    // 52020B gets 130 where 51010B gets 1; the closing message names it after
    // EXTRA_UNIONE_OLTRE_120 and its points do not reach the target.
    mergetest::addModule(src, QStringLiteral("52020B"), 130, 5, 2, QStringLiteral("Lontano"));
    source(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (1, 'Alba'), (2, 'Sera')"));
    source(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '51010B/9', '51010B/1')"));
    source(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE) VALUES (1, 'TV')"));
    src.Close();
    const QByteArray sourceBytes = testsupport::fileBytes(sourceFile);

    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "Command2"), Qt::LeftButton);

    EXPECT_EQ(Loaded<MERGE>(), nullptr);
    ASSERT_EQ(shown().size(), 1);
    // Alba and Sera name no host point: they have none to take here either.
    EXPECT_EQ(shown().front(), TESTO_EXTRA(store::EXTRA_UNIONE_FATTA).arg(1).arg(0) + QStringLiteral("\r\n\r\n") +
                                   TESTO_EXTRA(store::EXTRA_UNIONE_OLTRE_120) + QStringLiteral("52020B") + QStringLiteral("\r\n\r\n") +
                                   TESTO_EXTRA(store::EXTRA_UNIONE_OGGETTI_NON_COLLOCATI) + QStringLiteral("Alba, Sera"));
    // The four points of 51010B arrive under a single n_ins, here 2.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT codice, count(*), n_ins FROM nick WHERE codice <> 'FFFEFF' GROUP BY codice")), "51010B|4|2");
    EXPECT_EQ(targetOne(QStringLiteral("SELECT nome FROM wizz ORDER BY ID")), "<none>");
    // Neither the source's association nor its IR message reaches the target through this button.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT count(*) FROM associazioni")), "0");
    EXPECT_EQ(targetOne(QStringLiteral("SELECT count(*) FROM MESSAGGI_IR")), "0");
    // The merge only reads the other project: its file stays byte for byte as it was.
    EXPECT_EQ(testsupport::fileBytes(sourceFile), sourceBytes);
}

// The link reader, reached from the window on a source whose climate function reads a row that
// is no point: the rows copied are counted and the function left out is named.
TEST_F(MergeWindow, TheLinkReaderNamesTheFunctionsItLeftOut) {
    mergetest::addModule(src, QStringLiteral("00A175"), 1, 1, 43, QStringLiteral("Clima"));
    source(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, modo_, giorno, notee) VALUES "
                          "(1, '00A175/35', '00A175/1', '01000000U', '006', '999'), (2, '00A175/35', '00A175/2', '01000000R', '003', '2'), "
                          "(3, '00A175/9', '00A175/3', '000000001', '000', '3')"));
    src.Close();
    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    w->UNISCI_ASSOCIAZIONI();
    // Only one link is copied (arg(1)), and the left-out function 00A175/35 is named once even
    // though two source rows use it.
    EXPECT_EQ(shown(), QStringList{TESTO_EXTRA(store::EXTRA_UNIONE_LINK_FATTI).arg(1) + QStringLiteral("\r\n\r\n") +
                                   TESTO_EXTRA(store::EXTRA_UNIONE_LINK_LASCIATI) + QStringLiteral("00A175/35")});
    // The copied link keeps its receiver 00A175/9 and comes out with notee empty, though the
    // source held '3'.
    EXPECT_EQ(targetRows(QStringLiteral("SELECT identificativoRX, ifnull(notee,'') FROM associazioni")), QStringList{"00A175/9|"});
}

// The other project's gateway 00704E has lamp "Lampada" on channel 11, output 3 of its type-69
// dimmer 0A1269; the open project's 0A1205 holds number 0A12, so the dimmer is left out: the
// closing message names it and says that one lamp follows no channel.
TEST_F(MergeWindow, TheClosingMessageSaysHowManyLampsLostTheirChannel) {
    mergetest::addModule(store::DB_PROGETTO, QStringLiteral("0A1205"), 1, 1, 16, QStringLiteral("Villa"));
    mergetest::addModule(src, QStringLiteral("0A1269"), 1, 1, 16, QStringLiteral("Dimmer"));
    source(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, Spec) VALUES "
                          "(17, 2, '00704E', '1', '1', 'DALI', 'Lampada', '11')"));
    src.Close();

    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "Command2"), Qt::LeftButton);

    EXPECT_EQ(Loaded<MERGE>(), nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(shown().front(), TESTO_EXTRA(store::EXTRA_UNIONE_FATTA).arg(1).arg(0) + QStringLiteral("\r\n\r\n") +
                                   TESTO_EXTRA(store::EXTRA_UNIONE_NUMERO_IN_USO) + QStringLiteral("0A1269") +
                                   QStringLiteral("\r\n\r\n") + TESTO_EXTRA(store::EXTRA_UNIONE_LAMPADE_SCOLLEGATE).arg(1));
    // Masking with 0xF0 keeps only the icon bits of the message-box style, which must be the
    // exclamation icon.
    EXPECT_EQ(dialogs.messages().front().buttons & 0xF0, platform::vbExclamation);
    // The lamp keeps its name while its channel in Spec is emptied, since the dimmer it followed
    // was left out.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT nick, Spec FROM nick WHERE codice = '00704E'")), "Lampada|");
}

TEST_F(MergeWindow, TabellaMessaggiIrClosesWithoutCopyingAnything) {
    mergetest::addModule(src, QStringLiteral("51010B"), 1, 1, 2, QStringLiteral("Cucina"));
    source(QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE) VALUES (1, 'TV')"));
    source(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (1, 'Alba')"));
    src.Close();
    // Taken after src closes and before the window opens, so any write by Command1 would show.
    const auto before = mergetest::tablesOf(targetFile);
    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->haSorgente());
    QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(Loaded<MERGE>(), nullptr);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(mergetest::tablesOf(targetFile), before);
}

// The window closed from the window system while a refused module's message is up, in the
// middle of the merge: the merge goes on to its end with the other project still open.
TEST_F(MergeWindow, ClosingTheWindowDuringTheMergeLetsTheMergeFinish) {
    // 51010B of the open project sits on a number another module's settings hold: refused.
    mergetest::addModule(store::DB_PROGETTO, QStringLiteral("51010B"), 5, 1, 2, QStringLiteral("Vecchio"));
    mergetest::addSettings(store::DB_PROGETTO, QStringLiteral("59092A"), 5, QStringLiteral("Touch"));
    mergetest::addModule(src, QStringLiteral("51010B"), 1, 1, 2, QStringLiteral("Cucina"));
    mergetest::addModule(src, QStringLiteral("52020B"), 2, 3, 2, QStringLiteral("Bagno"));
    source(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (1, 'Alba')"));
    src.Close();

    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    bool chiusa = false;
    // whileShown runs its callback while a message is up; std::exchange makes only the first
    // message close the window.
    dialogs.whileShown([&] {
        if (!std::exchange(chiusa, true)) w->close();
    });
    QTest::mouseClick(button(w, "Command2"), Qt::LeftButton);
    // Lets events queued by the close run before the window's state is checked.
    QCoreApplication::processEvents();

    ASSERT_TRUE(chiusa);
    EXPECT_EQ(Loaded<MERGE>(), nullptr);
    // Two messages: the refusal naming 59092A, the module whose settings hold the number, then the
    // closing summary.
    ASSERT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown()[0].contains(QLatin1String("59092A")));
    // Alba names no host point: the merge's last step says it found none for it.
    EXPECT_EQ(shown()[1], TESTO_EXTRA(store::EXTRA_UNIONE_FATTA).arg(1).arg(0) + QStringLiteral("\r\n\r\n") +
                              TESTO_EXTRA(store::EXTRA_UNIONE_RIFIUTATI) + QStringLiteral("51010B") + QStringLiteral("\r\n\r\n") +
                              TESTO_EXTRA(store::EXTRA_UNIONE_OGGETTI_NON_COLLOCATI) + QStringLiteral("Alba"));
    // 51010B is the open project's own module, refused in the source and kept; 52020B comes from
    // the source.
    EXPECT_EQ(targetOne(QStringLiteral("SELECT group_concat(DISTINCT codice) FROM nick WHERE codice <> 'FFFEFF'")), "51010B,52020B");
    EXPECT_EQ(targetOne(QStringLiteral("SELECT nome FROM wizz")), "<none>");
}

TEST_F(MergeWindow, AStoreFailureOnTheTenthModuleShowsTheErrorAndLeavesTheProjectByteIdentical) {
    for (int n = 1; n <= 11; ++n) {
        // Codes run 93010B to 93110B; for n = 10 the two-digit field is "10", giving 93100B, the
        // tenth module and the one the trigger refuses.
        const QString code = QStringLiteral("93%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral("0B");
        mergetest::addModule(src, code, n, n * 20, 8, QStringLiteral("Modulo %1").arg(n));
    }
    source(QStringLiteral("INSERT INTO wizz (ID, nome) VALUES (1, 'Alba')"));
    src.Close();
    // The trigger aborts the insert of the tenth module's attive row with "disco pieno", standing
    // in for a failure of the store partway through the merge.
    target(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON attive WHEN NEW.Codice = '93100B' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    const auto before = mergetest::tablesOf(targetFile);
    const QByteArray bytes = testsupport::fileBytes(targetFile);

    MERGE* w = openMerge(sourceFile);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(button(w, "Command2"), Qt::LeftButton);

    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().front().startsWith(TESTO_EXTRA(store::EXTRA_UNIONE_FALLITA)));
    EXPECT_TRUE(shown().front().contains(QLatin1String("disco pieno")));
    // Byte identity shows the nine modules stored before the failure were not kept either.
    EXPECT_EQ(testsupport::fileBytes(targetFile), bytes);
    EXPECT_EQ(mergetest::tablesOf(targetFile), before);
}

} // namespace
