// The "AUTOSELECT" tick box with the bus interface on a pseudo-terminal, with none, and with a
// port already known.

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "linkeditor/autoselect.h"
#include "linkeditor/editor_state.h"
#include "platform/waits.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

namespace {

using namespace linkeditor;

class Autoselect : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        store::ITALIANO();
        buslink::PORTA_BUS = 0;
        FILTRO_INCLUDI_COMANDI = QStringLiteral("cucina");
        FILTRO_RICERCA = QStringLiteral("00B1");
        // Every port window shown is counted and handed to `finestra`, which must close it.
        QObject::connect(&sorveglia_, &QTimer::timeout, [this] {
            shell::SERIALE* w = platform::Loaded<shell::SERIALE>();
            if (!w || !w->isVisible() || w == ultima_) return;
            ultima_ = w;
            ++finestre;
            if (finestra) finestra(w);
        });
        sorveglia_.start(20);
    }
    void TearDown() override {
        sorveglia_.stop();
        testsupport::resetRunState();
        testsupport::unmapComPorts();
    }

    int finestre = 0;
    std::function<void(shell::SERIALE*)> finestra;
    testsupport::DialogRecorder dialogs;

private:
    QTimer sorveglia_;
    QPointer<shell::SERIALE> ultima_;
};

TEST_F(Autoselect, TheInterfaceFoundOnAPseudoTerminal) {
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    testsupport::BusPeer peer(pty);
    testsupport::mapComPorts(5, pty.slavePath());
    // The installer starts the search; the window closes itself once the port is found. The
    // search gives the interface 100 ms to answer, which a loaded machine can let pass before the
    // peer's side of the line is served: search again, and close the window if all fail.
    finestra = [](shell::SERIALE* w) {
        const QPointer<shell::SERIALE> finestra(w);
        for (int tentativo = 0; tentativo < 5 && finestra && buslink::PORTA_BUS == 0; ++tentativo) finestra->Command4_Click();
        if (finestra && buslink::PORTA_BUS == 0) finestra->close();
    };

    const StatoAutoselect s = Check3_Click(true);
    EXPECT_EQ(finestre, 1);
    EXPECT_TRUE(s.spuntato);
    EXPECT_EQ(s.etichetta, store::TESTOL[61] + QStringLiteral(" 5"));
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("SI"));
    EXPECT_TRUE(s.filtriSvuotati);
    EXPECT_EQ(FILTRO_INCLUDI_COMANDI, QString());
    EXPECT_EQ(FILTRO_RICERCA, QString());

    // Cleared: the flag goes, the port stays shown; no window.
    const StatoAutoselect c = Check3_Click(false);
    EXPECT_FALSE(c.spuntato);
    EXPECT_EQ(c.etichetta, store::TESTOL[61] + QStringLiteral(" 5"));
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));
    EXPECT_EQ(finestre, 1);
}

TEST_F(Autoselect, NoInterfaceUndoesTheTick) {
    testsupport::mapComPorts(5, QStringLiteral("/nonexistent/ttyX5"));
    finestra = [](shell::SERIALE* w) {
        w->Command4_Click();
        // Nothing found: the installer closes the port window.
        w->close();
    };
    const StatoAutoselect s = Check3_Click(true);
    EXPECT_EQ(finestre, 1) << "the port window is shown once";
    EXPECT_FALSE(s.spuntato);
    EXPECT_EQ(s.etichetta, store::TESTOL[62]);
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));
    EXPECT_EQ(buslink::PORTA_BUS, 0);
    platform::waitMs(60);
    EXPECT_EQ(finestre, 1);
}

TEST_F(Autoselect, APortAlreadyKnown) {
    struct Caso {
        int porta;
        bool spunta;
        const char* etichetta;
        const char* flag;
    } casi[] = {{3, true, " 3", "SI"}, {100, true, " 100", "SI"}, {3, false, " 3", "N0"}};
    for (const Caso& c : casi) {
        buslink::PORTA_BUS = c.porta;
        FILTRO_INCLUDI_COMANDI.clear();
        FILTRO_RICERCA.clear();
        const StatoAutoselect s = Check3_Click(c.spunta);
        EXPECT_EQ(s.spuntato, c.spunta);
        EXPECT_EQ(s.etichetta, store::TESTOL[61] + QString::fromLatin1(c.etichetta));
        EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QString::fromLatin1(c.flag));
        EXPECT_FALSE(s.filtriSvuotati);
    }
    buslink::PORTA_BUS = 0;
    const StatoAutoselect s = Check3_Click(false);
    EXPECT_EQ(s.etichetta, store::TESTOL[62]) << "cleared without a port: no window, off line";
    platform::waitMs(60);
    EXPECT_EQ(finestre, 0);
}

} // namespace
