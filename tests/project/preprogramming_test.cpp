// The pre-programming upgrade: late columns, the gateway's tables and the gateway copy.

#include "links/link_listings.h"
#include "project/preprogramming.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "voice/vocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

using namespace store;
using namespace project;

namespace {

// Builds a project on top of the module fixture: the gateway's points, then three point groups
// whose starting IDs follow on (256 plus 12 gives 268, plus 9 gives 277), six links and a
// three-word vocabulary.
class Preprogramming : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        links::CONTROLLA_PRESENZA_VGW();                                      // IDs 1..255, named, type FF
        addPoints(QStringLiteral("51010B"), 2, 256, 12, QStringLiteral("Luce"));  // named inputs and outputs
        exec(QStringLiteral("UPDATE nick SET nick = NULL WHERE ID = 266"));       // output 11 unnamed
        addPoints(QStringLiteral("5202FF"), 3, 268, 9, QStringLiteral("Vecchia")); // a deleted slot
        addPoints(QStringLiteral("53030B"), 4, 277, 4, QStringLiteral("Sala"));
        // Counts the link rows so they get IDs 1 to 6, matching options 01 to 06.
        int id = 0;
        // Output 9 (wire 1) of 51010B: three links, one in lower case, one from an unknown point,
        // one from event 200 (point 1); output 10: none; the deleted slot's output: one.
        for (const auto& l : std::vector<std::array<const char*, 4>>{{"51010B/1", "53030B/3", "3", "01"},
                                                                     {"5303FF/1", "53030B/1", "1", "02"},
                                                                     {"51010b/1", "59090B/2", "2", "03"},
                                                                     {"51010B/1", "53030B/200", "200", "04"},
                                                                     {"5202FF/1", "53030B/2", "2", "05"},
                                                                     {"51010B/4", "53030B/4", "4", "06"}})
            exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX, IN_TX, opzione) VALUES (?, ?, ?, ?, ?)"),
                 {++id, QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]), QString::fromLatin1(l[3])});
        // Resets the vocabulary to kVocaboliMinimi empty entries and fills entries 1 to 3;
        // NUMERO_VOCABOLI must match the last filled entry.
        voice::VOCABOLARIO_ARRAY.assign(voice::kVocaboliMinimi, voice::Vocabolo{});
        voice::VOCABOLARIO_ARRAY[1] = {"sala_da_pranzo", "luogo", "", "", "", "", "F1"};
        voice::VOCABOLARIO_ARRAY[2] = {"luce", "luogo", "oggetto", "variante", "ignora", "on", "F2"};
        voice::VOCABOLARIO_ARRAY[3] = {"nulla"};
        voice::NUMERO_VOCABOLI = 3;
    }
    // Reads CARTELLA_PROGETTO on every call, so the backup test's change of folder is seen.
    QString folder() { return CARTELLA_PROGETTO; }
    // Joins the three gateway tables in ID order so that two runs can be compared as one list.
    QStringList tables() {
        return rows(QStringLiteral("SELECT * FROM VOCABOLI ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM accomunati ORDER BY ID")) +
               rows(QStringLiteral("SELECT * FROM correlati ORDER BY ID"));
    }
};

TEST_F(Preprogramming, RebuildsTheGatewayTablesAndLeavesAnIdenticalCopy) {
    // An empty stale gateway file that the run is expected to remove.
    QFile stale(folder() + QStringLiteral("/DATA_VGW.DB"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // A previous copy with other bytes, which must be overwritten rather than kept.
    QFile old(folder() + QStringLiteral("/Casa.DB"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous copy");
    old.close();

    // The run must succeed silently and leave no current record set open.
    ASSERT_TRUE(AGGIUNGE_COLONNE());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(RS_CORRENTE, nullptr);

    for (const char* c : {"modo", "note", "nick_numerico", "connesso", "riserva", "riserva2", "riserva3", "riserva4"})
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM pragma_table_info('nick') WHERE name = ?"), {QString::fromLatin1(c)}), "1") << c;
    // Every gateway row gets mode C, while the first 51010B point (ID 256) gets P and output 10
    // (ID 265) none.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(DISTINCT ifnull(modo, 'NULL')) FROM nick WHERE codice = 'FFFEFF'")), "C");
    EXPECT_EQ(one(QStringLiteral("SELECT modo FROM nick WHERE ID = 256")), "P");
    EXPECT_EQ(one(QStringLiteral("SELECT modo FROM nick WHERE ID = 265")), "");

    // Each vocabulary entry yields a main row plus one row per filled role, and underscores become
    // spaces. For example, entry 1 gives rows 1 and 2, entry 2 gives rows 3 to 8, and entry 3
    // gives row 9.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, NOME, TIPO, ifnull(OPTION,'-'), ifnull(LUOGO,'-'), ifnull(OGGETTO,'-'), ifnull(VARIANTE,'-'), "
                                  "ifnull(IGNORA,'-'), ifnull(COMANDO,'-'), ifnull(FORMULA,'-') FROM VOCABOLI ORDER BY ID")),
              (QStringList{"1|sala da pranzo|luogo||luogo|||||F1", "2|sala da pranzo|luogo|-|-|-|-|-|-|F1",
                           "3|luce|luogo||luogo|oggetto|variante|ignora|on|F2", "4|luce|luogo|-|-|-|-|-|-|F2",
                           "5|luce|oggetto|-|-|-|-|-|-|-", "6|luce|variante|-|-|-|-|-|-|F2", "7|luce|ignora|-|-|-|-|-|-|-",
                           "8|luce|comando|on|-|-|-|-|-|F2", "9|nulla||||||||"}));
    // Named outputs 9, 10 and 12 (IDs 264, 265, 267) appear as wires 1, 2 and 4, even without
    // links. Unnamed output 11 and the deleted slot's output do not appear.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, nome, ID_del_nick, codice, tipologia, ifnull(opzione,'-'), ifnull(zona,'-') FROM accomunati ORDER BY ID")),
              (QStringList{"1|Luce 9|264|51010Bx1|RELE|-|-", "2|Luce 10|265|51010Bx2|RELE|-|-", "3|Luce 12|267|51010Bx4|RELE|-|-"}));
    // Only links whose receiver is 51010B are kept, and the case of the receiver does not matter.
    // The unknown point 59090B has no name or ID. Event 200 resolves to point 1 (ID 277). The
    // links from 5303FF and from the deleted slot are dropped.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, ID_accomunati, nome, ID_del_nick, codice, tipologia, opzione, ifnull(zona,'-') FROM correlati ORDER BY ID")),
              (QStringList{"1|1|Sala 3|279|53030B/3|boo?|01|-", "2|1|||59090B/2|boo?|03|-", "3|1|Sala 1|277|53030B/200|boo?|04|-",
                           "4|3|Sala 4|280|53030B/4|boo?|06|-"}));

    // The gateway copy must be byte for byte the project file.
    const QString copy = folder() + QStringLiteral("/Casa.DB");
    EXPECT_EQ(testsupport::fileBytes(copy), testsupport::fileBytes(file));
    // After the run, the folder holds only the project file and its copy.
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/DATA_VGW.DB")));
    EXPECT_EQ(testsupport::entries(folder()), (QStringList{"Casa.DB", "Casa.KRJ"}));

    // A second run on the unchanged project gives the same tables.
    const QStringList first = tables();
    // A second run must rebuild the same rows and refresh the copy again.
    ASSERT_TRUE(AGGIUNGE_COLONNE());
    EXPECT_EQ(tables(), first);
    EXPECT_EQ(testsupport::fileBytes(copy), testsupport::fileBytes(file));
}

// The commanders written for each named output are those the link listing gives for that output,
// row for row, in the same order.
TEST_F(Preprogramming, CommandersAreThoseTheLinkListingGives) {
    // Runs the upgrade first, so that the gateway tables exist before the link listing is asked.
    ASSERT_TRUE(AGGIUNGE_COLONNE());
    // Adding 0 makes SQLite compare ID_del_nick as a number, so a text ID still matches nick.ID.
    const QStringList outputs = rows(QStringLiteral("SELECT a.ID, n.codice || '/' || n.numero_filo FROM accomunati a "
                                                    "JOIN nick n ON n.ID = 0 + a.ID_del_nick ORDER BY a.ID"));
    ASSERT_FALSE(outputs.isEmpty());
    QStringList expected;
    for (const QString& o : outputs) {
        // Fills COMANDATI_COMANDANTI for this output's code/wire.
        links::LEGGI_CHI_LO_COMANDA(o.section(QLatin1Char('|'), 1));
        // Row 0 of the listing is skipped. Columns 2, 4, 1 and 3 give the name, ID, code and
        // option, in the order the query below selects them.
        for (size_t i = 1; i < links::COMANDATI_COMANDANTI.size(); ++i) {
            const auto& r = links::COMANDATI_COMANDANTI[i];
            expected << o.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + r[2] + QLatin1Char('|') + r[4] +
                            QLatin1Char('|') + r[1] + QLatin1Char('|') + r[3];
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_accomunati, ifnull(nome,''), ifnull(ID_del_nick,''), codice, opzione FROM correlati ORDER BY ID")),
              expected);
}

TEST_F(Preprogramming, ProjectWithoutPointsGetsTheColumnsOnly) {
    // With no points at all, only the schema changes are expected.
    exec(QStringLiteral("DELETE FROM nick"));
    ASSERT_TRUE(AGGIUNGE_COLONNE());
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM pragma_table_info('nick') WHERE name = 'riserva4'")), "1");
    // VOCABOLI still gets its full ten columns.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM pragma_table_info('VOCABOLI')")), "10");
    // Neither gateway table is created, and no copy is written.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('accomunati', 'correlati')")), "0");
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/Casa.DB")));
}

TEST_F(Preprogramming, AFailedCopyIsReportedAndKeepsThePreviousCopy) {
    // Fills text 342 so the warning dialog has a title to show.
    TESTOL[342] = QStringLiteral("Avviso");
    // The copy's place is taken by a folder: the copy cannot be written there.
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/Casa.DB")));
    // The failed copy makes the run return false, and exactly one message is shown.
    EXPECT_FALSE(AGGIUNGE_COLONNE());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().prompt.startsWith(TESTO_EXTRA(EXTRA_COPIA_GATEWAY)));
    // The folder in the copy's place is left untouched.
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/Casa.DB")).isDir());
    EXPECT_EQ(testsupport::entries(folder()), (QStringList{"Casa.DB", "Casa.KRJ"}));  // no temporary left behind
}

TEST_F(Preprogramming, AfterOpenOldTheCopyIsOfTheBackupThatIsOpen) {
    // Closes the project so that a backup of it can be opened instead.
    CHIUDI_DATABASE();
    const QString oldFolder = folder() + QStringLiteral("/OLD");
    ASSERT_TRUE(QDir().mkpath(oldFolder));
    ASSERT_TRUE(QFile::copy(file, oldFolder + QStringLiteral("/Casa.YBK")));
    CARTELLA_PROGETTO = oldFolder;
    // Opens the backup made in OLD.
    APRI_DATABASE(QStringLiteral("YBK"));
    ASSERT_TRUE(AGGIUNGE_COLONNE());
    // The copy is written next to the open backup and matches it.
    EXPECT_EQ(testsupport::fileBytes(oldFolder + QStringLiteral("/Casa.DB")), testsupport::fileBytes(oldFolder + QStringLiteral("/Casa.YBK")));
    // The run changed the open backup, so it no longer matches the project file it was copied
    // from.
    EXPECT_NE(testsupport::fileBytes(oldFolder + QStringLiteral("/Casa.YBK")), testsupport::fileBytes(file));
}

} // namespace
