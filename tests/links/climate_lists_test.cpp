// The climate window's lists on a real project file: PID functions, outputs, the outputs a PID
// drives and the points that enable it, in the layouts the window reads by position.

#include "links/climate_lists.h"
#include "store/texts.h"
#include "data_fixture.h"

#include <gtest/gtest.h>

using namespace links;

namespace {

// Lists read on the fixture's project file; most lists are indexed field first, and link lists are
// indexed entry first.
class ClimateLists : public linktest::DataProject {
protected:
    // Fields 0 to 7 of entry e, field first.
    static QString entry(const ListaTesti& l, int e) { return DataProject::entry(l, e, 7); }
    // Fields 0 to 25 of entry `e` of a link list (first index = entry).
    static QString linkEntry(const ListaTesti& l, int e) {
        QStringList out;
        for (int f = 0; f <= 25; ++f) out << l(e, f);
        return out.join('|');
    }
};

// With no calculation point, the result is a single placeholder with dato -100, and LISTA_PID
// stays empty. Once points exist, the named CALCOLO-prefixed points are taken, except those of the
// 00B1FF and 00C1ff slots. They are sorted by name and each item's dato is 0.
TEST_F(ClimateLists, APidListOnlyOffersNamedCalculationPointsOfLiveModulesByName) {
    std::vector<VoceElenco> none = CARICA_LISTA_PID();
    EXPECT_EQ(none, (std::vector<VoceElenco>{{"Nessuna disponibile", -100}}));
    EXPECT_EQ(entry(LISTA_PID, 0), "|||||||");

    // This is point ID 1. Its Ris "N" and its testo reach fields 5 and 7 of its entry.
    point("00A131", 35, "CALCOLO_PID", "soggiorno", {{"Ris", "N"}, {"testo", "note 'a'"}});
    point("00A131", 36, "CALCOLO", "Bagno");
    point("00A131", 37, "CALCOLO_PID", "");                 // unnamed
    point("00A131", 9, "RELE", "Aaa luce");                 // not a calculation point
    point("00A131", 38, "calcolo", "Minuscolo");            // kinds are compared exactly
    point("00B1FF", 35, "CALCOLO_PID", "Slot cancellato");  // deleted module slot
    point("00C1ff", 35, "CALCOLO_PID", "Slot cancellato 2");
    point("00D131", 40, "CALCOLO_X", "Zona giorno");

    const std::vector<VoceElenco> items = CARICA_LISTA_PID();
    // The store's text order: capitals before small letters.
    ASSERT_EQ(items, (std::vector<VoceElenco>{{"Bagno", 0}, {"Zona giorno", 0}, {"soggiorno", 0}}));
    // Layout: point ID | name | campo | kind | (empty) | Ris | code | testo. Bagno is the second
    // point inserted, hence ID 2.
    EXPECT_EQ(entry(LISTA_PID, 0), "2|Bagno|36|CALCOLO|||00A131|");
    EXPECT_EQ(entry(LISTA_PID, 1), "8|Zona giorno|40|CALCOLO_X|||00D131|");
    EXPECT_EQ(entry(LISTA_PID, 2), "1|soggiorno|35|CALCOLO_PID||N|00A131|note 'a'");
    EXPECT_EQ(entry(LISTA_PID, 3), "|||||||");
}

// LISTA_OUT(0, 0) holds the count, and the entries start at 1. Only the kinds RELE, RELEV, RELEFn
// and DIMMER are taken, compared exactly, so RELEF, DIMMER_N, lower case and a trailing blank are
// left out, and so are unnamed points.
TEST_F(ClimateLists, TheOutputListTakesNamedOutputsOfFourExactKindsInIdOrder) {
    CARICA_LISTA_OUT();
    EXPECT_EQ(LISTA_OUT(0, 0), "0");
    const struct {
        const char* kind;
        const char* name;
        bool listed;
    } cases[] = {
        {"RELE", "Luce", true},   {"RELEV", "Ventola", true},  {"RELEFn", "Forno", true}, {"DIMMER", "Faretti", true},
        {"RELEF", "F", false},    {"DIMMER_N", "N", false},    {"B_LUCE", "B", false},    {"rele", "r", false},
        {"RELE ", "blank", false}, {"RELE", "", false},
    };
    for (const auto& c : cases) point("00A111", 9, QString::fromLatin1(c.kind), QString::fromLatin1(c.name), {{"Ris", "N"}});
    point("00B1FF", 9, "RELE", "deleted slot");
    CARICA_LISTA_OUT();
    QStringList expected;
    // Points take consecutive IDs in case order, so the nth case has ID n. The deleted-slot point,
    // ID 11, is not listed.
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        if (c.listed) expected << QStringLiteral("%1|%2|1|%3|N||00A111|").arg(id).arg(c.name, c.kind);
    }
    EXPECT_EQ(LISTA_OUT(0, 0), QString::number(expected.size()));
    QStringList got;
    // Reads one entry past the count to check that the list ends with an empty entry.
    for (int e = 1; e <= expected.size() + 1; ++e) got << entry(LISTA_OUT, e);
    expected << "|||||||";
    EXPECT_EQ(got, expected);
}

// LEGGI_COLLEGAMENTI_PID collects the links from the PID's event point to output points, however
// many there are. ESITO_LEGGI_LINK tells whether any were found.
TEST_F(ClimateLists, APidsOutputsAreItsEventsLinksToOutputsAllOfThem) {
    USCITE_PID.dimensiona(12, 30);
    USCITE_PID.set(0, 0, QStringLiteral("7"));
    LEGGI_COLLEGAMENTI_PID(QStringLiteral("00A131/159"));
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(USCITE_PID(0, 0), "7") << "a PID that drives nothing leaves the list as the window sized it";

    // Campo 11 is wire 3 (outputs 9 to 16 are wires 1 to 8), so a receiver of "00B111/3" is this
    // point.
    point("00B111", 11, "RELE", "Pompa", {{"Ris", "N"}});
    // identificativoTX is overridden in lower case and is still matched.
    link("00B111/3", "00A131/159",
         {{"on_", "251"}, {"off_", "9"}, {"modo_", "000000001"}, {"Solo_se", "00"}, {"tempo_on1", "1"}, {"tempo_on2", "2"},
          {"tempo_off1", "3"}, {"tempo_off2", "4"}, {"tempo_asp1", "5"}, {"tempo_asp2", "6"}, {"settimana", "11111111"},
          {"giorno", "006"}, {"modo_col", "00000000"}, {"vacc", "12"}, {"ora", "7"}, {"identificativoTX", "00a131/159"}});
    // Neither this link (its receiver is a calculation point) nor the next (another event) is
    // counted. 1 + 14 gives 15.
    link("00A131/37", "00A131/159");  // to another calculation point
    link("00B111/9", "00A131/160");   // another PID's event
    // Fourteen links to a module with no point rows, more than the 12 rows the list was sized for.
    // All of them are listed.
    for (int out = 1; out <= 14; ++out) link(QStringLiteral("00C111/%1").arg(out), "00A131/159");  // more than 12 rows

    USCITE_PID.dimensiona(12, 30);
    LEGGI_COLLEGAMENTI_PID(QStringLiteral("00A131/159"));
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(USCITE_PID(0, 0), "15");
    // Row layout: empty, link ID, name, receiver, OUT_RX, on_, off_, modo_, Solo_se, empty, the
    // six times, settimana, giorno, modo_col, vacc, the receiver's Ris, ora.
    EXPECT_EQ(linkEntry(USCITE_PID, 1), "|1|Pompa|00B111/3|3|251|9|000000001|00||1|2|3|4|5|6|11111111|006|00000000|12|N|7||||");
    EXPECT_EQ(USCITE_PID(2, 3), "00C111/1");
    EXPECT_EQ(USCITE_PID(2, 2), "") << "a receiving point that no longer exists has no name";
    EXPECT_EQ(USCITE_PID(15, 3), "00C111/14");
    EXPECT_EQ(USCITE_PID(16, 3), "");
}

// store::ITALIANO() selects the texts added to each name. Opzione E puts "Evento di " before the
// name, and T adds "   Pulsante tenuto " after it. A modo_ of "000001001" adds "  (INVERTITO)".
// Field 1 is the commanding point's ID.
TEST_F(ClimateLists, EnablingPointsAreNamedWithTheWayTheyCommand) {
    store::ITALIANO();
    point("00D111", 3, "INPUT", "Termostato", {{"Ris", "N"}});
    point("00D111", 4, "INPUT", "Finestra", {{"Ris", ""}});
    const struct {
        const char* opzione;
        const char* inTx;
        const char* modo;
        const char* name;
        const char* id;
    } cases[] = {
        {"T", "11", "000001001", "Termostato  (INVERTITO)   Pulsante tenuto ", "1"},
        {"E", "12", "000001001", "Evento di Finestra  (INVERTITO)", "2"},
        {"E", "12", "000000001", "Evento di Finestra", "2"},
        {"P", "4", "000000001", "Finestra", "2"},
        {"T", "12", "000000001", "Finestra   Pulsante tenuto ", "2"},
        {"P", "11", "000001001", "  (INVERTITO)", ""},  // no point 11: only the additions
    };
    for (const auto& c : cases)
        link("00A131/23", QStringLiteral("00D111/%1").arg(c.inTx),
             {{"opzione", c.opzione}, {"modo_", c.modo}, {"notee", "77"}, {"NOME_VOCALE", "voce"}, {"giorno", "003"}});
    // A link to another PID's point is not read, so the count is 6.
    link("00A131/24", "00D111/3", {{"opzione", "P"}});

    ATTIVATORI_ESTATE.dimensiona(12, 30);
    LEGGI_COLLEGAMENTI_PID2(QStringLiteral("00A131/23"));
    EXPECT_EQ(ESITO_LEGGI_LINK, "ESISTE_GIA");
    EXPECT_EQ(ATTIVATORI_ESTATE(0, 0), "6");
    int i = 0;
    for (const auto& c : cases) {
        ++i;
        SCOPED_TRACE(i);
        EXPECT_EQ(ATTIVATORI_ESTATE(i, 1), c.id);
        EXPECT_EQ(ATTIVATORI_ESTATE(i, 2), c.name);
        EXPECT_EQ(ATTIVATORI_ESTATE(i, 20), "N");
    }
    // The row ends with the commanding identifier, opzione, notee and NOME_VOCALE. Giorno sits in
    // field 17.
    EXPECT_EQ(linkEntry(ATTIVATORI_ESTATE, 1),
              "|1|Termostato  (INVERTITO)   Pulsante tenuto |00A131/23|23|||000001001||||||||||003|||N||00D111/11|T|77|voce");

    // The same link read for the winter list carries the commanding point's own generation.
    ATTIVATORI_INVERNO.dimensiona(12, 30);
    // Here field 20 is the commanding point's Ris: "N" for Termostato, empty for Finestra and for
    // the missing point 11. In the summer list every row read "N".
    LEGGI_COLLEGAMENTI_PID3(QStringLiteral("00A131/23"));
    EXPECT_EQ(ATTIVATORI_INVERNO(1, 20), "N");
    EXPECT_EQ(ATTIVATORI_INVERNO(2, 20), "");
    EXPECT_EQ(ATTIVATORI_INVERNO(6, 20), "");

    // A PID with no links leaves the list as it was, including this value.
    ATTIVATORI_INVERNO.set(0, 0, QStringLiteral("kept"));
    LEGGI_COLLEGAMENTI_PID3(QStringLiteral("00A131/22"));
    EXPECT_EQ(ESITO_LEGGI_LINK, "NUOVO");
    EXPECT_EQ(ATTIVATORI_INVERNO(0, 0), "kept");
}

// The identifier is matched whole, ignoring letter case. % and _ are taken as plain characters,
// and a shorter number such as 15 does not match 159.
TEST_F(ClimateLists, PointIdentifiersSelectTheirOwnLinksOnly) {
    point("00B111", 11, "RELE", "Pompa");
    link("00B111/3", "00A131/159");
    link("00B111/4", "00A131/1590");
    link("00B111/5", "00AX31/159");
    const struct {
        const char* identificativo;
        const char* found;
    } cases[] = {{"00A131/159", "1"}, {"00a131/159", "1"}, {"00_131/159", ""}, {"00A131/%", ""}, {"00A131/15", ""}};
    for (const auto& c : cases) {
        USCITE_PID.dimensiona(12, 30);
        LEGGI_COLLEGAMENTI_PID(QString::fromLatin1(c.identificativo));
        EXPECT_EQ(USCITE_PID(0, 0), c.found) << c.identificativo;
    }
}

} // namespace
