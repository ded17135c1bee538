// The infrared code library on real files laid out as the library's own table.

#include "infrared/ir_library.h"
#include "platform/paths.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using infrared::LibreriaIr;
using infrared::RigaAcquisizione;

namespace {

// The library table exactly as the library files hold it.
QString creaTabella() {
    // Builds the DDL in a fixed order: ID, then six text columns, then SEQ1 to SEQ4 at 16
    // characters.
    QString sql = QStringLiteral("Create TABLE ACQUISIZIONI(ID LONG NOT NULL, MARCA char(30), MODELLO char(30)"
                                 ", TIPO char(2), ATTIVITA char(30), VALORE char(5), NOME char(30)"
                                 ", SEQ1 char(16), SEQ2 char(16), SEQ3 char(16), SEQ4 char(16)");
    // Appends the twenty element columns SEQ5 to SEQ24, each at 32 characters.
    for (int i = 5; i <= 24; ++i) sql += QStringLiteral(", SEQ%1 char(32)").arg(i);
    return sql + QStringLiteral(")");
}

// One row's key and text columns. `crea` fills only SEQ1, from the ID ("S2" for ID 2), which is
// how the loaded codes are told apart later.
struct Riga {
    qint64 id;
    QString marca, modello, tipo, attivita, valore, nome;
};

class Libreria : public ::testing::Test {
protected:
    // The chosen brand, model and loaded codes are globals, so they are cleared here. Otherwise
    // one test's selection would leak into the next.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        QDir().mkpath(platform::datiDir());
        file = infrared::FILE_LIBRERIA();
        infrared::MARCA_SCELTA.clear();
        infrared::MODELLO_SCELTO.clear();
        infrared::CODICI_LIBRERIA.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Creates the file at `file` with the library table and inserts each row with bound values, so
    // quotes and wildcards in the texts are stored literally.
    void crea(const std::vector<Riga>& righe) {
        platform::Database db;
        db.CreateDatabase(file);
        db.Execute(creaTabella());
        for (const Riga& r : righe)
            db.Execute(QStringLiteral("INSERT INTO ACQUISIZIONI (ID, MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME, SEQ1) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {r.id, r.marca, r.modello, r.tipo, r.attivita, r.valore, r.nome, QStringLiteral("S%1").arg(r.id)});
    }
    // The ASSERT only returns from this helper, so a failed open still lets the calling test go on
    // and report its own failures.
    void apri() { ASSERT_EQ(lib.apri(file), LibreriaIr::Apertura::Aperta); }

    // Keeps the IDs in the returned order, so each comparison checks order as well as membership.
    static std::vector<qint64> ids(const std::vector<RigaAcquisizione>& r) {
        std::vector<qint64> v;
        for (const auto& a : r) v.push_back(a.id);
        return v;
    }

    QString file;
    LibreriaIr lib;
};

// Only a database holding the ACQUISIZIONI table opens. A missing file gives Assente, while a text
// file or another table gives NonLibreria and leaves the library closed. An empty table opens with
// no brands.
TEST_F(Libreria, SoloUnFileConLaTabellaSiApre) {
    EXPECT_EQ(lib.apri(file), LibreriaIr::Apertura::Assente);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un database, solo testo che ne occupa il posto e basta........................");
    f.close();
    EXPECT_EQ(lib.apri(file), LibreriaIr::Apertura::NonLibreria);
    EXPECT_FALSE(lib.aperta());
    QFile::remove(file);
    {
        platform::Database db;
        db.CreateDatabase(file);
        db.Execute(QStringLiteral("CREATE TABLE ALTRA (ID LONG)"));
    }
    EXPECT_EQ(lib.apri(file), LibreriaIr::Apertura::NonLibreria);
    EXPECT_FALSE(lib.aperta());
    QFile::remove(file);
    crea({});
    EXPECT_EQ(lib.apri(file), LibreriaIr::Apertura::Aperta);
    EXPECT_TRUE(lib.marche().isEmpty());
}

// Texts are cut to their column's character count and only then trimmed. The name " " plus 30 'n'
// is cut to " " plus 29 'n' and trimmed to 29 'n'. The function keeps its first 16 characters, and
// "Split Off" is stored as "9". Each save returns the new ID.
TEST_F(Libreria, SalvataggioTagliaInCaratteriPoiTogliGliSpazi) {
    crea({});
    apri();
    infrared::CODICE_IR codice;
    for (size_t i = 0; i < 24; ++i) codice[i] = QStringLiteral("%1").arg(i + 1, 16, 10, QLatin1Char('0'));
    codice[3] = QStringLiteral("000000000000    ");
    codice[23].clear();
    const QString marca35 = QStringLiteral("Marca lunghissima con trentacinque");
    EXPECT_EQ(lib.SALVA_ACQUISIZIONE(marca35 + "X", QStringLiteral("  Modello A  "), QStringLiteral(" ") + QString(30, 'n'),
                                     QStringLiteral("Imposta t° riscaldamento"), infrared::VALORE_DA_VOCE("Split Off"), 1, codice),
              1);
    EXPECT_EQ(lib.SALVA_ACQUISIZIONE(QStringLiteral("Daikin"), QStringLiteral("ARC"), QString(),
                                     QStringLiteral("Regolazione"), QStringLiteral("251"), 6, codice),
              2);
    const auto r = testsupport::queryRows(
        file, QStringLiteral("SELECT ID, typeof(ID), MARCA, MODELLO, TIPO, ATTIVITA, VALORE, NOME, quote(SEQ4), SEQ5, quote(SEQ24) "
                             "FROM ACQUISIZIONI ORDER BY ID"));
    ASSERT_EQ(r.size(), 2);
    // SEQ4 keeps its trailing spaces, ID is stored as an integer, and an empty SEQ24 is written as
    // '' rather than NULL.
    EXPECT_EQ(r[0], "1|integer|" + marca35.left(30) + "|Modello A|1|Imposta t° risca|9|" + QString(29, 'n') +
                        "|'000000000000    '|0000000000000005|''");
    EXPECT_EQ(r[1], "2|integer|Daikin|ARC|6|Regolazione|251||'000000000000    '|0000000000000005|''");
}

// The cut counts whole characters: one outside the basic plane (two UTF-16 units) at the 30th
// place is kept whole, never split into a "?", and the model's codes are found by the same cut.
TEST_F(Libreria, IlTaglioA30NonSpezzaUnCarattereFuoriDalPianoBase) {
    crea({});
    apri();
    // A character outside the basic plane: one character, two UTF-16 units.
    const QString faccina = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 30 characters, but 31 UTF-16 units. With "coda" appended, the save keeps exactly these 30
    // characters.
    const QString marca = QString(29, 'm') + faccina;
    const QString modello = QString(28, 'x') + faccina + faccina;
    // 31 characters: the cut to 30 drops the final "z", and the trim then drops the leading space,
    // leaving 28 'n' and the wide character.
    const QString nome = QStringLiteral(" ") + QString(28, 'n') + faccina + QStringLiteral("z");
    lib.SALVA_ACQUISIZIONE(marca + QStringLiteral("coda"), modello + faccina, nome, QStringLiteral("Canali"), QStringLiteral("1"), 5, {});
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT MARCA, MODELLO, NOME, length(MARCA) FROM ACQUISIZIONI")),
              QStringList{marca + "|" + modello + "|" + QString(28, 'n') + faccina + "|30"});
    // The lookup uses the uncut texts and still finds row 1, so searches apply the same
    // 30-character cut.
    EXPECT_EQ(ids(lib.codiciModello(marca + QStringLiteral("coda"), modello + faccina)), (std::vector<qint64>{1}));
}

// With IDs 40000 and 7 stored, the next ID is the highest plus one, 40001, with no wrap at 32767.
TEST_F(Libreria, NumeriOltre32767ProseguonoSenzaRipartire) {
    crea({{40000, "A", "B", "4", "Selezione", "1", ""}, {7, "A", "B", "4", "Selezione", "2", ""}});
    apri();
    EXPECT_EQ(lib.SALVA_ACQUISIZIONE("A", "B", "", "Selezione", "3", 4, {}), 40001);
}

// Five command types with codes 1, 2, 4, 5 and 6. The temperature types list "Split Off" and then
// "5" to "35". VALORE_DA_VOCE maps "Split Off" to "9" and passes numbers through unchanged.
TEST_F(Libreria, TipiDiComandoEValori) {
    const auto& t = infrared::TIPI_COMANDO();
    ASSERT_EQ(t.size(), 5u);
    struct Caso { int codice; const char* voce; int valori; const char* primo; const char* ultimo; };
    const Caso casi[] = {{1, "Imposta t° riscaldamento", 32, "Split Off", "35"},
                         {2, "Imposta t° raffrescamento", 32, "Split Off", "35"},
                         {4, "Selezione", 100, "1", "100"},
                         {5, "Canali", 100, "1", "100"},
                         {6, "Regolazione", 243, "9", "251"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t[i].codice, casi[i].codice);
        EXPECT_EQ(t[i].voce, QString::fromUtf8(casi[i].voce));
        EXPECT_EQ(t[i].valori.size(), casi[i].valori) << casi[i].voce;
        EXPECT_EQ(t[i].valori.front(), casi[i].primo);
        EXPECT_EQ(t[i].valori.back(), casi[i].ultimo);
    }
    EXPECT_EQ(t[0].valori[1], "5");
    EXPECT_EQ(infrared::VALORE_DA_VOCE("Split Off"), "9");
    EXPECT_EQ(infrared::VALORE_DA_VOCE("9"), "9");
    EXPECT_EQ(infrared::VALORE_DA_VOCE("21"), "21");
}

// Brands come back as stored, one per distinct spelling, with "  sony " first. Lookups by brand
// match after trimming and ignoring case, so "sony" reaches rows 3, 1, 5 and 2. Those rows are
// ordered by model and then ID, and the repeated model TV1 is listed once.
TEST_F(Libreria, MarcheEModelliConfrontatiSenzaSpaziEMaiuscole) {
    crea({{1, "Sony", "TV1", "5", "Canali", "1", ""},
          {2, "SONY", "TV2", "5", "Canali", "1", ""},
          {3, "  sony ", "Radio", "5", "Canali", "1", ""},
          {4, "Sonya", "X", "5", "Canali", "1", ""},
          {5, "Sony", "TV1", "5", "Canali", "2", ""}});
    apri();
    EXPECT_EQ(lib.marche(), (QStringList{"  sony ", "SONY", "Sony", "Sonya"}));
    EXPECT_EQ(lib.modelli("sony"), (QStringList{"Radio", "TV1", "TV2"}));
    EXPECT_EQ(ids(lib.righeMarca("sony")), (std::vector<qint64>{3, 1, 5, 2}));
    EXPECT_TRUE(lib.modelli("Marca nuova").isEmpty());
    EXPECT_TRUE(lib.righeMarca("Marca nuova").empty());
}

// %, _, the apostrophe and the backslash are matched literally, though case is still ignored. So
// "A_" does not reach "AB", and "%" matches nothing.
TEST_F(Libreria, PercentualeTrattinoBassoEApostrofoPresiAllaLettera) {
    crea({{1, "A%", "M_1", "5", "Canali", "1", ""},
          {2, "AB", "MX1", "5", "Canali", "1", ""},
          {3, "L'Oréal", "M'1", "5", "Canali", "1", ""},
          {4, "A\\%", "M", "5", "Canali", "1", ""}});
    apri();
    struct Caso { const char* marca; const char* modello; std::vector<qint64> attese; };
    for (const Caso& c : {Caso{"A%", "M_1", {1}}, Caso{"a%", "m_1", {1}}, Caso{"A_", "M_1", {}}, Caso{"%", "%", {}},
                          Caso{"L'Oréal", "M'1", {3}}, Caso{"A\\%", "M", {4}}}) {
        EXPECT_EQ(ids(lib.righeModello(QString::fromUtf8(c.marca), QString::fromUtf8(c.modello))), c.attese) << c.marca << " " << c.modello;
        EXPECT_EQ(ids(lib.codiciModello(QString::fromUtf8(c.marca), QString::fromUtf8(c.modello))), c.attese) << c.marca;
    }
}

// Model N is excluded. The rows follow the stored function text and then ID. The function list
// drops the empty text and "risca", trims " Canali " and names each function once.
TEST_F(Libreria, FunzioniUnaVoltaSolaNellOrdineDelleRighe) {
    crea({{1, "LG", "M", "4", "Selezione", "1", ""},
          {2, "LG", "M", "4", "Selezione", "2", ""},
          {3, "LG", "M", "1", "Imposta t° risca", "9", ""},
          {4, "LG", "M", "5", "risca", "1", ""},
          {5, "LG", "M", "5", "", "1", ""},
          {6, "LG", "M", "5", " Canali ", "1", ""},
          {7, "LG", "N", "5", "Altro", "1", ""}});
    apri();
    const auto righe = lib.righeModello("LG", "m");
    EXPECT_EQ(ids(righe), (std::vector<qint64>{5, 6, 3, 1, 2, 4}));
    EXPECT_EQ(LibreriaIr::funzioni(righe), (QStringList{"Canali", QString::fromUtf8("Imposta t° risca"), "Selezione"}));
}

// Brand, model and function match trimmed and ignoring case. Rows are ordered by name with empty
// names first, and `tipo` takes the type of the last row returned (row 1, type "4").
TEST_F(Libreria, CodiciDiUnaFunzionePerNomeETipoDellUltima) {
    crea({{1, "LG", "M", "4", "Selezione", "1", "zeta"},
          {2, " LG", "M ", "5", "Selezione ", "2", "alfa"},
          {3, "LG", "M", "6", "Selezione", "3", ""},
          {4, "LG", "M", "4", "Selezione", "4", ""},
          {5, "LG", "M", "4", "Canali", "5", "beta"}});
    apri();
    QString tipo = "vecchio";
    EXPECT_EQ(ids(lib.CARICA_CODICI_LIBRERIA("lg", "M", "selezione", tipo)), (std::vector<qint64>{3, 4, 2, 1}));
    EXPECT_EQ(tipo, "4");
    // The loaded list has a count row at [0][0] and then one row per code. Index 1 is the ID, 2 to
    // 5 hold the trimmed brand, model, name and function, 6 the value, 7 onward SEQ1 and after,
    // and 31 the type.
    const auto& c = infrared::CODICI_LIBRERIA;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0][0], "4");
    EXPECT_EQ(c[3][1], "2");
    EXPECT_EQ(c[3][2], "LG");
    EXPECT_EQ(c[3][3], "M");
    EXPECT_EQ(c[3][4], "alfa");
    EXPECT_EQ(c[3][5], "Selezione");
    EXPECT_EQ(c[3][6], "2");
    EXPECT_EQ(c[3][7], "S2");
    EXPECT_EQ(c[3][31], "5");
    // Nothing found: the list empty, the function's type as it was.
    EXPECT_TRUE(lib.CARICA_CODICI_LIBRERIA("lg", "M", "Regolazione", tipo).empty());
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(tipo, "4");
}

// The brand searched with "ZZZ" is cut to the 30 'M' and so misses row 5, whose stored brand is 31
// characters. "  X" matches "x" and "X", and the results are sorted by ID.
TEST_F(Libreria, CodiciDelModelloPerNumeroConTestiTagliatiA30) {
    const QString marca = QString(30, 'M');
    crea({{9, marca, "X", "5", "Canali", "1", ""}, {2, marca, "x", "5", "Canali", "2", ""}, {5, marca + "Z", "X", "5", "Canali", "3", ""}});
    apri();
    EXPECT_EQ(ids(lib.codiciModello(marca + "ZZZ", "  X")), (std::vector<qint64>{2, 9}));
}

} // namespace
