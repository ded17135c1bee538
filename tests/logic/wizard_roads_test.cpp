// The wizards' kind and the shared current-link record along the roads an installer takes
// between the home window's wizard icons, the wizards and the link editor. Each road is taken
// twice on a fresh project: once straight, once with another window's step in the middle (an
// icon of another kind clicked, a wizard writing while the link editor waits to save, a scenario
// reopened on its outputs while the link editor's time is being typed). Every
// table of both files must come out the same: the step in the middle changes nothing of what
// either window writes.

#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "project/module_save.h"
#include "store/project_db.h"
#include "project/project_files.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "logic/shutter_steps.h"
#include "logic/stored_module.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using linkeditor::Form9;
using logic::SCENARI;
using logic::TAPP;
using platform::Loaded;

// What the installer does, on the project "Villa" made from the start window: a KX11 module and
// a KX71 module for the shutter wizard, a relay module whose outputs 1 to 4 are named (5 to 8 free
// to host a scenario), and a push button and a newer relay output that have no link yet, for the
// link editor.
struct Installatore {
    testsupport::DialogRecorder dialogs;
    QString file;

    void progettoNuovo() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
        ASSERT_NE(testsupport::newProjectFromStartWindow(QStringLiteral("Villa")), nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        modulo(QStringLiteral("00A111"), QStringLiteral("Studio"));
        modulo(QStringLiteral("00A271"), QStringLiteral("Cucina"));
        modulo(QStringLiteral("00B111"), QStringLiteral("Quadro"));
        modulo(QStringLiteral("00C211"), QStringLiteral("Scala"));
        modulo(QStringLiteral("00D371"), QStringLiteral("Forno"));
        esegui("UPDATE nick SET nick = 'Luce ' || campo WHERE codice = '00B111' AND campo IN ('9', '10', '11', '12')");
        esegui("UPDATE nick SET nick = '' WHERE codice = '00B111' AND campo IN ('13', '14', '15', '16')");
        esegui("UPDATE nick SET nick = 'Pulsante scala' WHERE codice = '00C211' AND campo = '1'");
        esegui("UPDATE nick SET nick = 'Luce forno' WHERE codice = '00D371' AND campo = '9'");
        esegui("UPDATE attive SET Modificato = ''");
        dialogs.clear();
    }
    QStringList messaggi() const {
        QStringList m;
        for (const auto& s : dialogs.messages()) m << s.prompt;
        return m;
    }

    // --- The home window ---
    void icona(const char* nome) {
        shell::Form3* home = Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
        clic(home->control(QLatin1String(nome)));
        testsupport::processEvents();
    }

    // --- The scenario and path wizard ---
    // Opened from its icon, a name typed, on to the list of outputs.
    void nuovoOggetto(const char* iconaWizard, const char* nome) {
        icona(iconaWizard);
        SCENARI* s = Loaded<SCENARI>();
        ASSERT_NE(s, nullptr);
        testsupport::typeText(s->control(QStringLiteral("Text3")), QString::fromLatin1(nome));
        clic(s->control(QStringLiteral("Command_AVANTI")));
    }
    // The box of column `colonna` ("Check3" ON, "Check2" OFF) on the row of output `uscita`.
    void spunta(const char* colonna, const char* uscita) {
        SCENARI* s = Loaded<SCENARI>();
        ASSERT_NE(s, nullptr);
        for (int i = 1; i <= s->righe(); ++i) {
            if (s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i))->text() != QLatin1String(uscita)) continue;
            casella(s->control(QStringLiteral("%1(%2)").arg(QLatin1String(colonna)).arg(i)));
            return;
        }
        ADD_FAILURE() << "no row " << uscita;
    }
    void salvaOggetto() { clic(Loaded<SCENARI>()->control(QStringLiteral("Command_AVANTI"))); }
    // The same button in step 1: on to the outputs.
    void avantiOggetto() { salvaOggetto(); }
    // A name typed in step 1, over what the box held.
    void nome(const char* nome) {
        auto* box = Loaded<SCENARI>()->control<QLineEdit>(QStringLiteral("Text3"));
        ASSERT_NE(box, nullptr);
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, QString::fromLatin1(nome));
    }
    // Step 1's list of objects of the window's kind.
    QStringList elenco() const {
        QStringList voci;
        auto* l = Loaded<SCENARI>()->control<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; l && i < l->count(); ++i) voci << l->item(i)->text();
        return voci;
    }
    // Step 2's rows, every page: the names of the outputs and virtual inputs offered.
    QStringList righeFase2() const {
        QStringList voci;
        SCENARI* s = Loaded<SCENARI>();
        for (int i = 1; s && i <= s->righe(); ++i) voci << s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i))->text();
        return voci;
    }
    // Scenario "Cena": light 9 on, light 10 off, saved.
    void cena() {
        nuovoOggetto("ImageA5", "Cena");
        spunta("Check3", "Luce 9");
        spunta("Check2", "Luce 10");
        salvaOggetto();
    }
    void scegliPrimoOggetto() {
        auto* l = Loaded<SCENARI>()->control<QListWidget>(QStringLiteral("List1"));
        ASSERT_GT(l->count(), 0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    }
    void cancellaOggetto() { clic(Loaded<SCENARI>()->control(QStringLiteral("Command_CANCELLA"))); }

    // --- The roller-shutter wizard ---
    // Opened from its icon, on to its list, module `codice` ticked.
    void tapparelle(const char* iconaWizard, const char* codice) {
        icona(iconaWizard);
        TAPP* t = Loaded<TAPP>();
        ASSERT_NE(t, nullptr);
        avanti(1);
        const int riga = logictest::rigaTapparelle(t, QStringLiteral("Cod  ") + QLatin1String(codice));
        ASSERT_GE(riga, 1) << "no module " << codice << " listed";
        casella(t->control(QStringLiteral("Check_T(%1)").arg(riga)));
    }
    void avanti(int volte) { logictest::avantiTapparelle(volte); }

    // Scenario `nome` with output `uscita` ON, saved: the window is back at step 1, left open.
    void scenarioAcceso(const char* nome, const char* uscita) {
        nuovoOggetto("ImageA5", nome);
        spunta("Check3", uscita);
        salvaOggetto();
    }
    // The first object of the list reopened on its outputs, as the installer clicks it.
    void riapriPrimoOggetto() {
        scegliPrimoOggetto();
        avantiOggetto();
    }

    // --- The link editor ---
    // Opened from the home window, the push button and a receiving point (the newer relay output
    // unless told) picked, way 2 chosen.
    void editorSullaCoppia(const char* codice = "00D371", const char* campo = "9") {
        icona("Image7");
        Form9* f = Loaded<Form9>();
        ASSERT_NE(f, nullptr);
        testsupport::pickPoint(f, "Combo_COMANDI", links::PUNTI_TRASMITTENTI, idPunto("00C211", "1"));
        testsupport::pickPoint(f, "Combo_UTILIZZATORI", links::PUNTI_UTILIZZATORI, idPunto(codice, campo));
        auto* via = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
        ASSERT_TRUE(via && via->isVisible());
        QTest::mouseClick(via, Qt::LeftButton, {}, QPoint(5, via->height() / 2));
    }
    void salvaEditor() { clic(Loaded<Form9>()->control(QStringLiteral("Image7"))); }
    // The push button linked to point `campo` of module `codice` in the link editor (opened from
    // the home window when it is not open), way 2, saved.
    void tastoSulPunto(const char* codice, const char* campo) { collega("00C211", "1", codice, campo, 2); }
    // Point `campoTx` of module `codiceTx` linked to point `campoRx` of `codiceRx` in the link
    // editor (opened from the home window when it is not open), way `via` (0: the first one
    // offered), saved.
    void collega(const char* codiceTx, const char* campoTx, const char* codiceRx, const char* campoRx, int via = 0) {
        if (!Loaded<Form9>()) icona("Image7");
        Form9* f = Loaded<Form9>();
        ASSERT_NE(f, nullptr);
        testsupport::pickPoint(f, "Combo_COMANDI", links::PUNTI_TRASMITTENTI, idPunto(codiceTx, campoTx));
        testsupport::pickPoint(f, "Combo_UTILIZZATORI", links::PUNTI_UTILIZZATORI, idPunto(codiceRx, campoRx));
        QRadioButton* scelta = nullptr;
        for (int j = via ? via : 1; j <= (via ? via : 9) && !scelta; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (o && o->isVisible()) scelta = o;
        }
        ASSERT_NE(scelta, nullptr) << "no way offered";
        QTest::mouseClick(scelta, Qt::LeftButton, {}, QPoint(5, scelta->height() / 2));
        salvaEditor();
    }
    // The seconds of the link's activation time, typed over what the box held.
    void secondiAttivazione(const char* secondi) {
        auto* box = Loaded<Form9>()->control<QLineEdit>(QStringLiteral("Text3(0)"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, QString::fromLatin1(secondi));
    }

    static void esegui(const char* sql) { store::DB_PROGETTO.Execute(QString::fromLatin1(sql)); }

private:
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void casella(QWidget* c) { logictest::spunta(c); }
    static void modulo(const QString& code, const QString& nome) { logictest::moduloSalvato(code, nome); }
    QString idPunto(const char* codice, const char* campo) const {
        const QStringList id = testsupport::queryRows(file, QStringLiteral("SELECT ID FROM nick WHERE codice = ? AND campo = ?"),
                                                      {QLatin1String(codice), QLatin1String(campo)});
        return id.value(0);
    }
};

struct Strada {
    const char* nome;
    void (*diritta)(Installatore&);
    void (*conPassoInMezzo)(Installatore&);
    // What the straight road stored, by one query: the road did write what it is about.
    const char* prova;
    QStringList scritto;
    // An icon of another kind of an open wizard: the wizard named as under its icon, then the
    // one clicked, in the message that asks to finish it first; empty on the other roads.
    const char* aperto = "";
    const char* cliccato = "";
};
void PrintTo(const Strada& s, std::ostream* os) { *os << s.nome; }

// The wizard object with its kind and the wizard action of each of its links.
constexpr const char* kOggetto =
    "SELECT w.nome || '|' || w.ris3 || '|' || group_concat(a.opzione_wizard) FROM wizz w JOIN associazioni a ON a.num_wizard = w.ID";
// The links by wizard group (none: made outside any wizard group).
constexpr const char* kGruppi = "SELECT coalesce(nullif(num_wizard, ''), 'none') || ':' || count(*) FROM associazioni GROUP BY num_wizard ORDER BY num_wizard";
// The link editor's link: its receiving point, its activation time (high, low byte) and its
// programming strings (a newer module's carries the time in PROG2: 0064 is 100 tenths).
constexpr const char* kTempoDelLink =
    "SELECT identificativoRX || '|' || tempo_on1 || '|' || tempo_on2 || '|' || PROG1 || '|' || PROG2 FROM associazioni WHERE identificativoTX = '00C211/1'";
constexpr const char* kCollegamenti = "SELECT identificativoTX || '>' || identificativoRX FROM associazioni ORDER BY ID";

const Strada kStrade[] = {
    // The paths icon brings back the scenario window half filled.
    {"AScenarioSavedAfterThePathsIcon",
     [](Installatore& io) { io.cena(); },
     [](Installatore& io) {
         io.nuovoOggetto("ImageA5", "Cena");
         io.spunta("Check3", "Luce 9");
         io.spunta("Check2", "Luce 10");
         io.icona("ImageA6");
         io.salvaOggetto();
     },
     kOggetto,
     {"Cena|SCENARI|2,1"},
     "Scenari",
     "Percorsi"},
    // The shutter wizard opened beside a scenario half filled.
    {"AScenarioSavedAfterTheShutterIcon",
     [](Installatore& io) { io.cena(); },
     [](Installatore& io) {
         io.nuovoOggetto("ImageA5", "Cena");
         io.spunta("Check3", "Luce 9");
         io.spunta("Check2", "Luce 10");
         io.icona("ImageA1");
         io.salvaOggetto();
     },
     kOggetto,
     {"Cena|SCENARI|2,1"}},
    {"APathSavedAfterTheScenarioIcon",
     [](Installatore& io) {
         io.nuovoOggetto("ImageA6", "Corridoio");
         io.spunta("Check3", "Luce 9");
         io.spunta("Check3", "Luce 10");
         io.salvaOggetto();
     },
     [](Installatore& io) {
         io.nuovoOggetto("ImageA6", "Corridoio");
         io.spunta("Check3", "Luce 9");
         io.spunta("Check3", "Luce 10");
         io.icona("ImageA5");
         io.salvaOggetto();
     },
     kOggetto,
     {"Corridoio|PERCORSI|2,2"},
     "Percorsi",
     "Scenari"},
    // The KX71 icon brings back the shutter wizard listing KX11 modules.
    {"Kx11ShuttersGeneratedAfterTheKx71Icon",
     [](Installatore& io) {
         io.tapparelle("ImageA1", "00A111");
         io.avanti(3);
     },
     [](Installatore& io) {
         io.tapparelle("ImageA1", "00A111");
         io.icona("Image15");
         io.avanti(3);
     },
     kGruppi,
     {"none:12"},
     "Tapparelle KX11",
     "Tapparelle KX71"},
    {"Kx71ShuttersGeneratedAfterTheScenarioIcon",
     [](Installatore& io) {
         io.tapparelle("Image15", "00A271");
         io.avanti(3);
     },
     [](Installatore& io) {
         io.tapparelle("Image15", "00A271");
         io.icona("ImageA5");
         io.avanti(3);
     },
     kGruppi,
     {"TA:10"}},
    // The link editor, its pair picked, waits to save while a wizard writes.
    {"ALinkSavedAfterAScenarioSave",
     [](Installatore& io) {
         io.cena();
         io.editorSullaCoppia();
         io.salvaEditor();
     },
     [](Installatore& io) {
         io.nuovoOggetto("ImageA5", "Cena");
         io.spunta("Check3", "Luce 9");
         io.spunta("Check2", "Luce 10");
         io.editorSullaCoppia();
         io.salvaOggetto();
         io.salvaEditor();
     },
     kCollegamenti,
     {"00B111/21>00B111/1", "00B111/21>00B111/2", "00C211/1>00D371/1"}},
    {"ALinkSavedAfterAScenarioDelete",
     [](Installatore& io) {
         io.cena();
         io.scegliPrimoOggetto();
         io.cancellaOggetto();
         io.editorSullaCoppia();
         io.salvaEditor();
     },
     [](Installatore& io) {
         io.cena();
         io.scegliPrimoOggetto();
         io.editorSullaCoppia();
         io.cancellaOggetto();
         io.salvaEditor();
     },
     kCollegamenti,
     {"00C211/1>00D371/1"}},
    {"ALinkSavedAfterAShutterGeneration",
     [](Installatore& io) {
         io.tapparelle("Image15", "00A271");
         io.avanti(3);
         io.editorSullaCoppia();
         io.salvaEditor();
     },
     [](Installatore& io) {
         io.tapparelle("Image15", "00A271");
         io.avanti(2);
         io.editorSullaCoppia();
         io.avanti(1);
         io.salvaEditor();
     },
     kGruppi,
     {"none:1", "TA:10"}},
    // The link editor counts its time boxes on its receiving point's scale, whatever scale the
    // scenario window beside it reads a reopened scenario's links on: 10 seconds are 100 tenths
    // on a newer relay output, and 10 seconds on an older one.
    {"ATimeTypedForANewerOutputBesideAnOlderOnesScenario",
     [](Installatore& io) {
         io.scenarioAcceso("Sera", "Luce 9");
         io.editorSullaCoppia();
         io.secondiAttivazione("10");
         io.salvaEditor();
     },
     [](Installatore& io) {
         io.scenarioAcceso("Sera", "Luce 9");
         io.editorSullaCoppia();
         io.riapriPrimoOggetto();
         io.secondiAttivazione("10");
         io.salvaEditor();
     },
     kTempoDelLink,
     {"00D371/1|0|100|_00D300C20101E000000000000000FB08010001|_00D30064000000000000000000000000000001"}},
    {"ATimeTypedForAnOlderOutputBesideANewerOnesScenario",
     [](Installatore& io) {
         io.scenarioAcceso("Sera", "Luce forno");
         io.editorSullaCoppia("00B111", "12");
         io.secondiAttivazione("10");
         io.salvaEditor();
     },
     [](Installatore& io) {
         io.scenarioAcceso("Sera", "Luce forno");
         io.editorSullaCoppia("00B111", "12");
         io.riapriPrimoOggetto();
         io.secondiAttivazione("10");
         io.salvaEditor();
     },
     kTempoDelLink,
     {"00B111/4|0|10|00B101400C2000A00000300FB0800000000|"}},
};

class StradeDeiWizard : public ::testing::TestWithParam<Strada> {
protected:
    void TearDown() override {
        links::setConfermaWizz({});
        testsupport::resetRunState();
    }
};

TEST_P(StradeDeiWizard, TheStepInTheMiddleChangesNothingThatIsWritten) {
    const Strada& strada = GetParam();
    Installatore io;
    io.progettoNuovo();
    strada.diritta(io);
    ASSERT_EQ(testsupport::queryRows(io.file, QString::fromLatin1(strada.prova)), strada.scritto);
    const QMap<QString, QStringList> attese = testsupport::tablesOf(io.file);
    const QStringList messaggiAttesi = io.messaggi();

    io.progettoNuovo();
    strada.conPassoInMezzo(io);
    const QMap<QString, QStringList> scritte = testsupport::tablesOf(io.file);
    EXPECT_EQ(scritte.keys(), attese.keys());
    for (const QString& tabella : attese.keys()) EXPECT_EQ(scritte.value(tabella), attese.value(tabella)) << tabella.toStdString();
    QStringList messaggi = messaggiAttesi;
    if (*strada.aperto)
        messaggi << store::TESTO_EXTRA(store::EXTRA_WIZ_ALTRO_TIPO_APERTO).arg(QString::fromLatin1(strada.aperto),
                                                                                QString::fromLatin1(strada.cliccato));
    EXPECT_EQ(io.messaggi(), messaggi);
}

INSTANTIATE_TEST_SUITE_P(Strade, StradeDeiWizard, ::testing::ValuesIn(kStrade),
                         [](const ::testing::TestParamInfo<Strada>& info) { return std::string(info.param.nome); });

// The scenario and path window keeps the kind it was loaded on after the shutter icon, which
// hands the shutter kind over to the shutter wizard beside it: what the window shows next (its
// list of scenarios after a second one is saved; a path's outputs in step 2) is what the same
// road shows without the icon. A named virtual input of the KX71 module is offered to scenarios
// only.
TEST_F(StradeDeiWizard, TheScenarioWindowKeepsItsKindAfterTheShutterIcon) {
    const struct Caso {
        const char* nome;
        const char* iconaWizard;
        // The road once the window is open and a name typed, up to what it shows.
        QStringList (*mostrato)(Installatore&, bool icona);
        QStringList atteso;  // entries that show, or (esclude) that must not
        bool esclude;
    } casi[] = {
        {"the scenario list after a second scenario",
         "ImageA5",
         [](Installatore& io, bool icona) {
             io.avantiOggetto();
             io.spunta("Check3", "Luce 9");
             io.salvaOggetto();
             if (icona) io.icona("ImageA1");
             io.nome("Pranzo");
             io.avantiOggetto();
             io.spunta("Check3", "Luce 10");
             io.salvaOggetto();
             return io.elenco();
         },
         {"Cena", "Pranzo"},
         false},
        {"a scenario's outputs in step 2",
         "ImageA5",
         [](Installatore& io, bool icona) {
             if (icona) io.icona("ImageA1");
             io.avantiOggetto();
             return io.righeFase2();
         },
         {"Virtuale notte"},
         false},
        {"a path's outputs in step 2",
         "ImageA6",
         [](Installatore& io, bool icona) {
             if (icona) io.icona("ImageA1");
             io.avantiOggetto();
             return io.righeFase2();
         },
         {"Virtuale notte"},
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList mostrati[2];
        for (const bool icona : {false, true}) {
            Installatore io;
            io.progettoNuovo();
            io.esegui("UPDATE nick SET nick = 'Virtuale notte' WHERE codice = '00D371' AND campo = '33' AND tipologia = 'I_VIRT'");
            io.icona(c.iconaWizard);
            ASSERT_NE(Loaded<SCENARI>(), nullptr);
            io.nome("Cena");
            mostrati[icona] = c.mostrato(io, icona);
            if (icona) {
                EXPECT_NE(Loaded<TAPP>(), nullptr) << "the shutter wizard opened beside";
            }
            testsupport::resetRunState();
        }
        EXPECT_EQ(mostrati[1], mostrati[0]);
        for (const QString& voce : c.atteso) EXPECT_EQ(mostrati[1].contains(voce), !c.esclude) << voce.toStdString();
    }
}

// A scenario deleted in the wizard takes with it the link a push button was given to its host
// point in the link editor, and the link the installer made from its virtual input (point 13
// commanding as 21): the point is free again and the next scenario takes it, so a link left there
// would have the button run a scenario it was never linked to, or the next scenario drive what
// this one drove. The installer's own links on the host module (a wall switch to one of its
// outputs) stay. The installer is told how many links went besides the scenario's own. Taken
// with the wizard idle while the button is linked, and with the wizard holding the scenario
// chosen (its list read before the link was made).
TEST_F(StradeDeiWizard, ADeletedScenarioTakesTheLinksMadeToItsPoint) {
    const struct Caso {
        const char* nome;
        void (*strada)(Installatore&);
    } casi[] = {
        {"the button linked, then the scenario chosen and deleted",
         [](Installatore& io) {
             io.tastoSulPunto("00B111", "13");
             io.scegliPrimoOggetto();
             io.cancellaOggetto();
         }},
        {"the scenario chosen, the button linked beside, the scenario deleted",
         [](Installatore& io) {
             io.scegliPrimoOggetto();
             io.tastoSulPunto("00B111", "13");
             io.cancellaOggetto();
         }},
    };
    QMap<QString, QStringList> prime;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Installatore io;
        io.progettoNuovo();
        QStringList conferme;
        links::setConfermaWizz([&conferme](const links::ConfermaPopup& p) { conferme << p.messaggio.trimmed(); });
        io.nuovoOggetto("ImageA5", "Sera");
        io.spunta("Check3", "Luce 9");
        io.salvaOggetto();
        ASSERT_EQ(testsupport::queryRows(io.file, QStringLiteral("SELECT nick FROM nick WHERE codice = '00B111' AND campo = '13'")),
                  QStringList{"Sera"});
        // A link leaving Sera's virtual input to the oven's light (the link editor offers the
        // point's event only once a link it receives makes it send one: stored here as the editor
        // stores it), and a wall switch on the host module's own output 11, made in the link editor.
        io.esegui("INSERT INTO associazioni (ID, PROG, identificativoTX, IN_TX, identificativoRX, OUT_RX, num_wizard) "
                  "SELECT max(ID) + 1, '', '00B111/21', '21', '00D371/1', '1', '' FROM associazioni");
        io.esegui("UPDATE nick SET nick = 'Interruttore' WHERE codice = '00B111' AND campo = '1'");
        io.collega("00B111", "1", "00B111", "11");
        ASSERT_EQ(testsupport::queryRows(io.file, QString::fromLatin1(kCollegamenti)),
                  (QStringList{"00B111/21>00B111/1", "00B111/21>00D371/1", "00B111/1>00B111/3"}));
        c.strada(io);
        io.nome("Notte");
        io.avantiOggetto();
        io.spunta("Check3", "Luce 10");
        io.salvaOggetto();
        // Notte sits on the point Sera had; the button commands nothing any more, nor does Sera's
        // point command the oven's light; the wall switch still drives its light.
        EXPECT_EQ(testsupport::queryRows(io.file, QString::fromLatin1(kCollegamenti)), (QStringList{"00B111/1>00B111/3", "00B111/21>00B111/2"}));
        EXPECT_EQ(testsupport::queryRows(io.file, QStringLiteral("SELECT nome || ' ' || allocato || '/' || ris2 || ' ' || stato FROM wizz ORDER BY ID")),
                  (QStringList{"Sera 00B111/5 K", "Notte 00B111/5 "}));
        EXPECT_EQ(conferme, QStringList{store::TESTO_EXTRA(store::EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO).arg(2)});
        EXPECT_EQ(io.messaggi(), QStringList{});
        const QMap<QString, QStringList> tabelle = testsupport::tablesOf(io.file);
        if (prime.isEmpty()) prime = tabelle;
        else EXPECT_EQ(tabelle, prime) << "the step beside changes nothing of what is stored";
        testsupport::resetRunState();
    }
}

} // namespace
