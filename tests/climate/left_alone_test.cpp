// The climate windows unloaded while one of their handlers waits on a box: the zone window with
// the refusal of a cloned zone, the cloning window with its refusals, the climate window with its
// questions and with a stored point it cannot pick. Each handler leaves its window alone once the
// box is gone: the climate window writes nothing after a question answered Yes once it was
// unloaded.

#include "clona_fixture.h"

#include "climate/clona.h"
#include "climate/pid_load.h"
#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "climate/zone.h"
#include "shell/form3.h"
#include "store/project_db.h"
#include "support/keys.h"
#include "support/left_alone.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <utility>

using climate::CLONA;
using climate::Z_CLIMA;
using climate::Zone;

namespace {

// Each case opens a fresh project through the start window and drives one window until a box
// appears. The support helper then checks that the handler does nothing more to its window once
// the box is gone.
class ClimaChiusaDuranteIlMessaggio : public clonatest::ProgettoClone {
protected:
    // Opens the project from the start window; the path returned is the project database's.
    QString apri() override {
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        if (!home) throw std::runtime_error("the project did not open");
        return store::DB_PROGETTO.path();
    }
    // After the base setup, adds a PID calculation on campo 35 and two inputs of one module: a U
    // sensor on campo 1 and a B knob on campo 2, each with the nickname the climate window's lists
    // show.
    void SetUp() override {
        ProgettoClone::SetUp();
        // A climate function with a sensor and a knob to read and set it.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (900, '00A175', 'm', ''), "
                                                  "(901, '00B150', 'm', '')"));
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) VALUES "
                                                  "(900, 1, '00A175', 35, 35, 'CALCOLO_PID', '', 'Clima giorno'), "
                                                  "(901, 1, '00B150', 1, 1, 'INPUT', 'U', 'Sonda soggiorno'), "
                                                  "(902, 1, '00B150', 2, 2, 'INPUT', 'B', 'Manopola soggiorno')"));
        // Boxes raised during setup are dropped, so each case counts only its own.
        dialogs.clear();
    }
    void TearDown() override {
        // The zone driver is cleared so a driver set by one case cannot act on a later case's zone
        // window.
        climate::setZoneDriver({});
        ProgettoClone::TearDown();
    }

    CLONA* clona() {
        // ImageA9 on the home window opens the cloning window.
        QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
        CLONA* w = platform::Loaded<CLONA>();
        if (w) w->Form_Activate();  // offscreen, the window system activates nothing
        return w;
    }
    // The climate window with its function chosen, as the installer chooses it.
    Z_CLIMA* clima() {
        // ImageA7 opens the climate window; choosing Combo_PID's entry 0 with the arrow keys runs
        // its handler as a user's choice would.
        QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA7")), Qt::LeftButton);
        Z_CLIMA* w = platform::Loaded<Z_CLIMA>();
        if (!w) return nullptr;
        testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_PID")), 0);
        return w;
    }
    // Steps to entry voce with Down keys from the current entry. When the combo already sits at or
    // past it, the index is first reset to -1, so the keys always move forward and fire the change
    // handlers.
    static void scegli(QComboBox* c, int voce) {
        c->setFocus();
        if (c->currentIndex() >= voce) c->setCurrentIndex(-1);
        for (int k = c->currentIndex(); k < voce; ++k) QTest::keyClick(c, Qt::Key_Down);
    }

    // Null when the project failed to open, in which case apri throws.
    shell::Form3* home = nullptr;
};

TEST_F(ClimaChiusaDuranteIlMessaggio, TheHandlerLeavesItsWindowAlone) {
    const struct {
        const char* caso;
        std::function<void()> strada;
    } casi[] = {
        {"the zone window: a cloned zone's row clicked",
         [this] {
             // The asterisk in ris3 marks zone 2 as cloned, so its row reads "2  Cucina 001 *" and
             // a click on it is refused with a box.
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE zone SET ris3 = '*' WHERE ID = 2"));
             CLONA* w = clona();
             ASSERT_NE(w, nullptr);
             bool mostrata = false;
             // The driver receives the zone window while the "+" handler waits on it, so the click
             // on the row happens inside that wait.
             climate::setZoneDriver([&](Zone& z) {
                 mostrata = true;
                 auto* lista = z.control<QListWidget>(QStringLiteral("List1"));
                 ASSERT_EQ(lista->item(1)->text(), "2  Cucina 001 *");
                 testsupport::expectLeftAloneAfterItsBox(dialogs, &z, [&] {
                     QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
                 });
             });
             // Its "+" shows the zone window and waits for it.
             QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1(0)")), Qt::LeftButton);
             EXPECT_TRUE(mostrata);
             EXPECT_EQ(platform::Loaded<CLONA>(), w) << "the cloning window goes on";
         }},
        {"the cloning window: a pasted number that is no number",
         [this] {
             CLONA* w = clona();
             ASSERT_NE(w, nullptr);
             // Type 0 and zone 2 make the number box Text1(1) visible; setting text that is no
             // number raises the box.
             scegli(w->control<QComboBox>(QStringLiteral("Combo_TIPI")), 0);
             auto* zone = w->control<QComboBox>(QStringLiteral("Combo4"));
             ASSERT_EQ(zone->itemText(2), "Camera 003 ");
             scegli(zone, 2);
             auto* casella = w->control<QLineEdit>(QStringLiteral("Text1(1)"));
             ASSERT_TRUE(casella->isVisible());
             testsupport::expectLeftAloneAfterItsBox(dialogs, w, [&] { casella->setText(QStringLiteral("ZZ")); });
         }},
        {"the cloning window: a type with more templates than rows",
         [this] {
             // Adds 21 templates of the type 'Molti'. Codes are 0x6000 + i as four uppercase hex
             // digits plus "11", so i 10 gives "600A11".
             for (int i = 0; i < 21; ++i)
                 store::DB_PROGETTO.Execute(
                     QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO5, Modificato) VALUES (?, ?, ?, 'Molti', '')"),
                     {500 + i, QStringLiteral("%1").arg(0x6000 + i, 4, 16, QLatin1Char('0')).toUpper() + "11", QStringLiteral("M%1").arg(i)});
             CLONA* w = clona();
             ASSERT_NE(w, nullptr);
             auto* tipi = w->control<QComboBox>(QStringLiteral("Combo_TIPI"));
             ASSERT_EQ(tipi->itemText(1), "Molti");
             // Choosing that type is what raises the box about its templates.
             testsupport::expectLeftAloneAfterItsBox(dialogs, w, [&] { scegli(tipi, 1); });
         }},
        {"the climate window: the question before all its parameters go",
         [this] {
             Z_CLIMA* w = clima();
             ASSERT_NE(w, nullptr);
             auto* etichetta = w->control<QLabel>(QStringLiteral("Label8"));
             ASSERT_TRUE(etichetta->isVisible());
             // For the climate window's questions the helper also gets 1 and the project
             // database's path, which the refusal cases do not pass.
             testsupport::expectLeftAloneAfterItsBox(dialogs, w, [&] { QTest::mouseDClick(etichetta, Qt::LeftButton); }, 1,
                                                     store::DB_PROGETTO.path());
         }},
        {"the climate window: the question before an output goes",
         [this] {
             Z_CLIMA* w = clima();
             ASSERT_NE(w, nullptr);
             // The knob and the sensor from SetUp are found by their nicknames and chosen with the
             // arrow keys.
             for (const auto& [lista, punto] : {std::pair{"Combo_impostatori", "Manopola soggiorno"}, std::pair{"Combo_misuratori", "Sonda soggiorno"}}) {
                 auto* c = w->control<QComboBox>(QLatin1String(lista));
                 const int i = c->findText(QLatin1String(punto));
                 ASSERT_GE(i, 0) << punto;
                 testsupport::scegliConFrecce(c, i);
             }
             // The double-click handler is called directly rather than through a click on the
             // list.
             testsupport::expectLeftAloneAfterItsBox(dialogs, w, [&] { w->LISTA_UTILIZZATORI_DblClick(); }, 1, store::DB_PROGETTO.path());
         }},
        {"the climate window: a stored point that is no entry of its list",
         [this] {
             // Saves a complete PID function first, read from point 901 and set from 902, so the
             // climate window has a stored setting to load.
             climate::SalvataggioPid s;
             s.funzione = {QStringLiteral("00A175"), 35, QStringLiteral("900"), QStringLiteral("Clima giorno")};
             s.lettura = 901;
             s.impostazione = 902;
             s.estate = climate::insiemeEstateNuovo();
             s.inverno = climate::insiemeInvernoNuovo();
             s.uscite.set(0, 0, QStringLiteral("0"));
             ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);
             // The knob's links keep a row that is no point of the project.
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET notee = '999' WHERE identificativoTX = '00B150/2'"));
             // The window is opened by hand rather than through clima(), because choosing the
             // function is the step that raises the box here.
             QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA7")), Qt::LeftButton);
             Z_CLIMA* w = platform::Loaded<Z_CLIMA>();
             ASSERT_NE(w, nullptr);
             testsupport::expectLeftAloneAfterItsBox(dialogs, w, [&] {
                 testsupport::scegliConFrecce(w->control<QComboBox>(QStringLiteral("Combo_PID")), 0);
             });
         }},
        {"the climate window: the question of its back icon",
         [this] {
             Z_CLIMA* w = clima();
             ASSERT_NE(w, nullptr);
             testsupport::expectLeftAloneAfterItsBox(
                 dialogs, w, [&] { QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image9(0)")), Qt::LeftButton); }, 1,
                 store::DB_PROGETTO.path());
         }},
    };
    // Each case starts from a torn-down and freshly set-up fixture, so a project changed by one
    // case cannot leak into the next.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        c.strada();
        // An ASSERT inside a lambda leaves only the lambda, so a fatal failure is checked here to
        // stop the remaining cases.
        if (HasFatalFailure()) return;
    }
}

} // namespace
