// The module parameters panel without its window: the layout of each type, the box rule, the
// items its O.K. stores, and a round trip through a project file.

#include "moduleeditor/editor_state.h"
#include "moduleeditor/panel_parameters.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "support/app_state.h"

#include <gtest/gtest.h>

using moduleeditor::PannelloParametri;

namespace {

using Sets = std::array<const char*, 7>;  // SET1..SET6 at 1..6

// Lays the store out for one case. Old generation is the empty generation. SET1 to SET8 are
// cleared first, so items 7 and 8 never carry over, and then SET1 to SET6 are filled. Unset
// entries in sets are null pointers, which fromLatin1 turns into empty strings, and slot 0 is
// ignored.
void prepara(const char* tipo, bool nuova, const Sets& sets) {
    store::TIPO_MODULO = QString::fromLatin1(tipo);
    store::GENERAZIONE_MODULO = nuova ? QStringLiteral("NUO") : QString();
    for (size_t n = 1; n <= 8; ++n) store::SET_MODULO[n].clear();
    for (size_t n = 1; n <= 6; ++n) store::SET_MODULO[n] = QString::fromLatin1(sets[n]);
}

// Each test starts and ends from a reset run state with the Italian texts, since names and
// captions are compared against that table.
class Parametri : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
    }
    void TearDown() override { testsupport::resetRunState(); }
};

// For each type, the layout sets the number of visible rows, the defaults in SET_DEFAULT, the
// limits in SET_MASSIMO, a caption per row and the name of the first row. Both arrays are
// pre-filled with 77, so a -1 entry checks that the layout left that slot untouched. "S0" is
// shorthand for the seconds caption with default 0. Type 99 uses only slot 6, with limit 120 and
// no visible rows, while 0D touches no default.
TEST_F(Parametri, EveryTypeLaysOutItsRowsDefaultsLimitsAndCaptions) {
    // The seconds caption shared by many rows, completed by its default and " )".
    const QString S = QStringLiteral("Sec.            (default =");
    struct Case {
        const char* tipo;
        int visibili;
        std::array<int, 7> predefiniti;  // -1: left as the previous layout set it
        std::array<int, 7> massimi;
        std::array<const char*, 7> unita;  // nullptr: no caption
        int nome1;                          // TESTOL number of row 1's name (0: no name)
    } cases[] = {
        {"05", 3, {0, 0, 20, 0, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1}, {"S0", "S0", "mS.             (default =20 )"}, 367},
        {"0B", 5, {0, 0, 20, 0, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1}, {"S0", "S0", "mS.             (default =20 )", "", ""}, 367},
        {"11", 5, {0, 0, 20, 10, 10, 0, -1}, {255, 255, 255, 255, 255, 255, -1},
         {"S0", "S0", "mS.             (default =20 )", "1/10 Sec.   (default =10 )", "1/10 Sec.   (default =10 )"}, 367},
        {"7B", 3, {0, 20, 0, -1, -1, -1, -1}, {255, 255, 20, 255, 255, 255, -1},
         {"S0", "Val.             (default =20 )", "Val.             (default =0 )"}, 367},
        {"19", 6, {0, 5, 40, 125, 200, 1, -1}, {255, 255, 255, 255, 255, 255, -1},
         {"S0", "Unit.            (default =5 )", "Unit.            (default =40 )", "Unit.            (default =125 )",
          "Unit.            (default =200 )", "Mode.         (default =1 )"},
         367},
        {"24", 6, {0, 0, 0, 0, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1},
         {"Val.            (default =0 )", "Val.            (default =0 )", "Val.            (default =0 )", "Val.            (default =0 )",
          "Val.            (default =0 )", "S0"},
         379},
        {"4A", 4, {0, 0, 20, 30, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1},
         {"S0", "S0", "mS.             (default =20 )", "Unit.            (default =30 )"}, 367},
        {"50", 2, {0, 50, 0, 0, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1}, {"S0", "Sec.            (default =50 )"}, 367},
        {"52", 3, {0, 50, 0, 0, 0, 0, -1}, {255, 255, 120, 255, 255, 255, -1},
         {"Sec.                      (default =0 )", "Sec.                      (default =50 )", "Sedicesimi di C°  (default =0 )"}, 367},
        {"75", 1, {0, -1, -1, -1, -1, -1, -1}, {255, 255, 255, 255, 255, 255, -1}, {"S0"}, 367},
        {"67", 1, {40, -1, -1, -1, -1, -1, -1}, {255, 255, 255, 255, 255, 255, -1}, {"                (default =40 )"}, 480},
        {"2B", 4, {0, 0, 0, 0, -1, -1, -1}, {255, 255, 255, 255, 255, 255, -1}, {"S0", "(1 o 2 o 3)", "(1 o 2)", ""}, 367},
        {"99", 0, {-1, -1, -1, -1, -1, -1, 0}, {255, 255, 255, 255, 255, 255, 120},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Sedicesimi di C°  (default =0 )"}, 0},
        {"34", 6, {0, 0, 0, 0, 0, 0, -1}, {255, 255, 255, 255, 255, 255, -1}, {}, 0},
        {"0D", 6, {-1, -1, -1, -1, -1, -1, -1}, {255, 255, 255, 255, 255, 255, -1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        // Each case lays out an old-generation module with every item empty.
        prepara(c.tipo, false, {});
        store::SET_DEFAULT.fill(77);
        moduleeditor::SET_MASSIMO.fill(77);
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        EXPECT_EQ(p.visibili, c.visibili);
        for (size_t i = 0; i <= 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(store::SET_DEFAULT[i], c.predefiniti[i] < 0 ? 77 : c.predefiniti[i]);
            EXPECT_EQ(moduleeditor::SET_MASSIMO[i], c.massimi[i] < 0 ? 77 : c.massimi[i]);
            // A null caption expects an empty text, "S0" expands to the seconds caption, and any
            // other caption is taken literally as UTF-8 so the degree sign survives.
            const QString atteso = !c.unita[i] ? QString()
                                   : QLatin1String(c.unita[i]) == QLatin1String("S0") ? S + QStringLiteral("0 )")
                                                                                       : QString::fromUtf8(c.unita[i]);
            EXPECT_EQ(p.righe[i].unita, atteso);
        }
        // Type 99's only row is slot 6, so its name is looked for there.
        const size_t primo = QLatin1String(c.tipo) == QLatin1String("99") ? 6 : 0;
        if (c.nome1) {
            EXPECT_TRUE(p.righe[primo].nome.startsWith(store::TESTOL[static_cast<size_t>(c.nome1)]));
        } else if (primo == 0) {
            EXPECT_TRUE(p.righe[0].nome.isEmpty());
        }
    }
    // Names: the dot leader of 84 characters, or none, or a name of the panel's own.
    prepara("0B", false, {});
    PannelloParametri p;
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    EXPECT_EQ(p.righe[0].nome, store::TESTOL[367] + QStringLiteral(". ").repeated(42));
    EXPECT_EQ(moduleeditor::PUNTINI().size(), 84);
    EXPECT_EQ(p.righe[3].nome, store::TESTOL[370]);
    // The same panel is laid out again, and each new layout replaces the names. The new-generation
    // 65 and 2B use names built by the panel.
    prepara("65", true, {});
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    EXPECT_EQ(p.righe[0].nome, store::TESTOL[480] + QStringLiteral(" da VGW"));
    prepara("2B", true, {});
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    EXPECT_EQ(p.righe[3].nome, QStringLiteral("CANALE DI IMPOSTAZIONE"));
}

// A box shows its stored item decoded, or the row's default when the item is empty. For 05, SET1
// to SET3 feed rows 0 to 2, and the default 20 shows only in row 2. The reader 1A shows "  5" with
// its spaces, and "127.5" shows 127. For 52, "133" shows as 5 with the sign kept apart and "128"
// shows as 120. For 7B, "200" shows as 20. PARAMETRI_PRESENTI is 0 in the case with no items and
// -1 in each case with one.
TEST_F(Parametri, BoxesAreFilledFromTheItemsOrTheirDefaults) {
    struct Case {
        const char* tipo;
        Sets sets;
        std::array<const char*, 7> caselle;
        int presenti;
    } cases[] = {
        {"05", {}, {"", "", "20", "", "", "", ""}, 0},
        {"05", {"", " 30EC", "  7ED", " 30EE"}, {"30", "7", "30", "", "", "", ""}, -1},
        {"11", {"", "", "", "", " 15DB"}, {"", "", "20", "15", "10", "", ""}, -1},
        {"1A", {"", "  5"}, {"  5", "", "", "", "", "", ""}, -1},
        {"52", {"", "", "", "133"}, {"", "50", "5", "", "", "", ""}, -1},
        {"52", {"", "", "", "128"}, {"", "50", "120", "", "", "", ""}, -1},
        {"7B", {"", "", "", "200"}, {"", "", "20", "", "", "", ""}, -1},
        {"05", {"", "", "", "127.5"}, {"", "", "127", "", "", "", ""}, -1},
        {"99", {"", "", "", "  5" "31"}, {"", "", "", "", "", "", "5"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.caselle[2]);
        // Only 7B and 99 are laid out as the new generation here.
        prepara(c.tipo, QLatin1String(c.tipo) == QLatin1String("7B") || QLatin1String(c.tipo) == QLatin1String("99"), c.sets);
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        for (size_t i = 0; i <= 6; ++i) EXPECT_EQ(p.righe[i].testo, QString::fromLatin1(c.caselle[i])) << i;
        EXPECT_EQ(moduleeditor::PARAMETRI_PRESENTI, c.presenti);
    }
    // A stored negative offset: its size with the sign shown apart.
    prepara("52", false, {"", "", "", "133EE"});
    PannelloParametri p;
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    EXPECT_TRUE(p.righe[2].negativo);
    EXPECT_EQ(p.SEGNO(2), "- ");
    EXPECT_EQ(p.SEGNO(1), "+");
}

// SCRIVI clamps to the row's limit. On 05 row 2, 300 becomes 255; on 7B, 25 becomes 20; on 52, 121
// becomes 120. A number too long for any integer also shows the 7B limit 20. COLORE marks a box as
// default when it equals the default, and a zero default typed as 0 or left empty shows as an
// empty box. On 11 row 3, 7 differs from the default 10, so it is marked as changed.
TEST_F(Parametri, TheBoxRuleHoldsTheLimitAndShowsAZeroDefaultEmpty) {
    struct Case {
        const char* tipo;
        int riga;
        const char* scritto;
        const char* mostrato;
        bool predefinito;
    } cases[] = {
        {"05", 2, "30", "30", false},
        {"05", 2, "20", "20", true},
        {"05", 2, "300", "255", false},
        {"05", 0, "0", "", true},
        {"05", 0, "", "", true},
        {"7B", 2, "25", "20", false},
        {"7B", 2, "99999999999999999999999", "20", false},
        {"52", 2, "121", "120", false},
        {"11", 3, "7", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.scritto);
        prepara(c.tipo, QLatin1String(c.tipo) == QLatin1String("7B"), {});
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        p.SCRIVI(c.riga, QString::fromLatin1(c.scritto));
        EXPECT_EQ(p.righe[static_cast<size_t>(c.riga)].testo, QString::fromLatin1(c.mostrato));
        EXPECT_EQ(p.COLORE(c.riga), c.predefinito ? moduleeditor::kValorePredefinito : moduleeditor::kValoreCambiato);
    }
    // A paste the digits-only filter would not pass is refused and the box keeps its text.
    prepara("05", false, {});
    PannelloParametri p;
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    p.SCRIVI(0, QStringLiteral("12"));
    for (const char* incollato : {"-5", "1e3", "12 ", "0x10", "3,5"}) {
        EXPECT_FALSE(p.INCOLLA(0, QString::fromLatin1(incollato))) << incollato;
        EXPECT_EQ(p.righe[0].testo, "12");
    }
    EXPECT_TRUE(p.INCOLLA(0, QStringLiteral("0040")));
    EXPECT_EQ(p.righe[0].testo, "0040");
}

// OK writes row n into SET n+1 as a number right-justified to three characters with a suffix that
// depends on type and generation. For example, 05 row 2 typed 30 gives " 30EE", and typing the
// default 20 back empties it. New 7B caps 25 to " 2031". On 52, -5 gives "13301", +5 gives "  501"
// and an empty negative gives "0". Items of rows a type does not have, such as 4A's SET6 or 50's
// SET3 to SET6, are kept as they were.
TEST_F(Parametri, TheOkStoresTheItemsOfEachTypeAndGeneration) {
    struct Modifica {
        int riga;
        const char* testo;
        int negativo;  // -1 leave, 0 clear, 1 tick
    };
    struct Case {
        const char* nome;
        const char* tipo;
        bool nuova;
        Sets prima;
        std::vector<Modifica> modifiche;
        Sets dopo;
    } cases[] = {
        {"old row 3 typed 30", "05", false, {}, {{2, "30", -1}}, {"", "", "", " 30EE"}},
        {"old row 3 typed 7", "05", false, {}, {{2, "7", -1}}, {"", "", "", "  7EE"}},
        {"typed back to the default", "05", false, {"", "", "", " 30EE"}, {{2, "20", -1}}, {"", "", "", ""}},
        {"new generation capped", "7B", true, {}, {{2, "25", -1}}, {"", "", "", " 2031"}},
        {"new generation presence", "75", true, {}, {{0, "12", -1}}, {"", " 1220"}},
        {"dimmer of type 67", "67", true, {}, {{0, "50", -1}}, {"", " 5025"}},
        {"relay blink without cell", "12", false, {}, {{3, "15", -1}}, {"", "", "", "", " 15"}},
        {"relay blink with cell", "15", false, {}, {{4, "15", -1}}, {"", "", "", "", "", " 15DC"}},
        {"offset -5", "52", false, {}, {{2, "5", 1}}, {"", "", "", "13301"}},
        {"offset +5", "52", false, {}, {{2, "5", 0}}, {"", "", "", "  501"}},
        {"offset -0", "52", false, {}, {{2, "", 1}}, {"", "", "", "0"}},
        {"offset from - to +", "52", false, {"", "", "", "13301"}, {{2, "5", 0}}, {"", "", "", "  501"}},
        {"badge reader without cell", "1A", false, {}, {{0, "9", -1}}, {"", "  9"}},
        {"type 24 cells", "24", false, {}, {{2, "100", -1}, {4, "9", -1}}, {"", "", "", "10013", "", "  914"}},
        {"4A row 4 is SET4", "4A", false, {"", "", "", "", "", "", " 66"}, {{3, "40", -1}}, {"", "", "", "", " 40", "", " 66"}},
        {"type 50 keeps rows it has not", "50", false, {"", "", "", "  9EE", "  1", "  2", "  3"}, {{1, "60", -1}},
         {"", "", " 60ED", "  9EE", "  1", "  2", "  3"}},
        {"type 34 code choice (variable code chosen)", "34", false, {}, {}, {"", "", "", "", "1"}},
        {"2B channel", "2B", true, {}, {{3, "17", -1}}, {"", "", "", "", " 1750"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        prepara(c.tipo, c.nuova, c.prima);
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        for (const Modifica& m : c.modifiche) {
            p.SCRIVI(m.riga, QString::fromLatin1(m.testo));
            if (m.negativo >= 0) p.IMPOSTA_NEGATIVO(m.riga, m.negativo == 1);
        }
        shell::OpzioniEditor opzioni;
        // Only type 34 picks option 2, which stores its code choice "1" in SET4. Every other type
        // gets no option.
        opzioni.Option2 = QLatin1String(c.tipo) == QLatin1String("34");
        p.OK(opzioni);
        for (size_t n = 1; n <= 6; ++n) EXPECT_EQ(store::SET_MODULO[n], QString::fromLatin1(c.dopo[n])) << "SET" << n;
    }
}

// The reader keeps SET1 raw, as typed, and option 2 sets mode F. Typing 0 and confirming with no
// option empties SET1 and leaves the mode F, so an empty set of options does not reset the mode.
TEST_F(Parametri, TheBadgeReaderStoresItsModeAndAValueWithoutCell) {
    prepara("1A", false, {"", "  5"});
    store::MODO1_MODULO = QStringLiteral("G");
    PannelloParametri p;
    p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
    EXPECT_EQ(p.righe[0].testo, "  5");
    shell::OpzioniEditor farm;
    farm.Option2 = true;
    p.OK(farm);
    EXPECT_EQ(store::SET_MODULO[1], "  5");
    EXPECT_EQ(store::MODO1_MODULO, "F");
    p.SCRIVI(0, QStringLiteral("0"));
    p.OK({});
    EXPECT_EQ(store::SET_MODULO[1], "");
    EXPECT_EQ(store::MODO1_MODULO, "F");
}

// Laying out 34 or 35 empties SET1 to SET3 and SET5 but keeps the code choice in SET4. For 99 the
// layout rewrites SET5 in its full form: a bare "5" becomes "  57C", while "0" and "" become
// empty. SET3's offset is not touched.
TEST_F(Parametri, RadioCommandsKeepOnlyTheirCodeChoiceAndTheHotelDisplayItsWholeWord) {
    for (const char* tipo : {"34", "35"}) {
        prepara(tipo, false, {"", "  1EC", "  2ED", "  3EE", "1", "  5"});
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        EXPECT_EQ(moduleeditor::PARAMETRI_PRESENTI, -1);
        for (size_t n : {1u, 2u, 3u, 5u}) EXPECT_TRUE(store::SET_MODULO[n].isEmpty()) << tipo << n;
        EXPECT_EQ(store::SET_MODULO[4], "1");
    }
    struct Case {
        const char* prima;
        const char* dopo;
    } cases[] = {{"  5" "7C", "  57C"}, {"5", "  57C"}, {"0", ""}, {"", ""}};
    for (const Case& c : cases) {
        prepara("99", true, {"", "", "", "  3" "31", "", c.prima});
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        EXPECT_EQ(store::SET_MODULO[5], QString::fromLatin1(c.dopo)) << c.prima;
        EXPECT_EQ(store::SET_MODULO[3], "  331");
    }
}

// Type 19's visible rows follow the input letter passed in, not ULTIMO_TIPO_INGRESSO. M and L show
// one row, and only L renames row 1 to the reading interval. P and an empty letter show six rows.
TEST_F(Parametri, TheLightRegulatorShowsItsRowsByItsOwnInputLetter) {
    struct Case {
        const char* lettera;
        int visibili;
        bool nomeLettura;
    } cases[] = {{"M", 1, false}, {"L", 1, true}, {"P", 6, false}, {"", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lettera);
        moduleeditor::ULTIMO_TIPO_INGRESSO = QStringLiteral("M");  // left by another module
        prepara("19", false, {"", "  9EC", " 77ED"});
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString::fromLatin1(c.lettera));
        EXPECT_EQ(p.visibili, c.visibili);
        EXPECT_EQ(p.righe[1].nome == QStringLiteral("Intervallo lettura dato  "), c.nomeLettura);
        // Hidden rows are filled all the same, and keep their items through the O.K.
        EXPECT_EQ(p.righe[1].testo, "77");
        // Row 4 is hidden for M and L yet still shows its default 200. At the default it stores an
        // empty SET5, while SET2 keeps " 77ED".
        EXPECT_EQ(p.righe[4].testo, "200");
        p.OK({});
        EXPECT_EQ(store::SET_MODULO[2], " 77ED");
        EXPECT_EQ(store::SET_MODULO[5], "");
    }
}

class ParametriProgetto : public moduletest::ModuleProject {};

// Each module is stored in the project, edited through the panel and saved into the attive table,
// and the checked column must hold the expected item. Reading the module again and laying out a
// new panel must show the same boxes and sign. For example, a negative 5 on 52 is saved as "13301"
// in SET3 and reopens as 5 with row 2 negative.
TEST_F(ParametriProgetto, WhatTheOkStoresIsSavedAndShownAgainAtTheNextOpening) {
    store::ITALIANO();
    struct Case {
        const char* codice;
        std::vector<std::pair<int, const char*>> caselle;
        bool negativo;
        std::array<const char*, 7> attese;  // the boxes at the next opening
        const char* colonna;
        const char* salvato;
    } cases[] = {
        {"012305", {{0, "12"}, {1, "200"}, {2, "7"}}, false, {"12", "127", "7"}, "SET2", "255ED"},
        {"012352", {{1, "60"}, {2, "5"}}, true, {"", "60", "5"}, "SET3", "13301"},
        {"01231A", {{0, "9"}}, false, {"  9"}, "SET1", "  9"},
    };
    // ins numbers the modules 1, 2 and 3 for the fixture helpers.
    int ins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codice);
        const QString codice = QString::fromLatin1(c.codice);
        store::MODULO_CORRENTE = codice;
        store::TIPO_MODULO = codice.mid(4, 2);
        ++ins;
        addPoints(codice, ins, ins * 100, 16, QStringLiteral("P"));
        addSettings(codice, ins, QString());
        // SET1 and SET3 are emptied in the stored row so that those boxes start from empty items.
        exec(QStringLiteral("UPDATE attive SET SET1 = '', SET3 = '' WHERE Codice = ?"), {codice});
        store::LEGGI_MODULO(codice);
        PannelloParametri p;
        p.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        for (const auto& [i, t] : c.caselle) p.SCRIVI(i, QString::fromLatin1(t));
        if (c.negativo) p.IMPOSTA_NEGATIVO(2, true);
        p.OK({});
        project::AGGIUNGI_MODIFICA_MODULO(codice, QString());
        EXPECT_EQ(one(QStringLiteral("SELECT %1 FROM attive WHERE Codice = ?").arg(QLatin1String(c.colonna)), {codice}),
                  QString::fromLatin1(c.salvato));
        store::LEGGI_MODULO(codice);
        PannelloParametri q;
        q.VALORIBASE_PARAMETRI(store::TIPO_MODULO, QString());
        for (size_t i = 0; i < 3; ++i) {
            // Only the expected boxes that are given are checked, since unlisted ones are null.
            if (c.attese[i]) { EXPECT_EQ(q.righe[i].testo, QString::fromLatin1(c.attese[i])) << i; }
        }
        EXPECT_EQ(q.righe[2].negativo, c.negativo);
    }
}

} // namespace
