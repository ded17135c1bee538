// The per-module change counts: which writes move which module's counts, and the check a window
// makes at its write against what it read.

#include "module_fixture.h"
#include "store/module_changes.h"
#include "store/texts_extra.h"

#include <map>
#include <utility>

using namespace store;

namespace {

class ModuleChanges : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        addPoints(QStringLiteral("004911"), 1, 1, 16, QStringLiteral("Luce"));
        addSettings(QStringLiteral("004911"), 1);
        addLogic(QStringLiteral("004911"), 1);
        addPoints(QStringLiteral("00b212"), 2, 17, 16, QStringLiteral("Sala"));  // stored in small letters, as a merge keeps it
        addSettings(QStringLiteral("00b212"), 2);
        addPoints(QStringLiteral("00C116"), 3, 33, 16);
        exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '00C1160009', '0049110001')"));
    }
    // Every module's counts of rows and of links.
    std::map<QString, std::pair<qint64, qint64>> counts() {
        std::map<QString, std::pair<qint64, qint64>> out;
        for (const char* m : {"004911", "00B212", "00C116", "00D111"}) {
            const QString c = QString::fromLatin1(m);
            out[c] = {CONTEGGIO_MODIFICHE(c, MODIFICHE_RIGHE), CONTEGGIO_MODIFICHE(c, MODIFICHE_LINK)};
        }
        return out;
    }
};

TEST_F(ModuleChanges, EachWriteMovesTheCountsOfTheModulesItTouchesAndNoOther) {
    struct Caso {
        const char* nome;
        const char* sql;
        QStringList mossi;  // modules whose counts moved, as "code:rows/links" moved by the write
    };
    const Caso casi[] = {
        {"a point renamed", "UPDATE nick SET nick = 'Sera' WHERE codice = '004911' AND campo = '9'", {"004911:1/0"}},
        {"a point of a module stored in small letters", "UPDATE nick SET nick = 'x' WHERE codice = '00b212' AND campo = '9'",
         {"00B212:1/0"}},
        {"settings", "UPDATE attive SET SET1 = '  1A1' WHERE Codice = '004911'", {"004911:1/0"}},
        // Every link written to a module marks it for programming: no window's reading of it moved.
        {"a module marked for programming", "UPDATE attive SET Modificato = 'Pg' WHERE Codice = '004911'", {}},
        {"settings with the mark", "UPDATE attive SET Modificato = 'Pg', nome = 'Cucina' WHERE Codice = '004911'", {"004911:1/0"}},
        {"logic groups deleted", "DELETE FROM logiche_HW WHERE Codice = '004911'", {"004911:1/0"}},
        {"a module's points added", "INSERT INTO nick (ID, codice, campo) VALUES (99, '00D111', '1')", {"00D111:1/0"}},
        {"an infrared code of an emitter", "INSERT INTO MESSAGGI_IR (ID, CODICE) VALUES (1, '00C116')", {"00C116:1/0"}},
        {"a point moved to another module", "UPDATE nick SET codice = '00D111' WHERE ID = 1", {"004911:1/0", "00D111:1/0"}},
        {"a link added", "INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (2, '00b2120010', '0049110002')",
         {"004911:0/1", "00B212:0/1"}},
        {"a link marked", "UPDATE associazioni SET PROG = 'Pg' WHERE ID = 1", {"004911:0/1", "00C116:0/1"}},
        {"a link deleted", "DELETE FROM associazioni WHERE ID = 1", {"004911:0/1", "00C116:0/1"}},
        {"a link within one module", "INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (3, '0049110010', '0049110003')",
         {"004911:0/1"}},
    };
    // One write after the other on the same project: each moves only what it touches.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prima = counts();
        exec(QString::fromLatin1(c.sql));
        QStringList mossi;
        for (const auto& [modulo, dopo] : counts()) {
            const auto& p = prima.at(modulo);
            if (dopo != p) mossi << QStringLiteral("%1:%2/%3").arg(modulo).arg(dopo.first - p.first).arg(dopo.second - p.second);
        }
        EXPECT_EQ(mossi, c.mossi);
    }
}

TEST_F(ModuleChanges, AWriteUndoneMovesNothingAndTheFileNeverHoldsTheCounts) {
    const auto prima = counts();
    EXPECT_THROW(DB_PROGETTO.Transaction([&] {
        exec(QStringLiteral("UPDATE nick SET nick = 'x' WHERE codice = '004911'"));
        throw platform::DbError(QStringLiteral("stop"));
    }),
                 platform::DbError);
    EXPECT_EQ(counts(), prima);
    exec(QStringLiteral("UPDATE nick SET nick = 'y' WHERE codice = '004911'"));
    // Another connection reads the file: no table or trigger of the counts is stored in it.
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'yrma%'")), QStringList{});
}

TEST_F(ModuleChanges, AWindowsWriteGoesAheadOnlyOnWhatIsStillAsItReadIt) {
    LetturaModuli letti;
    letti.LEGGI(QStringLiteral("004911"));
    letti.LEGGI(QStringLiteral("00D111"));  // not in the project yet
    letti.LEGGI(QStringLiteral("00C116"), MODIFICHE_LINK);
    // A window holds a module under its code as stored, in small letters where a merge kept them.
    LetturaModuli minuscole;
    minuscole.LEGGI(QStringLiteral("00b212"));

    // Another module's rows and a link of a module read for its rows only change nothing read.
    exec(QStringLiteral("UPDATE nick SET nick = 'x' WHERE codice = '00b212'"));
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (2, '00b2120010', '0049110002')"));
    EXPECT_TRUE(letti.ANCORA_COME_LETTI(QStringLiteral("Scenari")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The window that read that module sees its change.
    EXPECT_EQ(minuscole.CAMBIATI(), QStringList{"00b212"});
    EXPECT_FALSE(minuscole.ANCORA_COME_LETTI(QStringLiteral("Moduli")));
    dialogs.clear();

    // A module that came since, and a link of a module read for its links, did change.
    exec(QStringLiteral("INSERT INTO nick (ID, codice, campo) VALUES (99, '00D111', '1')"));
    exec(QStringLiteral("UPDATE associazioni SET PROG = 'Pg' WHERE ID = 1"));
    EXPECT_EQ(letti.CAMBIATI(), (QStringList{"00D111", "00C116"}));
    // A write that depends on the modules' rows alone asks only about them.
    EXPECT_EQ(letti.CAMBIATI(MODIFICHE_RIGHE), QStringList{"00D111"});
    EXPECT_FALSE(letti.ANCORA_COME_LETTI(QStringLiteral("Scenari")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().prompt,
              TESTO_EXTRA(EXTRA_MODULO_CAMBIATO_ACCANTO).arg(QStringLiteral("00D111, 00C116"), QStringLiteral("Scenari")));

    // After its own write the window holds what the file holds.
    letti.AGGIORNA();
    EXPECT_TRUE(letti.CAMBIATI().isEmpty());

    // A module deleted since is a change; so is everything once another project is open.
    exec(QStringLiteral("DELETE FROM attive WHERE Codice = '004911'"));
    EXPECT_EQ(letti.CAMBIATI(), QStringList{"004911"});
    letti.AGGIORNA();
    testsupport::openNewProject(QStringLiteral("Altra"));
    EXPECT_EQ(letti.CAMBIATI(), (QStringList{"004911", "00D111", "00C116"}));
}

// A window that listed the modules of a kind (the dimmers whose channels it offers) depends on the
// set: a module that comes into it is a change too, named as the list gives it; a module of
// another kind is not; once the window wrote, what the list holds then is what it read.
TEST_F(ModuleChanges, AModuleThatComesIntoAListedSetIsAChange) {
    LetturaModuli letti;
    const auto tipo16 = [this] {
        return rows(QStringLiteral("SELECT DISTINCT upper(codice) FROM nick WHERE substr(codice, 5, 2) = '16' ORDER BY 1"));
    };
    letti.LEGGI_ELENCO(tipo16);
    EXPECT_TRUE(letti.CAMBIATI().isEmpty());

    exec(QStringLiteral("INSERT INTO nick (ID, codice, campo) VALUES (98, '00E111', '1')"));  // another kind
    EXPECT_TRUE(letti.CAMBIATI().isEmpty());
    exec(QStringLiteral("INSERT INTO nick (ID, codice, campo) VALUES (99, '00d116', '1')"));
    EXPECT_EQ(letti.CAMBIATI(), QStringList{"00D116"});
    EXPECT_EQ(letti.CAMBIATI(MODIFICHE_LINK), QStringList{}) << "the set was read for the modules' rows";
    EXPECT_FALSE(letti.ANCORA_COME_LETTI(QStringLiteral("DALI")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().prompt, TESTO_EXTRA(EXTRA_MODULO_CAMBIATO_ACCANTO).arg(QStringLiteral("00D116"), QStringLiteral("DALI")));

    // Recorded again after the window's own write: the module come is held, and its change counts.
    letti.AGGIORNA();
    EXPECT_TRUE(letti.CAMBIATI().isEmpty());
    exec(QStringLiteral("UPDATE nick SET nick = 'Faretti' WHERE codice = '00d116'"));
    EXPECT_EQ(letti.CAMBIATI(), QStringList{"00D116"});

    // Emptied, the record holds no set either.
    letti.SVUOTA();
    exec(QStringLiteral("INSERT INTO nick (ID, codice, campo) VALUES (100, '00F116', '1')"));
    EXPECT_TRUE(letti.CAMBIATI().isEmpty());
}

} // namespace
