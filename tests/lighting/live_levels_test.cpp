// The effect editor's live levels against the simulated bus on a pseudo-terminal: the slider and
// the colour field send the exact level frames the output's cells take, only while the serial
// port is open and never over the LAN link, with the pause before each frame on an injected
// clock (the peer runs on the test's thread and reads a move's frames in one batch).

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "lighting/avanzate.h"
#include "lighting/lighting_core.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/modal.h"
#include "platform/waits.h"
#include "simbus/bus_peer.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

using lighting::AVANZATE;
using testsupport::BusPeer;

namespace {

// SetUp and every case of the dimmer test give all three RGB records this same record, so a level
// from one test or case cannot leak into the next; field 3 is the one the RGB test sets per
// channel.
const links::CanaleRgb kNuovo = {"0", "1", "5", "229", "1", "10", "0", "0", "00000000", "00000000", "0"};

// BusPeer builds the whole frame from the '(' lead and the body, so each expectation states only
// the body.
QString corpo(const QString& senzaChecksum) { return BusPeer::frameWithChecksum(QLatin1Char('('), senzaChecksum); }

// Counts the pauses and lets them pass at once.
class OrologioContato : public lighting::Orologio {
public:
    std::chrono::steady_clock::time_point ora() override { return t; }
    // Each pause is logged and then added to t, so ora() moves on as if the wait had passed while
    // the test never blocks.
    void dormi(std::chrono::nanoseconds quanto) override {
        sonni.push_back(quanto);
        t += quanto;
    }
    std::chrono::steady_clock::time_point t{};
    std::vector<std::chrono::nanoseconds> sonni;
};

class LiveLevels : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        rete = std::make_unique<BusPeer>();
        testsupport::mapComPorts(5, pty.slavePath());
        buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
        buslink::PORTA_IP = QString::number(rete->port());
        lighting::setOrologio(&orologio);
        links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = kNuovo;
    }
    void TearDown() override {
        // The clock pointer is cleared before the fixture member it points at is destroyed.
        lighting::setOrologio(nullptr);
        buslink::CHIUDI_WEB();
        testsupport::resetRunState();
        peer.reset();
        rete.reset();
        testsupport::unmapComPorts();
    }
    // Port 5 is always opened and set as PORTA_BUS, then closed when a closed port is wanted. The
    // wait and clearFrames keep what the peer read during opening out of the counts.
    void seriale(bool aperta) {
        buslink::LINEA_BUS_SERIALE->setCommPort(5);
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
        buslink::PORTA_BUS = 5;
        if (!aperta) buslink::LINEA_BUS_SERIALE->Close();
        platform::waitMs(20);
        peer->clearFrames();
    }
    void uscita(const char* tipologia, int opzione, const char* out) {
        linkeditor::TIPOLOGIA_UTILIZZATORE = QString::fromLatin1(tipologia);
        linkeditor::TIPO_OPZIONE_LINK = opzione;
        links::LINK_OUT_RX = QString::fromLatin1(out);
        // The 12AB in this identifier is the 12AB in every expected frame and EEPROM lookup.
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/") + links::LINK_OUT_RX;
    }
    void apri(const std::function<void(AVANZATE*)>& fai) {
        AVANZATE* w = platform::Load<AVANZATE>();
        platform::MostraModale(w, [&] {
            fai(w);
            // The checks run inside the modal call; Command4 is clicked only while the form is
            // still loaded.
            if (platform::Loaded<AVANZATE>()) QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        });
    }
    // The frames the peer read since the last call, as texts.
    QStringList letti(int attesi) {
        // Even when no frames are expected it waits 200 ms, so a stray frame still has time to
        // arrive and fail the comparison.
        peer->waitForFrames(attesi, attesi ? 2000 : 200);
        const QStringList t = peer->frameTexts();
        peer->clearFrames();
        return t;
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    std::unique_ptr<BusPeer> rete;
    OrologioContato orologio;
    testsupport::DialogRecorder dialogs;
};

TEST_F(LiveLevels, RgbSliderAndColourFieldSendEachChannelsLevel) {
    seriale(true);
    uscita("RGB", 3, "1");
    links::CANALE_RGB_1[3] = QStringLiteral("255");
    links::CANALE_RGB_2[3] = links::CANALE_RGB_3[3] = QStringLiteral("0");
    apri([&](AVANZATE* w) {
        EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Check3"))->isVisibleTo(w)) << "a port is open";
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Picture2(1)")), Qt::LeftButton);
        auto* slider = w->control<QSlider>(QStringLiteral("Slider1"));
        // A setting of 50 scales each channel's field 3: the channel holding 255 sends 7F (127),
        // and the two holding 0 send 00, one frame per channel in channel order.
        slider->setValue(-50);
        EXPECT_EQ(letti(3), (QStringList{corpo("312AB017F]"), corpo("312AB0200]"), corpo("312AB0300]")}));
        EXPECT_EQ(orologio.sonni, std::vector<std::chrono::nanoseconds>(3, std::chrono::milliseconds(10)));
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Frame8")), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Picture2(2)")), Qt::LeftButton);
        auto* campo = w->control<QWidget>(QStringLiteral("Picture1"));
        QTest::mouseMove(campo, QPoint(20, 60));  // 300, 900 twips: 55, 255, 255
        // No lead-in on the line: the bytes are the three frames, each with its NUL.
        const QByteArray atteso = (corpo("312AB0137]") + QChar(0) + corpo("312AB02FF]") + QChar(0) + corpo("312AB03FF]") + QChar(0)).toLatin1();
        // These checks read the raw line, so they confirm nothing precedes the first frame; the
        // peer also stores each level under the cell its frame names, so cell 01 holds 37 (55) and
        // cell 03 holds FF.
        ASSERT_TRUE(peer->waitForBytes(atteso.size()));
        EXPECT_EQ(peer->received(), atteso);
        EXPECT_EQ(peer->eeprom(QStringLiteral("12AB"), QStringLiteral("01")), QStringLiteral("37"));
        EXPECT_EQ(peer->eeprom(QStringLiteral("12AB"), QStringLiteral("03")), QStringLiteral("FF"));
        QTest::mouseMove(campo, QPoint(20, 60));  // the same place again: nothing
        // Reading the raw bytes left the frame list holding the first move's three frames; a
        // fourth would mean the repeated position was sent again.
        EXPECT_TRUE(letti(0).size() == 3) << "the three frames of the first move only";
    });
    EXPECT_TRUE(rete->frames().isEmpty());
}

TEST_F(LiveLevels, DimmerSendsItsOwnChannelOnlyWhileTheSerialPortIsOpen) {
    struct Caso {
        const char* why;
        const char* out;
        bool aperta;
        bool lan;
        QStringList frames;
        int messaggi;
    } casi[] = {
        {"output 2, port open", "2", true, false, {corpo("312AB027F]")}, 0},
        {"port closed", "2", false, false, {}, 0},
        {"the LAN link is the route, serial closed", "2", false, true, {}, 0},
        {"output 12: no one-digit cell, said once", "12", true, false, {}, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.why);
        seriale(c.aperta);
        if (c.lan) {
            // The LAN link becomes the route while the serial port is closed, so no route may
            // carry a level.
            ASSERT_TRUE(buslink::COLLEGA_WEB());
        }
        uscita("DIMMER", 1, c.out);
        links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = kNuovo;
        orologio.sonni.clear();
        dialogs.clear();
        rete->clearFrames();
        apri([&](AVANZATE* w) {
            QTest::mouseClick(w->control<QWidget>(QStringLiteral("Picture2(1)")), Qt::LeftButton);
            auto* slider = w->control<QSlider>(QStringLiteral("Slider1"));
            // An open port on output 2 sends 7F and then 66 to cell 02; output 12 sends nothing
            // and raises one message naming it.
            slider->setValue(-50);
            slider->setValue(-40);
        });
        QStringList attesi = c.frames;
        if (!attesi.isEmpty()) attesi << corpo("312AB0266]");  // 40 % of 255 is 102
        EXPECT_EQ(letti(static_cast<int>(attesi.size())), attesi);
        EXPECT_EQ(orologio.sonni.size(), static_cast<size_t>(attesi.size())) << "a pause only before a frame";
        EXPECT_EQ(dialogs.messages().size(), c.messaggi);
        if (c.messaggi) {
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_LIVELLO_SENZA_CELLA).arg(QStringLiteral("12")));
        }
        // The wait gives a late LAN frame time to reach rete before the check.
        platform::waitMs(50);
        EXPECT_TRUE(rete->frames().isEmpty());
        // Closing the LAN link after every case lets the next case start with the serial port as
        // the only route.
        buslink::CHIUDI_WEB();
    }
}

} // namespace
