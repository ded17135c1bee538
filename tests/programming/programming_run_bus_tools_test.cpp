// The bus tools during a programming run: the service window opened from "Monitor di linea"
// before "Start Tutto" would let the installer move the route the run programs through. The
// run on the real clock, the serial interface on a pseudo-terminal and the LAN link on a
// loopback peer.

#include "programming_run_fixture.h"

#include "service/service_window.h"
#include "store/startup_state.h"
#include "store/texts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

namespace {

using programmingtest::RunFixture;
using testsupport::BusPeer;

class BusTools : public RunFixture {
protected:
    void TearDown() override {
        platform::Unload<service::SERVICE>();
        RunFixture::TearDown();
    }
    service::SERVICE* openService() {
        QTest::mouseClick(window->control<QWidget>(QStringLiteral("LabelMon")), Qt::LeftButton);
        return platform::Loaded<service::SERVICE>();
    }
    static void type(service::SERVICE* s, const char* box, const QString& text) {
        auto* t = s->control<QLineEdit>(QString::fromLatin1(box));
        t->clear();
        QTest::keyClicks(t, text);
    }
    // The frames a peer took, as sent.
    static QStringList texts(const BusPeer& p) {
        QStringList out;
        for (const auto& f : p.frames()) out << f.text;
        return out;
    }
};

// The technician's LAN panel of a service window opened before the run, clicked while the run
// goes on: "CHIUDI " on the LAN link the run programs through, "Connetti" while it programs
// through the serial interface. The run starts by unloading the service window, so every frame
// of the run, the closing broadcast included, goes out on the route it started on.
TEST_F(BusTools, TheServiceWindowOpenBeforeARunCannotMoveTheRouteDuringIt) {
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    module(1, QStringLiteral("5A1034"), QStringLiteral("Pg"), QStringLiteral("Cucina"));  // type 34: no reset
    link(1, QStringLiteral("5A1034/9"), QStringLiteral("5A1001100010000000000FB0900000000"));
    const struct {
        const char* what;
        bool overLan;          // the run starts on the LAN link
        const char* button;    // clicked during the run
    } cases[] = {
        {"CHIUDI  on the LAN link", true, "Command23"},
        {"Connetti on the serial interface", false, "Command22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BusPeer lan;
        service::SERVICE* s = openService();
        ASSERT_NE(s, nullptr);
        type(s, "Text7", QStringLiteral("127.0.0.1"));
        type(s, "Text8", QString::number(lan.port()));
        if (c.overLan) {
            QTest::mouseClick(s->control<QPushButton>(QStringLiteral("Command22")), Qt::LeftButton);
            ASSERT_TRUE(buslink::lanIsRoute());
        }
        peer->clearFrames();
        sql(QStringLiteral("UPDATE attive SET Modificato = 'Pg'"));
        // The installer's click while the run waits for its first frame's answer.
        BusPeer& route = c.overLan ? lan : *peer;
        bool clicked = false;
        route.setAckDelayFor([&](const testsupport::PeerFrame&) {
            if (!std::exchange(clicked, true))
                QTimer::singleShot(0, [&] {
                    if (auto* open = platform::Loaded<service::SERVICE>())
                        QTest::mouseClick(open->control<QPushButton>(QString::fromLatin1(c.button)), Qt::LeftButton);
                });
            return 0;
        });
        QTest::mouseClick(window->control<QWidget>(QStringLiteral("Image1")), Qt::LeftButton);
        platform::waitMs(50);

        EXPECT_TRUE(clicked);
        EXPECT_EQ(platform::Loaded<service::SERVICE>(), nullptr) << "the run unloads the service window";
        const QStringList onRoute = texts(route);
        ASSERT_FALSE(onRoute.isEmpty());
        EXPECT_EQ(onRoute.last(), QStringLiteral("(366000000AA]")) << "the closing broadcast on the route the run started on";
        EXPECT_EQ(texts(c.overLan ? *peer : lan), QStringList()) << "nothing on the other route";
        EXPECT_EQ(lan.connectionsAccepted(), c.overLan ? 1 : 0);
        EXPECT_EQ(buslink::lanIsRoute(), c.overLan);
        EXPECT_EQ(text("Label22"), store::TESTOL[60]);
        route.setAckDelayFor(nullptr);
        buslink::CHIUDI_WEB();
        buslink::PORTA_BUS = 1;
    }
}

} // namespace
