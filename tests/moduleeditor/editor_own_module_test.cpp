// A module editor writes only the module it was loaded on and shows. The editor is modeless and
// one window, and the home window and the other windows stay usable beside it: a road that would
// open an editor on another module meanwhile brings the loaded one forward and says to finish it
// first, writing nothing; and whatever another window makes the shared module code say, the
// editor's save, replace and delete reach its own module only. Every road is driven as the
// installer drives it, and the project's tables are compared before and after.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "shell/seriale.h"
#include "infrared/form_ir.h"
#include "infrared/ir_project_fixture.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "logic/tapp.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/bus_scan.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/module_search.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "store/merge_fixture.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using platform::Loaded;
using store::TESTO_EXTRA;
using store::TESTOL;
using testsupport::Passi;

namespace {

const QString kSala = QStringLiteral("002011");         // a relay module of the project, named "Sala"
const QString kTapparella = QStringLiteral("00A171");   // a shutter module the KX71 wizard lists
const QString kEmettitore = QStringLiteral("5A3C07");   // an infrared emitter
const QString kRele = QStringLiteral("00B111");         // a relay module the link editor offers
const QString kTrovato = QStringLiteral("003011");      // a module the bus scan finds, not in the project
const QString kRisc = QStringLiteral("Imposta t° risca");

class EditorOwnModule : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<testsupport::BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        platform::Database& db = store::DB_PROGETTO;
        mergetest::addModule(db, kSala, 1, 1, 16, QStringLiteral("Sala"));
        mergetest::addSettings(db, kSala, 1, QStringLiteral("Sala"));
        mergetest::addModule(db, kTapparella, 2, 17, 16, QStringLiteral("Tapparella"));
        mergetest::addSettings(db, kTapparella, 2, QStringLiteral("Tapparella"));
        mergetest::addModule(db, kEmettitore, 3, 33, 16, QStringLiteral("Emettitore"));
        mergetest::addSettings(db, kEmettitore, 3, QStringLiteral("Soggiorno"));
        mergetest::addModule(db, kRele, 4, 49, 16, QStringLiteral("Rele"));
        mergetest::addSettings(db, kRele, 4, QStringLiteral("Quadro"));
        irtest::creaLibreria({{1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"}});
        home->Form_Activate();
        shell::setTempiScansione({2, 5});
        dialogs.clear();
    }
    void TearDown() override {
        shell::setPopupDriver({});
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    template <class W = QWidget>
    static W* in(QWidget* w, const QString& nome) {
        W* c = w ? w->findChild<W*>(nome) : nullptr;
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    static void clic(QWidget* w, const QString& nome) {
        if (QWidget* c = in(w, nome)) QTest::mouseClick(c, Qt::LeftButton);
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    static QString finishFirst(const QString& codice) { return TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(codice); }
    // Every row of a module: points, settings, logic groups.
    QStringList rowsOf(const QString& codice) const {
        QStringList r;
        for (const char* t : {"nick", "attive", "logiche_HW"})
            r << testsupport::queryRows(casa, QStringLiteral("SELECT * FROM %1 WHERE codice = ? ORDER BY ID").arg(QLatin1String(t)), {codice});
        return r;
    }
    // The home window's entry panel, the code rubbed out and typed anew as the installer does.
    void typeModule(const QString& codice) {
        clic(home, QStringLiteral("Image3"));
        auto* box = in<QLineEdit>(home, QStringLiteral("Text3"));
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, codice);
    }
    // The serial interface found on COM5, as the port window's search finds it.
    void connectBus() {
        for (int i = 0; i < 5 && buslink::PORTA_BUS == 0; ++i) platform::Load<shell::SERIALE>()->Command4_Click();
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        platform::waitMs(150);
    }
    // The scan's question answered with one of its buttons.
    static void answerScan(const char* pulsante) {
        shell::setPopupDriver([nome = QString::fromLatin1(pulsante)](shell::HELP& h) {
            QTest::mouseClick(h.control<QPushButton>(nome), Qt::LeftButton);
        });
    }
    // The KX71 wizard from its home icon, its module list shown.
    logic::TAPP* shutterWizard() {
        clic(home, QStringLiteral("Image15"));
        logic::TAPP* t = Loaded<logic::TAPP>();
        if (!t) return nullptr;
        clic(t, QStringLiteral("Command5(1)"));
        return t;
    }
    // The row of the wizard's list that shows `codice`.
    static int shutterRow(logic::TAPP* t, const QString& codice) {
        for (int i = 1; i <= t->RIGHE_LISTA; ++i)
            if (auto* l = t->findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i)); l && l->text().endsWith(codice)) return i;
        return -1;
    }
    // The infrared window up to its "Si   aggiungi", on the emitter.
    void infraredAdd() {
        auto* f = platform::Load<infrared::Form_IR>();
        f->show();
        auto* lista = in<QListWidget>(f, QStringLiteral("List_EMETTITORI"));
        const auto trovati = lista->findItems(kEmettitore, Qt::MatchStartsWith);
        ASSERT_EQ(trovati.size(), 1);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati[0]).center());
        clic(f, QStringLiteral("Command4"));
        for (const auto& [nome, voce] : {std::pair{"Combo_MARCA", QStringLiteral("Nord")}, std::pair{"Combo_MODELLO", QStringLiteral("CN20")},
                                         std::pair{"Combo_TIPO", kRisc}}) {
            auto* combo = in<QComboBox>(f, QString::fromLatin1(nome));
            testsupport::scegliConFrecce(combo, combo->findText(voce));
        }
        clic(f, QStringLiteral("Command2"));
    }
    // The link editor opened from its home icon.
    linkeditor::Form9* linkEditor() {
        clic(home, QStringLiteral("Image7"));
        platform::waitMs(10);
        return Loaded<linkeditor::Form9>();
    }
    // A receiving point of module `codice` picked in the link editor's list, as a click does.
    static void pickReceiver(linkeditor::Form9* f, const QString& codice) {
        const links::CatalogoPunti& c = links::PUNTI_UTILIZZATORI;
        int indice = -1;
        for (int i = 0; i < c.size() && indice < 0; ++i)
            if (c(6, i) == codice) indice = i;
        ASSERT_GE(indice, 0) << codice.toStdString();
        auto* combo = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

// The editor open on a new module from the entry panel, "Cucina" with input 1 "Luce cucina n":
// each road toward another module is refused with the editor brought forward, nothing of the
// project changes, and the editor's save afterwards stores its own module alone.
TEST_F(EditorOwnModule, ARoadToAnotherModuleLeavesTheLoadedEditorItsOwn) {
    connectBus();
    peer->addModule(kTrovato.left(4), kTrovato.mid(4, 2));
    const struct Strada {
        const char* nome;
        QString altro;  // the module the road would open
        std::function<void()> prendi;
    } strade[] = {
        {"entry panel", kSala, [&] { typeModule(kSala); }},
        {"search list",
         kSala,
         [&] {
             auto* lista = in<QComboBox>(home, QStringLiteral("Combo1"));
             int voce = -1;
             for (int i = 0; i < lista->count(); ++i)
                 if (lista->itemText(i).trimmed().startsWith(kSala)) voce = i;
             ASSERT_GE(voce, 0);
             testsupport::scegliConFrecce(lista, voce);
         }},
        {"shutter wizard's code label",
         kTapparella,
         [&] {
             logic::TAPP* t = shutterWizard();
             ASSERT_NE(t, nullptr);
             const int riga = shutterRow(t, kTapparella);
             ASSERT_GE(riga, 1);
             clic(t, QStringLiteral("Label1(%1)").arg(riga));
         }},
        {"shutter wizard's generation",
         kTapparella,
         [&] {
             logic::TAPP* t = shutterWizard();
             ASSERT_NE(t, nullptr);
             const int riga = shutterRow(t, kTapparella);
             ASSERT_GE(riga, 1);
             in<QCheckBox>(t, QStringLiteral("Check_T(%1)").arg(riga))->click();
             for (int fase = 2; fase <= 4; ++fase) clic(t, QStringLiteral("Command5(1)"));
         }},
        {"infrared window's add", kEmettitore, [&] { infraredAdd(); }},
        {"scan, all together",
         kTrovato,
         [&] {
             answerScan("Command2");
             clic(home, QStringLiteral("ImageA8"));
         }},
        {"scan, one at a time",
         kTrovato,
         [&] {
             answerScan("Command1");
             clic(home, QStringLiteral("ImageA8"));
         }},
        {"link editor's module label",
         kSala,
         [&] {
             linkeditor::Form9* f = linkEditor();
             ASSERT_NE(f, nullptr);
             f->controllore().scrivi(QStringLiteral("Label26(0)"), kSala + QStringLiteral("/1"));
             clic(f, QStringLiteral("Label26(0)"));
         }},
    };
    int n = 0;
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        const QString nuovo = QStringLiteral("00%1").arg(0x40 + n, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("11");
        const QString luce = QStringLiteral("Luce cucina %1").arg(++n);  // point names are unique in a project
        const QStringList altroPrima = rowsOf(s.altro);
        QMap<QString, QStringList> prima, dopo;
        QStringList messaggi;
        bool suoModulo = false, inMostra = false;
        QString codiceCondiviso;
        QElapsedTimer orologio;
        Passi passi;
        passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                     [&] {
                         auto* m = Loaded<moduleeditor::MODULI>();
                         testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Cucina"));
                         testsupport::typeText(m->control(QStringLiteral("Text2(1)")), luce);
                         prima = testsupport::tablesOf(casa);
                         dialogs.clear();
                         orologio.start();
                         // As an event of its own: a road that waits for the editor holds no step.
                         QTimer::singleShot(0, [&] { s.prendi(); });
                     })
            // The refusal is told at once; a road that takes the editor says nothing, and the
            // installer saves after a while all the same.
            .quando([&] { return shown().contains(finishFirst(nuovo)) || orologio.elapsed() > 4000; },
                    [&] {
                        testsupport::processEvents();
                        dopo = testsupport::tablesOf(casa);
                        messaggi = shown();
                        auto* m = Loaded<moduleeditor::MODULI>();
                        suoModulo = m && m->control<QLabel>(QStringLiteral("Label7"))->text().startsWith(nuovo);
                        inMostra = m && m->isVisible();
                        codiceCondiviso = store::MODULO_CORRENTE;
                        if (m) clic(m, QStringLiteral("Image1(1)"));
                    })
            // A save refused leaves the editor open: it goes, so that the home window's wait ends.
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (auto* m = Loaded<moduleeditor::MODULI>()) {
                            ADD_FAILURE() << "the editor's save was refused: " << shown().join(QLatin1Char('\n')).toStdString();
                            m->Unload();
                        }
                    });
        typeModule(nuovo);
        ASSERT_TRUE(platform::waitUntil(30000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();

        // Each refused opening says so (a list moved with the arrow keys may pass other modules).
        EXPECT_FALSE(messaggi.isEmpty());
        EXPECT_EQ(messaggi.count(finishFirst(nuovo)), messaggi.size()) << messaggi.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dopo, prima) << "the road changed the project";
        EXPECT_TRUE(suoModulo) << "the editor keeps its module";
        EXPECT_TRUE(inMostra);
        EXPECT_EQ(codiceCondiviso, nuovo);
        EXPECT_EQ(rowsOf(s.altro), altroPrima);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {nuovo}), QStringList{"Cucina"});
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = '1'"), {nuovo}),
                  QStringList{luce});

        // What the road left open goes before the next one.
        shell::setPopupDriver({});
        for (platform::Form* f : {static_cast<platform::Form*>(Loaded<logic::TAPP>()), static_cast<platform::Form*>(Loaded<infrared::Form_IR>()),
                                  static_cast<platform::Form*>(Loaded<linkeditor::Form9>())})
            if (f) f->Unload();
        platform::waitUntil(10000, [] { return shell::STATO_SCANSIONE.isEmpty(); });
        testsupport::processEvents();
        // The link editor and the wizard take the home window's place: it comes back.
        home = platform::Load<shell::Form3>();
        home->show();
        home->Form_Activate();
        if (QWidget* pannello = home->findChild<QWidget*>(QStringLiteral("Frame5"))) pannello->hide();
        dialogs.clear();
    }
}

// An editor open beside the link editor, where a receiving point of another module is picked
// (which names that module as the current one) and the conditions panel opened (which reads that
// module's outputs): the editor's save, delete and replace reach its own module only.
TEST_F(EditorOwnModule, AnEditorWritesItsOwnModuleWhateverTheLinkEditorPicksBesideIt) {
    const struct Caso {
        const char* nome;
        QString codice;       // the module the editor is opened on
        bool esistente;       // stored first
        const char* nomeBox;  // the module name box
        const char* icona;    // the icon clicked
        bool domanda;         // it asks first (the delete): Yes
        QString sostituto;    // typed into the replace panel (with its check code)
        QStringList atteso;   // the editor's module afterwards: its name, or the replacing module's
    } casi[] = {
        {"module editor's save", QStringLiteral("004511"), false, "Text24", "Image1(1)", false, {}, {"Hall"}},
        {"message editor's save", QStringLiteral("00481E"), false, "Text4", "Image1(0)", false, {}, {"Hall"}},
        {"module editor's delete", QStringLiteral("004611"), true, "Text24", "Image1(2)", true, {}, {}},
        {"message editor's delete", QStringLiteral("00491E"), true, "Text4", "Image1(1)", true, {}, {}},
        {"module editor's replace", QStringLiteral("004711"), true, "Text24", "Image1(3)", false, QStringLiteral("007711"), {"Hall"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const bool messaggi = c.codice.endsWith(QLatin1String("1E"));
        const auto editore = [messaggi]() -> platform::Form* {
            if (messaggi) return Loaded<moduleeditor::Form11>();
            return Loaded<moduleeditor::MODULI>();
        };
        if (c.esistente) {
            Passi salva;
            salva.quando([&] { return editore() && editore()->isVisible(); },
                         [&] {
                             testsupport::typeText(editore()->control(QLatin1String(c.nomeBox)), QStringLiteral("Hall"));
                             clic(editore(), QLatin1String(messaggi ? "Image1(0)" : "Image1(1)"));
                         });
            typeModule(c.codice);
            ASSERT_TRUE(platform::waitUntil(20000, [&] { return salva.finiti() && shell::EDITOR_APERTO != -1; }));
        }
        const QStringList releprima = rowsOf(kRele);
        dialogs.clear();
        Passi passi;
        passi.quando([&] { return editore() && editore()->isVisible(); },
                     [&] {
                         if (!c.esistente) testsupport::typeText(editore()->control(QLatin1String(c.nomeBox)), QStringLiteral("Hall"));
                         linkeditor::Form9* f = linkEditor();
                         ASSERT_NE(f, nullptr);
                         pickReceiver(f, kRele);
                         clic(f, QStringLiteral("Command_condizioni"));
                         ASSERT_EQ(store::MODULO_CORRENTE, kRele);
                         if (c.domanda) dialogs.answerNext(platform::vbYes);
                         clic(editore(), QLatin1String(c.icona));
                         if (!c.sostituto.isEmpty()) {
                             const QString numero = c.sostituto + buslink::CODICE_CONTROLLO_SERIALE(c.sostituto);
                             testsupport::typeText(editore()->control(QStringLiteral("Text3")), numero);
                         }
                     })
            // An editor still open (a refused write) goes, so that the home window's wait ends.
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (platform::Form* e = editore()) {
                            ADD_FAILURE() << "the editor stayed open: " << shown().join(QLatin1Char('\n')).toStdString();
                            e->Unload();
                        }
                    });
        typeModule(c.codice);
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();

        EXPECT_EQ(rowsOf(kRele), releprima);
        const QString dove = c.sostituto.isEmpty() ? c.codice : c.sostituto;
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {dove}), c.atteso);
        if (!c.sostituto.isEmpty()) {
            EXPECT_TRUE(rowsOf(c.codice).isEmpty()) << "the replaced module keeps no row";
        }
        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
    }
}

} // namespace
