// Loading a module into the edit buffer.

#include "module_fixture.h"

using namespace store;

namespace {

// No rows of its own: each test stores the modules it loads.
class ModuleLoad : public moduletest::ModuleProject {};

// 51010B comes first, so 52020B's rows start at ID 4 and are not the first rows of the table.
TEST_F(ModuleLoad, FillsTheTwentyPointListsSettingsAndLogicGroups) {
    addPoints(QStringLiteral("51010B"), 1, 1, 3, QStringLiteral("Luce"));    // another module first
    addPoints(QStringLiteral("52020B"), 2, 4, 16, QStringLiteral("Cucina"), QStringLiteral("N"));
    addSettings(QStringLiteral("52020B"), 2);
    addLogic(QStringLiteral("52020B"), 2);

    LEGGI_MODULO(QStringLiteral("52020B"));

    EXPECT_EQ(ESITO_MODULO, "MODULO_ESISTENTE");
    EXPECT_EQ(NUMERO_PUNTI, 16);
    EXPECT_EQ(GENERAZIONE_MODULO, "NUO");
    EXPECT_EQ(LOGICHE_PRESENTI, "SI");
    for (const ColonnaPunti& c : COLONNE_PUNTI()) {
        SCOPED_TRACE(c.colonna);
        // Each list has 256 entries: index 0 is unused and indexes 1 to 255 hold points. Indexes 0
        // and 17 are empty because only 16 points exist.
        ASSERT_EQ(c.lista->size(), 256u);
        EXPECT_EQ(c.lista->at(0), "");
        EXPECT_EQ(c.lista->at(17), "");
    }
    // Lists are indexed by position within the module, not by row ID. Point 1 holds ID 4 and point
    // 16 holds ID 19.
    EXPECT_EQ(ID_PUNTI[1], "4");
    EXPECT_EQ(ID_PUNTI[16], "19");
    EXPECT_EQ(CODICE_PUNTI[16], "52020B");
    EXPECT_EQ(CAMPO_PUNTI[9], "9");
    // Outputs number their wires from 1 again, so point 9 is wire 1.
    EXPECT_EQ(NUMERO_FILO_PUNTI[9], "1");
    EXPECT_EQ(TIPOLOGIA_PUNTI[9], "RELE");
    EXPECT_EQ(ING_PUNTI[1], "P");
    EXPECT_EQ(RIS_PUNTI[2], "N");
    EXPECT_EQ(S1_PUNTI[3], "  0C0");
    EXPECT_EQ(NICK_PUNTI[10], "Cucina 10");
    EXPECT_EQ(TESTO_PUNTI[5], "t5");

    EXPECT_EQ(NOME_MODULO, "Salotto");
    EXPECT_EQ(MODO1_MODULO, "G");
    EXPECT_EQ(MODO2_MODULO, "010101010101");
    EXPECT_EQ(SIC_MODULO, "S");
    EXPECT_EQ(MODO4_MODULO, "BLOCCATO");
    EXPECT_EQ(MODO5_MODULO, "B");
    EXPECT_EQ(SET_MODULO[1], "  1A0");
    EXPECT_EQ(SET_MODULO[7], "  7A6");
    EXPECT_EQ(SET_MODULO[8], "  8A7");
    // The fixture stores no SET4 and no NOME2, so those entries load empty.
    EXPECT_EQ(SET_MODULO[4], "");

    EXPECT_EQ(GRUPPI_LOGICA[1], "000000001100");
    EXPECT_EQ(AZIONE_LOGICA[1], "00000000000000001");
    EXPECT_EQ(NOME_LOGICA[1], "Scale");
    EXPECT_EQ(NOME_LOGICA[3], "Notte");
    EXPECT_EQ(NOME_LOGICA[2], "");
}

// The lookup matches letter case exactly. The lower-case spelling and the unknown code both come
// back new: the point lists are emptied, LOGICHE_PRESENTI is cleared, and the count, name,
// settings and logic of 5202AB stay in the buffer.
TEST_F(ModuleLoad, UnknownCodeOrOtherLetterCaseIsNewAndKeepsThePreviousModule) {
    addPoints(QStringLiteral("5202AB"), 2, 1, 12, QStringLiteral("Cucina"));
    addSettings(QStringLiteral("5202AB"), 2);
    addLogic(QStringLiteral("5202AB"), 2);
    LEGGI_MODULO(QStringLiteral("5202AB"));

    for (const char* code : {"5202ab", "5303AB"}) {
        SCOPED_TRACE(code);
        LEGGI_MODULO(QString::fromLatin1(code));
        EXPECT_EQ(ESITO_MODULO, "NUOVO_MODULO");
        EXPECT_EQ(LOGICHE_PRESENTI, "");
        EXPECT_EQ(NICK_PUNTI.size(), 256u);
        EXPECT_EQ(NICK_PUNTI[1], "");
        EXPECT_EQ(NUMERO_PUNTI, 12);
        EXPECT_EQ(NOME_MODULO, "Salotto");
        EXPECT_EQ(SET_MODULO[1], "  1A0");
        EXPECT_EQ(NOME_LOGICA[1], "Scale");
    }
}

// Only the first point row of the module loaded decides its generation, whatever the module
// loaded before it was.
TEST_F(ModuleLoad, TheGenerationIsThatOfTheModuleLoadedNotOfTheOneBefore) {
    struct Case {
        const char* before;  // Ris of the module loaded first
        const char* loaded;  // Ris of the first point row of the module loaded next
        const char* generation;
    } cases[] = {
        {"N", "", ""}, {"N", "n", ""}, {"", "N", "NUO"}, {"N", "N", "NUO"}, {"n", "", ""},
    };
    // Each case stores two modules of 2 points each, with codes 51nnAB where nn follows the
    // install number. For example, the first case uses 5101AB and 5102AB, with IDs 1 to 4.
    int id = 1, ins = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.loaded);
        const QString first = QStringLiteral("51%1AB").arg(ins++, 2, 10, QLatin1Char('0'));
        const QString next = QStringLiteral("51%1AB").arg(ins++, 2, 10, QLatin1Char('0'));
        // After the two post-increments, ins - 2 and ins - 1 are the install numbers used in the
        // two codes.
        addPoints(first, ins - 2, id, 2, QString(), QString::fromLatin1(c.before));
        id += 2;
        addPoints(next, ins - 1, id, 2, QString(), QString::fromLatin1(c.loaded));
        id += 2;
        LEGGI_MODULO(first);
        LEGGI_MODULO(next);
        EXPECT_EQ(GENERAZIONE_MODULO, QString::fromLatin1(c.generation));
    }
}

// 5303AB has point rows only, with a lower-case "n" in Ris. It is loaded after 5202AB, which has
// settings and logic.
TEST_F(ModuleLoad, PointsWithoutSettingsOrLogicRows) {
    addPoints(QStringLiteral("5202AB"), 2, 1, 4);
    addSettings(QStringLiteral("5202AB"), 2);
    addLogic(QStringLiteral("5202AB"), 2);
    LEGGI_MODULO(QStringLiteral("5202AB"));
    addPoints(QStringLiteral("5303AB"), 3, 5, 2, QString(), QStringLiteral("n"));

    LEGGI_MODULO(QStringLiteral("5303AB"));

    EXPECT_EQ(ESITO_MODULO, "MODULO_ESISTENTE");
    EXPECT_EQ(NUMERO_PUNTI, 2);
    EXPECT_EQ(GENERAZIONE_MODULO, "");  // only an upper-case N marks the newer generation
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(SET_MODULO[static_cast<size_t>(k)], "") << k;
    // The name and MODO1 are not reset and keep 5202AB's values. MODO2, SIC and the logic groups
    // are cleared.
    EXPECT_EQ(NOME_MODULO, "Salotto");
    EXPECT_EQ(MODO1_MODULO, "G");
    // The masks of the module loaded before must not be saved into this one.
    EXPECT_EQ(MODO2_MODULO, "");
    EXPECT_EQ(SIC_MODULO, "");
    EXPECT_EQ(LOGICHE_PRESENTI, "");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(GRUPPI_LOGICA[static_cast<size_t>(n)] + NOME_LOGICA[static_cast<size_t>(n)], "");
}

// In the cases shown, an "ED" value of 128 or more on types 14, 05, 0B and 17 loads with 128 taken
// off. For example, 133 becomes 5, 255 becomes 127 and 200 becomes 72. A value under 128, another
// type, another suffix or an empty value loads unchanged.
TEST_F(ModuleLoad, CellEdItemOfDimmerTypesReadsBackTheValueSet) {
    struct Case {
        const char* code;
        const char* stored;
        const char* loaded;
    } cases[] = {
        {"510114", "133ED", "5ED"},   {"510105", "128ED", "0ED"},   {"51010B", "255ED", "127ED"},
        {"510117", "200ED", "72ED"},  {"510114", " 99ED", " 99ED"}, {"510112", "133ED", "133ED"},
        {"510114", "133EC", "133EC"}, {"510111", "", ""},
    };
    int id = 1, ins = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.stored);
        // The case's type is kept, and the middle pair becomes ins + 10 so that every case has its
        // own code. For example, 510114 with ins 1 becomes 511114.
        const QString code = QString::fromLatin1(c.code).left(2) + QString::number(ins + 10) + QString::fromLatin1(c.code).mid(4);
        addPoints(code, ins, id, 1);
        addSettings(code, ins, QString::fromLatin1(c.stored));
        LEGGI_MODULO(code);
        EXPECT_EQ(SET_MODULO[2], QString::fromLatin1(c.loaded));
        ++id;
        ++ins;
    }
}

// 300 points are more than the usual 255, so the lists grow to 301 entries.
TEST_F(ModuleLoad, ModuleWithMoreThan255RowsIsLoadedWhole) {
    addPoints(QStringLiteral("5101AB"), 1, 1, 300, QStringLiteral("P"));
    LEGGI_MODULO(QStringLiteral("5101AB"));
    EXPECT_EQ(NUMERO_PUNTI, 300);
    ASSERT_EQ(NICK_PUNTI.size(), 301u);
    EXPECT_EQ(NICK_PUNTI[300], "P 300");
    EXPECT_EQ(ID_PUNTI[300], "300");
    // The next load sizes the lists back to the usual 255 points.
    LEGGI_MODULO(QStringLiteral("5999AB"));
    EXPECT_EQ(NICK_PUNTI.size(), 256u);
}

// DIMENSIONA_ARRAY_PUNTI(n) sizes each of the 20 lists to n + 1 entries and empties them. A
// negative n still leaves the single entry 0.
TEST(ModuleBuffer, DimensioningEmptiesEveryList) {
    NICK_PUNTI.assign(10, QStringLiteral("x"));
    ID_PUNTI.assign(10, QStringLiteral("7"));
    DIMENSIONA_ARRAY_PUNTI(255);
    for (const ColonnaPunti& c : COLONNE_PUNTI()) {
        ASSERT_EQ(c.lista->size(), 256u) << c.colonna;
        EXPECT_EQ(c.lista->at(5), "") << c.colonna;
    }
    DIMENSIONA_ARRAY_PUNTI(-3);
    EXPECT_EQ(TESTO_PUNTI.size(), 1u);
    EXPECT_EQ(COLONNE_PUNTI().size(), 20u);
}

} // namespace
