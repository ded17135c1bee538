// The point and module queries, as one table of cases on one project.

#include "module_fixture.h"
#include "store/point_queries.h"

#include <functional>

using namespace store;

namespace {

// Checks the module and point lookups against one small project built in SetUp: three modules of
// points, one settings row, one logic row and the rows CONTROLLA_PRESENZA_VGW adds. Every lookup
// answers through shared globals (ESITO_MODULO, NUMERO_PUNTI, TESTO_LETTO, the *_PUNTO and *_INFO
// fields), so each case calls one function and joins the globals it cares about into a string
// compared with an expected text. Two tables of Case carry most checks; two further tests walk an
// open recordset while names are looked up, and run POWERLINE over three added modules. Rows of a
// table run in order and see whatever globals the row before left.
class PointQueries : public moduletest::ModuleProject {
protected:
    // The tables rely on these IDs: 5202FF takes 1..4, 51010B takes 5..20 and 52020B takes 21..28,
    // so ID 7 is point 3 of 51010B, the row the first UPDATE renames, and ID 22 is point 2 of
    // 52020B.
    void SetUp() override {
        ModuleProject::SetUp();
        addPoints(QStringLiteral("5202FF"), 1, 1, 4);                       // a deleted slot
        addPoints(QStringLiteral("51010B"), 2, 5, 16, QStringLiteral("Luce"), QStringLiteral("N"));
        addPoints(QStringLiteral("52020B"), 3, 21, 8, QStringLiteral("Sala"));
        exec(QStringLiteral("UPDATE nick SET Ing = 'p', Usc = 'R', Spec = 'S', nick = 'L''ingresso' WHERE ID = 7"));
        // Naming slot 1 of 5202FF lets "LEGGI_INFO skips deleted slots" show that the answer comes
        // from 52020B's "Sala 1" and not from this row.
        exec(QStringLiteral("UPDATE nick SET nick = 'Vecchio' WHERE codice = '5202FF' AND campo = '1'"));
        // Only 51010B gets a settings row and a logic row; 52020B has neither, which the "without
        // settings row", "no logic row" and "keeps the last answer" cases depend on.
        addSettings(QStringLiteral("51010B"), 2, QStringLiteral("  2A1"), QStringLiteral("Piano terra"));
        addLogic(QStringLiteral("51010B"), 2);
        links::CONTROLLA_PRESENZA_VGW();  // IDs 29..283, code FFFEFF
    }
};

// One row of a table: a label printed on failure, a call that runs one query and returns the
// globals it should set joined into a string, and the expected text as UTF-8.
struct Case {
    const char* what;
    std::function<QString()> run;
    const char* expected;
};

// "E" only for the exact text MODULO_ESISTENTE, "N" for anything else, so expectations that open
// with E or N check the outcome first.
QString esito() { return ESITO_MODULO == QLatin1String("MODULO_ESISTENTE") ? QStringLiteral("E") : QStringLiteral("N"); }

TEST_F(PointQueries, AnswerEachQuestionAsTheCallersReadIt) {
    // Many lambdas first set a global to a value no query gives (-1, "x", "prima", "keep"); an
    // expectation still holding it proves the call left that global alone. For "two codes, deleted
    // slot first", 5202 matches 5202FF and 52020B: the expected 12 is their 4 + 8 points, 5202FF
    // is the code reported and n is cut to 5202. The gateway LEGGI_INFO row expects 52020B only
    // because CODICE_INFO still holds what the row before it set, so reordering rows changes
    // results.
    const std::vector<Case> cases = {
        {"CONTROLLA_MODULO exact code", [] { NUMERO_PUNTI = -1; CONTROLLA_MODULO(QStringLiteral("51010B")); return esito() + QString::number(NUMERO_PUNTI); }, "E16"},
        {"CONTROLLA_MODULO other case", [] { NUMERO_PUNTI = -1; CONTROLLA_MODULO(QStringLiteral("51010b")); return esito() + QString::number(NUMERO_PUNTI); }, "N-1"},
        {"VERIFICA_MODULO two codes, deleted slot first",
         [] { QString n = QStringLiteral("5202AA"); VERIFICA_MODULO(n); return esito() + QString::number(NUMERO_PUNTI) + CODICE_VERIFICATO + n; },
         "E125202FF5202"},
        {"VERIFICA_MODULO lower case", [] { QString n = QStringLiteral("5101"); VERIFICA_MODULO(n); return esito() + CODICE_VERIFICATO; }, "E51010B"},
        {"VERIFICA_MODULO missing", [] { QString n = QStringLiteral("6000"); CODICE_VERIFICATO = QStringLiteral("x"); VERIFICA_MODULO(n); return esito() + CODICE_VERIFICATO; }, "N"},
        {"VERIFICA_SE_ATTIVO", [] { QString n = QStringLiteral("5101ZZ"); VERIFICA_SE_ATTIVO(n); return esito() + n; }, "E5101"},
        {"VERIFICA_SE_ATTIVO without settings row", [] { QString n = QStringLiteral("5202"); VERIFICA_SE_ATTIVO(n); return esito(); }, "N"},
        {"LEGGI_INFO excluded input kind",
         [] { LEGGI_INFO(QStringLiteral("5101"), QStringLiteral("3")); return esito() + NICK_INFO + QLatin1Char('|') + CODICE_INFO + QString::number(INGRESSO_ESCLUSO); },
         "EL'ingresso|51010B-1"},
        {"LEGGI_INFO skips deleted slots",
         [] { CODICE_INFO = QStringLiteral("prima"); LEGGI_INFO(QStringLiteral("5202"), QStringLiteral("1")); return esito() + NICK_INFO + CODICE_INFO; },
         "ESala 152020B"},
        {"LEGGI_INFO gateway channel", [] { LEGGI_INFO(QStringLiteral("FFFE"), QStringLiteral("7")); return esito() + NICK_INFO + CODICE_INFO; }, "N52020B"},
        {"LEGGI_NICK point identifier",
         [] { QString id = QStringLiteral("51010b/12"), c = QStringLiteral("12"); LEGGI_NICK(id, c); return TESTO_LETTO + QLatin1Char('|') + ID_LETTO + RIS_LETTO + NUM_WIZARD_LETTO + id; },
         "Luce 12|16N351010b/12"},
        {"LEGGI_NICK point 200 is point 1",
         [] { QString c = QStringLiteral("200"); LEGGI_NICK(QStringLiteral("52020B"), c); return TESTO_LETTO + QLatin1Char('|') + c; }, "Sala 1|1"},
        {"LEGGI_NICK missing point empties",
         [] { TESTO_LETTO = QStringLiteral("x"); LEGGI_NICK(QStringLiteral("52020B"), QStringLiteral("9")); return TESTO_LETTO + ID_LETTO + RIS_LETTO; }, ""},
        {"LEGGI_TIPO_ING", [] { QString n = QStringLiteral("51010B/3"); LEGGI_TIPO_ING(n, QStringLiteral("3")); return TESTO_LETTO + QLatin1Char('|') + n; }, "p|51010B"},
        {"LEGGI_NICK_LOGICA1", [] { QString n = QStringLiteral("51010b/9"); LEGGI_NICK_LOGICA1(n); return TESTO_LETTO + QLatin1Char('|') + n; }, "Scale|51010b"},
        {"LEGGI_NICK_LOGICA3", [] { QString n = QStringLiteral("51010B"); LEGGI_NICK_LOGICA3(n); return TESTO_LETTO; }, "Notte"},
        {"LEGGI_NICK_LOGICA4 unnamed", [] { QString n = QStringLiteral("51010B"); TESTO_LETTO = QStringLiteral("x"); LEGGI_NICK_LOGICA4(n); return TESTO_LETTO; }, ""},
        {"LEGGI_NICK_LOGICA2 no logic row", [] { QString n = QStringLiteral("52020B"); TESTO_LETTO = QStringLiteral("x"); LEGGI_NICK_LOGICA2(n); return TESTO_LETTO; }, ""},
        {"LEGGI_NOME_MODULO", [] { QString n = QStringLiteral("51010B/4"); LEGGI_NOME_MODULO(n); return TESTO_LETTO + QLatin1Char('|') + n; }, "Piano terra|51010B"},
        {"LEGGI_NOME_MODULO keeps the last answer",
         [] { QString n = QStringLiteral("52020B"); TESTO_LETTO = QStringLiteral("prima"); LEGGI_NOME_MODULO(n); return TESTO_LETTO; }, "prima"},
        {"LEGGI_RIGA_ID",
         [] { GENERAZIONE_PUNTO = QStringLiteral("x"); LEGGI_RIGA_ID(7); return QStringList{CODICE_PUNTO, NUMERO_FILO_PUNTO, CAMPO_PUNTO, NICK_PUNTO, TIPOLOGIA_PUNTO, SPEC_PUNTO, USC_PUNTO, GENERAZIONE_PUNTO}.join(QLatin1Char('|')); },
         "51010B|3|3|L'ingresso|INPUT|S|R|NUO"},
        {"LEGGI_RIGA_ID_DI_COMANDO",
         [] { ING_PUNTO.clear(); GENERAZIONE_PUNTO = QStringLiteral("keep"); LEGGI_RIGA_ID_DI_COMANDO(22); return CODICE_PUNTO + NICK_PUNTO + ING_PUNTO + GENERAZIONE_PUNTO; },
         "52020BSala 2Pkeep"},
        {"LEGGI_RIGA_ID missing changes nothing", [] { CODICE_PUNTO = QStringLiteral("prima"); LEGGI_RIGA_ID(9999); return CODICE_PUNTO; }, "prima"},
        {"LEGGI_RIGA_ID gateway channel", [] { LEGGI_RIGA_ID(29); return CODICE_PUNTO + TIPOLOGIA_PUNTO; }, "FFFEFFVGW"},
    };
    // All rows share one test, so c.what is what tells a failing row apart.
    for (const Case& c : cases) EXPECT_EQ(c.run(), QString::fromUtf8(c.expected)) << c.what;
}

// A module code is looked up as itself, letters in either case: a "%" or "_" typed or read into a
// code stands for that character alone and never reaches another module's rows.
TEST_F(PointQueries, CodesWithPercentOrUnderscoreFindOnlyThemselves) {
    // Points 1 and 2 at IDs 300 and 301, past the gateway IDs; point 2 being ID 301 is what "code
    // holding an underscore" expects.
    addPoints(QStringLiteral("5_03AB"), 4, 300, 2, QStringLiteral("Trattino"));
    addSettings(QStringLiteral("5_03AB"), 4, QStringLiteral("  2A1"), QStringLiteral("Cantina"));
    // Read as an SQL LIKE pattern, "_" matches any one character and "%" any run, so "5101_B"
    // would find 51010B and "%" every module; each such row expects an empty or unchanged answer,
    // while the 5_03AB and lower-case 51010b rows show real codes are still found.
    const std::vector<Case> cases = {
        {"LEGGI_NICK underscore for a digit", [] { LEGGI_NICK(QStringLiteral("5101_B"), QStringLiteral("3")); return TESTO_LETTO + ID_LETTO; }, ""},
        {"LEGGI_NICK percent alone", [] { LEGGI_NICK(QStringLiteral("%"), QStringLiteral("3")); return TESTO_LETTO + ID_LETTO; }, ""},
        {"LEGGI_NICK percent after the number", [] { LEGGI_NICK(QStringLiteral("5101%"), QStringLiteral("3")); return TESTO_LETTO; }, ""},
        {"LEGGI_NICK code holding an underscore", [] { LEGGI_NICK(QStringLiteral("5_03ab/2"), QStringLiteral("2")); return TESTO_LETTO + QLatin1Char('|') + ID_LETTO; }, "Trattino 2|301"},
        {"LEGGI_NICK other case still found", [] { LEGGI_NICK(QStringLiteral("51010b"), QStringLiteral("3")); return TESTO_LETTO; }, "L'ingresso"},
        {"VERIFICA_MODULO underscore", [] { QString n = QStringLiteral("51_1"); CODICE_VERIFICATO = QStringLiteral("x"); VERIFICA_MODULO(n); return esito() + CODICE_VERIFICATO; }, "N"},
        {"VERIFICA_MODULO percent", [] { QString n = QStringLiteral("5%"); VERIFICA_MODULO(n); return esito() + CODICE_VERIFICATO; }, "N"},
        {"VERIFICA_MODULO code holding an underscore", [] { QString n = QStringLiteral("5_03"); VERIFICA_MODULO(n); return esito() + CODICE_VERIFICATO; }, "E5_03AB"},
        {"VERIFICA_SE_ATTIVO underscore", [] { QString n = QStringLiteral("510_"); VERIFICA_SE_ATTIVO(n); return esito(); }, "N"},
        {"VERIFICA_SE_ATTIVO percent", [] { QString n = QStringLiteral("%"); VERIFICA_SE_ATTIVO(n); return esito(); }, "N"},
        {"LEGGI_INFO underscore", [] { NICK_INFO = QStringLiteral("x"); LEGGI_INFO(QStringLiteral("_101"), QStringLiteral("3")); return esito() + NICK_INFO; }, "N"},
        {"LEGGI_INFO percent", [] { LEGGI_INFO(QStringLiteral("51%"), QStringLiteral("3")); return esito() + NICK_INFO; }, "N"},
        {"LEGGI_TIPO_ING underscore", [] { QString n = QStringLiteral("51010_"); TESTO_LETTO = QStringLiteral("x"); LEGGI_TIPO_ING(n, QStringLiteral("3")); return TESTO_LETTO; }, ""},
        {"LEGGI_NICK_LOGICA1 underscore", [] { QString n = QStringLiteral("5101_B"); TESTO_LETTO = QStringLiteral("x"); LEGGI_NICK_LOGICA1(n); return TESTO_LETTO; }, ""},
        {"LEGGI_NICK_LOGICA3 percent", [] { QString n = QStringLiteral("%"); TESTO_LETTO = QStringLiteral("x"); LEGGI_NICK_LOGICA3(n); return TESTO_LETTO; }, ""},
        {"LEGGI_NOME_MODULO percent keeps the last answer", [] { QString n = QStringLiteral("%"); TESTO_LETTO = QStringLiteral("prima"); LEGGI_NOME_MODULO(n); return TESTO_LETTO; }, "prima"},
        {"LEGGI_NOME_MODULO underscore keeps the last answer", [] { QString n = QStringLiteral("51010_"); TESTO_LETTO = QStringLiteral("prima"); LEGGI_NOME_MODULO(n); return TESTO_LETTO; }, "prima"},
        {"LEGGI_NOME_MODULO code holding an underscore", [] { QString n = QStringLiteral("5_03ab"); LEGGI_NOME_MODULO(n); return TESTO_LETTO; }, "Cantina"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(PointQueries, NameReadersKeepTheWalkOverTheCurrentRecordset) {
    // The query walks the 8 rows of 52020B, IDs 21..28, so campo runs 1..8 in order.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick WHERE codice = '52020B' Order by ID"));
    QStringList names;
    // LEGGI_NICK runs between reading a row and MoveNext; if it reopened or advanced RS_CORRENTE,
    // the walk would end early or skip rows and fewer than 8 names would be gathered.
    for (; !RS_CORRENTE->Eof(); RS_CORRENTE->MoveNext()) {
        LEGGI_NICK(QStringLiteral("51010B"), RS_CORRENTE->Fields(QStringLiteral("campo")).toString());
        names << TESTO_LETTO;
    }
    EXPECT_EQ(names.size(), 8);
    // Index 2 is campo 3 of 51010B, renamed in SetUp; index 7 is campo 8 under the "Luce" default.
    EXPECT_EQ(names.at(2), "L'ingresso");
    EXPECT_EQ(names.at(7), "Luce 8");
}

TEST_F(PointQueries, PowerlineNamesTheUnnamedCommandPointOfType1FModules) {
    // IDs 300..308; the next two modules start at 310 and 320, so point 8 is ID 307, 317 and 327
    // and ORDER BY ID lists them in this order.
    addPoints(QStringLiteral("53031F"), 4, 300, 9);
    exec(QStringLiteral("UPDATE nick SET nick = 'Forno' WHERE codice = '53031F' AND campo = '9'"));
    addPoints(QStringLiteral("54041F"), 5, 310, 9);  // point 9 unnamed: point 8 gets the bare prefix
    exec(QStringLiteral("UPDATE nick SET nick = NULL WHERE codice = '54041F'"));
    // Here point 9 loses its name but point 8 keeps "Gia 8", and the expected row shows a point 8
    // that already has a name is left as it is.
    addPoints(QStringLiteral("55051F"), 6, 320, 9, QStringLiteral("Gia"));
    exec(QStringLiteral("UPDATE nick SET nick = NULL WHERE codice = '55051F' AND campo = '9'"));
    POWERLINE();
    POWERLINE();  // a second run changes nothing
    // LIKE '%1F' picks only the three modules added here; ifnull stops a NULL nick from turning
    // the whole concatenation into NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT codice || ':' || ifnull(nick,'') FROM nick WHERE campo = '8' AND codice LIKE '%1F' ORDER BY ID")),
              (QStringList{"53031F:(COMANDO) Forno", "54041F:(COMANDO) ", "55051F:Gia 8"}));
}

} // namespace
