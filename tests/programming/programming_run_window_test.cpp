// The programming window offscreen: the list of changed parts, "PROSEGUI", refusals during a
// run, the report file, the port window and the home window's icon.

#include "programming_run_fixture.h"

#include "shell/form3.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace programming;
using programmingtest::RunFixture;

// Shared setup for these window tests: waits are recorded, not waited, and every module is taken
// to answer, unless a test overrides it as the report test does.
class Window : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        recordWaits();
        waits.answerAll = true;
    }
};

// A window that writes the project, standing for an editor.
class Editor : public platform::Form {
public:
    // The start refusal finds this window by the object name "MODULI" and names it as the module
    // editor; the caption set later in the test does not appear in the message.
    Editor() { setObjectName(QStringLiteral("MODULI")); }
};

// Seven modules where only 3 and 7 carry the mark, and two links where only the first keeps its
// default mark. The list shows two resets and one link, and proceeding sends only those.
TEST_F(Window, TheChangedPartsListMarkedModulesAndLinksAndProceedsOnlyWithAModule) {
    for (int k = 1; k <= 7; ++k)
        module(k, QStringLiteral("5A%1").arg(k, 2, 10, QLatin1Char('0')) + QStringLiteral("11"), k == 3 || k == 7 ? QStringLiteral("Pg") : QString());
    link(1, QStringLiteral("5A0311/9"), QStringLiteral("5A03L1"));
    link(2, QStringLiteral("5A0411/9"), QStringLiteral("5A04L1"), QString(), QString());
    window->Image2_Click();
    EXPECT_TRUE(visible("Frame1"));
    EXPECT_FALSE(visible("Frame2"));
    EXPECT_FALSE(visible("Frame4"));
    EXPECT_TRUE(visible("Command4"));
    EXPECT_EQ(text("Label8"), QStringLiteral("CENTRALINE COINVOLTE NELLA PROGRAMMAZIONE"));
    EXPECT_EQ(window->testoParti(), QStringLiteral("\r\nModulo n° 5A0311  Reset\r\nModulo n° 5A0711  Reset\r\n5A0311/9  Collegamento"));
    // Slot 0 holds the count of marked modules, here "2". Each module is kept under its ID, so
    // slot 3 is 5A0311 and the unmarked slot 4 stays empty.
    EXPECT_EQ(MODULI_DA_PROGRAMMARE.value(0), QStringLiteral("2"));
    EXPECT_EQ(MODULI_DA_PROGRAMMARE.value(3), QStringLiteral("5A0311"));
    EXPECT_EQ(MODULI_DA_PROGRAMMARE.value(7), QStringLiteral("5A0711"));
    EXPECT_EQ(MODULI_DA_PROGRAMMARE.value(4), QString());
    EXPECT_EQ(MODO_PROGRAMMAZIONE, QStringLiteral("P_parziale"));

    // Pressing "PROSEGUI" hides the list and starts a changed-parts run. The short wait lets the
    // frames reach the peer before they are read.
    window->control<QPushButton>(QStringLiteral("Command4"))->click();
    EXPECT_FALSE(visible("Frame1"));
    EXPECT_TRUE(visible("Frame4"));
    platform::waitMs(30);
    const QStringList frames = bodies();
    EXPECT_TRUE(frames.contains(QStringLiteral("(35A036F68]")));
    EXPECT_TRUE(frames.contains(QStringLiteral("(15A03L1]")));
    EXPECT_FALSE(frames.contains(QStringLiteral("(35A046F68]"))) << "only what is marked";
    EXPECT_FALSE(frames.contains(QStringLiteral("(15A04L1]")));

    // Nothing marked among the modules: the marked links are listed, but no run starts.
    sql(QStringLiteral("UPDATE attive SET Modificato = ''"));
    // Marks now exist on links only. The list still names both links, but with no module marked
    // the start sends nothing.
    sql(QStringLiteral("UPDATE associazioni SET PROG = 'Pg'"));
    peer->clearFrames();
    window->Image2_Click();
    EXPECT_EQ(text("Label8"), QStringLiteral("Nessuna centralina da programmare"));
    EXPECT_EQ(window->testoParti(), QStringLiteral("\r\n5A0311/9  Collegamento\r\n5A0411/9  Collegamento"));
    window->Command4_Click();
    EXPECT_TRUE(visible("Frame4"));
    platform::waitMs(30);
    EXPECT_TRUE(peer->frames().isEmpty());
}

// The first recorded pause runs these clicks while the run is still going, so each one meets a
// busy window.
TEST_F(Window, DuringARunBackAndASecondStartAreRefusedAndTheListOfPartsDoesNotStopIt) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    bool stillLoaded = false;
    waits.duringFirstPause = [&] {
        window->Image4_Click();
        stillLoaded = platform::Loaded<Form4>() == window;
        window->Image2_Click();  // shows the empty list over the run
        window->Image1_Click();  // no second run
    };
    window->Image1_Click();
    EXPECT_TRUE(stillLoaded);
    EXPECT_TRUE(visible("Frame1"));
    EXPECT_TRUE(window->testoParti().isEmpty());
    EXPECT_EQ(text("Label22"), store::TESTOL[60]) << "the run went on to its end";
    // Only one 5000 ms pause is recorded, so the second start click never began another run.
    EXPECT_EQ(waits.log.count(QStringLiteral("pausa 5000")), 1) << "one run only";
    int cancel = 0;
    // While the run is loaded, the control-menu close is cancelled through the out parameter.
    window->Form_QueryUnload(cancel, platform::vbFormControlMenu);
    EXPECT_EQ(cancel, 1) << "no close box";

    // Idle again: back closes the window and brings the home window.
    auto* home = platform::Load<shell::Form3>();
    home->hide();
    window->Image4_Click();
    EXPECT_EQ(platform::Loaded<Form4>(), nullptr);
    EXPECT_TRUE(home->isVisible());
}

// With only the first answer given, 5A01 is logged OK and 5A02 NO. The second module alone appears
// in the list of modules that did not answer.
TEST_F(Window, TheReportFileIsNamedByTheClockAndWrittenWhole) {
    module(1, QStringLiteral("5A0111"));
    module(2, QStringLiteral("5A0211"));
    waits.answerAll = false;
    waits.answers = {true};  // 5A01 answers, 5A02 does not
    window->Image1_Click();
    ASSERT_TRUE(visible("Command1"));
    // A fixed clock makes the file name predictable. 12 Dec 2026 14:05:33 gives "/
    // 12-12-2026-14-05-33 REPORT.txt", with its leading space.
    Form4::setOrologio([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 5, 33)); });
    window->Command1_Click();
    const QString path = store::CARTELLA_PROGETTO + QStringLiteral("/ 12-12-2026-14-05-33 REPORT.txt");
    ASSERT_TRUE(QFile::exists(path));
    QByteArray expected = "                                REPORT DELLA PROGRAMMAZIONE IMPIANTO"
                          "\r\nModulo n\xB0 5A01  RESET  OK\r\nModulo n\xB0 5A02  RESET  NO\r\n\r\n"
                          "                          LISTA DEI MODULI CHE NON HANNO RISPOSTO"
                          "\r\nModulo n\xB0 5A0211    RESET  NO\r\n";  // the module-name slot is empty
    // The whole file is compared byte for byte, so line ends and the character encoding are
    // checked as well.
    EXPECT_EQ(testsupport::fileBytes(path), expected);
    EXPECT_FALSE(visible("Command1"));

    // A file that cannot be written (a folder in its place): the installer is told, the lists
    // and the button stay.
    window->mostraFine();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    window->Command1_Click();
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROG_REPORT)));
    EXPECT_TRUE(visible("Command1"));
    EXPECT_FALSE(window->testoInviate().isEmpty());
}

// The port is closed, no port number is set and COM1 points at a path that does not exist, so the
// start finds no bus.
TEST_F(Window, WithoutABusThePortWindowComesAgainUntilTheInstallerGivesUp) {
    buslink::LINEA_BUS_SERIALE->Close();
    buslink::PORTA_BUS = 0;
    testsupport::mapComPorts(1, QStringLiteral("/nonexistent/ttyX1"));
    int shown = 0;
    const auto closeIt = [&] {
        auto* w = platform::Loaded<shell::SERIALE>();
        if (!w || !w->isVisible()) return;
        ++shown;
        w->Unload();
    };
    // The queued answers are used in order: the first asks for a new search, the second gives up.
    dialogs.answerNext(platform::vbYes);  // search again once
    dialogs.answerNext(platform::vbNo);   // then give up
    // The installer closes the port window each time it comes up.
    QTimer again;
    // Every 50 ms the port window is closed if it is showing. Two closes mean it came up once at
    // first and once more after the new search.
    QObject::connect(&again, &QTimer::timeout, [&] {
        closeIt();
    });
    again.start(50);
    window->Image1_Click();
    again.stop();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_NESSUN_BUS));
    EXPECT_TRUE(waits.log.isEmpty()) << "no run";
    EXPECT_EQ(buslink::PROGRAMMAZIONE_IN_CORSO, QString());
}

// The editor is loaded before the start; once it is unloaded, the same click reaches the run.
TEST_F(Window, NoRunWhileAWindowThatWritesTheProjectIsOpen) {
    module(1, QStringLiteral("5A0111"), QStringLiteral("Pg"));
    auto* editor = platform::Load<Editor>();
    editor->setWindowTitle(QStringLiteral("Editor moduli"));
    window->Image1_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Named as the installer knows it, not by its caption.
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PROG_FINESTRE_APERTE) + QStringLiteral("Editor del modulo"));
    EXPECT_TRUE(waits.log.isEmpty());
    EXPECT_TRUE(visible("Frame4"));
    editor->Unload();
    window->Image1_Click();
    EXPECT_FALSE(waits.log.isEmpty());
}

// Form4 is unloaded first so the home window's icon loads a fresh one. The back icon must then
// show the home window again.
TEST_F(Window, TheHomeWindowOpensItAndIsHiddenWhileItIsLoaded) {
    platform::Unload<Form4>();
    auto* home = platform::Load<shell::Form3>();
    home->show();
    home->Image8_Click();
    auto* w = platform::Loaded<Form4>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Projet  Casa    moduli presenti  ")));
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label1"))->text(), store::TESTOL[448]);
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label4(1)"))->text(), store::TESTOL[455]);
    EXPECT_TRUE(w->control<QWidget>(QStringLiteral("LabelMon"))->isEnabled()) << "it opens the service window";
    w->Image4_Click();
    EXPECT_TRUE(home->isVisible());
}

} // namespace
