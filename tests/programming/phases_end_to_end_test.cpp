// "Start Tutto" on a project that gives every phase something to send, on the real clock
// against the simulated bus over a pseudo-terminal: every frame in order with its kind, the
// display texts unacknowledged, the gateway events unanswered; then a module that stays silent.

#include "programming_run_fixture.h"
#include "project_rows.h"

#include "store/texts.h"
#include "support/tool_writes.h"

#include <QCheckBox>
#include <QFile>
#include <algorithm>

namespace {

using namespace programming;
using programmingtest::RunFixture;

const QString kLinkTouch = QStringLiteral("5A10011A5A500000000000FB0900000000");
const QString kLinkGateway = QStringLiteral("5A100C1AFFFE0000000000FB0900000000");

class PhasesEndToEnd : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        row("attive", {{"ID", 1}, {"Codice", "5A1012"}, {"nome", "Cucina"}, {"Modificato", "Pg"}, {"SET1", "  1A0"},
                       {"SET2", "  7A2"}, {"SIC", "01"}, {"ID_clone", "3"}});
        row("attive", {{"ID", 2}, {"Codice", "5A2011"}, {"TIPO", "N"}, {"Modificato", "Pg"}});
        row("attive", {{"ID", 3}, {"Codice", "5A302E"}, {"nome", "Display"}});
        row("attive", {{"ID", 4}, {"Codice", "5A312E"}, {"nome", "SLAVE"}});
        row("attive", {{"ID", 5}, {"Codice", "5A401A"}, {"MODO1", "G"}});
        row("attive", {{"ID", 6}, {"Codice", "5A502A"}, {"MODO2", "00000000000F"}});
        row("attive", {{"ID", 7}, {"Codice", "5A6060"}});
        row("attive", {{"ID", 8}, {"Codice", "6B0128"}, {"nome", "LAN"}});
        row("attive", {{"ID", 9}, {"Codice", "5A7007"}});
        row("nick", {{"ID", 1}, {"codice", "5A1012"}, {"campo", "1"}, {"numero_filo", "1"}, {"tipologia", "INPUT"}, {"Ing", "I"}});
        row("nick", {{"ID", 2}, {"codice", "5A1012"}, {"campo", "9"}, {"numero_filo", "1"}, {"tipologia", "RELE"}, {"nick", "Luce"},
                     {"OUT_UNIVOCO", 0}, {"reciproci", "1000000042"}, {"S1", "  3B0"}});
        row("nick", {{"ID", 3}, {"codice", "5A2011"}, {"campo", "1"}, {"Ris", "N"}, {"Ing", "T"}, {"S1", "1"}, {"S2", "2"},
                     {"S3", "3"}, {"S4", "4"}, {"S5", "5"}, {"S6", "6"}});
        row("nick", {{"ID", 4}, {"codice", "5A302E"}, {"campo", "1"}, {"numero_filo", "1"}, {"testo", "05Bciao (mondo)"}});
        row("nick", {{"ID", 5}, {"codice", "5A401A"}, {"campo", "1"}, {"testo", "12345A"}});
        row("nick", {{"ID", 6}, {"codice", "5A6060"}, {"campo", "3"}, {"tipologia", "DALI"}, {"Spec", "5"}});
        row("logiche_HW", {{"ID", 1}, {"Codice", "5A1012"}, {"GRUPPI1", "1"}, {"AZIONE1", "01"}, {"ANDOR", "10000000"}, {"PROG", "Pg"}});
        row("associazioni", {{"ID", 1}, {"PROG", "Pg"}, {"identificativoRX", "5A1012/9"}, {"identificativoTX", "5A502A/1"},
                             {"IN_TX", "1"}, {"opzione", "d"}, {"PROG1", kLinkTouch}});
        row("associazioni", {{"ID", 2}, {"PROG", "Pg"}, {"identificativoRX", "5A1012/9"}, {"identificativoTX", "FFFEFF/12"},
                             {"IN_TX", "12"}, {"off_", "3"}, {"opzione", "P"}, {"PROG1", kLinkGateway}});
        setProgrammatoreIr([this](const QString& codice) {
            emettitori << codice;
            return infrared::EsitoProgrammaIr{};
        });
        dialogs.answerNext(platform::vbYes);
        dialogs.answerNext(platform::vbYes);
        // A loaded machine can hold this process, tool and peer alike, for more than the serial
        // time-out of 150 ms between a frame and its "OK". That "OK" then answers whatever frame
        // waits when it is read (the resend, or the next frame), as on the bus, and the frames
        // and answers below would depend on the machine's load: the run waits as over Ethernet,
        // 1600 ms, which changes only how long it waits, not what it sends or how it counts.
        window->control<QCheckBox>(QStringLiteral("Check2"))->setChecked(true);
        // The gap between the display texts is measured where they reach the line, not where
        // the test's thread, held a while by the same load, gets to them.
        peer->stampOnArrival();
    }
    void TearDown() override {
        setProgrammatoreIr(nullptr);
        RunFixture::TearDown();
    }
    void row(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns) {
        programmingtest::insertRow(store::DB_PROGETTO, table, columns);
    }
    // Every frame and text the peer took, in arrival order, keep-alives left out (they come
    // every 8 s, wherever the clock puts them).
    QStringList timeline() const {
        QList<std::pair<qint64, QString>> all;
        for (const auto& f : peer->frames())
            if (f.kind != QLatin1Char('6') || f.payload != QLatin1String("0055")) all.push_back({f.atUs, QStringLiteral("(") + f.kind + f.address + f.payload + f.text.right(1)});
        for (const auto& t : peer->texts())
            all.push_back({t.atUs, QStringLiteral("<SYN>") + t.bank + t.address + t.slot + t.text + QStringLiteral("<ETB>")});
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& [at, s] : all) out << s;
        return out;
    }
    QStringList marks() { return testsupport::queryRows(file, QStringLiteral("SELECT Modificato FROM attive ORDER BY ID")); }
    QStringList emettitori;
};

const QStringList kAttesi{
    // module reset, displays with their longer wait
    "(35A106F68]", "(35A206F68]", "(35A306F68]", "(35A316F68]", "(35A406F68]", "(35A506F68]", "(35A606F68]", "(36B016F68]",
    "(35A706F68]",
    // link strings
    "(1" + kLinkTouch + "]", "(1" + kLinkGateway + "]",
    // texts: the display, then its slave; brackets in a text open no frame
    "<SYN>05A30005Bciao (mondo)<ETB>", "<SYN>05A31005Bciao (mondo)<ETB>",
    // card, display configuration, gesture setting
    "(75A405A0123401" "00000000000000000007]", "(35A300200]", "(35A310201]", "(35A501F0F]",
    // settings, card-reader mode, point parameters
    "(35A10A207]", "(35A403344]", "(35A104201]", "(35A10B003]",
    // input configuration of the newer module, DALI channel, gesture byte
    "(F5A2003010203040506" "000000000000000000" "0201]", "(35A600305]", "(35A501E02]",
    // logic of the older relay module: its non-zero bytes only
    "(35A108001]", "(35A108602]", "(35A10A001]",
    // "0801", the gateway event (unanswered), special links to the output and back to the LAN module
    "(35A100801]", "(8FFFE0C81]",
    "(15A10011" "0100" "00000000" "18" "00" "FB09" "00000000]", "(15A10021" "0100" "00000000" "19" "00" "FB08" "00000000]",
    "(15A10031" "0100" "00000000" "18" "00" "FB08" "00000000]", "(15A10041" "0100" "00000000" "18" "00" "FC09" "00000000]",
    "(15A10051" "0100" "00000000" "38" "00" "FB09" "00000000]", "(16B011115A10000000000000FB0900000000]",
    // presence, clone, safety inputs; the closing broadcast
    "(35A10A001]", "(35A108803]", "(35A106801]", "(6000000AA]",
};

TEST_F(PhasesEndToEnd, StartTuttoSendsEveryPhaseInOrderAndEndsGreen) {
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    window->Image1_Click();
    EXPECT_EQ(timeline(), kAttesi);
    EXPECT_EQ(emettitori, QStringList{"5A7007"}) << "after the two questions";
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(window->testoSenzaRisposta(), QString());
    EXPECT_EQ(text("Label22"), store::TESTOL[60]);
    EXPECT_EQ(marks(), QStringList(9, QString()));
    for (const auto& t : peer->texts()) EXPECT_TRUE(t.checksumOk) << t.address.toStdString();
    EXPECT_TRUE(QFile::exists(store::CARTELLA_PROGETTO + QStringLiteral("/ Numerazione scenari.txt")));

    // Waits: nothing acknowledges a text or an event, and the run waits for neither; the texts
    // keep 50 ms apart, on the tool's own clock (the peer's reader can wake late for the first
    // and at once for the second).
    const QList<qint64> testi = scritture.timesOf(QByteArray(1, '\x16'));
    ASSERT_EQ(testi.size(), 2);
    EXPECT_GE(testi[1] - testi[0], 50'000);
    EXPECT_LT(testi[1] - testi[0], 2'000'000);
    const auto& frames = peer->frames();
    const auto evento = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.kind == QLatin1Char('8'); });
    ASSERT_NE(evento, frames.end());
    ASSERT_NE(evento + 1, frames.end());
    for (qint64 ok : peer->okWrittenUs()) EXPECT_FALSE(ok >= evento->atUs && ok < (evento + 1)->atUs) << "an OK after the event";
}

TEST_F(PhasesEndToEnd, AModuleThatStaysSilentIsListedCountedAndKeepsItsMarks) {
    peer->ignoreModule(QStringLiteral("5A20"));
    window->Image1_Click();
    QStringList attesi = kAttesi;
    // Its important frames go out twice.
    attesi.insert(attesi.indexOf("(35A206F68]"), "(35A206F68]");
    const auto f = std::find_if(attesi.begin(), attesi.end(), [](const QString& s) { return s.startsWith(QLatin1String("(F5A20")); });
    ASSERT_NE(f, attesi.end());
    const QString doppio = *f;
    attesi.insert(f, doppio);
    EXPECT_EQ(timeline(), attesi);
    EXPECT_EQ(window->testoSenzaRisposta(), QStringLiteral("\r\nModulo n° 5A2011    RESET  NO"
                                                           "\r\nModulo n° 5A2011     Configurazione ingressi   NO"));
    EXPECT_EQ(text("Label11"), QStringLiteral("2"));
    EXPECT_EQ(text("Label22"), store::TESTOL[450]);
    EXPECT_EQ(marks(), (QStringList{"Pg", "Pg", "", "", "", "", "", "", ""})) << "nothing cleared after a failure";
}

} // namespace
