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
#include "logic/stored_module.h"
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
#include "support/home_roads.h"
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

struct Editore;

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
        // The relay module commands an output of "Sala" and receives one of its keys.
        link(1, kRele + QStringLiteral("/1"), kSala + QStringLiteral("/11"));
        link(2, kSala + QStringLiteral("/3"), kRele + QStringLiteral("/9"));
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
    // Every row of a module: points, settings, logic groups, and the links it sends or receives.
    QStringList rowsOf(const QString& codice) const {
        QStringList r;
        for (const char* t : {"nick", "attive", "logiche_HW"})
            r << testsupport::queryRows(casa, QStringLiteral("SELECT * FROM %1 WHERE codice = ? ORDER BY ID").arg(QLatin1String(t)), {codice});
        r << testsupport::queryRows(casa,
                                    QStringLiteral("SELECT * FROM associazioni WHERE substr(identificativoTX, 1, 6) = ? "
                                                   "OR substr(identificativoRX, 1, 6) = ? ORDER BY ID"),
                                    {codice, codice});
        return r;
    }
    // A link from point `tx` to point `rx` as the link editor stores it: the strings for the bus
    // carry the receiving module's number first and the commanding module's at character 8.
    static void link(int id, const QString& tx, const QString& rx) {
        const QString prog1 = rx.left(4) + QStringLiteral("A01") + tx.left(4) + QStringLiteral("0100");
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoTX, identificativoRX, PROG1) "
                                                  "VALUES (?, '', ?, ?, ?)"),
                                   {id, tx, rx, prog1});
    }
    // Each link as "TX>RX PROG1".
    QStringList links() const {
        return testsupport::queryRows(casa, QStringLiteral("SELECT identificativoTX || '>' || identificativoRX || ' ' || PROG1 "
                                                           "FROM associazioni ORDER BY ID"));
    }
    // The link editor's "AUTOSELECT" box ticked, then a key of `modulo` pressed on the bus; the
    // link editor takes the pressed point.
    void keyPressedOnTheBus(linkeditor::Form9* f, const QString& modulo, int tasto) {
        auto* box = in<QCheckBox>(f, QStringLiteral("Check3"));
        ASSERT_NE(box, nullptr);
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->isChecked());
        peer->sendEvent(modulo, tasto, 0);
    }
    void typeModule(const QString& codice) { testsupport::typeModule(home, codice); }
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
    linkeditor::Form9* linkEditor() { return testsupport::linkEditorFromHome(home); }
    static void pickReceiver(linkeditor::Form9* f, const QString& codice) { testsupport::pickReceiver(f, codice); }

    void roadsToAnotherModule(const Editore& ed);
    void salvaConEditore(const QString& codice, const Editore& ed);

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

// The two module editors a code typed at home opens, each on a new module.
struct Editore {
    const char* tipo;       // the type of the new module
    const char* nomeBox;    // the module name box
    const char* puntoBox;   // a point name box, or none
    const char* etichetta;  // the label that shows the module's code
    const char* salva;      // the save icon
    platform::Form* (*caricato)();
};
const Editore kEditorModulo{"11", "Text24", "Text2(1)", "Label7", "Image1(1)", []() -> platform::Form* { return Loaded<moduleeditor::MODULI>(); }};
const Editore kEditorMessaggi{"1E", "Text4", nullptr, "Label16", "Image1(0)", []() -> platform::Form* { return Loaded<moduleeditor::Form11>(); }};

// The editor open on a new module from the entry panel, "Cucina" (with input 1 "Luce cucina n" in
// the module editor): each road toward another module is refused with the editor brought
// forward, nothing of the project changes, and the editor's save afterwards stores its own module
// alone.
void EditorOwnModule::roadsToAnotherModule(const Editore& ed) {
    connectBus();
    peer->addModule(kTrovato.left(4), kTrovato.mid(4, 2));
    const QString gateway = QStringLiteral("00704E");  // a DALI gateway not in the project
    peer->addModule(gateway.left(4), gateway.mid(4, 2));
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
        {"link editor's label on a DALI gateway",
         gateway,
         [&] {
             linkeditor::Form9* f = linkEditor();
             ASSERT_NE(f, nullptr);
             f->controllore().scrivi(QStringLiteral("Label26(0)"), gateway + QStringLiteral("/1"));
             clic(f, QStringLiteral("Label26(0)"));
         }},
        {"DALI gateway pressed on the bus",
         gateway,
         [&] {
             linkeditor::Form9* f = linkEditor();
             ASSERT_NE(f, nullptr);
             keyPressedOnTheBus(f, gateway.left(4), 1);
         }},
    };
    int n = 0;
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        const QString nuovo = QStringLiteral("00%1").arg(0x40 + n, 2, 16, QLatin1Char('0')).toUpper() + QLatin1String(ed.tipo);
        const QString luce = QStringLiteral("Luce cucina %1").arg(++n);  // point names are unique in a project
        const QStringList altroPrima = rowsOf(s.altro);
        QMap<QString, QStringList> prima, dopo;
        QStringList messaggi;
        bool suoModulo = false, inMostra = false;
        QString codiceCondiviso;
        QElapsedTimer orologio;
        Passi passi;
        passi.quando([&] { return ed.caricato() && ed.caricato()->isVisible(); },
                     [&] {
                         platform::Form* e = ed.caricato();
                         testsupport::typeText(e->control(QLatin1String(ed.nomeBox)), QStringLiteral("Cucina"));
                         if (ed.puntoBox) testsupport::typeText(e->control(QLatin1String(ed.puntoBox)), luce);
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
                        platform::Form* e = ed.caricato();
                        suoModulo = e && e->control<QLabel>(QLatin1String(ed.etichetta))->text().startsWith(nuovo);
                        inMostra = e && e->isVisible();
                        codiceCondiviso = store::MODULO_CORRENTE;
                        if (e) clic(e, QLatin1String(ed.salva));
                    })
            // A save refused leaves the editor open: it goes, so that the home window's wait ends.
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (platform::Form* e = ed.caricato()) {
                            ADD_FAILURE() << "the editor's save was refused: " << shown().join(QLatin1Char('\n')).toStdString();
                            e->Unload();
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
        if (ed.puntoBox) {
            EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = '1'"), {nuovo}),
                      QStringList{luce});
        }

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

TEST_F(EditorOwnModule, ARoadToAnotherModuleLeavesTheLoadedModuleEditorItsOwn) { roadsToAnotherModule(kEditorModulo); }
TEST_F(EditorOwnModule, ARoadToAnotherModuleLeavesTheLoadedMessageEditorItsOwn) { roadsToAnotherModule(kEditorMessaggi); }

// An editor open beside the link editor, where a receiving point of another module is picked
// (which names that module as the current one) and the conditions panel opened (which reads that
// module's outputs), or a key of another module pressed on the bus with "AUTOSELECT" ticked (which
// finds that module stored): the editor's save, delete and replace reach its own module only, and
// its links; the other module keeps its rows and links, and nothing is refused.
TEST_F(EditorOwnModule, AnEditorWritesItsOwnModuleWhateverTheLinkEditorPicksBesideIt) {
    connectBus();
    const struct Caso {
        const char* nome;
        QString codice;       // the module the editor is opened on
        bool esistente;       // stored first
        const char* nomeBox;  // the module name box
        const char* icona;    // the icon clicked
        bool domanda;         // it asks first (the delete): Yes
        QString sostituto;    // typed into the replace panel (with its check code)
        QStringList atteso;   // the editor's module afterwards: its name, or the replacing module's
        bool tasto = false;   // a key pressed on the bus beside, instead of the pick
        QStringList collegamenti = {};  // every link afterwards, when the editor's module has links
    } casi[] = {
        {"module editor's save", QStringLiteral("004511"), false, "Text24", "Image1(1)", false, {}, {"Hall"}},
        {"message editor's save", QStringLiteral("00481E"), false, "Text4", "Image1(0)", false, {}, {"Hall"}},
        {"module editor's delete", QStringLiteral("004611"), true, "Text24", "Image1(2)", true, {}, {}},
        {"message editor's delete", QStringLiteral("00491E"), true, "Text4", "Image1(1)", true, {}, {}},
        // Both modules carry links: the replaced module's links follow it to its new number, the
        // relay module's stay as they are.
        {"module editor's replace",
         QStringLiteral("004711"),
         true,
         "Text24",
         "Image1(3)",
         false,
         QStringLiteral("007711"),
         {"Hall"},
         false,
         {"00B111/1>002011/11 0020A0100B10100", "002011/3>00B111/9 00B1A0100200100", "007711/1>002011/10 0020A0100770100",
          "002011/2>007711/9 0077A0100200100"}},
        // The key finds the relay module stored while the editor's module is new: the save is
        // judged by what the editor found at its load.
        {"module editor's save after a key on the bus", QStringLiteral("004A11"), false, "Text24", "Image1(1)", false, {}, {"Hall"}, true},
        {"message editor's save after a key on the bus", QStringLiteral("004B1E"), false, "Text4", "Image1(0)", false, {}, {"Hall"}, true},
    };
    int prossimoLink = 3;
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
        if (!c.collegamenti.isEmpty()) {
            // The module commands an output of "Sala" and receives one of its keys.
            link(prossimoLink++, c.codice + QStringLiteral("/1"), kSala + QStringLiteral("/10"));
            link(prossimoLink++, kSala + QStringLiteral("/2"), c.codice + QStringLiteral("/9"));
        }
        const QStringList releprima = rowsOf(kRele);
        dialogs.clear();
        QStringList messaggiAccanto;
        Passi passi;
        passi.quando([&] { return editore() && editore()->isVisible(); },
                     [&] {
                         if (!c.esistente) testsupport::typeText(editore()->control(QLatin1String(c.nomeBox)), QStringLiteral("Hall"));
                         linkeditor::Form9* f = linkEditor();
                         ASSERT_NE(f, nullptr);
                         if (c.tasto) {
                             keyPressedOnTheBus(f, kRele.left(4), 1);
                             auto* box = f->control<QCheckBox>(QStringLiteral("Check3"));
                             ASSERT_TRUE(platform::waitUntil(8000, [box] { return !box->isChecked(); })) << "the key was not taken";
                             ASSERT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kRele + QStringLiteral("/1"));
                             ASSERT_EQ(store::ESITO_MODULO, QStringLiteral("MODULO_ESISTENTE"));
                         } else {
                             pickReceiver(f, kRele);
                             clic(f, QStringLiteral("Command_condizioni"));
                             // The pick no longer hands the module over; the shared code and type
                             // are made to name it all the same, as any other opener's hand-over
                             // would, so the editor's writes are judged against a shared code that
                             // names another module.
                             store::MODULO_CORRENTE = kRele;
                             store::TIPO_MODULO = kRele.mid(4, 2);
                         }
                         messaggiAccanto = shown();
                         dialogs.clear();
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
        if (!c.collegamenti.isEmpty()) {
            EXPECT_EQ(links(), c.collegamenti);
        }
        EXPECT_TRUE(messaggiAccanto.isEmpty()) << messaggiAccanto.join(QLatin1Char('\n')).toStdString();
        // The delete's question and the replace's report: nothing is refused.
        QStringList attesi;
        if (c.domanda) attesi << store::TESTOL[91];
        if (!c.sostituto.isEmpty()) attesi << store::TESTOL[42];
        EXPECT_EQ(shown(), attesi);
        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
    }
}

// A road toward the module the editor shows, named in capitals while the project stores it in
// small letters (a merged file keeps its source's spelling), is no road to another module: it
// refuses nothing and says nothing, the editor stays on show with what was typed in it, and the
// save stores the module under its stored spelling.
TEST_F(EditorOwnModule, ARoadToTheEditorsOwnModuleInOtherLettersBringsItForward) {
    const QString minuscolo = QStringLiteral("004c11");  // a number typed without its check code
    const QString maiuscolo = minuscolo.toUpper();
    platform::Database& db = store::DB_PROGETTO;
    mergetest::addModule(db, minuscolo, 5, 65, 16, QStringLiteral("Atrio"));
    mergetest::addSettings(db, minuscolo, 5, QStringLiteral("Atrio"));
    home->Form_Activate();
    const struct Strada {
        const char* nome;
        std::function<void()> prendi;
    } strade[] = {
        {"entry panel", [&] { typeModule(maiuscolo); }},
        {"link editor's module label",
         [&] {
             linkeditor::Form9* f = linkEditor();
             ASSERT_NE(f, nullptr);
             f->controllore().scrivi(QStringLiteral("Label26(0)"), maiuscolo + QStringLiteral("/1"));
             clic(f, QStringLiteral("Label26(0)"));
         }},
    };
    int n = 0;
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        const QString nome = QStringLiteral("Atrio %1").arg(++n);
        QStringList messaggi;
        bool suoModulo = false, inMostra = false;
        QElapsedTimer orologio;
        Passi passi;
        passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                     [&] {
                         auto* m = Loaded<moduleeditor::MODULI>();
                         auto* box = m->control<QLineEdit>(QStringLiteral("Text24"));
                         box->selectAll();
                         testsupport::typeText(box, nome);
                         dialogs.clear();
                         orologio.start();
                         QTimer::singleShot(0, [&] { s.prendi(); });
                     })
            .quando([&] { return !shown().isEmpty() || orologio.elapsed() > 1500; },
                    [&] {
                        testsupport::processEvents();
                        messaggi = shown();
                        auto* m = Loaded<moduleeditor::MODULI>();
                        suoModulo = m && m->control<QLabel>(QStringLiteral("Label7"))->text().startsWith(minuscolo);
                        inMostra = m && m->isVisible();
                        if (m) clic(m, QStringLiteral("Image1(1)"));
                    })
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (auto* m = Loaded<moduleeditor::MODULI>()) {
                            ADD_FAILURE() << "the editor's save was refused: " << shown().join(QLatin1Char('\n')).toStdString();
                            m->Unload();
                        }
                    });
        typeModule(maiuscolo);
        ASSERT_TRUE(platform::waitUntil(30000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();

        EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(suoModulo);
        EXPECT_TRUE(inMostra);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {minuscolo}), QStringList{nome});
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {minuscolo}), QStringList{"16"});
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {maiuscolo}), QStringList{"0"});

        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        home = platform::Load<shell::Form3>();
        home->show();
        home->Form_Activate();
        dialogs.clear();
    }
}

// The save's rules that belong to the module's type (a probe's one input name and letter, a card
// reader's cards and keys, a command module's command point, a relay module's flag names, an SMS
// module's options) take the type the editor was loaded on: a module saved after a point of
// another type was picked in the link editor beside it stores the very rows it stores without the
// pick.
// The module `codice` stored as the editor `ed` stores it, named "Hall".
void EditorOwnModule::salvaConEditore(const QString& codice, const Editore& ed) {
    Passi salva;
    salva.quando([&] { return ed.caricato() && ed.caricato()->isVisible(); },
                 [&] {
                     testsupport::typeText(ed.caricato()->control(QLatin1String(ed.nomeBox)), QStringLiteral("Hall"));
                     clic(ed.caricato(), QLatin1String(ed.salva));
                 });
    typeModule(codice);
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return salva.finiti() && shell::EDITOR_APERTO != -1; }));
    ASSERT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {codice}), QStringList{"Hall"});
}

TEST_F(EditorOwnModule, TheSavesRulesOfTheTypeTakeTheEditorsOwnType) {
    const auto scrivi = [](platform::Form* e, const char* box, const QString& testo) {
        auto* t = e->control<QLineEdit>(QLatin1String(box));
        ASSERT_NE(t, nullptr) << box;
        ASSERT_TRUE(t->isVisible()) << box;
        testsupport::typeText(t, testo);
    };
    const struct Caso {
        const char* nome;
        QString codice;
        const Editore& ed;
        QString scelto;  // the module of another type whose point is picked beside
        std::function<void(platform::Form*)> compila;
        std::function<void()> salvato = {};  // the module as stored before each road; none: new
    } casi[] = {
        // A stored probe reading from the second input (letter "W"): its one name box shows
        // that point's name, which the save puts back there.
        {"temperature probe (50)", QStringLiteral("004C50"), kEditorModulo, kRele, [](platform::Form*) {},
         [] {
             const QString sonda = QStringLiteral("004C50");
             logictest::moduloSalvato(sonda, QStringLiteral("Sonda"));
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Ing = 'W' WHERE codice = ? AND campo + 0 <= 8"), {sonda});
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda bagno' WHERE codice = ? AND campo = '2'"), {sonda});
         }},
        // A stored probe of the other kind, input 1 reading "W" and the rest "J": the save gives
        // every input the letter of input 1.
        {"temperature probe (52)", QStringLiteral("004A52"), kEditorModulo, kRele, [](platform::Form*) {},
         [] {
             const QString sonda = QStringLiteral("004A52");
             logictest::moduloSalvato(sonda, QStringLiteral("Sonda esterna"));
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Ing = CASE campo WHEN '1' THEN 'W' ELSE 'J' END "
                                                       "WHERE codice = ? AND campo + 0 <= 8"),
                                        {sonda});
         }},
        // A command module: its first output's name also names its command point.
        {"command module (1F)", QStringLiteral("00491F"), kEditorModulo, kRele,
         [&](platform::Form* e) { scrivi(e, "Text1(1)", QStringLiteral("Cancello")); }},
        {"card reader (1A)", QStringLiteral("004D1A"), kEditorModulo, kRele,
         [&](platform::Form* e) {
             scrivi(e, "Text2(1)", QStringLiteral("Lettore ingresso"));
             auto* carta = e->control<QLineEdit>(QStringLiteral("Text9(1)"));
             ASSERT_NE(carta, nullptr);
             carta->selectAll();
             testsupport::typeText(carta, QStringLiteral("A1B2C3"));
         }},
        {"relay module's flags (11)", QStringLiteral("004E11"), kEditorModulo, kTapparella,
         [&](platform::Form* e) {
             scrivi(e, "Text1(1)", QStringLiteral("Luce atrio"));
             clic(e, QStringLiteral("Image1(7)"));  // the flag panel
             scrivi(e, "Text1(9)", QStringLiteral("Flag notte"));
         }},
        // A stored SMS module whose settings carry the panels' "show the message number" mark
        // (a file merged or converted keeps it): an SMS module's save drops it.
        {"SMS module (3E)", QStringLiteral("004F3E"), kEditorMessaggi, kRele, [](platform::Form*) {},
         [this] {
             const QString sms = QStringLiteral("004F3E");
             salvaConEditore(sms, kEditorMessaggi);
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET MODO1 = 'V' WHERE Codice = ?"), {sms});
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList righe[2];
        for (const bool scelta : {false, true}) {
            SCOPED_TRACE(scelta ? "with the pick beside" : "alone");
            if (c.salvato) {
                c.salvato();
                home->Form_Activate();
            }
            dialogs.clear();
            Passi passi;
            passi.quando([&] { return c.ed.caricato() && c.ed.caricato()->isVisible(); },
                         [&] {
                             platform::Form* e = c.ed.caricato();
                             testsupport::typeText(e->control(QLatin1String(c.ed.nomeBox)), QStringLiteral("Hall"));
                             c.compila(e);
                             if (scelta) {
                                 linkeditor::Form9* f = linkEditor();
                                 ASSERT_NE(f, nullptr);
                                 pickReceiver(f, c.scelto);
                                 // As another opener's hand-over would, the shared code and type
                                 // name the picked module while the editor saves its own.
                                 store::MODULO_CORRENTE = c.scelto;
                                 store::TIPO_MODULO = c.scelto.mid(4, 2);
                             }
                             clic(c.ed.caricato(), QLatin1String(c.ed.salva));
                         })
                .quando([] { return true; },
                        [&] {
                            testsupport::processEvents();
                            if (platform::Form* e = c.ed.caricato()) {
                                ADD_FAILURE() << "the editor stayed open: " << shown().join(QLatin1Char('\n')).toStdString();
                                e->Unload();
                            }
                        });
            typeModule(c.codice);
            ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
            testsupport::processEvents();
            righe[scelta] = rowsOf(c.codice);
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();

            // The module goes, so that the second road finds it as the first did.
            for (const char* t : {"nick", "attive", "logiche_HW"})
                store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM %1 WHERE codice = ?").arg(QLatin1String(t)), {c.codice});
            if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
            testsupport::processEvents();
            home = platform::Load<shell::Form3>();
            home->show();
            home->Form_Activate();
        }
        EXPECT_FALSE(righe[0].isEmpty());
        EXPECT_EQ(righe[1], righe[0]);
    }
}

} // namespace
