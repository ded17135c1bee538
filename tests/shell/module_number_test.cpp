// One module per number on every road that adds a module: the bus addresses a module by its
// number alone, so the project never ends with two live modules on one. Each road is walked as
// the installer walks it, from the home window of a real project, the simulated bus peer on a
// pseudo-terminal answering the scan, the identify query and the DALI gateway's count, and the
// real editors saving; afterwards the live modules on the number are read from the file.

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "lighting/dali.h"
#include "linkeditor/form9.h"
#include "moduleeditor/moduli.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/bus_scan.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/merge.h"
#include "shell/module_search.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/schema.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/port_window.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::Loaded;
using store::TESTOL;
using testsupport::BusPeer;

namespace {

class NumeroModulo;

// A road that adds a module, and what the project must hold on the number after it.
struct Strada {
    const char* nome;
    bool tecnico;                              // technician mode (the merge is offered only there)
    std::function<void(NumeroModulo&)> semina;  // the project (and the other project) before the road
    std::function<void(NumeroModulo&)> percorri;
    const char* numero;
    QStringList vivi;                           // live module codes on the number afterwards
    std::function<QString()> detto;             // a message the installer must have been shown (none:
                                                // the editor opened on the number's one module)
};

void PrintTo(const Strada& s, std::ostream* os) { *os << s.nome; }

class NumeroModulo : public ::testing::TestWithParam<Strada> {
public:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        if (GetParam().tecnico) qputenv("YRMA_TECNICO", "1");
        // Made first: making a project closes the one open.
        altro = testsupport::createProjectFile(QStringLiteral("Altro"));
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        // The serial interface found on COM5, as the port window's search finds it.
        ASSERT_TRUE(testsupport::interfacciaTrovata());
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        shell::setTempiScansione({2, 5});
        // The installer in the module editors: each one shown is named when it has no name and
        // saved a moment later; a save the editor refused is left with its exit icon.
        editori.setInterval(10);
        QObject::connect(&editori, &QTimer::timeout, [this] {
            auto* ed = Loaded<moduleeditor::MODULI>();
            if (!ed || !ed->isVisible() || ed == visto.data()) return;
            visto = ed;
            aperti << store::MODULO_CORRENTE;
            if (duranteEditor) duranteEditor();
            QTimer::singleShot(30, [this, ed = QPointer<moduleeditor::MODULI>(ed)] {
                if (!ed) return;
                auto* nome = ed->control<QLineEdit>(QStringLiteral("Text24"));
                if (nome->text().isEmpty()) nome->setText(QStringLiteral("Nuovo"));
                ed->Image1_Click(1);
                if (ed && Loaded<moduleeditor::MODULI>() == ed.data()) {
                    dialogs.answerNext(platform::vbYes);
                    ed->Image1_Click(9);
                }
            });
        });
        editori.start();
        dialogs.clear();
        GetParam().semina(*this);
        home->Form_Activate();  // the lists as the window shows them when it comes back
    }
    void TearDown() override {
        editori.stop();
        shell::setPopupDriver({});
        lighting::DALI::tempi() = {};
        testsupport::resetRunState();
        qunsetenv("YRMA_TECNICO");
        peer.reset();
        testsupport::unmapComPorts();
    }

    // A live module of the open project: points 1..`punti` and its settings row.
    void modulo(const QString& codice, int punti) { scriviModulo(store::DB_PROGETTO, codice, punti); }
    static void scriviModulo(platform::Database& db, const QString& codice, int punti) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT coalesce(max(ID), 0), coalesce(max(0 + n_ins), 0) FROM nick"));
        const int id = rs->Fields(0).toString().toInt();
        const int nIns = std::max(rs->Fields(1).toString().toInt(), 1) + 1;
        for (int p = 1; p <= punti; ++p)
            db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                      "VALUES (?, ?, ?, ?, ?, 'INPUT', 'P', ?)"),
                       {id + p, nIns, codice, QString::number(p), QString::number(p), QStringLiteral("Tasto %1").arg(p)});
        db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, 'Presente')"), {nIns, codice});
    }
    // A module of the other project, the one the merge reads.
    void moduloAltro(const QString& codice, int punti) {
        platform::Database db;
        db.OpenDatabase(altro);
        store::AGGIORNA_TABELLE(db);  // as every open leaves a project
        scriviModulo(db, codice, punti);
        db.Close();
    }
    // The live module codes on a number, as the file holds them.
    QStringList vivi(const QString& numero) {
        return testsupport::queryRows(file,
                                      QStringLiteral("SELECT DISTINCT codice FROM nick WHERE substr(codice,1,4) = ? COLLATE NOCASE "
                                                     "AND upper(substr(codice,5)) <> 'FF' ORDER BY codice"),
                                      {numero});
    }
    QStringList detti() const {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.prompt;
        return l;
    }

    void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Types a module code into the module-entry panel and lets its opening run its course (an
    // editor opened there returns once saved or left).
    void digita(const QString& codice) {
        if (!home->control(QStringLiteral("Frame2"))->isVisible()) clic(home->control(QStringLiteral("Image3")));
        testsupport::typeText(home->control(QStringLiteral("Text3")), codice);
        const QPointer<QTimer> apertura = home->findChild<QTimer*>(QStringLiteral("Timer2"));
        ASSERT_TRUE(platform::waitUntil(20000, [apertura] { return (!apertura || !apertura->isActive()) && shell::EDITOR_APERTO != -1; }));
    }
    // A whole scan, the evaluation's question answered with one of its buttons.
    void scansione(const char* risposta) {
        shell::setPopupDriver([nome = QString::fromLatin1(risposta)](shell::HELP& h) {
            QTest::mouseClick(h.control<QPushButton>(nome), Qt::LeftButton);
        });
        clic(home->control(QStringLiteral("ImageA8")));
        ASSERT_TRUE(platform::waitUntil(60000, [] { return shell::STATO_SCANSIONE.isEmpty(); }));
    }
    // The DALI gateway answering its lamp count, the count asked in the DALI window (no scan).
    void contaLampade() {
        auto* dali = Loaded<lighting::DALI>();
        ASSERT_NE(dali, nullptr);
        dialogs.answerNext(platform::vbNo);
        clic(dali->control<QPushButton>(QStringLiteral("Command1")));
        ASSERT_TRUE(platform::waitUntil(5000, [] { return buslink::ATTESA_DALI.isEmpty(); }));
    }
    void gatewayDali() {
        peer->addModule(QStringLiteral("FFE0"), QStringLiteral("4E"));
        peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("03"));
    }

    QString altro;
    QString file;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    shell::Form3* home = nullptr;
    testsupport::DialogRecorder dialogs;
    QTimer editori;
    QPointer<moduleeditor::MODULI> visto;
    QStringList aperti;
    std::function<void()> duranteEditor;
};

QString testo51() { return TESTOL[51]; }

const Strada kStrade[] = {
    // The module itself, spelt in lower case long ago (a merged file keeps its source's spelling):
    // its code typed as the entry box writes it opens it, as it stands, with no second module.
    {"EntryPanelSameModuleSpeltOtherwise", false,
     [](NumeroModulo& t) { t.modulo(QStringLiteral("004a11"), 8); },
     [](NumeroModulo& t) { t.digita(QStringLiteral("004A11")); }, "004A", {"004a11"}, [] { return QString(); }},
    // The same for a module kept with its settings but without points.
    {"EntryPanelSettingsOnlyModuleSpeltOtherwise", false,
     [](NumeroModulo& t) { t.modulo(QStringLiteral("004b11"), 0); },
     [](NumeroModulo& t) { t.digita(QStringLiteral("004B11")); }, "004B", {"004b11"}, [] { return QString(); }},
    {"ScanAllTogether", false,
     [](NumeroModulo& t) {
         t.modulo(QStringLiteral("005511"), 8);
         t.peer->addModule(QStringLiteral("0055"), QStringLiteral("15"));
     },
     [](NumeroModulo& t) { t.scansione("Command2"); }, "0055", {"005511"}, testo51},
    {"ScanOneAtATime", false,
     [](NumeroModulo& t) {
         t.modulo(QStringLiteral("005511"), 8);
         t.peer->addModule(QStringLiteral("0055"), QStringLiteral("15"));
     },
     [](NumeroModulo& t) { t.scansione("Command1"); }, "0055", {"005511"}, testo51},
    {"PointFromTheBus", false,
     [](NumeroModulo& t) {
         t.modulo(QStringLiteral("0B0211"), 2);  // no row for point 3
         t.peer->addModule(QStringLiteral("0B02"), QStringLiteral("15"));
     },
     [](NumeroModulo& t) {
         t.clic(t.home->control(QStringLiteral("Image7")));
         auto* f = Loaded<linkeditor::Form9>();
         ASSERT_NE(f, nullptr);
         auto* check3 = f->control<QCheckBox>(QStringLiteral("Check3"));
         QTest::mouseClick(check3, Qt::LeftButton, {}, QPoint(6, check3->height() / 2));
         ASSERT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("SI"));
         t.peer->sendEvent(QStringLiteral("0B02"), 3, 0);
         // The identify reply has come and its road ended: refused, or the editor saved.
         ASSERT_TRUE(platform::waitUntil(10000, [&t] {
             return (t.detti().contains(TESTOL[51]) || !t.aperti.isEmpty()) && buslink::AUTOSELECT_PENDENTE != QLatin1String("SI") &&
                    !Loaded<moduleeditor::MODULI>();
         }));
         platform::waitMs(100);
     },
     "0B02", {"0B0211"}, testo51},
    {"Merge", true,
     [](NumeroModulo& t) {
         t.modulo(QStringLiteral("001411"), 8);
         t.moduloAltro(QStringLiteral("001414"), 8);
     },
     [](NumeroModulo& t) {
         t.dialogs.pickNext(t.altro);
         t.clic(t.home->control(QStringLiteral("Command_MERGE")));
         auto* w = Loaded<shell::MERGE>();
         ASSERT_NE(w, nullptr);
         t.clic(w->control(QStringLiteral("Command2")));
     },
     "0014", {"001411"},
     [] { return store::TESTO_EXTRA(store::EXTRA_UNIONE_NUMERO_IN_USO) + QStringLiteral("001414"); }},
    {"DaliSavedAfterAModuleTookItsNumber", false,
     [](NumeroModulo& t) { t.gatewayDali(); },
     [](NumeroModulo& t) {
         t.digita(QStringLiteral("00404E"));  // the DALI window stays beside the home window
         t.digita(QStringLiteral("004011"));  // meanwhile a module on the same number is saved
         t.contaLampade();                    // the count arrives: the gateway is saved
     },
     "0040", {"004011"}, testo51},
    {"EditorSavedAfterTheDaliGatewayTookItsNumber", false,
     [](NumeroModulo& t) { t.gatewayDali(); },
     [](NumeroModulo& t) {
         t.digita(QStringLiteral("00144E"));
         // While the new module's editor is open the gateway's count arrives and saves it.
         t.duranteEditor = [&t] {
             t.duranteEditor = nullptr;
             t.contaLampade();
         };
         t.digita(QStringLiteral("001411"));
     },
     "0014", {"00144E"}, testo51},
};

TEST_P(NumeroModulo, NoRoadAddsASecondLiveModuleOnANumber) {
    const Strada& s = GetParam();
    s.percorri(*this);
    EXPECT_EQ(vivi(QString::fromLatin1(s.numero)), s.vivi);
    const QString atteso = s.detto();
    if (atteso.isEmpty()) {
        // Nothing refused: the editor opened on the module the number holds.
        EXPECT_EQ(aperti, s.vivi);
        EXPECT_FALSE(detti().contains(TESTOL[51])) << detti().join(QStringLiteral(" | ")).toStdString();
        return;
    }
    bool trovato = false;
    for (const QString& d : detti()) trovato = trovato || d.contains(atteso);
    EXPECT_TRUE(trovato) << detti().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Strade, NumeroModulo, ::testing::ValuesIn(kStrade),
                         [](const ::testing::TestParamInfo<Strada>& i) { return std::string(i.param.nome); });

} // namespace
