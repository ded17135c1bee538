// A module replaced in its editor takes with it whatever names it: the scenario it hosts and the
// infrared codes it holds. Each road is taken on a fresh project twice: without the replacement,
// and with the module replaced in its editor in the middle. The file the second road leaves is
// the first one's with the module under its new code, the marks for programming apart (the
// replacement sets them); the installer is shown the same, but for the replacement's own word.

#include "infrared/form_ir.h"
#include "infrared/ir_project.h"
#include "infrared/ir_project_fixture.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/stored_module.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/form3.h"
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
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using platform::Loaded;

namespace {

const QString kRisc = QStringLiteral("Imposta t° risca");

// What the installer does, on the project "Casa" made from the start window: relay module 00B111
// with outputs 9 and 10 named (points 13 to 16 free to host a scenario), relay module 00C211 whose
// input 1 is a push button, and infrared emitter 0A0107; the code library in its place.
struct Installatore {
    testsupport::DialogRecorder dialogs;
    QStringList conferme;  // the wizard's popups
    QString file;
    // The home window as it is now: the link editor takes its place and gives it back anew.
    static shell::Form3* home() { return Loaded<shell::Form3>(); }

    void progettoNuovo() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        conferme.clear();
        links::setConfermaWizz([this](const links::ConfermaPopup& p) { conferme << p.messaggio.trimmed(); });
        irtest::creaLibreria({{1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"}});
        ASSERT_NE(testsupport::newProjectFromStartWindow(QStringLiteral("Casa")), nullptr);
        file = store::DB_PROGETTO.path();
        logictest::moduloSalvato(QStringLiteral("00B111"), QStringLiteral("Quadro"));
        logictest::moduloSalvato(QStringLiteral("00C211"), QStringLiteral("Scala"));
        logictest::moduloSalvato(QStringLiteral("0A0107"), QStringLiteral("Soggiorno"));
        esegui("UPDATE nick SET nick = 'Luce ' || campo WHERE codice = '00B111' AND campo IN ('9', '10')");
        esegui("UPDATE nick SET nick = '' WHERE codice = '00B111' AND campo IN ('13', '14', '15', '16')");
        esegui("UPDATE nick SET nick = 'Pulsante scala' WHERE codice = '00C211' AND campo = '1'");
        esegui("UPDATE attive SET Modificato = ''");
        home()->Form_Activate();
        dialogs.clear();
    }
    QStringList messaggi() const {
        QStringList m;
        for (const auto& s : dialogs.messages()) m << s.prompt;
        return m;
    }
    static void esegui(const char* sql) { store::DB_PROGETTO.Execute(QString::fromLatin1(sql)); }

    // --- The module editor ---
    // Module `vecchio` opened from the entry panel and replaced by `nuovo` (with its check code)
    // in its replacement box.
    void sostituisci(const QString& vecchio, const QString& nuovo) {
        ASSERT_TRUE(testsupport::besideAnOpenEditor(home(), vecchio, [nuovo] {
            auto* m = Loaded<moduleeditor::MODULI>();
            ASSERT_NE(m, nullptr);
            QTest::mouseClick(m->control(QStringLiteral("Image1(3)")), Qt::LeftButton);
            testsupport::typeText(m->control(QStringLiteral("Text3")), nuovo + buslink::CODICE_CONTROLLO_SERIALE(nuovo));
        }));
        EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr) << "the editor closes once the module is replaced";
    }

    // --- The scenario wizard, from its home icon ---
    logic::SCENARI* wizard() {
        if (!Loaded<logic::SCENARI>()) QTest::mouseClick(home()->control(QStringLiteral("ImageA5")), Qt::LeftButton);
        return Loaded<logic::SCENARI>();
    }
    void nome(const char* nome) {
        auto* box = wizard()->control<QLineEdit>(QStringLiteral("Text3"));
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, QString::fromLatin1(nome));
    }
    void avanti() { QTest::mouseClick(wizard()->control(QStringLiteral("Command_AVANTI")), Qt::LeftButton); }
    // ON ticked on the row of output `uscita`.
    void acceso(const char* uscita) {
        logic::SCENARI* s = wizard();
        for (int i = 1; i <= s->righe(); ++i) {
            auto* c = s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i));
            if (c->text().trimmed() != QLatin1String(uscita)) continue;
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            return;
        }
        ADD_FAILURE() << "no row " << uscita;
    }
    // A new scenario `nome` with output `uscita` ON, saved; the wizard stays at its step 1.
    void scenario(const char* nomeScenario, const char* uscita) {
        nome(nomeScenario);
        avanti();
        acceso(uscita);
        avanti();
    }
    void scegli(const char* oggetto) {
        auto* lista = wizard()->control<QListWidget>(QStringLiteral("List1"));
        const auto trovati = lista->findItems(QLatin1String(oggetto), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << oggetto;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati.front()).center());
    }
    void cancella() { QTest::mouseClick(wizard()->control(QStringLiteral("Command_CANCELLA")), Qt::LeftButton); }
    void chiudiWizard() {
        if (auto* s = Loaded<logic::SCENARI>()) QTest::mouseClick(s->control(QStringLiteral("Label19")), Qt::LeftButton);
        testsupport::processEvents();
    }

    // --- The link editor, from its home icon ---
    // The push button linked to the point `campo` of the module now on number `numero`, the first
    // way offered, saved; the editor left.
    void tastoSulPunto(const char* numero, const char* campo) {
        linkeditor::Form9* f = testsupport::linkEditorFromHome(home());
        ASSERT_NE(f, nullptr);
        testsupport::pickPoint(f, "Combo_COMANDI", links::PUNTI_TRASMITTENTI, idPunto("00C2", "1"));
        testsupport::pickPoint(f, "Combo_UTILIZZATORI", links::PUNTI_UTILIZZATORI, idPunto(numero, campo));
        auto* via = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
        ASSERT_TRUE(via && via->isVisible());
        QTest::mouseClick(via, Qt::LeftButton, {}, QPoint(5, via->height() / 2));
        QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
        testsupport::processEvents();
        QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);  // back to the home window
        testsupport::processEvents();
    }
    QString idPunto(const char* numero, const char* campo) const {
        const QStringList id = testsupport::queryRows(file, QStringLiteral("SELECT ID FROM nick WHERE substr(codice, 1, 4) = ? AND campo = ?"),
                                                      {QLatin1String(numero), QLatin1String(campo)});
        EXPECT_EQ(id.size(), 1) << numero << "/" << campo;
        return id.value(0, QStringLiteral("<none>"));
    }

    // --- The infrared codes ---
    // Two codes of the library given to the emitter now on number `numero`.
    void codici(const char* numero) {
        infrared::EMETTITORE_CORRENTE = QString::fromLatin1(numero) + QStringLiteral("07");
        irtest::carica({{1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"}});
        EXPECT_EQ(infrared::AGGIUNGI_FUNZIONE(kRisc), 2);
        infrared::CODICI_LIBRERIA.clear();
    }
    // What the infrared window shows for the emitter named "Soggiorno": its functions' names.
    QStringList funzioniMostrate() {
        auto* f = platform::Load<infrared::Form_IR>();
        if (!f) return {QStringLiteral("<no window>")};
        f->show();
        auto* l = f->control<QListWidget>(QStringLiteral("List_EMETTITORI"));
        const auto trovati = l->findItems(QStringLiteral("Soggiorno"), Qt::MatchEndsWith);
        if (trovati.size() != 1) return {QStringLiteral("<no emitter listed>")};
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trovati[0]).center());
        QStringList nomi;
        auto* g = f->control<QTableWidget>(QStringLiteral("MSFlexGrid1"));
        for (int r = 0; r < g->rowCount(); ++r) nomi << (g->item(r, 5) ? g->item(r, 5)->text() : QString());
        f->Unload();
        testsupport::processEvents();
        return nomi;
    }
};

struct Strada {
    const char* nome;
    const char* vecchio;  // the module replaced in the middle, and its new code
    const char* nuovo;
    void (*prima)(Installatore&);
    void (*dopo)(Installatore&);
    // What the road without the replacement stored, by one query: the road did write what it is
    // about; and what it showed at the end.
    const char* prova;
    QStringList scritto;
    QStringList (*mostrato)(Installatore&);
    QStringList (*visto)();
};
void PrintTo(const Strada& s, std::ostream* os) { *os << s.nome; }

constexpr const char* kCollegamenti = "SELECT identificativoTX || '>' || identificativoRX FROM associazioni ORDER BY ID";

const Strada kStrade[] = {
    // Sera on the module's point 13, a push button linked to that point; Sera deleted, then Notte
    // saved: Notte takes the point Sera had, and the button must not run it.
    {"AScenarioDeletedAfterItsHostWasReplaced", "00B111", "0AB111",
     [](Installatore& io) {
         io.scenario("Sera", "Luce 9");
         io.chiudiWizard();
         io.tastoSulPunto("00B1", "13");
     },
     [](Installatore& io) {
         io.scegli("Sera");
         io.cancella();
         io.scenario("Notte", "Luce 10");
         io.chiudiWizard();
     },
     kCollegamenti, {"00B111/21>00B111/2"},
     [](Installatore& io) { return io.conferme; },
     [] { return QStringList{store::TESTO_EXTRA(store::EXTRA_WIZ_COLLEGAMENTI_AL_PUNTO).arg(1)}; }},
    // Sera opened again after its host was replaced, another output ticked, saved.
    {"AScenarioSavedAgainAfterItsHostWasReplaced", "00B111", "0AB111",
     [](Installatore& io) {
         io.scenario("Sera", "Luce 9");
         io.chiudiWizard();
     },
     [](Installatore& io) {
         io.scegli("Sera");
         io.avanti();
         io.acceso("Luce 10");
         io.avanti();
         io.chiudiWizard();
     },
     kCollegamenti, {"00B111/21>00B111/1", "00B111/21>00B111/2"},
     [](Installatore& io) { return QStringList{io.wizard()->control<QListWidget>(QStringLiteral("List1"))->item(0)->text()}; },
     [] { return QStringList{"Sera"}; }},
    // Two codes given to the emitter; the window shows them for the emitter, whatever its code.
    {"InfraredCodesAfterTheirEmitterWasReplaced", "0A0107", "0B0107",
     [](Installatore& io) { io.codici("0A01"); },
     [](Installatore&) {},
     "SELECT CODICE || ' ' || FILTRO FROM MESSAGGI_IR ORDER BY ID", {"0A0107 1", "0A0107 1"},
     [](Installatore& io) { return io.funzioniMostrate(); },
     [] { return QStringList{"22 gradi", "23 gradi"}; }},
};

class SostituzioneDelModulo : public ::testing::TestWithParam<Strada> {
protected:
    void TearDown() override {
        links::setConfermaWizz({});
        infrared::CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }
};

// The file with the marks for programming taken off: every link written and the replacement set
// them, and they are no name of a module.
QMap<QString, QStringList> senzaMarche() {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET PROG = ''"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE logiche_HW SET PROG = ''"));
    return testsupport::tablesOf(store::DB_PROGETTO.path());
}

TEST_P(SostituzioneDelModulo, EverythingThatNamedTheModuleNamesItsNewCode) {
    const Strada& s = GetParam();
    const QString vecchio = QLatin1String(s.vecchio), nuovo = QLatin1String(s.nuovo);

    Installatore io;
    io.progettoNuovo();
    ASSERT_FALSE(HasFatalFailure());
    s.prima(io);
    s.dopo(io);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(testsupport::queryRows(io.file, QString::fromLatin1(s.prova)), s.scritto);
    const QStringList visto = s.mostrato(io);
    EXPECT_EQ(visto, s.visto());
    const QStringList messaggi = io.messaggi();
    QMap<QString, QStringList> attese = senzaMarche();
    for (QStringList& righe : attese) righe.replaceInStrings(vecchio.left(4), nuovo.left(4), Qt::CaseInsensitive);

    io.progettoNuovo();
    s.prima(io);
    io.sostituisci(vecchio, nuovo);
    s.dopo(io);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(s.mostrato(io), visto);
    QStringList detti = io.messaggi();
    EXPECT_EQ(detti.removeAll(store::TESTOL[42]), 1) << "the replacement's own word";
    EXPECT_EQ(detti, messaggi);
    const QMap<QString, QStringList> scritte = senzaMarche();
    EXPECT_EQ(scritte.keys(), attese.keys());
    for (auto t = attese.begin(); t != attese.end(); ++t)
        EXPECT_EQ(scritte.value(t.key()), t.value()) << "table " << t.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Strade, SostituzioneDelModulo, ::testing::ValuesIn(kStrade),
                         [](const ::testing::TestParamInfo<Strada>& info) { return std::string(info.param.nome); });

} // namespace
