// The installer's road through the setting panels: a new relay module added from the home window,
// its parameters, the values of an input, the interlock and event values of its outputs set in
// the module editor, saved; the project then holds exactly the items (value and EEPROM cell)
// the programming run sends to the module.

#include "buslink/frame.h"
#include "conversions/conversions.h"
#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;

namespace {

// Fixture for the whole road: run state is reset and a fresh data root is made before each test,
// so the new project starts from nothing.
class PannelliFineAFine : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    // Run state is reset again after the test, so no editor or project state left by the road
    // reaches the next test.
    void TearDown() override { testsupport::resetRunState(); }

    // Replaces a box's whole text: focusing it and selecting all lets the typed keys overwrite it
    // through the box's own key handling. The widget must be a QLineEdit, because static_cast does
    // no check.
    static void type(QWidget* box, const QString& text) {
        auto* e = static_cast<QLineEdit*>(box);
        e->setFocus();
        e->selectAll();
        testsupport::typeText(e, text);
    }

    testsupport::DialogRecorder dialogs;
};

TEST_F(PannelliFineAFine, ARelayModulesSettingsReachTheProjectAsTheItemsTheRunSends) {
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Albergo"));
    ASSERT_NE(home, nullptr);
    // The project file's path is taken now, so the SQL checks can read it after the editor has
    // saved and closed.
    const QString file = store::DB_PROGETTO.path();
    QTest::mouseClick(home->control(QStringLiteral("Label1(0)")), Qt::LeftButton);

    // These steps run only once the editor is shown. Typing the module code at home further down
    // is what opens it, so the steps must be registered before that.
    moduletest::quandoEditoreMostrato([](moduleeditor::MODULI* ed) {
        ed->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Quadro"));
        ed->control<QLineEdit>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("Luce sala"));
        ed->control<QLineEdit>(QStringLiteral("Text1(2)"))->setText(QStringLiteral("Luce scale"));
        ed->control<QLineEdit>(QStringLiteral("Text2(1)"))->setText(QStringLiteral("Variatore sala"));
        auto* tipo = ed->control<QComboBox>(QStringLiteral("Combo1(1)"));
        // setCurrentIndex emits no activated signal, so the test emits it to run the handler that
        // the installer's choice would run.
        tipo->setCurrentIndex(tipo->findText(store::TESTOL[74]));
        emit tipo->activated(tipo->currentIndex());

        ed->Image1_Click(4);
        // The 5 typed here ends in SET1 as "  5EC", which the table below reads as cell EC and
        // byte 05.
        type(ed->control(QStringLiteral("Text4(0)")), QStringLiteral("5"));
        type(ed->control(QStringLiteral("Text4(3)")), QStringLiteral("15"));
        QTest::mouseClick(ed->control(QStringLiteral("Label9")), Qt::LeftButton);

        QTest::mouseClick(ed->control(QStringLiteral("Image5(1)")), Qt::LeftButton);
        // The 20 typed here becomes S1 of point 1 as " 2070": cell 70, byte 14, which is 20 in
        // hex. The 99 on the next line becomes S3 as " 99D0", byte 63.
        type(ed->control(QStringLiteral("Text10(1)")), QStringLiteral("20"));
        type(ed->control(QStringLiteral("Text10(3)")), QStringLiteral("99"));
        QTest::mouseClick(ed->control(QStringLiteral("Label16")), Qt::LeftButton);

        QTest::mouseClick(ed->control(QStringLiteral("Image8(1)")), Qt::LeftButton);
        ed->control<QCheckBox>(QStringLiteral("Check4(10)"))->setChecked(true);
        // The value 50 reaches S5 of point 9 as " 5008", byte 32. Slider2 at 130 for output 2
        // reaches S4 of point 10 as "13001", byte 82.
        ed->control<QSlider>(QStringLiteral("Slider3"))->setValue(50);
        QTest::mouseClick(ed->control(QStringLiteral("Label36(0)")), Qt::LeftButton);
        QTest::mouseClick(ed->control(QStringLiteral("Image8(2)")), Qt::LeftButton);
        ed->control<QCheckBox>(QStringLiteral("Check4(9)"))->setChecked(false);
        ed->control<QSlider>(QStringLiteral("Slider2"))->setValue(130);
        QTest::mouseClick(ed->control(QStringLiteral("Label36(1)")), Qt::LeftButton);
        ed->Image1_Click(1);
    });
    // The module code is typed followed by its check characters. This is what opens the editor and
    // sets off the steps above.
    testsupport::typeText(home->control(QStringLiteral("Text3")),
                          QStringLiteral("005311") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("005311")));
    // Gives the save and the closing of the editor time to finish before the checks read the
    // project.
    QTest::qWait(400);
    ASSERT_EQ(Loaded<moduleeditor::MODULI>(), nullptr) << "saved and closed";

    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT SET1 || '|' || SET2 || '|' || SET3 || '|' || SET4 || '|' || SET5 || '|' || "
                                                          "SET6 || '|' || Modificato FROM attive WHERE Codice = '005311'")),
              QStringList{"  5EC|||" " 15DB||" "|Pg"});
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT campo || ':' || Ing || ':' || S1 || ':' || S2 || ':' || S3 || ':' || "
                                                          "reciproci || ':' || S4 || ':' || S5 FROM nick WHERE codice = '005311' "
                                                          "AND 0+campo IN (1, 9, 10) ORDER BY ID")),
              (QStringList{"1:V: 2070:: 99D0:::", "9::::" ":01000000E8::" " 5008", "10::::::13001:"}));

    // Each item as the run sends it: the cell to write and the byte it takes.
    struct Atteso {
        // Each entry holds a query that picks one stored field, the cell it must name, and the
        // byte its value must give in hex.
        const char* sql;
        const char* cella;
        // An empty byte means only the cell is checked, as for the reciproci row.
        const char* byte;
    } attesi[] = {
        {"SELECT SET1 FROM attive WHERE Codice = '005311'", "EC", "05"},
        {"SELECT SET4 FROM attive WHERE Codice = '005311'", "DB", "0F"},
        {"SELECT S1 FROM nick WHERE codice = '005311' AND campo = '1'", "70", "14"},
        {"SELECT S3 FROM nick WHERE codice = '005311' AND campo = '1'", "D0", "63"},
        {"SELECT S5 FROM nick WHERE codice = '005311' AND campo = '9'", "08", "32"},
        {"SELECT S4 FROM nick WHERE codice = '005311' AND campo = '10'", "01", "82"},
        {"SELECT reciproci FROM nick WHERE codice = '005311' AND campo = '9'", "E8", ""},
    };
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.sql);
        const QStringList r = testsupport::queryRows(file, QString::fromLatin1(a.sql));
        // Each query must give exactly one row. If it gave none or several, r[0] would not be the
        // item meant, so the test stops here.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(conversions::LEGGI_CELLA(r[0]), QString::fromLatin1(a.cella));
        if (*a.byte) {
            EXPECT_EQ(conversions::VALORE3_A_HEX(r[0]), QString::fromLatin1(a.byte));
        }
    }
}

} // namespace
