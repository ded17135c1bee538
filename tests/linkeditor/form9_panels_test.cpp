// The link editor window's parameter panels end to end, offscreen: opened from the home window,
// a pair picked, a way clicked, its panels set with the mouse and the keyboard, the save icon
// clicked, and the stored row read back column by column; replaces and refusals through the
// window; the jumps to the module editors and to the ladder view.

#include "editor_fixture.h"
#include "linkeditor/form9.h"
#include "logic/plcscenari.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/dialogs.h"
#include "store/module_buffer.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kMessaggi;
using editortest::kRele;
using editortest::kReleNuovo;
using platform::Loaded;

namespace {

const QString kColonne = QStringLiteral(
    "identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, "
    "tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, notee, Solo_se, ora, giorno, settimana, stgiu, stsu, tgiu, tsu, "
    "modo_col, vacc, vspe, vpart, PROG1, PROG2, PROG");

// A virtual regulation point of the newer module, for the stimulus ways.
const QString kVirtuale = kReleNuovo + "/11";
// Relay modules with all their points, inputs 1 to 8 and outputs 1 to 8, as the module editor
// stores them: the conditions panel names its rows from them. One older, one newer.
const QString kCompleto = QStringLiteral("0A1011");
const QString kCompletoNuovo = QStringLiteral("0A1171");

class PanelWindow : public editortest::EditorData {
protected:
    void SetUp() override {
        EditorData::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            project.point({kReleNuovo, "11", "I_VIRT", "Regolatore", {}, "3", "N"});
            for (const QString& m : {kCompleto, kCompletoNuovo}) {
                const QString generazione = m == kCompletoNuovo ? QStringLiteral("N") : QString();
                project.module(m, QStringLiteral("Quadro ") + m);
                for (int k = 1; k <= 16; ++k)
                    project.point({m, QString::number(k), k <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE"),
                                   QStringLiteral("%1 punto %2").arg(m).arg(k), k <= 8 ? QStringLiteral("P") : QString(),
                                   k <= 8 ? QString::number(k) : QString::number(k - 8), generazione});
            }
        });
        home = platform::Load<shell::Form3>();
        home->show();
        QTest::mouseClick(home->control(QStringLiteral("Image7")), Qt::LeftButton);
        platform::waitMs(10);
        f = Loaded<Form9>();
        ASSERT_NE(f, nullptr);
    }
    template <class T = QWidget>
    T* w(const QString& nome) const {
        T* x = f->findChild<T*>(nome);
        EXPECT_NE(x, nullptr) << nome.toStdString();
        return x;
    }
    bool visto(const QString& nome) const { return w(nome)->isVisible(); }
    // Picks the first entry of a point list whose point ID (or, for a message module, whose
    // module code alone) is given, as the installer does.
    void scegli(const char* lista, const QString& puntoId, const QString& modulo) {
        auto* c = w<QComboBox>(QLatin1String(lista));
        const links::CatalogoPunti& cat =
            QLatin1String(lista) == QLatin1String("Combo_COMANDI") ? links::PUNTI_TRASMITTENTI : links::PUNTI_UTILIZZATORI;
        int i = -1;
        for (int k = cat.size() - 1; k >= 0; --k)
            if ((puntoId.isEmpty() || cat(0, k) == puntoId) && cat(6, k) == modulo) i = k;
        ASSERT_GE(i, 0) << lista << " " << puntoId.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void coppia(const QString& tx, const QString& rx) {
        scegli("Combo_COMANDI", project.pointId(tx), tx.left(6));
        scegli("Combo_UTILIZZATORI", project.pointId(rx), rx.left(6));
    }
    void clicca(const QString& nome) {
        QWidget* x = w(nome);
        ASSERT_TRUE(x->isVisible()) << nome.toStdString();
        QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(5, x->height() / 2));
    }
    void via(int n) { clicca(QStringLiteral("Option1(%1)").arg(n)); }
    void salva() { QTest::mouseClick(w(QStringLiteral("Image7")), Qt::LeftButton); }
    void scrivi(const QString& nome, const QString& testo) {
        auto* t = w<QLineEdit>(nome);
        t->selectAll();
        testsupport::typeText(t, testo);
    }
    QStringList riga() const { return rows(QStringLiteral("Select %1 From associazioni").arg(kColonne)); }
    static void foto(QWidget* x, const char* nome) {
        const QString path = QDir::currentPath() + QLatin1Char('/') + QLatin1String(nome);
        EXPECT_TRUE(x->grab().save(path)) << path.toStdString();
    }
    shell::Form3* home = nullptr;
    Form9* f = nullptr;
};

// The events, conditions and blink panels of a relay way, set in the window, reach the row.
// Both receivers: input 1 of 0A01 (push button "P", event 1) commands output 1 with way 1 of
// family MONOSTABILE (on 251, off 9); the events panel opens proposing both events (ON value
// 251 into modo_col, OFF value 9 into vacc) and the installer keeps ON only; output 2 of the
// receiver is ticked as "only if on".
//
// Older receiver 0A10 (type 11, standard layout):
//   modo_ 00001010 + "1": flag 5 event on ON, flag 7 retriggerable (Label13 untouched), no
//   polarity (Option200 stays); Solo_se: the 24 codes, condition 2 = "1"; settimana: Check9
//   ticked gives character 1; times in plain seconds: 1 s typed, so tempo_on2 "1"; ora empty;
//   no blink bytes; PROG2 empty.
//   PROG1 = 0A10 | 01 | 1 | 0A01 | 00 01 00 00 | 0A | 02 (condition 2 = bit 1) | FB | 09 |
//           00 00 | 00 | 80.
// Newer receiver 0A11 (type 71, extended layout):
//   modo_ 00001000 + "1" (no flag 7 on newer modules); settimana 111: the three retrigger
//   marks; 7 tenths on the extended scale = count 7; ora "0"; blink "LAMPEGGIO BASE" left
//   open and applied by the save: every byte 204.
//   PROG1 = _ 0A11 0A01 | 01 | 08 | E0 | 00 | 02 00 00 00 00 00 | FB | 09 | 01 | 00 | 01
//   PROG2 = _ 0A11 | 00 07 00 00 00 00 | CC CC CC CC | FB | 09 | 00 00 00 00 | 01
TEST_F(PanelWindow, RelayPanelsSetInTheWindowReachEveryColumn) {
    struct Caso {
        const char* nome;
        QString rx;
        QString riga;
        const char* foto;
    };
    const Caso casi[] = {
        {"older", kCompleto + "/9",
         "0A1011/1|1|0A0111/1|1|P|000010101|251|9|0|1|0|0|0|0|1|010000000000000000000000||000|10000000|||||251|9|||"
         "0A100110A01000100000A02FB0900000080||Pg",
         "form9_panels_relay_older.png"},
        {"newer", kCompletoNuovo + "/9",
         "0A1171/1|1|0A0111/1|1|P|000010001|251|9|0|7|0|0|0|0|1|010000000000000000000000|0|000|11100000|"
         "204|204|204|204|251|9|||"
         "_0A110A01" "01" "08" "E0" "00" "020000000000" "FB" "09" "01" "00" "01|"
         "_0A11" "000700000000" "CCCCCCCC" "FB" "09" "00000000" "01|Pg",
         "form9_panels_relay_newer.png"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const bool nuovo = c.rx.startsWith(kCompletoNuovo);
        coppia(kIngressi + "/1", c.rx);
        via(1);
        EXPECT_TRUE(visto(QStringLiteral("Frame5")));
        EXPECT_TRUE(visto(QStringLiteral("Frame11")));
        EXPECT_TRUE(visto(QStringLiteral("Frame12")));
        EXPECT_EQ(visto(QStringLiteral("Command_lampeggia")), nuovo);
        EXPECT_EQ(visto(QStringLiteral("Check9")), !nuovo);
        if (nuovo)
            scrivi(QStringLiteral("Text4(0)"), QStringLiteral("7"));
        else
            scrivi(QStringLiteral("Text3(0)"), QStringLiteral("1"));

        clicca(QStringLiteral("Command_eventi"));
        EXPECT_TRUE(visto(QStringLiteral("Frame_eventi")));
        EXPECT_TRUE(w<QCheckBox>(QStringLiteral("Check5"))->isChecked());
        clicca(QStringLiteral("Check5"));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1C"))->text(), QStringLiteral("Genera un evento se cambia stato"));
        EXPECT_EQ(visto(QStringLiteral("Text23A")), nuovo) << "event values of newer relays";
        foto(f, nuovo ? "form9_panels_events_newer.png" : "form9_panels_events_older.png");
        clicca(QStringLiteral("Command_eventi"));
        EXPECT_FALSE(visto(QStringLiteral("Frame_eventi")));

        clicca(QStringLiteral("Command_condizioni"));
        EXPECT_TRUE(visto(QStringLiteral("Frame_condizioni")));
        // Opening one panel closed the other without touching what it applied.
        EXPECT_FALSE(visto(QStringLiteral("Frame_eventi")));
        clicca(QStringLiteral("Check40(2)"));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1B"))->text(), QStringLiteral("Ci sono condizioni per eseguire il comando"));
        foto(f, nuovo ? "form9_panels_conditions_newer.png" : "form9_panels_conditions_older.png");
        clicca(QStringLiteral("Command_condizioni"));
        EXPECT_FALSE(visto(QStringLiteral("Frame_condizioni")));

        if (nuovo) {
            clicca(QStringLiteral("Command_lampeggia"));
            EXPECT_TRUE(visto(QStringLiteral("Frame_lampeggio")));
            clicca(QStringLiteral("Command2"));
        } else {
            clicca(QStringLiteral("Check9"));
        }
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1A"))->text(), QStringLiteral("Con lampeggio"));
        // A filter keystroke shows the controller's state again: what the panels did stays.
        scrivi(QStringLiteral("Text80"), QStringLiteral("zz"));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1A"))->text(), QStringLiteral("Con lampeggio"));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1B"))->text(), QStringLiteral("Ci sono condizioni per eseguire il comando"));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1C"))->text(), QStringLiteral("Genera un evento se cambia stato"));
        EXPECT_EQ(visto(QStringLiteral("Frame_lampeggio")), nuovo);
        w<QLineEdit>(QStringLiteral("Text80"))->clear();
        coppia(kIngressi + "/1", c.rx);
        via(1);
        // Choosing the pair again reset the panels; the installer sets them once more.
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1C"))->text(), QStringLiteral("Evento non generato"));
        EXPECT_FALSE(w<QCheckBox>(QStringLiteral("Check9"))->isChecked());
        if (nuovo)
            scrivi(QStringLiteral("Text4(0)"), QStringLiteral("7"));
        else
            scrivi(QStringLiteral("Text3(0)"), QStringLiteral("1"));
        clicca(QStringLiteral("Command_eventi"));
        clicca(QStringLiteral("Check5"));
        clicca(QStringLiteral("Command_eventi"));
        clicca(QStringLiteral("Command_condizioni"));
        clicca(QStringLiteral("Check40(2)"));
        clicca(QStringLiteral("Command_condizioni"));
        if (nuovo) {
            clicca(QStringLiteral("Command_lampeggia"));
            clicca(QStringLiteral("Command2"));
        } else {
            clicca(QStringLiteral("Check9"));
        }
        foto(f, c.foto);

        salva();
        EXPECT_EQ(riga(), QStringList{c.riga});
        EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
        // After the save the panels are closed and reset for the next link.
        EXPECT_FALSE(visto(QStringLiteral("Frame_lampeggio")));
        EXPECT_FALSE(visto(QStringLiteral("Frame_condizioni")));
        EXPECT_EQ(w<QLabel>(QStringLiteral("Label1A"))->text(), QStringLiteral("Nessun lampeggio"));
    }
}

// Choosing the stored way again restores the summaries and ticks from the row.
TEST_F(PanelWindow, TheStoredWayComesBackWithItsSummaries) {
    coppia(kIngressi + "/1", kRele + "/9");
    via(1);
    clicca(QStringLiteral("Command_eventi"));
    clicca(QStringLiteral("Check6"));  // OFF only
    clicca(QStringLiteral("Command_eventi"));
    clicca(QStringLiteral("Check9"));
    salva();
    ASSERT_EQ(rows(QStringLiteral("Select modo_, settimana From associazioni")), QStringList{"000100101|10000000"});

    coppia(kIngressi + "/1", kRele + "/9");
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("Option1(1)"))->styleSheet().contains(QStringLiteral("rgb(192,64,0)")));
    via(1);
    EXPECT_TRUE(w<QCheckBox>(QStringLiteral("Check9"))->isChecked());
    EXPECT_EQ(w<QLabel>(QStringLiteral("Label1A"))->text(), QStringLiteral("Con lampeggio"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("Label1C"))->text(), QStringLiteral("Genera un evento se cambia stato"));
    EXPECT_TRUE(w<QCheckBox>(QStringLiteral("Check5"))->isChecked());
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("Check6"))->isChecked());
    // Saved again unchanged (Yes to the replace question): the very same row.
    const QStringList prima = riga();
    dialoghi.answerNext(platform::vbYes);
    salva();
    EXPECT_EQ(riga(), prima);
}

// An older indicator keeps its blink pattern in its first time: choosing its stored way again
// shows "Con lampeggio", as the time rows read it.
TEST_F(PanelWindow, AnOlderIndicatorsStoredBlinkIsShown) {
    const int id = project.link(kRele + "/2", kIngressi + "/1", QStringLiteral("000000001"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET on_ = '251', off_ = '9', tempo_on1 = '204', "
                                              "tempo_on2 = '204', tempo_off1 = '0', tempo_off2 = '0', "
                                              "settimana = '00000000' WHERE ID = ?"),
                               {id});
    coppia(kIngressi + "/1", kRele + "/10");
    via(1);
    EXPECT_TRUE(visto(QStringLiteral("Frame12")));
    EXPECT_EQ(w<QLabel>(QStringLiteral("Label1A"))->text(), QStringLiteral("Con lampeggio"));
    // Saved unchanged: the pattern stays where it was.
    dialoghi.answerNext(platform::vbYes);
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select tempo_on1, tempo_on2 From associazioni")), QStringList{"204|204"});
}

// An analog command point on a relay: the threshold graph with its unit list, thresholds typed
// in bytes reach on_ and off_; giorno "001" of the threshold ways.
TEST_F(PanelWindow, ThresholdsTypedOnTheGraphAreTheLinksValues) {
    coppia(kIngressi + "/3", kRele + "/9");
    via(1);
    // The graph takes its unit from the command point; the rows are those of an older relay.
    EXPECT_FALSE(visto(QStringLiteral("Command_lampeggia")));
    EXPECT_TRUE(visto(QStringLiteral("Check9")));
    EXPECT_TRUE(visto(QStringLiteral("Frame1")));
    EXPECT_TRUE(visto(QStringLiteral("Frame17")));
    EXPECT_FALSE(visto(QStringLiteral("Frame8")));
    auto* unita = w<QComboBox>(QStringLiteral("Combo7"));
    unita->setCurrentIndex(0);
    emit unita->activated(0);
    EXPECT_EQ(unita->currentText(), QStringLiteral("Valore del Byte"));
    scrivi(QStringLiteral("Text5"), QStringLiteral("200"));
    scrivi(QStringLiteral("Text6"), QStringLiteral("100"));
    foto(f, "form9_panels_threshold.png");
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select opzione, on_, off_, giorno, substr(modo_, 9) From associazioni")),
              QStringList{"A|200|100|001|1"});
}

// The graph's box of the field ora belongs to the threshold link: a later link of a newer
// module that shows no graph stores ora "0", not what the box kept.
TEST_F(PanelWindow, TheGraphsOraBoxStaysWithItsLink) {
    coppia(kIngressi + "/3", kCompletoNuovo + "/9");
    via(1);
    ASSERT_TRUE(visto(QStringLiteral("Frame17")));
    scrivi(QStringLiteral("Text13"), QStringLiteral("7"));
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX, ora From associazioni")), QStringList{"0A0111/3|7"});
    coppia(kIngressi + "/1", kCompletoNuovo + "/9");
    via(1);
    EXPECT_FALSE(visto(QStringLiteral("Frame17")));
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX, ora, substr(PROG1, 36, 2) From associazioni Order by ID")),
              (QStringList{"0A0111/3|7|07", "0A0111/1|0|00"}));
}

// A stimulus way of a virtual regulation point: the regulation rows by sub-kind, a value set
// with the slider, the seven boxes stored in ora and the six times, giorno "005".
TEST_F(PanelWindow, RegulationValuesSetInThePanelAreStored) {
    // Before any way the rows are as the window was built: all but row 6.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(f->controllore().visibile(QStringLiteral("Riga21(%1)").arg(i))) << i;
    coppia(kIngressi + "/1", kVirtuale);
    via(1);
    ASSERT_TRUE(visto(QStringLiteral("Frame8")));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(visto(QStringLiteral("Text21(%1)").arg(i))) << i;
    EXPECT_EQ(w<QLabel>(QStringLiteral("Label41(0)"))->text(), store::TESTOL[475]);
    // Row 1 picked and moved with the slider to 40.
    QTest::mouseClick(w(QStringLiteral("Text21(1)")), Qt::LeftButton);
    auto* slider = w<QSlider>(QStringLiteral("Slider6"));
    ASSERT_TRUE(slider->isVisible());
    slider->setValue(40);
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("Text12(1)"))->text(), QStringLiteral("40"));
    foto(f, "form9_panels_regulation.png");
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select ora, tempo_on1, tempo_on2, tempo_off1, tempo_off2, tempo_asp1, tempo_asp2, giorno, "
                                  "settimana From associazioni")),
              QStringList{"100|40|10|2|251|30|0|005|00000000"});

    // Way 7 of the same family ("00000011"): only row 0, captioned as a set value.
    coppia(kIngressi + "/1", kVirtuale);
    via(7);
    EXPECT_TRUE(visto(QStringLiteral("Text21(0)")));
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(visto(QStringLiteral("Text21(%1)").arg(i))) << i;
    EXPECT_EQ(w<QLabel>(QStringLiteral("Label41(0)"))->text(), store::TESTOL[481]);
}

// A newer dimmer commanded by a push button: the switch-on value (and, for way "B", its
// seconds) typed in Frame19 go into the first colour channel and so into vacc and vspe;
// giorno is the dimmer way's code.
TEST_F(PanelWindow, TheSwitchOnValueOfADimmerWayIsStored) {
    struct Caso {
        int variatore;
        bool secondi;  // Label29 and Text9(1) shown, time rows hidden
        const char* riga;
    };
    const Caso casi[] = {
        {0, false, "120||000|000000001A"},
        {1, true, "120|5|002|000000001B"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.variatore);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        coppia(kIngressi + "/1", editortest::kDimmer + "/9");
        clicca(QStringLiteral("Option3(%1)").arg(c.variatore));
        via(1);
        ASSERT_TRUE(visto(QStringLiteral("Frame19")));
        EXPECT_EQ(visto(QStringLiteral("Label29")), c.secondi);
        EXPECT_EQ(visto(QStringLiteral("Text9(1)")), c.secondi);
        EXPECT_EQ(visto(QStringLiteral("Frame1")), !c.secondi);
        scrivi(QStringLiteral("Text9(0)"), QStringLiteral("120"));
        if (c.secondi) scrivi(QStringLiteral("Text9(1)"), QStringLiteral("5"));
        salva();
        EXPECT_EQ(rows(QStringLiteral("Select vacc, vspe, giorno, modo_ From associazioni")), QStringList{c.riga});
    }
}

// Replacing through the window: No leaves the file as it was, Yes replaces the one row; a pair
// held by a comparator's level setter is refused and nothing is written.
TEST_F(PanelWindow, ReplaceAndRefusalThroughTheWindow) {
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    project.link(kRele + "/2", kIngressi + "/2", QStringLiteral("01000000R"));
    const QStringList prima = links();

    coppia(kIngressi + "/1", kRele + "/9");
    via(2);
    dialoghi.answerNext(platform::vbNo);
    shell::MESSAGGIO_POPUP.clear();
    salva();
    EXPECT_EQ(links(), prima);
    EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));

    coppia(kIngressi + "/1", kRele + "/9");
    via(2);
    dialoghi.answerNext(platform::vbYes);
    salva();
    EXPECT_EQ(rows(QStringLiteral("Select identificativoRX, identificativoTX, modo_ From associazioni Order by ID")),
              (QStringList{"0B0211/2|0A0111/2|01000000R", "0B0211/1|0A0111/1|000000112"}));
    EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));

    // The level setter's pair.
    const QStringList dopo = links();
    dialoghi.clear();
    shell::MESSAGGIO_POPUP.clear();
    coppia(kIngressi + "/2", kRele + "/10");
    via(1);
    salva();
    EXPECT_EQ(links(), dopo);
    ASSERT_FALSE(dialoghi.messages().isEmpty());
    EXPECT_EQ(dialoghi.messages().last().prompt, store::TESTOL[116]);
    EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
}

// The code labels open the module editor of their module and come back to the editor with
// the chosen points; a message module opens its own editor over the link editor.
TEST_F(PanelWindow, TheCodeLabelsOpenTheModuleEditorsAndComeBack) {
    // An empty code label opens nothing.
    f->Label26_Click(0);
    f->Label26_Click(1);
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_EQ(Loaded<moduleeditor::Form11>(), nullptr);
    EXPECT_TRUE(f->isVisible());

    coppia(kIngressi + "/1", kCompletoNuovo + "/10");
    const int utente = w<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex();
    struct Esito {
        bool moduli = false, form11 = false, nascosto = false;
        QString modulo;
        QColor riga10;  // the focused output row of the module editor
        bool abilitato = true;
    };
    // Each driver looks at the editor opened and closes it as the installer does.
    const auto apri = [&](int indice) {
        Esito e;
        QTimer::singleShot(0, [&] {
            e.nascosto = !f->isVisible();
            e.abilitato = f->isEnabled();
            e.modulo = store::MODULO_CORRENTE;
            e.moduli = Loaded<moduleeditor::MODULI>() != nullptr;
            if (e.moduli)
                if (auto* r = Loaded<moduleeditor::MODULI>()->findChild<QWidget*>(QStringLiteral("Text1(2)")))
                    e.riga10 = r->palette().color(QPalette::Base);
            e.form11 = Loaded<moduleeditor::Form11>() != nullptr;
            // A second click while the editor is up opens nothing.
            f->Label26_Click(indice);
            if (auto* m = Loaded<moduleeditor::MODULI>()) m->Image1_Click(9);
            if (auto* m = Loaded<moduleeditor::Form11>()) m->Image1_Click(2);
        });
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(w(QStringLiteral("Label26(%1)").arg(indice)), Qt::LeftButton);
        return e;
    };
    Esito e = apri(1);
    EXPECT_TRUE(e.moduli);
    EXPECT_TRUE(e.nascosto) << "the link editor hides behind the module editor";
    EXPECT_EQ(e.modulo, kCompletoNuovo);
    EXPECT_EQ(e.riga10, QColor(192, 255, 255)) << "output 2, the module editor's row 10, is focused";
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(w<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), utente);

    e = apri(0);
    EXPECT_TRUE(e.moduli);
    EXPECT_EQ(e.modulo, kIngressi);
    EXPECT_TRUE(f->isVisible());

    // The message module: its point is "0" of the module.
    scegli("Combo_UTILIZZATORI", {}, kMessaggi);
    e = apri(1);
    EXPECT_TRUE(e.form11);
    EXPECT_FALSE(e.nascosto) << "the message editor opens over the link editor";
    EXPECT_FALSE(e.abilitato) << "which takes no click while it waits";
    EXPECT_EQ(e.modulo, kMessaggi);
    EXPECT_EQ(Loaded<moduleeditor::Form11>(), nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
}

// The link editor unloaded while it waits for the module editor (the run ends, another window
// closes it): the click ends without touching the window, and the home window comes back.
TEST_F(PanelWindow, AnEditorUnloadedWhileItWaitsForTheModuleEditor) {
    coppia(kIngressi + "/1", kCompletoNuovo + "/9");
    bool chiuso = false;
    QTimer::singleShot(0, [&] {
        platform::Unload<Form9>();
        if (auto* m = Loaded<moduleeditor::MODULI>()) {
            dialoghi.answerNext(platform::vbYes);
            m->Image1_Click(9);
            chiuso = true;
        }
    });
    QTest::mouseClick(w(QStringLiteral("Label26(1)")), Qt::LeftButton);
    EXPECT_TRUE(chiuso);
    EXPECT_EQ(Loaded<Form9>(), nullptr);
    ASSERT_NE(Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(Loaded<shell::Form3>()->isVisible());
}

// "ANALISI CONNESSIONI" ticked: picking a user point shows the ladder view of that output
// instead of the ways; the service monitor is there beside it.
TEST_F(PanelWindow, TheConnectionAnalysisBoxShowsTheLadderView) {
    EXPECT_TRUE(visto(QStringLiteral("LabelMon")));
    EXPECT_TRUE(w(QStringLiteral("LabelMon"))->isEnabled());
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    clicca(QStringLiteral("Check11"));
    coppia(kIngressi + "/1", kRele + "/9");
    auto* vista = Loaded<logic::PLCSCENARI>();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_FALSE(visto(QStringLiteral("Frame4")));
    platform::Unload<logic::PLCSCENARI>();
    clicca(QStringLiteral("Check11"));
    coppia(kIngressi + "/1", kRele + "/9");
    EXPECT_EQ(Loaded<logic::PLCSCENARI>(), nullptr);
    EXPECT_TRUE(visto(QStringLiteral("Frame4")));
}

} // namespace
