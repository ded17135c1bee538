// Another project opened while windows of the open one are loaded. The home window's back icon
// and the start window's opens are refused while any of them is loaded, hidden ones included; a
// window that meets another project all the same (a road these refusals do not know) writes
// nothing into it and closes. Each road is driven as the installer drives it, and both project
// files are compared table by table, row by row, afterwards.

#include "merge_fixture.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/receive.h"
#include "climate/zone.h"
#include "infrared/form_ir.h"
#include "infrared/ir_project.h"
#include "infrared/ir_project_fixture.h"
#include "lighting/dali.h"
#include "lighting/avanzate.h"
#include "linkeditor/form9.h"
#include "logic/associa.h"
#include "logic/plcscenari.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "programming/form4.h"
#include "service/service_window.h"
#include "shell/vocale.h"
#include "climate/clona.h"
#include "climate/z_clima.h"
#include "store/loaded_project.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/mdiform1.h"
#include "shell/merge.h"
#include "shell/module_search.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "store/module_buffer.h"
#include "project/project_merge.h"
#include "store/project_open.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/another_project.h"
#include "support/port_window.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using platform::Loaded;
using store::TESTO_EXTRA;
using store::TESTOL;

namespace {

using testsupport::Passi;

const QString kGateway = QStringLiteral("00704E");
const QString kRisc = QStringLiteral("Imposta t° risca");

QString filo(const QString& corpo) { return testsupport::BusPeer::frameWithChecksum(QLatin1Char('('), corpo); }

class ProjectSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        qputenv("YRMA_TECNICO", "1");  // the merge is offered in technician mode only
        fonte = mergeSource();          // made first: making a project file closes the one open
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        dialogs.clear();
    }
    void TearDown() override {
        lighting::DALI::tempi() = {};
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    template <class W = QWidget>
    static W* in(QWidget* w, const char* nome) {
        W* c = w->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static void clic(QWidget* w, const char* nome) {
        if (QWidget* c = in(w, nome)) QTest::mouseClick(c, Qt::LeftButton);
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    static QString refused(const QStringList& finestre) {
        return TESTO_EXTRA(store::EXTRA_FINESTRE_PROGETTO_APERTE) + finestre.join(QStringLiteral(", "));
    }
    static QString closed(const QString& finestra) { return TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).arg(finestra); }
    static QString projectFolder(const QString& nome) { return platform::progettiDir() + QLatin1Char('/') + nome; }

    // The installer's road to another project once the home window is left: New Project on the
    // start window, if the back icon led there. Whether it did.
    static bool newProjectFromTheStartWindow(const QString& nome) {
        shell::Form1* start = Loaded<shell::Form1>();
        if (!start || !start->isVisible()) return false;
        QTest::mouseClick(start->control(QStringLiteral("Label1(1)")), Qt::LeftButton);
        testsupport::typeText(start->control(QStringLiteral("Text2")), nome + QStringLiteral("\r"));
        return true;
    }
    // Open Project on the start window, the file picked in its dialog.
    bool openFromTheStartWindow(const QString& file) {
        shell::Form1* start = Loaded<shell::Form1>();
        if (!start || !start->isVisible()) return false;
        dialogs.pickNext(file);
        QTest::mouseClick(start->control(QStringLiteral("Label1(0)")), Qt::LeftButton);
        return true;
    }
    // Another project opened by a road that bypasses the start window: the project file made
    // and opened as an open does. Returns its path.
    static QString anotherProjectBehindTheWindows(const QString& nome) {
        return testsupport::openNewProject(nome);
    }

    // The number box of the home window typed as the installer types a module code; the opening
    // runs (and waits for the editor) on the window's own timer.
    void typeModule(const QString& codice) {
        QTest::mouseClick(home->control(QStringLiteral("Image3")), Qt::LeftButton);
        // Numbers above 50 are typed with their check code.
        const bool controllo = codice.left(4).toInt(nullptr, 16) > 0x50;
        testsupport::typeText(home->control(QStringLiteral("Text3")),
                              codice + (controllo ? buslink::CODICE_CONTROLLO_SERIALE(codice) : QString()));
    }
    // The editor's point and module names typed, then its save icon clicked.
    static void nameAndSave(moduleeditor::MODULI* m) {
        testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Ingresso"));
        testsupport::typeText(m->control(QStringLiteral("Text1(1)")), QStringLiteral("Luce"));
        QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
    }

    // The bus interface on a pseudo-terminal, the DALI gateway at FFE0 counting `lampade`.
    void busWithGateway(const char* lampade) {
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<testsupport::BusPeer>(pty);
        peer->addModule(QStringLiteral("FFE0"), QStringLiteral("4E"));
        peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QString::fromLatin1(lampade));
        testsupport::mapComPorts(5, pty.slavePath());
        buslink::LINEA_BUS_SERIALE->setCommPort(5);
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
        buslink::PORTA_BUS = 5;
        lighting::DALI::tempi() = {5, 30};
    }
    // The home window opens the DALI window on a new gateway (it does not wait for it).
    lighting::DALI* openDali() {
        typeModule(kGateway);
        platform::waitUntil(5000, [] { return Loaded<lighting::DALI>() && Loaded<lighting::DALI>()->isVisible(); });
        dialogs.clear();
        return Loaded<lighting::DALI>();
    }
    // The lamp count asked (No to the scan), its reply awaited unless the gateway is silent.
    void askCount(lighting::DALI* w, bool attendi = true) {
        dialogs.answerNext(platform::vbNo);
        clic(w, "Command1");
        if (attendi) {
            ASSERT_TRUE(platform::waitUntil(3000, [] { return buslink::ATTESA_DALI.isEmpty(); }));
        }
    }
    QStringList gatewayRows(const QString& file) {
        return testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {kGateway});
    }

    // The infrared window up to the function pick, on an emitter made through the module editor.
    infrared::Form_IR* irWindowReadyToAdd() {
        irtest::creaLibreria({{1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"}});
        Passi salva;
        salva.quando(testsupport::inMostra<moduleeditor::MODULI>, [] {
            auto* m = Loaded<moduleeditor::MODULI>();
            m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Soggiorno"));
            QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
        });
        typeModule(QStringLiteral("5A3C07"));
        EXPECT_TRUE(platform::waitUntil(20000, [&] { return salva.finiti() && shell::EDITOR_APERTO != -1; }));
        auto* f = platform::Load<infrared::Form_IR>();
        f->show();
        auto* lista = in<QListWidget>(f, "List_EMETTITORI");
        const auto trovati = lista->findItems(QStringLiteral("5A3C07"), Qt::MatchStartsWith);
        EXPECT_EQ(trovati.size(), 1);
        if (trovati.size() != 1) return f;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati[0]).center());
        clic(f, "Command4");
        for (const auto& [nome, voce] : {std::pair{"Combo_MARCA", QStringLiteral("Nord")}, std::pair{"Combo_MODELLO", QStringLiteral("CN20")},
                                         std::pair{"Combo_TIPO", kRisc}}) {
            auto* combo = in<QComboBox>(f, nome);
            const int i = combo->findText(voce);
            EXPECT_GE(i, 0) << nome;
            while (i >= 0 && combo->currentIndex() != i) QTest::keyClick(combo, combo->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
        }
        dialogs.clear();
        return f;
    }
    QStringList irRows(const QString& file) {
        return testsupport::queryRows(file, QStringLiteral("SELECT CODICE, PUNTATORE FROM MESSAGGI_IR ORDER BY ID"));
    }

    // The other project for the merge, with a module of its own and a wizard object.
    static QString mergeSource() {
        const QString file = testsupport::createProjectFile(QStringLiteral("Fonte"));
        platform::Database db;
        db.OpenDatabase(file);
        store::AGGIORNA_TABELLE(db);
        mergetest::addModule(db, QStringLiteral("002511"), 1, 1, 16, QStringLiteral("Altro"));
        mergetest::addSettings(db, QStringLiteral("002511"), 1, QStringLiteral("Cantina"));
        mergetest::addLogic(db, QStringLiteral("002511"), 1, QStringLiteral("000000001100"), QStringLiteral("Notte"));
        db.Execute(QStringLiteral("INSERT INTO wizz (ID, nome, stato, allocato, ris2, ris3) VALUES (4, 'Alba', '', '002511', '5', '')"));
        return file;
    }
    shell::MERGE* openMerge(const QString& source) {
        dialogs.pickNext(source);
        clic(home, "Command_MERGE");
        dialogs.clear();
        return Loaded<shell::MERGE>();
    }

    void daliBehindAnotherProject(bool risposta);
    // What waits when the other project is opened: the n-th message box of the scan's click (its
    // two questions, then the connection offered off line), or the port window.
    enum class AttesaDali { Rinumerazione = 1, Alimentazione = 2, Connessione = 3, FinestraPorta = 4 };
    void daliScanWhileItWaits(AttesaDali attesa);
    void mergeSourceOpenedBehindTheWindow(bool inPosto);

    shell::Form3* home = nullptr;
    QString casa;
    QString fonte;  // the project the merge window merges
    testsupport::DialogRecorder dialogs;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

// (a) The module editor open on a new module: the back icon is refused while it is open, so its
// save lands in the project it was opened on and no other project comes to be.
TEST_F(ProjectSwitch, TheBackIconIsRefusedWhileTheModuleEditorIsOpenAndItsSaveStaysInItsProject) {
    const auto casaPrima = mergetest::tablesOf(casa);
    QString editore;
    bool altraAperta = false;
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                 [&] {
                     editore = shell::MDIForm1::NOME_FINESTRA(Loaded<moduleeditor::MODULI>());
                     clic(home, "Image1");
                     altraAperta = newProjectFromTheStartWindow(QStringLiteral("Altra"));
                 })
        .quando([] { return true; },
                [&] {
                    auto* m = Loaded<moduleeditor::MODULI>();
                    ASSERT_NE(m, nullptr);
                    nameAndSave(m);
                });
    typeModule(QStringLiteral("001411"));
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));

    EXPECT_FALSE(altraAperta) << "the start window was reached";
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().front(), refused({editore}));
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Altra"))));
    EXPECT_EQ(store::DB_PROGETTO.path(), casa);
    EXPECT_EQ(Loaded<shell::Form3>(), home);
    EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT trim(nick) FROM nick WHERE codice = '001411' AND campo = '9'")),
              QStringList{"Luce"});
    EXPECT_NE(mergetest::tablesOf(casa), casaPrima);
}

// The refusal names each window by the words the installer knows it by (the caption of the icon
// that opens it), in the language chosen on the start window, never by a caption such as "Form2"
// (the voice names window) or "WINDOW5     MODULI" (the module editor).
TEST_F(ProjectSwitch, TheRefusalNamesTheWindowsAsTheirIconsDoInEitherLanguage) {
    for (const char* icona : {"Image16", "ImageA9", "ImageA7", "ImageA1", "ImageA5"}) clic(home, icona);
    store::MODULO_CORRENTE = QStringLiteral("001411");
    store::TIPO_MODULO = QStringLiteral("11");
    ASSERT_NE(platform::Load<moduleeditor::MODULI>(), nullptr);
    testsupport::processEvents();
    const struct {
        void (*lingua)();
        QStringList nomi;  // in load order
    } lingue[] = {
        {store::ITALIANO, {"Controllo vocale", "Clona", "Clima", "Tapparelle", "Scenari / Percorsi", "Editor del modulo"}},
        {store::FRANCESE, {"Commande vocale", "Clonage", "Climat", "Volets", "Scénarios / Parcours", "Éditeur de module"}},
    };
    for (const auto& l : lingue) {
        l.lingua();
        SCOPED_TRACE(store::LINGUA.toStdString());
        dialogs.clear();
        clic(home, "Image1");
        EXPECT_EQ(shown(), QStringList{refused(l.nomi)});
        EXPECT_EQ(Loaded<shell::Form3>(), home);
    }
    EXPECT_EQ(store::DB_PROGETTO.path(), casa);
}

// Every window that holds the back icon back, each loaded alone, named in full in both languages:
// what the installer reads is written out here, not taken from the routine that names them.
TEST_F(ProjectSwitch, TheRefusalNamesEveryProjectWindowInFull) {
    store::MODULO_CORRENTE = QStringLiteral("001411");
    store::TIPO_MODULO = QStringLiteral("11");
    const struct Finestra {
        const char* italiano;
        const char* francese;
        std::function<platform::Form*()> carica;
    } finestre[] = {
        {"Programma impianto", "Programmer l’installation", [] { return platform::Load<programming::Form4>(); }},
        {"Collega", "Connecter", [] { return platform::Load<linkeditor::Form9>(); }},
        {"Editor dei messaggi", "Éditeur de messages",
         [] {
             store::MODULO_CORRENTE = QStringLiteral("00451E");
             store::TIPO_MODULO = QStringLiteral("1E");
             return platform::Load<moduleeditor::Form11>();
         }},
        {"Editor del modulo", "Éditeur de module", [] { return platform::Load<moduleeditor::MODULI>(); }},
        {"Tapparelle", "Volets", [] { return platform::Load<logic::TAPP>(); }},
        {"Scenari / Percorsi", "Scénarios / Parcours", [] { return platform::Load<logic::SCENARI>(); }},
        {"ASSOCIAZIONI", "ASSOCIATIONS", [] { return platform::Load<logic::ASSOCIA>(); }},
        {"Analisi connessioni", "Analyse des connexions", [] { return platform::Load<logic::PLCSCENARI>(); }},
        {"Personalizza", "Personnaliser", [] { return platform::Load<lighting::AVANZATE>(); }},
        {"Controllo vocale", "Commande vocale", [] { return platform::Load<shell::VOCALE>(); }},
        {"Clima", "Climat", [] { return platform::Load<climate::Z_CLIMA>(); }},
        {"Clona", "Clonage", [] { return platform::Load<climate::CLONA>(); }},
        {"Telecomandi IR", "Télécommandes IR", [] { return platform::Load<infrared::Form_IR>(); }},
        {"Gateway DALI", "Passerelle DALI",
         [] {
             store::MODULO_CORRENTE = kGateway;
             store::TIPO_MODULO = QStringLiteral("4E");
             return platform::Load<lighting::DALI>();
         }},
        {"Unione di progetti (MERGE)", "Fusion de projets (MERGE)", [this] { return openMerge(fonte); }},
        {"Monitor di linea", "Moniteur de ligne",
         [this] {
             busWithGateway("00");  // the monitor listens to the bus: an interface is connected
             return platform::Load<service::SERVICE>();
         }},
    };
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.italiano);
        store::ITALIANO();
        const QPointer<platform::Form> w = f.carica();
        ASSERT_TRUE(w && w->isLoaded());
        testsupport::processEvents();
        for (const auto& [lingua, nome] : {std::pair<void (*)(), const char*>{store::ITALIANO, f.italiano},
                                           std::pair<void (*)(), const char*>{store::FRANCESE, f.francese}}) {
            lingua();
            dialogs.clear();
            home = Loaded<shell::Form3>() ? Loaded<shell::Form3>() : platform::Load<shell::Form3>();
            home->show();
            clic(home, "Image1");
            EXPECT_EQ(shown(), QStringList{refused({QString::fromUtf8(nome)})}) << store::LINGUA.toStdString();
        }
        // Every window the load brought goes before the next one.
        for (platform::Form* aperta : platform::Form::loadedForms())
            if (aperta->objectName() != QLatin1String("Form3") && store::FINESTRE_DEL_PROGETTO().contains(aperta->objectName()))
                aperta->Unload();
        testsupport::processEvents();
        store::MODULO_CORRENTE = QStringLiteral("001411");
        store::TIPO_MODULO = QStringLiteral("11");
    }
    store::ITALIANO();
    EXPECT_EQ(store::DB_PROGETTO.path(), casa);
}

// (a) The same editor meeting another project all the same: its save writes into neither file.
TEST_F(ProjectSwitch, AModuleEditorLoadedOnAnotherProjectClosesAtItsSaveWritingNothing) {
    const auto casaPrima = mergetest::tablesOf(casa);
    QString altra, editore;
    QMap<QString, QStringList> altraPrima;
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                 [&] {
                     editore = shell::MDIForm1::NOME_FINESTRA(Loaded<moduleeditor::MODULI>());
                     altra = anotherProjectBehindTheWindows(QStringLiteral("Altra"));
                     altraPrima = mergetest::tablesOf(altra);
                     nameAndSave(Loaded<moduleeditor::MODULI>());
                 });
    typeModule(QStringLiteral("001411"));
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
    testsupport::processEvents();

    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_EQ(shown(), QStringList{closed(editore)});
    EXPECT_EQ(mergetest::tablesOf(altra), altraPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

// (a) The zone list the module editor opens from its "+" writes the zones of the project open:
// with another project open the editor opens it no more and closes, writing nothing.
TEST_F(ProjectSwitch, AModuleEditorLoadedOnAnotherProjectOpensNoZoneListThere) {
    const auto casaPrima = mergetest::tablesOf(casa);
    QString altra, editore;
    QMap<QString, QStringList> altraPrima;
    bool zone = false;
    climate::setZoneDriver([&](climate::Zone& z) {
        zone = true;
        QTest::mouseClick(z.control(QStringLiteral("Command1")), Qt::LeftButton);  // a new zone
        auto* nome = z.control<QLineEdit>(QStringLiteral("Text1"));
        nome->clear();
        testsupport::typeText(nome, QStringLiteral("Taverna"));
        QTest::mouseClick(z.control(QStringLiteral("Command3")), Qt::LeftButton);
        if (z.isLoaded()) z.close();
    });
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                 [&] {
                     editore = shell::MDIForm1::NOME_FINESTRA(Loaded<moduleeditor::MODULI>());
                     altra = anotherProjectBehindTheWindows(QStringLiteral("Altra"));
                     altraPrima = mergetest::tablesOf(altra);
                     clic(Loaded<moduleeditor::MODULI>(), "Command1(1)");
                 })
        .quando([] { return true; },
                [&] {
                    // Left without saving when it is still open.
                    if (auto* m = Loaded<moduleeditor::MODULI>()) {
                        dialogs.answerNext(platform::vbYes);
                        clic(m, "Image1(9)");
                    }
                });
    typeModule(QStringLiteral("001411"));
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
    testsupport::processEvents();
    climate::setZoneDriver({});

    EXPECT_FALSE(zone) << "the zone list opened on the other project";
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_EQ(shown(), QStringList{closed(editore)});
    EXPECT_EQ(mergetest::tablesOf(altra), altraPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

// (b) The DALI window: the back icon is refused while it is loaded; its lamps stay in its project.
TEST_F(ProjectSwitch, TheBackIconIsRefusedWhileTheDaliWindowIsLoaded) {
    busWithGateway("03");
    lighting::DALI* w = openDali();
    ASSERT_NE(w, nullptr);
    askCount(w);
    EXPECT_EQ(gatewayRows(casa), QStringList{"64"});
    const auto casaPrima = mergetest::tablesOf(casa);
    dialogs.clear();

    clic(home, "Image1");
    EXPECT_EQ(shown(), QStringList{refused({QStringLiteral("Gateway DALI")})});
    EXPECT_FALSE(newProjectFromTheStartWindow(QStringLiteral("Altro")));
    EXPECT_EQ(Loaded<shell::Form1>(), nullptr);
    EXPECT_EQ(Loaded<shell::Form3>(), home);

    clic(w, "Image7");  // leaves with its save
    testsupport::processEvents();
    EXPECT_EQ(Loaded<lighting::DALI>(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Altro"))));
    EXPECT_EQ(store::DB_PROGETTO.path(), casa);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima) << "saved again unchanged";
}

// (b) Another project behind the DALI window: neither its save icon nor a count reply arriving
// afterwards writes the gateway into it.
void ProjectSwitch::daliBehindAnotherProject(bool risposta) {
    busWithGateway("03");
    if (risposta) peer->ignoreModule(QStringLiteral("FFE0"));
    lighting::DALI* w = openDali();
    ASSERT_NE(w, nullptr);
    askCount(w, !risposta);
    const auto casaPrima = mergetest::tablesOf(casa);
    const QString altro = anotherProjectBehindTheWindows(QStringLiteral("Altro"));
    const auto altroPrima = mergetest::tablesOf(altro);
    dialogs.clear();

    if (risposta) {
        ASSERT_EQ(buslink::ATTESA_DALI, QStringLiteral("SI"));
        peer->sendRaw(filo(QStringLiteral("8FFE0FE03]")).toLatin1());
        // Taken (the wait ends) or refused (the window goes).
        EXPECT_TRUE(platform::waitUntil(3000, [] { return !Loaded<lighting::DALI>() || buslink::ATTESA_DALI.isEmpty(); }));
    } else {
        clic(w, "Image7");
    }
    testsupport::processEvents();
    EXPECT_EQ(Loaded<lighting::DALI>(), nullptr);
    EXPECT_EQ(shown(), QStringList{closed(QStringLiteral("Gateway DALI"))});
    EXPECT_EQ(gatewayRows(altro), QStringList{"0"});
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

TEST_F(ProjectSwitch, TheDaliWindowsSaveIconWritesNothingIntoAProjectOpenedSinceItsLoad) { daliBehindAnotherProject(false); }
TEST_F(ProjectSwitch, ALampCountArrivingAfterAnotherProjectWasOpenedWritesNothing) { daliBehindAnotherProject(true); }

// (b) The scan renumbers the gateway's lamps and empties the window's lamp names in its project:
// with another project open behind the window nothing goes to the gateway either (its lamps would
// no longer match the names its own project keeps), and the window closes at the click.
TEST_F(ProjectSwitch, TheDaliScanSendsNothingToTheGatewayOnAnotherProject) {
    busWithGateway("03");
    lighting::DALI* w = openDali();
    ASSERT_NE(w, nullptr);
    askCount(w);
    const auto casaPrima = mergetest::tablesOf(casa);
    const QString altro = anotherProjectBehindTheWindows(QStringLiteral("Altro"));
    const auto altroPrima = mergetest::tablesOf(altro);
    dialogs.clear();
    peer->clearFrames();

    dialogs.answerNext(platform::vbYes);  // the lamps renumbered
    dialogs.answerNext(platform::vbYes);  // all powered
    clic(w, "Command1");
    platform::waitMs(100);
    testsupport::processEvents();

    EXPECT_TRUE(peer->frames().isEmpty()) << "frames went to the gateway";
    EXPECT_EQ(Loaded<lighting::DALI>(), nullptr);
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().last(), closed(QStringLiteral("Gateway DALI")));
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

// (b) The same scan with the other project opened only after the click, while one of its
// questions or the port window waits: nothing goes to the gateway either, and neither file changes.
void ProjectSwitch::daliScanWhileItWaits(AttesaDali attesa) {
    busWithGateway("03");
    lighting::DALI* w = openDali();
    ASSERT_NE(w, nullptr);
    askCount(w);
    const bool fuoriLinea = attesa == AttesaDali::Connessione || attesa == AttesaDali::FinestraPorta;
    if (fuoriLinea) buslink::PORTA_BUS = 0;  // the connection is offered, then the port window searches
    const QString nome = shell::MDIForm1::NOME_FINESTRA(w);
    dialogs.clear();
    peer->clearFrames();

    std::optional<testsupport::AnotherProjectBehind> dietro;
    int domande = 0;
    Passi porta;
    if (attesa == AttesaDali::FinestraPorta) {
        porta.quando(testsupport::inMostra<shell::SERIALE>, [&] {
            dietro.emplace(casa);
            testsupport::cercaNellaFinestraPorta();
        });
    } else {
        dialogs.whileShown([&] {
            if (++domande == static_cast<int>(attesa)) dietro.emplace(casa);
        });
        if (fuoriLinea) testsupport::cercaNellaFinestraPorta();
    }
    dialogs.answerNext(platform::vbYes);  // the lamps renumbered
    dialogs.answerNext(platform::vbYes);  // all powered
    if (fuoriLinea) dialogs.answerNext(platform::vbYes);  // connect
    clic(w, "Command1");
    dialogs.whileShown({});
    platform::waitMs(100);
    testsupport::processEvents();

    EXPECT_TRUE(porta.finiti());
    ASSERT_TRUE(dietro.has_value());
    ASSERT_FALSE(dietro->path().isEmpty());
    if (fuoriLinea) {
        EXPECT_EQ(buslink::PORTA_BUS, 5) << "the port window found the interface";
    }
    QStringList frames;
    for (const auto& f : peer->frames()) frames << f.text;
    EXPECT_TRUE(frames.isEmpty()) << "frames went to the gateway: " << frames.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Loaded<lighting::DALI>(), nullptr);
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().last(), closed(nome));
    dietro->expectBothUnchanged();
}

TEST_F(ProjectSwitch, TheDaliScanSendsNothingWhenAnotherProjectOpensWhileItsFirstQuestionWaits) {
    daliScanWhileItWaits(AttesaDali::Rinumerazione);
}
TEST_F(ProjectSwitch, TheDaliScanSendsNothingWhenAnotherProjectOpensWhileItsSecondQuestionWaits) {
    daliScanWhileItWaits(AttesaDali::Alimentazione);
}
TEST_F(ProjectSwitch, TheDaliScanSendsNothingWhenAnotherProjectOpensWhileTheConnectionIsOffered) {
    daliScanWhileItWaits(AttesaDali::Connessione);
}
TEST_F(ProjectSwitch, TheDaliScanSendsNothingWhenAnotherProjectOpensWhileThePortWindowSearches) {
    daliScanWhileItWaits(AttesaDali::FinestraPorta);
}

// (c) The infrared window hides itself while the module editor it opened is open: hidden, it
// still counts, and the back icon names it beside the editor.
TEST_F(ProjectSwitch, TheHiddenInfraredWindowCountsAndItsCodesStayInItsProject) {
    infrared::Form_IR* f = irWindowReadyToAdd();
    ASSERT_NE(f, nullptr);
    QStringList finestre;
    bool altroAperto = false;
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        EXPECT_FALSE(f->isVisible());
        finestre = {QStringLiteral("Telecomandi IR"), shell::MDIForm1::NOME_FINESTRA(Loaded<moduleeditor::MODULI>())};
        clic(home, "Image1");
        altroAperto = newProjectFromTheStartWindow(QStringLiteral("Altro"));
        dialogs.answerNext(platform::vbYes);  // leave the editor without saving
        clic(Loaded<moduleeditor::MODULI>(), "Image1(9)");
    });
    clic(f, "Command2");
    ASSERT_TRUE(passi.finiti());
    testsupport::processEvents();

    EXPECT_FALSE(altroAperto);
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().front(), refused(finestre));
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Altro"))));
    EXPECT_EQ(irRows(casa), (QStringList{"5A3C07|22", "5A3C07|23"}));
}

// (c) The same with another project behind the windows: the codes go into neither file.
TEST_F(ProjectSwitch, TheInfraredWindowWritesNoCodeIntoAProjectOpenedWhileItWasHidden) {
    infrared::Form_IR* f = irWindowReadyToAdd();
    ASSERT_NE(f, nullptr);
    const auto casaPrima = mergetest::tablesOf(casa);
    QString altro;
    QMap<QString, QStringList> altroPrima;
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        altro = anotherProjectBehindTheWindows(QStringLiteral("Altro"));
        altroPrima = mergetest::tablesOf(altro);
        dialogs.answerNext(platform::vbYes);
        clic(Loaded<moduleeditor::MODULI>(), "Image1(9)");
    });
    clic(f, "Command2");
    ASSERT_TRUE(passi.finiti());
    testsupport::processEvents();

    EXPECT_EQ(Loaded<infrared::Form_IR>(), nullptr);
    EXPECT_EQ(shown(), (QStringList{TESTOL[63], closed(QStringLiteral("Telecomandi IR"))}));  // the editor's own question first
    EXPECT_TRUE(irRows(altro).isEmpty());
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

// (c) Another project opened before "Si   aggiungi": the module editor the infrared window would
// open for its emitter is opened on no project (it would write the emitter and its point, named
// after this window's function, into the other one); the window closes at the click.
TEST_F(ProjectSwitch, TheInfraredWindowOpensNoEditorOnAProjectOpenedBeforeItsAdd) {
    infrared::Form_IR* f = irWindowReadyToAdd();
    ASSERT_NE(f, nullptr);
    const auto casaPrima = mergetest::tablesOf(casa);
    const QString altro = anotherProjectBehindTheWindows(QStringLiteral("Altro"));
    const auto altroPrima = mergetest::tablesOf(altro);
    bool editore = false;
    Passi passi;
    passi.quando(testsupport::inMostra<moduleeditor::MODULI>, [&] {
        editore = true;
        nameAndSave(Loaded<moduleeditor::MODULI>());
    });
    clic(f, "Command2");
    testsupport::processEvents();

    EXPECT_FALSE(editore) << "a module editor opened on the other project";
    EXPECT_EQ(Loaded<moduleeditor::MODULI>(), nullptr);
    EXPECT_EQ(Loaded<infrared::Form_IR>(), nullptr);
    EXPECT_EQ(shown(), QStringList{closed(QStringLiteral("Telecomandi IR"))});
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

// (d) The merge window in technician mode: the back icon is refused while it is loaded, so the
// project it merges from cannot become the open project under it.
TEST_F(ProjectSwitch, TheBackIconIsRefusedWhileTheMergeWindowIsLoaded) {
    const QString altro = fonte;
    shell::MERGE* w = openMerge(altro);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->haSorgente());
    const auto altroPrima = mergetest::tablesOf(altro);

    clic(home, "Image1");
    EXPECT_EQ(shown(), QStringList{refused({QStringLiteral("Unione di progetti (MERGE)")})});
    EXPECT_FALSE(openFromTheStartWindow(altro));
    EXPECT_EQ(store::DB_PROGETTO.path(), casa);

    clic(w, "Command2");
    EXPECT_EQ(Loaded<shell::MERGE>(), nullptr);
    EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT DISTINCT codice FROM nick WHERE codice <> 'FFFEFF' ORDER BY codice")), QStringList{"002511"});
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
}

// (d) The project to merge opened all the same behind the window: the merge's click merges
// nothing, whether the open made a new version of it or opened its very file.
void ProjectSwitch::mergeSourceOpenedBehindTheWindow(bool inPosto) {
    const QString altro = fonte;
    shell::MERGE* w = openMerge(altro);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->haSorgente());
    const auto casaPrima = mergetest::tablesOf(casa);

    store::NOME_PROGETTO = QStringLiteral("Fonte");
    store::CARTELLA_PROGETTO = QFileInfo(altro).absolutePath();
    if (inPosto) store::APRI_DATABASE(QString());  // the source's own file
    else project::APRI_NUOVA_VERSIONE();             // a new version of it, as Open Project makes
    const QString aperto = store::DB_PROGETTO.path();
    ASSERT_NE(aperto, casa);
    const auto apertoPrima = mergetest::tablesOf(aperto);
    dialogs.clear();

    clic(w, "Command2");
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::MERGE>(), nullptr);
    EXPECT_EQ(shown(), QStringList{inPosto ? TESTO_EXTRA(store::EXTRA_UNIONE_STESSO_PROGETTO) + QDir::toNativeSeparators(altro)
                                           : closed(QStringLiteral("Unione di progetti (MERGE)"))});
    EXPECT_EQ(mergetest::tablesOf(aperto), apertoPrima);
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
}

TEST_F(ProjectSwitch, TheMergeRefusesAtItsClickWhenANewVersionOfItsSourceWasOpened) { mergeSourceOpenedBehindTheWindow(false); }
TEST_F(ProjectSwitch, TheMergeRefusesAtItsClickWhenItsSourcesOwnFileWasOpened) { mergeSourceOpenedBehindTheWindow(true); }

// The start window reached with a project window loaded (hidden here): none of its opens goes
// ahead, and nothing of the open project or of the picked file changes.
TEST_F(ProjectSwitch, TheStartWindowOpensNothingWhileAProjectWindowIsLoaded) {
    const QString altro = fonte;
    shell::MERGE* w = openMerge(altro);
    ASSERT_NE(w, nullptr);
    w->hide();
    const QString vecchio = projectFolder(QStringLiteral("Vecchio")) + QStringLiteral(".mdb");
    QFile(vecchio).open(QIODevice::WriteOnly);
    const auto casaPrima = mergetest::tablesOf(casa);
    const auto altroPrima = mergetest::tablesOf(altro);
    const QPointer<shell::Form1> start = platform::Load<shell::Form1>();
    start->show();

    struct Strada {
        const char* nome;
        std::function<void()> fai;
    };
    const Strada strade[] = {
        {"Open Project", [&] { dialogs.pickNext(altro); clic(start, "Label1(0)"); }},
        {"old-format conversion", [&] { dialogs.pickNext(vecchio); clic(start, "Label1(0)"); }},
        {"Open Old", [&] { dialogs.pickNext(altro); clic(start, "Label1(2)"); }},
        {"New Project", [&] { clic(start, "Label1(1)"); }},
        {"New Project's name", [&] { testsupport::typeText(start->control(QStringLiteral("Text2")), QStringLiteral("Nuovo\r")); }},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        ASSERT_TRUE(start);
        dialogs.clear();
        s.fai();
        testsupport::processEvents();
        EXPECT_EQ(shown(), QStringList{refused({QStringLiteral("Unione di progetti (MERGE)")})});
        EXPECT_TRUE(dialogs.fileRequests().isEmpty());
        EXPECT_EQ(store::DB_PROGETTO.path(), casa);
        EXPECT_EQ(Loaded<shell::Form1>(), start);
    }
    ASSERT_TRUE(start);
    EXPECT_FALSE(in(start, "Frame4")->isVisible());
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Nuovo"))));
    EXPECT_TRUE(QFileInfo::exists(vecchio)) << "not renamed for a conversion";
    EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
    EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
}

} // namespace

namespace {

// The merge passes every module through the shared edit buffer, which the module editor open on
// 001411 holds: it does not start while the editor is loaded, and names it. Saving the editor
// unchanged afterwards stores 001411 as it was; the merge run once the editor is closed ends well
// or fails as it would have.
class MergeBesideTheEditor : public ProjectSwitch {
protected:
    void mergeWithTheEditorOpen(bool fallisce) {
        const QString firstId = testsupport::queryRows(casa, QStringLiteral("SELECT coalesce(max(ID), 0) + 1 FROM nick")).value(0);
        mergetest::addModule(store::DB_PROGETTO, QStringLiteral("001411"), 1, firstId.toInt(), 16, QStringLiteral("Casa"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET numero_filo = campo - 8 WHERE codice = '001411' AND campo + 0 > 8"));
        mergetest::addSettings(store::DB_PROGETTO, QStringLiteral("001411"), 1, QStringLiteral("Salotto"), QStringLiteral("  9A1"),
                               QStringLiteral("1111"), QStringLiteral("C"));
        // A wizard object the open project refuses to take makes the merge fail after its modules.
        if (fallisce)
            store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON wizz BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
        home->Form_Activate();
        // Saved once unchanged through the editor: what its unchanged save stores.
        Passi salva;
        salva.quando(testsupport::inMostra<moduleeditor::MODULI>,
                     [] { clic(Loaded<moduleeditor::MODULI>(), "Image1(1)"); });
        typeModule(QStringLiteral("001411"));
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return salva.finiti() && shell::EDITOR_APERTO != -1; }));
        const QStringList prima = modulo();
        ASSERT_EQ(prima.size(), 17);
        const auto casaPrima = mergetest::tablesOf(casa);
        dialogs.clear();

        QString editore;
        Passi passi;
        passi.quando(testsupport::inMostra<moduleeditor::MODULI>,
                     [&] {
                         editore = shell::MDIForm1::NOME_FINESTRA(Loaded<moduleeditor::MODULI>());
                         shell::MERGE* w = openMerge(fonte);
                         ASSERT_NE(w, nullptr);
                         clic(w, "Command2");
                     })
            .quando([] { return true; },
                    [&] {
                        EXPECT_EQ(mergetest::tablesOf(casa), casaPrima) << "nothing merged beside the editor";
                        if (shell::MERGE* w = Loaded<shell::MERGE>()) w->Unload();
                        clic(Loaded<moduleeditor::MODULI>(), "Image1(1)");
                    });
        typeModule(QStringLiteral("001411"));
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        EXPECT_EQ(shown(), QStringList{TESTO_EXTRA(store::EXTRA_UNIONE_EDITORI_APERTI) + editore});
        EXPECT_EQ(modulo(), prima);

        // With the editor closed the merge runs.
        dialogs.clear();
        shell::MERGE* w = openMerge(fonte);
        ASSERT_NE(w, nullptr);
        clic(w, "Command2");
        testsupport::processEvents();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt.startsWith(TESTO_EXTRA(store::EXTRA_UNIONE_FALLITA)), fallisce);
        EXPECT_EQ(modulo(), prima);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM nick WHERE codice = '002511'")),
                  QStringList{fallisce ? "0" : "16"});
    }
    // What the module editor stores of 001411: settings, point rows and logic groups (the marks
    // for programming left out).
    QStringList modulo() {
        QStringList r = testsupport::queryRows(
            casa, QStringLiteral("SELECT ID, SET1, SET2, SET3, SET4, SET5, SET6, SET7, SET8, MODO1, MODO2, SIC, MODO4, MODO5, nome "
                                 "FROM attive WHERE Codice = '001411'"));
        r << testsupport::queryRows(casa, QStringLiteral("SELECT n_ins, campo, numero_filo, tipologia, Ing, Usc, Spec, Proj, Ris, _and, "
                                                         "reciproci, S1, S2, S3, S4, S5, S6, trim(nick), testo FROM nick "
                                                         "WHERE codice = '001411' ORDER BY 0 + campo"));
        r << testsupport::queryRows(casa, QStringLiteral("SELECT * FROM logiche_HW WHERE Codice = '001411'"));
        return r;
    }
};

TEST_F(MergeBesideTheEditor, AMergeThatEndsWellGivesTheEditorItsModuleBack) { mergeWithTheEditorOpen(false); }
TEST_F(MergeBesideTheEditor, AMergeThatFailsGivesTheEditorItsModuleBack) { mergeWithTheEditorOpen(true); }

// Each window that edits one module (the module editor on the new module 002511 the other
// project also holds, the message-module editor, the DALI window) holds the merge back while it is
// loaded: the merge names it and copies nothing; the module editor's save then stores its own
// module, not what the other project holds.
TEST_F(MergeBesideTheEditor, TheMergeWaitsForEveryWindowThatEditsAModule) {
    const struct Caso {
        const char* nome;
        QString codice;
        std::function<platform::Form*()> editore;
        const char* salva;  // the save icon, clicked afterwards
        QStringList nomeSalvato;
    } casi[] = {
        {"module editor", QStringLiteral("002511"), [] { return static_cast<platform::Form*>(Loaded<moduleeditor::MODULI>()); }, "Image1(1)",
         {"Ingresso"}},
        {"message editor", QStringLiteral("00451E"), [] { return static_cast<platform::Form*>(Loaded<moduleeditor::Form11>()); }, "Image1(0)",
         {"Ingresso"}},
        {"DALI window", kGateway, [] { return static_cast<platform::Form*>(Loaded<lighting::DALI>()); }, nullptr, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto casaPrima = mergetest::tablesOf(casa);
        dialogs.clear();
        QString nome;
        bool chiuso = false;
        Passi passi;
        passi.quando([&] { return c.editore() && c.editore()->isVisible(); },
                     [&] {
                         platform::Form* e = c.editore();
                         nome = shell::MDIForm1::NOME_FINESTRA(e);
                         if (c.salva) testsupport::typeText(e->control(QLatin1String(c.codice.endsWith(QLatin1String("1E")) ? "Text4" : "Text24")),
                                                            QStringLiteral("Ingresso"));
                         shell::MERGE* w = openMerge(fonte);
                         ASSERT_NE(w, nullptr);
                         clic(w, "Command2");
                     })
            .quando([] { return true; },
                    [&] {
                        EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
                        if (shell::MERGE* w = Loaded<shell::MERGE>()) w->Unload();
                        platform::Form* e = c.editore();
                        if (c.salva) clic(e, c.salva);
                        else if (e) e->Unload();
                        chiuso = true;
                    });
        typeModule(c.codice);
        ASSERT_TRUE(platform::waitUntil(20000, [&] { return passi.finiti() && chiuso && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();
        EXPECT_EQ(shown(), QStringList{TESTO_EXTRA(store::EXTRA_UNIONE_EDITORI_APERTI) + nome});
        EXPECT_EQ(c.editore(), nullptr);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {c.codice}), c.nomeSalvato);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM wizz WHERE nome = 'Alba'")), QStringList{"0"});
        home = Loaded<shell::Form3>();
        ASSERT_NE(home, nullptr);
        home->show();
    }
}

// A merge run by a road that does not ask the windows (the merge routine itself) adds 002511
// behind the module editor opened on it as a new module: the editor's save is refused, naming the
// module that came since its load and the editor, and writes nothing over what the merge brought.
TEST_F(MergeBesideTheEditor, ANewModulesSaveFindingItsRowsComeMeanwhileIsRefused) {
    platform::Database sorgente;
    ASSERT_TRUE(project::APRI_PROGETTO_DA_UNIRE(fonte, sorgente).isEmpty());
    QMap<QString, QStringList> dopoUnione;
    bool rimasto = false;
    Passi editore;
    editore.quando(testsupport::inMostra<moduleeditor::MODULI>,
                   [&] {
                       auto* m = Loaded<moduleeditor::MODULI>();
                       testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Ingresso"));
                       testsupport::typeText(m->control(QStringLiteral("Text1(1)")), QStringLiteral("Luce"));
                       const project::EsitoUnione esito = project::UNISCI_NICK_E_WIZZ(sorgente);
                       EXPECT_EQ(esito.moduli, 1);
                       dopoUnione = mergetest::tablesOf(casa);
                       dialogs.clear();
                       clic(m, "Image1(1)");
                   })
        .quando([] { return true; },
                [&] {
                    testsupport::processEvents();
                    if (auto* m = Loaded<moduleeditor::MODULI>()) {
                        rimasto = true;
                        m->Unload();  // the installer leaves the refused editor
                    }
                });
    typeModule(QStringLiteral("002511"));
    ASSERT_TRUE(platform::waitUntil(20000, [&] { return editore.finiti() && shell::EDITOR_APERTO != -1; }));
    EXPECT_TRUE(rimasto) << "the refused save leaves the editor open";
    EXPECT_EQ(shown(), QStringList{TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO)
                                       .arg(QStringLiteral("002511"), TESTO_EXTRA(store::EXTRA_NOME_FINESTRA_EDITOR_MODULO))});
    EXPECT_EQ(mergetest::tablesOf(casa), dopoUnione);
    EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nome FROM attive WHERE Codice = '002511'")), QStringList{"Cantina"});
    sorgente.Close();
}

} // namespace

namespace {

// The module editors opened on the project, which is then copied and the copy opened behind them
// (a new version holds the same modules): neither their save nor their delete reaches either file.
class EditorsBehindAnotherProject : public ProjectSwitch {
protected:
    struct Caso {
        const char* nome;
        QString codice;
        bool messaggi;     // Form11, else MODULI
        bool esistente;    // the module is stored first
        const char* icona; // the icon clicked
        bool domanda;      // it asks first (the delete): Yes
    };
    static platform::Form* editore(bool messaggi) {
        if (messaggi) return Loaded<moduleeditor::Form11>();
        return Loaded<moduleeditor::MODULI>();
    }
    platform::Form* apri(const Caso& c) {
        store::MODULO_CORRENTE = c.codice;
        store::TIPO_MODULO = c.codice.mid(4, 2);
        platform::Form* f = c.messaggi ? static_cast<platform::Form*>(platform::Load<moduleeditor::Form11>())
                                       : static_cast<platform::Form*>(platform::Load<moduleeditor::MODULI>());
        testsupport::processEvents();
        testsupport::typeText(f->control(QLatin1String(c.messaggi ? "Text4" : "Text24")), QStringLiteral("Ingresso"));
        return f;
    }
    void prova(const Caso& c) {
        if (c.esistente) {
            platform::Form* f = apri(c);
            QTest::mouseClick(f->control(QLatin1String(c.messaggi ? "Image1(0)" : "Image1(1)")), Qt::LeftButton);
            testsupport::processEvents();
            ASSERT_EQ(editore(c.messaggi), nullptr);
        }
        const auto casaPrima = mergetest::tablesOf(casa);
        const QPointer<platform::Form> f = apri(c);
        const QString nome = shell::MDIForm1::NOME_FINESTRA(f);
        const QString altro = testsupport::openCopyAsAnotherProject(casa, QStringLiteral("Altro"));
        ASSERT_FALSE(altro.isEmpty());
        const auto altroPrima = mergetest::tablesOf(altro);
        dialogs.clear();
        if (c.domanda) dialogs.answerNext(platform::vbYes);

        QTest::mouseClick(f->control(QLatin1String(c.icona)), Qt::LeftButton);
        testsupport::processEvents();
        EXPECT_EQ(mergetest::tablesOf(altro), altroPrima);
        EXPECT_EQ(mergetest::tablesOf(casa), casaPrima);
        EXPECT_TRUE(f.isNull() || !f->isLoaded());
        EXPECT_EQ(shown().value(shown().size() - 1), closed(nome));
    }
};

TEST_F(EditorsBehindAnotherProject, TheModuleEditorsSave) { prova({"MODULI save", "001411", false, false, "Image1(1)", false}); }
TEST_F(EditorsBehindAnotherProject, TheModuleEditorsDelete) { prova({"MODULI delete", "001411", false, true, "Image1(2)", true}); }
TEST_F(EditorsBehindAnotherProject, TheMessageEditorsSave) { prova({"Form11 save", "00451E", true, false, "Image1(0)", false}); }
TEST_F(EditorsBehindAnotherProject, TheMessageEditorsDelete) { prova({"Form11 delete", "00451E", true, true, "Image1(1)", true}); }

} // namespace
