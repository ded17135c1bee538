// The technician's LAN tools of the service window against the simulated bus: "Connetti" and
// "CHIUDI " over the peer's loopback TCP server, the reconnect watchdog, the copy of the LAN
// traffic onto a second pseudo-terminal, and the byte graph taking the serial bytes.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "platform/waits.h"
#include "service/grafico.h"
#include "simbus/bus_peer.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/left_alone.h"
#include "support/printers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using service::SERVICE;
using namespace buslink;
using service::GRAFICO;

namespace {

class LanPanel : public ::testing::Test {
protected:
    // PORTA_BUS is set to 3 before the window loads so tests can see a change: 100 after a LAN
    // connect, 0 after a close, still 3 after a refused connect.
    void SetUp() override {
        testsupport::startWithMainFrame();
        ASSERT_TRUE(LINEA_BUS_LAN);
        store::MODO_PRIVILEGIATO = QStringLiteral("SI");
        PORTA_BUS = 3;
        w = platform::Load<SERVICE>();
        w->show();
    }
    // The test with a case loop calls TearDown and SetUp again between cases to get a fresh
    // window, so both must be safe to call repeatedly.
    void TearDown() override {
        platform::Unload<SERVICE>();
        CHIUDI_WEB();
        testsupport::resetRunState();
        testsupport::unmapComPorts();
    }
    template <class W = QWidget>
    W* ctl(const char* name) {
        W* c = w->control<W>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(const char* name) { QTest::mouseClick(ctl(name), Qt::LeftButton); }
    void type(const char* box, const QString& text) {
        auto* t = ctl<QLineEdit>(box);
        // Boxes are filled more than once in the same window, so clearing first makes keyClicks
        // replace the text instead of appending to it.
        t->clear();
        QTest::keyClicks(t, text);
    }
    void connetti(const testsupport::BusPeer& peer) {
        // Text7 takes the address, Text8 the peer's loopback port, and Command22 is the connect
        // button.
        type("Text7", QStringLiteral("127.0.0.1"));
        type("Text8", QString::number(peer.port()));
        click("Command22");
    }
    testsupport::DialogRecorder dialogs;
    SERVICE* w = nullptr;
};

TEST_F(LanPanel, ConnectTwiceKeepsTheLinkAndCloseTakesItDown) {
    testsupport::BusPeer peer;
    connetti(peer);
    EXPECT_EQ(COLLEGATO_IN_RETE, "SI");
    EXPECT_EQ(PORTA_BUS, 100);
    EXPECT_EQ(peer.connectionsAccepted(), 1);
    // The timer handler is called directly so the state label is refreshed without waiting for a
    // tick.
    w->Timer5_Timer();
    EXPECT_EQ(ctl<QLabel>("Label25(0)")->text(), "CONNESSO");
    // LAN data shows in the traffic frame's raw label.
    peer.sendEvent(QStringLiteral("0B01"), 3, 251);
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return !ctl<QLabel>("Label25(2)")->text().isEmpty(); }));

    click("Command22");
    EXPECT_EQ(COLLEGATO_IN_RETE, "SI");
    EXPECT_EQ(peer.connectionsAccepted(), 1) << "already connected: the same connection";

    click("Command23");
    EXPECT_EQ(ctl<QLabel>("Label32")->text(), "Scollegato");
    EXPECT_EQ(PORTA_BUS, 0);
    EXPECT_NE(COLLEGATO_IN_RETE, "SI");
    // A checksummed frame is built and sent after the close. The send must report failure, and
    // after 50 ms the peer must have received nothing more.
    FRAME_DA_INVIARE = QStringLiteral("(36B206501]");
    AGGIUNGI_CHECKSUM();
    const qsizetype prima = peer.received().size();
    EXPECT_FALSE(INVIA_SUL_BUS()) << "no frame goes into a closed link";
    platform::waitMs(50);
    EXPECT_EQ(peer.received().size(), prima);
}

// "Connetti" on a link already up keeps it as it is: what arrives on it meanwhile is the bus's
// traffic as ever, not dropped as if the LAN had stopped being the route.
TEST_F(LanPanel, ConnectingALiveLinkAgainLosesNothingThatArrivesMeanwhile) {
    testsupport::BusPeer peer;
    connetti(peer);
    ASSERT_EQ(COLLEGATO_IN_RETE, "SI");
    auto* ricevuta = ctl<QLabel>("Label22");
    ricevuta->clear();
    // The event is sent before the second click, so it can already be waiting in the socket when
    // the connect handler runs again.
    peer.sendEvent(QStringLiteral("0B01"), 3, 251);  // already in the tool's socket at the click
    click("Command22");
    EXPECT_EQ(COLLEGATO_IN_RETE, "SI");
    EXPECT_EQ(peer.connectionsAccepted(), 1);
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return !ricevuta->text().isEmpty(); })) << "the event was dropped";
}

TEST_F(LanPanel, TheTrafficFramesLanStateDoesNotOutliveAClose) {
    testsupport::BusPeer peer;
    connetti(peer);
    auto* stato = ctl<QLabel>("Label25(0)");
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return stato->text() == "CONNESSO"; }));
    click("Command23");
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return stato->text() != "CONNESSO"; }))
        << "a closed link is not shown connected";
}

TEST_F(LanPanel, AnAddressOrPortThatCannotBeUsedIsSaidAndChangesNothing) {
    // The cases are an empty address, a port that is not a number, a port above 65535 and an empty
    // port.
    const struct { const char* ip; const char* porta; } casi[] = {{"", "5000"}, {"127.0.0.1", "abc"}, {"127.0.0.1", "70000"},
                                                                 {"127.0.0.1", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.ip << ":" << c.porta);
        dialogs.clear();
        // "N0" is set before each case so that any write to the flag by a refused connect shows up
        // in the check below.
        COLLEGATO_IN_RETE = QStringLiteral("N0");
        type("Text7", QString::fromLatin1(c.ip));
        type("Text8", QString::fromLatin1(c.porta));
        click("Command22");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().at(0).prompt, store::TESTO_EXTRA(store::EXTRA_INDIRIZZO_LAN));
        EXPECT_EQ(PORTA_BUS, 3);
        EXPECT_EQ(COLLEGATO_IN_RETE, "N0");
    }
}

TEST_F(LanPanel, TheWatchdogReconnectsAQuietLinkAndOutlivesTheWindow) {
    // Shortening the watchdog interval to 300 ms lets several ticks fall within the 3-second
    // waits.
    LINEA_BUS_LAN->Timer3()->setInterval(300);
    testsupport::BusPeer peer;
    connetti(peer);
    click("Check7");
    EXPECT_TRUE(LINEA_BUS_LAN->Timer3()->isActive());
    // No data in an interval: the next tick reconnects and says so.
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return peer.connectionsAccepted() >= 2; }));
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return ctl<QLabel>("Label32")->text() == "CONNESSO"; }));
    // Beside the text, the state label's background must turn pure green.
    EXPECT_EQ(ctl<QLabel>("Label32")->palette().color(QPalette::Window), QColor(0, 255, 0));

    // Closed by hand: the link is no longer the route and the watchdog leaves it closed.
    click("Command23");
    const int dopoChiusura = peer.connectionsAccepted();
    // 800 ms covers more than two 300 ms intervals, so a reconnect would have shown by now.
    platform::waitMs(800);
    EXPECT_EQ(peer.connectionsAccepted(), dopoChiusura);

    // The window goes; the watchdog is the main frame's and goes on reconnecting.
    connetti(peer);
    // Image9 closes the window; the check below confirms it is unloaded.
    click("Image9");
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<SERVICE>(), nullptr);
    EXPECT_TRUE(LINEA_BUS_LAN->Timer3()->isActive());
    const int primaDelSilenzio = peer.connectionsAccepted();
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return peer.connectionsAccepted() > primaDelSilenzio; }));
    // The timer is stopped so the reconnects started above do not run into the next part of the
    // test.
    LINEA_BUS_LAN->Timer3()->stop();

    // Unticking stops it.
    w = platform::Load<SERVICE>();
    w->show();
    EXPECT_FALSE(ctl<QCheckBox>("Check7")->isChecked()) << "unticked at every opening";
    // The timer is started by hand because Check7 opens unticked: the first click ticks it, the
    // second unticks it, and that must stop the timer.
    LINEA_BUS_LAN->Timer3()->start();
    click("Check7");
    click("Check7");
    EXPECT_FALSE(LINEA_BUS_LAN->Timer3()->isActive());
}

TEST_F(LanPanel, TheReplicaCopiesEveryLanByteToTheSerialPortItOpened) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer serialSide(pty);
    // COM2 is mapped to the pseudo-terminal, so the port number answered in the dialog opens the
    // device that serialSide listens on.
    testsupport::mapComPorts(2, pty.slavePath());
    testsupport::BusPeer peer;
    connetti(peer);
    ASSERT_FALSE(LINEA_BUS_SERIALE->PortOpen());

    // The answer "2" is queued before the click. The checks then pin the question's prompt, empty
    // title, default "4" and left position 300.
    dialogs.typeNext(QStringLiteral("2"));
    click("Check8");
    ASSERT_EQ(dialogs.inputRequests().size(), 1);
    EXPECT_EQ(dialogs.inputRequests().at(0).prompt, "Quale porta comm    ?");
    EXPECT_EQ(dialogs.inputRequests().at(0).title, "");
    EXPECT_EQ(dialogs.inputRequests().at(0).defaultText, "4");
    EXPECT_EQ(dialogs.inputRequests().at(0).left, 300);
    EXPECT_EQ(REPLICA_SU_BUS, -1);
    EXPECT_TRUE(LINEA_BUS_SERIALE->PortOpen());
    // The 18-byte length is given explicitly because the data holds a NUL and a 0xFF. This checks
    // that bytes are copied verbatim, not as text.
    const QByteArray traffico("x\0(2381234011F]OK\xff", 18);
    peer.sendRaw(traffico);
    ASSERT_TRUE(serialSide.waitForBytes(traffico.size()));
    EXPECT_EQ(serialSide.received(), traffico);

    click("Check8");
    EXPECT_EQ(REPLICA_SU_BUS, 0);
    EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen()) << "the replica closes the line it opened";
}

TEST_F(LanPanel, UntickingAfterAReopeningClosesThePortTheReplicaOpened) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer serialSide(pty);
    testsupport::mapComPorts(2, pty.slavePath());
    // No LAN link this time: the replica is started alone so the port it opens is tracked across
    // the window's reopening.
    dialogs.typeNext(QStringLiteral("2"));
    click("Check8");
    ASSERT_TRUE(LINEA_BUS_SERIALE->PortOpen());

    // Closing the window leaves the replica on; the next window finds its port open.
    click("Image9");
    testsupport::processEvents();
    ASSERT_EQ(platform::Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(REPLICA_SU_BUS, -1);
    w = platform::Load<SERVICE>();
    w->show();
    click("Check8");
    // The count stays at 1 from the first opening, so the second window asked nothing.
    EXPECT_EQ(dialogs.inputRequests().size(), 1) << "the port is open: nothing to ask";
    click("Check8");
    EXPECT_EQ(REPLICA_SU_BUS, 0);
    EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen()) << "the port is the replica's own";
}

TEST_F(LanPanel, AReplicaPortThatCannotServeLeavesTheReplicaOff) {
    // COM7 names no device, COM8 one that is not there.
    testsupport::mapComPorts({{7, QString()}, {8, QStringLiteral("/nonexistent/tty")}});
    // A nullopt answer stands for a cancelled dialog, which must show no message; each other
    // answer must show exactly one message, of the text listed.
    const struct { const char* nome; std::optional<QString> risposta; int testo; } casi[] = {
        {"cancelled", std::nullopt, 0},
        {"empty", QString(), store::EXTRA_REPLICA_PORTA},
        {"not a number", QStringLiteral("abc"), store::EXTRA_REPLICA_PORTA},
        {"zero", QStringLiteral("0"), store::EXTRA_REPLICA_PORTA},
        {"no device", QStringLiteral("7"), store::EXTRA_REPLICA_PORTA},
        {"cannot be opened", QStringLiteral("8"), store::EXTRA_REPLICA_APERTURA},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        dialogs.typeNext(c.risposta);
        click("Check8");
        EXPECT_EQ(REPLICA_SU_BUS, 0);
        EXPECT_FALSE(ctl<QCheckBox>("Check8")->isChecked());
        EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen());
        if (c.testo == 0) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1);
            // The answer, or the port and the reason it did not open, in the text.
            const QString atteso = store::TESTO_EXTRA(c.testo).arg(c.risposta->trimmed()).section(QLatin1Char('('), 0, 0);
            EXPECT_TRUE(dialogs.messages().at(0).prompt.startsWith(atteso)) << dialogs.messages().at(0).prompt.toStdString();
        }
    }
}

// The window closed while the replica's question or one of its refusals waits, or while a panel
// refuses a pasted text: the handler leaves the window alone, and no replica is set going for a
// window that is gone.
TEST_F(LanPanel, ItsQuestionsAndRefusalsLeaveAClosedWindowAlone) {
    const struct {
        const char* caso;
        std::optional<QString> risposta;
        std::function<void()> atto;
        // 1 closes the window under the question itself; 2 closes it under the refusal that
        // follows the question.
        int box;  // the one the window is closed under
    } casi[] = {
        {"the replica's port asked", QStringLiteral("8"), [this] { click("Check8"); }, 1},
        {"a port that is no number", QStringLiteral("abc"), [this] { click("Check8"); }, 2},
        {"a port that cannot be opened", QStringLiteral("8"), [this] { click("Check8"); }, 2},
        {"a module pasted in the analysis panel", std::nullopt, [this] { ctl<QLineEdit>("Text33")->setText(QStringLiteral("zz")); }, 1},
        {"a cell pasted in the EEPROM panel", std::nullopt, [this] { ctl<QLineEdit>("Text2")->setText(QStringLiteral("1Z")); }, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each case closes its window, so every case starts again from a fresh one.
        TearDown();
        SetUp();
        testsupport::mapComPorts({{8, QStringLiteral("/nonexistent/tty")}});
        dialogs.clear();
        dialogs.typeNext(c.risposta);
        testsupport::expectLeftAloneAfterItsBox(dialogs, w, c.atto, c.box);
        EXPECT_EQ(REPLICA_SU_BUS, 0);
        EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen());
    }
}

TEST_F(LanPanel, AnOpenBusInterfaceServesTheReplicaAsItIsAndStaysOpen) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer serialSide(pty);
    testsupport::mapComPorts(2, pty.slavePath());
    // The bus interface is opened on COM2 before the click, so the replica finds a serial port
    // already open.
    LINEA_BUS_SERIALE->setCommPort(2);
    ASSERT_TRUE(LINEA_BUS_SERIALE->setPortOpen(true));
    click("Check8");
    EXPECT_TRUE(dialogs.inputRequests().isEmpty()) << "no port to ask for";
    EXPECT_EQ(REPLICA_SU_BUS, -1);
    EXPECT_EQ(LINEA_BUS_SERIALE->CommPort(), 2);
    click("Check8");
    EXPECT_EQ(REPLICA_SU_BUS, 0);
    EXPECT_TRUE(LINEA_BUS_SERIALE->PortOpen()) << "the bus interface is not the replica's to close";
}

TEST_F(LanPanel, TheGraphTakesTheSerialBytesWhileItIsOpen) {
    auto* ricevuta = ctl<QLabel>("Label22");
    // Command4 opens the graph window, and the service window's panels must be hidden while it
    // shows.
    click("Command4");
    auto* grafico = platform::Loaded<GRAFICO>();
    ASSERT_NE(grafico, nullptr);
    EXPECT_TRUE(grafico->isVisible());
    EXPECT_FALSE(ctl("Frame100")->isVisible()) << "the panels are hidden";
    // The bytes are fed to the receive routine one at a time, as they would arrive from the serial
    // line.
    for (char c : QByteArray("(1F80B0105FB)")) RICEZIONE_SERIALE(static_cast<unsigned char>(c));
    EXPECT_TRUE(ricevuta->text().isEmpty()) << "the monitor hears nothing while the graph takes the bytes";
    // After the graph is unloaded and events are processed, the same bytes must reach the monitor
    // label again.
    grafico->Unload();
    testsupport::processEvents();
    for (char c : QByteArray("(1F80B0105FB)")) RICEZIONE_SERIALE(static_cast<unsigned char>(c));
    EXPECT_EQ(ricevuta->text(), "(1F80B0105FB)");
}

} // namespace
