// Faults found in the report window, each shown as the installer meets it, on real project
// files and windows driven headless.

#include "programming/form18.h"

#include "platform/form.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/printer_recorder.h"
#include "support/start_window.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using platform::Loaded;
using programming::Form18;

namespace {

class ReportFaults : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // The report of the home window's print icon `n`, as the installer opens it.
    static Form18* apri(shell::Form3* home, int n) {
        QTest::mouseClick(home->control(QStringLiteral("Image31(%1)").arg(n)), Qt::LeftButton);
        testsupport::processEvents();
        return Loaded<Form18>();
    }
    // Back to the start window from `home`, whatever the main frame shows, and into a new
    // project "Villa"; its home window.
    static shell::Form3* unAltroProgetto(shell::Form3* home) {
        home->Image1_Click();
        testsupport::processEvents();
        return testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
    }

    testsupport::DialogRecorder dialogs;
};

// The report window stays in the main frame when the installer goes back to the start window and
// opens another project; a print icon of the new project's home window then shows that project's
// report, and its project line must name it, not the project the window was first shown for.
TEST_F(ReportFaults, AReportShownForAnotherProjectNamesThatProject) {
    const int icone[] = {1, 2, 3};
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
    ASSERT_NE(home, nullptr);
    Form18* report = apri(home, 1);
    ASSERT_NE(report, nullptr);
    const QString casa = store::NOME_PROGETTO;
    EXPECT_EQ(report->control<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("Project   =  ") + casa);

    // Back to the start window with the report still on show, and into another project.
    home = unAltroProgetto(home);
    ASSERT_NE(home, nullptr);
    const QString villa = store::NOME_PROGETTO;
    ASSERT_TRUE(villa.startsWith(QStringLiteral("Villa")));
    for (int n : icone) {
        report = apri(home, n);
        ASSERT_NE(report, nullptr) << n;
        EXPECT_EQ(report->control<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("Project   =  ") + villa) << "icon " << n;
    }
}

// A report left on show while the installer went back to the start window and into another
// project still holds the first project's rows and names it: saved as a PDF (no printer), it is
// offered under that project's name and in its folder, never in the folder of the project open
// now, under whose name it would pass for that project's report.
TEST_F(ReportFaults, AReportLeftFromAnotherProjectIsSavedUnderItsOwnProject) {
    testsupport::PrinterRecorder printers;
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
    ASSERT_NE(home, nullptr);
    const QString casa = store::NOME_PROGETTO, cartellaCasa = store::CARTELLA_PROGETTO;
    Form18* report = apri(home, 1);
    ASSERT_NE(report, nullptr);

    ASSERT_NE(unAltroProgetto(home), nullptr);
    ASSERT_NE(store::CARTELLA_PROGETTO, cartellaCasa);
    ASSERT_EQ(Loaded<Form18>(), report) << "the report of the first project is still on show";
    EXPECT_EQ(report->control<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("Project   =  ") + casa);

    printers.noPrinter();
    dialogs.answerNext(platform::vbYes);
    report->Command3_Click();  // the save dialog is cancelled: nothing is written
    ASSERT_EQ(dialogs.saveRequests().size(), 1);
    const platform::SaveFileRequest& q = dialogs.saveRequests()[0];
    EXPECT_EQ(q.initialFolder, cartellaCasa);
    EXPECT_TRUE(q.fileName.startsWith(casa + QLatin1Char(' '))) << q.fileName.toStdString();
}

} // namespace
