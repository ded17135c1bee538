// What the shell does for the data layer: the home window's load reads the zones, and a deleted
// wizard object is confirmed in the common popup.

#include "links/wizard_objects.h"
#include "links/zones.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/form1.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;

namespace {

// Each test gets a reset run state and a fresh data root. The recorder member collects the dialogs
// that are shown.
class DataHooks : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    void TearDown() override { testsupport::resetRunState(); }
    testsupport::DialogRecorder dialogs;
};

TEST_F(DataHooks, TheHomeWindowsLoadReadsTheZones) {
    // A zone is left over before the home window opens. Its load must empty it rather than keep
    // it.
    links::ZONE_ARRAY.set(2, 8, QStringLiteral("another project's zone"));
    shell::Form1* start = Load<shell::Form1>();
    start->show();
    QTest::mouseClick(start->control(QStringLiteral("Label1(1)")), Qt::LeftButton);
    // The click on Label1(1) and then "Villa" ending in a carriage return in Text2 lead to the
    // home window, Form3, being loaded.
    testsupport::typeText(start->control(QStringLiteral("Text2")), QStringLiteral("Villa\r"));
    testsupport::processEvents();
    shell::Form3* home = Loaded<shell::Form3>();
    ASSERT_NE(home, nullptr);
    // After the load, cell (0,0) reads "0" and the leftover cell (2,8) is emptied.
    EXPECT_EQ(links::ZONE_ARRAY(0, 0), "0");
    EXPECT_EQ(links::ZONE_ARRAY(2, 8), "");

    links::Salva_zona(QStringLiteral("Cucina"), QStringLiteral("4"));
    links::Salva_zona(QStringLiteral("Bagno"), QStringLiteral("5"));
    // The array is emptied before the reload, so the values checked afterwards can only come from
    // Form3's load.
    links::ZONE_ARRAY.dimensiona(0);
    ASSERT_TRUE(home->Unload());
    ASSERT_NE(Load<shell::Form3>(), nullptr);
    EXPECT_EQ(links::ZONE_ARRAY(0, 0), "2");
    // With two zones saved, (0,0) reads "2", and (2,8) shows the code "5" padded to "005" before
    // the name.
    EXPECT_EQ(links::ZONE_ARRAY(2, 8), "005 Bagno");
}

TEST_F(DataHooks, ADeletedWizardObjectIsConfirmedInThePopupWhichClosesItself) {
    store::ITALIANO();
    testsupport::openNewProject(QStringLiteral("Casa"));
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO wizz (ID, nome, stato) VALUES (1, 'Cena', '')"));
    // These positions feed the popup's placement. From 600 and 300 it lands near 4400 and 4300.
    store::POSIZIONE_SINISTRA = 600;
    store::POSIZIONE_ALTO = 300;

    links::CANCELLA_WIZZ(QStringLiteral("1"));

    shell::HELP* h = Loaded<shell::HELP>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    auto* label = h->control<QLabel>(QStringLiteral("Label1"));
    EXPECT_EQ(label->text(), QString(51, QLatin1Char(' ')) + QStringLiteral("OK !"));
    EXPECT_EQ(label->font().pointSizeF(), 30);
    EXPECT_NEAR(h->Left(), 4400, 15);
    EXPECT_NEAR(h->Top(), 4300, 15);
    // The popup closes itself. Waiting 2300 ms and then processing events leaves no HELP loaded.
    platform::waitMs(2300);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::HELP>(), nullptr);
}

} // namespace
