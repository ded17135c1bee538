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

// Each test starts from a reset run state, a fresh data root, the Italian texts and a new project
// named "Casa"; the voice status is set to "no voice command" so that a test can tell whether a
// rebuild changed it.
class VoiceTable : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        voice::STATO_COMANDI_VOCALI = QString::fromUtf8(voice::kNessunComandoVocale);
    }
    // Resetting again after the test keeps the link globals, the voice status and any installed
    // voice from reaching the next test.
    void TearDown() override { testsupport::resetRunState(); }
    // A point row: module code, numero_filo, campo, voice command, events on / off, time.
    void point(const QString& codice, const QString& filo, const QString& campo, const QString& nome,
               const QString& on = {}, const QString& off = {}, const QString& tempi = {}) {
        // IDs come from lastId, which starts at 0 in each fixture, so the points of a test get IDs
        // 1, 2, 3… in the order they are inserted.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, numero_filo, campo, nome_vocale, eventi_on, "
                                                  "eventi_off, tempi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {++lastId, codice, filo, campo, nome, on, off, tempi});
    }
    // Emptying the table comes first; AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW alone appends to whatever
    // rows are already there, as the continuation test shows.
    void rebuild() {
        voice::CANCELLA_ASSOCIAZIONI_VOCALI();
        voice::AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();
    }
    // Ordered by ID, so the list follows the order in which rows were written; each row is its
    // columns joined by '|'.
    QStringList rows() {
        return queryRows(file, QStringLiteral("SELECT ID, Codice, PROG1, PROG2, Funzione, VGW_VOCALE, nick_vocale FROM VOCALI ORDER BY ID"));
    }
    QString file;
    int lastId = 0;
    testsupport::DialogRecorder dialogs;
};

// One point from each receiver group is used: type 71 gives two strings, type 11 gives one
// (classic), and type 16 gives two. Both name columns hold the lower-cased command, and the
// identifiers count up as 0001/01, /02, /03.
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
    // The type 71 row's first string starts with "_" and repeats the module's four-character code
    // and the identifier's block number.
    EXPECT_EQ(r[0], QStringLiteral("1|0001/01|") + joined("_ 1A2B 0001 01 08 E0 00 00 00 00 00 00 00 FB 09 03 00 01") + QLatin1Char('|') +
                        joined("_ 1A2B 01 04 00 00 00 00 00 00 00 00 05 00 00 00 00 00 01") + QStringLiteral("||luce cucina|luce cucina"));
    EXPECT_EQ(r[1], QStringLiteral("2|0001/02|") + joined("0C30 02 1 0001 00 00 00 00 00 00 FB 09 00 00 00 00") +
                        QStringLiteral("|||luce sala|luce sala"))
        << "a classic row has no second string";
    EXPECT_EQ(r[2], QStringLiteral("3|0001/03|") + joined("0B20 03 1 0001 00 00 00 00 32 00 FB 09 00 00 00 00") + QLatin1Char('|') +
                        joined("0B20 83 9 0001 00 00 00 00 02 00 00 00 00 000000") + QStringLiteral("||lampada|lampada"));
    // At least one row was written, so the status moves from "no voice command" to "loaded".
    EXPECT_EQ(voice::STATO_COMANDI_VOCALI, QString::fromUtf8(voice::kComandiVocaliCaricati));
    // The rebuild leaves the program globals empty but keeps the identifier of the last row
    // written.
    EXPECT_TRUE(links::LINK_PROG1.isEmpty());
    EXPECT_TRUE(links::LINK_PROG2.isEmpty());
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("0001/03")) << "the record holds the last voice row";
}

// Each case empties the points, inserts one point on numero_filo 2, campo 10, and rebuilds; the
// mode bits and both on-time values are then read from the link globals. The receiver type is the
// last two characters of the code.
TEST_F(VoiceTable, ModeBitsAndOnTimeFollowTheReceiverGroup) {
    struct Case {
        const char* codice;
        const char* on;
        const char* off;
        const char* tempi;
        const char* modo, *tempo1, *tempo2;
    };
    // Blank, zero or non-numeric events and times give all-zero fields; the same on/off/time input
    // gives different mode bits for a type 71, a type 16 and the classic types 12 and 15, and the
    // classic types give no times.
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
        // Names the failing case, because the loop asserts many cases inside one test.
        const std::string what = std::string(c.codice) + " on=" + c.on + " off=" + c.off + " t=" + c.tempi;
        EXPECT_EQ(links::LINK_MODO, QString::fromLatin1(c.modo)) << what;
        EXPECT_EQ(links::LINK_TEMPO_ON1, QString::fromLatin1(c.tempo1)) << what;
        EXPECT_EQ(links::LINK_TEMPO_ON2, QString::fromLatin1(c.tempo2)) << what;
        // Exactly one row confirms that each pass replaced the table instead of adding to it.
        EXPECT_EQ(rows().size(), 1) << what;
    }
}

// Every point with a voice command uses up an index in the order of the points, even when its type
// gives no row; a point with no command uses none. That is why the type 15 point gets 0001/03 and
// not /02.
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
    // The gateway row has no strings and no function, and its identifier is the module code with
    // point 01, not a block index.
    EXPECT_EQ(r[2], QStringLiteral("3|0C30/01||||gateway|gateway"));

    // SORGENTE_VOCALE maps index n to block and position: positions run 01 to C8 (200) in
    // hexadecimal, and index 201 opens block 0002 at 01.
    const struct {
        int n;
        const char* id;
    } ids[] = {{1, "0001/01"}, {200, "0001/C8"}, {201, "0002/01"}, {401, "0003/01"}};
    for (const auto& c : ids) EXPECT_EQ(voice::SORGENTE_VOCALE(c.n), QString::fromLatin1(c.id)) << c.n;
}

// The old row with ID 7 is not made from a point, yet the rebuild removes it. With no command to
// store, the table stays empty and the status stays "no voice command".
TEST_F(VoiceTable, NoVoiceCommandLeavesTheTableEmptyAndAnUnemptiedTableIsContinued) {
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QString());
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (7, 'vecchio')"));
    rebuild();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(voice::STATO_COMANDI_VOCALI, QString::fromUtf8(voice::kNessunComandoVocale));

    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (7, 'vecchio')"));
    point(QStringLiteral("1A2C71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    // Without the emptying step, the new row goes after the old one: ID 8 (highest 7 plus 1),
    // while its identifier still restarts at 0001/01.
    voice::AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(rows()[1].startsWith(QStringLiteral("8|0001/01|")));

    // Commands differing only in letter case are stored alike.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
    point(QStringLiteral("1A2C71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("LUCE Sala"));
    point(QStringLiteral("1A2C71"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("luce sala"));
    rebuild();
    // Two commands differing only in case leave a single lower-cased value in VGW_VOCALE.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT DISTINCT VGW_VOCALE FROM VOCALI")), QStringList{QStringLiteral("luce sala")});
}

// The table is recreated without the nick_vocale column; the rebuild must add it before it writes,
// or the query below would fail.
TEST_F(VoiceTable, TheColumnOfTheLowerCaseCommandIsAddedWhenMissing) {
    store::DB_PROGETTO.Execute(QStringLiteral("DROP TABLE VOCALI"));
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TABLE VOCALI(ID integer NOT NULL, Codice text(8), PROG1 text(50), PROG2 text(50), "
                                              "Funzione text(20), VGW_VOCALE text(60))"));
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    rebuild();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT nick_vocale FROM VOCALI")), QStringList{QStringLiteral("luce")});
}

// RICOSTRUISCI_VOCALI reports success, a row count and an error text. When any insert fails, the
// emptying and the rows written before it must be undone together.
TEST_F(VoiceTable, ARebuildRefusedMidwayLeavesThePreviousTableWhole) {
    point(QStringLiteral("1A2B71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    point(QStringLiteral("0C3011"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Presa"));
    voice::EsitoVocali primo = voice::RICOSTRUISCI_VOCALI();
    ASSERT_TRUE(primo.riuscito) << primo.errore.toStdString();
    EXPECT_EQ(primo.righe, 2);
    const QStringList before = rows();

    // Now three named points, and the file refuses the third row.
    point(QStringLiteral("0C3015"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("Ventola"));
    // The trigger aborts only the insert of ID 3, so two rows are written before the failure.
    store::DB_PROGETTO.Execute(
        QStringLiteral("CREATE TRIGGER no_third BEFORE INSERT ON VOCALI WHEN NEW.ID = 3 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    // The status is reset here so that the check below shows that no row of the failed rebuild was
    // counted as loaded.
    voice::STATO_COMANDI_VOCALI = QString::fromUtf8(voice::kNessunComandoVocale);
    const voice::EsitoVocali esito = voice::RICOSTRUISCI_VOCALI();
    EXPECT_FALSE(esito.riuscito);
    EXPECT_TRUE(esito.errore.contains(QStringLiteral("disco pieno"))) << esito.errore.toStdString();
    EXPECT_EQ(esito.righe, 0);
    EXPECT_EQ(rows(), before) << "the emptying and the first rows are undone with the refused one";
    EXPECT_EQ(voice::STATO_COMANDI_VOCALI, QString::fromUtf8(voice::kNessunComandoVocale)) << "no row of this rebuild stayed";
    EXPECT_TRUE(links::LINK_PROG1.isEmpty());
    // The file takes writes again afterwards: nothing was left open.
    store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER no_third"));
    // A third successful rebuild proves the failed one left no open transaction or lock behind.
    EXPECT_EQ(voice::RICOSTRUISCI_VOCALI().righe, 3);
}

TEST_F(VoiceTable, ANewRowTakesTheHighestIdPlusOneWhateverTheOrderOfTheRows) {
    // The rows are inserted with the higher ID first, so a new ID taken from the last inserted row
    // would be 4; the expected 10 shows the highest ID is used.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (9, 'nove')"));
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCALI (ID, Codice) VALUES (3, 'tre')"));
    point(QStringLiteral("1A2C71"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("Luce"));
    voice::AGGIUNTE_ASSOCIAZIONI_VOCALI_NEW();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT ID FROM VOCALI WHERE Codice = '0001/01'")), QStringList{QStringLiteral("10")});
}

// Values the frame cannot carry are built as they come ("00" in the strings), and the points
// are returned so that the installer learns which voice links do not do what they say.
TEST_F(VoiceTable, PointsWhoseStringsCarryAValueThatDoesNotFitAreReturned) {
    using M = voice::PuntoNonCodificabile::Motivo;
    struct Case {
        const char* codice;
        const char* filo;
        const char* on;
        const char* tempi;
        int primaDi;  // named points of a module type without voice links before it
        std::vector<M> motivi;
    };
    // Limits checked per case: time 281 fits and 282 does not; event 255 fits and 256 does not;
    // fractional values that need rounding are reported; output 35 on a classic row is out of
    // range; and a type 16 point fits at index 127 but not at 128.
    const Case cases[] = {
        {"1A2B71", "3", "5", "281", 0, {}},
        {"1A2B71", "3", "5", "282", 0, {M::Tempo}},
        {"1A2B71", "3", "255", "", 0, {}},
        {"1A2B71", "3", "256", "", 0, {M::Evento}},
        {"1A2B71", "3", "-1", "300", 0, {M::Tempo, M::Evento}},
        // Carried only after rounding: the module would keep another time or event than the stored one.
        {"1A2B71", "3", "5", "25.5", 0, {M::Tempo}},   // 26 s
        {"1A2B71", "3", "5", "30.5", 0, {M::Tempo}},   // 30 s
        {"1A2B71", "3", "5", "2.35", 0, {M::Tempo}},   // 2.4 s
        {"1A2B71", "3", "5", "2.3", 0, {}},
        {"1A2B71", "3", "5.5", "", 0, {M::Evento}},
        {"0C3015", "1", "", "300", 0, {}},  // a classic row carries no time
        {"0C3015", "35", "", "", 0, {M::Uscita}},
        {"0B2016", "1", "", "", 126, {}},    // index 127
        {"0B2016", "1", "", "", 127, {M::IndiceDimmer}},  // index 128: 128 + 128 does not fit
        {"0B2016", "1", "", "", 200, {}},    // index 1 of block 2
    };
    for (const Case& c : cases) {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick"));
        // The filler points are of type 0A, which gives no row but still uses an index, so the
        // tested point gets index primaDi + 1 while the rebuild writes exactly one row.
        for (int k = 0; k < c.primaDi; ++k) point(QStringLiteral("0D000A"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("x"));
        point(QString::fromLatin1(c.codice), QString::fromLatin1(c.filo), QStringLiteral("9"), QStringLiteral("Luce d'ingresso"),
              QString::fromLatin1(c.on), QString(), QString::fromLatin1(c.tempi));
        const voice::EsitoVocali esito = voice::RICOSTRUISCI_VOCALI();
        const std::string what = std::string(c.codice) + " filo=" + c.filo + " on=" + c.on + " t=" + c.tempi + " index " +
                                 std::to_string(c.primaDi + 1);
        ASSERT_TRUE(esito.riuscito) << what;
        // A value that does not fit does not stop the row: it is written with that field as "00",
        // and the point is reported once for each reason, in the order listed.
        EXPECT_EQ(esito.righe, 1) << what << ": the row is built all the same";
        std::vector<M> motivi;
        for (const auto& p : esito.nonCodificabili) {
            motivi.push_back(p.motivo);
            EXPECT_EQ(p.codice, QString::fromLatin1(c.codice)) << what;
            EXPECT_EQ(p.filo, QString::fromLatin1(c.filo)) << what;
            EXPECT_EQ(p.comando, QStringLiteral("Luce d'ingresso")) << what;
            // The description of a reported point starts with its module code and numero_filo
            // joined by '/'.
            EXPECT_TRUE(voice::DESCRIVI(p).startsWith(QString::fromLatin1(c.codice) + QLatin1Char('/') + QString::fromLatin1(c.filo)));
        }
        EXPECT_EQ(motivi, c.motivi) << what;
        if (c.primaDi == 127) {
            EXPECT_TRUE(rows().value(0).contains(QStringLiteral("|0B20009"))) << "the input byte of the second string is \"00\"";
        }
    }
    // The link globals keep the last case, whose 200 fillers put the tested point at index 201.
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("0002/01")) << "the 201st named point opens the second block";
}

// A voice that also counts how often it was asked whether it speaks.
struct CountingVoice : testsupport::RecordingVoice {
    // The override counts every call; the counter is mutable because isSpeaking is const.
    bool isSpeaking() const override {
        ++asked;
        return speaking;
    }
    mutable int asked = 0;
};

// PARLA hands TESTO_DA_DIRE to the installed voice only when the text is not empty and the voice
// is not speaking. It never clears the text, and a text refused while the voice is busy is
// dropped.
TEST(Speech, TheTextIsHandedOverUnlessEmptyOrTheVoiceIsStillSpeaking) {
    testsupport::resetRunState();
    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();  // no voice: silently nothing

    // VOCE takes ownership of the voice; v is a borrowed pointer that stays valid only until VOCE
    // is replaced or reset.
    auto owned = std::make_unique<CountingVoice>();
    CountingVoice* v = owned.get();
    voice::VOCE = std::move(owned);
    voice::TESTO_DA_DIRE.clear();
    voice::PARLA();
    EXPECT_TRUE(v->spoken.isEmpty());
    // The empty-text check comes before the voice is asked, so isSpeaking is never called.
    EXPECT_EQ(v->asked, 0) << "an empty text touches no speech interface";

    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();
    v->speaking = true;
    voice::TESTO_DA_DIRE = QStringLiteral("Modulo 0A12 acceso");
    voice::PARLA();  // dropped, not queued
    v->speaking = false;
    EXPECT_EQ(v->spoken, QStringList{QStringLiteral("Programmazione terminata")}) << "the dropped text is never spoken later";
    voice::TESTO_DA_DIRE = QStringLiteral("Programmazione terminata");
    voice::PARLA();
    // Because the text is left in place and the voice reports it is idle, a second call speaks the
    // same text again.
    voice::PARLA();  // the same text again once the first has ended
    EXPECT_EQ(v->spoken, (QStringList{QStringLiteral("Programmazione terminata"), QStringLiteral("Programmazione terminata"),
                                      QStringLiteral("Programmazione terminata")}));
    EXPECT_EQ(voice::TESTO_DA_DIRE, QStringLiteral("Programmazione terminata")) << "the text is left as it was";
    // Resets the globals, including VOCE, so that v is no longer used once the test ends.
    testsupport::resetRunState();
}

} // namespace
