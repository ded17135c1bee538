// Choosing the two points and saving the link through the controller, on a real project file:
// every column of the row written, replace, refusals and the lists reloaded afterwards.

#include "conversions/conversions.h"
#include "editor_fixture.h"
#include "linkeditor/link_save.h"
#include "links/editor_lists.h"
#include "links/link_record.h"
#include "links/module_removal.h"
#include "platform/dialogs.h"
#include "store/module_names.h"
#include "store/texts_extra.h"

#include <gtest/gtest.h>

using namespace linkeditor;
using editortest::EditorProject;
using editortest::kIngressi;
using editortest::kMessaggi;
using editortest::kRele;
using editortest::kReleNuovo;
using editortest::kRgb;

namespace {

const QString kColonne = QStringLiteral(
    "identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, "
    "tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, notee, Solo_se, ora, giorno, settimana, num_wizard, "
    "opzione_wizard, PROG");

class Selection : public EditorProject {};

TEST_F(Selection, PointsChosenInEitherOrderOfferTheWaysOfTheirFamily) {
    const int c = comando(kIngressi + "/1");
    const int u = utilizzatore(kRele + "/9");
    editor.Combo_UTILIZZATORI_Click(u);
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("TUTTO"));  // no command identifier yet
    editor.Combo_COMANDI_Click(c);
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("MODO"));
    EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("MONOSTABILE"));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kIngressi + "/1");
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, kRele + "/1");
    EXPECT_EQ(editor.testo(QStringLiteral("Label26(0)")), kIngressi + "/1");
    EXPECT_EQ(editor.testo(QStringLiteral("Label26(1)")), kRele + "/1");
    EXPECT_TRUE(editor.visibile(QStringLiteral("Frame4")));
    EXPECT_EQ(editor.disposizione.numero, 7);
    EXPECT_EQ(editor.modoTempi, QStringLiteral("NORMALE"));
    EXPECT_FALSE(editor.visibile(QStringLiteral("Text4(0)")));

    // The other order: the user point is judged once the command point is there.
    editor.Combo_UTILIZZATORI_Click(utilizzatore(kReleNuovo + "/9"));
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("MODO"));
    EXPECT_EQ(editor.modoTempi, QStringLiteral("ESTESO"));
    EXPECT_TRUE(editor.visibile(QStringLiteral("Text4(0)")));
}

TEST_F(Selection, AHeadingIsNeverSelected) {
    int heading = -1;
    for (int i = 0; i < links::PUNTI_TRASMITTENTI.size(); ++i)
        if (links::PUNTI_TRASMITTENTI[i].intestazione) heading = i;
    ASSERT_GE(heading, 0);
    editor.Combo_COMANDI_Click(comando(kIngressi + "/1"));
    const QString prima = NOME_TRASMITTENTE;
    editor.Combo_COMANDI_Click(heading);
    EXPECT_EQ(editor.sceltaComandi, -1);
    EXPECT_EQ(NOME_TRASMITTENTE, prima);
}

TEST_F(Selection, ADimmerWayIsAskedFirstAndAStoredOneIsTickedAgain) {
    coppia(kIngressi + "/1", editortest::kDimmer + "/9");
    EXPECT_TRUE(editor.visibile(QStringLiteral("Frame3")));
    EXPECT_FALSE(editor.visibile(QStringLiteral("Frame4")));
    EXPECT_TRUE(editor.visibile(QStringLiteral("Option3(2)")));
    EXPECT_FALSE(editor.visibile(QStringLiteral("Option3(4)")));
    editor.Option3_MouseUp(1);
    EXPECT_EQ(MODO_VARIATORE, QStringLiteral("B"));
    EXPECT_EQ(CODICE_VARIATORE, QStringLiteral("002"));
    EXPECT_TRUE(editor.visibile(QStringLiteral("Frame4")));
    // A value command gets only the two value ways and turns the output into a new dimmer.
    editor.Combo_COMANDI_Click(comando(kIngressi + "/3"));
    EXPECT_FALSE(editor.visibile(QStringLiteral("Option3(0)")));
    EXPECT_TRUE(editor.visibile(QStringLiteral("Option3(4)")));
    editor.Option3_MouseUp(4);
    EXPECT_EQ(CODICE_VARIATORE, QStringLiteral("008"));
    EXPECT_EQ(TIPOLOGIA_UTILIZZATORE, QStringLiteral("DIMMER_N"));
    // Stored with way "C": ticked again when the pair is chosen anew.
    project.link(editortest::kDimmer + "/1", kIngressi + "/1", QStringLiteral("000000003C"));
    editor.Combo_COMANDI_Click(comando(kIngressi + "/1"));
    EXPECT_EQ(editor.variatoreSelezionato, 2);
}

TEST_F(Selection, ARefusedPairClearsTheSideChosenEarlier) {
    // An output's own feedback event cannot command it (listed once a link of the relay sends events).
    project.link(kRele + "/1", kIngressi + "/2", QStringLiteral("000110001"));
    editor.CARICA_COMBO();
    int evento = -1;
    for (int i = 0; i < links::PUNTI_TRASMITTENTI.size(); ++i)
        if (links::PUNTI_TRASMITTENTI(1, i) == store::TESTOL[123] + links::PUNTI_UTILIZZATORI(1, utilizzatore(kRele + "/9")))
            evento = i;
    ASSERT_GE(evento, 0) << "no feedback event of the relay";
    editor.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/9"));
    editor.Combo_COMANDI_Click(evento);
    EXPECT_TRUE(links::LINK_NOME_VOCALE.isEmpty());
    EXPECT_EQ(editor.sceltaUtilizzatori, -1);
    EXPECT_FALSE(NOME_TRASMITTENTE.isEmpty());
    EXPECT_FALSE(editor.visibile(QStringLiteral("Frame4")));

    editor.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/9"));
    EXPECT_TRUE(NOME_TRASMITTENTE.isEmpty());
    EXPECT_EQ(editor.sceltaComandi, -1);
    EXPECT_FALSE(links::LINK_NOME_VOCALE.isEmpty());
    EXPECT_TRUE(dialoghi.messages().isEmpty());
}

TEST_F(Selection, FiltersNarrowTheListsAndABadModuleNumberIsNotTaken) {
    const int tutti = links::PUNTI_UTILIZZATORI.size();
    editor.Text16_Change(QStringLiteral("SALA"));
    EXPECT_GT(tutti, links::PUNTI_UTILIZZATORI.size());
    for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) EXPECT_TRUE(v.testo.contains("sala", Qt::CaseInsensitive));
    editor.Text160_Change(QStringLiteral("spia"));
    for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) EXPECT_FALSE(v.testo.contains("spia", Qt::CaseInsensitive));
    editor.Text160_Change({});
    editor.Text16_Change({});
    EXPECT_EQ(links::PUNTI_UTILIZZATORI.size(), tutti);

    // Coupled: the command side's name filter is copied into the user side's.
    editor.Image10_Click();
    EXPECT_TRUE(editor.visibile(QStringLiteral("Shape24")));
    editor.Text8_Change(QStringLiteral("cuc"));
    EXPECT_EQ(FILTRO_INCLUDI_UTILIZZATORI, QStringLiteral("cuc"));
    for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) EXPECT_TRUE(v.testo.contains("cuc", Qt::CaseInsensitive));
    editor.Image10_Click();
    EXPECT_TRUE(FILTRO_INCLUDI_UTILIZZATORI.isEmpty() && FILTRO_INCLUDI_COMANDI.isEmpty() && FILTRO_RICERCA.isEmpty());

    struct Caso {
        const char* testo;
        bool preso;
        const char* filtro;
    };
    const Caso casi[] = {{"0a", true, ""}, {"0a01", true, "0A01"}, {"0A0'", false, "0A01"},
                         {"0A011", false, "0A01"}, {"0b02", true, "0B02"}, {"", true, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(editor.Text18_Change(QLatin1String(c.testo)), c.preso);
        EXPECT_EQ(FILTRO_RICERCA, QLatin1String(c.filtro));
    }
    editor.Text18_Change(QStringLiteral("0a01"));
    for (int i = 0; i < links::PUNTI_TRASMITTENTI.size(); ++i)
        if (!links::PUNTI_TRASMITTENTI[i].intestazione && links::PUNTI_TRASMITTENTI(5, i) == QLatin1String("INPUT")) {
            EXPECT_EQ(links::PUNTI_TRASMITTENTI(6, i).left(4), QStringLiteral("0A01"));
        }
    EXPECT_FALSE(editor.Text17_Change(QStringLiteral("x' OR 1=1")));
    EXPECT_TRUE(editor.Text17_Change(QStringLiteral("0b02")));
    EXPECT_FALSE(links::PUNTI_UTILIZZATORI.empty());
    for (const auto& v : links::PUNTI_UTILIZZATORI.voci()) {
        // The message modules' own entries are not points of a module number.
        if (v.colonne[3] != QLatin1String("OUT_SERIALE")) {
            EXPECT_EQ(v.colonne[6].left(4), QStringLiteral("0B02"));
        }
    }
}

// --- saving ----------------------------------------------------------------------------------

class Save : public EditorProject {
protected:
    // Both points, way n, an activation time of `on2` seconds (as the time row stores it).
    void salva(const QString& tx, const QString& rx, int n, const QString& on2 = QStringLiteral("5")) {
        coppia(tx, rx);
        editor.Option1_Click(n);
        links::LINK_TEMPO_ON2 = on2;
        editor.Image7_Click();
    }
};

TEST_F(Save, ANewLinkHasEveryColumnAsTheWayAndPanelsGiveIt) {
    struct Caso {
        const char* nome;
        QString rx;
        QString riga;
    };
    // Older receiver: opzione = the input letter P; modo_ = flag 7 (time retriggerable) and 8
    // (way 2 of MONOSTABILE toggles), then way "2"; on 251 / off 8 from the family; the time
    // as typed; notee = the input's point ID 1; giorno "000"; settimana: blink box off.
    // Newer receiver: no flags 3 and 7; the retrigger marks of the three rows in settimana.
    const Caso casi[] = {
        {"older", kRele + "/9",
         "0B0211/1|1|0A0111/1|1|P|000000112|251|8|0|5|0|0|0|0|1|00000000||000|00000000|||Pg"},
        {"newer", kReleNuovo + "/9",
         "0C0371/1|1|0A0111/1|1|P|000000012|251|8|0|5|0|0|0|0|1|00000000|0|000|11100000|||Pg"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        dialoghi.clear();
        vista.conferme = 0;
        salva(kIngressi + "/1", c.rx, 2);
        EXPECT_EQ(rows(QStringLiteral("Select %1 From associazioni").arg(kColonne)), QStringList{c.riga});
        EXPECT_EQ(vista.conferme, 1);
        EXPECT_TRUE(dialoghi.messages().isEmpty());
        const QString modulo = c.rx.left(6);
        EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive WHERE Codice = ?"), {modulo}), QStringList{"Pg"});
        // The lists are reloaded with both points chosen again, ready for the next link.
        EXPECT_GE(editor.sceltaComandi, 0);
        EXPECT_GE(editor.sceltaUtilizzatori, 0);
        EXPECT_EQ(links::PUNTI_UTILIZZATORI(0, editor.sceltaUtilizzatori), project.pointId(c.rx));
        EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("NO"));
        EXPECT_FALSE(links::LINK_PROG1.isEmpty());
    }
}

TEST_F(Save, ReplacingAsksOnceKeepsTheWizardAndNoLeavesTheFileAsItWas) {
    const int vecchio = project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET num_wizard = '7', opzione_wizard = '1' WHERE ID = ?"),
                               {vecchio});
    // The next row is another output's level setter: it is not this pair's and must stay.
    project.link(kRele + "/2", kIngressi + "/2", QStringLiteral("01000000R"));
    const QStringList prima = links();

    dialoghi.answerNext(platform::vbNo);
    salva(kIngressi + "/1", kRele + "/9", 2);
    EXPECT_EQ(links(), prima);
    EXPECT_EQ(vista.conferme, 0);
    EXPECT_EQ(SALVATAGGIO_ANNULLATO, QStringLiteral("SI"));

    dialoghi.answerNext(platform::vbYes);
    salva(kIngressi + "/1", kRele + "/9", 2);
    ASSERT_EQ(dialoghi.messages().size(), 2);
    EXPECT_EQ(dialoghi.messages().last().prompt, store::TESTOL[120]);
    EXPECT_EQ(rows(QStringLiteral("Select identificativoRX, modo_, num_wizard, opzione_wizard From associazioni Order by identificativoRX")),
              (QStringList{"0B0211/1|000000112|7|1", "0B0211/2|01000000R||"}));
    EXPECT_EQ(vista.conferme, 1);
}

TEST_F(Save, ReplacingAComparatorsFirstRowTakesItsLevelSetterRow) {
    struct Caso {
        const char* nome;
        const char* modoPrima;
        const char* giornoPrima;
        QStringList resta;
    };
    // A climate function stores rows with the setter row's mode string after ordinary rows of
    // its own: only a comparator's own partner goes with the row replaced.
    const Caso casi[] = {
        {"a comparator: both rows go", "010000001", "004", {"0A0111/1|000000112"}},
        {"an ordinary row before a climate row: the climate row stays", "000000001", "000",
         {"0A0111/1|000000112", "0A0111/3|01000000R"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const int prima = project.link(kRele + "/1", kIngressi + "/1", QLatin1String(c.modoPrima));
        const int seconda = project.link(kRele + "/1", kIngressi + "/3", QStringLiteral("01000000R"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = ? WHERE ID = ?"),
                                   {QLatin1String(c.giornoPrima), prima});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '003' WHERE ID = ?"), {seconda});
        dialoghi.answerNext(platform::vbYes);
        salva(kIngressi + "/1", kRele + "/9", 2);
        QStringList righe = links(QStringLiteral("identificativoTX, modo_"));
        righe.sort();
        EXPECT_EQ(righe, c.resta);
    }
}

TEST_F(Save, APairHeldByALevelSetterIsRefused) {
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("01000000R"));
    const QStringList prima = links();
    salva(kIngressi + "/1", kRele + "/9", 2);
    EXPECT_EQ(links(), prima);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[116]);
    EXPECT_EQ(vista.conferme, 0);
}

// The link's write itself refuses an end on a module the project no longer holds, whatever
// brought the end into the record: nothing is written, and the end and its module are named.
TEST_F(Save, AnEndOnAModuleTheProjectNoLongerHoldsIsNotWritten) {
    struct Caso {
        const char* nome;
        QString rx, tx;
        QString estremo, modulo;
        bool cancella;  // the receiving module deleted first
    };
    const QString assente = QStringLiteral("5A1011");
    const Caso casi[] = {
        {"a receiver never in the project", assente + "/1", kIngressi + "/1", assente + "/1", assente, false},
        {"a commander never in the project", kRele + "/1", assente + "/1", assente + "/1", assente, false},
        {"the receiver's module deleted", kRele + "/1", kIngressi + "/1", kRele + "/1", kRele, true},
        {"the receiver's deleted slot", QStringLiteral("0B02FF/1"), kIngressi + "/1", QStringLiteral("0B02FF/1"), QStringLiteral("0B02FF"), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        coppia(kIngressi + "/1", kReleNuovo + "/9");
        editor.Option1_Click(2);
        if (c.cancella && !rows(QStringLiteral("Select Codice From attive WHERE Codice = ?"), {kRele}).isEmpty()) {
            store::ResocontoCancellazione resoconto;
            ASSERT_TRUE(links::ELIMINA_MODULO_DAL_PROGETTO(kRele, resoconto));
        }
        links::LINK_IDENTIFICATIVO_RX = c.rx;
        links::LINK_IDENTIFICATIVO_TX = c.tx;
        const QStringList prima = links();
        dialoghi.clear();
        EXPECT_FALSE(SCRIVI_GRUPPO({RecordLink::corrente()}));
        EXPECT_EQ(links(), prima);
        EXPECT_EQ(SALVATAGGIO_ANNULLATO, QStringLiteral("SI"));
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_ESTREMO_SENZA_MODULO).arg(c.estremo, c.modulo));
    }
}

// The entries picked are read again at the save: what the save writes of them (the command's
// kind here) is what the file holds then. A relay output's event carries a value ("A") or not
// ("E") by the first link that makes it send events; that link changed beside after the pick is
// no change of the pair's modules' rows, yet the entry no longer shows what the file gives.
TEST_F(Save, AnEntryThatChangedSinceItsPickIsNotWrittenAndIsNamed) {
    const QString evento = store::TESTOL[123] + QStringLiteral("Luce cucina");
    for (const bool accanto : {false, true}) {
        SCOPED_TRACE(accanto ? "the sender's link changed beside" : "alone");
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const int mittente = project.link(kReleNuovo + "/1", kIngressi + "/2", QStringLiteral("000100001"), QStringLiteral("255"),
                                          QStringLiteral("0"));
        editor.CARICA_COMBO();
        coppia(kReleNuovo + "/9", kRele + "/9");
        ASSERT_GE(editor.sceltaComandi, 0);
        ASSERT_EQ(links::PUNTI_TRASMITTENTI[editor.sceltaComandi].testo, evento);
        ASSERT_EQ(TIPOLOGIA_TRASMITTENTE, QStringLiteral("E"));
        int via = 0;
        for (int j = 1; j <= 9 && via == 0; ++j)
            if (editor.disposizione.visibile[static_cast<size_t>(j)]) via = j;
        ASSERT_GT(via, 0);
        editor.Option1_Click(via);
        if (accanto)
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET vacc = '50' WHERE ID = ?"), {mittente});
        dialoghi.clear();
        const QStringList prima = links();
        editor.Image7_Click();
        if (!accanto) {
            EXPECT_EQ(rows(QStringLiteral("Select identificativoTX, opzione From associazioni WHERE identificativoRX = ?"), {kRele + "/1"}),
                      QStringList{kReleNuovo + "/17|E"});
            EXPECT_TRUE(dialoghi.messages().isEmpty());
            continue;
        }
        EXPECT_EQ(links(), prima);
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(dialoghi.messages()[0].prompt,
                  store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(evento.trimmed(), store::TESTOL[25].simplified()));
        // The pick is cleared and the lists read again: the event is offered as it is now.
        EXPECT_EQ(editor.sceltaComandi, -1);
        EXPECT_EQ(editor.sceltaUtilizzatori, -1);
        const int c = comando(kReleNuovo + "/9");
        ASSERT_GE(c, 0);
        EXPECT_EQ(links::PUNTI_TRASMITTENTI(4, c), QStringLiteral("A"));
    }
}

TEST_F(Save, AMissingStepOnlySaysWhatIsMissing) {
    struct Caso {
        const char* nome;
        std::function<void()> passi;
        int testo;
    };
    const Caso casi[] = {
        {"nothing chosen", [] {}, 139},
        {"command only", [this] { editor.Combo_COMANDI_Click(comando(kIngressi + "/1")); }, 111},
        {"both, no way", [this] { coppia(kIngressi + "/1", kRele + "/9"); }, 140},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        vista.avvisi.clear();
        c.passi();
        editor.Image7_Click();
        ASSERT_EQ(vista.avvisi.size(), 1);
        EXPECT_TRUE(vista.avvisi[0].startsWith(store::TESTOL[c.testo] + '|'));
    }
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(Save, AnRgbOutputWritesItsThreeChannelsTogetherOrNothing) {
    coppia(kIngressi + "/1", kRgb + "/9");
    editor.Option1_Click(2);
    links::CANALE_RGB_1[3] = "101";
    links::CANALE_RGB_2[3] = "102";
    links::CANALE_RGB_3[3] = "103";
    links::CANALE_RGB_1[8] = "00011000";
    editor.Image7_Click();
    EXPECT_EQ(links(QStringLiteral("identificativoRX, vacc, modo_")),
              (QStringList{"0E0517/1|101|000110112", "0E0517/2|102|000110112", "0E0517/3|103|000110112"}));

    // Replaced together after one question.
    dialoghi.answerNext(platform::vbYes);
    coppia(kIngressi + "/1", kRgb + "/9");
    editor.Option1_Click(3);
    editor.Image7_Click();
    EXPECT_EQ(dialoghi.messages().size(), 1);
    // Characters 4 and 5 come back from the stored channel 1.
    EXPECT_EQ(links(QStringLiteral("identificativoRX, modo_")).join(' '),
              QStringLiteral("0E0517/1|000110103 0E0517/2|000110103 0E0517/3|000110103"));

    // A module whose third channel went after the pair was chosen: the save is refused naming
    // the module, nothing written.
    const QStringList prima = links();
    coppia(kIngressi + "/2", kRgb + "/9");
    editor.Option1_Click(1);
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = ? AND campo = '11'"), {kRgb});
    editor.Image7_Click();
    EXPECT_EQ(links(), prima);
    EXPECT_TRUE(dialoghi.messages().last().prompt.startsWith(QStringLiteral("Modulo ") + kRgb)) << dialoghi.messages().last().prompt.toStdString();
    // The lists are read again as the project is now: the output, one channel short, is no longer
    // offered, and its entry as the old list showed it is no pick.
    EXPECT_EQ(editor.sceltaUtilizzatori, -1);
    EXPECT_EQ(utilizzatore(kRgb + "/9"), -1);
    const int testo = [] {
        for (int i = 0; i < links::PUNTI_UTILIZZATORI.size(); ++i)
            if (links::PUNTI_UTILIZZATORI[i].testo.startsWith(QStringLiteral("RGB"))) return i;
        return -1;
    }();
    EXPECT_EQ(testo, -1);
    EXPECT_EQ(links(), prima);
}

// The replace is one write: new rows the store refuses, or a write that fails at the third row
// of an RGB group, leave the old link exactly as it was and no new row.
TEST_F(Save, AReplaceWhoseNewRowsFailLeavesTheOldLinkWhole) {
    struct Caso {
        const char* nome;
        QString rx;
        int via;  // the way of the stored link; the replace takes way 3
        std::function<void()> guasto;
        QString avviso;  // the start of the box shown
    };
    const auto trigger = [](const char* condizione) {
        store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON associazioni WHEN %1 "
                                                  "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")
                                       .arg(QLatin1String(condizione)));
    };
    const Caso casi[] = {
        {"the third row of an RGB group fails", kRgb + "/9", 2, [&] { trigger("NEW.identificativoRX = '0E0517/3'"); },
         store::TESTO_EXTRA(store::EXTRA_LINK_NON_SALVATO)},
        {"the store refuses the third channel's value", kRgb + "/9", 2, [] { links::CANALE_RGB_3[3] = QStringLiteral("300"); },
         store::TESTO_EXTRA(store::EXTRA_VALORE_LINK).arg("300", "0", "255")},
        {"a single link's new row fails", kRele + "/9", 2, [&] { trigger("1"); },
         store::TESTO_EXTRA(store::EXTRA_LINK_NON_SALVATO)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER IF EXISTS guasto"));
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        salva(kIngressi + "/1", c.rx, c.via);
        ASSERT_FALSE(links().isEmpty());
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
        const QStringList prima = links() + rows(QStringLiteral("Select * From attive Order by ID"));
        dialoghi.clear();
        vista.conferme = 0;

        dialoghi.answerNext(platform::vbYes);
        coppia(kIngressi + "/1", c.rx);
        editor.Option1_Click(3);
        c.guasto();
        editor.Image7_Click();
        EXPECT_EQ(links() + rows(QStringLiteral("Select * From attive Order by ID")), prima);
        EXPECT_EQ(vista.conferme, 0);
        ASSERT_EQ(dialoghi.messages().size(), 2);
        EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[120]);
        EXPECT_TRUE(dialoghi.messages()[1].prompt.startsWith(c.avviso)) << dialoghi.messages()[1].prompt.toStdString();
    }
}

// A light sensor on a dimmer or RGB output is offered the fixed-value way only: those outputs'
// saves cannot carry a comparator's level-setter row.
TEST_F(Save, ADimmerOrRgbOutputIsNotOfferedAComparator) {
    project.point({kIngressi, "5", "INPUT", "Luxmetro", "L"});
    const QString vecchio = QStringLiteral("0D0916");
    project.module(vecchio, QStringLiteral("Dimmer vecchio"));
    project.point({vecchio, "9", "DIMMER", "Applique", {}, "1"});
    editor.CARICA_COMBO();
    const struct {
        const char* nome;
        QString rx;
        int variatore;  // the dimmer way asked first, -1 none
    } casi[] = {
        {"older dimmer", vecchio + "/9", -1},
        {"new dimmer", editortest::kDimmer + "/9", 3},
        {"RGB", kRgb + "/9", -1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        dialoghi.clear();
        vista.conferme = 0;
        coppia(kIngressi + "/5", c.rx);
        if (c.variatore >= 0) editor.Option3_MouseUp(c.variatore);
        EXPECT_EQ(FAMIGLIA_OPZIONI, QStringLiteral("ANALOG_6"));
        EXPECT_TRUE(editor.disposizione.visibile[1]);
        EXPECT_FALSE(editor.disposizione.visibile[2]) << "the comparator way";

        // Reached anyway (a handler called from code): nothing written, no "OK !".
        editor.Option1_Click(2);
        links::LINK_NOTEE_LETTO = project.pointId(kIngressi + "/3");
        editor.Image7_Click();
        EXPECT_TRUE(links().isEmpty());
        EXPECT_EQ(vista.conferme, 0);
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_COMPARATORE_VARIATORE));

        // The fixed-value way is saved as before.
        coppia(kIngressi + "/5", c.rx);
        if (c.variatore >= 0) editor.Option3_MouseUp(c.variatore);
        editor.Option1_Click(1);
        editor.Image7_Click();
        EXPECT_EQ(vista.conferme, 1);
        EXPECT_FALSE(links().isEmpty());
    }
}

// A 1E panel's programming string carries messages 1 to 92: a link stored naming a later one
// is pointed out when it is opened, and saving that choice again is refused.
TEST_F(Save, AStoredMessageThePanelNeverGetsIsPointedOutAndNotSavedAgain) {
    project.point({kMessaggi, "95", "MESSAGGIO", "Fuga di gas", {}, "95"});
    editor.CARICA_COMBO();
    const int id = project.link(kMessaggi + "/0", kIngressi + "/1", QStringLiteral("000000001"));
    const QString dato13 = QStringLiteral("1") + QString(22, '0') + QStringLiteral("4") + QString(8, '0');
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET dato13 = ? WHERE ID = ?"), {dato13, id});
    const QStringList prima = links();
    int messaggi = -1;
    for (int i = 0; i < links::PUNTI_UTILIZZATORI.size(); ++i)
        if (links::PUNTI_UTILIZZATORI(6, i) == kMessaggi) messaggi = i;
    ASSERT_GE(messaggi, 0);

    editor.Combo_COMANDI_Click(comando(kIngressi + "/1"));
    editor.Combo_UTILIZZATORI_Click(messaggi);
    const QString fuori = QStringLiteral("Fuga di gas");
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt,
              store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_PROGRAMMATO).arg(fuori, "95", "1", "92"));
    EXPECT_EQ(links(), prima) << "pointing it out changes nothing";

    editor.Option1_Click(1);
    editor.Image7_Click();
    EXPECT_EQ(links(), prima);
    EXPECT_EQ(vista.conferme, 0);
    ASSERT_GE(dialoghi.messages().size(), 2);
    EXPECT_EQ(dialoghi.messages()[1].prompt,
              store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE).arg(fuori, "95", "1", "92"));
}

TEST_F(Save, AMessageLinkWithNothingTickedIsNotSaved) {
    int messaggi = -1;
    for (int i = 0; i < links::PUNTI_UTILIZZATORI.size(); ++i)
        if (links::PUNTI_UTILIZZATORI(6, i) == kMessaggi) messaggi = i;
    ASSERT_GE(messaggi, 0);
    const auto coppia = [&] {
        editor.Combo_COMANDI_Click(comando(kIngressi + "/1"));
        editor.Combo_UTILIZZATORI_Click(messaggi);
    };
    coppia();
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, kMessaggi + "/0");
    EXPECT_TRUE(store::USC_PUNTO.isEmpty());
    editor.Option1_Click(1);
    editor.Image7_Click();
    EXPECT_TRUE(links().isEmpty());
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[346]);
    EXPECT_EQ(vista.conferme, 0);
    // Ticked: the message road writes it once, and the dispatch does not write it again.
    int scritti = 0;
    editor.salvaMessaggi = [&] { ++scritti; };
    coppia();
    editor.Option1_Click(1);
    ASSERT_FALSE(links::List1.empty());
    links::List1[0].spuntata = true;
    editor.Image7_Click();
    EXPECT_EQ(scritti, 1);
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(Save, AValueTheStoreRefusesIsShownAndNothingIsWritten) {
    // A gateway pseudo output whose number, carried into the on time, does not fit its byte.
    project.module(QStringLiteral("FFF223"), QStringLiteral("Gateway"));
    project.point({"FFF223", "18", "VCITOF", "Uscita gateway 10", {}, "10"});
    editor.CARICA_COMBO();
    coppia(kIngressi + "/1", QStringLiteral("FFF223/18"));
    editor.Option1_Click(1);
    EXPECT_EQ(links::LINK_TEMPO_ON2, QStringLiteral("256"));
    editor.Image7_Click();
    EXPECT_TRUE(links().isEmpty());
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_TRUE(dialoghi.messages()[0].prompt.contains(QStringLiteral("256")));
    EXPECT_EQ(vista.conferme, 0);
}

TEST_F(Save, ASynchroniserWhoseOutputCommandsNothingIsRefused) {
    project.point({kIngressi, "5", "INPUT", "SYNCRO", "P"});
    project.point({kRele, "12", "RELEV", "Ventola", {}, "4"});
    editor.CARICA_COMBO();
    const int c = comando(kIngressi + "/5");
    ASSERT_GE(c, 0);
    editor.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/12"));
    editor.Combo_COMANDI_Click(c);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_SINCRONIZZATORE));
    EXPECT_NE(PARTE_MANCANTE, QStringLiteral("MODO"));
    // With a module it commands, the link comes from that module's event 25.
    project.link(kReleNuovo + "/1", kRele + "/4", QStringLiteral("000000001"));
    editor.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/12"));
    editor.Combo_COMANDI_Click(c);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kReleNuovo.left(6) + "/25");
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("MODO"));
}

TEST_F(Save, StaleFieldsOfTheLastLinkNeverReachANewOne) {
    links::LINK_DATO13 = QStringLiteral("0102");
    links::LINK_MINUTO = QStringLiteral("9");
    links::LINK_SELEZIONE = QStringLiteral("3");
    salva(kIngressi + "/1", kRele + "/9", 2);
    EXPECT_EQ(links(QStringLiteral("dato13, minuto, selezione")), QStringList{"||"});
}

} // namespace
