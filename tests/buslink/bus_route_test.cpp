// What both routes to the bus, the serial interface on a pseudo-terminal and the LAN link to a
// loopback server, must do alike: hand over every received character while a frame handler
// waits, and tell the sender whether a frame went out.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/printers.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace buslink;
using shell::SERIALE;

// The route the fixture opens; the suite is instantiated once for each value, so every test below
// runs over the serial port and again over the LAN link.
enum class Route { Serial, Lan };

// SetUp opens the chosen route against a BusPeer and clears the peer's record, so each test sees
// only its own frames. TearDown closes both routes whichever one was open.
class BusRoute : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        ASSERT_TRUE(LINEA_BUS_SERIALE && LINEA_BUS_LAN);
        // Serial: COM port 1 is mapped to the pseudo-terminal's slave and the port window's
        // Command4 is clicked; the test then requires PORTA_BUS to read 1.
        if (GetParam() == Route::Serial) {
            pty_ = std::make_unique<testsupport::PseudoTerminal>();
            ASSERT_TRUE(pty_->valid());
            peer_ = std::make_unique<testsupport::BusPeer>(*pty_);
            testsupport::mapComPorts(1, pty_->slavePath());
            platform::Load<SERIALE>()->Command4_Click();
            ASSERT_EQ(PORTA_BUS, 1);
        } else {
            // LAN: the peer listens on loopback, and COLLEGATO_IN_RETE is put back to "N0" before
            // COLLEGA_WEB, which must succeed.
            peer_ = std::make_unique<testsupport::BusPeer>();
            INDIRIZZO_IP = QStringLiteral("127.0.0.1");
            PORTA_IP = QString::number(peer_->port());
            COLLEGATO_IN_RETE = QStringLiteral("N0");
            ASSERT_TRUE(COLLEGA_WEB());
        }
        platform::waitMs(150);  // the port window's closing tick
        // Whatever the peer saw while the route opened is dropped, so the counts and byte
        // comparisons in the tests start from zero.
        peer_->clearFrames();
    }
    void TearDown() override {
        CHIUDI_WEB();
        testsupport::resetRunState();
        // The peer goes before the pseudo-terminal it was built on, the reverse of their
        // construction.
        peer_.reset();
        pty_.reset();
        testsupport::unmapComPorts();
    }
    // The n-th event frame: n as two upper-case hex digits inside "81234..FB]", completed with '('
    // and its checksum; n = 2 gives the body "8123402FB]".
    static QString event(int n) {
        return testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("81234%1FB]").arg(n, 2, 16, QLatin1Char('0')).toUpper());
    }
    std::unique_ptr<testsupport::PseudoTerminal> pty_;
    std::unique_ptr<testsupport::BusPeer> peer_;
    testsupport::DialogRecorder dialogs;
};

TEST_P(BusRoute, FramesArrivingWhileAHandlerWaitsAreDispatchedDuringThatWaitInOrder) {
    struct Seen {
        QString frame;
        bool duringWait;
    };
    QList<Seen> seen;
    bool waiting = false;
    bool lanTrafficSeen = false;  // what keeps the LAN watchdog from dropping a live link
    MONITOR_SERVICE = QStringLiteral("SI");
    setFrameHandler(FrameTarget::ServiceMonitor, [&](const ReceivedFrame& f) {
        seen.append({f.stringa, waiting});
        // Only the first call waits; later frames are just recorded, otherwise each nested
        // dispatch would wait a second of its own.
        if (seen.size() > 1) return;
        // The first frame's handler waits a second; the bus goes on talking 50 ms into it.
        QTimer::singleShot(50, [&] { peer_->sendRaw((event(2) + event(3) + event(4)).toLatin1()); });
        // Cleared before the wait, so afterwards it shows whether traffic arriving during the wait
        // set it to "SI".
        DATI_LAN_ARRIVATI.clear();
        waiting = true;
        platform::waitMs(1000);
        waiting = false;
        lanTrafficSeen = DATI_LAN_ARRIVATI == QLatin1String("SI");
    });
    peer_->sendRaw(event(1).toLatin1());
    // Done only when all four frames are in and the outer handler has returned.
    platform::waitUntil(3000, [&] { return seen.size() >= 4 && !waiting; });
    platform::waitMs(100);  // nothing more may come
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].frame, event(1));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(seen[i].frame, event(i + 1)) << "in arrival order";
        EXPECT_TRUE(seen[i].duringWait) << "frame " << i + 1 << " waited for the handler to return";
    }
    // Only the LAN route marks arriving traffic in DATI_LAN_ARRIVATI.
    EXPECT_EQ(lanTrafficSeen, GetParam() == Route::Lan);
}

TEST_P(BusRoute, SendingTellsWhetherTheFrameWentOut) {
    FRAME_DA_INVIARE = QStringLiteral("(35A106501]");
    AGGIUNGI_CHECKSUM();
    const QByteArray frame = FRAME_DA_INVIARE.toLatin1();
    // The peer must receive exactly the completed frame, lead-in and NUL included.
    EXPECT_TRUE(INVIA_SUL_BUS());
    ASSERT_TRUE(peer_->waitForFrames(1));
    EXPECT_EQ(peer_->received(), frame);

    // The far side goes away (the interface unplugged, the LAN interface dropping us).
    peer_->dropConnection();
    // Each route reports the loss through its own state: the serial port closes, the LAN link
    // disconnects.
    const bool noticed = platform::waitUntil(2000, [&] {
        return GetParam() == Route::Serial ? !LINEA_BUS_SERIALE->PortOpen() : !LINEA_BUS_LAN->connected();
    });
    ASSERT_TRUE(noticed);
    EXPECT_FALSE(INVIA_SUL_BUS());

    // And the installer closing the route leaves nothing to write on either.
    CHIUDI_WEB();
    // With both routes closed, neither the general sender nor the serial one has anything to write
    // on.
    LINEA_BUS_SERIALE->Close();
    EXPECT_FALSE(INVIA_SUL_BUS());
    EXPECT_FALSE(INVIA_SU_SERIALE());
}

TEST_P(BusRoute, TheKeepAliveLeavesAWaitingFrameIntactAndTheClosingBroadcastGoesOutOnTheRoute) {
    FRAME_DA_INVIARE = QStringLiteral("(35A106501]");
    // INVIA_ZITTO sends the keep-alive without touching FRAME_DA_INVIARE, so a frame already
    // prepared still goes out as it was.
    EXPECT_TRUE(INVIA_ZITTO());
    EXPECT_EQ(FRAME_DA_INVIARE, QStringLiteral("(35A106501]")) << "the frame waiting to go is untouched";
    AGGIUNGI_CHECKSUM();
    const QByteArray frame = FRAME_DA_INVIARE.toLatin1();
    EXPECT_TRUE(INVIA_SUL_BUS());
    EXPECT_TRUE(INVIA_FINE_ZITTO());
    // 17 bytes each: "00", the 13-character frame, a NUL, then '_'.
    const QByteArray zitto("00(1E600000055]\0_", 17), fine("00(366000000AA]\0_", 17);
    ASSERT_TRUE(peer_->waitForBytes(17 + frame.size() + 17));
    EXPECT_EQ(peer_->received(), zitto + frame + fine);
    // frameTexts holds each frame without its lead-in and NUL; mid(2, size - 3) strips both from
    // the completed frame.
    EXPECT_EQ(peer_->frameTexts(), (QStringList{QStringLiteral("(1E600000055]"), QString::fromLatin1(frame.mid(2, frame.size() - 3)),
                                                QStringLiteral("(366000000AA]")}));
    for (const auto& f : peer_->frames()) EXPECT_TRUE(f.checksumOk) << f.text.toStdString();

    peer_->dropConnection();
    ASSERT_TRUE(platform::waitUntil(2000, [&] {
        return GetParam() == Route::Serial ? !LINEA_BUS_SERIALE->PortOpen() : !LINEA_BUS_LAN->connected();
    }));
    // Once the far side is gone, both broadcasts report failure.
    EXPECT_FALSE(INVIA_ZITTO());
    EXPECT_FALSE(INVIA_FINE_ZITTO());
}

// Names the two instances for the test output.
INSTANTIATE_TEST_SUITE_P(BothRoutes, BusRoute, ::testing::Values(Route::Serial, Route::Lan),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             return info.param == Route::Serial ? "Serial" : "Lan";
                         });

} // namespace
