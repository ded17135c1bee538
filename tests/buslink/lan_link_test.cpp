// The LAN link against a loopback server standing for the LAN bus interface.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "platform/waits.h"
#include "shell/mdiform1.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/preferences.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/printers.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace buslink;
using shell::SERIALE;
using shell::MOSTRA_SERIALE;

// Polls every 5 ms, keeping events running through platform::waitMs, for at most ms. The last call
// to done() decides, so a condition met right at the deadline still counts.
template <class F>
bool waitFor(F done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) platform::waitMs(5);
    return done();
}

class LanLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        ASSERT_TRUE(LINEA_BUS_LAN);
    }
    void TearDown() override {
        CHIUDI_WEB();
        // The handlers a test set capture its locals: none may outlive it.
        setServiceLanState({});
        setPortWindowLanLabel({});
        testsupport::resetRunState();
        testsupport::unmapComPorts();
    }
    // Points the LAN route at the loopback peer and opens it; COLLEGA_WEB must succeed.
    void connectTo(testsupport::BusPeer& peer) {
        INDIRIZZO_IP = QStringLiteral("127.0.0.1");
        PORTA_IP = QString::number(peer.port());
        COLLEGATO_IN_RETE = QStringLiteral("N0");
        ASSERT_TRUE(COLLEGA_WEB());
    }
    testsupport::DialogRecorder dialogs;
};

TEST_F(LanLinkTest, ConnectSendReceiveAndCloseBackToTheSerialRoute) {
    testsupport::BusPeer peer;
    peer.addModule(QStringLiteral("6B20"), QStringLiteral("71"));
    connectTo(peer);
    // With the LAN as the route, PORTA_BUS reads 100; after CHIUDI_WEB it reads 0.
    EXPECT_EQ(PORTA_BUS, 100);
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("SI"));
    EXPECT_EQ(STATO_CONNESSIONE, QStringLiteral("CONNESSO"));

    FRAME_DA_INVIARE = QStringLiteral("(36B206501]");
    AGGIUNGI_CHECKSUM();
    const QByteArray sent = FRAME_DA_INVIARE.toLatin1();
    INVIA_SUL_BUS();
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received(), sent);
    // The peer knows module 6B20; the test waits for its answer to turn RISPOSTA_OK into "OK".
    EXPECT_TRUE(waitFor([] { return RISPOSTA_OK == QLatin1String("OK"); }));

    QStringList seen;
    MONITOR_SERVICE = QStringLiteral("SI");
    setFrameHandler(FrameTarget::ServiceMonitor, [&](const ReceivedFrame& f) { seen << f.stringa; });
    // Event 1 with value 251 arrives as "86B2001FB]": both numbers as two hex digits.
    peer.sendEvent(QStringLiteral("6B20"), 1, 251);
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen[0], testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("86B2001FB]")));
    EXPECT_EQ(DATI_LAN_ARRIVATI, QStringLiteral("SI"));

    // While the LAN is the route, serial characters are dropped.
    seen.clear();
    // The serial receiver is fed character by character, and none of it reaches the handler.
    for (char c : QByteArray("(1E600000055]")) RICEZIONE_SERIALE(static_cast<unsigned char>(c));
    EXPECT_TRUE(seen.isEmpty());

    // The keep-alive goes out on the LAN after the earlier frame: the 17 bytes that follow it.
    trasmissione_rete_zitto();
    ASSERT_TRUE(peer.waitForBytes(sent.size() + 17));
    EXPECT_EQ(peer.received().mid(sent.size()), QByteArray("00(1E600000055]\0_", 17));

    // Closing gives the route back to serial: PORTA_BUS 0 and COLLEGATO_IN_RETE "N0".
    CHIUDI_WEB();
    EXPECT_EQ(PORTA_BUS, 0);
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("N0"));
    for (char c : QByteArray("(1E600000055]")) RICEZIONE_SERIALE(static_cast<unsigned char>(c));
    EXPECT_EQ(seen, QStringList{QStringLiteral("(1E600000055]")}) << "serial characters count again";
    const qsizetype before = peer.received().size();
    // trasmissione_rete on the closed link must leave the peer's byte count unchanged.
    trasmissione_rete();
    platform::waitMs(50);
    EXPECT_EQ(peer.received().size(), before) << "nothing goes out on a closed link";
}

// On each Timer3 tick, DATI_LAN_ARRIVATI set to "SI" is cleared and the link is kept. If it is
// empty, the link is reconnected, which the peer counts as a second accepted connection.
TEST_F(LanLinkTest, WatchdogLeavesALiveLinkAloneAndReconnectsAQuietOne) {
    testsupport::BusPeer peer;
    connectTo(peer);
    EXPECT_EQ(peer.connectionsAccepted(), 1);
    DATI_LAN_ARRIVATI = QStringLiteral("SI");
    LINEA_BUS_LAN->Timer3_Timer();
    EXPECT_TRUE(DATI_LAN_ARRIVATI.isEmpty());
    EXPECT_EQ(peer.connectionsAccepted(), 1) << "traffic seen: the link is alive";

    LINEA_BUS_LAN->Timer3_Timer();
    EXPECT_TRUE(waitFor([&] { return peer.connectionsAccepted() == 2; }));
    EXPECT_TRUE(LINEA_BUS_LAN->connected());
    EXPECT_EQ(PORTA_BUS, 100);
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("SI"));

    // After closing, a tick makes no new connection.
    CHIUDI_WEB();
    LINEA_BUS_LAN->Timer3_Timer();
    platform::waitMs(100);
    EXPECT_EQ(peer.connectionsAccepted(), 2) << "after closing, the watchdog does nothing";
}

// A lost connection is reported through the service handler as "NESSUNA CONNESSIONE" with false.
// The next tick reconnects before it returns and reports "CONNESSO" with true.
TEST_F(LanLinkTest, ADroppedConnectionIsShownOffLineAndTheWatchdogBringsItBack) {
    testsupport::BusPeer peer;
    connectTo(peer);
    QList<QPair<QString, bool>> shown;
    MONITOR_SERVICE = QStringLiteral("SI");
    setServiceLanState([&](const QString& text, bool up) { shown << qMakePair(text, up); });

    peer.dropConnection();
    ASSERT_TRUE(waitFor([] { return STATO_CONNESSIONE == QLatin1String("NESSUNA CONNESSIONE"); }));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), qMakePair(QStringLiteral("NESSUNA CONNESSIONE"), false));

    LINEA_BUS_LAN->Timer3_Timer();
    EXPECT_EQ(STATO_CONNESSIONE, QStringLiteral("CONNESSO"));
    EXPECT_EQ(shown.last(), qMakePair(QStringLiteral("CONNESSO"), true));
    EXPECT_EQ(peer.connectionsAccepted(), 2);
}

// With the peer refusing, the tick's reconnect fails. Both the service window and the port window
// show the link down, while the route settings stay for the next tick.
TEST_F(LanLinkTest, AReconnectThatFailsShowsTheLinkDownEverywhere) {
    testsupport::BusPeer peer;
    connectTo(peer);
    QList<QPair<QString, bool>> service;
    QStringList portWindow;
    MONITOR_SERVICE = QStringLiteral("SI");
    setServiceLanState([&](const QString& text, bool up) { service << qMakePair(text, up); });
    setPortWindowLanLabel([&](const QString& text, const QColor&) { portWindow << text; });

    peer.stopListening();  // the interface refuses from now on
    LINEA_BUS_LAN->Timer3_Timer();
    EXPECT_FALSE(LINEA_BUS_LAN->connected());
    EXPECT_EQ(STATO_CONNESSIONE, QStringLiteral("NESSUNA CONNESSIONE"));
    ASSERT_FALSE(service.isEmpty());
    EXPECT_EQ(service.last(), qMakePair(QStringLiteral("NESSUNA CONNESSIONE"), false));
    ASSERT_FALSE(portWindow.isEmpty());
    EXPECT_EQ(portWindow.last(), QStringLiteral("NESSUNA CONNESSIONE"));
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("SI")) << "the route stays for the next tick to try again";
    EXPECT_EQ(PORTA_BUS, 100);
    // The route is still the LAN, but with no connection nothing can be sent.
    EXPECT_FALSE(INVIA_SUL_BUS());
}

// Each case closes the link from a timer that runs inside the tick's waits, at a different point
// of the tick.
TEST_F(LanLinkTest, ClosingTheLinkDuringAWatchdogTickEndsTheTick) {
    // The installer's "CHIUDI " lands during the tick's first wait, during its second (the new
    // connection already made) or during its wait for a connection that never comes.
    struct Case {
        int closeAtMs;
        bool accepting;
    };
    for (const Case c : {Case{20, true}, Case{120, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.closeAtMs);
        testsupport::BusPeer peer;
        connectTo(peer);
        if (!c.accepting) peer.stopListening();
        QTimer::singleShot(c.closeAtMs, [] { CHIUDI_WEB(); });
        QElapsedTimer clock;
        clock.start();
        LINEA_BUS_LAN->Timer3_Timer();
        // The tick must return within a second of the close, not finish its wait.
        EXPECT_LT(clock.elapsed(), c.closeAtMs + 1000) << "the tick ended once the link was closed";
        const int accepted = peer.connectionsAccepted();
        platform::waitMs(300);
        // No connection is left open after the close, and later ticks add none.
        EXPECT_FALSE(LINEA_BUS_LAN->connected()) << "no connection is held that nothing reads";
        EXPECT_EQ(peer.connectionsAccepted(), accepted);
        EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("N0"));
        EXPECT_EQ(PORTA_BUS, 0);
        LINEA_BUS_LAN->Timer3_Timer();
        platform::waitMs(100);
        EXPECT_EQ(peer.connectionsAccepted(), accepted) << "the next tick does nothing";
    }
}

// With REPLICA_SU_BUS at -1, each byte from the LAN reaches the serial port unchanged. The traffic
// includes a NUL and 0xFF, hence its explicit length of 18.
TEST_F(LanLinkTest, LanTrafficIsRepeatedOnTheSerialBusWhenAsked) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer serialSide(pty);
    testsupport::mapComPorts(2, pty.slavePath());
    LINEA_BUS_SERIALE->setCommPort(2);
    ASSERT_TRUE(LINEA_BUS_SERIALE->setPortOpen(true)) << LINEA_BUS_SERIALE->lastError().toStdString();
    REPLICA_SU_BUS = -1;
    testsupport::BusPeer peer;
    connectTo(peer);
    const QByteArray traffic("x\0(2381234011F]OK\xff", 18);
    peer.sendRaw(traffic);
    ASSERT_TRUE(serialSide.waitForBytes(traffic.size()));
    EXPECT_EQ(serialSide.received(), traffic);
}

// Connecting from the port window to a refusing port takes at least 5 s, shows "Non risponde" and
// leaves the route closed. The window stays loaded afterwards.
TEST_F(LanLinkTest, AFailedConnectSaysSoAndThePortWindowStaysOpen) {
    testsupport::BusPeer peer;
    const QString deadPort = QString::number(peer.port());
    peer.stopListening();
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    auto* w = platform::Load<SERIALE>();
    w->control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("127.0.0.1"));
    w->control<QLineEdit>(QStringLiteral("Text2"))->setText(deadPort);
    QElapsedTimer clock;
    clock.start();
    w->Command8_Click();
    EXPECT_GE(clock.elapsed(), 5000);
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label32"))->text(), QStringLiteral("Non risponde"));
    EXPECT_EQ(STATO_CONNESSIONE, QStringLiteral("NESSUNA CONNESSIONE"));
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("N0"));
    EXPECT_EQ(PORTA_BUS, 0);
    platform::waitMs(200);
    EXPECT_EQ(platform::Loaded<SERIALE>(), w);

    // The same window then connects to a live interface and closes.
    testsupport::BusPeer live;
    w->control<QLineEdit>(QStringLiteral("Text2"))->setText(QString::number(live.port()));
    w->Command8_Click();
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label32"))->text(), QStringLiteral("connesso"));
    EXPECT_EQ(PORTA_BUS, 100);
    // The suffix set for the traffic log on connecting carries no '/' or ':'.
    EXPECT_FALSE(SUFFISSO_LOG_TRAFFICO.contains('/'));
    EXPECT_FALSE(SUFFISSO_LOG_TRAFFICO.contains(':'));
    platform::waitMs(250);
    EXPECT_EQ(platform::Loaded<SERIALE>(), nullptr);
}

// The port window shown modally by a window that needs the bus, closed 5 ms into its connect:
// the connect's outcome is the route's, and the window that went away is left alone.
TEST_F(LanLinkTest, ThePortWindowClosedWhileItConnectsLeavesItAlone) {
    // The window should be closed 5 ms into its connect, and the connect still lands the route on
    // the LAN.
    testsupport::BusPeer peer;
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    // By name: the connect waits for the name's look-up, so the close comes within it.
    store::PREFERENZE_ARRAY[2][0] = QStringLiteral("localhost");
    // The host and port the window connects to, here the peer's.
    store::PREFERENZE_ARRAY[3][0] = QString::number(peer.port());
    QPointer<SERIALE> shown;
    // Runs once MOSTRA_SERIALE has the window shown. It schedules the close for 5 ms later and
    // then clicks Command8, so the close lands inside the connect.
    QTimer::singleShot(0, [&] {
        SERIALE* w = platform::Loaded<SERIALE>();
        ASSERT_NE(w, nullptr);
        shown = w;
        QTimer::singleShot(5, w, [w] { w->close(); });
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command8")), Qt::LeftButton);
    });
    MOSTRA_SERIALE();
    EXPECT_EQ(platform::Loaded<SERIALE>(), nullptr);
    EXPECT_EQ(PORTA_BUS, 100);
    EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("SI"));
    EXPECT_EQ(STATO_CONNESSIONE, QStringLiteral("CONNESSO"));
    testsupport::processEvents();
    // The QPointer goes null only after events run: the window is deleted once its click handler
    // has returned, not during it.
    EXPECT_TRUE(shown.isNull()) << "released once its handler is over";
}

} // namespace
