// The voice command table rebuilt from the points' voice fields, and the spoken messages.

#include "links/link_record.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/recording_voice.h"
#include "voice/speech.h"
#include "voice/vocabulary.h"
#include "voice/voice_table.h"

#include <gtest/gtest.h>

using testsupport::queryRows;

namespace {

class VoiceTable : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        voice::STATO_COMANDI_VOCALI = QString::fromUtf8(voice::kNessunComandoVocale);
    }
    void TearDown() override { testsupport::resetRunState(); }
    // A point row: module code, numero_filo, campo, voice command, events on / off, time.
    void point(const QString& codice, const QString& filo, const QString& campo, const QString& nome,
               const QString& on = {}, const QString& off = {}, const QString& tempi = {}) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, numero_filo, campo, nome_vocale, eventi_on, "
                                                  "eventi_off, tempi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {++lastId, codice, filo, campo, nome, on, off, tempi});
    }
    void rebuild() {
        voice::CANCELLA_ASSOCIAZIONI_VOCALI();
        voice::AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();
    }
    QStringList rows() {
        return queryRows(file, QStringLiteral("SELECT ID, Codice, PROG1, PROG2, Funzione, VGW_VOCALE, nick_vocale FROM VOCALI ORDER BY ID"));
    }
    QString file;
    int lastId = 0;
    testsupport::DialogRecorder dialogs;
};

TEST_F(VoiceTable, TheWorkedExamplesGiveTheirStringsByteForByte) {
    point(QStringLiteral("1A2B71"), QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("Luce Cucina"), QStringLiteral("5"), QString(),
          QStringLiteral("30"));
    point(QStringLiteral("0C3011"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce sala"));
    point(QStringLiteral("0B2016"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Lampada"), QStringLiteral("3"));
    rebuild();
    const QStringList r = rows();
    ASSERT_EQ(r.size(), 3);
    // Written in the groups of their fields; stored without blanks.
    const auto joined = [](const char* groups) { return QString::fromLatin1(groups).remove(QLatin1Char(' ')); };
    EXPECT_EQ(r[0], QStringLiteral("1|0001/01|") + joined("_ 1A2B 0001 01 08 E0 00 00 00 00 00 00 00 FB 09 03 00 01") + QLatin1Char('|') +
                        joined("_ 1A2B 01 04 00 00 00 00 00 00 00 00 05 00 00 00 00 00 01") + QStringLiteral("||luce cucina|luce cucina"));
    EXPECT_EQ(r[1], QStringLiteral("2|0001/02|") + joined("0C30 02 1 0001 00 00 00 00 00 00 FB 09 00 00 00 00") +
                        QStringLiteral("|||luce sala|luce sala"))
        << "a classic row has no second string";
    EXPECT_EQ(r[2], QStringLiteral("3|0001/03|") + joined("0B20 03 1 0001 00 00 00 00 32 00 FB 09 00 00 00 00") + QLatin1Char('|') +
                        joined("0B20 83 9 0001 00 00 00 00 02 00 00 00 00 000000") + QStringLiteral("||lampada|lampada"));
    EXPECT_EQ(voice::STATO_COMANDI_VOCALI, QString::fromUtf8(voice::kComandiVocaliCaricati));
    EXPECT_TRUE(links::LINK_PROG1.isEmpty());
    EXPECT_TRUE(links::LINK_PROG2.isEmpty());
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("0001/03")) << "the record holds the last voice row";
}

TEST_F(VoiceTable, ModeBitsAndOnTimeFollowTheReceiverGroup) {
    struct Case {
        const char* codice;
        const char* on;
        const char* off;
        const char* tempi;
        const char* modo, *tempo1, *tempo2;
    };
    const Case cases[] = {
        {"1A2B71", "5", "", "", "00001000", "0", "0"},
        {"1A2B71", "", "7", "30", "00010000", "1", "4"},
        {"1A2B71", "", "", "25", "00000000", "0", "250"},
        {"1A2B71", "", "", "2.5", "00000000", "0", "25"},
        {"1A2B71", "", "", "300", "00000000", "1", "274"},
        {"1A2B71", "  ", "0", "abc", "00000000", "0", "0"},
        {"1A2B71", "abc", "", "", "00000000", "0", "0"},
        {"0B2016", "5", "", "30", "00110010", "0", "0"},
        {"0B2016", "", "7", "", "00101010", "0", "0"},
        {"0C3012", "", "7", "30", "00010000", "0", "0"},
        {"0C3015", "1", "1", "30", "00011000", "0", "0"},
    };
    for (const Case& c : cases) {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
        point(QString::fromLatin1(c.codice), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("voce"), QString::fromLatin1(c.on),
              QString::fromLatin1(c.off), QString::fromLatin1(c.tempi));
        rebuild();
        const std::string what = std::string(c.codice) + " on=" + c.on + " off=" + c.off + " t=" + c.tempi;
        EXPECT_EQ(links::LINK_MODO, QString::fromLatin1(c.modo)) << what;
        EXPECT_EQ(links::LINK_TEMPO_ON1, QString::fromLatin1(c.tempo1)) << what;
        EXPECT_EQ(links::LINK_TEMPO_ON2, QString::fromLatin1(c.tempo2)) << what;
        EXPECT_EQ(rows().size(), 1) << what;
    }
}

TEST_F(VoiceTable, IndexesRunInBlocksOf200AndSkippedTypesStillTakeOne) {
    // P1 on a type 71, P2 on a type that has no voice links, P3 on a type 15: P2's index is
    // used up without a row.
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("uno"));
    point(QStringLiteral("1A2B0A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("due"));
    point(QStringLiteral("1A2C15"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("tre"));
    point(QStringLiteral("1A2D15"), QStringLiteral("1"), QStringLiteral("9"), QString());  // no voice command: no index
    point(QStringLiteral("1A2EFF"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("cancellato"));
    // The voice gateway's point 1 takes an index in the first pass (no row: type 52 is in no
    // group) and gets its own row in the second.
    point(QStringLiteral("0C3052"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Gateway"));
    rebuild();
    const QStringList r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("1|0001/01|_")));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("2|0001/03|1A2C")));
    EXPECT_EQ(r[2], QStringLiteral("3|0C30/01||||gateway|gateway"));

    const struct {
        int n;
        const char* id;
    } ids[] = {{1, "0001/01"}, {200, "0001/C8"}, {201, "0002/01"}, {401, "0003/01"}};
    for (const auto& c : ids) EXPECT_EQ(voice::SORGENTE_VOCALE(c.n), QString::fromLatin1(c.id)) << c.n;
}

TEST_F(VoiceTable, NoVoiceCommandLeavesTheTableEmptyAndAnUnemptiedTableIsContinued) {
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QString());
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (7, 'vecchio')"));
    rebuild();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(voice::STATO_COMANDI_VOCALI, QString::fromUtf8(voice::kNessunComandoVocale));

    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (7, 'vecchio')"));
    point(QStringLiteral("1A2C71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    voice::AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows()[1].startsWith(QStringLiteral("8|0001/01|")));

    // Commands differing only in letter case are stored alike.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
    point(QStringLiteral("1A2C71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("LUCE Sala"));
    point(QStringLiteral("1A2C71"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("luce sala"));
    rebuild();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT DISTINCT VGW_VOCALE FROM VOCALI")), QStringList{QStringLiteral("luce sala")});
}

TEST_F(VoiceTable, TheColumnOfTheLowerCaseCommandIsAddedWhenMissing) {
    store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE VOCALI"));
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TABLE VOCALI(ID integer NOT NULL, Codice text(8), PROG1 text(50), PROG2 text(50), "
                                              "Funzione text(20), VGW_VOCALE text(60))"));
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    rebuild();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT nick_vocale FROM VOCALI")), QStringList{QStringLiteral("luce")});
}

TEST(Speech, TheTextIsHandedOverUnlessEmptyOrTheVoiceIsStillSpeaking) {
    testsupport::resetRunState();
    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();  // no voice: silently nothing

    auto owned = std::make_unique<testsupport::RecordingVoice>();
    testsupport::RecordingVoice* v = owned.get();
    voice::VOCE = std::move(owned);
    voice::TESTO_DA_DIRE.clear();
    voice::PARLA();
    EXPECT_TRUE(v->spoken.isEmpty());

    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();
    v->speaking = true;
    voice::PARLA();  // dropped, not queued
    v->speaking = false;
    voice::PARLA();
    EXPECT_EQ(v->spoken, (QStringList{QStringLiteral("Programmazione terminata"), QStringLiteral("Programmazione terminata")}));
    EXPECT_EQ(voice::TESTO_DA_DIRE, QStringLiteral("Programmazione terminata"));
    testsupport::resetRunState();
}

} // namespace
