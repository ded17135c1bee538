// The scenario and path save on a real project file: the object row and its host point, one link
// per ticked row with its columns by row kind and generation, an object saved again, the host
// search, and the refusals that write nothing.

#include "buslink/receive.h"
#include "links/data_fixture.h"
#include "links/link_record.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "logic/scenario_generation.h"
#include "moduleeditor/replace_delete.h"
#include "store/module_buffer.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace logic;

namespace {

// Fixture that calls the save directly on a project file, with no window. `righe` and `oggetto`
// stand in for the window's ticks and its current object.
class ScenarioSave : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        for (const char* code : {"00C111", "00D165", "00E116", "00F112"}) module(QString::fromLatin1(code));
        point("00C111", 9, "RELE", "Luce sala");
        point("00C111", 10, "RELE", "Luce cucina");
        // Unnamed points 13 and 14 of 00C111 are host candidates. On 00D165, point 13 is named,
        // which leaves 14 free.
        point("00C111", 13, "RELE", "");
        point("00C111", 14, "RELE", "");
        point("00C111", 33, "I_VIRT", "Scena notte");
        point("00D165", 9, "DIMMER", "Dimmer sala", {{"Ris", "N"}});
        point("00D165", 13, "DIMMER", "Occupato", {{"Ris", "N"}});
        point("00D165", 14, "DIMMER", "", {{"Ris", "N"}});
        point("00E116", 9, "DIMMER_N", "Faretti");
        point("00E116", 13, "DIMMER_N", "");
        point("00F112", 9, "RELE", "Portico");  // a module without points 13 to 16
        // The row list starts in scenario mode. Tests that need paths call scenari again.
        scenari();
    }
    void TearDown() override {
        // One test sets the programming flag. It is cleared so later tests are not refused.
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        links::setConfermaWizz({});
        DataProject::TearDown();
    }
    // The list is rebuilt for the mode, and `righe` is reset to one empty row per list entry, so
    // that an index means the same entry in both.
    void scenari(const char* modo = "SCENARI") {
        links::MODO_WIZARD = QString::fromLatin1(modo);
        links::ELENCO_MODULI_SCENARI(links::MODO_WIZARD);
        righe.assign(links::MODULI_SCENARI.size(), RigaScenario{});
    }
    // Row of the list by point name.
    RigaScenario& riga(const QString& nome) {
        // The search starts at 1 because entry 0 is not a point row: in path mode its first field
        // reads "6".
        for (size_t i = 1; i < links::MODULI_SCENARI.size(); ++i)
            if (links::MODULI_SCENARI[i][0] == nome) return righe[i];
        ADD_FAILURE() << "no row " << nome.toStdString();
        // After the failure, righe[0] is returned so the caller still has a row to assign to.
        return righe[0];
    }
    // SALVA_SCENARIO updates `oggetto` in place. Tests read its number and host after the call.
    EsitoScenario salva(const QString& nome = QStringLiteral("Cena")) {
        return SALVA_SCENARIO(links::MODO_WIZARD, nome, oggetto, links::MODULI_SCENARI, righe);
    }
    // The chosen columns of the links received by `rx` are returned in ID order, joined by commas.
    QString linkA(const QString& rx, const QString& cols) const {
        return rows(QStringLiteral("SELECT %1 FROM associazioni WHERE identificativoRX = ? ORDER BY ID").arg(cols), {rx}).join(',');
    }
    // Each module's code is paired with its Modificato mark. "Pg" is what a save leaves on the
    // modules it touched.
    QString marks() const {
        return rows(QStringLiteral("SELECT Codice || '=' || coalesce(Modificato, '') FROM attive ORDER BY ID")).join(' ');
    }
    RigheScenario righe;
    OggettoScenario oggetto;
    testsupport::DialogRecorder dialogs;
};

// In both modes a save with nothing ticked shows TESTOL[338] and returns NienteSelezionato, and
// neither table gets a row.
TEST_F(ScenarioSave, NothingTickedIsRefusedAndWritesNothing) {
    for (const char* modo : {"SCENARI", "PERCORSI"}) {
        scenari(modo);
        dialogs.clear();
        if (QLatin1String(modo) == QLatin1String("PERCORSI")) riga("Luce sala").off = true;  // paths have no OFF column
        EXPECT_EQ(salva(), EsitoScenario::NienteSelezionato);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[338]);
    }
    EXPECT_EQ(rows("SELECT count(*) FROM wizz"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
}

// The row fields are ON, OFF, then the three box texts.
TEST_F(ScenarioSave, ANewObjectWritesItsRowNamesItsHostAndLinksEachTickedRow) {
    riga("Luce sala") = {true, false, "0", "60", "240"};
    riga("Luce cucina") = {false, true, "5", "9", "1"};
    // The name is saved trimmed at both ends, and its apostrophe is stored as typed.
    ASSERT_EQ(salva(QStringLiteral("  Cena d'estate ")), EsitoScenario::Salvato);
    // This is object 1 on point 13 of 00C111 (5 + 8), the first free point of the first ticked
    // row's module.
    EXPECT_EQ(oggetto.numero + "|" + oggetto.allocato + "|" + oggetto.ris2, "1|00C111|5");
    EXPECT_EQ(rows("SELECT ID, nome, coalesce(stato, ''), allocato, ris2, ris3 FROM wizz"),
              QStringList{"1|Cena d'estate||00C111|5|SCENARI"});
    // Only point 13 takes the object's name and number. Point 14 stays empty.
    EXPECT_EQ(rows("SELECT campo, nick, nome_wizard, num_wizard FROM nick WHERE codice = '00C111' AND campo IN ('13', '14') ORDER BY ID"),
              (QStringList{"13|Cena d'estate|Cena d'estate|1", "14|||"}));
    // Both links are sent from 00C111/21. The OFF row's link has its times at 0 even though its
    // boxes held 5, 9 and 1.
    EXPECT_EQ(rows("SELECT identificativoTX, IN_TX, identificativoRX, OUT_RX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, "
                   "tempo_off1, tempo_off2, settimana, num_wizard, opzione_wizard, PROG FROM associazioni ORDER BY ID"),
              (QStringList{"00C111/21|21|00C111/1|1|E|000000102|251|8|0|60|0|0|00000000|1|2|Pg",
                           "00C111/21|21|00C111/2|2|E|000001007|251|8|0|0|0|0|11100000|1|1|Pg"}));
    // 00C111 is marked, because it got the links, while 00D165 is not.
    EXPECT_TRUE(marks().startsWith("00C111=Pg 00D165= "));
}

TEST_F(ScenarioSave, EachRowKindGetsItsModeTimesAndDimmerFields) {
    // Dimmer fields shared by the dimmer cases, where %1 is the value typed, or 0 when its box is
    // empty.
    const QString dimmer = "10|5|1|1|00000000|%1|0|0";
    const struct {
        const char* nome;
        RigaScenario riga;
        const char* rx;
        // In the Faretti case, 300 is split into tempo_off1 1 and tempo_off2 44 (256 + 44), while
        // 40 goes to tempo_on2.
        QString atteso;  // modo_, times on1 on2 off1 off2, settimana, giorno, stgiu..vpart, opzione_wizard
    } cases[] = {
        {"Dimmer sala", {true, false, "12", "60", "200"}, "00D165/1",
         "000000002A|1|34|0|120|11100000|000|" + dimmer.arg("200") + "|2"},
        {"Dimmer sala", {true, false, "30", "20", ""}, "00D165/1", "000000002A|0|200|1|4|11100000|000|" + dimmer.arg("0") + "|2"},
        {"Dimmer sala", {false, true, "30", "20", "7"}, "00D165/1", "000001007C|0|0|0|0|11100000|000|0|0|0|0|251|9|0|0|1"},
        {"Faretti", {true, false, "300", "40", ""}, "00E116/1", "000000102|0|40|1|44|00000000|000|" + dimmer.arg("0") + "|2"},
        {"Luce sala", {true, false, "25", "26", "99"}, "00C111/1", "000000102|0|26|0|25|00000000|000|0|0|0|0|251|9|0|0|2"},
        {"Scena notte", {true, false, "5", "5", "5"}, "00C111/33", "000000002|0|0|0|0|00000101|005|0|0|0|0|||0|0|2"},
        {"Scena notte", {false, true, "", "", ""}, "00C111/33", "000000003|0|0|0|0|00000110|005|0|0|0|0|||0|0|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        // The rows are reset so that only the case's row is ticked. `oggetto` is kept, so each
        // save rewrites the same object.
        righe.assign(links::MODULI_SCENARI.size(), RigaScenario{});
        riga(QString::fromLatin1(c.nome)) = c.riga;
        ASSERT_EQ(salva(), EsitoScenario::Salvato);
        EXPECT_EQ(linkA(QString::fromLatin1(c.rx),
                        "modo_ || '|' || tempo_on1 || '|' || tempo_on2 || '|' || tempo_off1 || '|' || tempo_off2 || '|' || settimana || "
                        "'|' || giorno || '|' || stgiu || '|' || stsu || '|' || tgiu || '|' || tsu || '|' || coalesce(modo_col, '') || "
                        "'|' || coalesce(vacc, '') || '|' || vspe || '|' || vpart || '|' || opzione_wizard"),
                  c.atteso);
        EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"1"}) << "the object's earlier link went first";
    }
}

// In path mode every link gets modo_ 000000101 and off_ 9. For the relay, 40 goes to tempo_on2 and
// 7 to tempo_off2, and tempo_off1 is left empty.
TEST_F(ScenarioSave, PathsWriteOnlyOnLinksWithTheirTimeForms) {
    scenari("PERCORSI");
    EXPECT_EQ(links::MODULI_SCENARI[0][0], "6") << "no virtual inputs in paths";
    riga("Luce sala") = {true, false, "7", "40", ""};
    riga("Dimmer sala") = {true, false, "30", "60", "100"};
    riga("Faretti") = {true, false, "3", "255", ""};
    ASSERT_EQ(salva(QStringLiteral("Corridoio")), EsitoScenario::Salvato);
    EXPECT_EQ(rows("SELECT ris3 FROM wizz"), QStringList{"PERCORSI"});
    EXPECT_EQ(rows("SELECT identificativoRX, modo_, off_, tempo_on1, tempo_on2, coalesce(tempo_off1, '-'), tempo_off2, settimana, "
                   "coalesce(vacc, '-'), opzione_wizard FROM associazioni ORDER BY identificativoRX"),
              (QStringList{"00C111/1|000000101|9|0|40||7|11100000|9|2", "00D165/1|000000101|9|1|34|1|4|11100000|9|2",
                           "00E116/1|000000101|9|0|255||3|11100000|0|2"}));
}

TEST_F(ScenarioSave, AnObjectSavedAgainKeepsItsNumberAndHostAndLosesUntickedRows) {
    riga("Luce sala") = {true, false, "0", "60", ""};
    riga("Dimmer sala") = {true, false, "0", "60", "100"};
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    // The marks and PROG are cleared so that the checks below see only what the second save wrote.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));

    // Reopened: the window keeps the object's number and host.
    OggettoScenario riaperto{oggetto.numero, oggetto.allocato, oggetto.ris2};
    oggetto = riaperto;
    // The save ignores these globals: the result still reads 1|00C111|5, taken from `oggetto`.
    links::LINK_NUM_WIZARD = QStringLiteral("99");  // another window left other values behind
    links::WIZZ_ALLOCATO = QStringLiteral("FFFFFF");
    riga("Dimmer sala").on = false;
    riga("Luce cucina") = {false, true, "", "", ""};
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    EXPECT_EQ(oggetto.numero + "|" + oggetto.allocato + "|" + oggetto.ris2, "1|00C111|5");
    EXPECT_EQ(rows("SELECT count(*) FROM wizz"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX || ':' || opzione_wizard FROM associazioni ORDER BY ID"),
              (QStringList{"00C111/21>00C111/1:2", "00C111/21>00C111/2:1"}));
    // 00D165 is marked again because its Dimmer sala link was removed.
    EXPECT_EQ(marks(), "00C111=Pg 00D165=Pg 00E116= 00F112=") << "the module that lost its link is programmed again";

    // A changed name makes a new object on a new host point; the first keeps its links.
    oggetto = OggettoScenario{};
    ASSERT_EQ(salva(QStringLiteral("Cena 2")), EsitoScenario::Salvato);
    EXPECT_EQ(oggetto.numero + "|" + oggetto.allocato + "|" + oggetto.ris2, "2|00C111|6");
    EXPECT_EQ(rows("SELECT num_wizard, count(*) FROM associazioni GROUP BY num_wizard ORDER BY 1"), (QStringList{"1|2", "2|2"}));
}

// The host is looked up among the ticked rows' modules, in list order, and CERCA_OSPITE does not
// write. ordinale + 8 gives the point number.
TEST_F(ScenarioSave, TheHostIsAFreePointThirteenToSixteenOfAModuleThatMayHostOne) {
    const struct {
        std::vector<const char*> spuntate;
        const char* ospite;
    } cases[] = {
        {{"Dimmer sala"}, "00D165/14"},           // 13 is named: the next free one
        {{"Faretti", "Dimmer sala"}, "00D165/14"},  // type 16 never hosts
        {{"Portico", "Luce cucina"}, "00C111/13"},  // no points 13 to 16: passed over
        {{"Faretti"}, "00C111/13"},                 // no ticked row qualifies: the whole list
        {{"Portico"}, "00C111/13"},
    };
    for (const auto& c : cases) {
        righe.assign(links::MODULI_SCENARI.size(), RigaScenario{});
        for (const char* nome : c.spuntate) riga(QString::fromLatin1(nome)).on = true;
        const Ospite o = CERCA_OSPITE(links::MODULI_SCENARI, righe);
        EXPECT_EQ(o.codice + "/" + QString::number(o.ordinale + 8), QString::fromLatin1(c.ospite)) << c.spuntate.front();
    }

    // Free is free of names, objects and links: point 13 of 00C111, unnamed, held by one of them
    // alone is passed over for 14; what holds another point, or a deleted object, leaves it free.
    const struct {
        const char* cosa;
        std::function<void()> tiene;
        const char* ospite;
    } tenuti[] = {
        {"a key's link received by its output", [this] { link("00C111/5", "00F112/1"); }, "00C111/14"},
        {"the same written in small letters", [this] { link("00c111/5", "00F112/1"); }, "00C111/14"},
        {"a link sent from its event", [this] { link("00D165/1", "00C111/21"); }, "00C111/14"},
        {"a live object's row naming it",
         [this] { insert("wizz", {{"ID", 7}, {"nome", "Notte"}, {"stato", ""}, {"allocato", "00C111"}, {"ris2", "5"}}); },
         "00C111/14"},
        {"a deleted object's row naming it",
         [this] { insert("wizz", {{"ID", 7}, {"nome", "Notte"}, {"stato", "K"}, {"allocato", "00C111"}, {"ris2", "5"}}); },
         "00C111/13"},
        {"links at input 5 and at another module's output 5",
         [this] {
             // None of these three holds point 13: the first is received at another module, and
             // the other two are sent from 00C111/5 and 00C111/13, not 21.
             link("00D165/5", "00F112/1");
             link("00D165/1", "00C111/5");
             link("00D165/1", "00C111/13");
         },
         "00C111/13"},
    };
    for (const auto& c : tenuti) {
        SCOPED_TRACE(c.cosa);
        // Both tables are emptied so each case is judged on its own holder alone.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));
        c.tiene();
        righe.assign(links::MODULI_SCENARI.size(), RigaScenario{});
        riga("Luce sala").on = true;
        const Ospite o = CERCA_OSPITE(links::MODULI_SCENARI, righe);
        EXPECT_EQ(o.codice + "/" + QString::number(o.ordinale + 8), QString::fromLatin1(c.ospite));
    }
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));

    // With every point taken there is no host: the save says so and writes nothing.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'preso' WHERE nick = ''"));
    righe.assign(links::MODULI_SCENARI.size(), RigaScenario{});
    riga("Luce sala").on = true;
    EXPECT_EQ(salva(), EsitoScenario::NessunaRisorsa);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[335]);
    EXPECT_EQ(rows("SELECT (SELECT count(*) FROM wizz) + (SELECT count(*) FROM associazioni)"), QStringList{"0"});
    // A refused new object keeps number "0", its empty default.
    EXPECT_EQ(oggetto.numero, "0");
}

// The window's last word comes between the host's pick and the write, and may wait (a message,
// another window's step meanwhile): the host is picked again inside the write. A host point named
// or linked meanwhile is not written over: the save is refused as over a module changed beside,
// naming the host module and the window, with nothing written; with nothing meanwhile, the save
// goes ahead.
TEST_F(ScenarioSave, TheHostIsPickedAgainInsideTheWrite) {
    enum Intanto { Niente, Nominato, Collegato };
    for (const Intanto intanto : {Niente, Nominato, Collegato}) {
        SCOPED_TRACE(intanto == Nominato ? "the host point named meanwhile"
                     : intanto == Collegato ? "a key linked to the host point meanwhile"
                                            : "nothing meanwhile");
        const bool cambiato = intanto != Niente;
        // Each round starts from a fresh project, because a refused round leaves its change in the
        // tables.
        TearDown();
        SetUp();
        oggetto = OggettoScenario{};
        riga("Luce sala").on = true;
        QStringList chiesti, prima;
        // The callback runs between the host's pick and the write. It records the modules it is
        // passed, makes the round's change, takes a snapshot, and answers true to go ahead.
        const auto ultimaParola = [&](const QStringList& moduli) {
            chiesti = moduli;
            if (intanto == Nominato)
                store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Preso' WHERE codice = '00C111' AND campo = '13'"));
            if (intanto == Collegato) link("00C111/5", "00F112/1");
            prima = rows("SELECT * FROM nick ORDER BY ID") + rows("SELECT * FROM wizz ORDER BY ID") +
                    rows("SELECT * FROM associazioni ORDER BY ID");
            return true;
        };
        dialogs.clear();
        const EsitoScenario esito =
            SALVA_SCENARIO(links::MODO_WIZARD, QStringLiteral("Cena"), oggetto, links::MODULI_SCENARI, righe, ultimaParola);
        EXPECT_EQ(chiesti, QStringList{"00C111"});
        QStringList detti;
        for (const auto& m : dialogs.messages()) detti << m.prompt;
        if (!cambiato) {
            EXPECT_EQ(esito, EsitoScenario::Salvato);
            EXPECT_TRUE(detti.isEmpty());
            EXPECT_EQ(oggetto.allocato + "/" + oggetto.ris2, "00C111/5");
            continue;
        }
        EXPECT_EQ(esito, EsitoScenario::Rifiutato);
        // The message names the host module and the two window texts, TESTOL[506] and TESTOL[507],
        // joined by " / ".
        EXPECT_EQ(detti, QStringList{store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO)
                                         .arg(QStringLiteral("00C111"), store::TESTOL[506].simplified() + QStringLiteral(" / ") +
                                                                            store::TESTOL[507].simplified())});
        // The tables match the snapshot taken after the change, so the refused save wrote nothing.
        EXPECT_EQ(rows("SELECT * FROM nick ORDER BY ID") + rows("SELECT * FROM wizz ORDER BY ID") +
                      rows("SELECT * FROM associazioni ORDER BY ID"),
                  prima);
        EXPECT_EQ(oggetto.numero, "0");
    }
}

// A link made by hand between an object's host point and an output the object drives is
// replaced by the object's own when the object is saved again. A new object leaves such a point
// alone: a link sent from its event holds it.
TEST_F(ScenarioSave, AHandMadeLinkFromTheHostIsReplaced) {
    riga("Luce sala").on = true;
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    ASSERT_EQ(oggetto.allocato + "/" + oggetto.ris2, "00C111/5");
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    // Hand-made link from the host's event 00C111/21 to Luce sala's output, with no num_wizard.
    link("00C111/1", "00C111/21", {{"modo_", "000000001"}, {"NOME_VOCALE", "a mano"}});
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    // The object's own link replaced the hand-made one.
    EXPECT_EQ(rows("SELECT modo_, num_wizard FROM associazioni"), QStringList{"000000102|1"});

    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM wizz"));
    // The object is removed and point 13 is cleared, so only the hand-made link sent from
    // 00C111/21 holds point 13.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = '', nome_wizard = '', num_wizard = '' WHERE campo = '13'"));
    link("00C111/1", "00C111/21", {{"modo_", "000000001"}, {"NOME_VOCALE", "a mano"}});
    oggetto = OggettoScenario{};
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    // The new object moves to point 14 (ris2 6). The hand-made link stays unchanged, with no
    // num_wizard.
    EXPECT_EQ(oggetto.allocato + "/" + oggetto.ris2, "00C111/6");
    EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX || '|' || modo_ || '|' || coalesce(num_wizard, '') "
                   "FROM associazioni ORDER BY ID"),
              (QStringList{"00C111/21>00C111/1|000000001|", "00C111/22>00C111/1|000000102|1"}));
}

// The limit is 281 for a dimmer and 255 for a relay in a path. The message names the row, the
// value typed and the limit. A running programming is refused on its own message.
TEST_F(ScenarioSave, TimesBeyondTheirBytesAndARunningProgrammingAreRefused) {
    const struct {
        const char* modo;
        const char* nome;
        const char* ritardo;
        const char* tmax;
        bool programmazione;
        QString messaggio;
    } cases[] = {
        {"SCENARI", "Dimmer sala", "0", "282", false, store::TESTO_EXTRA(store::EXTRA_WIZ_TEMPO_RIGA).arg("Dimmer sala", "282", "281")},
        {"SCENARI", "Dimmer sala", "300", "10", false, store::TESTO_EXTRA(store::EXTRA_WIZ_TEMPO_RIGA).arg("Dimmer sala", "300", "281")},
        {"PERCORSI", "Luce sala", "256", "1", false, store::TESTO_EXTRA(store::EXTRA_WIZ_TEMPO_RIGA).arg("Luce sala", "256", "255")},
        {"PERCORSI", "Dimmer sala", "1", "282", false, store::TESTO_EXTRA(store::EXTRA_WIZ_TEMPO_RIGA).arg("Dimmer sala", "282", "281")},
        {"SCENARI", "Luce sala", "1", "1", true, store::TESTO_EXTRA(store::EXTRA_WIZ_PROGRAMMAZIONE)},
    };
    // This link belongs to object 1. Each refusal below must leave it in place.
    link("00C111/2", "00C111/9", {{"num_wizard", "1"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        scenari(c.modo);
        dialogs.clear();
        // The object is given as already saved, on host 00C111/5.
        oggetto = OggettoScenario{QStringLiteral("1"), QStringLiteral("00C111"), QStringLiteral("5")};
        buslink::PROGRAMMAZIONE_IN_CORSO = c.programmazione ? QStringLiteral("IN CORSO") : QString();
        riga(QString::fromLatin1(c.nome)) = {true, false, c.ritardo, c.tmax, ""};
        EXPECT_EQ(salva(), EsitoScenario::Rifiutato);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, c.messaggio);
        EXPECT_EQ(rows("SELECT identificativoRX FROM associazioni"), QStringList{"00C111/2"}) << "the object's links stay";
    }
    // An older scenario carries two bytes of seconds: 300 s is (1, 44).
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();
    scenari();
    riga("Luce sala") = {true, false, "0", "300", ""};
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    EXPECT_EQ(linkA("00C111/1", "tempo_on1 || ',' || tempo_on2"), "1,44");
}

TEST_F(ScenarioSave, AnObjectWhoseHostCannotBeReadIsRefusedAndKeepsItsLinks) {
    // An older file may hold an object row with an empty or unreadable host: its links would
    // leave from a point that does not exist.
    const struct {
        const char* allocato;
        const char* ris2;
    } cases[] = {{"", ""}, {"00C111", ""}, {"00C111", "x"}, {"", "5"}};
    link("00C111/2", "00C111/21", {{"num_wizard", "1"}});
    riga("Luce sala").on = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.allocato) + "|" + c.ris2);
        dialogs.clear();
        oggetto = OggettoScenario{QStringLiteral("1"), QString::fromLatin1(c.allocato), QString::fromLatin1(c.ris2)};
        EXPECT_EQ(salva(), EsitoScenario::Rifiutato);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_WIZ_SENZA_OSPITE));
        EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX FROM associazioni"), QStringList{"00C111/21>00C111/2"});
    }
}

TEST_F(ScenarioSave, AnObjectWhoseHostModuleWasDeletedIsRefusedBeforeAnythingIsWritten) {
    riga("Luce sala").on = true;
    riga("Dimmer sala").on = true;
    ASSERT_EQ(salva(), EsitoScenario::Salvato);
    ASSERT_EQ(oggetto.allocato + "/" + oggetto.ris2, "00C111/5");
    // The host module is deleted as the module editor deletes it.
    store::MODULO_CORRENTE = QStringLiteral("00C111");
    ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(store::MODULO_CORRENTE));
    const QStringList prima = rows("SELECT * FROM associazioni ORDER BY ID") + rows("SELECT * FROM wizz ORDER BY ID") +
                              rows("SELECT * FROM nick ORDER BY ID");

    // Reopened and saved again: its links would leave from 00C111/21, which any module later
    // given that number would fire.
    scenari();
    riga("Dimmer sala").on = true;
    dialogs.clear();
    EXPECT_EQ(salva(), EsitoScenario::Rifiutato);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_WIZ_SENZA_OSPITE));
    EXPECT_EQ(rows("SELECT * FROM associazioni ORDER BY ID") + rows("SELECT * FROM wizz ORDER BY ID") +
                  rows("SELECT * FROM nick ORDER BY ID"),
              prima);
    // The object keeps its old host after the refusal.
    EXPECT_EQ(oggetto.allocato + "/" + oggetto.ris2, "00C111/5");
}

} // namespace
