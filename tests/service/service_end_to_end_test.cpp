// The service window end to end: opened from the home window and the other windows' labels, the
// simulated bus on a pseudo-terminal sending events, short messages and other traffic, and the
// window's monitor, lamps and panes following it; nothing during a programming run. Pictures of
// the three panels are left in the build folder.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "linkeditor/form9.h"
#include "links/module_lists.h"
#include "moduleeditor/editor_window.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "programming/form4.h"
#include "shell/form3.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/port_window.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListView>
#include <gtest/gtest.h>
#include <memory>

using platform::Loaded;
using service::SERVICE;
using testsupport::BusPeer;

namespace {

class ServiceEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        // The bus peer talks over the pseudo-terminal, and COM port 5 is mapped to its slave path,
        // so the port search finds the interface on port 5.
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        int id = 0;
        for (const char* codice : {"0B0175", "0C0116", "0D0111"}) {
            ++id;
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, ?)"),
                                       {id, QString::fromLatin1(codice), QStringLiteral("Quadro %1").arg(id)});
            store::DB_PROGETTO.Execute(
                QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) VALUES (?, ?, ?, '1', '1', 'I', ?)"),
                {id, id, QString::fromLatin1(codice), QStringLiteral("Pulsante %1").arg(id)});
        }
        // Form_Activate and ELENCO_MODULI reload the inserted rows so the window can name senders.
        // Clearing the dialog log leaves only the dialogs the tests themselves raise.
        home->Form_Activate();
        links::ELENCO_MODULI();
        dialogs.clear();
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }
    // Opens the window the installer's way. When no port is chosen yet, the port search runs
    // first; then the home window's ImageA4 is clicked. Returns the loaded window, or null.
    SERVICE* apriDaHome() {
        if (buslink::PORTA_BUS == 0) testsupport::cercaNellaFinestraPorta();
        QTest::mouseClick(home->control(QStringLiteral("ImageA4")), Qt::LeftButton);
        return Loaded<SERVICE>();
    }
    template <class W = QWidget>
    W* ctl(SERVICE* w, const QString& name) {
        W* c = w->control<W>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    shell::Form3* home = nullptr;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ServiceEndToEnd, FromTheHomeWindowThePortWindowFirstThenTheBusLive) {
    ASSERT_EQ(buslink::PORTA_BUS, 0);
    SERVICE* w = apriDaHome();
    ASSERT_EQ(buslink::PORTA_BUS, 5) << "the port window found the interface first";
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no question: the port was chosen";
    // Afterwards, the home window's Label23 shows the port status text.
    EXPECT_EQ(home->control<QLabel>(QStringLiteral("Label23"))->text(), buslink::STATO_PORTA);

    // An event: the monitor names it, the lamp follows it, the normal-messages pane lists it.
    peer->sendEvent(QStringLiteral("0B01"), 1, 251);
    // Frames arrive asynchronously over the pseudo-terminal, so the test waits up to 3 s for the
    // first history line.
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return !ctl<QLabel>(w, "Label9(0)")->text().isEmpty(); }));
    EXPECT_EQ(ctl<QLabel>(w, "Label1(0)")->text(), "0B01");
    // The name Quadro 1 comes from the attive row of 0B0175. LabelA1(1) is expected to show 251,
    // the value sent for input 1.
    EXPECT_EQ(ctl<QLabel>(w, "Label1(1)")->text(), "Quadro 1");
    EXPECT_EQ(ctl<QLabel>(w, "LabelA1(1)")->text(), "251");
    // Each kind of traffic is expected in its own pane. Events go to RichTextBox1, short messages
    // to RichTextBox2 and other frames, such as this state request to 0D01, to RichTextBox3.
    peer->sendShortMessage(QStringLiteral("0C01"), 0x05);
    peer->sendRaw(BusPeer::frameWithChecksum('(', QStringLiteral("B0D0100]")).toLatin1());  // a state request
    // Joins the list view's rows, one per line, so a whole pane can be searched for an address.
    const auto riquadro = [&](const char* nome) {
        const QAbstractItemModel* righe = ctl<QListView>(w, nome)->model();
        QString testo;
        for (int r = 0; r < righe->rowCount(); ++r) testo += righe->index(r, 0).data().toString() + QLatin1Char('\n');
        return testo;
    };
    ASSERT_TRUE(platform::waitUntil(3000, [&] {
        return riquadro("RichTextBox1").contains("0B01") && riquadro("RichTextBox2").contains("0C01") &&
               riquadro("RichTextBox3").contains("0D01");
    }));

    // The three panels' pictures.
    const struct { const char* bottone; const char* file; } pannelli[] = {
        {"Command8", "service_monitor.png"}, {"Command2", "service_spie.png"}, {"Command6", "service_traffico.png"}};
    for (const auto& p : pannelli) {
        // Each button brings its panel forward before the window is grabbed. A failed save is
        // reported along with its path.
        QTest::mouseClick(ctl(w, QString::fromLatin1(p.bottone)), Qt::LeftButton);
        const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(p.file);
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }

    // Nothing reaches the window while the plant is programmed.
    const QString storia = ctl<QLabel>(w, "Label9(0)")->text();
    // A nonempty PROGRAMMAZIONE_IN_CORSO marks a programming run. After 300 ms, the history and
    // the lamp still hold the first event's values. The flag is cleared afterwards so later steps
    // are not blocked.
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    peer->sendEvent(QStringLiteral("0B01"), 1, 9);
    platform::waitMs(300);
    EXPECT_EQ(ctl<QLabel>(w, "Label9(0)")->text(), storia);
    EXPECT_EQ(ctl<QLabel>(w, "LabelA1(1)")->text(), "251");
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();
}

TEST_F(ServiceEndToEnd, NoPortFoundLeavesTheWindowClosed) {
    // With COM5 mapped to no path, the search finds nothing. The click then opens no window,
    // leaves the port at 0 and does not set MONITOR_SERVICE to "SI".
    testsupport::mapComPorts(5, QString());  // the interface is gone
    testsupport::cercaNellaFinestraPorta(1);
    QTest::mouseClick(home->control(QStringLiteral("ImageA4")), Qt::LeftButton);
    EXPECT_EQ(Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(buslink::PORTA_BUS, 0);
    EXPECT_NE(buslink::MONITOR_SERVICE, "SI");
}

TEST_F(ServiceEndToEnd, TheModuleEditorOpensItOnItsModule) {
    testsupport::cercaNellaFinestraPorta();
    QTest::mouseClick(home->control(QStringLiteral("ImageA4")), Qt::LeftButton);  // the port found once
    ASSERT_EQ(buslink::PORTA_BUS, 5);
    // The window is closed so that the editor's label opens a fresh one. PORTA_BUS stays at 5, so
    // no search is needed.
    platform::Unload<SERVICE>();
    testsupport::processEvents();

    moduleeditor::MODULI* ed = moduletest::apriEditore(QStringLiteral("0C0116"));
    ed->show();
    // The editor for 0C0116 opens the window on 0C01, the code's first four characters, with the
    // monitor panel showing.
    QTest::mouseClick(ed->control(QStringLiteral("LabelMon")), Qt::LeftButton);
    SERVICE* w = Loaded<SERVICE>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl<QLineEdit>(w, "Text33")->text(), "0C01");
    EXPECT_TRUE(ctl(w, "Frame100")->isVisible()) << "the monitor is the panel shown";
    // The analysis panel looked the module up all the same: it is there when shown.
    EXPECT_EQ(w->MODULO_IN_ANALISI(), "0C01");
    // Command1 shows the analysis panel. Its point label Pulsante 2 comes from the nick row
    // inserted for module id 2.
    QTest::mouseClick(ctl(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(ctl<QLabel>(w, "Label20(0)")->text(), "KX16");
    EXPECT_EQ(ctl<QLabel>(w, "Label20(2)")->text(), "è nel progetto corrente");
    EXPECT_EQ(ctl<QLabel>(w, "Label4(0)")->text(), "Pulsante 2");
    EXPECT_EQ(ctl<QLabel>(w, "Label4(1)")->text(), "Ingresso 2");
    EXPECT_EQ(ctl<QLabel>(w, "Label2(0)")->text(), "Rele 1");
    EXPECT_TRUE(ctl(w, "Command50")->isVisible());
}

TEST_F(ServiceEndToEnd, TheLinkEditorOpensItAndStaysOpenBesideIt) {
    // The port is forced back to 0, so clicking the link editor's label has to go through the port
    // search first. The editor itself stays loaded.
    buslink::PORTA_BUS = 0;
    testsupport::cercaNellaFinestraPorta();
    auto* editor = platform::Load<linkeditor::Form9>();
    editor->show();
    QTest::mouseClick(editor->control(QStringLiteral("LabelMon")), Qt::LeftButton);
    EXPECT_EQ(buslink::PORTA_BUS, 5) << "the port window first";
    ASSERT_NE(Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(Loaded<linkeditor::Form9>(), editor);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ServiceEndToEnd, TheProgrammingWindowClosesItAndItsLabelOpensItAgain) {
    SERVICE* w = apriDaHome();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(buslink::MONITOR_SERVICE, "SI");
    // Loading the programming window closes the service window and sets MONITOR_SERVICE to "NO".
    // That window's LabelMon stays enabled, and clicking it reopens the service window and sets
    // the flag back to "SI".
    auto* f4 = platform::Load<programming::Form4>();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(buslink::MONITOR_SERVICE, "NO");
    f4->show();
    auto* etichetta = f4->control(QStringLiteral("LabelMon"));
    ASSERT_TRUE(etichetta->isEnabled());
    QTest::mouseClick(etichetta, Qt::LeftButton);
    EXPECT_NE(Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(buslink::MONITOR_SERVICE, "SI");
}

} // namespace
