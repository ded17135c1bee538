// The point picked by pressing it on the bus, end to end: the link editor open with "AUTOSELECT"
// ticked, the simulated bus peer on a pseudo-terminal pressing keys of modules in the project and
// of new ones, the real module editor opened for a new module, and every wait of the road ending.

#include "window_fixture.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "lighting/dali.h"
#include "linkeditor/editor_globals.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "shell/help.h"
#include "shell/mdiform1.h"
#include "shell/module_search.h"
#include "shell/point_from_bus.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"
#include "support/port_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

using namespace editortest;
using testsupport::BusPeer;

const QString kSi = QStringLiteral("SI");

class SceltaDaBus : public FinestraEditor {
public:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            const QString in = QStringLiteral("INPUT");
            project.point({kIngressi, "5", in, {}, "P"});                      // not named yet
            project.point({kIngressi, "7", in, "Luce dell'ingresso", "P"});     // an apostrophe
        });
        platform::Load<shell::MDIForm1>();
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE);
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        // The serial interface found on COM5, as the port window's search finds it.
        ASSERT_TRUE(testsupport::interfacciaTrovata());
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        f = apri();
        ASSERT_NE(f, nullptr);
        // Counts the routines' calls and returns through the receive path: a road that never
        // ends inside the receive path leaves a call without its return.
        buslink::setFrameHandler(buslink::FrameTarget::AutoSelect, [this](const buslink::ReceivedFrame& fr) {
            ++entrate;
            shell::AUTOSELEZIONA_DA_BUS(fr);
            ++uscite;
        });
        buslink::setFrameHandler(buslink::FrameTarget::AutoSelectPending, [this](const buslink::ReceivedFrame& fr) {
            ++entrate;
            shell::APRI_PUNTO_DA_BUS(fr);
            ++uscite;
        });
        // The installer in the module editor: whatever `installatore` says, once per editor shown.
        QObject::connect(&sorveglia, &QTimer::timeout, [this] {
            auto* ed = platform::Loaded<moduleeditor::MODULI>();
            if (!ed || !ed->isVisible() || ed == visto.data()) return;
            visto = ed;
            ++editori;
            const QWidget* fuoco = ed->focusWidget();
            fuocoSu = fuoco ? fuoco->objectName() : QString();
            codiceEditor = store::MODULO_CORRENTE;
            QTimer::singleShot(20, ed, [this, ed] {
                if (installatore) installatore(ed);
            });
        });
        sorveglia.start(15);
        spunta();
        peer->clearFrames();
    }
    void TearDown() override {
        sorveglia.stop();
        buslink::CHIUDI_WEB();
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    QCheckBox* check3() const { return f->control<QCheckBox>(QStringLiteral("Check3")); }
    // The installer ticks "AUTOSELECT" with the mouse.
    void spunta() {
        if (!check3()->isChecked()) QTest::mouseClick(check3(), Qt::LeftButton, {}, QPoint(6, check3()->height() / 2));
        ASSERT_TRUE(check3()->isChecked());
        ASSERT_EQ(buslink::AUTOSELECT_ATTIVO, kSi);
    }
    static bool attendi(const std::function<bool()>& fatto, int ms = 8000) { return platform::waitUntil(ms, fatto); }
    // A key press of a module, from the peer.
    void premi(const QString& modulo, int codice) { peer->sendEvent(modulo, codice, 0); }
    // The identify reply a module sends.
    static QByteArray risposta(const QString& modulo, const QString& tipo) {
        return BusPeer::frameWithChecksum('(', QStringLiteral("8") + modulo + QStringLiteral("FF") + tipo + QStringLiteral("]")).toLatin1();
    }
    // What the peer recorded, NUL shown as "~".
    QString registrato() const { return QString::fromLatin1(peer->received()).replace(QChar(0), QLatin1Char('~')); }
    // The quiet broadcast and the identify query of `modulo`, as the wire carries them.
    static QString query(const QString& modulo) {
        const QString corpo = QStringLiteral("A") + modulo + QStringLiteral("0000]");
        return QStringLiteral("(1E600000055]~00[") + buslink::CHECKSUM_DI(corpo) + corpo + QStringLiteral("~~");
    }
    QString comboTesto() const { return f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentText(); }
    int comboIndice() const { return f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(); }
    QString label26() const { return f->control<QLabel>(QStringLiteral("Label26(0)"))->text(); }
    // A pressed point that picked nothing leaves no commanding point held behind it: a user point
    // picked then is offered no way, and a save writes no link.
    void nienteTenuto() {
        const QStringList prima = links(QStringLiteral("identificativoTX || ' > ' || identificativoRX"));
        utentePunto(f, kRele + QStringLiteral("/9"));
        for (int j = 1; j <= 9; ++j)
            EXPECT_FALSE(f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j))->isVisible()) << "way " << j;
        // The save names what is missing in the modal popup, closed here as the installer does.
        QString avviso;
        shell::setPopupDriver([&avviso](shell::HELP& h) {
            avviso = shell::MESSAGGIO_POPUP.simplified();
            h.Unload();
        });
        salva(f);
        shell::setPopupDriver({});
        EXPECT_EQ(avviso, store::TESTOL[112].simplified()) << "the commanding point is asked for";
        EXPECT_EQ(links(QStringLiteral("identificativoTX || ' > ' || identificativoRX")), prima);
        dialoghi.clear();
    }
    // The road has ended: nothing waits inside the receive path, no flag is left raised.
    void finito() {
        EXPECT_TRUE(attendi([this] { return entrate == uscite; })) << "a routine still waits inside the receive path";
        EXPECT_NE(buslink::AUTOSELECT_PENDENTE, kSi);
        EXPECT_NE(moduleeditor::ATTESA_EDITOR, kSi);
        EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
    }
    // A reply that comes after the query was given up opens nothing.
    void rispostaTardiva(const QString& modulo, const QString& tipo) {
        const int prima = editori;
        peer->sendRaw(risposta(modulo, tipo));
        platform::waitMs(300);
        EXPECT_EQ(editori, prima) << "a late reply opened an editor";
        EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    linkeditor::Form9* f = nullptr;
    int entrate = 0, uscite = 0;
    QTimer sorveglia;
    QPointer<moduleeditor::MODULI> visto;
    int editori = 0;
    QString fuocoSu, codiceEditor;
    std::function<void(moduleeditor::MODULI*)> installatore;
};

// Names point `p` of the editor's module as an input and saves the module; the input takes the
// kind whose caption is `genere`, or a switch's when it has none yet.
std::function<void(moduleeditor::MODULI*)> nominaESalva(int p, const QString& nome, const QString& genere = QString()) {
    return [p, nome, genere](moduleeditor::MODULI* ed) {
        if (ed->control<QLineEdit>(QStringLiteral("Text24"))->text().isEmpty())
            ed->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Nuovo"));
        ed->control<QLineEdit>(QStringLiteral("Text2(%1)").arg(p))->setText(nome);
        auto* tipo = ed->control<QComboBox>(QStringLiteral("Combo1(%1)").arg(p));
        if (!genere.isEmpty()) {
            const int i = tipo->findText(genere);
            EXPECT_GE(i, 0) << genere.toStdString();
            tipo->setCurrentIndex(i);
            emit tipo->activated(i);
        } else if (tipo->currentIndex() < 0) {
            tipo->setCurrentIndex(tipo->findText(store::TESTOL[70]));
        }
        ed->Image1_Click(1);
    };
}
// Leaves the editor without saving (and confirms leaving).
void esci(moduleeditor::MODULI* ed) { ed->Image1_Click(9); }

// The entry of the command list whose row is `id`, module `codice` and event `evento`; -1 when none.
int comandoDi(const QString& id, const QString& codice, const QString& evento) {
    const links::CatalogoPunti& c = links::PUNTI_TRASMITTENTI;
    for (int i = 0; i < c.size(); ++i)
        if (!c[i].intestazione && c(0, i) == id && c(6, i) == codice && c(2, i) == evento) return i;
    return -1;
}

// What the link editor says of a pressed point it has no entry for.
QString senzaVoce(const QString& punto, const QString& nome) {
    return store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_NON_IN_ELENCO).arg(punto, nome);
}

TEST_F(SceltaDaBus, AKeyOfAProjectModuleMakesItsPointTheCommandingPoint) {
    // A project made elsewhere may hold one name on two modules (the module editor refuses it).
    store::DB_PROGETTO.Transaction([this] { project.point({kRele, "1", QStringLiteral("INPUT"), "Pulsante ingresso", "P"}); });
    f->CARICA_COMBO();
    ASSERT_EQ(links::PUNTI_TRASMITTENTI.testi().count(QStringLiteral("Pulsante ingresso")), 2);
    const struct {
        const char* modulo;
        int tasto;
        QString codice;
        const char* nome;
    } casi[] = {
        {"0A01", 1, kIngressi, "Pulsante ingresso"},
        {"0B02", 1, kRele, "Pulsante ingresso"},  // the same name on another module: that module's entry
        {"0A01", 7, kIngressi, "Luce dell'ingresso"},
        {"0A01", 2, kIngressi, "Interruttore scala"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        spunta();
        premi(QLatin1String(c.modulo), c.tasto);
        ASSERT_TRUE(attendi([this] { return !check3()->isChecked(); }));
        const QString punto = c.codice + QLatin1Char('/') + QString::number(c.tasto);
        EXPECT_EQ(comboIndice(), comando(punto));
        EXPECT_EQ(comboTesto(), QLatin1String(c.nome));
        EXPECT_EQ(label26(), punto);
        // The list's own selection ran: the link has the point as its commanding point.
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, punto);
        EXPECT_EQ(linkeditor::CODICE_TRASMITTENTE, c.codice);
        EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));
        EXPECT_EQ(registrato(), QString()) << "nothing is asked of a module in the project";
        finito();
    }
    // One frame only is taken: a second press with the box unticked changes nothing.
    premi(QStringLiteral("0A01"), 2);
    platform::waitMs(200);
    EXPECT_EQ(label26(), kIngressi + QStringLiteral("/2"));
}

TEST_F(SceltaDaBus, ANewModuleIsAskedForItsTypeAddedInItsEditorAndItsPointSelected) {
    peer->addModule(QStringLiteral("0123"), QStringLiteral("11"));
    installatore = nominaESalva(3, QStringLiteral("Campanello"));
    premi(QStringLiteral("0123"), 3);
    ASSERT_TRUE(attendi([this] { return comboTesto() == QLatin1String("Campanello"); }));
    EXPECT_EQ(registrato(), query(QStringLiteral("0123")));
    EXPECT_EQ(editori, 1);
    EXPECT_EQ(codiceEditor, QStringLiteral("012311"));
    EXPECT_EQ(fuocoSu, QStringLiteral("Text2(3)")) << "the pressed point is focused";
    EXPECT_EQ(comboIndice(), voce(links::PUNTI_TRASMITTENTI, QStringLiteral("Campanello")));
    EXPECT_EQ(label26(), QStringLiteral("012311/3"));
    // The list's own selection ran for the new point too.
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("012311/3"));
    EXPECT_EQ(linkeditor::CODICE_TRASMITTENTE, QStringLiteral("012311"));
    EXPECT_FALSE(check3()->isChecked());
    EXPECT_TRUE(f->isVisible());
    finito();
}

TEST_F(SceltaDaBus, WithTheLanUpTheQueryStillGoesToTheSerialInterfaceAndACancelSelectsNothing) {
    BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    buslink::COLLEGATO_IN_RETE = QStringLiteral("N0");
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    platform::waitMs(100);
    lan.clearFrames();
    // A point chosen before, with its ways shown.
    comandoPunto(f, kIngressi + QStringLiteral("/1"));
    utentePunto(f, kRele + QStringLiteral("/9"));
    ASSERT_GT(f->controllore().opzioni[1].caption.size(), 0);
    spunta();
    peer->clearFrames();

    installatore = esci;
    lan.sendEvent(QStringLiteral("0456"), 4, 0);  // over the LAN route
    ASSERT_TRUE(attendi([this] { return buslink::AUTOSELECT_PENDENTE == kSi; }));
    ASSERT_TRUE(peer->waitForBytes(static_cast<int>(query(QStringLiteral("0456")).size())));
    EXPECT_EQ(registrato(), query(QStringLiteral("0456"))) << "on the serial interface, byte for byte";
    EXPECT_TRUE(lan.received().isEmpty()) << "nothing of it on the LAN";
    lan.sendRaw(risposta(QStringLiteral("0456"), QStringLiteral("11")));
    ASSERT_TRUE(attendi([this] { return editori == 1 && entrate == uscite; }));
    EXPECT_EQ(codiceEditor, QStringLiteral("045611"));
    EXPECT_EQ(comboIndice(), -1) << "left without saving: nothing selected";
    EXPECT_EQ(label26(), QStringLiteral("045611/4"));
    for (int j = 1; j <= 8; ++j) {
        auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
        EXPECT_FALSE(o->isVisible()) << j;
        EXPECT_FALSE(o->isChecked()) << j;
    }
    EXPECT_EQ(store::ESITO_MODULO, QStringLiteral("NUOVO_MODULO"));
    finito();
}

// The edge cases, each through the receive path from the state of a point chosen by hand: what
// the peer recorded and what the link editor shows afterwards.
TEST_F(SceltaDaBus, EdgeCasesThroughTheReceivePath) {
    const QString prima = kIngressi + QStringLiteral("/2");
    const QString nomePrima = QStringLiteral("Interruttore scala");
    const struct Caso {
        const char* cosa;
        std::function<void(BusPeer&)> invia;
        bool filtra;
        std::function<void(moduleeditor::MODULI*)> installatore;
        QString registrato;  // what the peer recorded
        bool spuntato;       // "AUTOSELECT" still ticked (armed)
        QString etichetta;   // Label26(0)
        QString voce;        // Combo_COMANDI's text
        bool pendente;       // an identify query waits
        QString editore;     // the module editor opened on this code, empty: none
    } casi[] = {
        {"code 16: beyond the key presses", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 0x16, 0); }, false, {}, {}, true,
         prima, nomePrima, false, {}},
        {"code 99", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 0x99, 0); }, false, {}, {}, true, prima, nomePrima, false, {}},
        {"code 09: a held key is no key press", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 0x09, 0); }, false, {}, {}, true,
         prima, nomePrima, false, {}},
        {"code 12: a relay event names no input", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 0x12, 0); }, false, {}, {},
         true, prima, nomePrima, false, {}},
        {"FILTRA and an analog input", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 3, 0); }, true, {}, {}, true, prima,
         nomePrima, false, {}},
        {"FILTRA and a push button", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 1, 0); }, true, {}, {}, false,
         kIngressi + QStringLiteral("/1"), QStringLiteral("Pulsante ingresso"), false, {}},
        {"module 0000 not in the project", [](BusPeer& p) { p.sendEvent(QStringLiteral("0000"), 1, 0); }, false, {}, {}, false, prima,
         nomePrima, false, {}},
        {"an unnamed point: its module's editor first", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 5, 0); }, false,
         nominaESalva(5, QStringLiteral("Citofono")), {}, false, kIngressi + QStringLiteral("/5"), QStringLiteral("Citofono"), false,
         kIngressi},
        {"a point with no row: asked as a new module", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 6, 0); }, false, {},
         query(QStringLiteral("0A01")), false, prima, nomePrima, true, {}},
        {"code 0A reads as point 0", [](BusPeer& p) { p.sendEvent(QStringLiteral("0A01"), 0x0A, 0); }, false, {},
         query(QStringLiteral("0A01")), false, prima, nomePrima, true, {}},
        {"an identify reply as the first frame", [](BusPeer& p) { p.sendRaw(risposta(QStringLiteral("0456"), QStringLiteral("11"))); },
         false, esci, query(QStringLiteral("0456")), false, QStringLiteral("045611/0"), QString(), false, QStringLiteral("045611")},
        {"noise closing a bracket early", [](BusPeer& p) { p.sendRaw("(0A01]"); }, false, {}, {}, true, prima, nomePrima, false, {}},
        {"a short message", [](BusPeer& p) { p.sendShortMessage(QStringLiteral("0A01"), 3); }, false, {}, {}, true, prima, nomePrima,
         false, {}},
    };
    auto* check10 = f->control<QCheckBox>(QStringLiteral("Check10"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        if (check3()->isChecked()) QTest::mouseClick(check3(), Qt::LeftButton, {}, QPoint(6, check3()->height() / 2));
        comandoPunto(f, prima);
        ASSERT_EQ(label26(), prima);
        if (check10->isChecked() != c.filtra) QTest::mouseClick(check10, Qt::LeftButton, {}, QPoint(6, check10->height() / 2));
        spunta();  // a query left by the row before is forgotten
        platform::waitMs(50);
        peer->clearFrames();
        const int editoriPrima = editori;
        installatore = c.installatore;
        c.invia(*peer);
        if (c.spuntato) {
            platform::waitMs(300);
        } else {
            ASSERT_TRUE(attendi([&] { return !check3()->isChecked() && entrate == uscite; }));
        }
        if (!c.registrato.isEmpty()) {
            ASSERT_TRUE(peer->waitForBytes(static_cast<int>(c.registrato.size())));
        }
        ASSERT_TRUE(attendi([&] { return entrate == uscite; }));
        EXPECT_EQ(registrato(), c.registrato);
        EXPECT_EQ(check3()->isChecked(), c.spuntato);
        EXPECT_EQ(buslink::AUTOSELECT_ATTIVO == kSi, c.spuntato);
        EXPECT_EQ(label26(), c.etichetta);
        EXPECT_EQ(comboTesto(), c.voce);
        EXPECT_EQ(buslink::AUTOSELECT_PENDENTE == kSi, c.pendente);
        EXPECT_EQ(editori - editoriPrima, c.editore.isEmpty() ? 0 : 1);
        if (!c.editore.isEmpty()) {
            EXPECT_EQ(codiceEditor.left(6), c.editore);
        }
        EXPECT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr);
        EXPECT_TRUE(dialoghi.messages().isEmpty() || c.installatore) << dialoghi.messages().value(0).prompt.toStdString();
        dialoghi.clear();
    }
}

// Every wait of the road ends, whatever happens to the new module, its reply or the link editor;
// afterwards no flag is raised and a late reply opens nothing.
TEST_F(SceltaDaBus, EveryWaitEnds) {
    const struct Caso {
        const char* cosa;
        const char* modulo;
        const char* tipo;  // the type the peer answers, empty: no answer
        std::function<void(moduleeditor::MODULI*)> installatore;
        std::function<void(SceltaDaBus&)> poi;  // what the installer does while the query waits
        QString messaggio;                     // the message shown, empty: none
        int editori;
    } casi[] = {
        {"the new module's editor left without saving", "0461", "11", esci, {}, store::TESTOL[63], 1},
        {"a radio module without a radio gateway", "0462", "33", {}, {}, store::TESTOL[52], 0},
        {"no identify reply at all", "0464", "", {}, {},
         store::TESTO_EXTRA(store::EXTRA_AUTOSELECT_NESSUNA_RISPOSTA).arg(QStringLiteral("0464")), 0},
        {"AUTOSELECT ticked again and unticked while the query waits", "0465", "",  {},
         [](SceltaDaBus& t) {
             t.spunta();
             EXPECT_NE(buslink::AUTOSELECT_PENDENTE, kSi) << "ticking again forgets the query";
             QTest::mouseClick(t.check3(), Qt::LeftButton, {}, QPoint(6, t.check3()->height() / 2));
         },
         QString(), 0},
        {"the link editor closed while the query waits", "0466", "", {},
         [](SceltaDaBus& t) { QTest::mouseClick(t.f->control(QStringLiteral("Image9")), Qt::LeftButton); }, QString(), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        ASSERT_NE(platform::Loaded<linkeditor::Form9>(), nullptr);
        spunta();
        dialoghi.clear();
        const QString modulo = QLatin1String(c.modulo);
        if (*c.tipo) peer->addModule(modulo, QLatin1String(c.tipo));
        installatore = c.installatore;
        const int editoriPrima = editori;
        premi(modulo, 2);
        if (c.poi) {
            ASSERT_TRUE(attendi([] { return buslink::AUTOSELECT_PENDENTE == kSi; }));
            c.poi(*this);
        }
        // The query that gets no reply ends after its timeout (and a margin for a loaded machine).
        ASSERT_TRUE(attendi([&] { return entrate == uscite && buslink::AUTOSELECT_PENDENTE != kSi; },
                            shell::kAttesaIdentificazioneMs + 8000));
        if (!c.messaggio.isEmpty()) {
            ASSERT_TRUE(attendi([&] { return !dialoghi.messages().isEmpty(); }));
        }
        finito();
        EXPECT_EQ(editori - editoriPrima, c.editori);
        EXPECT_NE(buslink::AUTOSELECT_ATTIVO, kSi);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(dialoghi.messages().isEmpty()) << dialoghi.messages().value(0).prompt.toStdString();
        } else {
            EXPECT_EQ(dialoghi.messages().value(0).prompt, c.messaggio);
        }
        rispostaTardiva(modulo, QStringLiteral("11"));
        EXPECT_NE(buslink::AUTOSELECT_PENDENTE, kSi);
    }
    EXPECT_EQ(platform::Loaded<linkeditor::Form9>(), nullptr);
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));
}

// A key of a DALI gateway not in the project: the DALI window opens on it in the link editor's
// place, and the road goes on once the installer has left it. Saved with its lamp count, the
// gateway is in the project and the link editor comes back; left without saving, nothing is
// selected. The gateway answers at FFE0 (its lamp count), its own number names the module.
TEST_F(SceltaDaBus, ADaliGatewayIsAddedInItsOwnWindowAndTheLinkEditorComesBack) {
    peer->addModule(QStringLiteral("FFE0"), QStringLiteral("4E"));
    peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("03"));
    const QString gateway = QStringLiteral("04634E");
    const auto righeGateway = [&] {
        return testsupport::queryRows(file, QStringLiteral("SELECT count(*), min(tipologia), total(nick <> '') FROM nick WHERE codice = ?"),
                                      {gateway});
    };
    struct Caso {
        const char* cosa;
        bool salva;
    };
    for (const Caso& c : {Caso{"left without saving", false}, Caso{"saved with its lamp count", true}}) {
        SCOPED_TRACE(c.cosa);
        spunta();
        peer->addModule(QStringLiteral("0463"), QStringLiteral("4E"));
        dialoghi.clear();
        // The installer in the DALI window, once it is shown.
        QPointer<lighting::DALI> dali;
        bool vista = false;
        bool editorNascosto = false;
        QTimer installatoreDali;
        QObject::connect(&installatoreDali, &QTimer::timeout, [&] {
            auto* w = platform::Loaded<lighting::DALI>();
            if (!w || !w->isVisible() || w == dali.data()) return;
            dali = w;
            vista = true;
            editorNascosto = !f->isVisible();
            QTimer::singleShot(20, w, [&, w] {
                if (c.salva) {
                    dialoghi.answerNext(platform::vbNo);  // no scan: the count only
                    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
                    if (!platform::waitUntil(5000, [] { return buslink::ATTESA_DALI.isEmpty(); })) return;
                    QTest::mouseClick(w->control(QStringLiteral("Image7")), Qt::LeftButton);
                } else {
                    dialoghi.answerNext(platform::vbYes);  // leave without saving
                    QTest::mouseClick(w->control(QStringLiteral("Image1")), Qt::LeftButton);
                }
            });
        });
        installatoreDali.start(15);
        premi(QStringLiteral("0463"), 2);
        ASSERT_TRUE(attendi([&] { return vista; })) << "no DALI window";
        ASSERT_TRUE(attendi([&] { return dali.isNull() && entrate == uscite; }));
        installatoreDali.stop();
        EXPECT_TRUE(editorNascosto) << "the link editor waits out of sight";
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(platform::Loaded<shell::Form3>(), nullptr) << "the home window stays closed while the link editor is open";
        EXPECT_EQ(label26(), gateway + QStringLiteral("/2"));
        EXPECT_EQ(editori, 0) << "no module editor for a DALI gateway";
        // A lamp is no commanding point: nothing is selected either way. Saved, the lamp is named
        // and the installer is told it has no entry; left, there is no point to tell of.
        EXPECT_EQ(comboIndice(), -1);
        QStringList detti;
        for (const auto& m : dialoghi.messages())
            if (m.prompt != store::TESTOL[63] && !m.prompt.startsWith(QStringLiteral("Attivando"))) detti << m.prompt;
        if (c.salva) {
            EXPECT_EQ(righeGateway(), QStringList{QStringLiteral("64|DALI|3.0")});
            const QStringList lampada =
                testsupport::queryRows(file, QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = '2'"), {gateway});
            ASSERT_EQ(lampada.size(), 1);
            EXPECT_EQ(detti, QStringList{senzaVoce(gateway + QStringLiteral("/2"), lampada[0])});
        } else {
            EXPECT_EQ(righeGateway(), QStringList{QStringLiteral("0||0.0")});
            EXPECT_EQ(detti, QStringList{});
        }
        finito();
    }
}

// A DALI window left open on another gateway (opened from the home window before the link
// editor): it is left first with its close box's question; No keeps it and opens nothing, Yes
// replaces it, and neither brings the home window back beside the link editor.
TEST_F(SceltaDaBus, ADaliWindowOpenOnAnotherGatewayIsLeftFirstWithItsQuestion) {
    peer->addModule(QStringLiteral("0463"), QStringLiteral("4E"));
    store::MODULO_CORRENTE = QStringLiteral("00704E");
    store::TIPO_MODULO = QStringLiteral("4E");
    const QPointer<lighting::DALI> altra = platform::Load<lighting::DALI>();
    ASSERT_TRUE(altra);
    dialoghi.answerNext(platform::vbNo);
    premi(QStringLiteral("0463"), 2);
    ASSERT_TRUE(attendi([&] { return !dialoghi.messages().isEmpty() && entrate == uscite && buslink::AUTOSELECT_PENDENTE != kSi; }));
    EXPECT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[63]);
    EXPECT_EQ(platform::Loaded<lighting::DALI>(), altra.data());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(platform::Loaded<shell::Form3>(), nullptr);

    // Yes: the gateway's own window opens, and the installer leaves it without saving.
    bool vista = false, altraChiusa = false, casaChiusa = false;
    QTimer installatoreDali;
    QObject::connect(&installatoreDali, &QTimer::timeout, [&] {
        auto* w = platform::Loaded<lighting::DALI>();
        if (vista || !w || w->codice() != QLatin1String("04634E") || !w->isVisible()) return;
        vista = true;
        altraChiusa = !altra || !altra->isLoaded();
        casaChiusa = !platform::Loaded<shell::Form3>();
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(w->control(QStringLiteral("Image1")), Qt::LeftButton);
    });
    installatoreDali.start(15);
    spunta();
    dialoghi.clear();
    dialoghi.answerNext(platform::vbYes);
    premi(QStringLiteral("0463"), 2);
    ASSERT_TRUE(attendi([&] { return vista && !platform::Loaded<lighting::DALI>() && entrate == uscite; }));
    EXPECT_TRUE(altraChiusa);
    EXPECT_TRUE(casaChiusa);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(platform::Loaded<shell::Form3>(), nullptr);
    EXPECT_EQ(label26(), QStringLiteral("04634E/2"));
    finito();
}

TEST_F(SceltaDaBus, TheLinkEditorClosedDuringTheMessageOfAFailedReadIsLeftAlone) {
    peer->addModule(QStringLiteral("0471"), QStringLiteral("11"));
    // The installer names the point and saves; the project then cannot be read by point.
    installatore = [](moduleeditor::MODULI* ed) {
        nominaESalva(3, QStringLiteral("Campanello"))(ed);
        store::DB_PROGETTO.Execute(QStringLiteral("ALTER TABLE nick RENAME COLUMN nick TO nick_x"));
    };
    // The window object stays for the test to look at after its unload.
    const platform::FormGuard tieni(f);
    bool chiusa = false;
    dialoghi.whileShown([this, &chiusa] {
        if (chiusa || !platform::Loaded<linkeditor::Form9>()) return;
        chiusa = true;
        platform::Unload<linkeditor::Form9>();
        // What the closed window showed: nothing may change it any more.
        f->controllore().disposizione.visibile[1] = true;
    });
    premi(QStringLiteral("0471"), 3);
    ASSERT_TRUE(attendi([&] { return chiusa && entrate == uscite; }));
    dialoghi.whileShown({});
    EXPECT_FALSE(tieni);
    EXPECT_TRUE(f->controllore().disposizione.visibile[1]) << "the closed link editor was changed after its unload";
    EXPECT_EQ(editori, 1);
    EXPECT_NE(buslink::AUTOSELECT_PENDENTE, kSi);
}

// A key pressed is the entry of its module that sends the frame's event, whatever other point of
// that module shares its name: the module editor lets a virtual input or a calculation point be
// named like an input, and a multi-tap key's entries read its name followed by the tap. A link
// saved then is made from the key. Where the list holds no entry of that event (a filter hides
// it), nothing is picked and the installer is told, even when another point of the name is shown.
TEST_F(SceltaDaBus, AKeyIsTheEntryOfItsModuleThatSendsTheFramesEvent) {
    const QString tasto = kReleNuovo + QStringLiteral("/3");
    const QString nome = QStringLiteral("Campanello");
    const struct Caso {
        const char* cosa;
        const char* lettera;  // the kind of input 3
        const char* altro;    // the field of the module's other point of the same name, empty: none
        const char* escludi;  // typed into the command list's exclude filter
        bool scelto;
    } casi[] = {
        {"a multi-tap key beside a virtual input of its name", "n", "33", "", true},
        {"a multi-tap key with a held first tap, beside a calculation point of its name", "Q", "43", "", true},
        {"a multi-tap key no other point is named like", "n", "", "", true},
        {"the key's taps hidden by the filter, the virtual input of its name shown", "n", "33", "Primo", false},
        {"every entry of the name hidden by the filter", "P", "33", "Campanello", false},
    };
    auto* escludi = f->control<QLineEdit>(QStringLiteral("Text80"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        store::DB_PROGETTO.Transaction([&] {
            store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
            store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = ? AND campo IN ('3', '33', '43')"), {kReleNuovo});
            project.point({kReleNuovo, "3", QStringLiteral("INPUT"), nome, QLatin1String(c.lettera)});
            const QString altro = QLatin1String(c.altro);
            if (!altro.isEmpty())
                project.point({kReleNuovo, altro, altro == QLatin1String("33") ? QStringLiteral("I_VIRT") : QStringLiteral("CALCOLO"), nome,
                               {}, QString::number(altro.toInt() - 8), QStringLiteral("N")});
        });
        escludi->setText(QLatin1String(c.escludi));
        f->CARICA_COMBO();
        comandoPunto(f, kIngressi + QStringLiteral("/2"));
        const QString prima = links::LINK_IDENTIFICATIVO_TX;
        const int indice = comandoDi(project.pointId(tasto), kReleNuovo, QStringLiteral("3"));
        ASSERT_EQ(indice >= 0, c.scelto) << "the key's entry is listed";
        if (*c.altro) {
            const bool mostrato = !QString(QLatin1String(c.escludi)).contains(nome);
            ASSERT_EQ(comando(kReleNuovo + QLatin1Char('/') + QLatin1String(c.altro)) >= 0, mostrato) << "the other point's entry is listed";
        }
        spunta();
        peer->clearFrames();
        dialoghi.clear();
        premi(kReleNuovo.left(4), 3);
        ASSERT_TRUE(attendi([this] { return !check3()->isChecked() && entrate == uscite; }));
        EXPECT_EQ(label26(), tasto);
        EXPECT_EQ(registrato(), QString()) << "nothing is asked of a module in the project";
        finito();
        if (!c.scelto) {
            EXPECT_EQ(comboIndice(), -1);
            EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, prima) << "no other point taken";
            ASSERT_EQ(dialoghi.messages().size(), 1);
            EXPECT_EQ(dialoghi.messages()[0].prompt, senzaVoce(tasto, nome));
            nienteTenuto();
            escludi->clear();
            continue;
        }
        EXPECT_EQ(comboIndice(), indice);
        EXPECT_EQ(comboTesto(), links::PUNTI_TRASMITTENTI[indice].testo);
        EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, tasto);
        EXPECT_EQ(linkeditor::CODICE_TRASMITTENTE, kReleNuovo);
        EXPECT_TRUE(dialoghi.messages().isEmpty()) << dialoghi.messages().value(0).prompt.toStdString();
        // The link made then leaves the key.
        utentePunto(f, kRele + QStringLiteral("/9"));
        primaVia(f);
        salva(f);
        EXPECT_EQ(links(QStringLiteral("identificativoTX || ' > ' || identificativoRX")),
                  QStringList{tasto + QStringLiteral(" > ") + kRele + QStringLiteral("/1")});
        escludi->clear();
    }
}

// A key its links name by another number than the one it sends (a keypad's key, 200 above it; a
// slave input, 200) is its row's one entry all the same, and the link made then leaves from it.
TEST_F(SceltaDaBus, AKeyLinkedByAnotherNumberIsItsRowsEntry) {
    const QString tastiera = QStringLiteral("01440C");
    store::DB_PROGETTO.Transaction([&] {
        project.module(tastiera, QStringLiteral("Tastiera"));
        project.point({tastiera, "3", QStringLiteral("INPUT"), QStringLiteral("Tasto tre"), "P"});
        project.point({kIngressi, "6", QStringLiteral("INPUT"), QStringLiteral("slave sei"), "P"});
    });
    f->CARICA_COMBO();
    const struct Caso {
        const char* cosa;
        QString punto;
        int tasto;
        const char* evento;  // the number its links store
    } casi[] = {
        {"a keypad's key", tastiera + QStringLiteral("/3"), 3, "203"},
        {"a slave input", kIngressi + QStringLiteral("/6"), 6, "200"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const QString codice = c.punto.section(QLatin1Char('/'), 0, 0);
        const int indice = comandoDi(project.pointId(c.punto), codice, QLatin1String(c.evento));
        ASSERT_GE(indice, 0) << "the key's entry is listed";
        spunta();
        peer->clearFrames();
        dialoghi.clear();
        premi(codice.left(4), c.tasto);
        ASSERT_TRUE(attendi([this] { return !check3()->isChecked() && entrate == uscite; }));
        finito();
        EXPECT_EQ(label26(), codice + QLatin1Char('/') + QLatin1String(c.evento)) << "the link's commanding identifier";
        EXPECT_EQ(comboIndice(), indice);
        EXPECT_TRUE(dialoghi.messages().isEmpty()) << dialoghi.messages().value(0).prompt.toStdString();
        utentePunto(f, kRele + QStringLiteral("/9"));
        primaVia(f);
        salva(f);
        EXPECT_EQ(links(QStringLiteral("identificativoTX || ' > ' || identificativoRX")),
                  QStringList{codice + QLatin1Char('/') + QLatin1String(c.evento) + QStringLiteral(" > ") + kRele + QStringLiteral("/1")});
    }
}

// A new module's key, named in its editor, is found by its event too: a multi-tap key is picked
// at its first tap, and a key whose entry the filter hides picks nothing and is named. (The
// editor refuses a name another module's point has: each key has its own.)
TEST_F(SceltaDaBus, ANewModulesKeyIsTheEntryThatSendsTheFramesEvent) {
    const struct Caso {
        const char* cosa;
        const char* modulo;
        const char* nome;     // the name the installer gives input 3
        int genere;           // the caption of the kind the installer picks for it
        const char* escludi;  // typed into the command list's exclude filter
        bool scelto;
    } casi[] = {
        {"a multi-tap key", "0125", "Campanello", 86, "", true},
        {"a multi-tap key with a held first tap", "0126", "Citofono", 88, "", true},
        {"a key its entry hidden by the filter", "0127", "Portone", 70, "Portone", false},
    };
    auto* escludi = f->control<QLineEdit>(QStringLiteral("Text80"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        const QString modulo = QLatin1String(c.modulo);
        const QString codice = modulo + QStringLiteral("71");
        const QString tasto = codice + QStringLiteral("/3");
        const QString nome = QLatin1String(c.nome);
        escludi->setText(QLatin1String(c.escludi));
        comandoPunto(f, kIngressi + QStringLiteral("/2"));
        const QString prima = links::LINK_IDENTIFICATIVO_TX;
        spunta();
        peer->clearFrames();
        dialoghi.clear();
        peer->addModule(modulo, QStringLiteral("71"));
        installatore = nominaESalva(3, nome, store::TESTOL[static_cast<size_t>(c.genere)]);
        const int editoriPrima = editori;
        premi(modulo, 3);
        ASSERT_TRUE(attendi([&] { return editori > editoriPrima && entrate == uscite && buslink::AUTOSELECT_PENDENTE != kSi; }));
        finito();
        EXPECT_EQ(label26(), tasto);
        const QStringList riga = rows(QStringLiteral("SELECT ID, Ing FROM nick WHERE codice = ? AND campo = '3'"), {codice});
        ASSERT_EQ(riga.size(), 1) << "the module was saved";
        const int indice = comandoDi(riga[0].section(QLatin1Char('|'), 0, 0), codice, QStringLiteral("3"));
        if (!c.scelto) {
            EXPECT_LT(indice, 0);
            EXPECT_EQ(comboIndice(), -1);
            EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, prima);
            ASSERT_EQ(dialoghi.messages().size(), 1);
            EXPECT_EQ(dialoghi.messages()[0].prompt, senzaVoce(tasto, nome));
            nienteTenuto();
        } else {
            ASSERT_GE(indice, 0);
            EXPECT_EQ(comboIndice(), indice);
            EXPECT_EQ(comboTesto(), links::PUNTI_TRASMITTENTI[indice].testo);
            EXPECT_TRUE(comboTesto().startsWith(nome + QStringLiteral("   "))) << "the first tap's entry";
            EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, tasto);
            EXPECT_EQ(linkeditor::CODICE_TRASMITTENTE, codice);
            EXPECT_TRUE(dialoghi.messages().isEmpty()) << dialoghi.messages().value(0).prompt.toStdString();
        }
        escludi->clear();
    }
}

} // namespace
