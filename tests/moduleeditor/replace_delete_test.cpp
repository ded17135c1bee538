// Replacing and deleting the module in the editor on a real project file.

#include "buslink/frame.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/replace_delete.h"
#include "project/module_save.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"

#include <gtest/gtest.h>

using namespace moduleeditor;

namespace {

// Appends the check code to a six-character code, giving the full number typed into the
// replacement box; serial("600115").left(7) cuts into that check code, which the table expects to
// be Incompleto.
QString serial(const QString& code) { return code + buslink::CODICE_CONTROLLO_SERIALE(code); }

// Sets up four modules: 510115 with points 1 to 16, settings and logic; 520215 with points 17 to
// 32 and settings; 530347 with points 33 to 40 and settings; 5404FF with points only, so number
// 5404 is held by a deleted slot alone.
class ReplaceDelete : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
        addPoints(QStringLiteral("510115"), 1, 1, 16, QStringLiteral("Sala"));
        addSettings(QStringLiteral("510115"), 1);
        addLogic(QStringLiteral("510115"), 1);
        addPoints(QStringLiteral("520215"), 2, 17, 16, QStringLiteral("Cucina"));
        addSettings(QStringLiteral("520215"), 2);
        addPoints(QStringLiteral("530347"), 3, 33, 8, QStringLiteral("Porta"));
        addSettings(QStringLiteral("530347"), 3);
        addPoints(QStringLiteral("5404FF"), 4, 41, 16);
        // Clears every programming mark, so a test sees exactly which rows a replace or delete
        // marks "Pg".
        exec(QStringLiteral("UPDATE attive SET Modificato = ''"));
        // 5101 commands 5202 and 5101 itself; 5202 commands 5101; 5303 commands 5202.
        link(1, QStringLiteral("520215/1"), QStringLiteral("510115/1"), QStringLiteral("5202810101"));
        link(2, QStringLiteral("510115/2"), QStringLiteral("520215/3"), QStringLiteral("5101820203"));
        link(3, QStringLiteral("510115/3"), QStringLiteral("510115/4"), QStringLiteral("5101830104"));
        link(4, QStringLiteral("520215/4"), QStringLiteral("530347/1"), QStringLiteral("5202840301"));
        // The replace and delete calls act on the module loaded here; LEGGI_MODULO fills the edit
        // buffer from the project rows inserted above.
        store::MODULO_CORRENTE = QStringLiteral("510115");
        store::TIPO_MODULO = QStringLiteral("15");
        store::LEGGI_MODULO(store::MODULO_CORRENTE);
    }
    // The rx point receives and the tx point sends; PROG starts empty so a later "Pg" can only
    // come from the call under test.
    void link(int id, const QString& rx, const QString& tx, const QString& prog1) {
        exec(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX, PROG1) VALUES (?, '', ?, ?, ?)"),
             {id, rx, tx, prog1});
    }
    // Snapshot of the four tables, each in ID order, compared before and after a failed call to
    // show that nothing was written.
    QString everything() {
        return (rows(QStringLiteral("SELECT * FROM nick ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM attive ORDER BY ID")) +
                rows(QStringLiteral("SELECT * FROM logiche_HW ORDER BY ID")) + rows(QStringLiteral("SELECT * FROM associazioni ORDER BY ID")))
            .join('\n');
    }
};

TEST_F(ReplaceDelete, TheReplacementCheck) {
    struct Case {
        QString testo;
        // Code of the module being replaced; the new code must keep its type unless the cases
        // allow otherwise: 600114 is accepted for 530347, but 600147 is refused for 600114.
        const char* corrente;
        // With tecnico set, "60011500" passes without its computed check code, yet a non-hex "G0"
        // is still refused.
        bool tecnico;
        EsitoNumero esito;
    } cases[] = {
        {QStringLiteral("6001"), "510115", false, EsitoNumero::Incompleto},
        {serial(QStringLiteral("600115")).left(7), "510115", false, EsitoNumero::Incompleto},
        {serial(QStringLiteral("600115")), "510115", false, EsitoNumero::Valido},
        {serial(QStringLiteral("600111")), "510115", false, EsitoNumero::TipoDiverso},
        {serial(QStringLiteral("600114")), "530347", false, EsitoNumero::Valido},
        {serial(QStringLiteral("600147")), "600114", false, EsitoNumero::TipoDiverso},
        {QStringLiteral("600115") + (buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("600115")) == "00" ? "01" : "00"), "510115", false,
         EsitoNumero::CodiceErrato},
        {QStringLiteral("60011500"), "510115", true, EsitoNumero::Valido},
        {QStringLiteral("600115G0"), "510115", true, EsitoNumero::CodiceErrato},
        {serial(QStringLiteral("520215")), "510115", false, EsitoNumero::NumeroInUso},
        {serial(QStringLiteral("530315")), "510115", false, EsitoNumero::NumeroInUso},  // in use by a type-47 module
        {serial(QStringLiteral("540415")), "510115", false, EsitoNumero::Valido},       // only a deleted slot has it
        {serial(QStringLiteral("510115")), "510115", false, EsitoNumero::NumeroInUso},
        // A module kept with its settings but without points holds its number: the run
        // programs its settings on it.
        {serial(QStringLiteral("550215")), "510115", false, EsitoNumero::NumeroInUso},
        {serial(QStringLiteral("550115")), "510115", false, EsitoNumero::NumeroInUso},
    };
    // Modules kept with settings and no points: 550215 and 550115 are refused although only 550214
    // and 550115 exist, so the in-use test compares the number 5502 whatever its type, as the
    // 530315 case also shows.
    addSettings(QStringLiteral("550214"), 5);
    addSettings(QStringLiteral("550115"), 6);
    store::NUMERO_PUNTI = 16;
    for (const Case& c : cases)
        EXPECT_EQ(VERIFICA_SOSTITUZIONE(c.testo, QString::fromLatin1(c.corrente), c.tecnico), c.esito) << c.testo.toStdString();
    EXPECT_EQ(store::NUMERO_PUNTI, 16);  // the checks never touch the edit buffer
}

// Link 4 does not name 5101 and keeps an empty PROG; links 1 to 3 name it on one or both sides and
// are rewritten and marked.
TEST_F(ReplaceDelete, ReplacementCarriesRowsAndLinksAndMarksThem) {
    ASSERT_TRUE(SOSTITUISCI_MODULO_E_LINK(store::MODULO_CORRENTE, QStringLiteral("600115")));
    EXPECT_EQ(NUOVO_NUMERO_MODULO, "600115");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '600115'")), "16");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '510115'")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice || ':' || Modificato FROM attive WHERE ID = 1")), "600115:Pg");
    EXPECT_EQ(one(QStringLiteral("SELECT Codice FROM logiche_HW")), "600115");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID || ' ' || identificativoRX || ' ' || identificativoTX || ' ' || PROG FROM associazioni ORDER BY ID")),
              (QStringList{"1 520215/1 600115/1 Pg", "2 600115/2 520215/3 Pg", "3 600115/3 600115/4 Pg", "4 520215/4 530347/1 "}));
    // The receiver of its command must be programmed again; the untouched module is not.
    EXPECT_EQ(rows(QStringLiteral("SELECT Codice || ':' || Modificato FROM attive ORDER BY ID")),
              (QStringList{"600115:Pg", "520215:Pg", "530347:"}));
    // PROG1 of link 2 started with 5101 and must now start with the new number.
    EXPECT_TRUE(one(QStringLiteral("SELECT PROG1 FROM associazioni WHERE ID = 2")).startsWith("6001"));
}

// The type-47 module's link refers to it by its whole code, so the new type-14 code replaces that
// code entirely: "530347/1" becomes "600114/1".
TEST_F(ReplaceDelete, AType47ModuleBecomingType14TakesTheWholeCodeInItsLinks) {
    store::MODULO_CORRENTE = QStringLiteral("530347");
    store::LEGGI_MODULO(store::MODULO_CORRENTE);
    ASSERT_TRUE(SOSTITUISCI_MODULO_E_LINK(store::MODULO_CORRENTE, QStringLiteral("600114")));
    EXPECT_EQ(one(QStringLiteral("SELECT identificativoTX FROM associazioni WHERE ID = 4")), "600114/1");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '600114'")), "8");
}

// Deleting turns the module's 16 point rows into unnamed 5101FF slots instead of removing them;
// links 1 to 3 go, and 520215, which received link 1, is marked for programming.
TEST_F(ReplaceDelete, DeleteLeavesFFSlotsRemovesLinksAndMarksTheirReceivers) {
    ASSERT_TRUE(ELIMINA_MODULO_E_LINK(store::MODULO_CORRENTE));
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) || ':' || max(ifnull(nick,'')) FROM nick WHERE codice = '5101FF'")), "16:");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM attive WHERE Codice = '510115'")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM logiche_HW")), "0");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM associazioni ORDER BY ID")), (QStringList{"4"}));
    EXPECT_EQ(one(QStringLiteral("SELECT Modificato FROM attive WHERE Codice = '520215'")), "Pg");
}

// Each comparator is a pair of rows on the same receiving point, one ending "1" and one ending "R"
// in modo_.
TEST_F(ReplaceDelete, DeleteTakesTheOtherRowOfEveryComparatorTheModuleWasPartOf) {
    // Two comparators on outputs of 5202: on output 5 module 5101 measures and 5303 sets the
    // level; on output 6 5303 measures and 5101 sets it. A third, on 5303's output 4, is
    // between 5202 and 5303 alone.
    const struct {
        int id;
        const char *rx, *tx, *modo, *giorno;
    } comparatori[] = {
        {10, "520215/5", "510115/6", "010000001", "004"}, {11, "520215/5", "530347/2", "01000000R", "003"},
        {12, "520215/6", "530347/3", "010000001", "004"}, {13, "520215/6", "510115/7", "01000000R", "003"},
        {14, "530347/4", "520215/5", "010000001", "004"}, {15, "530347/4", "520215/6", "01000000R", "003"},
    };
    for (const auto& r : comparatori)
        exec(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, identificativoTX, modo_, giorno) "
                            "VALUES (?, '', ?, ?, ?, ?)"),
             {r.id, QString::fromLatin1(r.rx), QString::fromLatin1(r.tx), QString::fromLatin1(r.modo), QString::fromLatin1(r.giorno)});

    // Rows 10 to 13 each pair 5101 with another module, so each whole pair goes; 14 and 15 never
    // name 5101 and remain with their PROG unchanged.
    ASSERT_TRUE(ELIMINA_MODULO_E_LINK(store::MODULO_CORRENTE));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID || ' ' || PROG FROM associazioni ORDER BY ID")), (QStringList{"4 Pg", "14 ", "15 "}))
        << "both rows of both comparators of 5101 go; the other comparator stays as it was";
    // 530347 was in the removed comparators yet stays unmarked; only 520215 is marked.
    EXPECT_EQ(rows(QStringLiteral("SELECT Codice || '=' || Modificato FROM attive ORDER BY ID")),
              (QStringList{"520215=Pg", "530347="}));
}

TEST_F(ReplaceDelete, AFailureMidwayChangesNothing) {
    // The module's rows are changed first; a link table that refuses every change fails the rest.
    const QString before = everything();
    // One trigger refuses updates, which replacing needs, and the next refuses deletes, which
    // deleting needs, so each call fails after it has changed the module's rows.
    exec(QStringLiteral("CREATE TRIGGER nega_u BEFORE UPDATE ON associazioni BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    exec(QStringLiteral("CREATE TRIGGER nega_d BEFORE DELETE ON associazioni BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    struct Case {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"replace", [] { return SOSTITUISCI_MODULO_E_LINK(store::MODULO_CORRENTE, QStringLiteral("600115")); }},
        {"delete", [] { return ELIMINA_MODULO_E_LINK(store::MODULO_CORRENTE); }},
    };
    for (const Case& c : cases) {
        // Reset before each case, so the flag and the single message checked below belong to that
        // case alone; both cases start from the same unchanged tables.
        store::APERTURA_CONSENTITA.clear();
        dialogs.clear();
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(store::APERTURA_CONSENTITA, "NO") << c.what;
        EXPECT_EQ(dialogs.messages().size(), 1) << c.what;
        // Equal snapshots show that the module rows changed before the failure were rolled back
        // too.
        EXPECT_EQ(everything(), before) << c.what;
    }
}

} // namespace
