// The programming window keeps the project to its run: the home window stays hidden while it is
// loaded, so no editor, no other project and no bus tool can be reached from there; and a run
// writes its files and its copy of the programmed project into that project's folder, whatever
// project the program has opened meanwhile.

#include "programming_run_fixture.h"

#include "moduleeditor/moduli.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "store/loaded_project.h"
#include "support/another_project.h"
#include "support/keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using namespace programming;
using programmingtest::RunFixture;
using platform::Load;
using platform::Loaded;

class ProgrammingGuard : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        recordWaits();
        waits.answerAll = true;
    }
    static void clic(QWidget* w, const char* nome) { QTest::mouseClick(w->findChild<QWidget*>(QLatin1String(nome)), Qt::LeftButton); }
};

TEST_F(ProgrammingGuard, NothingBringsTheHomeWindowBackWhileTheProgrammingWindowIsLoaded) {
    platform::Unload<Form4>();
    auto* home = Load<shell::Form3>();
    home->show();

    // A module typed in the home window opens its editor; with the editor open, "Programma
    // impianto" is refused until the editor is closed.
    bool editorVisto = false, programmazioneAperta = true, homeVisibile = false;
    QTimer installatore;
    installatore.setInterval(10);
    QObject::connect(&installatore, &QTimer::timeout, [&] {
        auto* ed = Loaded<moduleeditor::MODULI>();
        if (!ed || !ed->isVisible() || editorVisto) return;
        editorVisto = true;
        installatore.stop();
        clic(home, "Image8");
        programmazioneAperta = Loaded<Form4>() != nullptr;
        homeVisibile = home->isVisible();
        ed->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Ingressi"));
        clic(ed, "Image1(1)");  // saved: the editor closes and gives the place back
    });
    installatore.start();
    clic(home, "Label1(0)");
    testsupport::typeText(home->control(QStringLiteral("Text3")), QStringLiteral("001411"));
    platform::waitUntil(20000, [&] { return editorVisto && !Loaded<moduleeditor::MODULI>(); });
    installatore.stop();
    ASSERT_TRUE(editorVisto);
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_FALSE(programmazioneAperta) << "not opened beside an open editor";
    EXPECT_TRUE(homeVisibile);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROG_FINESTRE_APERTE)));
    EXPECT_TRUE(home->isVisible()) << "the editor's close shows the home window";

    // Now it opens and takes the home window's place.
    clic(home, "Image8");
    auto* w = Loaded<Form4>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(home->isVisible());
    w->corsa().setAttese(&waits);

    // During the run every road back to the home window finds it hidden: an editor's return, a
    // window that shows it outright.
    QStringList visibile;
    bool provato = false;
    waits.duringFirstPause = [&] {
        provato = true;
        shell::TORNA_A_EDITOR();
        if (home->isVisible()) visibile << QStringLiteral("editor's return");
        Load<shell::Form3>()->show();
        if (home->isVisible()) visibile << QStringLiteral("show");
    };
    clic(w, "Image1");
    EXPECT_TRUE(provato);
    EXPECT_EQ(visibile, QStringList{});
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label22"))->text(), store::TESTOL[60]);
    EXPECT_FALSE(home->isVisible()) << "not after the run either, while the window is loaded";

    // Its back icon gives the place back.
    clic(w, "Image4");
    EXPECT_EQ(Loaded<Form4>(), nullptr);
    EXPECT_EQ(Loaded<shell::Form3>(), home);
    EXPECT_TRUE(home->isVisible());
}

TEST_F(ProgrammingGuard, TheRunsFilesAndCopyGoToTheProjectItProgramsWhenAnotherIsOpenedMeanwhile) {
    Form4::setOrologio([] { return QDateTime(QDate(2026, 12, 12), QTime(15, 0, 0)); });
    // A LAN interface module: the run writes the numbering and the unique-command list.
    module(1, QStringLiteral("5A0128"));
    module(2, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    sql(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick, OUT_UNIVOCO, tipologia, numero_filo) "
                       "VALUES (1, 1, '5A0111', '9', 'Luce sala', 0, 'RELE', '1')"));
    const QString casa = store::CARTELLA_PROGETTO;
    QString altro;
    waits.duringFirstPause = [&] {
        testsupport::openNewProject(QStringLiteral("Altro"));
        altro = store::CARTELLA_PROGETTO;
    };
    clic(window, "Image1");
    ASSERT_FALSE(altro.isEmpty());
    ASSERT_NE(altro, casa);
    EXPECT_EQ(text("Label22"), store::TESTOL[60]) << window->testoSenzaRisposta().toStdString();
    clic(window, "Command1");  // "SALVA  REPORT"

    const QString stampo = QStringLiteral("/ 12-12-2026-15-00-00");
    for (const QString& file : {QStringLiteral("/ Numerazione scenari.txt"), stampo + QStringLiteral(" LISTA_UNIVOCI.txt"),
                                stampo + QStringLiteral(" REPORT.txt")}) {
        EXPECT_TRUE(QFile::exists(casa + file)) << file.toStdString();
        EXPECT_FALSE(QFile::exists(altro + file)) << file.toStdString();
    }
    EXPECT_EQ(testsupport::queryRows(casa + QStringLiteral("/ULTIMA CARICATA/Casa.KRJ"), QStringLiteral("SELECT Codice FROM attive ORDER BY ID")),
              (QStringList{"5A0128", "5A0111"}));
    EXPECT_FALSE(QFileInfo::exists(altro + QStringLiteral("/ULTIMA CARICATA")));
    EXPECT_EQ(testsupport::queryRows(casa + QStringLiteral("/Casa.KRJ"), QStringLiteral("SELECT Codice, Modificato FROM attive ORDER BY ID")),
              (QStringList{"5A0128|", "5A0111|"}))
        << "the marks of the programmed project are cleared";
}

// Another project opened behind the loaded window before its start (a road the start window's
// refusals do not know): the run would program this window's project on its own connection while
// rebuilding the voice table and the pre-programming tables of the project open. Nothing is sent
// or written; the window closes, saying why.
TEST_F(ProgrammingGuard, AStartOnAnotherProjectOpenedBehindTheWindowSendsAndWritesNothing) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    sql(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick, OUT_UNIVOCO, tipologia, numero_filo) "
                       "VALUES (1, 1, '5A0111', '9', 'Luce sala', 0, 'RELE', '1')"));
    const QString nome = store::NOME_FINESTRA(window);
    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    dialogs.clear();
    const QPointer<Form4> w = window;

    clic(window, "Image1");
    testsupport::processEvents();

    EXPECT_TRUE(bodies().isEmpty()) << bodies().join(QLatin1Char(' ')).toStdString();
    dietro.expectBothUnchanged();
    EXPECT_TRUE(w.isNull() || !w->isLoaded());
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

} // namespace
