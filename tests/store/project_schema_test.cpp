// The project file's tables, as created and as every open leaves them.

#include "platform/paths.h"
#include "project/project_files.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/schema.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::TableLayout;

namespace {

// Every table of a project and its columns, in order, with the step that adds them:
// a column written "+name type" comes with the open, the others with the creation; a table
// whose `open` is true is made by the open.
struct Expected {
    // Name of the table as the project file holds it.
    const char* table;
    // True for the four tables that only the open creates; the creation step leaves them out
    // entirely.
    bool open;
    std::vector<const char*> columns;
};

// Built once on first call and shared by every test; its table and column order must match the
// order readLayout reports, because the comparisons are on whole vectors.
const std::vector<Expected>& layout() {
    static const std::vector<Expected> t{
        {"preferenze", false, {"ID integer NOT NULL", "n_ins integer", "parametro text(50)", "valore text(50)"}},
        {"nick", false,
         {"ID long NOT NULL", "n_ins integer", "codice text(6)", "campo text(6)", "numero_filo text(6)",
          "tipologia text(30)", "Ing text(1)", "Usc text(1)", "Spec text(1)", "Proj text(1)", "Ris text(1)",
          "_and text(10)", "reciproci text(10)", "S1 text(5)", "S2 text(5)", "S3 text(5)", "S4 text(5)",
          "S5 text(5)", "S6 text(5)", "nick text(50)", "testo text(64)",
          "+nome_wizard text(30)", "+num_wizard text(3)", "+OUT_UNIVOCO integer", "+IN_UNIVOCO integer",
          "+nome_vocale text(50)", "+nome_luogo text(50)", "+codice_luogo text(10)", "+tempi text(10)",
          "+eventi_on text(10)", "+eventi_off text(10)"}},
        {"attive", false,
         {"ID long NOT NULL", "Codice text(8)", "Modificato text(5)", "SET1 text(5)", "SET2 text(5)", "SET3 text(5)",
          "SET4 text(5)", "SET5 text(5)", "SET6 text(5)", "SET7 text(5)", "SET8 text(5)", "TIPO text(5)",
          "MODO1 text(2)", "MODO2 text(12)", "SIC text(2)", "MODO4 text(10)", "MODO5 text(10)", "nome text(50)",
          "+ID_clone text(10)"}},
        {"logiche_HW", false,
         {"ID long NOT NULL", "Codice text(8)", "Modificato text(5)",
          "GRUPPI1 text(48)", "AZIONE1 text(17)", "NOME1 text(16)", "GRUPPI2 text(48)", "AZIONE2 text(17)",
          "NOME2 text(16)", "GRUPPI3 text(48)", "AZIONE3 text(17)", "NOME3 text(16)", "GRUPPI4 text(48)",
          "AZIONE4 text(17)", "NOME4 text(16)", "ANDOR text(8)", "+TIPO text(10)", "+PROG text(10)"}},
        {"associazioni", false,
         {"ID long NOT NULL", "PROG text(2)", "identificativoRX text(10)", "OUT_RX text(6)",
          "identificativoTX text(10)", "IN_TX text(6)", "opzione text(2)", "modo_ text(10)", "on_ text(3)",
          "off_ text(3)", "tempo_on1 text(3)", "tempo_on2 text(3)", "tempo_off1 text(3)", "tempo_off2 text(3)",
          "tempo_asp1 text(3)", "tempo_asp2 text(3)", "notee text(5)", "Solo_se text(32)", "minuto text(5)",
          "ora text(5)", "giorno text(5)", "settimana text(10)", "dato13 text(32)", "stgiu text(3)",
          "stsu text(3)", "tgiu text(3)", "tsu text(3)", "modo_col text(10)", "vacc text(3)", "vspe text(3)",
          "vpart text(3)", "PROG1 text(50)", "PROG2 text(50)", "VOC text(3)", "NOME_VOCALE text(60)",
          "+num_wizard text(3)", "+opzione_wizard text(3)", "+selezione text(6)", "+SPEC_9 text(6)",
          "+SPEC_10 text(6)"}},
        {"VOCALI", false,
         {"ID integer NOT NULL", "Codice text(8)", "PROG1 text(50)", "PROG2 text(50)", "Funzione text(20)",
          "VGW_VOCALE text(60)", "nick_vocale text(60)"}},
        {"MESSAGGI_IR", false,
         {"ID long NOT NULL", "RIF_DB long", "CODICE CHAR(8)", "ID_Marc_Mod CHAR(8)", "M_e_M CHAR(100)",
          "NAME1 char(32)", "FILTRO CHAR(3)", "PUNTATORE CHAR(3)", "COMANDO CHAR(50)", "MODO CHAR(8)",
          "SEQ1 char(16)", "SEQ2 char(16)", "SEQ3 char(16)", "SEQ4 char(16)", "SEQ5 char(32)", "SEQ6 char(32)",
          "SEQ7 char(32)", "SEQ8 char(32)", "SEQ9 char(32)", "SEQ10 char(32)", "SEQ11 char(32)",
          "SEQ12 char(32)", "SEQ13 char(32)", "SEQ14 char(32)", "SEQ15 char(32)", "SEQ16 char(32)",
          "SEQ17 char(32)", "SEQ18 char(32)", "SEQ19 char(32)", "SEQ20 char(32)", "SEQ21 char(32)",
          "SEQ22 char(32)", "SEQ23 char(32)", "SEQ24 char(32)"}},
        {"wizz", true,
         {"ID integer NOT NULL", "nome text(50)", "stato text(10)", "allocato text(10)", "ris2 text(10)",
          "ris3 text(20)"}},
        {"zone", true, {"ID integer NOT NULL", "nome text", "num text", "ris2 text(10)", "ris3 text(20)"}},
        {"widget", true,
         {"ID integer NOT NULL", "nome text", "abiliato text", "visibile text", "interattivo text", "type text",
          "immagine text"}},
        {"VOCABOLARIO", true,
         {"ID1 integer", "NOME1 text", "LUOGO text", "OGGETTO text", "VARIANTE text", "IGNORA text",
          "COMANDO text", "FORMULA text"}},
    };
    return t;
}

// Derives the layout one step should leave: with afterOpen false, the "open" tables and "+"
// columns are dropped; with it true, everything is kept and the "+" is stripped.
std::vector<TableLayout> expected(bool afterOpen) {
    std::vector<TableLayout> out;
    for (const Expected& e : layout()) {
        // Open-only tables are skipped as a whole, so none of their columns need a "+".
        if (e.open && !afterOpen) continue;
        TableLayout t{QString::fromLatin1(e.table), {}};
        for (const char* c : e.columns) {
            const bool openColumn = c[0] == '+';
            if (openColumn && !afterOpen) continue;
            const QString col = QString::fromLatin1(openColumn ? c + 1 : c);
            // Each entry is written as a name, a blank, then the type, so the first blank splits
            // it.
            const qsizetype blank = col.indexOf(QLatin1Char(' '));
            // Only the type part is upper-cased, the name keeps its case: "+nome_wizard text(30)"
            // after the open becomes "nome_wizard TEXT(30)", and "ID integer NOT NULL" becomes "ID
            // INTEGER NOT NULL".
            t.columns << col.left(blank) + col.mid(blank).toUpper();
        }
        out.push_back(t);
    }
    return out;
}

// Renders a layout as one "table(col, col)" line per table, for a readable message when a
// comparison fails.
std::string show(const std::vector<TableLayout>& l) {
    std::string s;
    for (const TableLayout& t : l) s += t.name.toStdString() + "(" + t.columns.join(QStringLiteral(", ")).toStdString() + ")\n";
    return s;
}

class ProjectSchema : public ::testing::Test {
protected:
    // The store works through globals such as CARTELLA_PROGETTO and DB_PROGETTO, so each test
    // starts from reset state and an empty data root.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
    }
    // Resets again so a database left open by a failing test does not leak into the next one.
    void TearDown() override { testsupport::resetRunState(); }

    // Opens a file in place as the program does, with the upgrade.
    void openInPlace(const QString& path) {
        const QFileInfo fi(path);
        // For ".../Casa/Casa.KRJ" the folder becomes ".../Casa" and the name "Casa"; APRI_DATABASE
        // then gets an empty argument, while a ".YBK" file would pass "YBK".
        store::CARTELLA_PROGETTO = fi.absolutePath();
        store::NOME_PROGETTO = fi.completeBaseName();
        store::APRI_DATABASE(fi.suffix() == QLatin1String("YBK") ? QStringLiteral("YBK") : QString());
    }
    // Captures any dialog the store raises, so tests can require that none appeared.
    testsupport::DialogRecorder dialogs;
};

// Seven tables are exactly the entries of layout() whose open flag is false; the open adds the
// other four and every "+" column.
TEST_F(ProjectSchema, CreationMakesExactlyTheSevenTablesAndTheOpenAddsItsColumnsAndTables) {
    const QString file = testsupport::createProjectFile(QStringLiteral("Casa"));
    EXPECT_FALSE(store::DB_PROGETTO.isOpen()) << "the new file is left closed";
    // Creation records the new project's folder under the projects directory.
    EXPECT_EQ(store::CARTELLA_PROGETTO, platform::progettiDir() + QStringLiteral("/Casa"));
    const auto created = testsupport::readLayout(file);
    EXPECT_EQ(created, expected(false)) << show(created);
    // Every created table is empty: count(*) yields a single row reading "0".
    for (const TableLayout& t : created)
        EXPECT_TRUE(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name)) ==
                    QStringList{QStringLiteral("0")}) << t.name.toStdString();

    openInPlace(file);
    // Closed before reading, so readLayout and fileBytes see what the open wrote to the file.
    store::CHIUDI_DATABASE();
    const auto opened = testsupport::readLayout(file);
    EXPECT_EQ(opened, expected(true)) << show(opened);

    // A second open finds nothing to do: the file stays byte for byte as it was.
    const QByteArray before = testsupport::fileBytes(file);
    openInPlace(file);
    store::CHIUDI_DATABASE();
    // Byte equality proves the second open ran no statement that changed the file.
    EXPECT_EQ(testsupport::fileBytes(file), before);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ProjectSchema, CreatingOverAnExistingFolderChangesNothing) {
    QDir().mkpath(platform::progettiDir() + QStringLiteral("/Casa"));
    store::NOME_PROGETTO = QStringLiteral("Casa");
    // The creation refuses a folder that already exists, returning false without writing into it,
    // opening the database or showing a dialog.
    EXPECT_FALSE(store::CREO_PROGETTO_NUOVO2());
    EXPECT_TRUE(testsupport::entries(platform::progettiDir() + QStringLiteral("/Casa")).isEmpty());
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ProjectSchema, AnOlderFileGainsWhatItLacksAndKeepsItsRows) {
    // A file of an older layout: no preferences, a wizard table without ris3, a vocabulary
    // without FORMULA that already holds words.
    const QString file = testsupport::createProjectFile(QStringLiteral("Vecchio"));
    {
        // Scoped so this connection is gone before openInPlace touches the same file.
        platform::Database db;
        db.OpenDatabase(file);
        // Dropping a creation table checks that the open rebuilds tables from the creation step
        // too, not just its own.
        db.Execute(QStringLiteral("DROP TABLE preferenze"));
        // wizz and VOCABOLARIO do not exist after creation alone, so they can be made here in
        // their older, shorter form.
        db.Execute(QStringLiteral("Create Table wizz(ID integer NOT NULL, nome text(50), stato text(10), allocato text(10), ris2 text(10))"));
        // The doubled quote is SQL escaping, so the stored name contains a single apostrophe.
        db.Execute(QStringLiteral("INSERT INTO wizz VALUES (1, 'Scena dell''ingresso', '', '', '')"));
        db.Execute(QStringLiteral("Create Table VOCABOLARIO(ID1 integer, NOME1 text, LUOGO text, OGGETTO text, VARIANTE text, IGNORA text, COMANDO text)"));
        db.Execute(QStringLiteral("INSERT INTO VOCABOLARIO VALUES (0, 'taverna', 'luogo', '', '', '', '')"));
    }
    openInPlace(file);
    // After the open, RS_CORRENTE is a recordset over the vocabulary, now showing the added
    // column.
    ASSERT_TRUE(store::RS_CORRENTE);
    EXPECT_TRUE(store::RS_CORRENTE->HasField(QStringLiteral("FORMULA"))) << "the vocabulary query is left current";
    store::CHIUDI_DATABASE();
    const auto l = testsupport::readLayout(file);
    // Returns an empty list for a missing table, so a lost table shows up as a comparison failure
    // instead of a crash.
    auto find = [&](const QString& name) {
        for (const TableLayout& t : l)
            if (t.name == name) return t.columns;
        return QStringList();
    };
    EXPECT_EQ(find(QStringLiteral("preferenze")),
              (QStringList{"ID INTEGER NOT NULL", "n_ins INTEGER", "parametro TEXT", "valore TEXT"}));
    EXPECT_EQ(find(QStringLiteral("wizz")).last(), QStringLiteral("ris3 TEXT(20)"));
    EXPECT_EQ(find(QStringLiteral("VOCABOLARIO")).last(), QStringLiteral("FORMULA TEXT"));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT nome FROM wizz")), QStringList{"Scena dell'ingresso"});
    // queryRows joins a row's columns with "|"; the added FORMULA reads as empty for the row that
    // was already there.
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT NOME1, LUOGO, FORMULA FROM VOCABOLARIO")),
              QStringList{"taverna|luogo|"});
}

TEST_F(ProjectSchema, AFailingUpgradeIsReportedAndLeavesTheFileAsItWas) {
    const QString file = testsupport::createProjectFile(QStringLiteral("Bloccato"));
    const QByteArray before = testsupport::fileBytes(file);
    // Another program holds the file's write lock for longer than the open waits.
    platform::Database other;
    other.OpenDatabase(file);
    // BEGIN IMMEDIATE takes the write lock and keeps it until the ROLLBACK below, longer than the
    // open's wait.
    other.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    // The open must throw, not report and carry on, and it must leave DB_PROGETTO closed.
    EXPECT_THROW(openInPlace(file), platform::DbError);
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
    other.Execute(QStringLiteral("ROLLBACK"));
    other.Close();
    // Compared only after the lock is released, so nothing the failed open attempted can have
    // reached the file.
    EXPECT_EQ(testsupport::fileBytes(file), before);
}

TEST_F(ProjectSchema, OnlyProjectDatabasesAreOpened) {
    QDir().mkpath(platform::progettiDir());
    const QString notDb = platform::progettiDir() + QStringLiteral("/testo.KRJ");
    {
        QFile f(notDb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text given a project suffix, so the suffix alone cannot make it pass as a
        // database.
        f.write("questo non è un database, solo testo lungo abbastanza da sembrare un file");
    }
    // A file that is not a database fails at the database layer with DbError.
    EXPECT_THROW(openInPlace(notDb), platform::DbError);
    const QString otherDb = platform::progettiDir() + QStringLiteral("/altro.KRJ");
    {
        platform::Database db;
        db.CreateDatabase(otherDb);
        db.Execute(QStringLiteral("CREATE TABLE TAB1(ID1 integer)"));
    }
    // A real database without the project's tables is rejected with its own error type before any
    // upgrade runs.
    EXPECT_THROW(openInPlace(otherDb), store::NonProgettoError);
    EXPECT_EQ(testsupport::readLayout(otherDb).size(), 1u) << "a foreign database gains no table";
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
}

TEST_F(ProjectSchema, RenumberAndProgrammingStringRepair) {
    const QString file = testsupport::createProjectFile(QStringLiteral("Manutenzione"));
    openInPlace(file);
    // rinumera on an empty nick table must not fail.
    store::rinumera();  // an empty table: nothing to do
    // IDs go in out of order, and each codice records its row's original ID so the new order can
    // be checked.
    for (int id : {7, 3, 9}) store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice) VALUES (?, ?)"), {id, QString::number(id)});
    // The IDs are renumbered 1, 2, 3 in the order of the old IDs, so 3, 7, 9 become 1, 2, 3 and
    // each codice stays with its row.
    store::rinumera();
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT ID, codice FROM nick ORDER BY ID")),
              (QStringList{"1|3", "2|7", "3|9"}));

    const QString prog2 = QStringLiteral("0123456789ABCDEFGHIJKLMNO");
    for (const QString& p : {prog2, QStringLiteral("  corta  "), QString()})
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG2) VALUES ((SELECT count(*) + 1 FROM associazioni), ?)"), {p});
    // BUG_KX24 rewrites a 25-character PROG2 at index 20, here 'K' becoming '2'; the
    // nine-character padded value and the empty one come through unchanged.
    store::BUG_KX24();
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT PROG2 FROM associazioni ORDER BY ID")),
              (QStringList{"0123456789ABCDEFGHIJ2LMNO", "  corta  ", ""}));
}

} // namespace
