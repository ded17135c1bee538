// The link editor's controller on a real project file: what an installer tries on the way to a
// link (a way clicked and then another, a choice made and then changed, the window closed and
// opened again) must leave no trace in the row finally saved or in the lists. Most cases save
// the same link twice, once straight and once after the detour (or once more over itself), and
// the rows must be equal column by column.

#include "editor_fixture.h"
#include "links/link_record.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace linkeditor;
using editortest::kDimmer;
using editortest::kIngressi;
using editortest::kRele;
using editortest::kRgb;

namespace {

const QString kGateway = QStringLiteral("FFF223");  // gateway pseudo outputs of a screen
const QString kDisplay = QStringLiteral("10112B");  // display with switches
const QString kCanali = QStringLiteral("FFFEFF");   // the gateway's channels

class Faults : public editortest::EditorProject {
protected:
    void SetUp() override {
        EditorProject::SetUp();
        // A synchroniser input, and a fan output that commands a module.
        project.point({kIngressi, "5", "INPUT", "SYNCRO", "P"});
        project.point({kRele, "12", "RELEV", "Ventola", {}, "4"});
        project.link(editortest::kReleNuovo + "/1", kRele + "/4", QStringLiteral("000000001"));
        // The older relay sends events (so its event is a command point); the link that makes it
        // has times of its own.
        primoLink_ = project.link(kRele + "/1", kIngressi + "/2", QStringLiteral("000110001"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET tempo_on1 = '7', tempo_on2 = '9' WHERE ID = ?"),
                                   {primoLink_});
        // A gateway screen output, a display's reserved output, the gateway channels, an infrared
        // emitter, a limit, a virtual output and an older dimmer module of type 65.
        project.module(kGateway, QStringLiteral("Gateway"));
        project.point({kGateway, "13", "VCITOF", "Schermo ingresso", {}, "5"});
        project.module(kDisplay, QStringLiteral("Display"));
        project.point({kDisplay, "9", "RELE_RISERVATO", "Temperatura impostata", {}, "1"});
        project.point({kCanali, "1", "VGW", "Canale cancello", {}, "1"});
        project.point({kRele, "13", "IR", "Clima", {}, "5"});
        project.point({kRele, "14", "LIMITE", "Limite carico", {}, "6"});
        project.point({kRele, "15", "I_VIRT", "Virtuale", {}, "7", "N"});
        project.module(QStringLiteral("0G0765"), QStringLiteral("Dimmer vecchio"));
        project.point({"0G0765", "9", "DIMMER", "Faretto uno", {}, "1"});
        project.point({"0G0765", "10", "DIMMER", "Faretto due", {}, "2"});
        riapri();
    }

    // The editor as a window freshly opened on the project.
    void riapri() {
        editor.carica();
        editor.CARICA_COMBO();
    }

    // The rows the save added, every column.
    QStringList aggiunti() const {
        return rows(QStringLiteral("Select * From associazioni WHERE ID > ? Order by ID"), {primoLink_});
    }
    void togliAggiunti() {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE ID > ?"), {primoLink_});
    }

    int primoLink_ = 0;
};

struct Deviazione {
    const char* nome;
    QString tx, rx;                // the pair chosen first
    std::function<void()> giro;    // what the installer tries before changing their mind
    std::function<void()> scelta;  // the choice that is saved, the same with or without the detour
};

TEST_F(Faults, ADetourBeforeTheSaveLeavesNoTraceInTheRow) {
    auto& e = editor;
    const Deviazione casi[] = {
        // Way 8 of an event on a colour output makes the command analog; way 2 is a plain
        // switching way and must be saved as one, with the event's own kind.
        {"analog way of an event, then a switching way", kRele + "/9", kRgb + "/9",
         [&] { e.Option1_Click(8); }, [&] { e.Option1_Click(2); }},
        // The internal variator way turns the dimmer into a virtual output for that link only:
        // with another command point the dimmer is a dimmer again.
        {"internal variator way, then another command point", kIngressi + "/1", kDimmer + "/9",
         [&] { e.Option3_MouseUp(3); },
         [&] {
             e.Combo_COMANDI_Click(comando(kIngressi + "/2"));
             e.Option3_MouseUp(0);
             e.Option1_Click(1);
         }},
        // A gateway screen output carries its own number into the on time, however often its
        // way is clicked.
        {"gateway output way clicked twice", kIngressi + "/1", kGateway + "/13",
         [&] { e.Option1_Click(1); }, [&] { e.Option1_Click(1); }},
        // The synchroniser takes its command from the module the fan commands; for any other
        // output the input is its own command point again.
        {"synchroniser of a fan, then another output", kIngressi + "/5", kRele + "/9",
         [&] { e.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/12")); },
         [&] {
             e.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/9"));
             e.Option1_Click(1);
         }},
        // A stored link looked at first: its times are not the new link's, also where the
        // programming string carries the times as read.
        {"a stored link looked at, then a new one", kIngressi + "/1", QStringLiteral("0G0765/10"),
         [&] {
             e.Combo_COMANDI_Click(comando(kIngressi + "/2"));
             e.Combo_UTILIZZATORI_Click(utilizzatore(kRele + "/9"));
         },
         [&] {
             e.Combo_COMANDI_Click(comando(kIngressi + "/1"));
             e.Combo_UTILIZZATORI_Click(utilizzatore(QStringLiteral("0G0765/10")));
             e.Option1_Click(2);
         }},
    };
    for (const Deviazione& c : casi) {
        SCOPED_TRACE(c.nome);
        // Straight: the final pair and choice on a freshly opened editor.
        riapri();
        coppia(c.tx, c.rx);
        c.scelta();
        ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
        editor.Image7_Click();
        const QStringList diritto = aggiunti();
        ASSERT_FALSE(diritto.isEmpty());
        togliAggiunti();

        // With the detour first.
        riapri();
        coppia(c.tx, c.rx);
        c.giro();
        c.scelta();
        editor.Image7_Click();
        EXPECT_EQ(aggiunti(), diritto);
        togliAggiunti();
    }
    EXPECT_TRUE(dialoghi.messages().isEmpty());
}

struct SceltaNonGiudicata {
    const char* nome;
    std::function<void()> scelta;  // a new point the editor shows but does not judge
};

TEST_F(Faults, APointTheEditorDoesNotJudgeNeverSavesTheWayOfThePairBefore) {
    auto& e = editor;
    const SceltaNonGiudicata casi[] = {
        {"output reserved for the display", [&] { e.Combo_UTILIZZATORI_Click(utilizzatore(kDisplay + "/9")); }},
        {"gateway channels, channel not chosen yet", [&] { e.Combo_COMANDI_Click(comando(kCanali + "/1")); }},
        {"connection analysis ticked", [&] {
             e.check11 = true;
             e.Combo_UTILIZZATORI_Click(utilizzatore(editortest::kReleNuovo + "/9"));
             e.check11 = false;
         }},
    };
    for (const SceltaNonGiudicata& c : casi) {
        SCOPED_TRACE(c.nome);
        riapri();
        vista.conferme = 0;
        coppia(kIngressi + "/1", kRele + "/9");
        editor.Option1_Click(2);
        ASSERT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
        // Picked without opening the list (its question is asked only on a drop-down).
        c.scelta();
        const auto avvisi = vista.avvisi.size();
        editor.Image7_Click();
        EXPECT_TRUE(aggiunti().isEmpty());
        EXPECT_EQ(vista.conferme, 0);
        EXPECT_EQ(vista.avvisi.size(), avvisi + 1);  // the save says what is missing instead
        togliAggiunti();
    }
}

QStringList testi(const links::CatalogoPunti& c) {
    QStringList t;
    for (int i = 0; i < c.size(); ++i) t << c[i].testo;
    return t;
}

struct Filtro {
    const char* nome;
    std::function<void()> scrivi;  // what the installer types into one filter box
};

TEST_F(Faults, AWindowOpenedAgainHasEmptyFilterBoxesAndListsFilteredByNothing) {
    auto& e = editor;
    const QStringList comandi = testi(links::PUNTI_TRASMITTENTI);
    const QStringList utilizzatori = testi(links::PUNTI_UTILIZZATORI);
    const Filtro casi[] = {
        {"command exclusion", [&] { e.Text80_Change(QStringLiteral("pulsante")); }},
        {"user exclusion", [&] { e.Text160_Change(QStringLiteral("luce")); }},
        {"user module number", [&] { e.Text17_Change(kRele.left(4)); }},
        {"command module number", [&] { e.Text18_Change(kRele.left(4)); }},
        {"command name", [&] { e.Text8_Change(QStringLiteral("scala")); }},
    };
    for (const Filtro& c : casi) {
        SCOPED_TRACE(c.nome);
        riapri();
        c.scrivi();
        ASSERT_NE(testi(links::PUNTI_TRASMITTENTI) + testi(links::PUNTI_UTILIZZATORI), comandi + utilizzatori);
        editor.chiudi();
        riapri();
        EXPECT_EQ(testi(links::PUNTI_TRASMITTENTI), comandi);
        EXPECT_EQ(testi(links::PUNTI_UTILIZZATORI), utilizzatori);
    }
}

struct Risalvataggio {
    const char* nome;
    QString tx, rx;
    std::function<void()> via;  // the dimmer way and the way chosen, the same both times
};

TEST_F(Faults, ALinkSavedAgainWithItsOwnWayStaysAsItWas) {
    auto& e = editor;
    const Risalvataggio casi[] = {
        {"older relay", kIngressi + "/1", kRele + "/9", [&] { e.Option1_Click(2); }},
        {"older indicator", kIngressi + "/1", kRele + "/10", [&] { e.Option1_Click(1); }},
        {"newer relay", kIngressi + "/1", editortest::kReleNuovo + "/9", [&] { e.Option1_Click(3); }},
        {"newer flag", kIngressi + "/2", editortest::kReleNuovo + "/10", [&] { e.Option1_Click(1); }},
        {"colour output", kIngressi + "/1", kRgb + "/9", [&] { e.Option1_Click(2); }},
        {"event on colours", kRele + "/9", kRgb + "/9", [&] { e.Option1_Click(8); }},
        {"dimmer way B", kIngressi + "/1", kDimmer + "/9", [&] { e.Option3_MouseUp(1); e.Option1_Click(1); }},
        // The sub-kind code of a stimulus link is its whole settimana, never retrigger marks.
        {"dimmer internal variator", kIngressi + "/1", kDimmer + "/9", [&] { e.Option3_MouseUp(3); e.Option1_Click(1); }},
        {"dimmer value", kIngressi + "/3", kDimmer + "/9", [&] { e.Option3_MouseUp(4); e.Option1_Click(1); }},
        {"gateway screen", kIngressi + "/1", kGateway + "/13", [&] { e.Option1_Click(1); }},
        {"synchroniser", kIngressi + "/5", kRele + "/12", [&] { e.Option1_Click(1); }},
        {"analog to relay", kIngressi + "/3", kRele + "/9", [&] { e.Option1_Click(1); }},
        {"ir", kIngressi + "/1", kRele + "/13", [&] { e.Option1_Click(2); }},
        {"ir event", kRele + "/9", kRele + "/13", [&] { e.Option1_Click(1); }},
        {"limit", kIngressi + "/3", kRele + "/14", [&] { e.Option1_Click(1); }},
        {"virtual 6", kIngressi + "/1", kRele + "/15", [&] { e.Option1_Click(6); }},
        {"virtual 7", kIngressi + "/1", kRele + "/15", [&] { e.Option1_Click(7); }},
        {"virtual analog", kIngressi + "/3", kRele + "/15", [&] { e.Option1_Click(4); }},
        {"old dimmer 1", kIngressi + "/1", "0G0765/9", [&] { e.Option3_MouseUp(2); e.Option1_Click(2); }},
        {"old dimmer 2", kIngressi + "/1", "0G0765/10", [&] { e.Option1_Click(2); }},
        {"old dimmer 2 analog", kIngressi + "/3", "0G0765/10", [&] { e.Option1_Click(1); }},
        {"old dimmer 2 event", kRele + "/9", "0G0765/10", [&] { e.Option1_Click(8); }},
    };
    // Replacing gives the rows new IDs: the rest must stay as it was.
    const auto senzaId = [](QStringList righe) {
        for (QString& r : righe) r = r.section(QLatin1Char('|'), 1);
        return righe;
    };
    for (const Risalvataggio& c : casi) {
        SCOPED_TRACE(c.nome);
        riapri();
        coppia(c.tx, c.rx);
        c.via();
        editor.Image7_Click();
        const QStringList primo = aggiunti();
        ASSERT_FALSE(primo.isEmpty());
        riapri();
        coppia(c.tx, c.rx);
        c.via();
        dialoghi.answerNext(platform::vbYes);
        editor.Image7_Click();
        EXPECT_EQ(senzaId(aggiunti()), senzaId(primo));
        togliAggiunti();
    }
}

} // namespace
