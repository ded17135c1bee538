// Deleting and replacing modules; the duplicate check of point names.

#include "module_fixture.h"
#include "project/module_save.h"
#include "store/module_delete.h"
#include "store/texts.h"

using namespace store;
using namespace project;

namespace {

// Two modules stored straight into the file: 51010B with install number 1, row IDs 1 to 16, points
// named "Luce 1" to "Luce 16", Ris "N", a settings row and a logic row with ID 1; and 52020B with
// install number 2, IDs 17 to 32, points named "Sala", a settings row with ID 2 and no logic row.
class ModuleDelete : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        addPoints(QStringLiteral("51010B"), 1, 1, 16, QStringLiteral("Luce"), QStringLiteral("N"));
        // campo is stored as text, so "+ 0" makes the comparison numeric. As text, '10' to '16'
        // would sort below '9'. This gives outputs 9 to 16 an OUT_UNIVOCO equal to their own ID.
        exec(QStringLiteral("UPDATE nick SET OUT_UNIVOCO = ID WHERE codice = '51010B' AND campo + 0 >= 9"));
        addSettings(QStringLiteral("51010B"), 1);
        addLogic(QStringLiteral("51010B"), 1);
        addPoints(QStringLiteral("52020B"), 2, 17, 16, QStringLiteral("Sala"));
        addSettings(QStringLiteral("52020B"), 2);
    }
    // A snapshot of the three module tables in ID order, so that a whole-file before and after can
    // be compared row by row.
    QStringList all() {
        return rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")) +
               rows(QStringLiteral("SELECT * FROM logiche_HW ORDER BY ID"));
    }
};

TEST_F(ModuleDelete, DeleteLeavesAnEmptiedFFSlotAndANewModuleUnderTheCodeStartsAfresh) {
    // Taken before the deletion: the columns that must outlive it on every row of install number
    // 1.
    const QString keep = one(QStringLiteral("SELECT group_concat(ID || n_ins || campo || numero_filo || testo || ifnull(OUT_UNIVOCO,'-'), ',') "
                                            "FROM nick WHERE n_ins = 1"));
    MODULO_CORRENTE = QStringLiteral("51010B");
    ASSERT_TRUE(CANCELLA_MODULO());

    // The 16 point rows stay in place under the code whose last two characters are "FF", still
    // holding IDs 1 to 16.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*), min(ID), max(ID) FROM nick WHERE codice = '5101FF'")), "16|1|16");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '51010B'")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(ID || n_ins || campo || numero_filo || testo || ifnull(OUT_UNIVOCO,'-'), ',') "
                                 "FROM nick WHERE n_ins = 1")),
              keep);
    // An empty concatenation shows that type, Ing, Ris, S1 and nick are null or empty on every
    // slot row.
    EXPECT_EQ(one(QStringLiteral("SELECT group_concat(ifnull(tipologia,'') || ifnull(Ing,'') || ifnull(Ris,'') || ifnull(S1,'') || "
                                 "ifnull(nick,''), '') FROM nick WHERE n_ins = 1")),
              "");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM attive WHERE codice = '51010B'")), "0");
    // Only 51010B had a logic row, and only 52020B's settings row remains.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM logiche_HW")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM attive")), "1");

    // The same code saved again is a new module after the last rows.
    LEGGI_MODULO(QStringLiteral("51010B"));
    // No nick row carries the code any more, so the load reports a new module.
    ASSERT_EQ(ESITO_MODULO, "NUOVO_MODULO");
    NUMERO_PUNTI = 2;
    for (size_t i = 1; i <= 2; ++i) {
        CODICE_PUNTI[i] = QStringLiteral("51010B");
        CAMPO_PUNTI[i] = QString::number(i);
    }
    ASSERT_TRUE(AGGIUNGI_MODIFICA_MODULO(QStringLiteral("51010B")));
    // The new rows follow the highest ID (32) and the highest install number (2). The emptied slot
    // still holds install number 1 and is not reused.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID || ':' || n_ins FROM nick WHERE codice = '51010B' ORDER BY ID")), (QStringList{"33:3", "34:3"}));

    // A code without point rows loses its settings row all the same.
    MODULO_CORRENTE = QStringLiteral("59090B");
    // A settings row with no point rows at all.
    exec(QStringLiteral("INSERT INTO attive (ID, Codice) VALUES (9, '59090B')"));
    EXPECT_TRUE(CANCELLA_MODULO());
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM attive WHERE Codice = '59090B'")), "0");
}

// Each case rebuilds the fixture project with SetUp and resets it with TearDown, so that no case
// sees another case's rows.
TEST_F(ModuleDelete, DeleteTakesEverySettingsAndLogicRowOfTheModuleAndNoOtherRow) {
    // Rows a module can be left with by older files and merges: a second logic or settings row,
    // or settings and logic without any point row.
    struct Case {
        const char* name;
        const char* code;
        const char* setup;
        // 16 for 51010B, whose 16 point rows become slots. The codes with no point rows leave no
        // slot.
        int ffRows;  // point rows marked deleted afterwards
    } cases[] = {
        {"two logic rows", "51010B", "INSERT INTO logiche_HW (ID, Codice, NOME1) VALUES (7, '51010B', 'Doppia')", 16},
        {"two settings rows", "51010B", "INSERT INTO attive (ID, Codice, nome) VALUES (7, '51010B', 'Doppio')", 16},
        {"no point rows", "59090B",
         "INSERT INTO attive (ID, Codice, nome) VALUES (9, '59090B', 'Vuoto'); "
         "INSERT INTO logiche_HW (ID, Codice, NOME1) VALUES (9, '59090B', 'Sola'); "
         "INSERT INTO logiche_HW (ID, Codice, NOME1) VALUES (10, '59090B', 'Altra')",
         0},
        {"nothing stored", "5C0C0B", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The setup may hold several statements separated by "; ", and each one is run by itself.
        // An empty setup gives none, because of SkipEmptyParts.
        for (const QString& sql : QString::fromLatin1(c.setup).split(QStringLiteral("; "), Qt::SkipEmptyParts)) exec(sql);
        const QString code = QString::fromLatin1(c.code);
        // For example, 51010B becomes 5101FF.
        const QString ff = code.left(4) + QStringLiteral("FF");
        // What must stay, row by row: everything of the other modules.
        const QStringList nick = rows(QStringLiteral("SELECT * FROM nick WHERE codice <> ? ORDER BY ID"), {code});
        const QStringList attive = rows(QStringLiteral("SELECT * FROM attive WHERE Codice <> ? ORDER BY ID"), {code});
        const QStringList logic = rows(QStringLiteral("SELECT * FROM logiche_HW WHERE Codice <> ? ORDER BY ID"), {code});

        MODULO_CORRENTE = code;
        ASSERT_TRUE(CANCELLA_MODULO());
        // Apart from the new slot rows, nick must be unchanged. The slot count below then shows
        // that all of the module's point rows, and only those, went to the slot code.
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM nick WHERE codice <> ? ORDER BY ID"), {ff}), nick);
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {ff}), QString::number(c.ffRows));
        // The whole of attive and logiche_HW must equal the other modules' rows. Every row of the
        // code goes, including the duplicate ones.
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")), attive);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM logiche_HW ORDER BY ID")), logic);
        EXPECT_TRUE(dialogs.messages().empty());
        TearDown();
    }
}

// Renaming the code in the "before" snapshot must give exactly the "after" snapshot. This proves
// that no other column or row moved.
TEST_F(ModuleDelete, ReplaceRenamesTheModuleInAllThreeTablesOnly) {
    QStringList before = all();
    ASSERT_TRUE(SOSTITUSCI_MODULO(QStringLiteral("51010B"), QStringLiteral("5A0A0B")));
    QStringList after = all();
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '5A0A0B'")), "16");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM attive WHERE ID = 1")), "5A0A0B");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM logiche_HW WHERE ID = 1")), "5A0A0B");
    before.replaceInStrings(QStringLiteral("51010B"), QStringLiteral("5A0A0B"));
    EXPECT_EQ(after, before);

    // Without a settings row or a logic row, the rows there are still renamed.
    exec(QStringLiteral("DELETE FROM attive WHERE ID = 2"));
    // 52020B now has neither a settings row nor a logic row, and the replacement still succeeds on
    // its point rows.
    ASSERT_TRUE(SOSTITUSCI_MODULO(QStringLiteral("52020B"), QStringLiteral("5B0B0B")));
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '5B0B0B'")), "16");
}

// Both triggers abort any update or delete on logiche_HW. 51010B has a logic row, so the
// replacement and the deletion both fail at that table.
TEST_F(ModuleDelete, AFailingStoreChangesNothingAndSaysSo) {
    TESTOL[342] = QStringLiteral("Avviso");
    exec(QStringLiteral("CREATE TRIGGER stop_logic BEFORE UPDATE ON logiche_HW BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("CREATE TRIGGER stop_del BEFORE DELETE ON logiche_HW BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    const QStringList before = all();
    EXPECT_FALSE(SOSTITUSCI_MODULO(QStringLiteral("51010B"), QStringLiteral("5A0A0B")));
    MODULO_CORRENTE = QStringLiteral("51010B");
    EXPECT_FALSE(CANCELLA_MODULO());
    // nick and attive are unchanged too, so the writes made before the failure were undone.
    EXPECT_EQ(all(), before);
    ASSERT_EQ(dialogs.messages().size(), 2);
    // The first dialog carries the database's own message, and the failure also sets the opening
    // flag to "NO".
    EXPECT_TRUE(dialogs.messages().front().prompt.contains(QStringLiteral("locked")));
    EXPECT_EQ(APERTURA_CONSENTITA, "NO");
}

TEST_F(ModuleDelete, DuplicateNamesAreFoundPerDirectionAndMatchExactly) {
    // ID 3 is point 3 of 51010B (an input, wire 3). ID 20 is point 4 of 52020B, an input. ID 27 is
    // point 11 of 52020B, an output on wire 3. ID 30 is point 14 of 52020B, an output on wire 6.
    exec(QStringLiteral("UPDATE nick SET nick = 'Dell''ingresso' WHERE ID IN (3, 20)"));  // inputs 3 of both modules
    exec(QStringLiteral("UPDATE nick SET nick = 'Uscita' WHERE ID = 27"));                // output 11 of 52020B
    exec(QStringLiteral("UPDATE nick SET nick = 'Solo' WHERE ID = 4"));
    exec(QStringLiteral("UPDATE nick SET nick = 'Solo' WHERE ID = 30"));                  // output of 52020B
    // Rows under codes ending in "FF", and two inputs of 54040B that share one name.
    exec(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, nick) VALUES (40, 5, '5303FF', '2', '2', 'Morto'), "
                        "(41, 6, 'FFFEFF', '3', '3', 'Morto'), (42, 7, '54040B', '5', '5', 'Doppio'), (43, 7, '54040B', '6', '6', 'Doppio')"));
    struct Case {
        const char* name;
        const char* module;
        const char* dir;
        int filo;
        const char* expected;
    } cases[] = {
        {"Dell'ingresso", "51010B", "INPUT", 3, "SI"},  // the input of the other module
        {"Dell'ingresso", "51010B", "OUTPUT", 3, ""},
        {"Solo", "51010B", "INPUT", 4, ""},           // only the point itself among inputs
        {"Solo", "51010B", "OUTPUT", 4, "SI"},
        {"Solo", "51010B", "ALTRO", 4, "SI"},
        {"Uscita", "52020B", "OUTPUT", 3, ""},        // the point being named (numero_filo 3)
        {"Uscita", "51010B", "INPUT", 1, ""},
        {"Morto", "51010B", "INPUT", 1, ""},          // deleted slots and gateway channels
        {"Doppio", "54040B", "INPUT", 5, "SI"},       // another input of the same module
        {"Doppio ", "51010B", "INPUT", 1, ""},        // a trailing blank is another name
        {"doppio", "51010B", "INPUT", 1, ""},
    };
    for (const Case& c : cases) {
        // The result is preset to "x", so each case proves that the call itself wrote "" or "SI".
        ESITO_CERCA_UGUALE = QStringLiteral("x");
        CERCA_UGUALE(QString::fromUtf8(c.name), QString::fromLatin1(c.module), QString::fromLatin1(c.dir), c.filo);
        EXPECT_EQ(ESITO_CERCA_UGUALE, QString::fromLatin1(c.expected)) << c.name << " " << c.dir << " " << c.filo;
    }
}

} // namespace
