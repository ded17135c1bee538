// The cloning window meeting another project opened behind it (a road the start window's
// refusals do not know): "Esegui" clones into neither project and the window closes.

#include "clona_fixture.h"

#include "climate/clona.h"
#include "climate/z_clima.h"
#include "climate/zone.h"
#include "platform/paths.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/mdiform1.h"
#include "store/project_open.h"
#include "store/texts_extra.h"
#include "support/another_project.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <stdexcept>

using climate::CLONA;
using clonatest::digitato;

namespace {

class ClonaBehindAnotherProject : public clonatest::ProgettoClone {
protected:
    // Opens a new "Casa" project through the start window and throws if no form came back. It
    // returns the path of the database now open.
    QString apri() override {
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        if (!home) throw std::runtime_error("the project did not open");
        return store::DB_PROGETTO.path();
    }
    // Clicks the box Text1(i) before typing so the keys reach that box.
    static void digita(CLONA* w, int i, const QString& t) {
        auto* b = w->control<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
        QTest::mouseClick(b, Qt::LeftButton);
        testsupport::typeText(b, t);
    }
    // When the other project is opened: before the cloned zone is chosen, or while the n-th
    // message box of the delete waits.
    enum class Momento { PrimaDellaScelta = 0, Domanda = 1, Conferma = 2 };
    void deleteOfAClonedZone(Momento momento);
    // The start window's project form, whose ImageA9 opens the cloning window.
    shell::Form3* home = nullptr;
};

// Fills in type 0, zone 2 and both module codes, so that nothing but the project switch stands in
// the way of Esegui.
TEST_F(ClonaBehindAnotherProject, EseguiClonesIntoNeitherProject) {
    QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
    const QPointer<CLONA> w = platform::Loaded<CLONA>();
    ASSERT_FALSE(w.isNull());
    w->Form_Activate();
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_TIPI")), 0);
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo4")), 2);
    digita(w, 1, digitato(QStringLiteral("1A0111")));
    digita(w, 2, digitato(QStringLiteral("1A0205")));
    ASSERT_TRUE(w->codiciCompleti());
    // The window name is read before the switch, to build the expected message.
    const QString nome = shell::MDIForm1::NOME_FINESTRA(w);

    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    // Clearing the recorder after the switch keeps only the messages raised by the click.
    dialogs.clear();

    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    testsupport::processEvents();
    dietro.expectBothUnchanged();
    // The window is either destroyed or unloaded; the QPointer reads as null once it is destroyed.
    EXPECT_TRUE(w.isNull() || !w->isLoaded());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

// Its "+" opens the zone list, which writes the zones of the project open: with another project
// open the list is not opened there and the window closes.
TEST_F(ClonaBehindAnotherProject, ItsPlusOpensNoZoneListOnTheOtherProject) {
    QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
    const QPointer<CLONA> w = platform::Loaded<CLONA>();
    ASSERT_FALSE(w.isNull());
    w->Form_Activate();
    auto* piu = w->control<QPushButton>(QStringLiteral("Command1(0)"));
    ASSERT_TRUE(piu->isVisible());
    const QString nome = shell::MDIForm1::NOME_FINESTRA(w);
    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    dialogs.clear();
    bool zone = false;
    // The driver runs only if the zone list opens, and it would add and save a zone "Taverna". A
    // true flag, or a change to either project, would show that the list reached the other
    // project.
    climate::setZoneDriver([&](climate::Zone& z) {
        zone = true;
        QTest::mouseClick(z.control(QStringLiteral("Command1")), Qt::LeftButton);  // a new zone
        auto* box = z.control<QLineEdit>(QStringLiteral("Text1"));
        box->clear();
        testsupport::typeText(box, QStringLiteral("Taverna"));
        QTest::mouseClick(z.control(QStringLiteral("Command3")), Qt::LeftButton);
        if (z.isLoaded()) z.close();
    });
    QTest::mouseClick(piu, Qt::LeftButton);
    // The driver is cleared right after the click so no later test runs it.
    climate::setZoneDriver({});
    testsupport::processEvents();

    EXPECT_FALSE(zone) << "the zone list opened on the other project";
    dietro.expectBothUnchanged();
    EXPECT_TRUE(w.isNull() || !w->isLoaded());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

// A cloned zone chosen again offers to delete its clones (a question, then a confirmation): with
// another project opened behind the window before the choice or while either of them waits,
// nothing is deleted in either project and the window closes.
void ClonaBehindAnotherProject::deleteOfAClonedZone(Momento momento) {
    collegamenti();
    QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
    const QPointer<CLONA> w = platform::Loaded<CLONA>();
    ASSERT_FALSE(w.isNull());
    w->Form_Activate();
    auto* zone = w->control<QComboBox>(QStringLiteral("Combo4"));
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_TIPI")), 0);
    testsupport::scegliConFrecce(zone, 2);
    digita(w, 1, digitato(QStringLiteral("1A0111")));
    digita(w, 2, digitato(QStringLiteral("1A0205")));
    // A first clone into zone index 2 gives the delete something to offer: two rows with ID_clone
    // '3', and the zone entry now reads "Camera 003 *".
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"2"});
    ASSERT_EQ(zone->itemText(2), QStringLiteral("Camera 003 *"));
    // Moving to entry 1 first lets the later Down key choose the cloned zone again.
    testsupport::scegliConFrecce(zone, 1);
    const QString nome = shell::MDIForm1::NOME_FINESTRA(w);

    std::optional<testsupport::AnotherProjectBehind> dietro;
    if (momento == Momento::PrimaDellaScelta) dietro.emplace(file);
    int domande = 0;
    dialogs.whileShown([&] {
        // Counts message boxes as they show; at the momento-th one, the other project is opened
        // while that box waits.
        if (++domande == static_cast<int>(momento)) dietro.emplace(file);
    });
    dialogs.clear();
    // Queued answers, yes to the question and OK to the confirmation, would let the delete go
    // ahead if the switch did not stop it.
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbOK);
    QTest::keyClick(zone, Qt::Key_Down);  // the cloned zone
    // The hook is removed so later boxes leave dietro alone.
    dialogs.whileShown({});
    testsupport::processEvents();

    ASSERT_TRUE(dietro.has_value());
    ASSERT_FALSE(dietro->path().isEmpty());
    dietro->expectBothUnchanged();
    // The two clone rows are still counted at the path dietro reports.
    EXPECT_EQ(testsupport::queryRows(dietro->path(), QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"2"});
    EXPECT_TRUE(w.isNull() || !w->isLoaded());
    // In every case the question and the confirmation are still shown, and the project-changed
    // message follows as the third.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages()[1].prompt, QStringLiteral("Confermi eliminazione ?"));
    EXPECT_EQ(dialogs.messages()[2].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

TEST_F(ClonaBehindAnotherProject, AClonedZonesDeleteChosenAfterwardsDeletesNothing) { deleteOfAClonedZone(Momento::PrimaDellaScelta); }
TEST_F(ClonaBehindAnotherProject, AClonedZonesDeleteDeletesNothingWhenItsQuestionWaited) { deleteOfAClonedZone(Momento::Domanda); }
TEST_F(ClonaBehindAnotherProject, AClonedZonesDeleteDeletesNothingWhenItsConfirmationWaited) { deleteOfAClonedZone(Momento::Conferma); }

} // namespace

namespace {

// The climate window likewise: its save of a function writes no link into either project.
class ClimaBehindAnotherProject : public ::testing::Test {
protected:
    // Builds a "Villa" project with two modules and three points: a CALCOLO_PID function and two
    // INPUT points. The new IDs follow the largest ID in nick, or start at 1 on an empty table
    // through coalesce.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        const int id = testsupport::queryRows(file, QStringLiteral("Select coalesce(max(ID), 0) From nick")).value(0).toInt();
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (1, '00A175', 'm', ''), "
                                                  "(2, '00B150', 'm', '')"));
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) VALUES "
                                                  "(?, 1, '00A175', 35, 35, 'CALCOLO_PID', '', 'Clima giorno'), "
                                                  "(?, 2, '00B150', 1, 1, 'INPUT', 'U', 'Sonda soggiorno'), "
                                                  "(?, 2, '00B150', 2, 2, 'INPUT', 'B', 'Manopola soggiorno')"),
                                   {id + 1, id + 2, id + 3});
        // Clearing here drops the messages raised while the project was created.
        dialogs.clear();
    }
    // Run state is reset after each test as well as before it.
    void TearDown() override { testsupport::resetRunState(); }
    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ClimaBehindAnotherProject, ItsSaveWritesNothing) {
    QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
    const QPointer<climate::Z_CLIMA> w = platform::Loaded<climate::Z_CLIMA>();
    ASSERT_FALSE(w.isNull());
    // Picks the first PID function, the first setter and the second meter, then checks that the
    // save button Image7 is shown before the switch.
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_PID")), 0);
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_impostatori")), 0);
    testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_misuratori")), 1);
    auto* salva = w->control<QWidget>(QStringLiteral("Image7"));
    ASSERT_TRUE(salva->isVisible());
    const QString nome = shell::MDIForm1::NOME_FINESTRA(w);

    const testsupport::AnotherProjectBehind dietro(file);
    ASSERT_FALSE(dietro.path().isEmpty());
    dialogs.clear();

    QTest::mouseClick(salva, Qt::LeftButton);
    testsupport::processEvents();
    dietro.expectBothUnchanged();
    EXPECT_TRUE(w.isNull() || !w->isLoaded());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(nome));
}

} // namespace
