// The wizard windows unloaded while a handler waits on a box: the scenario wizard's lists that
// cannot be read, the shutter wizard's refusals of a module without a name or on a scenario's
// point. Each handler leaves its window alone once the box is gone (its second page not built,
// the module's tick not taken back), and writes nothing.

#include "links/data_fixture.h"
#include "logic/scenari.h"
#include "links/wizard_objects.h"
#include "logic/tapp.h"
#include "store/project_db.h"
#include "support/dialog_recorder.h"
#include "support/left_alone.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture for the cases below. TearDown clears MODO_WIZARD before the base teardown, so the wizard
// mode a case sets does not carry into the next case or into other tests.
class WizardChiusoDuranteIlMessaggio : public linktest::DataProject {
protected:
    void TearDown() override {
        links::MODO_WIZARD.clear();
        DataProject::TearDown();
    }
    testsupport::DialogRecorder dialogs;
};

TEST_F(WizardChiusoDuranteIlMessaggio, TheHandlerLeavesItsWindowAlone) {
    // Each case has a label for the trace, a builder that prepares the project and loads the
    // window it returns, and an action on that window that should raise exactly one box.
    const struct {
        const char* caso;
        std::function<platform::Form*()> apri;
        std::function<void(platform::Form*)> atto;
    } casi[] = {
        {"scenarios: the outputs of step 2 cannot be read",
         [this] {
             // One module with a named relay point, so step 2 of the scenario wizard has an output
             // to list.
             module(QStringLiteral("00A111"));
             point(QStringLiteral("00A111"), 9, QStringLiteral("RELE"), QStringLiteral("Luce 1"));
             links::MODO_WIZARD = QStringLiteral("SCENARI");
             auto* s = platform::Load<logic::SCENARI>();
             s->control<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("Cena"));
             // The table is dropped only after Load, so the window opens normally and only the
             // AVANTI handler's read of step 2 fails.
             store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE nick"));
             return s;
         },
         [](platform::Form* f) { f->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click(); }},
        {"scenarios: a listed scenario that cannot be read",
         [this] {
             // WIZZ_ALLOCATO and WIZZ_RIS2 are set before ADD_wizz stores scenario "Sera", so
             // List1 holds one entry when the window loads.
             links::MODO_WIZARD = QStringLiteral("SCENARI");
             links::WIZZ_ALLOCATO = QStringLiteral("00A111");
             links::WIZZ_RIS2 = QStringLiteral("5");
             links::ADD_wizz(QStringLiteral("Sera"), links::MODO_WIZARD);
             auto* s = platform::Load<logic::SCENARI>();
             // Dropped after the load: the list already shows "Sera", but reading it back on the
             // click fails.
             store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE wizz"));
             return s;
         },
         [](platform::Form* f) {
             auto* lista = f->control<QListWidget>(QStringLiteral("List1"));
             // Inside a void lambda, ASSERT_EQ returns from the lambda alone, so the click below
             // is skipped when the list is not as expected.
             ASSERT_EQ(lista->count(), 1);
             // The click lands on the centre of the item's rectangle in the viewport, so the
             // list's own mouse handling selects the item as an installer's click would.
             QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
         }},
        {"scenarios: step 2 of a listed scenario whose links cannot be read",
         [this] {
             module(QStringLiteral("00A111"));
             point(QStringLiteral("00A111"), 9, QStringLiteral("RELE"), QStringLiteral("Luce 1"));
             links::MODO_WIZARD = QStringLiteral("SCENARI");
             links::WIZZ_ALLOCATO = QStringLiteral("00A111");
             links::WIZZ_RIS2 = QStringLiteral("5");
             links::ADD_wizz(QStringLiteral("Sera"), links::MODO_WIZARD);
             auto* s = platform::Load<logic::SCENARI>();
             auto* lista = s->control<QListWidget>(QStringLiteral("List1"));
             // This lambda returns a Form*, and gtest's ASSERT_* macros cannot be used there, so a
             // non-fatal EXPECT plus an if keeps the click from running on a wrong list.
             EXPECT_EQ(lista->count(), 1);
             if (lista->count() == 1)
                 QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
             // The scenario is already selected, so the links table is missing only when AVANTI
             // reads step 2.
             store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE associazioni"));
             return s;
         },
         [](platform::Form* f) { f->control<QPushButton>(QStringLiteral("Command_AVANTI"))->click(); }},
        {"shutters: a module without a name ticked",
         [this] {
             module(QStringLiteral("00C071"));
             // Point 1 is stored with an empty name and n_ins 2, so this module shows on the
             // shutter wizard's list with the caption " ?".
             point(QStringLiteral("00C071"), 1, QStringLiteral("INPUT"), QString(), {{"n_ins", 2}});
             links::MODO_WIZARD = QStringLiteral("TAPP_71");
             auto* t = platform::Load<logic::TAPP>();
             // Moves the wizard on to its module list before the action ticks a module.
             t->Command5_Click(1);
             return t;
         },
         [](platform::Form* f) {
             auto* senza = f->control<QCheckBox>(QStringLiteral("Check_T(1)"));
             ASSERT_EQ(senza->text(), " ?");
             senza->click();
         }},
        {"shutters: a module ticked whose point a scenario lives on",
         [this] {
             // Module "Quadro" with relay point 13 named "Sera", plus a scenario "Sera" stored on
             // the same module, so ticking the module meets the scenario's point.
             module(QStringLiteral("00B111"), QStringLiteral("Quadro"));
             point(QStringLiteral("00B111"), 13, QStringLiteral("RELE"), QStringLiteral("Sera"));
             links::WIZZ_ALLOCATO = QStringLiteral("00B111");
             links::WIZZ_RIS2 = QStringLiteral("5");
             links::ADD_wizz(QStringLiteral("Sera"), QStringLiteral("SCENARI"));
             // The scenario was stored by passing "SCENARI" to ADD_wizz directly; only after that
             // is the mode switched to the shutter wizard.
             links::MODO_WIZARD = QStringLiteral("TAPP");
             auto* t = platform::Load<logic::TAPP>();
             t->Command5_Click(1);
             return t;
         },
         [](platform::Form* f) {
             auto* quadro = f->control<QCheckBox>(QStringLiteral("Check_T(1)"));
             ASSERT_EQ(quadro->text(), "Quadro");
             quadro->click();
         }},
    };
    // TEST_F runs SetUp once, so each case tears down and rebuilds the fixture itself, starting
    // from a fresh project. gtest's own TearDown still runs after the last case.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TearDown();
        SetUp();
        platform::Form* f = c.apri();
        // A null window ends the whole test, not just this case.
        ASSERT_NE(f, nullptr);
        // The shared check gets the recorder, the window, the action that raises the box, the
        // count 1 and the project file's path.
        testsupport::expectLeftAloneAfterItsBox(dialogs, f, [&] { c.atto(f); }, 1, store::DB_PROGETTO.path());
        // Cleared so the boxes recorded in this case are not counted in the next one.
        dialogs.clear();
    }
}

} // namespace
