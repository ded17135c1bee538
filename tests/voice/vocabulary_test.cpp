// The voice vocabulary: base pack, the project's own words, save and delete.

#include "platform/paths.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "voice/vocabulary.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::queryRows;
using voice::NUMERO_VOCABOLI;
using voice::VOCABOLARIO_ARRAY;

namespace {

// One vocabulary entry as its fields joined by "|": going by the test data, the word comes first,
// then the role fields, then the ID1 and last the entry's kind, nine fields in all.
QString entry(int i) {
    QStringList f;
    for (const QString& v : VOCABOLARIO_ARRAY[static_cast<size_t>(i)]) f << v;
    return f.join(QLatin1Char('|'));
}

// Each test starts from a fresh data root with the project Casa open and a four-word base pack;
// the dialog recorder collects any message the load shows.
class Vocabulary : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        // Out of ID1 order on purpose: the load follows ID1.
        testsupport::writeBasePack({{"3", "luce", "", "oggetto"},
                                    {"1", "cucina", "luogo"},
                                    {"2", "accendi", "", "", "", "", "on"},
                                    {"4", "temperatura", "", "oggetto", "", "", "regola", "TEMPERATURA"}});
    }
    void TearDown() override { testsupport::resetRunState(); }
    // Adds a row to the project's VOCABOLARIO table: the ID1, the word, then up to six role values
    // in column order; QStringList::value gives an empty string past the end, so missing roles are
    // bound as empty text.
    void projectWord(int id1, const QString& word, const QStringList& roles) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCABOLARIO VALUES (?,?,?,?,?,?,?,?)"),
                                   {id1, word, roles.value(0), roles.value(1), roles.value(2), roles.value(3),
                                    roles.value(4), roles.value(5)});
    }
    // The table's rows as ID1, word, LUOGO and OGGETTO, ordered by ID1 and then by insertion,
    // showing which rows a load or delete left.
    QStringList tableWords() { return queryRows(file, QStringLiteral("SELECT ID1, NOME1, LUOGO, OGGETTO FROM VOCABOLARIO ORDER BY ID1, rowid")); }
    QString file;
    testsupport::DialogRecorder dialogs;
};

// Base entries take slots 1 to 4 in ID1 order, with their ID1 in the eighth field and kind
// VOCABOLO_BASE; slots 0 and 5 stay empty, and the array has 5001 slots, 0 to 5000.
TEST_F(Vocabulary, TheBasePackFillsEntriesOneToNInItsOrder) {
    voice::CARICA_VOCABOLARIO();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(voice::STATO_VOCABOLARIO, QStringLiteral("Il vocabolario é caricato  "));
    EXPECT_EQ(NUMERO_VOCABOLI, 4);
    EXPECT_EQ(entry(0), QStringLiteral("||||||||"));
    EXPECT_EQ(entry(1), QStringLiteral("cucina|luogo||||||1|VOCABOLO_BASE"));
    EXPECT_EQ(entry(4), QStringLiteral("temperatura||oggetto|||regola|TEMPERATURA|4|VOCABOLO_BASE"));
    EXPECT_EQ(entry(5), QStringLiteral("||||||||"));
    EXPECT_EQ(VOCABOLARIO_ARRAY.size(), 5001u);
}

// Project rows are matched to entries by word, case-sensitively: a match with other values
// customises the entry, an identical one is deleted from the table, and an unmatched word is
// appended as private after the base words.
TEST_F(Vocabulary, TheProjectsWordsCustomiseAddOrDropOut) {
    projectWord(3, QStringLiteral("luce"), {"", "oggetto"});            // repeats the base: removed
    projectWord(1, QStringLiteral("cucina"), {"luogo", "oggetto"});     // customises
    projectWord(9, QStringLiteral("cucina"), {"luogo", "oggetto"});     // equal to the customised entry: removed
    projectWord(2, QStringLiteral("accendi"), {"", "", "", "", "off"}); // customises ...
    projectWord(5, QStringLiteral("accendi"), {"", "", "", "", "su"});  // ... and a later row wins
    projectWord(0, QStringLiteral("Luce"), {"", "oggetto"});            // another case: a private word
    projectWord(0, QStringLiteral("taverna dell'ospite"), {"luogo"});   // private, with an apostrophe
    projectWord(6, QStringLiteral("taverna dell'ospite"), {"", "oggetto"}); // the same private word again: stays, adds nothing
    projectWord(7, QString(), {});                                      // no word, no role: removed
    projectWord(8, QStringLiteral("DACANCELLARE"), {"luogo"});          // a real word, kept like any other
    voice::CARICA_VOCABOLARIO();

    EXPECT_EQ(entry(1), QStringLiteral("cucina|luogo|oggetto|||||1|VOCABOLO_PERSONALIZZATO"));
    // Both accendi rows differ from the base, so the entry ends with the later row (ID1 5), its
    // ID1 included.
    EXPECT_EQ(entry(2), QStringLiteral("accendi|||||su||5|VOCABOLO_PERSONALIZZATO"));
    EXPECT_EQ(entry(3), QStringLiteral("luce||oggetto|||||3|VOCABOLO_BASE"));
    // Four base words plus three private ones, Luce, taverna dell'ospite and DACANCELLARE, in
    // slots 5 to 7; the second taverna row adds no entry.
    EXPECT_EQ(NUMERO_VOCABOLI, 7);
    EXPECT_EQ(entry(5), QStringLiteral("Luce||oggetto|||||0|VOCABOLO_PRIVATO"));
    EXPECT_EQ(entry(6), QStringLiteral("taverna dell'ospite|luogo||||||0|VOCABOLO_PRIVATO"));
    EXPECT_EQ(entry(7), QStringLiteral("DACANCELLARE|luogo||||||8|VOCABOLO_PRIVATO"));
    // The rows with ID1 3, 7 and 9 are gone from the table; every other row is still there.
    EXPECT_EQ(tableWords(), (QStringList{"0|Luce||oggetto", "0|taverna dell'ospite|luogo|", "1|cucina|luogo|oggetto",
                                         "2|accendi||", "5|accendi||", "6|taverna dell'ospite||oggetto",
                                         "8|DACANCELLARE|luogo|"}));
}

// With no base pack the load shows one message with text 322 and no title, and only the project
// word loads, as private even though its ID1 is 1.
TEST_F(Vocabulary, WithoutTheBasePackOnlyTheProjectsWordsAreLoaded) {
    QFile::remove(platform::datiDir() + QStringLiteral("/NEW_PACK_VOCE.DB"));
    projectWord(1, QStringLiteral("cucina"), {"luogo"});
    voice::CARICA_VOCABOLARIO();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[322]);
    EXPECT_EQ(dialogs.messages()[0].title, QString());
    EXPECT_EQ(voice::STATO_VOCABOLARIO, QStringLiteral("Vocabolario non trovato   "));
    EXPECT_EQ(NUMERO_VOCABOLI, 1);
    EXPECT_EQ(entry(1), QStringLiteral("cucina|luogo||||||1|VOCABOLO_PRIVATO"));

    // A base pack without its table counts as missing too.
    {
        platform::Database db;
        db.CreateDatabase(platform::datiDir() + QStringLiteral("/NEW_PACK_VOCE.DB"));
        db.Execute(QStringLiteral("CREATE TABLE ALTRO(x)"));
    }
    // Clearing first makes the one expected message belong to this second load.
    dialogs.clear();
    voice::CARICA_VOCABOLARIO();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(voice::STATO_VOCABOLARIO, QStringLiteral("Vocabolario non trovato   "));
}

// Edited slots are marked VOCABOLO_EDITATO; the save writes each of them and marks it GIA_SALVATO.
TEST_F(Vocabulary, SaveWritesEditedEntriesAndDeleteRemovesAWord) {
    projectWord(1, QStringLiteral("cucina"), {"luogo", "oggetto"});
    voice::CARICA_VOCABOLARIO();
    // The editor changes a customised word, a base word, and adds a new one above the last.
    auto& cucina = VOCABOLARIO_ARRAY[1];
    cucina[3] = QStringLiteral("variante");
    cucina[8] = QStringLiteral("VOCABOLO_EDITATO");
    auto& luce = VOCABOLARIO_ARRAY[3];
    luce[4] = QStringLiteral("ignora");
    luce[8] = QStringLiteral("VOCABOLO_EDITATO");
    // With the four base words loaded NUMERO_VOCABOLI is 4, so this is slot 5, past the count, and
    // it is still saved.
    auto& nuova = VOCABOLARIO_ARRAY[static_cast<size_t>(NUMERO_VOCABOLI) + 1];
    nuova = {QStringLiteral("luce dell'ingresso"), QString(), QStringLiteral("oggetto"), {}, {}, {}, {}, {}, QStringLiteral("VOCABOLO_EDITATO")};
    voice::SALVA_VOCABOLI_PERSONALIZZATI();
    EXPECT_EQ(cucina[8], QStringLiteral("GIA_SALVATO"));
    EXPECT_EQ(luce[8], QStringLiteral("GIA_SALVATO"));
    EXPECT_EQ(nuova[8], QStringLiteral("GIA_SALVATO"));
    // The customised cucina row is updated in place with its variant, while the edited base word
    // luce and the new word become new rows with ID1 3 and 0.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT ID1, NOME1, LUOGO, OGGETTO, VARIANTE, IGNORA FROM VOCABOLARIO ORDER BY rowid")),
              (QStringList{"1|cucina|luogo|oggetto|variante|", "3|luce||oggetto||ignora", "0|luce dell'ingresso||oggetto||"}));

    // Reloading turns the saved luce row into a customisation and brings the new word back as
    // private in slot 5.
    voice::CARICA_VOCABOLARIO();
    EXPECT_EQ(VOCABOLARIO_ARRAY[3][8], QStringLiteral("VOCABOLO_PERSONALIZZATO"));
    EXPECT_EQ(VOCABOLARIO_ARRAY[5][0], QStringLiteral("luce dell'ingresso"));

    // Deleting by word removes the project's rows for that word; after the reload luce is a plain
    // base word again and only the cucina row is left.
    voice::CANCELLA_VOCABOLI_PERSONALIZZATI(QStringLiteral("luce dell'ingresso"));
    voice::CANCELLA_VOCABOLI_PERSONALIZZATI(QStringLiteral("luce"));
    voice::CARICA_VOCABOLARIO();
    EXPECT_EQ(entry(3), QStringLiteral("luce||oggetto|||||3|VOCABOLO_BASE"));
    EXPECT_EQ(NUMERO_VOCABOLI, 4);
    EXPECT_EQ(tableWords(), QStringList{"1|cucina|luogo|oggetto"});
}

// 5000 base words fill slots 1 to 5000, the highest slot of the 5001-slot array seen after a small
// load, so the three private words need slots 5001 to 5003 and the array must grow.
TEST_F(Vocabulary, ALargeVocabularyGrowsPastFiveThousandWords) {
    std::vector<QStringList> base;
    for (int i = 1; i <= 5000; ++i) base.push_back({QString::number(i), QStringLiteral("parola%1").arg(i)});
    testsupport::writeBasePack(base);
    for (int i = 0; i < 3; ++i) projectWord(0, QStringLiteral("privata%1").arg(i), {"luogo"});
    voice::CARICA_VOCABOLARIO();
    EXPECT_EQ(NUMERO_VOCABOLI, 5003);
    ASSERT_GE(VOCABOLARIO_ARRAY.size(), 5004u);
    EXPECT_EQ(entry(5003), QStringLiteral("privata2|luogo||||||0|VOCABOLO_PRIVATO"));
}

} // namespace
