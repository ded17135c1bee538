// Links listed from one end, on a real project file.

#include "link_fixture.h"
#include "links/link_listings.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/project_files.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using links::COMANDATI_COMANDANTI;

namespace {

class LinkListings : public linktest::LinkProject {
protected:
    void SetUp() override {
        LinkProject::SetUp();
        // Two commanders of output 3 of relay module 00A1, stored out of ID order.
        link(9, "00A111/3", "00B205/2", "ON");
        link(4, "00A111/3", "00C30C/1", "OFF");
        link(6, "00A111/4", "00B205/2", "ON");
        point(1, "00B205", 2, "Pulsante d'ingresso");
    }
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
    store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT * FROM associazioni ORDER BY ID"));
    store::RS_CORRENTE->MoveNext();  // a caller walking the shared cursor keeps its row
    links::LEGGI_CHI_LO_COMANDA(QStringLiteral("00A111/3"));
    ASSERT_EQ(COMANDATI_COMANDANTI.size(), 3u);
    EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("2"));
    EXPECT_EQ(store::NUMERO_RECORD, 2);
    const std::vector<QString> first{"", "00C30C/1", "", "OFF", "", "", "", "", ""};
    const std::vector<QString> second{"", "00B205/2", "Pulsante d'ingresso", "ON", "1", "", "", "", ""};
    EXPECT_EQ(COMANDATI_COMANDANTI[1], first) << "the point without a row has no name and no ID";
    EXPECT_EQ(COMANDATI_COMANDANTI[2], second);
    EXPECT_EQ(store::RS_CORRENTE->Fields(QStringLiteral("ID")).toString(), QStringLiteral("6"));
}

TEST_F(LinkListings, ReceiversOfACommandingPoint) {
    links::LEGGI_I_COMANDATI(QStringLiteral("00B205/2"));
    ASSERT_EQ(COMANDATI_COMANDANTI.size(), 3u);
    EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("2"));
    EXPECT_EQ(COMANDATI_COMANDANTI[1][1], QStringLiteral("00A111/4"));
    EXPECT_EQ(COMANDATI_COMANDANTI[2][1], QStringLiteral("00A111/3"));
}

TEST_F(LinkListings, NothingFoundLeavesTheSingleZeroAndTheCountAlone) {
    store::NUMERO_RECORD = 17;
    for (auto list : {links::LEGGI_CHI_LO_COMANDA, links::LEGGI_I_COMANDATI}) {
        list(QStringLiteral("00A1'1/9"));
        ASSERT_EQ(COMANDATI_COMANDANTI.size(), 1u);
        ASSERT_EQ(COMANDATI_COMANDANTI[0].size(), 1u);
        EXPECT_EQ(COMANDATI_COMANDANTI[0][0], QStringLiteral("0"));
        EXPECT_EQ(store::NUMERO_RECORD, 17);
    }
}

} // namespace
