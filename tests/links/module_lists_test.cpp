// The module table and the search and wizard lists built from a project.

#include "links/module_lists.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/schema.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::queryRows;

namespace {

// Each test runs on a new project file named "Casa". The helpers below write rows straight into
// the attive and nick tables, and the ELENCO_ calls fill the global lists of links from those
// rows.
class ModuleLists : public ::testing::Test {
protected:
    // The order matters: the run state is reset and the data root emptied before the project is
    // created, and the schema is brought up to date before any helper inserts into it.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        store::AGGIORNA_TABELLE(store::DB_PROGETTO);
        // MODO_WIZARD is a global that WizardListsByTypeAndByPointKind leaves at "PERCORSI".
        // Clearing it here keeps ListsGrowPastAThousandEntries, which passes it to
        // ELENCO_MODULI_SCENARI, independent of the order the tests run in.
        links::MODO_WIZARD.clear();
    }
    // Resets the run state again so nothing set here reaches the next test, whatever suite it
    // belongs to.
    void TearDown() override { testsupport::resetRunState(); }

    // Adds one module row with its base in MODO5. Only a module with a base shows up in
    // ELENCO_PER_BASI, as "0A0B11  B1" in the second test.
    void module(int id, const QString& code, const QString& name, const QString& base = {}) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO5) VALUES (?, ?, ?, ?)"),
                                   {id, code, name, base});
    }
    // Adds one point row with the next ID, so IDs follow the order of the calls. campo is written
    // to both campo and numero_filo, and out goes to OUT_UNIVOCO; the first test reads back that
    // the default out leaves it NULL.
    void point(int nIns, const QString& code, const QString& campo, const QString& kind, const QString& name,
               const QString& ing = {}, const QString& ris = {}, const QVariant& out = {}) {
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, Ris, nick, OUT_UNIVOCO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {++lastId, nIns, code, campo, campo, kind, ing, ris, name, out});
    }
    // Path of the opened project, which queryRows reads directly to see what ELENCO_MODULI stored.
    QString file;
    // Last nick ID handed out. The sort test goes on counting from it for its own inserts, so IDs
    // stay unique and keep insertion order.
    int lastId = 0;
};

TEST_F(ModuleLists, AProjectWithoutModulesListsNothingAndNumbersNothing) {
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"));
    // A stale count, to show that ELENCO_MODULI sets the count to 0 rather than leaving the old
    // value.
    links::NUMERO_MODULI = 7;
    links::ELENCO_MODULI();
    EXPECT_EQ(links::NUMERO_MODULI, 0);
    EXPECT_TRUE(links::ELENCO_PER_CODICE.isEmpty());
    EXPECT_TRUE(links::ELENCO_PER_NICK.empty());
    EXPECT_TRUE(links::ELENCO_PER_BASI.isEmpty());
    // Without modules no output gets a number, not even this RELE point.
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT coalesce(OUT_UNIVOCO, 'null') FROM nick")), QStringList{"null"});
}

TEST_F(ModuleLists, ModulesPointsAndHeadingsAsTheSearchListsShowThem) {
    // Modules are added out of ID order, and the table rows follow the codes. So ID 1 "001411" is
    // row 1, ID 3 "00201E" is row 2 and ID 2 "0A0B11" is row 3.
    module(2, QStringLiteral("0A0B11"), QStringLiteral("  Cucina  "), QStringLiteral("B1"));
    module(1, QStringLiteral("001411"), QStringLiteral("Salotto"));
    module(3, QStringLiteral("00201E"), QStringLiteral("Display"));
    point(1, QStringLiteral("001411"), QStringLiteral("1"), QString(), QStringLiteral("Senza tipo"), QStringLiteral("P"));
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Lampada"));
    point(2, QStringLiteral("0A0B11"), QStringLiteral("10"), QStringLiteral("RELE"), QStringLiteral("Appliques"));
    point(2, QStringLiteral("0A0B11"), QStringLiteral("2"), QStringLiteral("INPUT"), QStringLiteral("Tasto"), QStringLiteral("P"));
    point(2, QStringLiteral("0A0B11"), QStringLiteral("3"), QStringLiteral("INPUT"), QString());          // unnamed
    point(9, QStringLiteral("0A0BFF"), QStringLiteral("4"), QStringLiteral("INPUT"), QStringLiteral("Vecchio"));  // deleted
    point(3, QStringLiteral("00201E"), QStringLiteral("1"), QStringLiteral("OUT_SERIALE"), QStringLiteral("Benvenuti"));
    point(2, QStringLiteral("0A0B11"), QStringLiteral("70"), QStringLiteral("RELEV"), QStringLiteral("Alto"));  // beyond slot 70

    links::ELENCO_MODULI();
    EXPECT_EQ(links::NUMERO_MODULI, 3);
    // Row 0 holds the number of modules as text.
    EXPECT_EQ(links::MODULI_ARRAY(0, 0, 0), QStringLiteral("3"));
    // Sorted by code. Each entry is the code, two spaces and the name as stored, untrimmed, while
    // the table keeps the trimmed "Cucina".
    EXPECT_EQ(links::ELENCO_PER_CODICE,
              (QStringList{"001411  Salotto", "00201E  Display", "0A0B11    Cucina  "}));
    EXPECT_EQ(links::ELENCO_PER_BASI, QStringList{"0A0B11  B1"});
    EXPECT_EQ(links::MODULI_ARRAY(3, 0, 0), QStringLiteral("0A0B11"));
    EXPECT_EQ(links::MODULI_ARRAY(3, 1, 0), QStringLiteral("Cucina"));
    // The slot is campo + 5, so point 2 lands at 7, with its name in column 0 and its Ing value in
    // column 1.
    EXPECT_EQ(links::MODULI_ARRAY(3, 2 + 5, 0), QStringLiteral("Tasto"));
    EXPECT_EQ(links::MODULI_ARRAY(3, 2 + 5, 1), QStringLiteral("P"));
    EXPECT_EQ(links::MODULI_ARRAY(3, 10 + 5, 0), QStringLiteral("Appliques"));
    EXPECT_EQ(links::MODULI_ARRAY(3, 70 + 5, 0), QStringLiteral("Alto")) << "the table grows past 70 slots";
    EXPECT_EQ(links::MODULI_ARRAY(1, 9 + 5, 0), QStringLiteral("Lampada"));
    EXPECT_EQ(links::MODULI_ARRAY(2, 1 + 5, 0), QString()) << "message modules keep their texts out of the table";
    EXPECT_EQ(links::MODULI_ARRAY(3, 4 + 5, 0), QString()) << "a deleted module's point is not listed";
    // Indices past the table give an empty text rather than failing.
    EXPECT_EQ(links::MODULI_ARRAY(99, 999, 1), QString());

    // Each heading is 45 spaces, then the kind with nine dashes before it and eight after.
    // Headings carry dato 0.
    const QString pad(45, QLatin1Char(' '));
    // A point's dato is its module code read as hex with a 1 put in front, so "001411" gives
    // 0x1001411 and the leading zeros survive as an integer; CODICE_DA_DATO turns it back.
    const int d0014 = 0x1001411, d0A0B = 0x10A0B11, d0020 = 0x100201E;
    // Sorted by kind, then by name across modules: under RELE, "Appliques" of 0A0B11 comes before
    // "Lampada" of 001411. The unnamed point and the point of the module without a row are
    // missing. The message module's point is listed here, though it is kept out of the table.
    const std::vector<links::VoceElenco> expected{
        {QStringLiteral("001411/1   Senza tipo"), d0014},  // empty kind sorts first, without heading
        {pad + QStringLiteral("---------INPUT--------"), 0},
        {QStringLiteral("0A0B11/2   Tasto"), d0A0B},
        {pad + QStringLiteral("---------OUT_SERIALE--------"), 0},
        {QStringLiteral("00201E/1   Benvenuti"), d0020},
        {pad + QStringLiteral("---------RELE--------"), 0},
        {QStringLiteral("0A0B11/10   Appliques"), d0A0B},
        {QStringLiteral("001411/9   Lampada"), d0014},
        {pad + QStringLiteral("---------RELEV--------"), 0},
        {QStringLiteral("0A0B11/70   Alto"), d0A0B},
    };
    // Sizes are compared first, so the loop's indexing cannot run past the list.
    ASSERT_EQ(links::ELENCO_PER_NICK.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(links::ELENCO_PER_NICK[i].testo, expected[i].testo) << i;
        EXPECT_EQ(links::ELENCO_PER_NICK[i].dato, expected[i].dato) << i;
    }
    EXPECT_EQ(links::CODICE_DA_DATO(d0014), QStringLiteral("001411")) << "leading zeros come back";
    // dato 0 marks a heading and maps to no code. A code that is not hex also gives dato 0, the
    // same value as a heading.
    EXPECT_EQ(links::CODICE_DA_DATO(0), QString());
    EXPECT_EQ(links::DATO_CODICE(QStringLiteral("00XY11")), 0);
}

// A point's name goes to slot campo + 5; the slots below point 1 are the module's code and name
// (and three that stay empty), which no point number may overwrite.
TEST_F(ModuleLists, OnlyPointNumbersFromOneTakeASlot) {
    module(1, QStringLiteral("001411"), QStringLiteral("Salotto"));
    // Each campo text is read by its leading number: " 2" gives 7, "3a" gives 8 and "65" gives 70.
    // Without the rule, -5 would land on slot 0 (the code), -4 on 1 (the name), and -1 and 0 on
    // slots 4 and 5.
    const struct {
        const char* campo;
        int slot;  // where its name lands, -1 nowhere
    } cases[] = {{"-5", -1}, {"-4", -1}, {"-1", -1}, {"0", -1}, {"1", 6}, {" 2", 7}, {"3a", 8}, {"65", 70}};
    for (const auto& c : cases) point(1, QStringLiteral("001411"), QString::fromLatin1(c.campo), QStringLiteral("RELE"),
                                      QStringLiteral("Punto %1").arg(QString::fromLatin1(c.campo)));
    links::ELENCO_MODULI();
    EXPECT_EQ(links::MODULI_ARRAY(1, 0, 0), QStringLiteral("001411"));
    EXPECT_EQ(links::MODULI_ARRAY(1, 1, 0), QStringLiteral("Salotto"));
    // Slots 2 to 5 stay empty, so none of the cases that would map onto them wrote there.
    for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(links::MODULI_ARRAY(1, slot, 0), QString()) << slot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        if (c.slot >= 0) {
            EXPECT_EQ(links::MODULI_ARRAY(1, c.slot, 0), QStringLiteral("Punto %1").arg(QString::fromLatin1(c.campo)));
        }
    }
    // Every point is still listed by name, whatever its number.
    EXPECT_EQ(links::ELENCO_PER_NICK.size(), std::size(cases) + 1);
}

// The list is sorted in the program, not by the database: it must come out as the database's
// "Order by tipologia, nick" would give it, whatever the texts hold.
TEST_F(ModuleLists, TheNamedPointListSortsAsTheDatabaseSortsKindThenName) {
    module(1, QStringLiteral("001411"), QStringLiteral("A"));
    module(2, QStringLiteral("001511"), QStringLiteral("B"));
    const struct { const char* kind; const char* name; } points[] = {
        {"RELE", "luce"},           {"RELE", "Luce"},      // capitals first, byte by byte
        {"RELE", "Luce 2"},         {"RELE", "Luce"},      // a name before its longer form (and a tie, below)
        {"RELE", "\xc3\xa9tag\xc3\xa8re"}, {"RELE", "zona"},  // an accented letter after the plain ones
        {"RELE", "\xf0\x9f\x98\x80"}, {"RELE", "\xef\xbc\x81"},  // beyond the 16-bit range: by its bytes
        {"INPUT", "Tasto"},         {nullptr, "Senza tipo"}, {"", "Tipo vuoto"},
        {"rele", "minuscolo"},      {"RELE ", "con spazio"},
    };
    // The campo counter gives each point its own number and, by its parity, alternates the points
    // between the two modules: odd numbers go to 001411, even ones to 001511.
    int campo = 0;
    for (const auto& p : points) {
        const QString code = ++campo % 2 ? QStringLiteral("001411") : QStringLiteral("001511");
        // Inserted here rather than through point() so that a NULL kind can be stored; all rows
        // share n_ins 1.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, ?)"),
                                   {++lastId, code, campo, campo, p.kind ? QVariant(QString::fromUtf8(p.kind)) : QVariant(),
                                    QString::fromUtf8(p.name)});
    }
    links::ELENCO_MODULI();

    // Headings carry dato 0; every other entry is a point.
    QStringList listed, headings;
    for (const links::VoceElenco& v : links::ELENCO_PER_NICK)
        (v.dato == 0 ? headings : listed) << v.testo;
    // The database's own order; the one tie ("Luce" twice) comes out in table order.
    const QStringList expected = queryRows(file, QStringLiteral(
        "SELECT codice || '/' || numero_filo || '   ' || nick FROM nick ORDER BY tipologia, nick, ID"));
    EXPECT_EQ(listed, expected);
    const QString pad(45, QLatin1Char(' '));
    // Binary order again: "INPUT" comes before "RELE", and "RELE " comes before "rele".
    EXPECT_EQ(headings, (QStringList{pad + "---------INPUT--------", pad + "---------RELE--------",
                                      pad + "---------RELE --------", pad + "---------rele--------"}))
        << "no heading for a kind that is NULL or empty, one for each other kind";
}

// The open reads the point list ahead on a worker thread. What it read is used only for the same
// open of the file and when nothing was stored since; in every other case the list is read again,
// so the lists always show the file as it is.
TEST_F(ModuleLists, PointsReadAheadNeverShowAnOutdatedList) {
    module(1, QStringLiteral("001411"), QStringLiteral("A"));
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Lampada"));
    point(1, QStringLiteral("001411"), QStringLiteral("10"), QStringLiteral("RELE"), QStringLiteral("Presa"));
    // Trims the 45-space padding so headings compare as plain text.
    auto listed = [] {
        QStringList out;
        for (const links::VoceElenco& v : links::ELENCO_PER_NICK) out << v.testo.trimmed();
        return out;
    };
    const QStringList both{"---------RELE--------", "001411/9   Lampada", "001411/10   Presa"};

    // Nothing changed: the list read ahead is the list.
    links::LEGGI_PUNTI_IN_ANTICIPO();
    // Uses the list read ahead, since nothing was stored since.
    links::ELENCO_MODULI();
    EXPECT_EQ(listed(), both);
    EXPECT_EQ(links::MODULI_ARRAY(1, 9 + 5, 0), QStringLiteral("Lampada"));

    // A name changed after the reading ahead (as the type-1F naming does when the home window loads).
    links::LEGGI_PUNTI_IN_ANTICIPO();
    platform::waitMs(100);  // the reading ahead is over before the change, as in a real open
    // Stored after the reading ahead, so the list read ahead is out of date and must not be used.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Lampadario' WHERE campo = '9'"));
    links::ELENCO_MODULI();
    EXPECT_EQ(listed(), (QStringList{"---------RELE--------", "001411/9   Lampadario", "001411/10   Presa"}));
    EXPECT_EQ(links::MODULI_ARRAY(1, 9 + 5, 0), QStringLiteral("Lampadario"));

    // Another file opened under the same name after the reading ahead.
    links::LEGGI_PUNTI_IN_ANTICIPO();
    platform::waitMs(100);
    // Closes the database and puts a project created as "Altra" at the same path: the path is
    // unchanged but the file is another.
    store::CHIUDI_DATABASE();
    ASSERT_TRUE(QFile::remove(file));
    const QString cartella = store::CARTELLA_PROGETTO;
    ASSERT_TRUE(QFile::rename(testsupport::createProjectFile(QStringLiteral("Altra")), file));
    // Name and folder are set back to those of "Casa" so the open that follows uses the same path.
    store::NOME_PROGETTO = QStringLiteral("Casa");
    store::CARTELLA_PROGETTO = cartella;
    store::APRI_DATABASE(QString());
    // The new file gets its own rows after the open, so they differ from what was read ahead from
    // the old file.
    module(1, QStringLiteral("001411"), QStringLiteral("A"));
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Altro"));
    links::ELENCO_MODULI();
    EXPECT_EQ(listed(), (QStringList{"---------RELE--------", "001411/9   Altro"}));

    // Dropped: the next list is read as usual.
    links::LEGGI_PUNTI_IN_ANTICIPO();
    // Dropping what was read ahead leaves the next ELENCO_MODULI to read the file itself.
    links::SCARTA_PUNTI_IN_ANTICIPO();
    links::ELENCO_MODULI();
    EXPECT_EQ(listed(), (QStringList{"---------RELE--------", "001411/9   Altro"}));
}

TEST_F(ModuleLists, OutputsAreNumberedOnceSkippingDeletedAndType28) {
    // Module 2's code ends in 28, and its point gets no number. Point n_ins 4 has no module row
    // and gets none either.
    module(1, QStringLiteral("001411"), QStringLiteral("A"));
    module(2, QStringLiteral("001528"), QStringLiteral("B"));
    module(3, QStringLiteral("001611"), QStringLiteral("C"));
    point(3, QStringLiteral("001611"), QStringLiteral("10"), QStringLiteral("RELE"), QString());
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QString());
    point(1, QStringLiteral("001411"), QStringLiteral("16"), QStringLiteral("RELEV"), QString());
    point(1, QStringLiteral("001411"), QStringLiteral("17"), QStringLiteral("RELEF"), QString());  // not an output
    point(1, QStringLiteral("001411"), QStringLiteral("8"), QStringLiteral("INPUT"), QString());
    point(2, QStringLiteral("001528"), QStringLiteral("9"), QStringLiteral("RELE"), QString());
    point(4, QStringLiteral("0017FF"), QStringLiteral("9"), QString(), QString());
    // An empty OUT_UNIVOCO counts as no number, so this point still gets one (2).
    point(3, QStringLiteral("001611"), QStringLiteral("9"), QStringLiteral("RELE"), QString(), {}, {}, QStringLiteral(""));
    links::ELENCO_MODULI();
    // 0+campo sorts campo as a number, giving 8, 9, 16, 17 rather than text order.
    const QString sql = QStringLiteral("SELECT codice || '/' || campo || '=' || coalesce(OUT_UNIVOCO, '-') FROM nick ORDER BY n_ins, 0+campo");
    // Numbers count from 0 in order of n_ins, then of point number. 001611/9 gets 2 and 001611/10
    // gets 3, though 10 was inserted first. Only the RELE and RELEV points are numbered.
    const QStringList numbered{"001411/8=-", "001411/9=0", "001411/16=1", "001411/17=-", "001528/9=-",
                               "001611/9=2", "001611/10=3", "0017FF/9=-"};
    EXPECT_EQ(queryRows(file, sql), numbered);

    // Once one output holds a number nothing is renumbered, even a new output without one.
    point(5, QStringLiteral("001811"), QStringLiteral("9"), QStringLiteral("RELE"), QString());
    links::ELENCO_MODULI();
    EXPECT_EQ(queryRows(file, sql).last(), QStringLiteral("001811/9=-"));
}

TEST_F(ModuleLists, AnOutputNumberThatIsNoNumberIsKept) {
    module(1, QStringLiteral("001411"), QStringLiteral("A"));
    // "x" is not empty, so it counts as a number already held. Nothing is numbered, and point 10
    // stays NULL.
    point(1, QStringLiteral("001411"), QStringLiteral("9"), QStringLiteral("RELE"), QString(), {}, {}, QStringLiteral("x"));
    point(1, QStringLiteral("001411"), QStringLiteral("10"), QStringLiteral("RELE"), QString());
    links::ELENCO_MODULI();
    EXPECT_EQ(queryRows(file, QStringLiteral("SELECT coalesce(OUT_UNIVOCO, '-') FROM nick ORDER BY ID")),
              (QStringList{"x", "-"}));
}

TEST_F(ModuleLists, WizardListsByTypeAndByPointKind) {
    module(1, QStringLiteral("001411"), QStringLiteral(" Tapparelle "));
    module(2, QStringLiteral("001512"), QStringLiteral("Radio"));
    module(3, QStringLiteral("001671"), QStringLiteral("Nuovo"));
    module(4, QStringLiteral("001705"), QStringLiteral("Dimmer"));
    // Row 0 of each wizard list holds its count as text, so the size is the count + 1.
    links::ELENCO_MODULI_per_MACRO();
    ASSERT_EQ(links::MODULI_MACRO_1.size(), 3u);
    EXPECT_EQ(links::MODULI_MACRO_1[0][0], QStringLiteral("2"));
    // Names are trimmed, as with " Tapparelle ".
    EXPECT_EQ(links::MODULI_MACRO_1[1][1], QStringLiteral("Tapparelle"));
    EXPECT_EQ(links::MODULI_MACRO_1[2][0], QStringLiteral("001512"));
    ASSERT_EQ(links::MODULI_MACRO_3.size(), 2u);
    EXPECT_EQ(links::MODULI_MACRO_3[0][0], QStringLiteral("1"));

    point(3, QStringLiteral("001671"), QStringLiteral("35"), QStringLiteral("I_VIRT"), QStringLiteral("Scena"), {}, QStringLiteral("N"));
    point(3, QStringLiteral("001671"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"), {}, QStringLiteral("N"));
    point(4, QStringLiteral("001705"), QStringLiteral("9"), QStringLiteral("DIMMER"), QStringLiteral("Faretti"));
    point(4, QStringLiteral("001705"), QStringLiteral("13"), QStringLiteral("RELEV"), QStringLiteral("Virtuale"));
    point(4, QStringLiteral("001705"), QStringLiteral("10"), QStringLiteral("DIMMER"), QString());
    // ELENCO_MODULI_SCENARI is called with the global itself, as the program passes it.
    links::MODO_WIZARD = QStringLiteral("SCENARI");
    links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
    // The count row and three points: the unnamed DIMMER point 10 and the RELEV point are not
    // listed.
    ASSERT_EQ(links::MODULI_SCENARI.size(), 4u);
    EXPECT_EQ(links::MODULI_SCENARI[0][0], QStringLiteral("3"));
    // Columns are name, campo, code, numero_filo, kind and a last column. That last column is the
    // stored Ris "N" for the 001671 points and "V" for the DIMMER point, whose Ris is empty.
    const std::array<QString, 6> luce{"Luce", "9", "001671", "9", "RELE", "N"};
    const std::array<QString, 6> faretti{"Faretti", "9", "001705", "9", "DIMMER", "V"};
    const std::array<QString, 6> scena{"Scena", "35", "001671", "35", "I_VIRT", "N"};
    EXPECT_EQ(links::MODULI_SCENARI[1], luce);
    EXPECT_EQ(links::MODULI_SCENARI[2], faretti);
    EXPECT_EQ(links::MODULI_SCENARI[3], scena);

    links::MODO_WIZARD = QStringLiteral("PERCORSI");
    links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
    EXPECT_EQ(links::MODULI_SCENARI[0][0], QStringLiteral("2")) << "paths list only outputs";
}

TEST_F(ModuleLists, ListsGrowPastAThousandEntries) {
    // All 2200 rows go in within one transaction.
    store::DB_PROGETTO.Transaction([&] {
        for (int i = 1; i <= 1100; ++i) {
            // Codes rise with i: i = 1 gives "010111", and i = 1100 gives 0x54C, so "054C11".
            const QString code = QStringLiteral("%1").arg(0x100 + i, 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral("11");
            module(i, code, QStringLiteral("M%1").arg(i));
            point(i, code, QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("L%1").arg(i));
        }
    });
    links::ELENCO_MODULI();
    links::ELENCO_MODULI_per_MACRO();
    // MODO_WIZARD is empty here, since SetUp cleared it.
    links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
    EXPECT_EQ(links::NUMERO_MODULI, 1100);
    EXPECT_EQ(links::MODULI_ARRAY(1100, 1, 0), QStringLiteral("M1100"));
    EXPECT_EQ(links::MODULI_MACRO_1[0][0], QStringLiteral("1100"));
    EXPECT_EQ(links::MODULI_SCENARI[0][0], QStringLiteral("1100"));
    // Row 1100 is the last row, the point of the last module.
    EXPECT_EQ(links::MODULI_SCENARI[1100][0], QStringLiteral("L1100"));
}

} // namespace
