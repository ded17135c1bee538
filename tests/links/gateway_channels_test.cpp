// The gateway's virtual channels in the point table.

#include "links/gateway_channels.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <gtest/gtest.h>

using testsupport::queryRows;

namespace {

// Each test opens a new project in a fresh data root, and the run state is reset before and after.
class GatewayChannels : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
    }
    void TearDown() override { testsupport::resetRunState(); }
    // A point row with a chosen ID and module number n_ins. Code and campo are fixed.
    void addPoint(int id, int nIns) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, ?, '0A0B01', '1', ?)"),
                                   {id, nIns, QStringLiteral("Luce dell'ingresso")});
    }
    QString file;
};

// Channel n gets row ID n, n_ins 1, code FFFEFF, campo and numero_filo n, kind VGW, Ing C and name
// "VGW  n" with two spaces. The other columns stay NULL.
TEST_F(GatewayChannels, AnEmptyProjectGetsChannelsOneTo255InOneModule) {
    links::CONTROLLA_PRESENZA_VGW();
    const QStringList rows = queryRows(file, QStringLiteral(
        "SELECT ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick, "
        "coalesce(Usc, 'null') || coalesce(Spec, 'null') || coalesce(Ris, 'null') || coalesce(_and, 'null') || coalesce(S6, 'null') || coalesce(testo, 'null') "
        "FROM nick ORDER BY ID"));
    ASSERT_EQ(rows.size(), 255);
    EXPECT_EQ(rows.first(), QStringLiteral("1|1|FFFEFF|1|1|VGW|C|VGW  1|nullnullnullnullnullnull"));
    EXPECT_EQ(rows[99], QStringLiteral("100|1|FFFEFF|100|100|VGW|C|VGW  100|nullnullnullnullnullnull"));
    EXPECT_EQ(rows.last(), QStringLiteral("255|1|FFFEFF|255|255|VGW|C|VGW  255|nullnullnullnullnullnull"));
}

// Channels take IDs after the highest one (170 + 1 to 170 + 255 = 171 to 425) and n_ins one above
// the highest (1 + i % 9 reaches 9, so 10). 120 points plus 255 channels give 375 distinct IDs.
TEST_F(GatewayChannels, ChannelsFollowTheHighestIdAndModuleNumberNotTheRowCount) {
    // 120 points whose IDs have a gap (1..100, 151..170) and whose highest module number is 9.
    for (int i = 1; i <= 100; ++i) addPoint(i, 1 + i % 9);
    for (int i = 151; i <= 170; ++i) addPoint(i, 3);
    links::CONTROLLA_PRESENZA_VGW();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*), min(ID), max(ID), min(n_ins), max(n_ins) FROM nick WHERE codice = 'FFFEFF'")),
              QStringList{"255|171|425|10|10"});
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT campo FROM nick WHERE ID IN (171, 425) ORDER BY ID")), (QStringList{"1", "255"}));
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(DISTINCT ID) FROM nick")), QStringList{"375"});
}

// A second call adds nothing. After one channel row is deleted, the next call adds none back
// either, leaving 254 rows.
TEST_F(GatewayChannels, ExistingChannelsAreNeitherAddedAgainNorCompleted) {
    links::CONTROLLA_PRESENZA_VGW();
    links::CONTROLLA_PRESENZA_VGW();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*) FROM nick")), QStringList{"255"});
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE ID = 7"));
    links::CONTROLLA_PRESENZA_VGW();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*) FROM nick")), QStringList{"254"});
}

// The trigger aborts the 200th channel's insert. The call throws DbError, and not one of the 199
// earlier channel rows stays.
TEST_F(GatewayChannels, AFailingWriteAddsNoChannelAtAll) {
    // A trigger stands for a write that fails half way (disk full): no channel row may stay.
    store::DB_PROGETTO.Execute(QStringLiteral(
        "CREATE TRIGGER guasto BEFORE INSERT ON nick WHEN NEW.campo = '200' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    EXPECT_THROW(links::CONTROLLA_PRESENZA_VGW(), platform::DbError);
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT count(*) FROM nick")), QStringList{"0"});
}

} // namespace
