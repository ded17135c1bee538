// The climate window driven as the installer drives it: opened from the home window, a function
// chosen and its points picked with the keyboard, saved, chosen again and read back, the season
// switched, the blinking "NON ATTIVATA", the refusals, the whole-function delete and the close.

#include "buslink/receive.h"
#include "climate/curve_graph.h"
#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::Loaded;

namespace {

// Fixture for the climate window tests. Each test starts from an emptied data root and a new
// project named "Villa" opened from the start window. It then registers the function module 00A175
// and the input module 00B150, with three named points, so the window's lists have one function,
// one sensor and one knob to offer. TearDown resets the run state again, so the next test starts
// with no window loaded.
class ClimaWindow : public ::testing::Test {
protected:
    // The order matters: run state and data root are reset before the project exists, because
    // every later insert goes into that project's database. The recorder is cleared last, so
    // dialogs raised while the project was being created never count in a test's checks.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        // Path of the project's database file: folder, project name and ".KRJ". Every read-back
        // query in these tests goes to this file.
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        // The new project already holds the gateway's channels: the rows here come after them.
        const auto dopo = [](const char* tabella) {
            // Returns the highest ID in the table, or 0 for an empty one through coalesce. The
            // inserts below continue from there, so they never reuse an ID the new project already
            // holds.
            return testsupport::queryRows(store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ"),
                                          QStringLiteral("Select coalesce(max(ID), 0) From %1").arg(QLatin1String(tabella)))
                .value(0)
                .toInt();
        };
        // Module rows in attive: 00A175 carries the function point, 00B150 both the sensor and the
        // knob.
        int id = dopo("attive");
        for (const char* m : {"00A175", "00B150"})
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, ?, '')"),
                                       {++id, QString::fromLatin1(m), QStringLiteral("m")});
        // Each point gives module code, field (also written as numero_filo), tipologia, Ing and
        // the name the lists show. Insert order fixes the IDs: primoPunto is the function,
        // primoPunto+1 the sensor, primoPunto+2 the knob, and later tests build saves from exactly
        // those offsets.
        const struct {
            const char* codice;
            int campo;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {
            {"00A175", 35, "CALCOLO_PID", "", "Clima giorno"},
            {"00B150", 1, "INPUT", "U", "Sonda soggiorno"},
            {"00B150", 2, "INPUT", "B", "Manopola soggiorno"},
        };
        id = dopo("nick");
        // The loop pre-increments id, so the first inserted point gets dopo("nick") + 1.
        primoPunto = id + 1;
        for (const auto& p : punti)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                       {++id, QString::fromLatin1(p.codice), p.campo, p.campo, QString::fromLatin1(p.tipo),
                                        QString::fromLatin1(p.ing), QString::fromLatin1(p.nome)});
        // Drops whatever the recorder caught during setup, so each test sees only the dialogs its
        // own steps raise.
        dialogs.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Clicks ImageA7 on the home window and returns the climate window Loaded reports. A null is
    // recorded as a failure but still returned, so each caller stops with its own ASSERT_NE.
    climate::Z_CLIMA* apri() {
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        climate::Z_CLIMA* w = Loaded<climate::Z_CLIMA>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Finds the named control of type W on the window. A wrong name or type gives null, and the
    // failure message names the control before any use of the pointer.
    template <class W>
    static W* c(climate::Z_CLIMA* w, const char* nome) {
        W* x = w->control<W>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    // Runs a query on the project file. The expectations write each row as its columns joined by
    // '|'.
    QStringList rows(const QString& sql) const { return testsupport::queryRows(file, sql); }

    shell::Form3* home = nullptr;
    QString file;
    int primoPunto = 0;  // the function's own point
    testsupport::DialogRecorder dialogs;
};

// The whole path of a new function: chosen, knob and sensor picked with the keyboard, season
// toggled, note typed, saved, chosen again and read back, then closed with No and Yes.
TEST_F(ClimaWindow, ANewFunctionPickedSavedAndReadBackWithTheSeasonSwitch) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The flag is "SI" while the window is open and turns "NO" only after the confirmed close at
    // the end of this test.
    EXPECT_EQ(buslink::MONITOR_CLIMA, "SI");
    auto* pid = c<QComboBox>(w, "Combo_PID");
    // Only one CALCOLO_PID point exists in the project, so the function list holds a single entry.
    ASSERT_EQ(pid->count(), 1);
    testsupport::scegliConFrecce(pid, 0);
    EXPECT_TRUE(c<QFrame>(w, "Frame21")->isVisible());
    EXPECT_EQ(c<QLabel>(w, "Label26")->text(), "Clima giorno     00A1/35");
    // A new function shows the summer default: linear mode, SHIFT 128, GAIN 11.
    EXPECT_EQ(c<QComboBox>(w, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(c<QSlider>(w, "Slider4")->value(), 32);
    EXPECT_EQ(c<QSlider>(w, "Slider2")->value(), 11);
    auto* salva = c<QLabel>(w, "Image7");
    EXPECT_FALSE(salva->isVisible());

    // Points listed by name: the knob first, the sensor second.
    auto* misuratori = c<QComboBox>(w, "Combo_misuratori");
    auto* impostatori = c<QComboBox>(w, "Combo_impostatori");
    ASSERT_EQ(misuratori->count(), 3);  // the function itself is offered too, last
    // Index 0 is the knob, since the entries are in name order and "Manopola soggiorno" comes
    // before "Sonda soggiorno"; index 1 below is the sensor.
    testsupport::scegliConFrecce(impostatori, 0);
    EXPECT_EQ(c<QLineEdit>(w, "Text7")->text(), "00B1/2");
    EXPECT_FALSE(salva->isVisible());
    testsupport::scegliConFrecce(misuratori, 1);
    EXPECT_EQ(c<QListWidget>(w, "LISTA_MISURATORI")->item(0)->text(), "Sonda soggiorno");
    EXPECT_EQ(c<QLabel>(w, "Label27(1)")->text(), "00B150/1");
    // A humidity sensor: the unit follows its kind.
    EXPECT_EQ(c<QComboBox>(w, "Combo7")->currentText(), "% Hum Rel");
    EXPECT_TRUE(salva->isVisible());

    // Winter: the inverse linear default; back to summer.
    QTest::mouseClick(c<QPushButton>(w, "Command3"), Qt::LeftButton);
    // Command3 toggles the season. Winter shows the second activator list and hides the first, and
    // Combo1 moves from index 0 to 3; a second click brings summer back.
    EXPECT_TRUE(c<QListWidget>(w, "LISTA_ATTIVATORI(1)")->isVisible());
    EXPECT_FALSE(c<QListWidget>(w, "LISTA_ATTIVATORI(0)")->isVisible());
    EXPECT_EQ(c<QComboBox>(w, "Combo1")->currentIndex(), 3);
    QTest::mouseClick(c<QPushButton>(w, "Command3"), Qt::LeftButton);
    EXPECT_EQ(c<QComboBox>(w, "Combo1")->currentIndex(), 0);

    // No activator: "NON ATTIVATA" blinks.
    auto* nonAttivata = c<QLabel>(w, "Label27(3)");
    // Records the label's current state, then waits up to five seconds for it to flip. This passes
    // whether the blink is currently in its shown or hidden phase.
    const bool prima = nonAttivata->isVisible();
    QTRY_VERIFY_WITH_TIMEOUT(nonAttivata->isVisible() != prima, 5000);

    QTest::keyClicks(c<QLineEdit>(w, "Text10"), QStringLiteral("piano terra"));
    QTest::mouseClick(salva, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(c<QFrame>(w, "Frame21")->isVisible());
    // Four rows in ID order: sensor then knob with SPEC_9 "01", then sensor then knob with "08".
    // These are the same two codes the summer and winter sets carry in the three-output test.
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX, IN_TX, modo_, Solo_se, SPEC_9 From associazioni Order by ID")),
              (QStringList{"00B150/1|1|01000000U|000000000000000000000010|01", "00B150/2|2|01000000R|00000000|01",
                           "00B150/1|1|01000000U|000000000000000000000001|08",
                           "00B150/2|2|01000000R|000000000000000000000001|08"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("Select testo From nick WHERE ID = ?"), {primoPunto}),
              QStringList{"piano terra"});

    // Chosen again: the stored points are picked and the unit follows the sensor's kind.
    pid->setCurrentIndex(-1);
    testsupport::scegliConFrecce(pid, 0);
    EXPECT_EQ(misuratori->currentText(), "Sonda soggiorno");
    EXPECT_EQ(impostatori->currentText(), "Manopola soggiorno");
    EXPECT_EQ(c<QComboBox>(w, "Combo7")->currentText(), "% Hum Rel");
    EXPECT_EQ(c<QLineEdit>(w, "Text10")->text(), "piano terra");

    // Closing while a function is shown asks first.
    dialogs.answerNext(platform::vbNo);
    QTest::mouseClick(w->control(QStringLiteral("Image9(0)")), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[63]);
    EXPECT_NE(Loaded<climate::Z_CLIMA>(), nullptr);
    dialogs.answerNext(platform::vbYes);
    QTest::mouseClick(w->control(QStringLiteral("Image9(0)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<climate::Z_CLIMA>(), nullptr);
    EXPECT_EQ(buslink::MONITOR_CLIMA, "NO");
}

// Saving with only the sensor picked is refused with EXTRA_PID_SENZA_PUNTI and writes nothing.
// With both points picked, the save writes four rows. The whole-function delete then asks first
// and only removes rows on Yes.
TEST_F(ClimaWindow, ASaveWithoutBothPointsIsRefusedAndTheWholeDeleteAsksFirst) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    // Without a setting point the save icon stays hidden; the save itself refuses too.
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_misuratori"), 1);
    // Called directly rather than clicked: the icon is hidden without a setting point, so a mouse
    // click could not reach the save's own check.
    w->Image7_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PID_SENZA_PUNTI));
    EXPECT_TRUE(rows(QStringLiteral("Select ID From associazioni")).isEmpty());

    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_impostatori"), 0);
    QTest::mouseClick(c<QLabel>(w, "Image7"), Qt::LeftButton);
    ASSERT_EQ(rows(QStringLiteral("Select ID From associazioni")).size(), 4);

    // The whole-function delete: No keeps it, Yes deletes it.
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    dialogs.clear();
    dialogs.answerNext(platform::vbNo);
    QTest::mouseDClick(c<QLabel>(w, "Label8"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, "Vuoi cancellare tutti i parametri di questa funzione ?");
    EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni")).size(), 4);
    dialogs.answerNext(platform::vbYes);
    // On Yes every association row goes, and the frame closes as after a save.
    QTest::mouseDClick(c<QLabel>(w, "Label8"), Qt::LeftButton);
    EXPECT_TRUE(rows(QStringLiteral("Select ID From associazioni")).isEmpty());
    EXPECT_FALSE(c<QFrame>(w, "Frame21")->isVisible());

    // With no function shown the close asks nothing.
    dialogs.clear();
    QTest::mouseClick(w->control(QStringLiteral("Image9(0)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(Loaded<climate::Z_CLIMA>(), nullptr);
}

TEST_F(ClimaWindow, ADoubleClickOnAnActivatorRemovesItThroughTheSave) {
    // Writes one row from the sensor and one from the knob into the function's point 00A175/23
    // before the window opens. Each ID is computed as max+1 inside the insert itself, so the
    // second row follows the first.
    for (const char* tx : {"00B150/1", "00B150/2"})
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, "
                                                  "opzione, modo_, on_, off_, Solo_se, giorno, settimana) VALUES "
                                                  "((Select coalesce(max(ID), 0) + 1 From associazioni), '', '00A175/23', '23', ?, ?, "
                                                  "'P', '000000001', '1', '0', '00000000', '000', '00000000')"),
                                   {QString::fromLatin1(tx), QString::fromLatin1(tx).mid(7)});
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    auto* estate = c<QListWidget>(w, "LISTA_ATTIVATORI(0)");
    // A new function shows no activator: the rows into its flag are read only once it has rows.
    EXPECT_EQ(estate->count(), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_impostatori"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_misuratori"), 1);
    QTest::mouseClick(c<QLabel>(w, "Image7"), Qt::LeftButton);
    // The save keeps both rows written beside it, in ID order; a newly saved function leaves its
    // activator rows alone.
    ASSERT_EQ(rows(QStringLiteral("Select identificativoTX From associazioni WHERE identificativoRX = '00A175/23' Order by ID")),
              (QStringList{"00B150/1", "00B150/2"}));

    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    ASSERT_EQ(estate->count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!c<QLabel>(w, "Label27(3)")->isVisible(), 5000);  // hidden at the next tick
    dialogs.clear();
    dialogs.answerNext(platform::vbYes);
    // The first click selects the row, and the double click on the same spot asks TESTOL[532].
    // With Yes queued, only the sensor's row is removed, through the save, and the frame closes.
    const QRect riga = estate->visualItemRect(estate->item(0));
    QTest::mouseClick(estate->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(estate->viewport(), Qt::LeftButton, {}, riga.center());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[532]);
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX From associazioni WHERE identificativoRX = '00A175/23'")),
              QStringList{"00B150/2"});
    EXPECT_FALSE(c<QFrame>(w, "Frame21")->isVisible());
}

TEST_F(ClimaWindow, AFunctionWithThreeOutputsIsDrawnWithItsCrossings) {
    // The three outputs get the IDs after the current highest one, right after the fixture's three
    // points.
    int id = testsupport::queryRows(file, QStringLiteral("Select max(ID) From nick")).value(0).toInt();
    climate::SalvataggioPid s;
    // Function: module, field 35, its point's ID as text, and its name. Reading and setting are
    // the fixture's sensor and knob, by their offsets from primoPunto.
    s.funzione = {QStringLiteral("00A175"), 35, QString::number(primoPunto), QStringLiteral("Clima giorno")};
    s.lettura = primoPunto + 1;
    s.impostazione = primoPunto + 2;
    s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
    s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
    const struct {
        const char* modulo;
        const char* nome;
        const char* on;
        const char* off;
    } uscite[] = {{"00C111", "Valvola giorno", "160", "140"}, {"00D111", "Valvola notte", "190", "170"},
                  {"00E111", "Pompa", "230", "200"}};
    for (int u = 1; u <= 3; ++u) {
        const auto& x = uscite[u - 1];
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                                  "VALUES (?, 2, ?, 9, 1, 'RELE', ?)"),
                                   {++id, QString::fromLatin1(x.modulo), QString::fromLatin1(x.nome)});
        s.uscite.set(u, 2, QString::fromLatin1(x.nome));
        s.uscite.set(u, 3, QString::fromLatin1(x.modulo) + QStringLiteral("/1"));
        s.uscite.set(u, 4, QStringLiteral("1"));
        s.uscite.set(u, 5, QString::fromLatin1(x.on));
        s.uscite.set(u, 6, QString::fromLatin1(x.off));
        s.uscite.set(u, 7, QStringLiteral("000000001"));
        s.uscite.set(u, 17, QStringLiteral("000"));
        s.uscite.set(u, 21, QStringLiteral("251"));
    }
    s.uscite.set(0, 0, QStringLiteral("3"));
    // Stores the function directly, without the window, so the window's first load reads a
    // function that already has three outputs.
    ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);

    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    EXPECT_EQ(c<QListWidget>(w, "LISTA_UTILIZZATORI")->count(), 3);
    // Outputs lock the curve controls.
    EXPECT_TRUE(c<QCheckBox>(w, "Check2")->isChecked());
    EXPECT_FALSE(c<QSlider>(w, "Slider4")->isEnabled());
    // grafico() is the curve widget. uscite() lists what it draws for each output, and xLinea
    // gives a line's x in twips.
    climate::GraficoCurva* g = w->grafico();
    ASSERT_EQ(g->uscite().size(), 3u);
    for (const auto& r : g->uscite()) {
        EXPECT_GT(r.soglie.indiceOn, 255) << r.testo.toStdString();  // a rising curve: ON right of delta 0
        EXPECT_GT(r.soglie.indiceOn, r.soglie.indiceOff) << r.testo.toStdString();
    }
    // The text is the output's name, two spaces, then its point.
    EXPECT_EQ(g->uscite()[0].testo, "Valvola giorno  00C111/1");

    // The list opens at "Zoom x2"; the wheel moves its top entry to "Zoom x1", and back.
    EXPECT_EQ(g->zoom(), 2);
    auto* zoom = c<QListWidget>(w, "List_zoom");
    // Sends a vertical wheel event of -120 per step, so a positive count scrolls down; one step
    // takes zoom from 2 to 1, and -1 brings it back.
    const auto ruota = [zoom](int passi) {
        const QPointF p(10, 5);
        QWheelEvent e(p, zoom->viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120 * passi), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(zoom->viewport(), &e);
    };
    ruota(1);
    EXPECT_EQ(g->zoom(), 1);
    ruota(-1);
    EXPECT_EQ(g->zoom(), 2);

    // The first output selected, its ON line dragged to the right with the left button.
    auto* utilizzatori = c<QListWidget>(w, "LISTA_UTILIZZATORI");
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, utilizzatori->visualItemRect(utilizzatori->item(0)).center());
    auto* on = c<QLineEdit>(w, "Text5");
    ASSERT_EQ(on->text(), "160");
    // Positions are given in twips and divided by 15 to reach pixels. The fixed y of 3000 twips is
    // the 200 px the press and release use.
    const auto muovi = [g](double xTwips, Qt::MouseButtons tasti) {
        const QPointF p(xTwips / 15, 3000.0 / 15);
        QMouseEvent e(QEvent::MouseMove, p, g->mapToGlobal(p), Qt::NoButton, tasti, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
    };
    const double xOn = g->xLinea(1, 2);
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(static_cast<int>(xOn / 15), 200));
    muovi(xOn, Qt::LeftButton);
    // A 600-twip (40 px) drag to the right with the button held. The checks then require ON above
    // 160, the line moved more than half that distance, and ON still no higher than Text45.
    muovi(xOn + 600, Qt::LeftButton);
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(static_cast<int>((xOn + 600) / 15), 200));
    EXPECT_GT(on->text().toInt(), 160);
    EXPECT_GT(g->xLinea(1, 2), xOn + 300);
    EXPECT_LE(on->text().toInt(), c<QLineEdit>(w, "Text45")->text().toInt());
    // A move without the button drags nothing.
    const QString dopo = on->text();
    // The same move back with no button held leaves the ON box as it was.
    muovi(xOn, Qt::NoButton);
    EXPECT_EQ(on->text(), dopo);
    // The grab is saved into the build folder; a failed write fails the test with the path.
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/clima_funzione.png");
    EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
}

// Nine outputs offered by name, a filter box, a maximum of eight outputs with no duplicates, the
// selected output's frame with its levels, times and events, the save's rows, and removal by
// double click.
TEST_F(ClimaWindow, OutputsAreOfferedByNameAddedUpToEightOnceEachAndRemovedByDoubleClick) {
    int id = testsupport::queryRows(file, QStringLiteral("Select max(ID) From nick")).value(0).toInt();
    // k 0 to 7 give Uscita A to H on 00C111, fields 9 to 16 and numero_filo 1 to 8. k = 8 wraps to
    // field 9 (9 + 8 % 8) on 00D111, as Uscita I, numero_filo 1.
    for (int k = 0; k < 9; ++k) {
        const QString modulo = k < 8 ? QStringLiteral("00C111") : QStringLiteral("00D111");
        const int campo = 9 + k % 8;
        // Output B is on a newer module: its event values are shown.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, Ris) "
                                                  "VALUES (?, 2, ?, ?, ?, 'RELE', ?, ?)"),
                                   {++id, modulo, campo, campo - 8, QStringLiteral("Uscita %1").arg(QChar(u'A' + k)),
                                    k == 1 ? QStringLiteral("N") : QString()});
    }
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_impostatori"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_misuratori"), 1);

    auto* offerta = c<QComboBox>(w, "Combo2");
    ASSERT_EQ(offerta->count(), 9);
    // Typing "uscita b" narrows the offer to "Uscita B" only, so the filter ignores case. Clearing
    // the box brings all nine back.
    QTest::keyClicks(c<QLineEdit>(w, "Text8"), QStringLiteral("uscita b"));
    ASSERT_EQ(offerta->count(), 1);
    EXPECT_EQ(offerta->itemText(0), "Uscita B");
    c<QLineEdit>(w, "Text8")->clear();
    ASSERT_EQ(offerta->count(), 9);

    auto* utilizzatori = c<QListWidget>(w, "LISTA_UTILIZZATORI");
    testsupport::scegliConFrecce(offerta, 0);
    EXPECT_EQ(utilizzatori->count(), 1);
    EXPECT_TRUE(c<QCheckBox>(w, "Check2")->isChecked());  // the curve is locked once it has an output
    // Resetting the index lets index 0 be picked again; the output already listed is not added a
    // second time.
    offerta->setCurrentIndex(-1);
    testsupport::scegliConFrecce(offerta, 0);  // the same output again
    EXPECT_EQ(utilizzatori->count(), 1);
    // Moving with the arrows from index 0 to 8 adds the entries passed on the way, B to H, until
    // the list holds eight. I, the ninth, is not added, so H is the last item.
    testsupport::scegliConFrecce(offerta, 8);  // B to I: the ninth is refused
    EXPECT_EQ(utilizzatori->count(), 8);
    EXPECT_EQ(utilizzatori->item(7)->text(), "Uscita H");
    EXPECT_EQ(w->grafico()->uscite().size(), 8u);

    // The last output added is the one opened in its frame.
    auto* frame3 = c<QFrame>(w, "Frame3");
    EXPECT_TRUE(frame3->isVisible());
    EXPECT_EQ(c<QLabel>(w, "LabelSELEZIONE")->text(), "Utilizzatore  selezionato    Uscita H");
    // selezionata() is the output's 1-based position in the list: H, the eighth, is selected after
    // being added.
    EXPECT_EQ(w->grafico()->selezionata(), 8);

    // The first output opened in its frame: ON one step up, then the whole curve.
    const QRect prima = utilizzatori->visualItemRect(utilizzatori->item(0));
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, prima.center());
    ASSERT_TRUE(frame3->isVisible());
    EXPECT_EQ(c<QLabel>(w, "LabelSELEZIONE")->text(), "Utilizzatore  selezionato    Uscita A");
    auto* on = c<QLineEdit>(w, "Text5");
    auto* off = c<QLineEdit>(w, "Text44");
    EXPECT_EQ(on->text(), "128");
    // Command1(2) raises ON by one step from 128, and OFF is held at or below ON. Option1(0) then
    // sets ON to 251. livelli keeps the resulting ON|OFF for the check of the saved row.
    QTest::mouseClick(c<QPushButton>(w, "Command1(2)"), Qt::LeftButton);
    EXPECT_GT(on->text().toInt(), 128);
    EXPECT_LE(off->text().toInt(), on->text().toInt());
    QTest::mouseClick(c<QRadioButton>(w, "Option1(0)"), Qt::LeftButton);
    EXPECT_EQ(on->text(), "251");
    const QString livelli = on->text() + "|" + off->text();
    // An older module's output: seconds, no tenths box, one "R" flag for the three times.
    EXPECT_FALSE(c<QLineEdit>(w, "Text4(0)")->isVisible());
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
    } tempi[] = {{"Text1(0)", "1", "1"}, {"Text2(0)", "2", "2"}, {"Text3(0)", "3", "3"}, {"Text1(1)", "18", "17"},
                 {"Text2(1)", "7a", "7"}};
    for (const auto& t : tempi) {
        auto* box = c<QLineEdit>(w, t.box);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(t.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(t.kept)) << t.box;
    }
    // A paste with a letter is refused with a message; the box keeps its text.
    dialogs.clear();
    // A paste holding a letter is refused as a whole: the box keeps "0" and exactly one message is
    // shown.
    c<QLineEdit>(w, "Text3(1)")->insert(QStringLiteral("4x"));
    EXPECT_EQ(c<QLineEdit>(w, "Text3(1)")->text(), "0");
    EXPECT_EQ(dialogs.messages().size(), 1);
    auto* r1 = c<QLabel>(w, "Label18(1)");
    EXPECT_EQ(r1->text(), "NR");
    QTest::mouseClick(r1, Qt::LeftButton);
    for (const char* r : {"Label18(0)", "Label18(1)", "Label18(2)"}) EXPECT_EQ(c<QLabel>(w, r)->text(), "R") << r;

    // Events: on an older module's output only the flags, on a newer one also the values.
    QTest::mouseClick(c<QCheckBox>(w, "Check1(1)"), Qt::LeftButton);
    EXPECT_FALSE(c<QLineEdit>(w, "Text33(1)")->isVisible());
    QTest::mouseClick(c<QCheckBox>(w, "Check1(2)"), Qt::LeftButton);
    auto* onEvento = c<QLineEdit>(w, "Text33(2)");
    auto* offEvento = c<QLineEdit>(w, "Text22(2)");
    ASSERT_TRUE(onEvento->isVisible());
    onEvento->setFocus();
    onEvento->selectAll();
    // 300 typed into the ON event value is held to 251, the same upper level the curve uses.
    QTest::keyClicks(onEvento, QStringLiteral("300"));
    EXPECT_EQ(onEvento->text(), "251");
    offEvento->setFocus();
    offEvento->selectAll();
    QTest::keyClicks(offEvento, QStringLiteral("5"));
    EXPECT_EQ(offEvento->text(), "5");  // shown as typed, stored as 9
    // A second click on the selected output closes the frame.
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, prima.center());
    EXPECT_FALSE(frame3->isVisible());

    QTest::mouseClick(c<QLabel>(w, "Image7"), Qt::LeftButton);
    // Rows with IN_TX '159' are the function's output rows; ordering by ID gives them in the order
    // the outputs were added.
    const QString uscite = QStringLiteral("Select identificativoRX, on_, off_, ora, modo_ From associazioni WHERE IN_TX = '159' Order by ID");
    ASSERT_EQ(rows(uscite).size(), 8);
    // Output A's saved row holds its point, the ON|OFF levels from livelli, 251, and a modo_
    // different from the untouched output C's.
    EXPECT_EQ(rows(uscite).value(0), "00C111/1|" + livelli + "|251|000110101");
    // Output B, on the newer module, also stores its event values: 251 and 9, the OFF typed as 5.
    EXPECT_EQ(rows(QStringLiteral("Select modo_, modo_col, vacc From associazioni WHERE identificativoRX = '00C111/2' AND IN_TX = '159'")),
              QStringList{"000110001|251|9"});
    // 1 h 2 min 3 s in seconds, 17 h 7 min.
    EXPECT_EQ(rows(QStringLiteral("Select tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1, tempo_asp2 "
                                  "From associazioni WHERE IN_TX = '159' Order by ID LIMIT 1")),
              QStringList{"14|139|240|180|0|0"});
    // Output C was never edited: ON and OFF both stay at the 128 default the frame shows for a new
    // output.
    EXPECT_EQ(rows(uscite).value(2), "00C111/3|128|128|251|000000001");

    // Removed by a double click on the reloaded function: the other seven stay, in order.
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    ASSERT_EQ(utilizzatori->count(), 8);
    dialogs.clear();
    dialogs.answerNext(platform::vbYes);
    // Item 1 is Uscita B. After Yes its row is gone and the other seven keep their ID order.
    const QRect riga = utilizzatori->visualItemRect(utilizzatori->item(1));
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(utilizzatori->viewport(), Qt::LeftButton, {}, riga.center());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, store::TESTOL[532]);
    const QStringList dopo = rows(QStringLiteral("Select identificativoRX From associazioni WHERE IN_TX = '159' Order by ID"));
    EXPECT_EQ(dopo, (QStringList{"00C111/1", "00C111/3", "00C111/4", "00C111/5", "00C111/6", "00C111/7", "00C111/8"}));
}

// Each output added with the mouse, from the offer's drop-down, becomes the one being edited:
// its frame, its lines on the curve and its own times; a level output leaves none selected and
// stays out of the frame even when the season is switched afterwards.
TEST_F(ClimaWindow, AnOutputAddedWithTheMouseIsTheSelectedOneUnlessItIsDrivenAsALevel) {
    // Outputs are added to the list; this value is the ID the four new nick rows count up from.
    int id = testsupport::queryRows(file, QStringLiteral("Select max(ID) From nick")).value(0).toInt();
    const struct {
        const char* modulo;
        const char* tipo;
        const char* ris;
        const char* nome;
    } punti[] = {{"00C111", "RELE", "", "Valvola giorno"},
                 {"00D111", "RELE", "N", "Valvola notte"},  // a newer module: tenths in its times
                 {"00E111", "DIMMER", "", "Serranda"},
                 {"00F111", "RELE", "", "Pompa"}};
    for (const auto& p : punti)
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, Ris) "
                                                  "VALUES (?, 2, ?, 9, 1, ?, ?, ?)"),
                                   {++id, QString::fromLatin1(p.modulo), QString::fromLatin1(p.tipo), QString::fromLatin1(p.nome),
                                    QString::fromLatin1(p.ris)});
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_impostatori"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_misuratori"), 1);

    auto* offerta = c<QComboBox>(w, "Combo2");
    auto* frame3 = c<QFrame>(w, "Frame3");
    auto* note = c<QFrame>(w, "Frame1");
    auto* ore = c<QLineEdit>(w, "Text1(0)");
    climate::GraficoCurva* g = w->grafico();
    // Opens the drop-down with a click and clicks the entry.
    const auto aggiungi = [&](const char* nome) {
        QTest::mouseClick(offerta, Qt::LeftButton);
        QAbstractItemView* vista = offerta->view();
        const int voce = offerta->findText(QString::fromLatin1(nome));
        ASSERT_GE(voce, 0) << nome;
        ASSERT_TRUE(vista->isVisible()) << "the drop-down is open";
        const QRect r = vista->visualRect(offerta->model()->index(voce, 0));
        // The drop-down takes no release as a choice within a double-click time of its opening.
        platform::waitMs(QApplication::doubleClickInterval() + 100);
        QTest::mouseMove(vista->viewport(), r.center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY_WITH_TIMEOUT(!vista->isVisible(), 5000);
    };
    const struct {
        const char* nome;
        int selezionata;  // 0: none
        const char* tempi;  // what the time row shows, "" not checked
        bool decimi;
    } passi[] = {{"Valvola giorno", 1, "0", false},
                 {"Valvola notte", 2, "0", true},  // not the hours typed for the first output
                 {"Serranda", 0, "", false},
                 {"Pompa", 4, "0", false}};
    for (const auto& p : passi) {
        SCOPED_TRACE(p.nome);
        aggiungi(p.nome);
        EXPECT_EQ(c<QListWidget>(w, "LISTA_UTILIZZATORI")->count(), &p - passi + 1);
        EXPECT_EQ(g->selezionata(), p.selezionata);
        // Label6(k) and Label7(k) are shown only for the selected output k, so a level output
        // hides all four pairs.
        for (int k = 1; k <= 4; ++k) {
            const bool mostrate = k == p.selezionata;
            EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label6(%1)").arg(k).toLatin1())->isVisible(), mostrate) << k;
            EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label7(%1)").arg(k).toLatin1())->isVisible(), mostrate) << k;
        }
        // Frame3 shows the selected output's settings. Frame1 takes its place when none is
        // selected.
        EXPECT_EQ(frame3->isVisible(), p.selezionata > 0);
        EXPECT_EQ(note->isVisible(), p.selezionata == 0);
        // Two clicks on Command3 go to winter and back to summer; neither redraw may open the
        // frame without a selected output.
        if (p.selezionata == 0) {
            // The season switch redraws the frame of the output selected: there is none.
            QTest::mouseClick(c<QPushButton>(w, "Command3"), Qt::LeftButton);
            EXPECT_FALSE(frame3->isVisible());
            QTest::mouseClick(c<QPushButton>(w, "Command3"), Qt::LeftButton);
            EXPECT_FALSE(frame3->isVisible());
            continue;
        }
        EXPECT_EQ(c<QLabel>(w, "LabelSELEZIONE")->text(), QStringLiteral("Utilizzatore  selezionato    ") + QString::fromLatin1(p.nome));
        // A newly added output shows ON and OFF at 128 and the upper level 251. The tenths box and
        // the 'd' ending of Label14(6) appear only for the newer module, whose Ris is "N".
        EXPECT_EQ(c<QLineEdit>(w, "Text5")->text(), "128");
        EXPECT_EQ(c<QLineEdit>(w, "Text44")->text(), "128");
        EXPECT_EQ(c<QLineEdit>(w, "Text45")->text(), "251");
        EXPECT_EQ(c<QLabel>(w, "Label14(5)")->text(), "    Preset    ");
        EXPECT_EQ(c<QLineEdit>(w, "Text4(0)")->isVisible(), p.decimi);
        EXPECT_EQ(c<QLabel>(w, "Label14(6)")->text().endsWith(QLatin1Char('d')), p.decimi);
        // The hours box shows "0" for each new output even after "5" was typed for the one before,
        // since times are kept per output.
        EXPECT_EQ(ore->text(), QString::fromLatin1(p.tempi));
        // Hours typed here belong to this output only.
        ore->setFocus();
        ore->selectAll();
        QTest::keyClicks(ore, QStringLiteral("5"));
        EXPECT_EQ(ore->text(), "5");
    }
    // The + of ON works on the output added last.
    QTest::mouseClick(c<QPushButton>(w, "Command1(2)"), Qt::LeftButton);
    EXPECT_GT(w->modello().uscite(4, 5).toInt(), 128);
    EXPECT_EQ(w->modello().uscite(1, 5), "128");
    EXPECT_EQ(w->modello().uscite(3, 5), "251");  // the level output keeps its fixed levels
    EXPECT_EQ(w->modello().uscite(3, 6), "9");
}

TEST_F(ClimaWindow, AStoreRefusalIsShownWithItsTextAndNoOk) {
    // An older module cannot receive rows into its calculation points.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET codice = '00A631' WHERE ID = ?"), {primoPunto});
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_impostatori"), 0);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_misuratori"), 1);
    // Cleared first, so an "OK !" left over from earlier cannot hide whether this save reported
    // success.
    shell::MESSAGGIO_POPUP.clear();
    QTest::mouseClick(c<QLabel>(w, "Image7"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The refusal's text names field 35, in quotes, and nothing is written to associazioni.
    EXPECT_TRUE(dialogs.messages()[0].prompt.contains(QStringLiteral("\"35\""))) << dialogs.messages()[0].prompt.toStdString();
    EXPECT_FALSE(shell::MESSAGGIO_POPUP.contains(QStringLiteral("OK !")));
    EXPECT_TRUE(rows(QStringLiteral("Select ID From associazioni")).isEmpty());
    EXPECT_TRUE(c<QFrame>(w, "Frame21")->isVisible());  // the function stays shown, as edited
}

TEST_F(ClimaWindow, AFunctionWithOneRowIntoItsPointSaysAPointIsMissingAndLoadsNothing) {
    // The setting point's module was deleted with its row: only the reading row is left.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, "
                                              "opzione, modo_, on_, off_, giorno, Solo_se) VALUES (1, '', '00A175/35', '35', "
                                              "'00B150/1', '1', 'U', '01000000U', '35', '0', '006', '000000000000000000000010')"));
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
    // Choosing the function raises a single Yes/No dialog titled "Manca un punto di comando !".
    // The lists and the save icon stay hidden, and the one row is left as it was.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, "Manca un punto di comando !");
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::vbYesNo);
    EXPECT_FALSE(c<QComboBox>(w, "Combo_misuratori")->isVisible());
    EXPECT_FALSE(c<QLabel>(w, "Image7")->isVisible());
    EXPECT_EQ(rows(QStringLiteral("Select count(*) From associazioni")), QStringList{"1"});
}

} // namespace
