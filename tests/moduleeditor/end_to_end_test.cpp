// The installer's road: a new project, a module added by its serial number in the home window,
// named and typed in the module editor, saved, found again, then replaced by another module.

#include "buslink/frame.h"
#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "shell/form3.h"
#include "shell/form1.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/start_window.h"
#include "support/project_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;

namespace {

// Every test starts from a reset run state and a fresh data root, and resets again on teardown, so
// a window left loaded by one test cannot reach the next.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Runs `act` on the module editor once it shows itself (the home window waits for it meanwhile).
    void whenEditorShown(std::function<void(moduleeditor::MODULI*)> act) { moduletest::quandoEditoreMostrato(std::move(act)); }
    // The home window takes a module by its full serial: the six-character code followed by the
    // check code buslink computes for it.
    static QString serial(const QString& code) { return code + buslink::CODICE_CONTROLLO_SERIALE(code); }

    testsupport::DialogRecorder dialogs;
};

TEST_F(EndToEnd, AddNameSaveFindReopenAndReplace) {
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
    ASSERT_NE(home, nullptr);
    const QString file = store::DB_PROGETTO.path();
    QTest::mouseClick(home->control(QStringLiteral("Label1(0)")), Qt::LeftButton);

    // Armed before the serial is typed below, because typing it opens the editor and the home
    // window stays in its wait until the editor closes; the timer polls every 10 ms until the
    // editor is visible.
    whenEditorShown([](moduleeditor::MODULI* ed) {
        ed->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Cucina"));
        ed->control<QLineEdit>(QStringLiteral("Text2(1)"))->setText(QStringLiteral("Pulsante porta"));
        ed->control<QLineEdit>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("Luce cucina"));
        auto* tipo = ed->control<QComboBox>(QStringLiteral("Combo1(1)"));
        // The type chosen here is stored as Ing "I" on field 1, as the first expected row below
        // shows.
        tipo->setCurrentIndex(tipo->findText(store::TESTOL[70]));
        auto* funzione = ed->control<QComboBox>(QStringLiteral("Combo2(2)"));
        ed->control<QLineEdit>(QStringLiteral("Text1(2)"))->setText(QStringLiteral("Tapparella"));
        // Function index 1 on output 2 is stored as Usc "APRE" and read back as "Sale/apre" when
        // the module is reopened.
        funzione->setCurrentIndex(1);
        // Saving closes the editor, which ends the home window's wait.
        ed->Image1_Click(1);
    });
    testsupport::typeText(home->control(QStringLiteral("Text3")), serial(QStringLiteral("005111")));
    // Gives the timer and the save's pending events time to run before the file is read.
    QTest::qWait(400);
    ASSERT_EQ(Loaded<moduleeditor::MODULI>(), nullptr) << "saved and closed";
    // campo + 0 turns the text field into a number for the IN test; the output names on fields 9
    // and 10 come back with a trailing space, the input name on field 1 without one.
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT campo || ':' || ifnull(nick,'') || ':' || ifnull(Ing,'') || ':' || "
                                                          "ifnull(Usc,'') FROM nick WHERE codice = '005111' AND campo + 0 IN (1, 9, 10) "
                                                          "ORDER BY ID")),
              (QStringList{"1:Pulsante porta:I:", "9:Luce cucina ::", "10:Tapparella ::APRE"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT nome || ':' || Modificato FROM attive")), QStringList{"Cucina:Pg"});
    ASSERT_EQ(Loaded<shell::Form3>(), home);
    auto* names = home->control<QComboBox>(QStringLiteral("Combo2"));
    // MatchContains is needed because the listed item is not the bare name, which is stored with a
    // trailing space.
    EXPECT_GE(names->findText(QStringLiteral("Luce cucina"), Qt::MatchContains), 0);

    // Reopened: everything is there; then replaced, and its link follows it.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '005111/1', '00AA11/3')"));
    QString seen;
    // The fields read on reopening are joined with "|" into one string, compared once the wait is
    // over.
    whenEditorShown([&](moduleeditor::MODULI* ed) {
        seen = ed->control<QLineEdit>(QStringLiteral("Text1(1)"))->text() + "|" + ed->control<QLineEdit>(QStringLiteral("Text2(1)"))->text() +
               "|" + ed->control<QComboBox>(QStringLiteral("Combo1(1)"))->currentText() + "|" +
               ed->control<QComboBox>(QStringLiteral("Combo2(2)"))->currentText() + "|" + ed->control<QLineEdit>(QStringLiteral("Text24"))->text();
        ed->Image1_Click(3);
        // The new module's serial, with its check code, goes into the editor's own Text3 after the
        // click that starts the replacement.
        ed->control<QLineEdit>(QStringLiteral("Text3"))->setText(serial(QStringLiteral("005211")));
    });
    // Only the first four characters are typed this time, and they are enough to find the saved
    // module and open its editor again.
    testsupport::typeText(home->control(QStringLiteral("Text3")), QStringLiteral("0051"));
    QTest::qWait(400);
    EXPECT_EQ(seen, QStringLiteral("Luce cucina |Pulsante porta|") + store::TESTOL[70] + QStringLiteral("|Sale/apre|Cucina"));
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT identificativoRX || ':' || PROG FROM associazioni")), QStringList{"005211/1:Pg"});
    // After the replacement the new code has its full set of 32 nick rows.
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice = '005211'")), QStringList{"32"});
}

} // namespace
