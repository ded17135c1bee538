// Whether an entry of a list read earlier still holds what it shows: each change another window may
// make between the list's reading and a pick, by the store's own routines where it has them.

#include "module_fixture.h"
#include "store/entry_check.h"
#include "store/module_delete.h"

#include <functional>

using namespace store;

namespace {

// Two modules of sixteen points each, one from row ID 1 and one from row ID 17, each with a
// settings row. Row 9 is output "Luce 9" of 00C111 and row 25 is output "Sala 9" of 00b212.
class EntryCheck : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        addPoints(QStringLiteral("00C111"), 1, 1, 16, QStringLiteral("Luce"));
        addSettings(QStringLiteral("00C111"), 1, QStringLiteral("  2A1"), QStringLiteral("Scala"));
        addPoints(QStringLiteral("00b212"), 2, 17, 16, QStringLiteral("Sala"));  // stored in small letters, as a merge keeps it
        addSettings(QStringLiteral("00b212"), 2, QStringLiteral("  2A1"), QStringLiteral("Sala"));
    }
};

TEST_F(EntryCheck, APointEntryHoldsWhileItsRowShowsItsModulePointNameAndKind) {
    // Output 1 of 00C111 (row 9) as a list shows it, and output 1 of the module in small letters.
    const VocePunto luce{9, QStringLiteral("00C111"), QStringLiteral("9"), QStringLiteral("Luce 9"), QStringLiteral("RELE")};
    // The entry names the module in capitals while the project stores it in small letters, so the
    // check must match the code without regard to case.
    const VocePunto sala{25, QStringLiteral("00B212"), QStringLiteral("9"), QStringLiteral("Sala 9"), QStringLiteral("RELE")};
    const struct {
        const char* nome;
        std::function<void()> accanto;
        bool luceTiene, salaTiene;
    } casi[] = {
        {"nothing changed", [] {}, true, true},
        {"another point renamed", [this] { exec(QStringLiteral("UPDATE nick SET nick = 'Pompa' WHERE ID = 10")); }, true, true},
        {"the module's settings changed", [this] { exec(QStringLiteral("UPDATE attive SET SET1 = '  1A1' WHERE ID = 1")); },
         true, true},
        {"blanks around the name", [this] { exec(QStringLiteral("UPDATE nick SET nick = ' Luce 9 ' WHERE ID = 9")); }, true, true},
        {"the point renamed", [this] { exec(QStringLiteral("UPDATE nick SET nick = 'Pompa' WHERE ID = 9")); }, false, true},
        {"its name moved to another point",
         [this] {
             // The row that held the name is checked by its ID; the same name on another row does
             // not save the entry.
             exec(QStringLiteral("UPDATE nick SET nick = 'Pompa' WHERE ID = 9"));
             exec(QStringLiteral("UPDATE nick SET nick = 'Luce 9' WHERE ID = 10"));
         },
         false, true},
        {"its kind changed", [this] { exec(QStringLiteral("UPDATE nick SET tipologia = 'DIMMER' WHERE ID = 9")); }, false, true},
        {"the row moved to another point", [this] { exec(QStringLiteral("UPDATE nick SET campo = '10' WHERE ID = 9")); }, false,
         true},
        {"the module deleted", [] { ASSERT_TRUE(CANCELLA_MODULO(QStringLiteral("00C111"))); }, false, true},
        {"the module replaced", [] { ASSERT_TRUE(SOSTITUSCI_MODULO(QStringLiteral("00C111"), QStringLiteral("00D111"))); },
         false, true},
        {"the module in small letters deleted", [] { ASSERT_TRUE(CANCELLA_MODULO(QStringLiteral("00B212"))); }, true, false},
        {"the row gone", [this] { exec(QStringLiteral("DELETE FROM nick WHERE ID = 25")); }, true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The project is rebuilt for each case, so no change carries into the next one.
        TearDown();
        SetUp();
        // Both entries must hold before the change, so a false result afterward comes from the
        // change alone.
        ASSERT_TRUE(PUNTO_ANCORA_COME_ELENCATO(luce));
        ASSERT_TRUE(PUNTO_ANCORA_COME_ELENCATO(sala));
        c.accanto();
        // An ASSERT inside the lambda only returns from the lambda, so a fatal failure there is
        // checked here before the results are compared.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(PUNTO_ANCORA_COME_ELENCATO(luce), c.luceTiene);
        EXPECT_EQ(PUNTO_ANCORA_COME_ELENCATO(sala), c.salaTiene);
    }
}

// A module entry holds while the settings row under that code still carries the listed name.
// Renaming a point changes nothing, while renaming or deleting the settings row breaks it.
TEST_F(EntryCheck, AModuleEntryHoldsWhileTheProjectHoldsTheModuleUnderItsName) {
    const struct {
        const char* nome;
        const char* sql;
        bool scalaTiene, salaTiene;
    } casi[] = {
        {"nothing changed", nullptr, true, true},
        {"a point renamed", "UPDATE nick SET nick = 'Pompa' WHERE ID = 9", true, true},
        {"renamed", "UPDATE attive SET nome = 'Cucina' WHERE ID = 1", false, true},
        {"gone", "DELETE FROM attive WHERE ID = 2", true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // A null statement stands for the case with no change.
        if (c.sql) exec(QString::fromLatin1(c.sql));
        EXPECT_EQ(MODULO_ANCORA_COME_ELENCATO(QStringLiteral("00C111"), QStringLiteral("Scala")), c.scalaTiene);
        EXPECT_EQ(MODULO_ANCORA_COME_ELENCATO(QStringLiteral("00B212"), QStringLiteral("Sala")), c.salaTiene);
    }
    // A real code under another module's name does not hold, and neither does an empty code with
    // an empty name.
    EXPECT_FALSE(MODULO_ANCORA_COME_ELENCATO(QStringLiteral("00C111"), QStringLiteral("Sala")));
    EXPECT_FALSE(MODULO_ANCORA_COME_ELENCATO(QString(), QString()));
}

} // namespace
