// The analog sources of the comparator and of the PID functions, and the gateway channel lists.

#include "link_fixture.h"
#include "linkeditor/editor_state.h"
#include "links/analog_sources.h"
#include "links/gateway_channels.h"
#include "store/texts.h"

#include <gtest/gtest.h>

using linktest::PointRow;

namespace {

// The point kind given to every input row that SetUp builds.
const QString kIn = QStringLiteral("INPUT");

// Fixture on a project file filled once per test. SetUp writes inputs, outputs, calculation points
// and links. The helpers turn a result list into "text=dato" strings. channels() adds the gateway
// channel rows and records where their IDs start.
class AnalogSources : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        auto& b = project;
        // All the rows and links below are written inside one store transaction.
        store::DB_PROGETTO.Transaction([&b] {
            // The fifth value is a letter the listings look at. The comments on the rows say which
            // list each row reaches, and the two tests below show the exact texts.
            b.point({"0A0111", "1", kIn, "Analogico uno", "A"});
            b.point({"0A0111", "2", kIn, "Riferimento", "B"});
            b.point({"0A0111", "3", kIn, "Sonda J", "J"});
            b.point({"0A0111", "4", kIn, "Gas", "G"});               // PID only
            b.point({"0A0111", "5", kIn, "minuscolo b", "b"});       // PID only: "b" is not "B"
            b.point({"0A0111", "6", kIn, "Pulsante", "P"});          // neither
            b.point({"0A0111", "7", kIn, "", "A"});                  // unnamed input: neither
            b.point({"0A0111", "8", kIn, "Sonda dell'acqua", "X"});  // the chosen command point
            b.point({"0A0111", "9", "RELE", "Regolato", {}, "1"});
            b.point({"0A0111", "10", "RELE", "Acceso e spento", {}, "2"});
            b.point({"0A0111", "11", "RELEF", "Dieci", {}, "3"});
            b.point({"0A0111", "12", "RELE", "Senza link", {}, "4"});
            b.point({"0A0111", "13", "RELE", "Due link", {}, "5"});
            b.point({"0A0111", "17", "RELEF", "Diciassette", {}, "9"});
            // Points 20 and 21 carry an eighth value, "  1A0" and "  2A0". The comparator lists
            // both with the "Evento  analogico  " prefix, even 21, which has no name.
            b.point({"0A0111", "20", "RELE", "Uscita analogica", {}, "12", {}, "  1A0"});
            b.point({"0A0111", "21", "RELE", "", {}, "13", {}, "  2A0"});  // unnamed, with an analog event
            b.point({"0A0111", "30", "CALCOLO_MEDIA", "Media", {}, "30"});
            b.point({"0A0111", "31", "calcolo", "Minuscolo", {}, "31"});  // the prefix is exact
            // Module code 0A01FF: its input appears in neither expected list, although it has
            // letter A like point 1.
            b.point({"0A01FF", "1", kIn, "Modulo cancellato", "A"});
            // These links differ in their last two values. The PID test's expected list names the
            // outputs they admit: Regolato by vacc 128, Dieci by modo_col 10 and Due link by its
            // second link, while Acceso e spento, Senza link and Diciassette stay out.
            b.link(QStringLiteral("0A0111/1"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"), QStringLiteral("251"), QStringLiteral("128"));
            b.link(QStringLiteral("0A0111/2"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"), QStringLiteral("251"), QStringLiteral("9"));
            b.link(QStringLiteral("0A0111/3"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"), QStringLiteral("10"), QString());
            b.link(QStringLiteral("0A0111/5"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"), QStringLiteral("251"), QStringLiteral("9"));
            b.link(QStringLiteral("0A0111/5"), QStringLiteral("0A0111/2"), QStringLiteral("000000001"), QStringLiteral("x"), QStringLiteral("250"));
            b.link(QStringLiteral("0A0111/9"), QStringLiteral("0A0111/1"), QStringLiteral("000000001"), QStringLiteral("128"), QString());
        });
    }
    // The store ID of a point, as text. The lists carry it as their dato, so the expected strings
    // are built from it.
    QString id(const char* point) const { return project.pointId(QString::fromLatin1(point)); }
    static QStringList texts(const links::Lista& l) {
        QStringList t;
        for (const auto& v : l) t << v.testo;
        return t;
    }
    // Joins text and dato as "text=dato", so one comparison checks order, text and ID together.
    static QStringList withData(const links::Lista& l) {
        QStringList t;
        for (const auto& v : l) t << v.testo + QLatin1Char('=') + QString::number(v.dato);
        return t;
    }
    // CONTROLLA_PRESENZA_VGW adds the gateway channel rows under code FFFEFF. Channel 201's Spec
    // is set to '25', so its entry reads "Valore fisso 25". vgw is the lowest channel row ID minus
    // one, so channel n has row ID vgw + n.
    void channels() {
        links::CONTROLLA_PRESENZA_VGW();
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Spec = '25' WHERE codice = 'FFFEFF' AND campo = '201'"));
        vgw = rows(QStringLiteral("SELECT min(ID) FROM nick WHERE codice = 'FFFEFF'")).value(0).toInt() - 1;
    }
    linktest::ProjectBuilder project;
    int vgw = 0;  // a channel's row ID is vgw + its number
};

// Each case names the transmitting point through ID_TRASMITTENTE and rebuilds
// SORGENTI_COMPARATORE. The list holds inputs with a prefix taken from their letter, then points
// with an analog event.
TEST_F(AnalogSources, ComparatorListsAnalogInputsByPrefixThenAnalogEvents) {
    struct Case {
        const char* chosen;
        QStringList expected;
    };
    // Two spaces after each word, exactly as the list text carries it.
    const QString analog = QStringLiteral("Evento  analogico  ");
    const Case cases[] = {
        {"0A0111/8",  // the chosen input is left out of the inputs
         {store::TESTOL[77] + "Analogico uno=" + id("0A0111/1"), store::TESTOL[79] + "Riferimento=" + id("0A0111/2"),
          "Sensore t° Sonda J=" + id("0A0111/3"), analog + "Uscita analogica=" + id("0A0111/20"), analog + "=" + id("0A0111/21")}},
        {"0A0111/20",  // a point with an analog event is listed even when it is the one chosen
         {store::TESTOL[77] + "Analogico uno=" + id("0A0111/1"), store::TESTOL[79] + "Riferimento=" + id("0A0111/2"),
          "Sensore t° Sonda J=" + id("0A0111/3"), "Sensore t° Sonda dell'acqua=" + id("0A0111/8"),
          analog + "Uscita analogica=" + id("0A0111/20"), analog + "=" + id("0A0111/21")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        linkeditor::ID_TRASMITTENTE = id(c.chosen);
        // A stale entry is put in first; neither expected list has it, so ELENCO_ANALOGICI
        // replaces the list rather than appending to it.
        links::SORGENTI_COMPARATORE = {{QStringLiteral("vecchia"), 1, false}};
        links::ELENCO_ANALOGICI();
        EXPECT_EQ(withData(links::SORGENTI_COMPARATORE), c.expected);
    }
}

// MISURATORI_PID takes inputs, analog events, admitted relays and calculation points.
// IMPOSTATORI_PID repeats that list and adds every channel row still present, marking the ones a
// link uses with "IN USO".
TEST_F(AnalogSources, PidListsAdmitRegulatedRelaysFunctionsAndChannelsAsSettingPointsOnly) {
    channels();
    // Links commanded by channels 3, 8 and 201; the row of channel 7 is gone.
    for (const char* tx : {"FFFEFF/3", "FFFEFF/8", "FFFEFF/201"})
        project.link(QStringLiteral("0A0111/4"), QString::fromLatin1(tx), QStringLiteral("000000001"));
    // With channel 7's row gone, 254 channels remain, so from channel 8 on, the channel at place i
    // is number i + 2 (some[6] is channel 8).
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '7'"));
    // A stale entry that the rebuilt list must not keep.
    links::MISURATORI_PID = {{QStringLiteral("vecchia"), 1, false}};

    links::ELENCO_ANALOGICI_PER_PID();
    const QStringList reading{
        "Analogico uno=" + id("0A0111/1"), "Gas=" + id("0A0111/4"), "Riferimento=" + id("0A0111/2"),
        "Sonda J=" + id("0A0111/3"), "Sonda dell'acqua=" + id("0A0111/8"), "minuscolo b=" + id("0A0111/5"),
        "Uscita analogica=" + id("0A0111/20"), "=" + id("0A0111/21"),
        "Regolato=" + id("0A0111/9"),  // vacc 128
        "Dieci=" + id("0A0111/11"),    // modo_col 10
        "Due link=" + id("0A0111/13"), // its second link
        "Media=" + id("0A0111/30"),
    };
    EXPECT_EQ(withData(links::MISURATORI_PID), reading);
    const QStringList setting = withData(links::IMPOSTATORI_PID);
    // 254 is 255 channels minus the deleted channel 7.
    ASSERT_EQ(setting.size(), reading.size() + 254);
    EXPECT_EQ(setting.mid(0, reading.size()), reading);
    // Builds the expected "text=rowID" for channel n from vgw.
    const auto channel = [this](int n, const QString& text) { return text + QLatin1Char('=') + QString::number(vgw + n); };
    const QStringList some = setting.mid(reading.size());
    EXPECT_EQ(some[0], channel(1, "VGW  1"));
    EXPECT_EQ(some[2], channel(3, "VGW  3     IN USO"));
    EXPECT_EQ(some[6], channel(8, "VGW  8     IN USO")) << "each channel by its own number, not by its place";
    EXPECT_EQ(some[7], channel(9, "VGW  9"));
    EXPECT_EQ(some[198], channel(200, "VGW  200"));
    // Channels from 201 on carry "! Valore fisso " followed by their Spec. Only 201 has one (25);
    // 202 to 255 end with nothing after it. some[199] is channel 199 + 2 = 201.
    EXPECT_EQ(some[199], channel(201, "VGW  201 ! Valore fisso 25     IN USO"));
    EXPECT_EQ(some[200], channel(202, "VGW  202 ! Valore fisso "));
    EXPECT_EQ(some.last(), channel(255, "VGW  255 ! Valore fisso "));
}

// Deleting every nick row leaves only the channels that channels() adds. The PID reading list and
// the comparator list both come out empty, while all 255 channels become setting points.
TEST_F(AnalogSources, AProjectOfChannelsAloneOffersThemAsSettingPointsOnly) {
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
    channels();
    links::ELENCO_ANALOGICI_PER_PID();
    EXPECT_TRUE(links::MISURATORI_PID.empty());
    EXPECT_EQ(links::IMPOSTATORI_PID.size(), 255u);
    links::ELENCO_ANALOGICI();
    EXPECT_TRUE(links::SORGENTI_COMPARATORE.empty());
}

// Before channels() there are no channel rows: CANALI_VGW is empty and the choice is -1. Once the
// rows exist, each entry is "VGW  n" with dato vgw + n, and the first is chosen (index 0).
TEST_F(AnalogSources, ChannelChoiceInChannelOrderWithTheFirstSelected) {
    links::CARICA_CANALI_VGW2();
    EXPECT_TRUE(links::CANALI_VGW.empty()) << "no channel rows (a backup copy opened)";
    EXPECT_EQ(links::CANALE_VGW_SCELTO, -1);

    channels();
    links::CARICA_CANALI_VGW2();
    ASSERT_EQ(links::CANALI_VGW.size(), 255u);
    EXPECT_EQ(links::CANALE_VGW_SCELTO, 0);
    for (int n = 1; n <= 255; ++n) {
        EXPECT_EQ(links::CANALI_VGW[static_cast<size_t>(n - 1)].testo, QStringLiteral("VGW  %1").arg(n));
        EXPECT_EQ(links::CANALI_VGW[static_cast<size_t>(n - 1)].dato, vgw + n);
    }
    // A channel row without a number cannot be named by a link.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET numero_filo = 'x' WHERE codice = 'FFFEFF' AND campo = '2'"));
    links::CARICA_CANALI_VGW2();
    EXPECT_EQ(links::CANALI_VGW.size(), 254u);
    EXPECT_EQ(links::CANALI_VGW[1].testo, QStringLiteral("VGW  3"));
}

// CARICA_CANALI_VGW appends to SORGENTI_COMPARATORE the channels that no link uses.
TEST_F(AnalogSources, ComparatorSourcesGainTheChannelsNoLinkUses) {
    channels();
    // Channels 3, 8 and 200 are used by a link. The link from input 0A0111/7 is not a channel and
    // hides none.
    for (const char* tx : {"FFFEFF/3", "FFFEFF/200", "FFFEFF/8", "0A0111/7"})
        project.link(QStringLiteral("0A0111/4"), QString::fromLatin1(tx), QStringLiteral("000000001"));
    // Channel 7's row is deleted, so it is missing too. This leaves 255 - 4 = 251 free channels.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '7'"));
    linkeditor::ID_TRASMITTENTE = id("0A0111/8");
    links::ELENCO_ANALOGICI();
    const QStringList before = withData(links::SORGENTI_COMPARATORE);
    links::CARICA_CANALI_VGW();
    const QStringList after = withData(links::SORGENTI_COMPARATORE);
    ASSERT_EQ(after.size(), before.size() + 251);
    EXPECT_EQ(after.mid(0, before.size()), before) << "appended, not emptied";
    const QStringList free = after.mid(before.size());
    QStringList expected;
    for (int n = 1; n <= 255; ++n)
        if (n != 3 && n != 7 && n != 8 && n != 200) expected << QStringLiteral("VGW  %1=%2").arg(n).arg(vgw + n + 1000000);
    EXPECT_EQ(free, expected);
}

} // namespace
