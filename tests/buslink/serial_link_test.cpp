// The tool against the simulated bus interface on a pseudo-terminal: port search, frames out
// byte for byte, acknowledgements and frames back in.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/mdiform1.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/preferences.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/cpu_time.h"
#include "support/dialog_recorder.h"
#include "support/printers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace buslink;
using shell::SERIALE;

class SerialLink : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        ASSERT_TRUE(LINEA_BUS_SERIALE);
    }
    void TearDown() override {
        testsupport::resetRunState();
        testsupport::unmapComPorts();
    }
    static QString missing(int n) { return QStringLiteral("/nonexistent/ttyX%1").arg(n); }
    testsupport::DialogRecorder dialogs;
};

TEST_F(SerialLink, SearchFindsTheInterfaceOnItsComNumberAndFramesGoOutByteForByte) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer peer(pty);
    peer.addModule(QStringLiteral("5A10"), QStringLiteral("11"));
    // COM1 to COM4 name devices that are not there; COM5 is the interface.
    testsupport::mapComPorts({{1, missing(1)}, {2, missing(2)}, {3, missing(3)}, {4, missing(4)}, {5, pty.slavePath()}});

    auto* w = platform::Load<SERIALE>();
    w->Form_Activate();
    EXPECT_TRUE(w->control<QLabel>(QStringLiteral("Label4"))->text().contains(QStringLiteral("COM5")));
    EXPECT_FALSE(w->control<QFrame>(QStringLiteral("Frame1"))->isVisibleTo(w)) << "LAN panel in technician mode only";
    w->Command4_Click();

    EXPECT_EQ(PORTA_BUS, 5);
    EXPECT_EQ(STATO_PORTA, QStringLiteral("ON_LINE  su comm   5"));
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label1"))->text(), STATO_PORTA);
    ASSERT_TRUE(LINEA_BUS_SERIALE->PortOpen());
    QSerialPort& port = LINEA_BUS_SERIALE->port();
    EXPECT_TRUE(pty.slavePath().endsWith(port.portName()));
    EXPECT_EQ(port.baudRate(), 19200);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(peer.received(), QByteArray("ATE0\rABCD"));

    platform::waitMs(300);
    EXPECT_EQ(platform::Loaded<SERIALE>(), nullptr) << "the window closes 0.1 s after a find";

    // A frame written by the tool arrives at the peer exactly, and its "OK" comes back.
    peer.clearFrames();
    FRAME_DA_INVIARE = QStringLiteral("(35A106501]");
    AGGIUNGI_CHECKSUM();
    const QByteArray sent = FRAME_DA_INVIARE.toLatin1();
    INVIA_SUL_BUS();
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received(), sent);
    EXPECT_TRUE(peer.frames()[0].checksumOk);
    EXPECT_EQ(peer.eeprom(QStringLiteral("5A10"), QStringLiteral("65")), QStringLiteral("01"));
    for (int i = 0; i < 100 && RISPOSTA_OK != QLatin1String("OK"); ++i) platform::waitMs(5);
    EXPECT_EQ(RISPOSTA_OK, QStringLiteral("OK"));

    // Frames from the bus reach the windows waiting for them.
    QStringList seen;
    MONITOR_SERVICE = QStringLiteral("SI");
    setFrameHandler(FrameTarget::ServiceMonitor, [&](const ReceivedFrame& f) { seen << f.stringa; });
    FRAME_DA_INVIARE = QStringLiteral("[A5A100000]");
    AGGIUNGI_CHECKSUM();
    INVIA_SU_SERIALE();
    for (int i = 0; i < 100 && seen.isEmpty(); ++i) platform::waitMs(5);
    peer.sendEvent(QStringLiteral("5A10"), 3, 251);
    for (int i = 0; i < 100 && seen.size() < 2; ++i) platform::waitMs(5);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("85A10FF11]")));
    EXPECT_EQ(seen[1], testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("85A1003FB]")));
    EXPECT_EQ(VERIFICA_CHECKSUM(seen[0]), QString());
}

TEST_F(SerialLink, FirstAnsweringPortWinsAndSilentPortsAreClosedAgain) {
    testsupport::PseudoTerminal silent, first, second;
    ASSERT_TRUE(silent.valid() && first.valid() && second.valid());
    testsupport::BusPeer mute(silent), peer2(first), peer3(second);
    mute.setAnswersProbe(false);
    mute.sendRaw("");
    testsupport::mapComPorts({{1, silent.slavePath()}, {2, first.slavePath()}, {3, second.slavePath()}});
    auto* w = platform::Load<SERIALE>();
    w->Command4_Click();
    EXPECT_EQ(PORTA_BUS, 2);
    EXPECT_EQ(mute.received(), QByteArray("ATE0\rABCD")) << "COM1 was probed";
    EXPECT_EQ(peer3.received(), QByteArray()) << "COM3 is never opened";
    EXPECT_TRUE(LINEA_BUS_SERIALE->PortOpen());
}

TEST_F(SerialLink, NoInterfaceAnywhereLeavesTheToolOffLineWithTheWindowOpen) {
    testsupport::PseudoTerminal silent;
    testsupport::BusPeer mute(silent);
    mute.setAnswersProbe(false);
    testsupport::mapComPorts(7, silent.slavePath());
    auto* w = platform::Load<SERIALE>();
    w->Command4_Click();
    EXPECT_EQ(PORTA_BUS, 0);
    EXPECT_EQ(STATO_PORTA, QStringLiteral("OFF_LINE "));
    EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen());
    platform::waitMs(250);
    EXPECT_EQ(platform::Loaded<SERIALE>(), w) << "the window stays for another try";
}

// The installer gives up on a search and closes the window while a silent port is probed: the
// search stops there (no later port is opened) and the tool is off line, whatever was on line
// before.
TEST_F(SerialLink, ClosingTheWindowDuringTheSearchStopsIt) {
    const struct {
        const char* how;
        void (*close)(SERIALE*);
    } cases[] = {
        {"closed by the installer", [](SERIALE* w) { w->close(); }},
        {"unloaded by the program", [](SERIALE* w) { w->Unload(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::PseudoTerminal silent, later;
        ASSERT_TRUE(silent.valid() && later.valid());
        testsupport::BusPeer mute(silent), peer(later);
        mute.setAnswersProbe(false);
        testsupport::mapComPorts({{1, silent.slavePath()}, {2, later.slavePath()}});
        PORTA_BUS = 5;
        STATO_PORTA = QStringLiteral("ON_LINE  su comm   5");
        auto* w = platform::Load<SERIALE>();
        w->show();
        QPointer<SERIALE> p = w;
        // Closed at the first event the tool handles once the probe is written to the silent
        // port, which is within its 0.1 s wait however late a loaded machine gets there (a
        // fixed delay, or one waiting for the peer to read the probe, could fall after it).
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, w, [&, w] {
            if (PORTA_IN_PROVA != 1 || !LINEA_BUS_SERIALE->PortOpen()) return;
            watch.stop();
            c.close(w);
        });
        watch.start(0);
        w->Command4_Click();
        EXPECT_EQ(platform::Loaded<SERIALE>(), nullptr);
        EXPECT_EQ(PORTA_BUS, 0);
        EXPECT_EQ(STATO_PORTA, QStringLiteral("OFF_LINE "));
        EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen());
        // The probe reached the silent port; meanwhile anything written to the later port would
        // have reached its peer as well.
        EXPECT_TRUE(mute.waitForBytes(9));
        EXPECT_EQ(mute.received(), QByteArray("ATE0\rABCD"));
        EXPECT_EQ(peer.received(), QByteArray()) << "no port is tried once the window is gone";
        testsupport::processEvents();
        EXPECT_TRUE(p.isNull()) << "the window is released once the search is over";
    }
}

TEST_F(SerialLink, AnAnswerSplitAcrossReceiveEventsStillCounts) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    peer.setAnswersProbe(false);
    testsupport::mapComPorts(1, pty.slavePath());
    // The interface answers in two pieces: "AB" as the probe arrives, "CD" only once the tool
    // has taken "AB", so the two pieces always reach it in receive events of their own.
    peer.setProbeHandler([&] { peer.sendRaw("AB"); });
    int taken = 0;
    LINEA_BUS_SERIALE->setReceiver([&](int b) {
        RICEZIONE_SERIALE(b);
        if (++taken == 2) peer.sendRaw("CD");
    });
    auto* w = platform::Load<SERIALE>();
    w->Command4_Click();
    EXPECT_EQ(taken, 4);
    EXPECT_EQ(PORTA_BUS, 1) << LINEA_BUS_SERIALE->lastError().toStdString();
    LINEA_BUS_SERIALE->setReceiver(RICEZIONE_SERIALE);  // nothing of this test's is left to call
}

// A loaded machine holds the tool a while just after the interface answered, past the end of
// the wait: the answer came in time and still counts once the tool gets to it.
TEST_F(SerialLink, AnAnswerThatCameInTimeCountsAfterTheToolWasHeldUp) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    peer.setAnswersProbe(false);
    testsupport::mapComPorts(1, pty.slavePath());
    peer.setProbeHandler([&] {
        peer.sendRaw("ABCD");
        platform::spinMs(150);  // the window thread held, events unprocessed
    });
    platform::Load<SERIALE>()->Command4_Click();
    EXPECT_EQ(PORTA_BUS, 1);
    EXPECT_EQ(STATO_PORTA, QStringLiteral("ON_LINE  su comm   1"));
}

TEST_F(SerialLink, ReceivedCharactersKeepTheirOrderWhenAHandlerWaits) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    testsupport::mapComPorts(1, pty.slavePath());
    platform::Load<SERIALE>()->Command4_Click();
    ASSERT_EQ(PORTA_BUS, 1);
    QStringList seen;
    MONITOR_CLIMA = QStringLiteral("SI");
    setFrameHandler(FrameTarget::Climate, [&](const ReceivedFrame& f) {
        seen << f.stringa;
        platform::waitMs(20);  // a window busy with its frame while more characters arrive
    });
    QByteArray burst;
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        const QString f = testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("81234%1FB]").arg(i, 2, 16, QLatin1Char('0')).toUpper());
        burst += f.toLatin1();
        expected << f;
    }
    peer.sendRaw(burst);
    for (int i = 0; i < 200 && seen.size() < 20; ++i) platform::waitMs(10);
    EXPECT_EQ(seen, expected);
}

TEST_F(SerialLink, AVanishedInterfaceTakesTheToolOffLineAndLeavesTheProcessorIdle) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    testsupport::mapComPorts(4, pty.slavePath());
    platform::Load<SERIALE>()->Command4_Click();
    ASSERT_EQ(PORTA_BUS, 4);
    ASSERT_EQ(STATO_PORTA, QStringLiteral("ON_LINE  su comm   4"));

    peer.dropConnection();  // the interface unplugged mid-run
    FRAME_DA_INVIARE = QStringLiteral("(35A106501]");
    AGGIUNGI_CHECKSUM();
    INVIA_SUL_BUS();
    const double before = testsupport::processCpuSeconds();
    platform::waitMs(1000);
    const double used = testsupport::processCpuSeconds() - before;
    EXPECT_LT(used, 0.25) << "a one-second wait burnt " << used << " s of processor time";

    EXPECT_FALSE(LINEA_BUS_SERIALE->PortOpen());
    EXPECT_FALSE(LINEA_BUS_SERIALE->lastError().isEmpty());
    EXPECT_EQ(PORTA_BUS, 0);
    EXPECT_EQ(STATO_PORTA, QStringLiteral("OFF_LINE "));
    EXPECT_FALSE(INVIA_SUL_BUS());
    EXPECT_FALSE(LINEA_BUS_SERIALE->Output(QByteArray("ATE0")));

    // The interface plugged in again is found by a new search as before.
    testsupport::PseudoTerminal again;
    testsupport::BusPeer peer2(again);
    testsupport::mapComPorts(6, again.slavePath());
    platform::waitMs(150);
    platform::Load<SERIALE>()->Command4_Click();
    EXPECT_EQ(PORTA_BUS, 6);
    EXPECT_EQ(STATO_PORTA, QStringLiteral("ON_LINE  su comm   6"));
    EXPECT_TRUE(INVIA_SUL_BUS());
    EXPECT_TRUE(peer2.waitForFrames(1));
}

TEST_F(SerialLink, TextGoesOutInTheWesternCodePageOrNotAtAll) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    peer.setAnswersProbe(false);
    testsupport::mapComPorts(2, pty.slavePath());
    LINEA_BUS_SERIALE->setCommPort(2);
    ASSERT_TRUE(LINEA_BUS_SERIALE->setPortOpen(true));
    QByteArray row80to9F;
    for (int b = 0x80; b <= 0x9F; ++b) row80to9F += static_cast<char>(b);
    struct Case {
        QString text;
        QByteArray bytes;  // empty: refused
    };
    const Case cases[] = {
        {QStringLiteral("ATE0\r(1E600000055]") + QChar(0) + QLatin1Char('_'), QByteArray("ATE0\r(1E600000055]\0_", 20)},
        {QStringLiteral("àèéìòù°ÿ\u00A0"), QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9\xB0\xFF\xA0")},
        // The row where the code page parts from Latin-1, unused codes included.
        {QStringLiteral("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"), row80to9F},
        {QStringLiteral("x→y"), {}},
        {QStringLiteral("Āb"), {}},
        {QStringLiteral("a") + QChar(0x80), {}},  // a control character, not the euro sign
    };
    for (const Case& c : cases) {
        peer.clearFrames();
        const bool sent = LINEA_BUS_SERIALE->Output(c.text);
        LINEA_BUS_SERIALE->Output(QByteArray("#"));  // a marker: what came before it is all there is
        ASSERT_TRUE(peer.waitForBytes(static_cast<int>(c.bytes.size()) + 1));
        EXPECT_EQ(sent, !c.bytes.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(peer.received(), c.bytes + '#') << c.text.toStdString();
    }
}

TEST_F(SerialLink, TechnicianModeShowsTheLanPanelAndABadAddressIsSaidOutLoud) {
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    store::PREFERENZE_ARRAY[2][0] = QStringLiteral("127.0.0.9");
    store::PREFERENZE_ARRAY[3][0] = QStringLiteral("5001");
    auto* w = platform::Load<SERIALE>();
    EXPECT_TRUE(w->control<QFrame>(QStringLiteral("Frame1"))->isVisibleTo(w));
    w->Form_Activate();
    EXPECT_EQ(w->control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("127.0.0.9")) << "prefilled from the project";
    EXPECT_EQ(w->control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("5001"));
    PORTA_BUS = 3;
    COLLEGATO_IN_RETE = QStringLiteral("N0");
    for (const auto& [host, port] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("127.0.0.1"), QString()}, {QStringLiteral("127.0.0.1"), QStringLiteral("80x")},
             {QStringLiteral("127.0.0.1"), QStringLiteral("70000")}, {QString(), QStringLiteral("5000")}}) {
        dialogs.clear();
        w->control<QLineEdit>(QStringLiteral("Text1"))->setText(host);
        w->control<QLineEdit>(QStringLiteral("Text2"))->setText(port);
        w->Command8_Click();
        ASSERT_EQ(dialogs.messages().size(), 1) << host.toStdString() << ":" << port.toStdString();
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(QStringLiteral("Indirizzo o porta di rete non validi")));
        EXPECT_EQ(PORTA_BUS, 3) << "the route is left as it was";
        EXPECT_EQ(COLLEGATO_IN_RETE, QStringLiteral("N0"));
    }
    platform::waitMs(200);
    EXPECT_EQ(platform::Loaded<SERIALE>(), w);
}

} // namespace
