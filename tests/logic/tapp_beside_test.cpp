// The roller-shutter wizard writes, at its last phase, from the module list it read earlier: a
// module deleted or replaced meanwhile, in the editor opened from the entry panel beside it or in
// the editor its own code label opens, must neither come back nor lend its code to another
// module's name. Each road is taken twice on a fresh project: with the other window's step taken
// first and the wizard opened after it, and with the step taken while the wizard is open. The
// files must come out the same, and so must the messages, but for the wizard's word that a
// module of its order changed since it listed it: then nothing of the wizard is written at that
// "Avanti", and the installer ticks again in the list read anew.

#include "buslink/frame.h"
#include "logic/shutter_steps.h"
#include "logic/stored_module.h"
#include "logic/tapp.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "store/loaded_project.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using logic::TAPP;
using platform::Loaded;
using testsupport::Passi;

// What a road does of the other window's work: the module editor on a module, from the entry
// panel, or from the wizard's own code label when the wizard is given.
struct Installatore {
    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
    QStringList righe;  // the wizard's list when the installer last ticked in it

    void progetto(const std::vector<std::pair<const char*, const char*>>& moduli) {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        for (const auto& [codice, nome] : moduli) logictest::moduloSalvato(QLatin1String(codice), QString::fromLatin1(nome));
        dialogs.clear();
    }
    QStringList messaggi() const {
        QStringList m;
        for (const auto& s : dialogs.messages()) m << s.prompt;
        return m;
    }
    // The editor of `codice` opened, `lavoro` done in it; the road returns once it has closed.
    void nellEditor(const QString& codice, TAPP* wizard, const std::function<void(moduleeditor::MODULI*)>& lavoro) {
        Passi passi;
        passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] { lavoro(Loaded<moduleeditor::MODULI>()); })
            // An editor still open (its write refused) goes, so that the opener's wait ends.
            .quando([] { return true; }, [this] {
                testsupport::processEvents();
                if (auto* ed = Loaded<moduleeditor::MODULI>()) {
                    ADD_FAILURE() << "the editor stayed open: " << messaggi().join(QLatin1Char('\n')).toStdString();
                    ed->Unload();
                }
            });
        if (wizard) {
            const int riga = logictest::rigaTapparelle(wizard, codice);
            ASSERT_GE(riga, 1) << codice.toStdString();
            QTest::mouseClick(wizard->control(QStringLiteral("Label1(%1)").arg(riga)), Qt::LeftButton);
        } else {
            // A module past 50 is opened with its check code.
            testsupport::typeModule(home, codice + buslink::CODICE_CONTROLLO_SERIALE(codice));
        }
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();
    }
    void cancella(const QString& codice, TAPP* wizard = nullptr) {
        nellEditor(codice, wizard, [this](moduleeditor::MODULI* ed) {
            dialogs.answerNext(platform::vbYes);
            QTest::mouseClick(ed->control(QStringLiteral("Image1(2)")), Qt::LeftButton);
        });
    }
    void sostituisci(const QString& codice, const QString& nuovo) {
        nellEditor(codice, nullptr, [&nuovo](moduleeditor::MODULI* ed) {
            QTest::mouseClick(ed->control(QStringLiteral("Image1(3)")), Qt::LeftButton);
            testsupport::typeText(ed->control(QStringLiteral("Text3")), nuovo + buslink::CODICE_CONTROLLO_SERIALE(nuovo));
        });
    }
    // The rows of the wizard's list that read one of `nomi`, ticked; what the list showed then,
    // row by row ("name | code"), with the boxes on show.
    void spunta(const QStringList& nomi) {
        TAPP* t = Loaded<TAPP>();
        ASSERT_NE(t, nullptr);
        righe.clear();
        for (int i = 1; i <= t->RIGHE_LISTA; ++i)
            righe << t->control<QCheckBox>(QStringLiteral("Check_T(%1)").arg(i))->text() + QStringLiteral(" | ") +
                         t->control<QLabel>(QStringLiteral("Label1(%1)").arg(i))->text();
        int caselle = 0;
        for (const QCheckBox* c : t->findChildren<QCheckBox*>())
            if (c->isVisible()) ++caselle;
        righe << QStringLiteral("%1 boxes on show").arg(caselle);
        for (const QString& nome : nomi)
            if (const int riga = logictest::rigaTapparelle(t, nome, true); riga > 0)
                logictest::spunta(t->control(QStringLiteral("Check_T(%1)").arg(riga)));
    }
};

struct Strada {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> moduli;  // code, name: the relay modules of the project
    QStringList spunte;                // the rows ticked, by the names they read
    int fase;                          // the wizard's phase where the step is taken beside it
    void (*passo)(Installatore&, TAPP* wizard);  // the wizard null: taken before it opens
    QStringList cambiati;              // the modules the wizard names at its "Avanti" after the step beside
    // What the road stored, by one query: it did write what it is about.
    const char* prova;
    QStringList scritto;
};
void PrintTo(const Strada& s, std::ostream* os) { *os << s.nome; }

// The name of output 1 of each relay module (the shutter's "up" once the wizard wrote it).
constexpr const char* kNomiUscita =
    "SELECT rtrim(codice || ' ' || trim(nick)) FROM nick WHERE campo = '9' AND substr(codice, 5, 1) = '1' ORDER BY codice";

const Strada kStrade[] = {
    {"AModuleOfTheOrderDeletedBesideDoesNotComeBack",
     {{"00B111", "Studio"}, {"00B212", "Camera"}},
     {"Studio", "Camera"},
     3,
     [](Installatore& io, TAPP*) { io.cancella(QStringLiteral("00B212")); },
     {"00B212"},
     kNomiUscita,
     {"00B111 Studio Sale"}},
    {"AModuleOfTheOrderReplacedBesideLeavesItsCodeToTheNewOne",
     {{"00B111", "Studio"}, {"00B212", "Camera"}},
     {"Studio", "Camera"},
     3,
     [](Installatore& io, TAPP*) { io.sostituisci(QStringLiteral("00B212"), QStringLiteral("00B412")); },
     {"00B212"},
     kNomiUscita,
     {"00B111 Studio Sale", "00B412 Camera Sale"}},
    // A module the installer did not tick goes its way: the wizard writes what it was asked to.
    {"AModuleLeftOutOfTheOrderDeletedBesideStopsNothing",
     {{"00B111", "Studio"}, {"00B212", "Camera"}, {"00B311", "Ingresso"}},
     {"Studio", "Camera"},
     3,
     [](Installatore& io, TAPP*) { io.cancella(QStringLiteral("00B311")); },
     {},
     kNomiUscita,
     {"00B111 Studio Sale", "00B212 Camera Sale"}},
    // The wizard's own code label: the rows it shows afterwards are the project's, each name over
    // its own code.
    {"AModuleDeletedThroughTheWizardsCodeLabelTakesItsRowAway",
     {{"00B111", "Studio"}, {"00B212", "Camera"}, {"00B311", "Ingresso"}},
     {"Camera"},
     1,
     [](Installatore& io, TAPP* wizard) { io.cancella(QStringLiteral("00B111"), wizard); },
     {},
     kNomiUscita,
     {"00B212 Camera Sale", "00B311"}},
};

using Tabelle = QMap<QString, QStringList>;

// The rows one file holds and the other lacks, table by table: "+" in `a` only, "-" in `b` only.
std::string differenza(const Tabelle& a, const Tabelle& b) {
    QStringList out;
    QStringList tabelle = a.keys() + b.keys();
    tabelle.removeDuplicates();
    for (const QString& t : tabelle) {
        QStringList righe;
        for (const QString& r : a.value(t))
            if (!b.value(t).contains(r)) righe << QStringLiteral("  + ") + r;
        for (const QString& r : b.value(t))
            if (!a.value(t).contains(r)) righe << QStringLiteral("  - ") + r;
        if (!righe.isEmpty()) out << t + QLatin1Char(':') << righe;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

class TappBeside : public ::testing::TestWithParam<Strada> {
protected:
    void TearDown() override { testsupport::resetRunState(); }

    // The road: the wizard from its icon, the rows ticked, on through its four phases; the other
    // window's step first (`accanto` false) or at the wizard's phase `fase`.
    void road(Installatore& io, const Strada& s, bool accanto) {
        io.progetto(s.moduli);
        if (::testing::Test::HasFatalFailure()) return;
        if (!accanto) s.passo(io, nullptr);
        QTest::mouseClick(io.home->control(QStringLiteral("ImageA1")), Qt::LeftButton);
        TAPP* t = Loaded<TAPP>();
        ASSERT_NE(t, nullptr);
        logictest::avantiTapparelle(1);
        if (accanto && s.fase == 1) s.passo(io, t);
        io.spunta(s.spunte);
        if (!accanto || s.fase != 3) {
            logictest::avantiTapparelle(3);
            return;
        }
        logictest::avantiTapparelle(2);
        ASSERT_EQ(t->FASE_CORRENTE, 3);
        s.passo(io, t);
        const Tabelle dopoIlPasso = testsupport::tablesOf(io.file);
        logictest::avantiTapparelle(1);
        if (s.cambiati.isEmpty()) return;
        const Tabelle dopoAvanti = testsupport::tablesOf(io.file);
        EXPECT_TRUE(dopoAvanti == dopoIlPasso) << "the wizard wrote from the list it read before the step:\n"
                                               << differenza(dopoAvanti, dopoIlPasso);
        // Refused: the list read anew, the installer ticks again and goes on.
        ASSERT_EQ(t->FASE_CORRENTE, 1) << "the wizard is not back at its list";
        io.spunta(s.spunte);
        logictest::avantiTapparelle(3);
    }
};

TEST_P(TappBeside, TheStepBesideChangesNothingThatIsWritten) {
    const Strada& s = GetParam();
    Installatore io;
    road(io, s, false);
    if (HasFatalFailure()) return;
    ASSERT_EQ(testsupport::queryRows(io.file, QString::fromLatin1(s.prova)), s.scritto);
    const Tabelle attese = testsupport::tablesOf(io.file);
    QStringList messaggiAttesi = io.messaggi();

    Installatore accanto;
    road(accanto, s, true);
    if (HasFatalFailure()) return;
    const Tabelle scritte = testsupport::tablesOf(accanto.file);
    // Where the installer last ticked after the step, the list was the project's as it is then.
    if (s.fase == 1 || !s.cambiati.isEmpty()) {
        EXPECT_EQ(accanto.righe, io.righe) << "the list the installer ticked in";
    }
    EXPECT_TRUE(scritte == attese) << "+ with the step beside, - with the step first:\n" << differenza(scritte, attese);
    if (!s.cambiati.isEmpty())
        messaggiAttesi << store::TESTO_EXTRA(store::EXTRA_TAPP_MODULI_CAMBIATI)
                              .arg(s.cambiati.join(QStringLiteral(", ")), store::TESTOL[505].simplified());
    EXPECT_EQ(accanto.messaggi(), messaggiAttesi);
}

INSTANTIATE_TEST_SUITE_P(Strade, TappBeside, ::testing::ValuesIn(kStrade),
                         [](const ::testing::TestParamInfo<Strada>& info) { return std::string(info.param.nome); });

} // namespace
