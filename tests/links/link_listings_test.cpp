// Links listed from one end, on a real project file.

#include "link_fixture.h"
#include "links/editor_lists.h"
#include "links/link_listings.h"
#include "project/project_files.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using links::COMANDATI_COMANDANTI;

namespace {

// Links and points are inserted straight into the tables with chosen IDs, so each listing is
// checked against rows known in advance.
class LinkListings : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        // Two commanders of output 3 of relay module 00A1, stored out of ID order.
        link(9, "00A111/3", "00B205/2", "ON");
        link(4, "00A111/3", "00C30C/1", "OFF");
        // Link 6 shares the commander 00B205/2 with link 9 but goes to output 4; only that
        // commander has a named point, row 1.
        link(6, "00A111/4", "00B205/2", "ON");
        point(1, "00B205", 2, "Pulsante d'ingresso");
    }
    // IN_TX is the commander's text after the '/'.
    static void link(int id, const char* rx, const char* tx, const char* opzione) {
        const QString t = QString::fromLatin1(tx);
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, IN_TX, opzione) VALUES (?,?,?,?,?)"),
            {id, QString::fromLatin1(rx), t, t.section(QLatin1Char('/'), 1), QString::fromLatin1(opzione)});
    }
    static void point(int id, const char* code, int campo, const QString& name) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 1, ?, ?, ?)"),
                                   {id, QString::fromLatin1(code), QString::number(campo), name});
    }
};

TEST_F(LinkListings, CommandersOfAReceivingPointInLinkOrder) {
    // Ordered by ID the cursor starts on link 4; after MoveNext it sits on link 6, where the
    // listing must leave it.
    store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT * FROM associazioni ORDER BY ID"));
    store::RS_CORRENTE->MoveNext();  // a caller walking the shared cursor keeps its row
    links::LEGGI_CHI_LO_COMANDA(QStringLiteral("00A111/3"));
    // One heading row plus one per commander; the heading's only cell holds the count, "2", which
    // NUMERO_RECORD also gets.
    ASSERT_EQ(COMANDATI_COMANDANTI.size(), 3u);
    EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("2"));
    EXPECT_EQ(store::NUMERO_RECORD, 2);
    // Entries follow link IDs, 4 before 9; column 1 is the commander, 2 its point name, 3 the
    // opzione, 4 the point's row ID, the rest empty.
    const std::vector<QString> first{"", "00C30C/1", "", "OFF", "", "", "", "", ""};
    const std::vector<QString> second{"", "00B205/2", "Pulsante d'ingresso", "ON", "1", "", "", "", ""};
    EXPECT_EQ(COMANDATI_COMANDANTI[1], first) << "the point without a row has no name and no ID";
    EXPECT_EQ(COMANDATI_COMANDANTI[2], second);
    EXPECT_EQ(store::RS_CORRENTE->Fields(QStringLiteral("ID")).toString(), QStringLiteral("6"));
}

// The commanding point's name and row as the point-name reader finds them: the module code in
// any letter case and never as a pattern, event 200 naming point 1, the first row by ID.
TEST_F(LinkListings, CommandersNamedAsThePointReaderNamesThem) {
    // Rows 12 and 11 both name 00B205/7; the expected row is 11, the lower ID, though it was
    // inserted after 12.
    point(30, "00B205", 1, "Ingresso uno");
    point(12, "00B205", 7, "Ingresso sette, riga dopo");
    point(11, "00B205", 7, "Ingresso sette");
    point(13, "00B215", 3, "Altro modulo");
    // A lowercase code still finds point 1; event 200 is named by point 1 of the module (row 30);
    // "00B2_5/3" does not match 00B215/3 because '_' is no wildcard; 00B205/9 has no point.
    link(21, "00A111/8", "00b205/2", "P");
    link(22, "00A111/8", "00B205/200", "P");
    link(23, "00A111/8", "00B205/7", "T");
    link(24, "00A111/8", "00B2_5/3", "P");
    link(25, "00A111/8", "00B205/9", "P");
    links::LEGGI_CHI_LO_COMANDA(QStringLiteral("00A111/8"));
    // The heading plus the five links into 00A111/8.
    ASSERT_EQ(COMANDATI_COMANDANTI.size(), 6u);
    const QStringList expected{"00b205/2|Pulsante d'ingresso|P|1", "00B205/200|Ingresso uno|P|30", "00B205/7|Ingresso sette|T|11",
                               "00B2_5/3||P|", "00B205/9||P|"};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto& r = COMANDATI_COMANDANTI[static_cast<size_t>(i) + 1];
        EXPECT_EQ(QStringList({r[1], r[2], r[3], r[4]}).join('|'), expected[i]);
        // The same name and row as the reader gives.
        if (r[2].isEmpty()) continue;
        QString numero = r[1].section('/', 1);
        // LEGGI_NICK sets TESTO_LETTO and ID_LETTO from the identifier and its number; the listing
        // must give the same name and row.
        store::LEGGI_NICK(r[1], numero);
        EXPECT_EQ(store::TESTO_LETTO, r[2]);
        EXPECT_EQ(store::ID_LETTO, r[4]);
    }
}

TEST_F(LinkListings, ReceiversOfACommandingPoint) {
    // 00B205/2 commands links 9 and 6; they come in ID order, so 00A111/4 of link 6 comes first.
    links::LEGGI_I_COMANDATI(QStringLiteral("00B205/2"));
    ASSERT_EQ(COMANDATI_COMANDANTI.size(), 3u);
    EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("2"));
    EXPECT_EQ(COMANDATI_COMANDANTI[1][1], QStringLiteral("00A111/4"));
    EXPECT_EQ(COMANDATI_COMANDANTI[2][1], QStringLiteral("00A111/3"));
}

TEST_F(LinkListings, NothingFoundLeavesTheSingleZeroAndTheCountAlone) {
    // Seeded so the check below shows a search without a match leaves NUMERO_RECORD alone rather
    // than setting it to 0.
    store::NUMERO_RECORD = 17;
    for (auto list : {links::LEGGI_CHI_LO_COMANDA, links::LEGGI_I_COMANDATI}) {
        // The quote makes the identifier match no row; both listings then leave a list holding
        // only the count "0".
        list(QStringLiteral("00A1'1/9"));
        ASSERT_EQ(COMANDATI_COMANDANTI.size(), 1u);
        ASSERT_EQ(COMANDATI_COMANDANTI[0].size(), 1u);
        EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("0"));
        EXPECT_EQ(store::NUMERO_RECORD, 17);
    }
}

// The receivers of a command point as the link editor lists them: message and DMX modules by the
// texts of their user entries, other receivers by the name of point OUT_RX + 8.
class ReceiverEntries : public linktest::LinkProject {
protected:
    // Settings rows with names for 00D22E, 00D404 and 00D33E; 00D31E, linked below, has none.
    void SetUp() override {
        LinkProject::SetUp();
        addModule("00D22E", "Pannello dell'atrio");
        addModule("00D404", "Luci DMX");
        addModule("00D33E", "SMS casa");
        addPoint("00A111", 11, "Luce cucina");
        // Point 12 has an empty name, so link 11 into 00A111/4 (4+8=12) is listed with an empty
        // text.
        addPoint("00A111", 12, "");
        addPoint("00A111", 13, "Luce sala");
        addPoint("00D404", 15, "Canale sette");
        // Links 4 (input 105), 6 (module 00C42B) and 7 (input "1x") do not come from 00C42A/1
        // itself; only the gesture listing takes 4 and 7.
        const char* const rows[][3] = {
            {"8", "00A111/3", "00C42A/1"},  {"2", "00D22E/1", "00C42A/1"}, {"11", "00A111/4", "00C42A/1"},
            {"5", "00D404/7", "00C42A/1"},  {"3", "00D31E/1", "00C42A/1"}, {"4", "00A111/5", "00C42A/105"},
            {"9", "00D33E/2", "00C42A/1"},  {"6", "00A111/5", "00C42B/1"}, {"7", "00A111/5", "00C42A/1x"},
        };
        for (const auto& r : rows)
            insertLink({{"ID", r[0]}, {"identificativoRX", r[1]}, {"OUT_RX", QString::fromLatin1(r[1]).section('/', 1)},
                        {"identificativoTX", r[2]}, {"IN_TX", QString::fromLatin1(r[2]).section('/', 1)}});
    }
    // Renders LISTA_COMANDATI as "dato:testo"; in every expected entry dato is the link's ID.
    static QStringList entries() {
        QStringList e;
        for (const auto& v : links::LISTA_COMANDATI) e << QString::number(v.dato) + QLatin1Char(':') + v.testo;
        return e;
    }
};

TEST_F(ReceiverEntries, ByReceiverTypeInLinkOrder) {
    struct Case {
        const char* why;
        void (*listing)(const QString&);
        QStringList entries;
    };
    // Link 8 into 00A111/3 is named by point 11 (3+8), "Luce cucina"; in the gesture list link 4
    // into 00A111/5 takes point 13, and the DMX link 5 into 00D404/7 takes point 15 instead of its
    // module's name.
    const Case cases[] = {
        {"one command point; a module without a settings row has no name", links::LEGGI_COLLEGAMENTI,
         {"2:Messaggio di Pannello dell'atrio", "3:Messaggio di ", "5:Canale DMX di Luci DMX", "8:Luce cucina",
          "9:Messaggio di SMS casa", "11:"}},
        {"every point of the touch pad; a DMX channel by its point", links::LEGGI_COLLEGAMENTI_GESTURE,
         {"2:Messaggio di Pannello dell'atrio", "3:Messaggio di ", "4:Luce sala", "5:Canale sette", "7:Luce sala", "8:Luce cucina",
          "9:Messaggio di SMS casa", "11:"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // The editor empties the list; the listing only appends.
        links::LISTA_COMANDATI = {{"di prima", 1}};
        k.listing(QStringLiteral("00C42A/1"));
        EXPECT_EQ(entries(), QStringList{"1:di prima"} + k.entries);
        // NUMERO_RECORD counts only the entries appended, 6 and 8, not the one already in the
        // list.
        EXPECT_EQ(store::NUMERO_RECORD, k.entries.size());
    }
}

TEST_F(ReceiverEntries, NothingFoundLeavesTheListAndTheCountAlone) {
    for (auto listing : {links::LEGGI_COLLEGAMENTI, links::LEGGI_COLLEGAMENTI_GESTURE}) {
        store::NUMERO_RECORD = 17;
        links::LISTA_COMANDATI = {{"di prima", 1}};
        // The quote in the code matches nothing, so nothing is appended and the seeded count of 17
        // survives.
        listing(QStringLiteral("00C4'A/1"));
        EXPECT_EQ(entries(), QStringList{"1:di prima"});
        EXPECT_EQ(store::NUMERO_RECORD, 17);
    }
}

// An identifier is compared as a value: letters in either case, as module codes are typed, and
// no character of it taken as a wildcard.
TEST_F(LinkListings, IdentifiersAreComparedAsValues) {
    // Stored with lowercase codes.
    link(20, "00ab11/7", "00c30c/5", "P");
    struct Case {
        const char* asked;
        int found;
    };
    // Found only by the whole identifier, in either case; '_', '%', an empty output and a bare '%'
    // find nothing.
    const Case receivers[] = {{"00AB11/7", 1}, {"00ab11/7", 1}, {"00A_11/7", 0}, {"00AB11/%", 0}, {"00AB11/", 0}, {"%", 0}};
    for (const Case& k : receivers) {
        links::LEGGI_CHI_LO_COMANDA(QString::fromLatin1(k.asked));
        EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QString::number(k.found)) << k.asked;
    }
    const Case commanders[] = {{"00C30C/5", 1}, {"00c30c/5", 1}, {"00C30_/5", 0}, {"00C30C/%", 0}, {"_0C30C/5", 0}};
    for (const Case& k : commanders) {
        links::LEGGI_I_COMANDATI(QString::fromLatin1(k.asked));
        EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QString::number(k.found)) << k.asked;
        // LEGGI_COLLEGAMENTI appends, so the list is emptied before each call and its size then
        // equals the number found.
        links::LISTA_COMANDATI.clear();
        links::LEGGI_COLLEGAMENTI(QString::fromLatin1(k.asked));
        EXPECT_EQ(links::LISTA_COMANDATI.size(), static_cast<size_t>(k.found)) << k.asked;
    }
}

} // namespace
