// The wizards from the home window, offscreen, on a project opened as the installer opens one:
// the KX71 roller-shutter wizard on three modules through its four phases with the module editor
// saving each module, and a scenario created, closed, reopened with its ticks and deleted. Each
// phase is grabbed into the build folder for a person to look at.

#include "label_drag.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "logic/shutter_steps.h"
#include "logic/stored_module.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;

namespace {

// Fixture for the wizard tests: each test starts from a reset run state, a fresh data root and a
// new project "Villa" created through the start window, with home pointing at the home window that
// opens afterwards.
class WizardsFromHome : public ::testing::Test {
protected:
    // The order matters: the run state is reset before the data root is renewed, and the project
    // is created before file is built, because file reads store::CARTELLA_PROGETTO and
    // store::NOME_PROGETTO.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        // Cleared after the project is created, so dialogs shown while creating it don't break the
        // later checks that expect no messages.
        dialogs.clear();
    }
    // Clears the confirmation hook, because the scenario test installs a lambda that captures a
    // local counter by reference and would outlive it.
    void TearDown() override {
        links::setConfermaWizz({});
        testsupport::resetRunState();
    }
    void modulo(const QString& code, const QString& nome) { logictest::moduloSalvato(code, nome); }
    // Reads from the project file on disk at file, one string per row; columns come joined by "|",
    // as in "Buonanotte|00B111|5|SCENARI".
    QStringList rows(const QString& sql) const { return testsupport::queryRows(file, sql); }
    // Saves a picture of the widget into the build folder under the given name. A failed save only
    // fails the expectation, naming the path, and the test goes on.
    void grab(QWidget* w, const char* name) {
        const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(name);
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }

    // Reassigned inside the loop of AShutterRunLeavesAScenariosPointAlone, which rebuilds the
    // project once per case.
    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

// Two modules with type 71 and one with type 73, each saved with a name that later appears inside
// the stored nicknames.
TEST_F(WizardsFromHome, Kx71WizardThroughItsFourPhases) {
    modulo(QStringLiteral("00A171"), QStringLiteral("Cucina"));
    modulo(QStringLiteral("00A271"), QStringLiteral("Sala"));
    modulo(QStringLiteral("00A373"), QStringLiteral("Bagno"));
    // Empties Modificato on every module so that the later "Pg" in each row shows the wizard's
    // editor saved that module.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));

    // Image15 starts the wizard in "TAPP_71" mode. The same TAPP window opens in "TAPP" mode from
    // ImageA1 in the KX11 test.
    QTest::mouseClick(home->control(QStringLiteral("Image15")), Qt::LeftButton);
    EXPECT_EQ(links::MODO_WIZARD, "TAPP_71");
    logic::TAPP* t = Loaded<logic::TAPP>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isVisible());
    grab(t, "tapp_phase0.png");
    // Command5(1) is the forward button for every phase; Command5(0) is the other navigation
    // button, which ends up hidden along with it.
    auto* avanti = t->control<QPushButton>(QStringLiteral("Command5(1)"));
    avanti->click();
    // One list row for each of the three saved modules.
    EXPECT_EQ(t->RIGHE_LISTA, 3);
    for (int i = 1; i <= 3; ++i) t->control<QCheckBox>(QStringLiteral("Check_T(%1)").arg(i))->click();
    grab(t, "tapp_phase1.png");
    avanti->click();
    // Sala first: its label dragged to the top of the drop area.
    t->Label10_MouseDown(2, 1, 0, 50, 0);
    // The drop on Image6 completes the drag that Label10_MouseDown started on row 2; without the
    // mouse-down first, no label is being dragged.
    t->Image6_DragDrop(2, 100, 0);
    grab(t, "tapp_phase2.png");
    avanti->click();
    // Text2 holds the delay. It is cleared first so that the typed "20" replaces the value instead
    // of adding to it.
    auto* ritardo = t->control<QLineEdit>(QStringLiteral("Text2"));
    ritardo->clear();
    testsupport::typeText(ritardo, QStringLiteral("20"));
    grab(t, "tapp_phase3.png");

    // Phase 4: the module editor opens on each module, saves it and closes.
    QStringList aperti;
    // Polls every millisecond during the last click. The timeout can only run while that click
    // spins an event loop, which is the case while the editor is open. A name is appended to
    // aperti only when the current module changes, so each module opened in turn is recorded once.
    QTimer spia;
    spia.setInterval(1);
    QObject::connect(&spia, &QTimer::timeout, [&] {
        auto* ed = Loaded<moduleeditor::MODULI>();
        if (ed && (aperti.isEmpty() || aperti.back() != store::MODULO_CORRENTE)) aperti << store::MODULO_CORRENTE;
    });
    spia.start();
    avanti->click();
    // Stopped as soon as the click returns, because the editor has opened and closed on every
    // module by then.
    spia.stop();
    grab(t, "tapp_phase4.png");
    EXPECT_EQ(t->control<QLabel>(QStringLiteral("Label11"))->text(), "Elaborazione eseguita");
    EXPECT_TRUE(t->control(QStringLiteral("Command5(0)"))->isHidden());
    EXPECT_TRUE(avanti->isHidden());
    EXPECT_EQ(t->CONTATORE_LINK, 60);
    // The editor window is gone and the shutter mode it used is cleared again.
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_TRUE(moduleeditor::MODO_TAPPARELLE.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // 30 association rows carry the wizard tag 'TA'.
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni WHERE num_wizard = 'TA'"), QStringList{"30"});
    // Links from Sala's field 23 to output 1 of every module, listed by ID in the dragged order
    // Sala, Cucina, Bagno, each with its own pair of delay values.
    EXPECT_EQ(rows("SELECT identificativoRX || ':' || tempo_off1 || ',' || tempo_off2 FROM associazioni WHERE identificativoTX = "
                   "'00A271/23' ORDER BY ID"),
              (QStringList{"00A271/1:0,0", "00A171/1:0,200", "00A373/1:1,144"}));
    EXPECT_EQ(rows("SELECT NOME_VOCALE FROM associazioni WHERE identificativoTX = '00A373/10'"), QStringList{"Bagno Scende"});
    // Each module row now reads "Pg", which the reset above set to empty.
    EXPECT_EQ(rows("SELECT Codice || '=' || Modificato FROM attive ORDER BY Codice"),
              (QStringList{"00A171=Pg", "00A271=Pg", "00A373=Pg"}));
    EXPECT_EQ(rows("SELECT count(*) FROM attive"), QStringList{"3"}) << "the editor saved the modules in place";
    EXPECT_EQ(moduleeditor::TAPPARELLE_NOMI[7] + "|" + moduleeditor::TAPPARELLE_NOMI_2[1], "|Comando Bagno sale");
    // The names the editor stored: the first in the order also names the open-all and close-all outputs.
    EXPECT_EQ(rows("SELECT codice || '/' || campo || '=' || trim(nick) FROM nick WHERE codice IN ('00A271', '00A373') "
                   "AND campo IN ('1', '2', '9', '10', '15', '16') AND trim(nick) <> '' ORDER BY codice, campo + 0"),
              (QStringList{"00A271/1=Comando Sala sale", "00A271/2=Comando Sala scende", "00A271/9=Sala Sale",
                           "00A271/10=Sala Scende", "00A271/15=Sala apre tutto", "00A271/16=Sala chiude tutto",
                           "00A373/1=Comando Bagno sale", "00A373/2=Comando Bagno scende", "00A373/9=Bagno Sale",
                           "00A373/10=Bagno Scende"}));

    // The window is checked only after processEvents, so that any close or deletion queued by
    // Image7_Click has run before Loaded is asked.
    t->Image7_Click();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<logic::TAPP>(), nullptr);
}

// The same window has to show the saved scenario with its ticks when reopened, and must delete it
// after one confirmation.
TEST_F(WizardsFromHome, AScenarioCreatedClosedReopenedAndDeleted) {
    modulo(QStringLiteral("00B111"), QStringLiteral("Quadro"));
    // Outputs 1 to 4 named, the points of outputs 5 to 8 free for a host.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Luce ' || campo WHERE codice = '00B111' AND campo IN ('9', '10', '11', '12')"));
    // Fields 13 to 16 hold the points of outputs 5 to 8; a scenario's point is field output + 8,
    // as the last test reads.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '' WHERE codice = '00B111' AND campo IN ('13', '14', '15', '16')"));
    int conferme = 0;
    // The hook counts confirmation popups instead of showing them, so the delete further down
    // needs no user.
    links::setConfermaWizz([&](const links::ConfermaPopup&) { ++conferme; });

    QTest::mouseClick(home->control(QStringLiteral("ImageA5")), Qt::LeftButton);
    logic::SCENARI* s = Loaded<logic::SCENARI>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->isVisible());
    // Text3 holds the scenario name, which is stored as wizz.nome.
    testsupport::typeText(s->control(QStringLiteral("Text3")), QStringLiteral("Buonanotte"));
    grab(s, "scenari_step1.png");
    s->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click();
    // At least two rows are needed because row 1's Check3 and row 2's Check2 are ticked.
    ASSERT_GE(s->righe(), 2);
    // Caption kept so that after reopening, row 1 can be checked to be the same point as before.
    const QString primo = s->control<QCheckBox>(QStringLiteral("Check3(1)"))->text();
    s->control<QCheckBox>(QStringLiteral("Check3(1)"))->click();
    s->control<QCheckBox>(QStringLiteral("Check2(2)"))->click();
    grab(s, "scenari_step2.png");
    s->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click();
    // One wizz row: the name, the module it is allocated on, ris2 = 5 (output 5 is the first whose
    // field 13 was left empty) and the type SCENARI.
    EXPECT_EQ(rows("SELECT nome, allocato, ris2, ris3 FROM wizz"), QStringList{"Buonanotte|00B111|5|SCENARI"});
    // Two links, one for each tick, with option 2 stored before option 1.
    EXPECT_EQ(rows("SELECT opzione_wizard FROM associazioni ORDER BY ID"), (QStringList{"2", "1"}));
    s->Label19_Click();
    testsupport::processEvents();
    // After processing events the scenario window has gone away, so clicking the icon again builds
    // a new window that has to load from the database.
    ASSERT_EQ(Loaded<logic::SCENARI>(), nullptr);

    QTest::mouseClick(home->control(QStringLiteral("ImageA5")), Qt::LeftButton);
    s = Loaded<logic::SCENARI>();
    ASSERT_NE(s, nullptr);
    auto* list = s->control<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(list->count(), 1);
    // Selecting the row does not call the handler, so List1_Click is called directly after it.
    list->setCurrentRow(0);
    s->List1_Click();
    s->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click();
    EXPECT_EQ(s->control<QCheckBox>(QStringLiteral("Check3(1)"))->text(), primo);
    EXPECT_TRUE(s->control<QCheckBox>(QStringLiteral("Check3(1)"))->isChecked());
    EXPECT_TRUE(s->control<QCheckBox>(QStringLiteral("Check2(2)"))->isChecked());
    // Leaves the scenario unchanged. The row is selected again below because the list selection is
    // not relied on afterwards.
    s->control<QPushButton>(QStringLiteral("Command_ANNULLA"))->click();

    list->setCurrentRow(0);
    s->List1_Click();
    // One confirmation, then the wizz row stays with stato "K" while its links are removed and the
    // list empties.
    s->control<QPushButton>(QStringLiteral("Command_CANCELLA"))->click();
    EXPECT_EQ(conferme, 1);
    EXPECT_EQ(rows("SELECT stato FROM wizz"), QStringList{"K"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(list->count(), 0);
    // The expected text ends in a space, as the window sets it.
    EXPECT_EQ(s->control<QLabel>(QStringLiteral("Label3"))->text(), "Non ci sono scenari presenti ");

    // The path icon opens the same window in path mode.
    s->Label19_Click();
    testsupport::processEvents();
    // ImageA6 reuses the SCENARI window in "PERCORSI" mode. That only changes the label text,
    // since the list is empty here as well.
    QTest::mouseClick(home->control(QStringLiteral("ImageA6")), Qt::LeftButton);
    EXPECT_EQ(links::MODO_WIZARD, "PERCORSI");
    ASSERT_NE(Loaded<logic::SCENARI>(), nullptr);
    EXPECT_EQ(Loaded<logic::SCENARI>()->control<QLabel>(QStringLiteral("Label3"))->text(), "Non ci sono percorsi presenti ");
}

// The KX11 variant with the order set by the installer's own mouse drag: the delays of the
// sequence links and the open-all and close-all links follow the order the drop gave.
TEST_F(WizardsFromHome, Kx11WizardOrderedWithTheMouse) {
    // Two modules of type 11 and one of type 12; Ingresso is saved last but ends up first in the
    // order.
    modulo(QStringLiteral("00B111"), QStringLiteral("Studio"));
    modulo(QStringLiteral("00B212"), QStringLiteral("Camera"));
    modulo(QStringLiteral("00B311"), QStringLiteral("Ingresso"));

    // ImageA1 opens the same TAPP window as Image15, but in "TAPP" mode, which produces the links
    // checked at the end.
    QTest::mouseClick(home->control(QStringLiteral("ImageA1")), Qt::LeftButton);
    ASSERT_EQ(links::MODO_WIZARD, "TAPP");
    logic::TAPP* t = Loaded<logic::TAPP>();
    ASSERT_NE(t, nullptr);
    // Driven with real mouse clicks throughout this test, unlike the click() calls used in the
    // KX71 test.
    QWidget* avanti = t->control(QStringLiteral("Command5(1)"));
    QTest::mouseClick(avanti, Qt::LeftButton);
    ASSERT_EQ(t->RIGHE_LISTA, 3);
    for (int i = 1; i <= 3; ++i) {
        QWidget* casella = t->control(QStringLiteral("Check_T(%1)").arg(i));
        // Clicking at x 8 and half the height lands on the box itself rather than the caption.
        QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(8, casella->height() / 2));  // on its box
    }
    QTest::mouseClick(avanti, Qt::LeftButton);
    // Phase 2 is the ordering phase where the labels are dragged.
    ASSERT_EQ(t->FASE_CORRENTE, 2);
    // Ingresso to the top edge of the drop area, then Studio below Camera.
    logictest::trascinaEtichetta(t, 3, 690);
    logictest::trascinaEtichetta(t, 1, 1500);
    // Four entries, of which 1 to 3 hold the order; element [1] of each entry is the module name.
    ASSERT_EQ(t->ORDINE_ESECUZIONE.size(), 4u);
    EXPECT_EQ(t->ORDINE_ESECUZIONE[1][1] + "," + t->ORDINE_ESECUZIONE[2][1] + "," + t->ORDINE_ESECUZIONE[3][1], "Ingresso,Camera,Studio");
    QTest::mouseClick(avanti, Qt::LeftButton);
    auto* ritardo = t->control<QLineEdit>(QStringLiteral("Text2"));
    // selectAll makes the typed "5" replace the default delay.
    ritardo->selectAll();
    testsupport::typeText(ritardo, QStringLiteral("5"));
    QTest::mouseClick(avanti, Qt::LeftButton);
    EXPECT_EQ(t->control<QLabel>(QStringLiteral("Label11"))->text(), "Elaborazione eseguita");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Ingresso's fields 23 and 24 link to outputs 1 and 2 of each module in the dropped order. The
    // delays rise by the typed 5 per step: 0 for Ingresso, 5 for Camera, 10 for Studio.
    EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX || ':' || tempo_off2 FROM associazioni "
                   "WHERE IN_TX IN ('23', '24') ORDER BY ID"),
              (QStringList{"00B311/23>00B311/1:0", "00B311/24>00B311/2:0", "00B311/23>00B212/1:5", "00B311/24>00B212/2:5",
                           "00B311/23>00B111/1:10", "00B311/24>00B111/2:10"}));
    // Fields 20 and 21 of every module, Ingresso included, link to outputs 7 and 8 of Ingresso,
    // the first module in the order.
    EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX FROM associazioni WHERE IN_TX IN ('20', '21') ORDER BY ID"),
              (QStringList{"00B311/20>00B311/7", "00B311/21>00B311/8", "00B212/20>00B311/7", "00B212/21>00B311/8",
                           "00B111/20>00B311/7", "00B111/21>00B311/8"}));
    // The open-all and close-all names are stored on fields 15 and 16 of the first module only.
    EXPECT_EQ(rows("SELECT trim(nick) FROM nick WHERE codice = '00B311' AND campo IN ('15', '16') ORDER BY campo + 0"),
              (QStringList{"Ingresso apre tutto", "Ingresso chiude tutto"}));
    t->Image7_Click();
    testsupport::processEvents();
}

// A scenario saved in its wizard lives on a free output of the relay; the shutter wizard run
// afterwards on that relay must leave the scenario's point alone. A module whose point every
// order takes is refused at its tick; one whose point only the first module of the order takes
// is refused when the order makes it first, at the last "Avanti", and the wizard goes back to the
// order. Nothing is renamed or written either way.
TEST_F(WizardsFromHome, AShutterRunLeavesAScenariosPointAlone) {
    // One case for each refusal path: a type-11 relay refused as soon as it is ticked, and a
    // type-71 relay refused only at the last forward click.
    const struct {
        const char* icona;
        const char* codice;
        const char* nominati;  // the named outputs' fields, the others free
        int uscita;            // the scenario's output
        bool allaSpunta;       // refused at the tick, else at the last "Avanti"
    } cases[] = {
        {"ImageA1", "00B111", "'9', '10', '11', '12'", 5, true},
        {"Image15", "00A271", "'9', '10', '11', '12', '13', '14'", 7, false},
    };
    // Each case rebuilds the project the way SetUp does, because SetUp runs only once for the
    // whole test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codice);
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        const QString codice = QString::fromLatin1(c.codice);
        modulo(codice, QStringLiteral("Quadro"));
        // Names the listed fields as "Luce n" and empties the rest of 9 to 16. The field list is
        // pasted into the SQL text and the module code is bound. Case 1 leaves outputs 5 to 8
        // free, so the scenario takes 5; case 2 leaves only 7 and 8, so it takes 7.
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = CASE WHEN campo IN (%1) THEN 'Luce ' || campo ELSE '' END "
                                                  "WHERE codice = ? AND CAST(campo AS INTEGER) BETWEEN 9 AND 16")
                                       .arg(QLatin1String(c.nominati)),
                                   {codice});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        dialogs.clear();

        // "Cena" turns "Luce 9" on.
        QTest::mouseClick(home->control(QStringLiteral("ImageA5")), Qt::LeftButton);
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        testsupport::typeText(s->control(QStringLiteral("Text3")), QStringLiteral("Cena"));
        s->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click();
        // Looks for the first row whose caption is "Luce 9"; the loop condition stops the search
        // once one is found.
        int luce = 0;
        for (int i = 1; i <= s->righe() && luce == 0; ++i)
            if (s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i))->text() == QLatin1String("Luce 9")) luce = i;
        ASSERT_GE(luce, 1);
        s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(luce))->click();
        s->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click();
        // Confirms the scenario landed on the output the case expects before the shutter wizard
        // runs.
        ASSERT_EQ(rows("SELECT allocato || '/' || ris2 FROM wizz"), QStringList{codice + "/" + QString::number(c.uscita)});
        s->Label19_Click();
        testsupport::processEvents();
        ASSERT_EQ(Loaded<logic::SCENARI>(), nullptr);
        // Snapshots of every link and every point, so the refused run can be shown to have written
        // nothing.
        const QStringList collegamenti = rows("SELECT * FROM associazioni ORDER BY ID");
        const QStringList punti = rows("SELECT * FROM nick ORDER BY ID");
        ASSERT_EQ(collegamenti.size(), 1);
        ASSERT_TRUE(dialogs.messages().isEmpty());

        QTest::mouseClick(home->control(QLatin1String(c.icona)), Qt::LeftButton);
        logic::TAPP* t = Loaded<logic::TAPP>();
        ASSERT_NE(t, nullptr);
        QWidget* avanti = t->control(QStringLiteral("Command5(1)"));
        QTest::mouseClick(avanti, Qt::LeftButton);
        // The row of this module in the wizard list; a value of 1 or more means the module was
        // listed.
        const int riga = logictest::rigaTapparelle(t, codice);
        ASSERT_GE(riga, 1);
        auto* casella = t->control<QCheckBox>(QStringLiteral("Check_T(%1)").arg(riga));
        logictest::spunta(casella);
        // The expected refusal names the module as "Quadro (code)", the scenario's output and the
        // scenario "Cena".
        const QString rifiuto = store::TESTO_EXTRA(store::EXTRA_TAPP_PUNTO_OSPITE).arg("Quadro (" + codice + ")", QString::number(c.uscita), "Cena");
        if (c.allaSpunta) {
            EXPECT_FALSE(casella->isChecked());
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].prompt, rifiuto);
        } else {
            // The second case accepts the tick because a single module in the order can be first
            // without taking the scenario's point.
            ASSERT_TRUE(casella->isChecked()) << "the module takes the point only when it is first";
            EXPECT_TRUE(dialogs.messages().isEmpty());
            // Three forward clicks reach the last "Avanti". The refusal then sends the wizard back
            // to phase 2 with the order labels shown.
            logictest::avantiTapparelle(3);
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].prompt, rifiuto);
            EXPECT_EQ(t->FASE_CORRENTE, 2) << "back to the order";
            EXPECT_FALSE(t->control(QStringLiteral("Label10(1)"))->isHidden());
        }
        EXPECT_EQ(rows("SELECT * FROM associazioni ORDER BY ID"), collegamenti);
        EXPECT_EQ(rows("SELECT * FROM nick ORDER BY ID"), punti);
        // The scenario's point, field uscita + 8 (13 in case 1, 15 in case 2), still carries the
        // name "Cena".
        EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT trim(nick) FROM nick WHERE codice = ? AND campo = ?"),
                                         {codice, QString::number(c.uscita + 8)}),
                  QStringList{"Cena"});
        t->Image7_Click();
        testsupport::processEvents();
        ASSERT_EQ(Loaded<logic::TAPP>(), nullptr);
    }
}

} // namespace
