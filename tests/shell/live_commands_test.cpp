// The live test commands and the common frame sender against the simulated bus: one table of
// calls and the frames each leaves on the serial interface (a pseudo-terminal) and on the LAN
// link (a loopback server), the going-on-line question, the routes that are closed or down, a
// programming run under way, the pace of the level frames, and the module editor's double-clicks
// and slider through the senders the main frame registers, byte for byte.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/live_tests.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/live_commands.h"
#include "shell/mdiform1.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/port_window.h"
#include "support/tool_writes.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using shell::EsitoInvio;
using store::TESTOL;
using testsupport::BusPeer;

namespace {

// The going-on-line question's title, compared verbatim, spaces included.
const QString kTitolo = QStringLiteral("           T o r m a l ");
// Sixteen '0' characters that close every direct-command frame after its point and value bytes.
const QString kZeri = QString(16, QLatin1Char('0'));

// A frame text ("(" + kind + address + payload + "]") as the modules check it: with its checksum.
QString conChecksum(const QString& frame) { return BusPeer::frameWithChecksum(frame.at(0), frame.mid(1)); }
// And as the line carries it.
QByteArray sulFilo(const QString& frame) { return "00" + conChecksum(frame).toLatin1() + '\0'; }

// The states via() sets up before a call. Each names a combination of serial port and LAN link
// state, not only the route a frame should take.
enum class Rotta {
    Nessuna,        // off line
    Seriale,        // the serial interface on COM5
    Rete,           // the LAN link, serial port closed
    Entrambe,       // serial port open, LAN link the route
    SerialeChiusa,  // the route says COM5, its port is closed
    ReteGiu,        // the LAN link is the route and has dropped
};

// Both ends of the bus: the peer on the serial line and the one behind the LAN link.
class BusEnds {
protected:
    // Starts one peer on the pseudo-terminal and one LAN peer on a loopback port. It then maps
    // COM5 to the terminal's slave path and points the LAN address and port at that peer, so the
    // code under test opens these ends.
    void apri() {
        ASSERT_TRUE(pty.valid());
        seriale = std::make_unique<BusPeer>(pty);
        rete = std::make_unique<BusPeer>();
        testsupport::mapComPorts(5, pty.slavePath());
        buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
        buslink::PORTA_IP = QString::number(rete->port());
    }
    // Undoes apri. The LAN link is closed and the run state reset while both peers still exist,
    // and the COM mapping is removed last.
    void chiudi() {
        buslink::CHIUDI_WEB();
        testsupport::resetRunState();
        seriale.reset();
        rete.reset();
        testsupport::unmapComPorts();
    }
    // Every case starts from both links closed, so no earlier route lingers. The steps below open
    // only what the named route needs.
    void via(Rotta r) {
        buslink::CHIUDI_WEB();
        buslink::LINEA_BUS_SERIALE->Close();
        if (r == Rotta::Seriale || r == Rotta::Entrambe || r == Rotta::SerialeChiusa) {
            buslink::LINEA_BUS_SERIALE->setCommPort(5);
            ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
            buslink::PORTA_BUS = 5;
        }
        if (r == Rotta::Rete || r == Rotta::Entrambe || r == Rotta::ReteGiu) {
            ASSERT_TRUE(buslink::COLLEGA_WEB());
        }
        // SerialeChiusa first opens COM5 and records PORTA_BUS = 5 so that COM5 is the route, then
        // closes the port underneath it.
        if (r == Rotta::SerialeChiusa) buslink::LINEA_BUS_SERIALE->Close();
        // ReteGiu connects and then has the peer drop the connection. It waits up to 5000 ms for
        // the link to see the drop, and checks that the LAN is still the route.
        if (r == Rotta::ReteGiu) {
            rete->dropConnection();
            ASSERT_TRUE(platform::waitUntil(5000, [] { return !buslink::LINEA_BUS_LAN->connected(); }));
            ASSERT_TRUE(buslink::lanIsRoute());
        }
        // A short pause lets any connection traffic arrive, and then both peers forget it, so each
        // case counts only its own call's bytes.
        platform::waitMs(20);
        seriale->clearFrames();
        rete->clearFrames();
    }

    testsupport::PseudoTerminal pty;
    // These are unique_ptrs so that chiudi can destroy the peers before the ports are unmapped.
    std::unique_ptr<BusPeer> seriale;
    std::unique_ptr<BusPeer> rete;
};

// The main frame is started before the bus ends are opened.
class LiveCommands : public ::testing::Test, public BusEnds {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        apri();
    }
    // Several tests set PROGRAMMAZIONE_IN_CORSO, so TearDown clears it before closing the links.
    void TearDown() override {
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        chiudi();
    }
    // Records every message box shown and supplies the answers queued for them.
    testsupport::DialogRecorder dialogs;
};

TEST_F(LiveCommands, TheFramesOfEachCallOnEachRoute) {
    // The going-on-line question, written as prompt, '|' and title, in the same form the loop
    // builds from each recorded message.
    const QString domanda = TESTOL[38] + QStringLiteral("\r\n\r\n") + TESTOL[311] + QLatin1Char('|') + kTitolo;
    // These factories return closures, so each row's call runs only after via() has set its route.
    // punto builds the module code as 1A2B followed by the type.
    auto punto = [](const char* tipo, int livello, const char* canale) {
        return [=] {
            const QString t = QString::fromLatin1(tipo);
            return shell::PROVA_PUNTO(QStringLiteral("1A2B") + t, t, livello, QString::fromLatin1(canale));
        };
    };
    auto stringa = [](const char* frame) {
        return [=] {
            buslink::FRAME_DA_INVIARE = QString::fromLatin1(frame);
            return shell::INVIA_STRINGA_CORRENTE();
        };
    };
    // All the output, input and direct calls address module 1A2B11, which is why 1A2B appears in
    // each expected frame.
    const QString modulo = QStringLiteral("1A2B11");
    auto uscita = [=](int n, const char* stato) { return [=] { return shell::PROVA_USCITA(modulo, n, QString::fromLatin1(stato)); }; };
    auto livello = [=](const char* ingresso, int v) {
        return [=] { return shell::PROVA_LIVELLO(modulo, QString::fromLatin1(ingresso), v); };
    };
    auto diretto = [=](const char* p, const char* v) {
        return [=] { return shell::PROVA_COMANDO_DIRETTO(modulo, QString::fromLatin1(p), QString::fromLatin1(v)); };
    };
    // The expected frames follow a pattern. Output n uses the mask 1 << (n-1), with 0x80 added to
    // switch it off: output 3 on gives 04 and output 1 off gives 81. Inputs, channels and levels
    // are two hex digits, so input 12 at 251 gives 0CFB. An address or level outside 0..255 is
    // written 00, as level 300 and direct command 300 show.
    struct Caso {
        const char* nome;
        Rotta rotta;
        std::function<EsitoInvio()> chiamata;
        EsitoInvio esito;
        QString suSeriale;  // the frame (before completion) the serial peer gets, or none
        QString inRete;     // the same for the LAN peer
        QList<int> risposte = {};  // to the going-on-line question, one per question expected
    } casi[] = {
        {"output 3 on", Rotta::Seriale, uscita(3, "ON"), EsitoInvio::Scritto, "(31A2B6504]", ""},
        {"output 7 on", Rotta::Seriale, uscita(7, "ON"), EsitoInvio::Scritto, "(31A2B6540]", ""},
        {"output 7 off", Rotta::Seriale, uscita(7, "OFF"), EsitoInvio::Scritto, "(31A2B65C0]", ""},
        {"output 1 off", Rotta::Seriale, uscita(1, "off"), EsitoInvio::Scritto, "(31A2B6581]", ""},
        {"output 8: no mask", Rotta::Seriale, uscita(8, "ON"), EsitoInvio::UscitaNonValida, "", ""},
        {"output 0: no mask", Rotta::Nessuna, uscita(0, "ON"), EsitoInvio::UscitaNonValida, "", ""},
        {"input 12 pressed", Rotta::Seriale, livello("12", 251), EsitoInvio::Scritto, "(81A2B0CFB]", ""},
        {"input 3 released", Rotta::Seriale, livello("3", 9), EsitoInvio::Scritto, "(81A2B0309]", ""},
        {"direct command 3 on", Rotta::Seriale, diretto("3", "1"), EsitoInvio::Scritto, "(51A2B0301" + kZeri + "]", ""},
        {"direct command 300: 00", Rotta::Seriale, diretto("300", "1"), EsitoInvio::Scritto, "(51A2B0001" + kZeri + "]", ""},
        {"level 300 of channel 2", Rotta::Seriale, punto("11", 300, "2"), EsitoInvio::Scritto, "(31A2B0200]", ""},
        {"level of a type 68", Rotta::Seriale, punto("68", 128, "1"), EsitoInvio::Scritto, "(81A2B0180]", ""},
        {"current frame", Rotta::Seriale, stringa("(41A2BF800]"), EsitoInvio::Scritto, "(41A2BF800]", ""},
        // The LAN link as the route.
        {"LAN output", Rotta::Rete, uscita(3, "ON"), EsitoInvio::Scritto, "", "(31A2B6504]"},
        {"LAN input", Rotta::Rete, livello("12", 251), EsitoInvio::Scritto, "", "(81A2B0CFB]"},
        {"LAN direct", Rotta::Rete, diretto("9", "0"), EsitoInvio::Scritto, "", "(51A2B0900" + kZeri + "]"},
        {"LAN level of a type 05", Rotta::Rete, punto("05", 128, "1"), EsitoInvio::Scritto, "", "(31A2B0180]"},
        {"LAN current frame", Rotta::Rete, stringa("(41A2BF800]"), EsitoInvio::Scritto, "", "(41A2BF800]"},
        {"LAN up, output", Rotta::Entrambe, uscita(3, "ON"), EsitoInvio::Scritto, "", "(31A2B6504]"},
        // The dimmer levels of four types go to the serial interface whatever the route.
        {"LAN up, level 65", Rotta::Entrambe, punto("65", 9, "3"), EsitoInvio::Scritto, "(81A2B0309]", ""},
        {"LAN up, level 67", Rotta::Entrambe, punto("67", 251, "1"), EsitoInvio::Scritto, "(81A2B01FB]", ""},
        {"LAN up, level 68", Rotta::Entrambe, punto("68", 128, "8"), EsitoInvio::Scritto, "(81A2B0880]", ""},
        {"LAN up, level 69", Rotta::Entrambe, punto("69", 20, "2"), EsitoInvio::Scritto, "(81A2B0214]", ""},
        {"LAN up, level 16", Rotta::Entrambe, punto("16", 20, "2"), EsitoInvio::Scritto, "", "(31A2B0214]"},
        {"LAN only, level 68", Rotta::Rete, punto("68", 128, "1"), EsitoInvio::SerialeChiusa, "", ""},
        // Off line: the question, answered No; nothing written, "not written" told.
        {"off line, output on", Rotta::Nessuna, uscita(3, "ON"), EsitoInvio::FuoriLinea, "", "", {platform::vbNo}},
        {"off line, output off", Rotta::Nessuna, uscita(3, "OFF"), EsitoInvio::FuoriLinea, "", ""},
        {"off line, input", Rotta::Nessuna, livello("1", 251), EsitoInvio::FuoriLinea, "", "", {platform::vbNo}},
        {"off line, direct", Rotta::Nessuna, diretto("1", "1"), EsitoInvio::FuoriLinea, "", "", {platform::vbNo}},
        {"off line, level", Rotta::Nessuna, punto("11", 128, "1"), EsitoInvio::FuoriLinea, "", ""},
        {"off line, current frame", Rotta::Nessuna, stringa("(41A2BF800]"), EsitoInvio::FuoriLinea, "", ""},
        // Routes that cannot carry the frame.
        {"serial port closed", Rotta::SerialeChiusa, uscita(3, "ON"), EsitoInvio::SerialeChiusa, "", ""},
        {"serial port closed, level", Rotta::SerialeChiusa, punto("68", 128, "1"), EsitoInvio::SerialeChiusa, "", ""},
        {"LAN down", Rotta::ReteGiu, uscita(3, "ON"), EsitoInvio::ReteGiu, "", ""},
        {"LAN down, current frame", Rotta::ReteGiu, stringa("(41A2BF800]"), EsitoInvio::ReteGiu, "", ""},
    };
    // On each route the rows show where frames go. Dimmer levels of types 65, 67, 68 and 69 use
    // kind 8 and the serial line even while the LAN is the route, so with the LAN alone they end
    // SerialeChiusa.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        via(c.rotta);
        dialogs.clear();
        // One answer is queued per expected question, and the count check fails if the code asks
        // more or fewer times. For example, switching an output off while off line asks nothing.
        for (int r : c.risposte) dialogs.answerNext(r);
        const EsitoInvio esito = c.chiamata();
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(dialogs.messages().size(), c.risposte.size());
        // Each recorded message must be the going-on-line question with Yes/No buttons and the
        // question icon.
        for (const auto& m : dialogs.messages()) EXPECT_EQ(m.prompt + QLatin1Char('|') + m.title, domanda);
        for (const auto& m : dialogs.messages()) EXPECT_EQ(m.buttons, static_cast<int>(platform::vbYesNo) + platform::vbQuestion);
        // The wait is for the exact length of the line form ("00", the frame with its checksum,
        // and a NUL) before the bytes are compared.
        if (!c.suSeriale.isEmpty()) {
            EXPECT_TRUE(seriale->waitForBytes(static_cast<int>(sulFilo(c.suSeriale).size())));
        }
        if (!c.inRete.isEmpty()) {
            EXPECT_TRUE(rete->waitForBytes(static_cast<int>(sulFilo(c.inRete).size())));
        }
        // When no frame is expected the pause is longer, so that a stray frame has time to show up
        // and fail the empty check.
        platform::waitMs(c.suSeriale.isEmpty() && c.inRete.isEmpty() ? 60 : 10);
        EXPECT_EQ(seriale->received(), c.suSeriale.isEmpty() ? QByteArray() : sulFilo(c.suSeriale));
        EXPECT_EQ(rete->received(), c.inRete.isEmpty() ? QByteArray() : sulFilo(c.inRete));
    }
}

// The programming run is set from inside the question's wait. Yes is then answered, yet the call
// must return Programmazione and neither peer may receive the test frame.
TEST_F(LiveCommands, ARunStartedWhileTheGoingOnLineQuestionWaitsStopsTheFrame) {
    // The question and the port window wait with events running: a programming run can begin
    // meanwhile, and no frame of the test may reach the bus under it.
    const struct { std::function<EsitoInvio()> chiamata; QString frame; } casi[] = {
        {[] { return shell::PROVA_USCITA(QStringLiteral("1A2B11"), 3, QStringLiteral("ON")); }, QStringLiteral("(31A2B6504]")},
        {[] { return shell::PROVA_LIVELLO(QStringLiteral("1A2B11"), QStringLiteral("1"), 251); }, QStringLiteral("(81A2B01FB]")},
        {[] { return shell::PROVA_COMANDO_DIRETTO(QStringLiteral("1A2B11"), QStringLiteral("1"), QStringLiteral("1")); },
         QStringLiteral("(51A2B0101") + kZeri + QStringLiteral("]")},
    };
    for (const auto& [chiamata, frame] : casi) {
        SCOPED_TRACE(frame.toStdString());
        via(Rotta::Nessuna);
        dialogs.clear();
        dialogs.answerNext(platform::vbYes);
        // The recorder runs this hook while the question is on screen.
        dialogs.whileShown([] { buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO"); });
        testsupport::cercaNellaFinestraPorta();
        EXPECT_EQ(chiamata(), EsitoInvio::Programmazione);
        // Clears the hook so that later questions do not start a run.
        dialogs.whileShown({});
        EXPECT_EQ(dialogs.messages().size(), 1);
        platform::waitMs(60);
        // The port search writes its own probe; the test's frame must not follow it.
        EXPECT_FALSE(seriale->received().contains(sulFilo(frame)));
        EXPECT_FALSE(seriale->frameTexts().contains(conChecksum(frame)));
        EXPECT_TRUE(rete->received().isEmpty());
        // Undoes what the Yes answer opened, so that the next case is again off line.
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        buslink::LINEA_BUS_SERIALE->Close();
        buslink::PORTA_BUS = 0;
    }
}

// Yes starts the port search, which finds COM5 mapped to the pseudo-terminal and records 5 in
// PORTA_BUS before the frame goes out.
TEST_F(LiveCommands, GoingOnLineWithYesSearchesThePortAndThenSends) {
    via(Rotta::Nessuna);
    dialogs.answerNext(platform::vbYes);
    testsupport::cercaNellaFinestraPorta();
    EXPECT_EQ(shell::PROVA_USCITA(QStringLiteral("1A2B11"), 3, QStringLiteral("ON")), EsitoInvio::Scritto);
    EXPECT_EQ(buslink::PORTA_BUS, 5);
    ASSERT_TRUE(seriale->waitForFrames(1));
    EXPECT_EQ(seriale->frameTexts(), QStringList{conChecksum(QStringLiteral("(31A2B6504]"))});
    // The check uses endsWith because the search's own probe comes before the frame on the line.
    EXPECT_TRUE(seriale->received().endsWith(sulFilo(QStringLiteral("(31A2B6504]"))));

    // Yes, and a search that finds nothing: nothing written, and nothing more asked.
    buslink::LINEA_BUS_SERIALE->Close();
    buslink::PORTA_BUS = 0;
    // Remapping COM5 to a path that cannot be opened makes the second search find nothing.
    testsupport::mapComPorts(5, QStringLiteral("/dev/null/none"));
    seriale->clearFrames();
    dialogs.clear();
    dialogs.answerNext(platform::vbYes);
    testsupport::cercaNellaFinestraPorta(1);
    EXPECT_EQ(shell::PROVA_LIVELLO(QStringLiteral("1A2B11"), QStringLiteral("1"), 251), EsitoInvio::FuoriLinea);
    // Exactly one question is shown: a failed search does not lead to asking again.
    EXPECT_EQ(dialogs.messages().size(), 1);
    platform::waitMs(50);
    EXPECT_TRUE(seriale->received().isEmpty());
}

// On each route, every sender returns Programmazione without asking or writing. Only the editor's
// senders go on to show why.
TEST_F(LiveCommands, NothingIsSentWhileAProgrammingRunIsUnderWay) {
    for (Rotta r : {Rotta::Seriale, Rotta::Rete, Rotta::Nessuna}) {
        via(r);
        dialogs.clear();
        buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
        const QString m = QStringLiteral("1A2B11");
        // Set so that INVIA_STRINGA_CORRENTE has a frame it would otherwise send.
        buslink::FRAME_DA_INVIARE = QStringLiteral("(41A2BF800]");
        for (EsitoInvio e : {shell::PROVA_USCITA(m, 3, QStringLiteral("ON")), shell::PROVA_LIVELLO(m, QStringLiteral("1"), 251),
                             shell::PROVA_COMANDO_DIRETTO(m, QStringLiteral("1"), QStringLiteral("1")),
                             shell::PROVA_PUNTO(QStringLiteral("1A2B68"), QStringLiteral("68"), 128, QStringLiteral("1")),
                             shell::INVIA_STRINGA_CORRENTE()})
            EXPECT_EQ(e, EsitoInvio::Programmazione);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << "not even the going-on-line question";
        // Through the module editor's senders the installer is told why.
        EXPECT_FALSE(shell::INVII_BUS().PROVA_USCITA(m, 2, QStringLiteral("ON")));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().first().prompt, store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE));
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        // After the run ends, stray bytes still get time to arrive before the peers are checked.
        platform::waitMs(60);
        EXPECT_TRUE(seriale->received().isEmpty());
        EXPECT_TRUE(rete->received().isEmpty());
    }
}

// Ten level calls in a row, each expected to wait at least 20 ms before writing, without running
// window events during that wait.
TEST_F(LiveCommands, LevelFramesFollowEachOtherAtLeastTwentyMillisecondsApart) {
    seriale->stampOnArrival();
    via(Rotta::Seriale);
    const QString m = QStringLiteral("1A2B05");
    const QString t = QStringLiteral("05");
    // The peer's reader, woken once, stamps what follows as it arrives.
    ASSERT_EQ(shell::PROVA_PUNTO(m, t, 99, QStringLiteral("1")), EsitoInvio::Scritto);
    ASSERT_TRUE(seriale->waitForFrames(1));
    seriale->clearFrames();
    // Records when the serial line object itself writes; the gaps are checked on these times
    // rather than on the peer's stamps.
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    // Each call waits its 20 ms before it writes, on the tool's own clock, and no window event
    // (a second slider move) runs meanwhile.
    for (int livello = 96; livello < 106; ++livello) {
        bool evento = false;
        // A zero-delay timer fires at the next event processing. If it has already fired when the
        // call returns, the call's wait ran the event loop.
        QTimer::singleShot(0, [&] { evento = true; });
        QElapsedTimer chiamata;
        chiamata.start();
        EXPECT_EQ(shell::PROVA_PUNTO(m, t, livello, QStringLiteral("1")), EsitoInvio::Scritto);
        // 20'000'000 ns is the 20 ms wait.
        EXPECT_GE(chiamata.nsecsElapsed(), 20'000'000) << livello;
        EXPECT_FALSE(evento) << livello;
        testsupport::processEvents();
        EXPECT_TRUE(evento);
    }
    ASSERT_TRUE(seriale->waitForFrames(10));
    // At the peer, in order; spread as the waits spread them on the tool's own writes (the
    // peer's stamps are when its reader woke, which a loaded machine delays for one frame and not
    // the next).
    const auto& f = seriale->frames();
    ASSERT_EQ(f.size(), 10);
    // The last level, 105, is 0x69; type 05 writes kind 3 on channel 01.
    EXPECT_EQ(f.last().text, conChecksum(QStringLiteral("(31A2B0169]")));
    const QList<qint64> scritte = scritture.timesOf();
    ASSERT_EQ(scritte.size(), 10);
    // gaps gives the differences between consecutive write times. Each must be at least 20'000,
    // the bound the test name puts at twenty milliseconds.
    for (const qint64 g : testsupport::ToolWrites::gaps(scritte)) EXPECT_GE(g, 20'000);
}

// Tests the frame builders on their own, without sending. An output with no mask gives an empty
// string. An input that is not a number, level 256 and direct command -1 all give 00. Direct
// command 24 gives 18, its value in hex.
TEST(LiveCommandFrames, TheFramesBeforeCompletion) {
    const struct { QString got; QString want; } casi[] = {
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), 3, true), "(31A2B6504]"},
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), 1, true), "(31A2B6501]"},
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), 5, false), "(31A2B6590]"},
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), 6, false), "(31A2B65A0]"},
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), 8, true), ""},
        {shell::FRAME_PROVA_USCITA(QStringLiteral("1A2B11"), -1, false), ""},
        {shell::FRAME_PROVA_LIVELLO(QStringLiteral("00AA15"), QStringLiteral("12"), 251), "(800AA0CFB]"},
        {shell::FRAME_PROVA_LIVELLO(QStringLiteral("00AA15"), QStringLiteral("x"), 256), "(800AA0000]"},
        {shell::FRAME_COMANDO_DIRETTO(QStringLiteral("7B0075"), QStringLiteral("24"), QStringLiteral("0")), "(57B001800" + kZeri + "]"},
        {shell::FRAME_COMANDO_DIRETTO(QStringLiteral("7B0075"), QStringLiteral("-1"), QStringLiteral("1")), "(57B000001" + kZeri + "]"},
        {shell::FRAME_PROVA_PUNTO(QStringLiteral("1A2B05"), QStringLiteral("05"), 300, QStringLiteral("2")), "(31A2B0200]"},
        {shell::FRAME_PROVA_PUNTO(QStringLiteral("1A2B68"), QStringLiteral("68"), 255, QStringLiteral("8")), "(81A2B08FF]"},
    };
    for (const auto& c : casi) EXPECT_EQ(c.got, c.want);
    // Only the four dimmer types are sent on the serial line; other types and the empty string are
    // not.
    for (const char* t : {"65", "67", "68", "69"}) EXPECT_TRUE(shell::LIVELLO_SU_SERIALE(QString::fromLatin1(t))) << t;
    for (const char* t : {"05", "16", "17", "11", ""}) EXPECT_FALSE(shell::LIVELLO_SU_SERIALE(QString::fromLatin1(t))) << t;
}

// The module editor on a real project, its live tests reaching the bus through the senders the
// main frame registered at its load.
class EditorLiveTests : public moduletest::ModuleProject, public BusEnds {
protected:
    // Italian texts and privileged mode are set before MDIForm1 loads and registers the senders
    // the editor will use.
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
        store::MODO_PRIVILEGIATO = QStringLiteral("SI");
        platform::Load<shell::MDIForm1>();
        apri();
    }
    void TearDown() override {
        chiudi();
        ModuleProject::TearDown();
    }
    // The shared module code and its type are set before the editor loads. The type is characters
    // 4 and 5 of the code, for example 11 in 1A2B11.
    moduleeditor::MODULI* editor(const QString& code) {
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = code.mid(4, 2);
        auto* m = platform::Load<moduleeditor::MODULI>();
        EXPECT_TRUE(m->isVisible());
        return m;
    }
    // The boxes of the output and input control arrays, found by name with the index in brackets.
    static QLineEdit* out(moduleeditor::MODULI* m, int r) { return m->control<QLineEdit>(QStringLiteral("Text1(%1)").arg(r)); }
    static QLineEdit* in(moduleeditor::MODULI* m, int n) { return m->control<QLineEdit>(QStringLiteral("Text2(%1)").arg(n)); }
    static void dbl(QLineEdit* box) { QTest::mouseDClick(box, Qt::LeftButton); }
    // Closed by its exit icon, the question answered Yes.
    void esci(moduleeditor::MODULI* m) {
        dialogs.answerNext(platform::vbYes);
        QTest::mouseClick(m->control(QStringLiteral("Image1(9)")), Qt::LeftButton);
        testsupport::processEvents();
    }
    // Joins the line forms of several frames in order, as one peer receives them back to back.
    QByteArray fili(const QStringList& frames) {
        QByteArray b;
        for (const QString& f : frames) b += sulFilo(f);
        return b;
    }
};

// A double-click toggles an output and presses and then releases an input. Output 1 gives on (01);
// output 3 gives on (04) and then off (84); input 1 gives FB and then 09.
TEST_F(EditorLiveTests, RelayOutputsAndInputsByteForByteAndTheSwitchOffAtClosing) {
    via(Rotta::Seriale);
    QPointer<moduleeditor::MODULI> m = editor(QStringLiteral("1A2B11"));
    auto* combo = m->control<QComboBox>(QStringLiteral("Combo1(1)"));
    combo->setCurrentIndex(combo->findData(static_cast<int>('P')));
    dbl(out(m, 1));
    dbl(out(m, 3));
    dbl(out(m, 3));
    dbl(in(m, 1));
    dbl(in(m, 1));
    const QStringList prove{"(31A2B6501]", "(31A2B6504]", "(31A2B6584]", "(81A2B01FB]", "(81A2B0109]"};
    ASSERT_TRUE(seriale->waitForBytes(static_cast<int>(fili(prove).size())));
    EXPECT_EQ(seriale->received(), fili(prove));
    // Only output 1, left on, stays marked; output 3 is unmarked once it is switched off again.
    EXPECT_TRUE(moduleeditor::ProveDalVivo::marcata(out(m, 1)));
    EXPECT_FALSE(moduleeditor::ProveDalVivo::marcata(out(m, 3)));

    // Closing the editor switches output 1 off (81), sent after the five test frames.
    esci(m);
    // The QPointer becomes null if the window is deleted, and either that or an unloaded window
    // counts as closed.
    EXPECT_TRUE(m.isNull() || !m->isLoaded());
    ASSERT_TRUE(seriale->waitForBytes(static_cast<int>(fili(prove).size() + sulFilo("(31A2B6581]").size())));
    EXPECT_EQ(seriale->received(), fili(prove) + sulFilo("(31A2B6581]")) << "output 1, still on, switched off";
    EXPECT_TRUE(rete->received().isEmpty());
}

// Module 7B0175 takes direct commands over the LAN. Outputs 2 and 10 go on as points 02 and 0A,
// and the second double-click turns 10 off. Closing then turns off point 02, which was still on.
TEST_F(EditorLiveTests, DirectCommandsGoOverTheLanLinkAndAreSwitchedOffAtClosing) {
    via(Rotta::Rete);
    QPointer<moduleeditor::MODULI> m = editor(QStringLiteral("7B0175"));
    dbl(out(m, 2));
    dbl(out(m, 10));
    dbl(out(m, 10));
    esci(m);
    const QStringList atteso{"(57B010201" + kZeri + "]", "(57B010A01" + kZeri + "]", "(57B010A00" + kZeri + "]",
                             "(57B010200" + kZeri + "]"};
    ASSERT_TRUE(rete->waitForBytes(static_cast<int>(fili(atteso).size())));
    EXPECT_EQ(rete->received(), fili(atteso));
    EXPECT_TRUE(seriale->received().isEmpty());
}

// The levels' frames are the editor's own module's, by its type, while the shared module code and
// type name a module of the other kind (as another window's hand-over would leave them).
TEST_F(EditorLiveTests, TheDimmerSliderSendsItsLevelsByKeysAndWheel) {
    struct Caso {
        const char* modulo;
        Rotta rotta;
        bool suSeriale;  // where its levels go
        const char* kind;
        const char* condiviso;  // the module the shared code and type name meanwhile
    } casi[] = {{"1A2B68", Rotta::Entrambe, true, "8", "00B105"}, {"1A2B05", Rotta::Rete, false, "3", "00B168"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modulo);
        via(c.rotta);
        QPointer<moduleeditor::MODULI> m = editor(QString::fromLatin1(c.modulo));
        // After loading, the shared code and type are switched to a module of the other kind. The
        // frames then show that the editor still uses its own module's type.
        store::MODULO_CORRENTE = QString::fromLatin1(c.condiviso);
        store::TIPO_MODULO = store::MODULO_CORRENTE.mid(4, 2);
        // Double-clicking output 2 chooses channel 02, which appears as the last two characters of
        // 1A2B02 in every level frame.
        dbl(out(m, 2));
        auto* slider = m->control<QSlider>(QStringLiteral("Slider4"));
        ASSERT_TRUE(slider->isVisibleTo(m));
        slider->setFocus();
        // Mid-way first, so that every key and the wheel move it.
        slider->setValue(-100);
        QList<int> livelli{100};
        QTest::keyClick(slider, Qt::Key_PageDown);
        livelli << -slider->value();
        QTest::keyClick(slider, Qt::Key_Down);
        livelli << -slider->value();
        const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
        // One wheel notch down, delivered straight to the slider.
        QWheelEvent rotella(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &rotella);
        livelli << -slider->value();
        // Every event must move the slider, so the four levels become four distinct frames in the
        // expected order.
        for (qsizetype i = 1; i < livelli.size(); ++i) ASSERT_NE(livelli[i], livelli[i - 1]) << "event " << i << " moved the slider";
        QStringList atteso;
        for (int l : livelli)
            atteso << QStringLiteral("(%1%2%3]").arg(QString::fromLatin1(c.kind), QStringLiteral("1A2B02"),
                                                   QString::number(l, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        BusPeer& dove = c.suSeriale ? *seriale : *rete;
        BusPeer& altro = c.suSeriale ? *rete : *seriale;
        ASSERT_TRUE(dove.waitForBytes(static_cast<int>(fili(atteso).size())));
        EXPECT_EQ(dove.received(), fili(atteso));
        EXPECT_TRUE(altro.received().isEmpty());
        // Levels are left as they are at closing.
        dove.clearFrames();
        // Levels are not reset when the editor closes, so no frame may follow.
        esci(m);
        platform::waitMs(50);
        EXPECT_TRUE(dove.received().isEmpty());
    }
}

// A test can go unwritten in three ways. Off line with No shows the question. A dropped LAN link
// shows no message. A programming run shows its own message, and the queued No is then not used.
TEST_F(EditorLiveTests, ATestNotWrittenLeavesItsBoxUnmarked) {
    struct Caso {
        const char* nome;
        Rotta rotta;
        bool programmazione;
        QString messaggio;
    } casi[] = {
        {"off line, the question answered No", Rotta::Nessuna, false, TESTOL[38] + QStringLiteral("\r\n\r\n") + TESTOL[311]},
        {"LAN down", Rotta::ReteGiu, false, ""},
        {"programming run", Rotta::Seriale, true, store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        via(c.rotta);
        QPointer<moduleeditor::MODULI> m = editor(QStringLiteral("1A2B11"));
        dialogs.clear();
        dialogs.answerNext(platform::vbNo);
        // The run is set only around the double-click and cleared right after, so the later checks
        // and the unload are not blocked.
        if (c.programmazione) buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
        dbl(out(m, 4));
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        EXPECT_FALSE(moduleeditor::ProveDalVivo::marcata(out(m, 4)));
        QStringList visti;
        for (const auto& d : dialogs.messages()) visti << d.prompt;
        // The prompts seen must match the row's message exactly, or be empty where the row has
        // none.
        EXPECT_EQ(visti, c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        platform::waitMs(60);
        EXPECT_TRUE(seriale->received().isEmpty());
        EXPECT_TRUE(rete->received().isEmpty());
        // Closed with Unload rather than the exit icon, so no closing question needs an answer.
        m->Unload();
        testsupport::processEvents();
    }
}

} // namespace
