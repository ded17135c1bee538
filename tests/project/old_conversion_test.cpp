// The conversion of an older project file into a new project: the links and the modules as the
// old rows give them, read from small fixture files through the old-file interface, and the
// whole run from the start window, with its failures leaving everything as it was.

#include "buslink/link_strings.h"
#include "links/clone_lists.h"
#include "links/link_record.h"
#include "platform/form.h"
#include "platform/old_file.h"
#include "platform/paths.h"
#include "project/module_save.h"
#include "project/old_conversion.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/base_pack.h"
#include "support/dialog_recorder.h"
#include "support/old_file_fixture.h"
#include "support/project_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using testsupport::queryRows;

namespace {

// The columns of the old link table, in the order riga lays out each row; tests use these names as
// keys of Valori.
const QStringList kColonneLink = {"ID",        "identificativoRX", "numero_uscita", "identificativoTX", "numero_ingresso",
                                  "opzione",   "modo_",            "note",          "on_",              "off_",
                                  "tempo_on1", "tempo_on2",        "tempo_off1",    "tempo_off2",       "dato13",
                                  "and",       "minuto",           "ora",           "giorno",           "settimana",
                                  "nick_ricevente"};
// The columns of the old point table; codice is third, at index 2, which one test edits in place.
const QStringList kColonneNick = {"ID",       "nick_numerico", "codice",   "campo",    "numero_filo",
                                  "tipologia", "nick",         "note",     "modo",     "connesso",
                                  "riserva",  "riserva2",      "riserva3", "riserva4", "dati_aggiuntivi1"};

using Valori = std::map<QString, QVariant>;

// A row of `colonne`: the values given, every other column empty text.
QVariantList riga(const QStringList& colonne, const Valori& v) {
    // Each column takes the value given or an empty QString, so missing columns are empty text,
    // not null; passing QVariant() as a value gives a null instead.
    QVariantList r;
    for (const QString& c : colonne) {
        const auto it = v.find(c);
        r << (it == v.end() ? QVariant(QString()) : it->second);
    }
    return r;
}

// Row A and row B of a link; row B carries the second string's values in its reused columns.
std::vector<QVariantList> link(int idA, const Valori& a, const Valori& b = {}) {
    // Row A defaults to a link from 005112/3 to 006014/2 with option P; each entry of a replaces
    // or adds a column.
    Valori ra{{"ID", QString::number(idA)}, {"identificativoRX", "005112/3"}, {"numero_uscita", "3"},
              {"identificativoTX", "006014/2"}, {"numero_ingresso", "2"}, {"opzione", "P"}, {"modo_", "000000001"},
              {"on_", "251"}, {"off_", "8"}};
    for (const auto& [k, x] : a) ra[k] = x;
    // Row B carries only its ID, idA + 1, unless b sets more; the conversion pairs rows in ID
    // order, so callers step idA by 2 to keep pairs apart.
    Valori rb{{"ID", QString::number(idA + 1)}};
    for (const auto& [k, x] : b) rb[k] = x;
    return {riga(kColonneLink, ra), riga(kColonneLink, rb)};
}

// The point rows of a module: `n` rows from ID `primoId`, points 1 to n, inputs "P" on 1 to 8;
// `righe` changes single rows (by row position, from 1).
std::vector<QVariantList> modulo(const QString& codice, int nIns, int primoId, int n, const std::map<int, Valori>& righe = {}) {
    std::vector<QVariantList> out;
    for (int j = 1; j <= n; ++j) {
        // Row j has ID primoId + j - 1, campo j, wire j for 1 to 8 and j - 8 beyond, INPUT on 1 to
        // 8 and RELE after; modulo("005112", 3, 100, 9) gives IDs 100 to 108, with row 9 a relay
        // on wire 1.
        Valori v{{"ID", QString::number(primoId + j - 1)}, {"nick_numerico", QString::number(nIns)}, {"codice", codice},
                 {"campo", QString::number(j)}, {"numero_filo", QString::number(j <= 8 ? j : j - 8)},
                 {"tipologia", j <= 8 ? "INPUT" : "RELE"}, {"modo", j <= 8 ? "P0000000" : "00000000"}};
        // Only row 1 carries a note; converted modules show it as their nome, as in "Quadro
        // 00600B".
        if (j == 1) v["note"] = QStringLiteral("Quadro ") + codice;
        // Overrides are applied last so they win over every default, codice included, which lets a
        // test give one row of a module another letter case.
        if (const auto it = righe.find(j); it != righe.end())
            for (const auto& [k, x] : it->second) v[k] = x;
        out.push_back(riga(kColonneNick, v));
    }
    return out;
}

// Rows keep the order of the parts, so the old file holds them in that order, not sorted by ID.
std::vector<QVariantList> unisci(std::initializer_list<std::vector<QVariantList>> parti) {
    std::vector<QVariantList> out;
    for (const auto& p : parti) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class OldConversion : public ::testing::Test {
protected:
    // Each test starts from a cleared run state and an empty data root, with the projects folder
    // and the folder for old files in place.
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        QDir().mkpath(platform::progettiDir());
        QDir().mkpath(cartellaVecchi());
    }
    // The project database is closed first, so no test leaves it open for the next.
    void TearDown() override {
        store::CHIUDI_DATABASE();
        testsupport::resetRunState();
    }
    static QString cartellaVecchi() { return platform::yrmaDir() + QStringLiteral("/Vecchi"); }

    // An old file with these links and point rows.
    QString vecchio(const QString& nome, const std::vector<QVariantList>& link, const std::vector<QVariantList>& nick) {
        const QString path = cartellaVecchi() + QLatin1Char('/') + nome;
        // Both tables are written even when a list is empty, so a file with no links still has its
        // link table.
        testsupport::writeOldFixture(path, {{QStringLiteral("associazioni"), kColonneLink, link}, {QStringLiteral("nick"), kColonneNick, nick}});
        return path;
    }
    // A new empty project, open as the conversion opens it; its file.
    QString nuovoProgetto(const QString& nome) {
        // The name must be set before creation; the file path returned is
        // CARTELLA_PROGETTO/name.KRJ.
        store::NOME_PROGETTO = nome;
        EXPECT_TRUE(store::CREO_PROGETTO_NUOVO2());
        store::APRI_DATABASE(QString());
        return store::CARTELLA_PROGETTO + QLatin1Char('/') + nome + QStringLiteral(".KRJ");
    }
    // Both steps of the conversion of `path` into a new project; the project's file.
    QString converti(const QString& path, project::EsitoConversione* esito = nullptr, QStringList* didascalie = nullptr) {
        testsupport::SqliteOldFile old(path);
        // The project takes the old file's base name, so "Coppie.mdb" becomes project "Coppie".
        const QString file = nuovoProgetto(QFileInfo(path).completeBaseName());
        project::EsitoConversione e;
        // Links are converted before modules, both into the same result; the caption callback
        // appends only when the caller passed a list.
        project::CONVERTI_ASSOCIAZIONI(old, e);
        project::CONVERTI_MODULI(old, [&](const QString& d) { if (didascalie) *didascalie << d; }, e);
        if (esito) *esito = e;
        return file;
    }

    // Records message boxes and file requests, and answers file dialogs with queued paths, so
    // tests check what was shown.
    testsupport::DialogRecorder dialogs;
};

// ---- Links -------------------------------------------------------------------------------------

TEST_F(OldConversion, LinksArePairedTwoRowsAtATimeInNumericIdOrderAndNumberedFromOne) {
    // Stored out of order, IDs compared as numbers: rows 2 and 7 make the first link, 10 and 30
    // the second; row 31 has no partner and is named, not converted.
    const auto rows = std::vector<QVariantList>{
        riga(kColonneLink, {{"ID", "10"}, {"identificativoRX", "007012/2"}, {"numero_uscita", "2"}, {"modo_", "000000001"}}),
        riga(kColonneLink, {{"ID", "2"}, {"identificativoRX", "005112/1"}, {"numero_uscita", "1"}, {"modo_", "000000001"}}),
        riga(kColonneLink, {{"ID", "30"}, {"on_", "9"}}),
        riga(kColonneLink, {{"ID", "7"}, {"on_", "5"}, {"identificativoRX", "IGNORED"}}),
        riga(kColonneLink, {{"ID", "31"}, {"identificativoRX", "009912/1"}}),
    };
    project::EsitoConversione esito;
    // IDs sorted as numbers give 2, 7, 10, 30, 31: pairs (2, 7) and (10, 30). The receiver comes
    // from row A, so row 7's "IGNORED" never appears, while row B's on_ becomes vacc: 5 and 9.
    const QString f = converti(vecchio(QStringLiteral("Coppie.mdb"), rows, {}), &esito);
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT ID, PROG, identificativoRX, OUT_RX, vacc FROM associazioni ORDER BY ID")),
              (QStringList{"1|Pg|005112/1|1|5", "2|Pg|007012/2|2|9"}));
    // The result counts the converted links and names, by its ID, the one row left without a
    // partner.
    EXPECT_EQ(esito.link, 2);
    EXPECT_EQ(esito.rigaSpaiata, QStringLiteral("31"));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, QStringLiteral("007012/2")) << "the record keeps the last link converted";
}

TEST_F(OldConversion, TheModeRulesApplyInTheirOrder) {
    // Each case is one link: option, receiver, old mode and note, then the mode and notee expected
    // after conversion.
    struct Caso {
        const char* opzione;
        const char* rx;
        const char* modo;
        const char* nota;
        const char* atteso;
        const char* notee;
    } casi[] = {
        {"J", "005112/3", "000000001", "", "000000003", ""},
        {"J", "005112/3", "000000003", "", "000000001", ""},
        {"W", "005112/3", "000000002", "", "000000004", ""},
        {"X", "005112/3", "000000004", "", "000000002", ""},
        {"JJ", "005112/3", "000000001", "", "000000001", ""},  // not exactly one of the letters
        {"X", "00801E/3", "000000001", "", "000000002", ""},   // 1 to 3, then 3 to 2
        {"P", "00801E/3", "000000004", "", "000000003", ""},   // a 4 ends as 3, not 2
        {"P", "00801E/3", "000000003", "", "000000002", ""},
        {"J", "005112/3", "000000001", "IMPOSTA IL VALORE DI RIFERIMENTO", "00000000R", "IMPOS"},
        {"P", "005112/3", "0001", "", "000100000", ""},        // short: filled with "0" up to the mode character
        {"J", "005112/3", "", "", "000000000", ""},
    };
    std::vector<QVariantList> rows;
    int id = 1;
    // Each case becomes one pair of rows; IDs step by 2 so row A of one case is never paired with
    // row B of another.
    for (const Caso& c : casi) {
        for (auto& r : link(id, {{"opzione", c.opzione}, {"identificativoRX", c.rx}, {"modo_", c.modo}, {"note", c.nota}}))
            rows.push_back(r);
        id += 2;
    }
    const QStringList got = queryRows(converti(vecchio(QStringLiteral("Modi.mdb"), rows, {})),
                                      QStringLiteral("SELECT opzione, modo_, notee FROM associazioni ORDER BY ID"));
    // One converted link per case, in case order since IDs grow with it.
    ASSERT_EQ(got.size(), static_cast<int>(std::size(casi)));
    // The option is expected cut to its first character, so "JJ" is stored as "J" while its mode
    // stays as given.
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(got[static_cast<int>(i)], QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(casi[i].opzione).left(1),
                                                                             QString::fromLatin1(casi[i].atteso),
                                                                             QString::fromLatin1(casi[i].notee)))
            << i;
}

TEST_F(OldConversion, TimesWaitsAndLevelsAreTakenAsTheRowsGiveThem) {
    // Columns read back for each link; their order fixes the layout of the joined expected row.
    const QStringList colonne = {"tempo_on1", "tempo_on2", "tempo_off1", "tempo_off2", "tempo_asp1", "tempo_asp2", "vpart", "stgiu",
                                 "stsu",      "tgiu",      "tsu",        "modo_col",   "vacc",       "vspe",       "minuto", "ora"};
    // a and b are rows A and B. dato13 "005010999" gives tempo_asp1 "005" and tempo_asp2 "010",
    // and "000010" only tempo_asp2, since "000" counts as empty; row B's minuto "/050" gives vpart
    // 127, anything from "/095" up gives 240, and "35" without the slash is taken as is; the last
    // case moves row B's times, mode and levels into stgiu, stsu, tgiu, tsu, modo_col, vacc and
    // vspe.
    struct Caso {
        Valori a, b;
        std::map<QString, QString> atteso;  // the columns that are not empty
    } casi[] = {
        {{{"tempo_on1", "0"}, {"tempo_on2", "000"}, {"tempo_off1", "5"}, {"tempo_off2", QVariant()}}, {}, {{"tempo_off1", "5"}}},
        {{{"dato13", "005010999"}}, {}, {{"tempo_asp1", "005"}, {"tempo_asp2", "010"}}},
        {{{"dato13", "000010"}}, {}, {{"tempo_asp2", "010"}}},
        {{{"dato13", ""}}, {}, {}},
        {{}, {{"minuto", "/050"}}, {{"vpart", "127"}}},
        {{}, {{"minuto", "/094"}}, {{"vpart", "239"}}},
        {{}, {{"minuto", "/095"}}, {{"vpart", "240"}}},
        {{}, {{"minuto", "/100"}}, {{"vpart", "240"}}},
        {{}, {{"minuto", "35"}}, {{"vpart", "35"}}},
        {{}, {{"minuto", "/"}}, {{"vpart", "0"}}},
        {{},
         {{"tempo_on1", "1"}, {"tempo_on2", "2"}, {"tempo_off1", "3"}, {"tempo_off2", "4"}, {"modo_", "00000011"}, {"on_", "200"}, {"off_", "7"}},
         {{"stgiu", "1"}, {"stsu", "2"}, {"tgiu", "3"}, {"tsu", "4"}, {"modo_col", "00000011"}, {"vacc", "200"}, {"vspe", "7"}}},
    };
    std::vector<QVariantList> rows;
    int id = 1;
    for (const Caso& c : casi) {
        for (auto& r : link(id, c.a, c.b)) rows.push_back(r);
        id += 2;
    }
    const QStringList got = queryRows(converti(vecchio(QStringLiteral("Tempi.mdb"), rows, {})),
                                      QStringLiteral("SELECT %1 FROM associazioni ORDER BY ID").arg(colonne.join(QLatin1Char(','))));
    ASSERT_EQ(got.size(), static_cast<int>(std::size(casi)));
    for (size_t i = 0; i < std::size(casi); ++i) {
        QStringList atteso;
        // Columns missing from atteso must come out empty, so the first case also proves that "0",
        // "000" and a null time give no value.
        for (const QString& c : colonne) atteso << (casi[i].atteso.count(c) ? casi[i].atteso.at(c) : QString());
        EXPECT_EQ(got[static_cast<int>(i)], atteso.join(QLatin1Char('|'))) << i;
    }
}

TEST_F(OldConversion, ProgrammingStringsAreTheOnesTheBuildersMakeForTheSameLink) {
    // Worked out by hand from the layouts: a relay link, a dimmer link with its second string, a
    // message-panel link with its packed selection, and a message module's link.
    std::vector<QVariantList> rows = unisci({
        link(1, {{"and", "10000000"}, {"tempo_on2", "30"}, {"settimana", "11100000"}}),
        link(3, {{"identificativoRX", "007016/2"}, {"numero_uscita", "2"}, {"numero_ingresso", "3"}, {"modo_", "000000004"},
                 {"identificativoTX", "006014/3"}, {"nick_ricevente", "Dimmer cucina"}},
             {{"tempo_on1", "5"}, {"tempo_on2", "5"}, {"tempo_off1", "10"}, {"tempo_off2", "10"}, {"modo_", "00000001"},
              {"on_", "200"}, {"off_", "0"}, {"minuto", "/050"}}),
        link(5, {{"identificativoRX", "00801E/3"}, {"numero_ingresso", "5"}, {"modo_", "000000003"}, {"settimana", "00000001"},
                 {"giorno", "2"}, {"ora", "0"}, {"minuto", "255"}, {"off_", "16"}, {"on_", "1"}, {"and", "00000000"},
                 {"tempo_on2", "0"}, {"tempo_on1", "17"}}),
        link(7, {{"identificativoRX", "00902E/0"}, {"numero_uscita", "0"}, {"numero_ingresso", "1"}}),
    });
    // Rows pair as IDs 1-2, 3-4, 5-6 and 7-8; the dimmer link's second string comes from its row
    // B, and each expected string is matched whole.
    const QString f = converti(vecchio(QStringLiteral("Stringhe.mdb"), rows, {}));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT PROG1, PROG2, dato13, NOME_VOCALE FROM associazioni ORDER BY ID")),
              (QStringList{"00510230060001E00000001FB08000000E0|||",
                           "00700320060000000000000FB0800000000|007083A006005050A0A0100C8007F000000||Dimmer cucina",
                           "008005300601100000000000110FF000201||102000FF0110000000001130|",
                           "00900100060" + QString(22, QLatin1Char('0')) + "00|||"}));
    // The record of the last link: a message module's selection is none, at its full length.
    EXPECT_EQ(links::LINK_DATO13, QString(22, QLatin1Char('0')));

    // The panel's selection in the record is the packed text and eight "0" more.
    std::vector<QVariantList> solo1E(rows.begin() + 4, rows.begin() + 6);
    // Indices 4 and 5 are the pair of link(5), the panel link; converting it alone in a new file
    // makes it the last link, whose record the next line reads.
    converti(vecchio(QStringLiteral("Pannello.mdb"), solo1E, {}));
    EXPECT_EQ(links::LINK_DATO13, QStringLiteral("102000FF011000000000113000000000"));
}

// ---- Modules -----------------------------------------------------------------------------------

QStringList tipologie(const QString& f, const QString& codice) {
    // A module's kinds joined by commas in ID order, wrapped in a one-element list so a failure
    // prints the whole sequence.
    return QStringList{queryRows(f, QStringLiteral("SELECT group_concat(tipologia, ',') FROM (SELECT tipologia FROM nick WHERE codice = ? "
                                                   "ORDER BY ID)"),
                                 {codice})
                           .value(0)};
}

TEST_F(OldConversion, PointKindsFollowTheRulesOfTheModuleTypeByRowPosition) {
    // Row 3 of 005111 is marked SPECIALE, which the expected kinds show as VGW.
    std::map<int, Valori> speciale{{3, {{"tipologia", "SPECIALE"}}}};
    std::map<int, Valori> dimmer24;
    // Rows 9 to 12 of 005324 are marked DIMMER, which come out as B_LUCE.
    for (int j = 9; j <= 12; ++j) dimmer24[j] = {{"tipologia", "DIMMER"}};
    // Modules of 20, 12 and 16 rows cover positions past 16; identical default rows give different
    // kinds on different modules, as the expected lists show.
    const QString f = converti(vecchio(QStringLiteral("Tipi.mdb"), {},
                                       unisci({modulo("005111", 1, 1, 20, speciale), modulo("005249", 2, 21, 20),
                                               modulo("005324", 3, 41, 12, dimmer24), modulo("005415", 4, 53, 20),
                                               modulo("00551A", 5, 73, 16), modulo("005648", 6, 89, 16)})));
    const QString in8 = QStringLiteral("INPUT,INPUT,INPUT,INPUT,INPUT,INPUT,INPUT,INPUT");
    struct Caso {
        const char* codice;
        QString atteso;
    } casi[] = {
        {"005111", "INPUT,INPUT,VGW,INPUT,INPUT,INPUT,INPUT,INPUT,RELE,RELE,RELEV,RELEV,RELEV,RELEV,RELEV,RELEV,RELEF,RELEF,RELEF,RELEF"},
        {"005249", in8 + ",RELE,RELE,RELEV,RELEV,RELEV,RELEV,RELEV,RELEV,RELE,RELE,RELE,RELE"},
        {"005324", in8 + ",B_LUCE,B_LUCE,B_LUCE,B_LUCE"},
        {"005415", in8 + ",RELE,RELE,RELE,RELE,RELEV,RELEV,RELEV,RELEV,RELEF,RELEF,RELEF,RELEF"},
        {"00551A", in8 + ",RELE,RELEV,RELEV,RELEV,RELEV,RELEV,RELEV,RELEV"},
        {"005648", in8 + ",RELE,RELE,RELE,RELE,RELEV,RELEV,RELEV,RELEV"},
    };
    for (const Caso& c : casi) EXPECT_EQ(tipologie(f, QString::fromLatin1(c.codice)), QStringList{c.atteso}) << c.codice;
}

TEST_F(OldConversion, KindMasksOfTheFirstEightRowsGiveModo2AndSic) {
    struct Caso {
        const char* lettere;  // first letter of `modo` of rows 1 to 8
        const char* modo2;
        const char* sic;
    } casi[] = {
        {"IIIJIIJI", "", ""},                  // all eight in the first group
        {"vIvIIIII", "FA0500000000", ""},
        {"IiIIiIII", "", "12"},                // i counts in the first group and in mask 7
        {"AGUSBbFN", "00003F408000", ""},
        {"WTXpPi?Z", "380000000106", "28"},   // letters of no kind count nowhere
    };
    std::vector<QVariantList> nick;
    int id = 1;
    for (size_t k = 0; k < std::size(casi); ++k) {
        std::map<int, Valori> righe;
        // Rows 1 to 8 of each module get a modo of the case's letter and seven "0"; row 9 keeps
        // its default.
        for (int j = 1; j <= 8; ++j) righe[j] = {{"modo", QString(QLatin1Char(casi[k].lettere[j - 1])) + QStringLiteral("0000000")}};
        // The code is 0x60 + k in four hex digits plus "12": k = 0 gives 006012 and k = 4 gives
        // 006412, the last module; nick_numerico is k + 1 and each module takes 9 IDs.
        for (auto& r : modulo(QStringLiteral("%1").arg(0x60 + static_cast<int>(k), 4, 16, QLatin1Char('0')) + "12", static_cast<int>(k) + 1, id, 9, righe))
            nick.push_back(r);
        id += 9;
    }
    const QString f = converti(vecchio(QStringLiteral("Maschere.mdb"), {}, nick));
    // One attive row per module, ordered by ID, which follows nick_numerico and so the case order.
    const QStringList got = queryRows(f, QStringLiteral("SELECT MODO2, SIC FROM attive ORDER BY ID"));
    ASSERT_EQ(got.size(), static_cast<int>(std::size(casi)));
    for (size_t k = 0; k < std::size(casi); ++k)
        EXPECT_EQ(got[static_cast<int>(k)], QStringLiteral("%1|%2").arg(QLatin1String(casi[k].modo2), QLatin1String(casi[k].sic))) << casi[k].lettere;
    EXPECT_EQ(store::SIC_MODULO, QStringLiteral("28")) << "the last module's value stays";
    // Point 1 of the last module keeps its letter as Ing: "W", the first letter of "WTXpPi?Z".
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT Ing FROM nick WHERE codice = '006412' AND campo = '1'")), QStringList{"W"});
}

TEST_F(OldConversion, SettingCellsMasksAndModuleSettingsByRow) {
    //                         chars 9-29 of row 1: SET1..SET7
    const QString impostazioni = QStringLiteral("XXXXXXXX") + "005" + "100" + "000" + "   " + "007" + "123" + "045";
    // Row 3 fills the mask columns and S1 to S6 from its riserva2 and modo; row 10, all zeros,
    // leaves every column empty; row 12's nine digits fill only S1 and S3.
    const std::map<int, Valori> righe{
        {1, {{"riserva3", impostazioni}}},
        {3, {{"riserva2", "012000345678901234"}, {"modo", "P1000000" "00000001" "10000000"}}},
        {9, {{"modo", "0A00000010000000"}}},
        {10, {{"modo", "0000000000000000"}}},
        {12, {{"riserva2", "012000345"}, {"modo", "00000000000000000000000000000001"}}},
    };
    // 006150 gets the same settings text as 00600B, so the SET2 difference comes from the module
    // alone; 006212's riserva3 has only "000000" after its eight characters.
    auto nick = unisci({modulo("00600B", 1, 1, 12, righe), modulo("006150", 2, 13, 9, {{1, {{"riserva3", impostazioni}}}}),
                        modulo("006212", 3, 22, 9, {{1, {{"riserva3", QStringLiteral("XXXXXXXX000000")}}}})});
    const QString f = converti(vecchio(QStringLiteral("Celle.mdb"), {}, nick));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT campo, Usc, _and, reciproci, S1, S2, S3, S4, S5, S6 FROM nick WHERE codice = '00600B' "
                                          "AND campo IN ('3', '9', '10', '12') ORDER BY ID")),
              (QStringList{"3|1|00000001EA|10000000E2|01272||345D2|678|901|234",
                           "9|A|10000000F0|||||||",
                           "10|||||||||",
                           "12||||012||345|||"}));
    // SET2 raised by 128 but on a type-50 module; "000" and blanks are no value.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT Codice, Modificato, SET1, SET2, SET3, SET4, SET5, SET6, SET7, SET8, nome FROM attive ORDER BY ID")),
              (QStringList{"00600B||005EC|228ED||   DB|007DC|123|045||Quadro 00600B",
                           "006150||005EC|100ED||   DB|007DC|123|045||Quadro 006150",
                           "006212||||||||||Quadro 006212"}));
}

TEST_F(OldConversion, LogicGroupsComeFromRowsTwoToNineAndGiveAndor) {
    // Forty-eight "1" then "TAIL": GRUPPI1 keeps the 48 characters and drops the rest.
    const QString gruppo = QString(48, QLatin1Char('1')) + QStringLiteral("TAIL");
    const QString azione = QStringLiteral("0000000000000000") + QStringLiteral("1XYZ");  // character 17 is "1"
    // Rows go in pairs for groups 1 to 4: row 2 gives group 1 and its name, row 3 its action, rows
    // 8 and 9 group 4. Row 4 holds "0", which leaves group 2 and its name empty, and 007112's only
    // group "000" makes no logic row at all.
    auto nick = unisci({
        modulo("007012", 1, 1, 9, {{2, {{"riserva3", gruppo}, {"riserva", "Scale"}}}, {3, {{"riserva3", azione}}},
                                   {8, {{"riserva3", "22"}, {"riserva", "Quarto"}}}, {9, {{"riserva3", "5"}}},
                                   {4, {{"riserva3", "0"}, {"riserva", "Ignorato"}}}}),
        modulo("007112", 2, 10, 9, {{2, {{"riserva3", "000"}, {"riserva", "Niente"}}}}),
        modulo("007248", 3, 19, 9, {{1, {{"riserva3", "77"}}}}),
    });
    const QString f = converti(vecchio(QStringLiteral("Logica.mdb"), {}, nick));
    // The last column shows converted logic rows carry no Modificato mark; module 007248's row 1
    // value appears as its GRUPPI1.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT ID, Codice, GRUPPI1, AZIONE1, NOME1, GRUPPI2, NOME2, GRUPPI4, AZIONE4, NOME4, ANDOR, "
                                          "Modificato IS NULL FROM logiche_HW ORDER BY ID")),
              (QStringList{"1|007012|" + QString(48, QLatin1Char('1')) + "|" + azione.left(17) + "|Scale|||22|5|Quarto|10000000|1",
                           "3|007248|77||||||||00000000|1"}));
}

TEST_F(OldConversion, CardReaderAndMessagePanelRules) {
    // Six "1", 42 "2" and "OLTRE": the card text kept on point 1 is the first 48 characters.
    const QString carte = QString(6, QLatin1Char('1')) + QString(42, QLatin1Char('2')) + QStringLiteral("OLTRE");
    // Reader 00801A: row 8's connesso "XG" shows as MODO1 "G". Panel 00811E: rows 1 and 2 each
    // join riserva2 and riserva3 into testo. 008212 is a plain module beside them.
    auto nick = unisci({
        modulo("00801A", 1, 1, 16, {{8, {{"connesso", "XG"}}}, {1, {{"dati_aggiuntivi1", carte}}}, {5, {{"dati_aggiuntivi1", "123456"}}}}),
        modulo("00811E", 2, 17, 3, {{1, {{"riserva2", "10B\\hAvviso"}, {"riserva3", "XXXXXXXX005100"}}},
                                    {2, {{"riserva2", "012"}, {"riserva3", "99 testo"}}}}),
        modulo("008212", 3, 20, 9),
    });
    const QString f = converti(vecchio(QStringLiteral("Speciali.mdb"), {}, nick));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT Codice, MODO1, SET1, SET2 FROM attive ORDER BY ID")),
              (QStringList{"00801A|G||", "00811E|||", "008212|||"}));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT campo, testo FROM nick WHERE codice = '00801A' AND testo <> '' ORDER BY ID")),
              (QStringList{"1|" + carte.left(48), "5|123456"}));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT campo, testo, S1 FROM nick WHERE codice = '00811E' ORDER BY ID")),
              (QStringList{"1|10B\\hAvvisoXXXXXXXX005100|", "2|01299 testo|", "3||"}));
    // None of these three modules yields a logic row.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT count(*) FROM logiche_HW")), QStringList{"0"});
}

TEST_F(OldConversion, DeletedAndShortModulesNullsAndTheOldIdsWithTheirGaps) {
    auto nick = unisci({
        modulo("0090FF", 1, 1, 9),                                                      // deleted: not converted
        modulo("009112", 7, 10, 3, {{2, {{"riserva2", QVariant()}, {"riserva3", QVariant()}, {"nick", QVariant()}}}}),
        modulo("009B14", 9, 40, 9),
    });
    // A module's rows are found whatever the letter case of their code.
    nick.push_back(riga(kColonneNick, {{"ID", "60"}, {"nick_numerico", "9"}, {"codice", "009b14"}, {"campo", "10"}, {"tipologia", "RELE"}}));
    // Rows 0 to 8 belong to 0090FF, 9 to 11 to 009112 and 12 to 20 to 009B14, so index 16 is
    // 009B14's fifth row, ID 44; column 2 is codice, now in lower case.
    nick[static_cast<size_t>(9 + 3 + 4)][2] = QStringLiteral("009b14");
    project::EsitoConversione esito;
    QStringList didascalie;
    const QString f = converti(vecchio(QStringLiteral("Forme.mdb"), {}, nick), &esito, &didascalie);
    EXPECT_EQ(esito.moduli, 2);
    // attive IDs are the old nick_numerico values, 7 and 9, and the module with lower-case rows is
    // stored under its upper-case code.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT ID, Codice, MODO2 FROM attive ORDER BY ID")), (QStringList{"7|009112|070000000000", "9|009B14|"}));
    // The old point IDs are kept with their gaps; ID 60, written in lower case, is still found
    // with its module.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM nick ORDER BY ID)")),
              QStringList{"10,11,12,40,41,42,43,44,45,46,47,48,60"});
    // Point 11's null riserva2, riserva3 and nick come out as empty text.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT n_ins, nick, S1, testo FROM nick WHERE ID = 11")), QStringList{"7|||"});
    // One caption per converted module, 1 of 2 and 2 of 2; the deleted module counts in neither.
    EXPECT_EQ(didascalie, (QStringList{project::DIDASCALIA_CONVERSIONE_MODULI(1, 2), project::DIDASCALIA_CONVERSIONE_MODULI(2, 2)}));
}

TEST_F(OldConversion, AModuleWithASecondFirstRowIsWrittenOnce) {
    // The same module's row "1" twice, once with its code in lower case: still one module, each
    // old row once in the new file.
    auto nick = unisci({modulo("009112", 7, 10, 3), modulo("009B14", 9, 40, 3)});
    // A second row with campo "1" for 009B14, ID 60, its code in lower case.
    nick.push_back(riga(kColonneNick, {{"ID", "60"}, {"nick_numerico", "9"}, {"codice", "009b14"}, {"campo", "1"}, {"tipologia", "INPUT"}}));
    project::EsitoConversione esito;
    QStringList didascalie;
    const QString f = converti(vecchio(QStringLiteral("Doppi.mdb"), {}, nick), &esito, &didascalie);
    EXPECT_EQ(esito.moduli, 2);
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT ID, Codice FROM attive ORDER BY ID")), (QStringList{"7|009112", "9|009B14"}));
    // ID 60 appears once: the second first row makes no second module, and no old row is written
    // twice.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM nick ORDER BY ID)")),
              QStringList{"10,11,12,40,41,42,60"});
    EXPECT_EQ(didascalie, (QStringList{project::DIDASCALIA_CONVERSIONE_MODULI(1, 2), project::DIDASCALIA_CONVERSIONE_MODULI(2, 2)}));
}

// The old engine compared texts without regard to letter case: a card reader, a message panel
// and a link to the panel whose type is written in lower case convert as their upper-case twins.
TEST_F(OldConversion, ModuleTypesInLowerCaseFollowTheRulesOfTheirType) {
    // Builds one old file from the given reader and panel codes plus a link to panel point 3,
    // converts it and returns its settings, point and link rows, so the two spellings compare
    // whole.
    const auto file = [&](const QString& nome, const QString& lettore, const QString& pannello) {
        const QString carte = QString(6, QLatin1Char('1')) + QString(42, QLatin1Char('2'));
        auto nick = unisci({
            modulo(lettore, 1, 1, 16, {{8, {{"connesso", "XG"}}}, {1, {{"dati_aggiuntivi1", carte}}}}),
            modulo(pannello, 2, 17, 3, {{1, {{"riserva2", "10B\\hAvviso"}, {"riserva3", "XXXXXXXX005100"}}}}),
        });
        const auto righe = link(1, {{"identificativoRX", pannello + QStringLiteral("/3")}, {"modo_", "000000003"}, {"giorno", "2"},
                                     {"minuto", "255"}, {"off_", "16"}, {"on_", "1"}, {"tempo_on1", "17"}});
        const QString f = converti(vecchio(nome, righe, nick));
        // The project the conversion left open is closed before its file is read and the next
        // conversion opens another.
        store::CHIUDI_DATABASE();
        return queryRows(f, QStringLiteral("SELECT MODO1, SET1, SET2, MODO2, SIC FROM attive ORDER BY ID")) +
               queryRows(f, QStringLiteral("SELECT ID, tipologia, testo, S1, S2, S3 FROM nick ORDER BY ID")) +
               queryRows(f, QStringLiteral("SELECT modo_, dato13 FROM associazioni ORDER BY ID"));
    };
    const QStringList maiuscolo = file(QStringLiteral("Maiuscolo.mdb"), QStringLiteral("00801A"), QStringLiteral("00811E"));
    EXPECT_EQ(file(QStringLiteral("Minuscolo.mdb"), QStringLiteral("00801a"), QStringLiteral("00811e")), maiuscolo);
}

// The rest of the program compares module codes exactly and in upper case (typed codes, the
// module editor's search, the clone window's link search): codes written in lower case, even
// only on some rows of a module, come out of the conversion in upper case, in every table.
TEST_F(OldConversion, ModuleCodesInAnyLetterCaseAreWrittenInUpperCase) {
    // Module codes in one letter case, except row 3 of the first module written in upper case; row
    // 2 holds a logic group, and the second link has canale as its identificativoTX.
    const auto file = [&](const QString& nome, const QString& quadro, const QString& altro, const QString& canale) {
        auto nick = unisci({
            modulo(quadro, 1, 1, 16, {{1, {{"note", "Quadro"}}}, {2, {{"riserva3", "000000001100"}, {"riserva", "Scale"}}},
                                       {3, {{"codice", quadro.toUpper()}}}}),
            modulo(altro, 2, 17, 16, {{1, {{"note", "Altro"}}}}),
        });
        const auto righe = unisci({link(1, {{"identificativoRX", quadro + QStringLiteral("/9")}, {"identificativoTX", altro + QStringLiteral("/2")}}),
                                   link(3, {{"identificativoRX", altro + QStringLiteral("/10")}, {"identificativoTX", canale}})});
        return converti(vecchio(nome, righe, nick));
    };
    const QString maiuscolo = file(QStringLiteral("Maiuscolo.mdb"), QStringLiteral("00A10B"), QStringLiteral("00B20B"),
                                    QStringLiteral("FFFEFF/7"));
    // The first project is closed before the second conversion creates and opens its own.
    store::CHIUDI_DATABASE();
    const QString minuscolo = file(QStringLiteral("Minuscolo.mdb"), QStringLiteral("00a10b"), QStringLiteral("00b20b"),
                                    QStringLiteral("fffeff/7"));
    // One query per table, split on "; " below, each compared whole between the two files.
    const QString tabelle = QStringLiteral("SELECT * FROM nick ORDER BY ID; SELECT * FROM attive ORDER BY ID; "
                                           "SELECT * FROM logiche_HW ORDER BY ID; SELECT * FROM associazioni ORDER BY ID");
    for (const QString& sql : tabelle.split(QStringLiteral("; "))) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(queryRows(minuscolo, sql), queryRows(maiuscolo, sql));
    }
    EXPECT_EQ(queryRows(minuscolo, QStringLiteral("SELECT identificativoTX FROM associazioni ORDER BY ID")),
              (QStringList{"00B20B/2", "FFFEFF/7"}));

    // The converted project works with the routines that compare codes.
    store::LEGGI_MODULO(QStringLiteral("00A10B"));
    EXPECT_EQ(store::ESITO_MODULO, "MODULO_ESISTENTE");
    EXPECT_EQ(store::NUMERO_PUNTI, 16);
    EXPECT_EQ(store::LOGICHE_PRESENTI, "SI");
    EXPECT_EQ(store::NOME_MODULO, "Quadro");
    // The link search by the upper-case code finds the module's links.
    links::CERCA_ASS(QStringLiteral("00A10B"));
    EXPECT_EQ(links::LINK_TRA_MODELLI(0, 0), "1");
}

// The expected texts show the rounding: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38,
// 5 of 8 is 62.5 and gives 62, and 1 of 3 gives 33.
TEST(OldConversionCaptions, ThePercentageIsWholeWithHalvesToTheEvenNeighbour) {
    const QString inizio = QStringLiteral("Ottimizzazione del progetto in corso . . . .   ");
    struct Caso {
        int i, n;
        const char* atteso;
    } casi[] = {{1, 8, "12% Linee elaborate 1 of 8 in NICK "}, {3, 8, "38% Linee elaborate 3 of 8 in NICK "},
                {5, 8, "62% Linee elaborate 5 of 8 in NICK "}, {1, 3, "33% Linee elaborate 1 of 3 in NICK "},
                {40000, 40000, "100% Linee elaborate 40000 of 40000 in NICK "}};
    for (const Caso& c : casi) EXPECT_EQ(project::DIDASCALIA_CONVERSIONE_MODULI(c.i, c.n), inizio + QLatin1String(c.atteso));
}

// ---- From the start window ---------------------------------------------------------------------

class OldConversionFromStartWindow : public OldConversion {
protected:
    // YRMA_TECNICO turns technician mode on before the start window loads; a one-entry base pack
    // is written as well.
    void SetUp() override {
        OldConversion::SetUp();
        qputenv("YRMA_TECNICO", "1");
        start = platform::Load<shell::Form1>();
        start->show();
        testsupport::writeBasePack({{"1", "cucina", "luogo"}});
    }
    void TearDown() override {
        // The variable is removed so later tests start outside technician mode.
        qunsetenv("YRMA_TECNICO");
        OldConversion::TearDown();
    }
    QString progetto(const QString& nome) const { return platform::progettiDir() + QLatin1Char('/') + nome; }
    // A small old project: two modules and three links.
    QString casa(const QString& nome = QStringLiteral("Casa.mdb")) {
        // Three links on six rows, and modules 005112 (nick_numerico 3, IDs 100 to 108) and 005212
        // (5, IDs 205 to 216): 21 points, highest ID 216.
        return vecchio(nome,
                       unisci({link(1, {}), link(3, {{"identificativoRX", "005212/1"}, {"numero_uscita", "1"}}),
                               link(5, {{"identificativoRX", "005212/2"}, {"numero_uscita", "2"}})}),
                       unisci({modulo("005112", 3, 100, 9), modulo("005212", 5, 205, 12)}));
    }
    // Open Project clicked on the start window, `path` picked in its dialog.
    void apriDaStart(const QString& path) {
        // The recorder answers the next file dialog with path; "Image1(0)" is the start window's
        // Open Project control, and processing events lets the run finish.
        dialogs.pickNext(path);
        QTest::mouseClick(start->control<QWidget>(QStringLiteral("Image1(0)")), Qt::LeftButton);
        testsupport::processEvents();
    }
    // Nothing made, nothing renamed: the old file is where it was, no project folder.
    void expectNothingDone(const QString& old, const QString& nome) {
        // The old file keeps its name, no "_OLD" copy exists, no project folder or open database
        // is left, and the start window is enabled again.
        EXPECT_TRUE(QFile::exists(old));
        EXPECT_FALSE(QFile::exists(old + QStringLiteral("_OLD")));
        EXPECT_FALSE(QDir(progetto(nome)).exists());
        EXPECT_FALSE(store::DB_PROGETTO.isOpen());
        EXPECT_TRUE(start->isEnabled());
    }

    testsupport::OldFileFixtures fixtures;
    shell::Form1* start = nullptr;
};

TEST_F(OldConversionFromStartWindow, AnOldFilePickedInTechnicianModeBecomesANewProjectThatOpens) {
    const QString old = casa();
    // What the window shows while the run goes on, seen from an event it lets through.
    QStringList durante;
    // A zero-delay timer fires only when events are processed, which happens while the run works,
    // so it records the window disabled and the band's caption mid-run.
    QTimer::singleShot(0, start, [&] {
        durante << (start->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                << start->control<QLabel>(QStringLiteral("Label17"))->text();
    });
    apriDaStart(old);

    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    // In technician mode the open dialog's filter also offers old files, ".mdb" and ".KRO".
    EXPECT_TRUE(dialogs.fileRequests().first().filter.contains(QLatin1String("*.mdb;*.KRO")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The closing message is filled with 2 modules, 3 links and the project name "Casa".
    EXPECT_EQ(dialogs.messages().first().prompt, store::TESTO_EXTRA(store::EXTRA_CONV_FATTA).arg(2).arg(3).arg(QStringLiteral("Casa")));
    ASSERT_EQ(durante.size(), 2);
    EXPECT_EQ(durante[0], QStringLiteral("disabled"));
    EXPECT_EQ(durante[1], project::DIDASCALIA_CONVERSIONE_CREAZIONE());
    EXPECT_TRUE(start->isEnabled());
    auto* band = start->control<QLabel>(QStringLiteral("Label17"));
    EXPECT_TRUE(band->isVisible());
    // The band stays visible with the last module caption, 2 of 2.
    EXPECT_EQ(band->text(), project::DIDASCALIA_CONVERSIONE_MODULI(2, 2));

    // The old file under its new name, the new project in its folder; nothing left open.
    EXPECT_FALSE(QFile::exists(old));
    // The old file is renamed by adding "_OLD"; the new project folder holds only its project
    // file.
    EXPECT_TRUE(QFile::exists(old + QStringLiteral("_OLD")));
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
    const QString f = progetto(QStringLiteral("Casa")) + QStringLiteral("/Casa.KRJ");
    EXPECT_EQ(testsupport::entries(progetto(QStringLiteral("Casa"))), QStringList{"Casa.KRJ"});
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT count(*), max(ID) FROM nick")), QStringList{"21|216"});
    // Converted modules carry no Modificato mark, while every converted link carries PROG 'Pg'.
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT ID, Codice, Modificato FROM attive ORDER BY ID")), (QStringList{"3|005112|", "5|005212|"}));
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT count(*) FROM associazioni WHERE PROG = 'Pg'")), QStringList{"3"});

    // Open Project on it: the gateway channels come after the highest converted point.
    testsupport::resetRunState();
    // A fresh start window in technician mode, as in a new session, opens the converted file.
    qputenv("YRMA_TECNICO", "1");
    start = platform::Load<shell::Form1>();
    start->show();
    dialogs.clear();
    apriDaStart(f);
    ASSERT_TRUE(platform::Loaded<shell::Form3>());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().first().prompt.toStdString();
    const QString aperto = store::DB_PROGETTO.path();
    // The 255 gateway channel points of FFFEFF take IDs 217 to 471, starting right after the
    // highest converted ID, 216.
    EXPECT_EQ(queryRows(aperto, QStringLiteral("SELECT count(*), min(ID), max(ID) FROM nick WHERE codice = 'FFFEFF'")), QStringList{"255|217|471"});

    // A module added afterwards takes point IDs after all of them.
    store::DIMENSIONA_ARRAY_PUNTI(store::kMaxPunti);
    // Module 006014 of type 14 gets its default point kinds and is saved as new; its 8 rows must
    // take IDs above 471.
    store::MODULO_CORRENTE = QStringLiteral("006014");
    store::TIPO_MODULO = QStringLiteral("14");
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(QStringLiteral("14")));
    ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(QStringLiteral("006014")));
    EXPECT_EQ(queryRows(aperto, QStringLiteral("SELECT min(ID) > 471, count(*) FROM nick WHERE codice = '006014'")), QStringList{"1|8"});
}

// An old file may hold two modules on one number (the old tool let a code be typed twice with
// another type). The bus knows one module per number, but which of the two is on site only the
// installer knows: both are converted as they stand, and the closing message names them.
TEST_F(OldConversionFromStartWindow, TwoModulesOnOneNumberAreBothConvertedAndNamed) {
    // 005112 and 005114 share a number, as do 00521b and 00521C, while 006014 stands alone; the
    // message names both pairs, the lower-case code in upper case.
    const QString old = vecchio(QStringLiteral("Doppio.mdb"), link(1, {}),
                                unisci({modulo("005112", 3, 100, 9), modulo("005114", 4, 120, 9), modulo("00521b", 5, 140, 9),
                                        modulo("00521C", 6, 160, 9), modulo("006014", 7, 180, 9)}));
    apriDaStart(old);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().prompt,
              store::TESTO_EXTRA(store::EXTRA_CONV_FATTA).arg(5).arg(1).arg(QStringLiteral("Doppio")) +
                  store::TESTO_EXTRA(store::EXTRA_CONV_NUMERO_DOPPIO).arg(QStringLiteral("005112 005114, 00521B 00521C")));
    const QString f = progetto(QStringLiteral("Doppio")) + QStringLiteral("/Doppio.KRJ");
    EXPECT_EQ(queryRows(f, QStringLiteral("SELECT Codice FROM attive ORDER BY ID")),
              (QStringList{"005112", "005114", "00521B", "00521C", "006014"}));
}

TEST_F(OldConversionFromStartWindow, RefusalsBeforeAnythingIsDone) {
    struct Caso {
        const char* why;
        const char* file;
        std::function<void(const QString&)> prepara;
        std::function<QString(const QString&)> messaggio;
    };
    // Each case gives the reason, the old file's name, a step that spoils things after the file is
    // written, and the text the prompt must start with.
    const Caso casi[] = {
        {"a project of that name in another letter case", "Casa.mdb",
         [&](const QString&) { QDir().mkpath(progetto(QStringLiteral("CASA"))); },
         [](const QString&) { return QStringLiteral("Casa") + QLatin1Char(' ') + store::TESTOL[344]; }},
        {"a name the name box would not take", "Ca#sa.KRO", [](const QString&) {}, [](const QString&) { return store::TESTOL[45]; }},
        {"a file that is no database", "Testo.mdb",
         [](const QString& p) {
             // The fixture is replaced by plain text, so the file cannot be opened as a database.
             QFile::remove(p);
             QFile t(p);
             ASSERT_TRUE(t.open(QIODevice::WriteOnly));
             t.write("Questo non è un progetto, solo testo.\n");
         },
         [](const QString& p) { return store::TESTO_EXTRA(store::EXTRA_CONV_NON_LEGGIBILE).arg(QDir::toNativeSeparators(p)); }},
        {"an old file without the points table", "Solo.mdb",
         [](const QString& p) { testsupport::writeOldFixture(p, {{QStringLiteral("associazioni"), kColonneLink, {}}}); },
         [](const QString& p) {
             return store::TESTO_EXTRA(store::EXTRA_CONV_NON_LEGGIBILE).arg(QDir::toNativeSeparators(p)) +
                    store::TESTO_EXTRA(store::EXTRA_CONV_TABELLA_MANCANTE).arg(QStringLiteral("nick"));
         }},
        {"a renamed copy there already", "Doppio.mdb", [](const QString& p) { QFile(p + QStringLiteral("_OLD")).open(QIODevice::WriteOnly); },
         [](const QString& p) { return store::TESTO_EXTRA(store::EXTRA_CONV_RINOMINA).arg(QDir::toNativeSeparators(p + QStringLiteral("_OLD"))); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.why);
        dialogs.clear();
        // Each case first writes the standard old project under its own name, then prepara changes
        // the file or what lies around it.
        const QString old = casa(QString::fromLatin1(c.file));
        c.prepara(old);
        // The file's bytes and the projects folder's entries are taken first, so the checks below
        // show nothing was changed or created.
        const QByteArray prima = testsupport::fileBytes(old);
        const QStringList progetti = testsupport::entries(platform::progettiDir());
        apriDaStart(old);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().prompt.startsWith(c.messaggio(old))) << dialogs.messages().first().prompt.toStdString();
        EXPECT_EQ(testsupport::fileBytes(old), prima);
        EXPECT_EQ(testsupport::entries(platform::progettiDir()), progetti);
        EXPECT_TRUE(start->isEnabled());
        // After a refusal the caption band is hidden again.
        EXPECT_FALSE(start->control<QLabel>(QStringLiteral("Label17"))->isVisible());
    }
    // A missing file is said to be missing, as for every open.
    dialogs.clear();
    // A path in the old-files folder where no file exists.
    apriDaStart(cartellaVecchi() + QStringLiteral("/Manca.mdb"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_FILE_MANCANTE)));
    // The untouched check runs on a freshly written file and the project name "Manca".
    expectNothingDone(casa(QStringLiteral("Intatto.mdb")), QStringLiteral("Manca"));
}

TEST_F(OldConversionFromStartWindow, AFailureInTheMiddleLeavesNothingAndGivesTheOldFileItsNameBack) {
    // The links convert, then the points table cannot be read.
    const QString old = cartellaVecchi() + QStringLiteral("/Rotto.mdb");
    // Only the link table is written, with two links.
    testsupport::writeOldFixture(old, {{QStringLiteral("associazioni"), kColonneLink, unisci({link(1, {}), link(3, {})})}});
    {
        // The inner block limits this handle to the setup step, before the run opens the file.
        platform::Database db;
        db.OpenDatabase(old);
        // The nick view reads a table that does not exist, so reading points fails after the links
        // were converted; that table's name must reach the message.
        db.Execute(QStringLiteral("CREATE VIEW nick AS SELECT * FROM tabella_perduta"));
    }
    const QByteArray prima = testsupport::fileBytes(old);
    apriDaStart(old);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_CONV_FALLITA)));
    EXPECT_TRUE(dialogs.messages().first().prompt.contains(QLatin1String("tabella_perduta")));
    // The old file's bytes are unchanged, and the check after it shows its name given back and no
    // project left.
    EXPECT_EQ(testsupport::fileBytes(old), prima);
    expectNothingDone(old, QStringLiteral("Rotto"));
}

TEST_F(OldConversionFromStartWindow, OutsideTechnicianModeOpenProjectOffersProjectFilesOnly) {
    testsupport::resetRunState();
    // Without YRMA_TECNICO the start window loads outside technician mode.
    qunsetenv("YRMA_TECNICO");
    start = platform::Load<shell::Form1>();
    start->show();
    const QString old = casa();
    apriDaStart(old);
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    // Only ".KRJ" is offered, and picking an old file gives the file-type message naming ".KRJ".
    EXPECT_EQ(dialogs.fileRequests().first().filter, QStringLiteral("*.KRJ|*.KRJ"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_TIPO_FILE).arg(QStringLiteral(".KRJ"))));
    expectNothingDone(old, QStringLiteral("Casa"));
}

} // namespace
