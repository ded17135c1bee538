// A pick is a read. The link editor reads its two point lists when it opens; another window left
// open beside it (the scenario wizard, the clone window, the shutter wizard's renaming through the
// module editor) may change what an entry stands for before the installer picks it. Each road is
// the installer's, with real clicks: the other window's work begun, the link editor from its home
// icon, then the key "Pulsante scala" and an output picked by the text the list shows, the first
// way offered, the save. Alone, the road stores the link to the point the entry names. With the
// other window's step taken after the lists were read, the entry no longer shows what its row
// holds: nothing is stored, the lists are read again (the entry is gone from them, what the row
// holds now is offered) and the installer is told which entry changed.

#include "climate/clona_piano.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/shutter_steps.h"
#include "logic/stored_module.h"
#include "logic/tapp.h"
#include "platform/form.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Loaded;

const QString kScala = QStringLiteral("00C211");   // the key: input 1 "Pulsante scala"
const QString kQuadro = QStringLiteral("00B111");  // outputs 1 "Luce 9" and 2 "Luce 10"; hosts the scenarios
const QString kClone = QStringLiteral("5A1011");   // a clone of zone 7: output 1 "Luce clone"

class ScelteAccanto : public ::testing::Test {
public:
    void TearDown() override {
        shell::setPopupDriver({});
        links::setConfermaWizz({});
        testsupport::resetRunState();
    }

    void progetto() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
        // The save's word on a pair not picked is a popup that waits to be closed.
        shell::setPopupDriver([](shell::HELP& h) { h.Unload(); });
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        logictest::moduloSalvato(kScala, QStringLiteral("Scala"));
        logictest::moduloSalvato(kQuadro, QStringLiteral("Quadro"));
        logictest::moduloSalvato(kClone, QStringLiteral("Clone"));
        const auto esegui = [](const QString& sql, const platform::Bindings& valori) { store::DB_PROGETTO.Execute(sql, valori); };
        esegui(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '1' THEN 'Pulsante scala' ELSE '' END WHERE codice = ?"), {kScala});
        esegui(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '9' THEN 'Luce 9' WHEN '10' THEN 'Luce 10' ELSE '' END "
                              "WHERE codice = ?"),
               {kQuadro});
        esegui(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '9' THEN 'Luce clone' ELSE '' END WHERE codice = ?"), {kClone});
        esegui(QStringLiteral("UPDATE attive SET ID_clone = '7' WHERE Codice = ?"), {kClone});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        home->Form_Activate();
        dialogs.clear();
    }

    static void clic(QWidget* w, const QString& nome) {
        QWidget* c = w ? w->findChild<QWidget*>(nome) : nullptr;
        ASSERT_NE(c, nullptr) << nome.toStdString();
        QTest::mouseClick(c, Qt::LeftButton);
    }

    // --- The scenario wizard, from its home icon, left open ---
    void apriScenari() {
        clic(home, QStringLiteral("ImageA5"));
        ASSERT_NE(Loaded<logic::SCENARI>(), nullptr);
    }
    // Scenario `nome` with output `uscita` ON, saved in the wizard loaded.
    static void scenario(const QString& nome, const char* uscita) {
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        testsupport::typeText(s->control(QStringLiteral("Text3")), nome);
        clic(s, QStringLiteral("Command_AVANTI"));
        bool spuntato = false;
        for (int i = 1; i <= s->righe() && !spuntato; ++i) {
            auto* c = s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i));
            if (c->text().trimmed() != QLatin1String(uscita)) continue;
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            spuntato = true;
        }
        ASSERT_TRUE(spuntato) << "no row " << uscita;
        clic(s, QStringLiteral("Command_AVANTI"));
        testsupport::processEvents();
    }
    // Scenario `nome` picked in step 1 of the wizard loaded, and deleted.
    static void cancellaScenario(const QString& nome) {
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        auto* lista = s->control<QListWidget>(QStringLiteral("List1"));
        const auto trovati = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati.front()).center());
        clic(s, QStringLiteral("Command_CANCELLA"));
        testsupport::processEvents();
    }

    // --- The shutter wizard, from its home icon, at its list ---
    void apriTapparelle() {
        clic(home, QStringLiteral("ImageA1"));
        ASSERT_NE(Loaded<logic::TAPP>(), nullptr);
        logictest::avantiTapparelle(1);
    }
    // Module `nome` ticked and the wizard on to its end: its module editor renames the outputs.
    static void tapparelle(const QString& nome) {
        logic::TAPP* t = Loaded<logic::TAPP>();
        ASSERT_NE(t, nullptr);
        const int riga = logictest::rigaTapparelle(t, nome, true);
        ASSERT_GT(riga, 0) << nome.toStdString();
        logictest::spunta(t->control(QStringLiteral("Check_T(%1)").arg(riga)));
        logictest::avantiTapparelle(3);
        testsupport::processEvents();
    }

    // --- The link editor ---
    // The entry of a point list whose text, blanks trimmed, is `testo`; -1 when none.
    static int voce(const links::CatalogoPunti& c, const QString& testo) {
        for (int i = 0; i < c.size(); ++i)
            if (!c[i].intestazione && c[i].testo.trimmed() == testo) return i;
        return -1;
    }
    static void scegli(linkeditor::Form9* f, const char* lista, int indice) {
        auto* c = f->control<QComboBox>(QLatin1String(lista));
        c->setCurrentIndex(indice);
        emit c->activated(indice);
        testsupport::processEvents();
    }
    // The installer's road in the link editor: the key, the output `utente`, the first way
    // offered (none when the pick was refused), the save.
    static void collega(linkeditor::Form9* f, const QString& utente) {
        const int c = voce(links::PUNTI_TRASMITTENTI, QStringLiteral("Pulsante scala"));
        ASSERT_GE(c, 0);
        scegli(f, "Combo_COMANDI", c);
        const int u = voce(links::PUNTI_UTILIZZATORI, utente);
        ASSERT_GE(u, 0) << utente.toStdString();
        scegli(f, "Combo_UTILIZZATORI", u);
        if (!Loaded<linkeditor::Form9>()) return;
        for (int j = 1; j <= 9; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            break;
        }
        clic(f, QStringLiteral("Image7"));
        testsupport::processEvents();
    }

    QStringList mostrati() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    QStringList collegamentiDelTasto() const {
        return testsupport::queryRows(file, QStringLiteral("SELECT identificativoTX || ' > ' || identificativoRX FROM associazioni "
                                                           "WHERE identificativoTX = ? ORDER BY ID"),
                                      {kScala + QStringLiteral("/1")});
    }

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

struct Strada {
    const char* nome;
    void (*prima)(ScelteAccanto&);  // the other window's work before the link editor opens
    void (*passo)(ScelteAccanto&);  // its step beside, once the link editor's lists are read
    const char* utente;             // the output picked, by the text the list shows
    QStringList alone;              // the key's links the road alone stores
    const char* riletta;            // what the lists read again offer for the entry's row
};

const Strada kStrade[] = {
    {"the scenario wizard deletes the scenario picked and saves another on its point",
     [](ScelteAccanto& io) {
         io.apriScenari();
         io.scenario(QStringLiteral("Sera"), "Luce 9");
     },
     [](ScelteAccanto& io) {
         io.cancellaScenario(QStringLiteral("Sera"));
         io.scenario(QStringLiteral("Notte"), "Luce 10");
     },
     "Sera",
     {"00C211/1 > 00B111/5"},
     "Notte"},
    {"the clone window deletes the cloned zone of the output picked",
     [](ScelteAccanto&) {},
     [](ScelteAccanto&) { ASSERT_TRUE(climate::CANCELLA_ZONA_CLONATA(QStringLiteral("7"))); },
     "Luce clone",
     {"00C211/1 > 5A1011/1"},
     nullptr},
    {"the shutter wizard renames the output picked through the module editor",
     [](ScelteAccanto& io) { io.apriTapparelle(); },
     [](ScelteAccanto& io) { io.tapparelle(QStringLiteral("Quadro")); },
     "Luce 9",
     {"00C211/1 > 00B111/1"},
     "Quadro Sale"},
};

TEST_F(ScelteAccanto, AnEntryChangedBesideSinceTheListsWereReadIsNotPickedAndIsNamed) {
    for (const Strada& s : kStrade) {
        for (const bool accanto : {false, true}) {
            SCOPED_TRACE(std::string(s.nome) + (accanto ? ", beside" : ", alone"));
            progetto();
            if (HasFatalFailure()) return;
            s.prima(*this);
            if (HasFatalFailure()) return;
            linkeditor::Form9* f = testsupport::linkEditorFromHome(home);
            ASSERT_NE(f, nullptr);
            if (accanto) s.passo(*this);
            if (HasFatalFailure()) return;
            const auto prima = testsupport::tablesOf(file);
            dialogs.clear();
            collega(f, QLatin1String(s.utente));
            if (HasFatalFailure()) return;
            ASSERT_EQ(Loaded<linkeditor::Form9>(), f);
            if (!accanto) {
                EXPECT_EQ(collegamentiDelTasto(), s.alone);
                EXPECT_EQ(mostrati(), QStringList{});
            } else {
                EXPECT_TRUE(testsupport::tablesOf(file) == prima) << "the link editor wrote from an entry the file no longer holds";
                EXPECT_EQ(collegamentiDelTasto(), QStringList{});
                EXPECT_EQ(mostrati().value(0),
                          store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(QLatin1String(s.utente), store::TESTOL[25].simplified()));
                // Read again: the entry is gone, what its row holds now is offered, nothing is picked.
                EXPECT_EQ(voce(links::PUNTI_UTILIZZATORI, QLatin1String(s.utente)), -1);
                if (s.riletta) {
                    EXPECT_GE(voce(links::PUNTI_UTILIZZATORI, QLatin1String(s.riletta)), 0) << s.riletta;
                }
                EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), -1);
                EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(), -1);
            }
            f->Unload();
            for (platform::Form* w : std::initializer_list<platform::Form*>{Loaded<logic::SCENARI>(), Loaded<logic::TAPP>()}) {
                if (w) w->Unload();
            }
            testsupport::processEvents();
        }
    }
}

} // namespace
