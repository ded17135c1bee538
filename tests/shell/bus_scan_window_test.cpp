// The bus scan from the home window, end to end against the simulated bus on a pseudo-terminal:
// the bytes of a whole scan, the lists, counts and progress the panel shows, the scan list file,
// a stop by hand, the port window first when off line, the refusals (no serial interface, a port
// lost during the scan, a click during the insertion), and the three answers of the evaluation
// with the real module editors.

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "project/project_files.h"
#include "shell/bus_scan.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/port_window.h"
#include "support/start_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::Loaded;
using shell::Form3;
using store::TESTOL;
using testsupport::BusPeer;

namespace {

const QString kInCorso = QStringLiteral("SCANSIONE  IN  CORSO . . . . . . . ");
const QString kTerminata = QStringLiteral("SCANSIONE  TERMINATA");

// A reply of a module as the bus carries it.
QByteArray risposta(const QString& modulo, const QString& tipo) {
    return BusPeer::frameWithChecksum('(', QStringLiteral("8") + modulo + QStringLiteral("FF") + tipo + QStringLiteral("]")).toLatin1();
}

// The bytes of a whole scan, as the serial interface must carry them.
QByteArray scansioneIntera() {
    QByteArray b;
    for (int n = 0; n < 256; ++n) {
        if (n % 20 == 0) b += QByteArray("00(1E600000055]") + '\0';
        buslink::FRAME_DA_INVIARE = shell::RICHIESTA_IDENTIFICAZIONE(n);
        buslink::AGGIUNGI_CHECKSUM();
        b += buslink::FRAME_DA_INVIARE.toLatin1();
    }
    return b + QByteArray("00(366000000AA]") + '\0';
}

QStringList voci(QListWidget* l) {
    QStringList v;
    for (int i = 0; i < l->count(); ++i) v << l->item(i)->text();
    return v;
}

class BusScanWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        dialogs.clear();
        // A whole scan in about a second, with the frames of the real pace.
        shell::setTempiScansione({2, 5});
        // The installer in the module editors: each one noted with the module it shows and the
        // hand-over flag then, and saved a moment later unless the editor saves by itself.
        editori.setInterval(10);
        QObject::connect(&editori, &QTimer::timeout, [this] {
            auto* ed = Loaded<moduleeditor::MODULI>();
            if (!ed || !ed->isVisible() || ed == gestito.data()) return;
            gestito = ed;
            aperti << store::MODULO_CORRENTE;
            aperturaDaPopup << moduleeditor::APERTURA_DA_POPUP;
            if (duranteEditor) duranteEditor();
            if (!salva) return;
            QTimer::singleShot(30, [ed = QPointer<moduleeditor::MODULI>(ed)] {
                if (!ed) return;
                // Modules numbered below 0050 are saved only with a name.
                auto* nome = ed->control<QLineEdit>(QStringLiteral("Text24"));
                if (nome->text().isEmpty()) nome->setText(QStringLiteral("Trovato"));
                ed->Image1_Click(1);
            });
        });
        editori.start();
    }
    void TearDown() override {
        editori.stop();
        shell::setPopupDriver({});
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    // The serial interface found on COM5, as the port window's search finds it.
    void collega() {
        // A probe missed on a loaded machine is searched again, as the installer would.
        for (int i = 0; i < 5 && buslink::PORTA_BUS == 0; ++i) platform::Load<shell::SERIALE>()->Command4_Click();
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        platform::waitMs(150);  // the port window's closing tick
        peer->clearFrames();
    }
    void modulo(int id, const QString& code, const QString& name) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (?, ?, ?)"), {id, code, name});
        home->Form_Activate();  // the lists as the window shows them when it comes back
    }
    QStringList moduliNelProgetto() {
        QStringList l;
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT Codice FROM attive ORDER BY ID"));
        for (; !rs->Eof(); rs->MoveNext()) l << rs->Fields(QStringLiteral("Codice")).toString();
        return l;
    }
    // The popup's three-way question answered with one of its buttons; what it showed is kept.
    void rispondi(const char* pulsante) {
        shell::setPopupDriver([this, nome = QString::fromLatin1(pulsante)](shell::HELP& h) {
            ++domande;
            popupMessaggio = h.control<QLabel>(QStringLiteral("Label1"))->text();
            popupTitolo = h.control<QLabel>(QStringLiteral("Label2"))->isVisibleTo(&h) ? h.control<QLabel>(QStringLiteral("Label2"))->text()
                                                                                      : QString();
            popupChiudi = h.control(QStringLiteral("Image_CHIUDI"))->isVisibleTo(&h);
            popupPulsanti.clear();
            for (const char* b : {"Command1", "Command2", "Command3"}) {
                auto* p = h.control<QPushButton>(QString::fromLatin1(b));
                popupPulsanti << QStringLiteral("%1 %2,%3 %4").arg(p->text()).arg(p->x()).arg(p->y()).arg(p->isVisibleTo(&h));
            }
            popupPosizione = QPoint(qRound(h.Left()), qRound(h.Top()));
            QTest::mouseClick(h.control<QPushButton>(nome), Qt::LeftButton);
        });
    }
    void clic(const char* nome) { QTest::mouseClick(home->control(QString::fromLatin1(nome)), Qt::LeftButton); }
    // A scan started with the icon, waited for until its result is settled.
    void scansione() {
        clic("ImageA8");
        ASSERT_TRUE(platform::waitUntil(60000, [] { return shell::STATO_SCANSIONE.isEmpty(); }));
    }
    QLabel* etichetta(const char* nome) { return home->control<QLabel>(QString::fromLatin1(nome)); }
    QListWidget* lista(const char* nome) { return home->control<QListWidget>(QString::fromLatin1(nome)); }
    QStringList messaggi() {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.prompt + QLatin1Char('|') + m.title;
        return l;
    }
    void unoAllaVolta(const QList<int>& risposte, const QStringList& inseriti);
    QStringList fileScansione() {
        return QDir(store::CARTELLA_PROGETTO).entryList({QStringLiteral("* LISTA_SCANSIONE.txt")}, QDir::Files);
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    Form3* home = nullptr;
    testsupport::DialogRecorder dialogs;
    QTimer editori;
    QPointer<moduleeditor::MODULI> gestito;
    QStringList aperti;
    QList<int> aperturaDaPopup;
    std::function<void()> duranteEditor;
    bool salva = true;
    int domande = 0;
    QString popupMessaggio, popupTitolo;
    bool popupChiudi = true;
    QStringList popupPulsanti;
    QPoint popupPosizione;
};

TEST_F(BusScanWindow, AWholeScanAsksEveryAddressOnceAndListsWhatAnsweredAgainstTheProject) {
    collega();
    modulo(1, QStringLiteral("001211"), QStringLiteral("Cucina"));
    modulo(2, QStringLiteral("009915"), QStringLiteral("Sala"));
    peer->addModule(QStringLiteral("0100"), QStringLiteral("15"));  // address 0
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("0030"), QStringLiteral("75"));
    // The last addresses come within a few fast ticks of the end; the real pace has them.
    peer->addModule(QStringLiteral("00C0"), QStringLiteral("11"));
    rispondi("Command3");

    // What the panel shows while the scan runs, sampled as it goes.
    struct Campione {
        int indirizzo;
        QString label22;
        int larghezza;
        QString label9;
    };
    QList<Campione> campioni;
    QTimer osserva;
    osserva.setInterval(1);
    QObject::connect(&osserva, &QTimer::timeout, [&] {
        if (shell::STATO_SCANSIONE.isEmpty()) return;
        campioni.append({shell::INDIRIZZO_SCANSIONE.toInt(), etichetta("Label22")->text(), home->control(QStringLiteral("Shape2"))->width(),
                         etichetta("Label9")->text()});
    });
    osserva.start();
    bool inviati = false;
    clic("ImageA8");
    EXPECT_TRUE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_FALSE(home->control(QStringLiteral("Command2"))->isVisible());
    // Mid-scan the bus also carries a second answer of a module, one with a bad checksum, one
    // too long and an event: only modules that answered rightly are listed, each once.
    ASSERT_TRUE(platform::waitUntil(60000, [&] {
        if (!inviati && peer->frames().size() > 0x40) {
            inviati = true;
            QByteArray cattiva = risposta(QStringLiteral("0050"), QStringLiteral("11"));
            cattiva[1] = cattiva[1] == '0' ? '1' : '0';
            peer->sendRaw(risposta(QStringLiteral("0012"), QStringLiteral("11")) + cattiva + risposta(QStringLiteral("0060"), QStringLiteral("111")) +
                          BusPeer::frameWithChecksum('(', QStringLiteral("8007003FB]")).toLatin1());
        }
        return shell::STATO_SCANSIONE.isEmpty();
    }));
    osserva.stop();

    EXPECT_EQ(peer->received(), scansioneIntera());
    for (const auto& f : peer->frames()) EXPECT_TRUE(f.checksumOk) << f.text.toStdString();
    EXPECT_EQ(voci(lista("List1")), (QStringList{"010015", "001211", "003075", "00C011"}));
    EXPECT_EQ(etichetta("Label2")->text(), "4");
    EXPECT_EQ(voci(lista("List2")), (QStringList{"010015", "003075", "00C011"}));
    EXPECT_EQ(etichetta("Label4")->text(), "3");
    EXPECT_EQ(voci(lista("List6")), QStringList{"009915  Sala"});
    EXPECT_EQ(etichetta("Label5")->text(), "1");
    EXPECT_EQ(etichetta("Label20")->text(), TESTOL[33]);
    EXPECT_EQ(etichetta("Label21")->text(), TESTOL[34]);
    EXPECT_EQ(etichetta("Label11")->text(), QStringLiteral("Moduli nel progetto ma non rilevati"));
    EXPECT_EQ(etichetta("Label9")->text(), kTerminata);
    EXPECT_EQ(etichetta("Label22")->text(), "100");
    EXPECT_EQ(home->control(QStringLiteral("Shape2"))->width(), platform::tw(255 * 52));

    // The progress as it went: the next address beside a bar 52 twips per address asked.
    ASSERT_GT(campioni.size(), 20);
    int mezzo = 0;
    for (const Campione& c : campioni) {
        if (c.indirizzo == 0) continue;  // before the first tick
        EXPECT_EQ(c.label22, QString::number(c.indirizzo, 16).toUpper()) << c.indirizzo;
        EXPECT_EQ(c.larghezza, platform::tw(std::min(c.indirizzo, 255) * 52)) << c.indirizzo;
        if (c.indirizzo < 256) {
            EXPECT_EQ(c.label9, kInCorso) << c.indirizzo;
        }
        if (c.indirizzo > 20 && c.indirizzo < 236) ++mezzo;
    }
    EXPECT_GT(mezzo, 0) << "the panel was seen mid-scan";

    // "Non inserirli": the three lists stay, with "Esci".
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(popupMessaggio, QStringLiteral("\n\n") + TESTOL[291] + QStringLiteral("\n\n") + TESTOL[292]);
    EXPECT_EQ(popupTitolo, TESTOL[304]);
    EXPECT_FALSE(popupChiudi);
    const int alto = platform::tw(2492);
    EXPECT_EQ(popupPulsanti, (QStringList{QStringLiteral("%1 %2,%3 1").arg(TESTOL[301]).arg(platform::tw(400)).arg(alto),
                                          QStringLiteral("%1 %2,%3 1").arg(TESTOL[300]).arg(platform::tw(2200)).arg(alto),
                                          QStringLiteral("%1 %2,%3 1").arg(TESTOL[302]).arg(platform::tw(4000)).arg(alto)}));
    EXPECT_NEAR(popupPosizione.x(), home->Left() + 5500, 15);
    EXPECT_NEAR(popupPosizione.y(), home->Top() + 1500, 15);
    EXPECT_TRUE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_TRUE(home->control(QStringLiteral("Command2"))->isVisible());
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(moduliNelProgetto(), (QStringList{"001211", "009915"}));

    // The scan list: module numbers without types, in order of arrival, then an empty line.
    const QStringList file = fileScansione();
    ASSERT_EQ(file.size(), 1);
    EXPECT_TRUE(file.first().startsWith(QLatin1Char(' ')));
    QFile f(store::CARTELLA_PROGETTO + QLatin1Char('/') + file.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0100\r\n0012\r\n0030\r\n00C0\r\n\r\n"));

    // A person can look at it.
    ASSERT_TRUE(home->grab().save(QDir::currentPath() + QStringLiteral("/bus_scan_panel.png")));

    // "Esci" closes the panel.
    moduleeditor::APERTURA_DA_POPUP = -1;
    shell::STATO_SCANSIONE = QStringLiteral("SI");
    clic("Command2");
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
    EXPECT_EQ(moduleeditor::APERTURA_DA_POPUP, 0);
}

TEST_F(BusScanWindow, AStopByHandSendsNoClosingBroadcastAndCollectsNothingAfterIt) {
    collega();
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("0090"), QStringLiteral("11"));
    rispondi("Command3");
    shell::setTempiScansione({20, 5});
    clic("ImageA8");
    ASSERT_TRUE(platform::waitUntil(30000, [&] { return peer->frames().size() > 0x20; }));
    clic("Image2");
    EXPECT_EQ(etichetta("Label9")->text(), kTerminata);
    EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
    EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
    EXPECT_EQ(domande, 1) << "the stop evaluates what was found";
    const qsizetype scritti = peer->received().size();
    const qsizetype richieste = peer->frames().size();

    // The bus goes on: a late reply, and the module further on answering by itself.
    peer->sendRaw(risposta(QStringLiteral("0090"), QStringLiteral("11")));
    platform::waitMs(300);
    EXPECT_EQ(peer->received().size(), scritti) << "nothing written after the stop";
    EXPECT_FALSE(peer->frameTexts().contains(QStringLiteral("(366000000AA]")));
    EXPECT_EQ(voci(lista("List1")), QStringList{"001211"});
    EXPECT_EQ(etichetta("Label2")->text(), "1");
    // What went out before the stop is the start of a whole scan.
    EXPECT_EQ(peer->received(), scansioneIntera().left(scritti));
    EXPECT_GT(richieste, 0x20);

    // A click on the icon now starts a new scan, from address 0 again.
    peer->clearFrames();
    clic("ImageA8");
    ASSERT_TRUE(platform::waitUntil(30000, [&] { return peer->frames().size() >= 3; }));
    clic("Image2");
    EXPECT_EQ(peer->received(), scansioneIntera().left(peer->received().size()));
    EXPECT_TRUE(voci(lista("List1")).size() <= 1);
}

TEST_F(BusScanWindow, OffLineThePortWindowComesFirstAndNothingStartsWithoutAPort) {
    ASSERT_EQ(buslink::PORTA_BUS, 0);
    struct Caso {
        const char* nome;
        bool cerca;  // the installer searches; else closes the window
    } casi[] = {{"closed", false}, {"searched", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Closed without a search, or searched until the interface answers.
        testsupport::cercaNellaFinestraPorta(c.cerca ? 5 : 0);
        clic("ImageA8");
        EXPECT_EQ(etichetta("Label23")->text(), buslink::STATO_PORTA);
        if (!c.cerca) {
            EXPECT_EQ(buslink::PORTA_BUS, 0);
            EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
            EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
            EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
            platform::waitMs(100);
            EXPECT_TRUE(peer->received().isEmpty()) << peer->received().toStdString();
            continue;
        }
        // Found: the scan starts at once.
        EXPECT_EQ(buslink::PORTA_BUS, 5);
        EXPECT_EQ(buslink::STATO_PORTA, TESTOL[35] + QStringLiteral("5"));
        EXPECT_EQ(shell::STATO_SCANSIONE, QStringLiteral("SI"));
        rispondi("Command3");
        ASSERT_TRUE(platform::waitUntil(30000, [&] { return peer->frameTexts().contains(QStringLiteral("(1E600000055]")); }));
        clic("Image2");
    }
}

TEST_F(BusScanWindow, WithoutAnOpenSerialInterfaceTheScanDoesNotStartAndSaysWhy) {
    // The bus reached over the LAN link only (technician mode): the serial port is closed.
    BusPeer lan;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(lan.port());
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    ASSERT_EQ(buslink::PORTA_BUS, buslink::kPortaLan);
    clic("ImageA8");
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_SCANSIONE_SENZA_SERIALE) + QLatin1Char('|') + TESTOL[49]});
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
    EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
    platform::waitMs(200);
    EXPECT_TRUE(lan.received().isEmpty());
    EXPECT_TRUE(peer->received().isEmpty());
    buslink::CHIUDI_WEB();

    // A programming run under way: no scan either.
    collega();
    dialogs.clear();
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    clic("ImageA8");
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_INVIO_PROGRAMMAZIONE) + QLatin1Char('|') + TESTOL[49]});
    platform::waitMs(200);
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
}

TEST_F(BusScanWindow, APortLostDuringTheScanStopsItAndSaysSo) {
    collega();
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    rispondi("Command3");
    shell::setTempiScansione({10, 5});
    clic("ImageA8");
    ASSERT_TRUE(platform::waitUntil(30000, [&] { return peer->frames().size() > 0x20; }));
    const QByteArray prima = peer->received();
    // The icons clicked while the message is up: the evaluation still runs once.
    dialogs.whileShown([this] {
        clic("Image2");
        clic("ImageA8");
    });
    peer->dropConnection();
    ASSERT_TRUE(platform::waitUntil(30000, [] { return shell::STATO_SCANSIONE.isEmpty(); }));
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_SCANSIONE_INTERROTTA) + QLatin1Char('|') + TESTOL[49]});
    EXPECT_EQ(etichetta("Label9")->text(), kTerminata);
    EXPECT_EQ(voci(lista("List1")), QStringList{"001211"});
    EXPECT_EQ(domande, 1) << "what answered is still evaluated";
    EXPECT_TRUE(buslink::SCANSIONE_IN_CORSO.isEmpty());
    EXPECT_EQ(prima, scansioneIntera().left(prima.size()));
}

TEST_F(BusScanWindow, FoundModulesAllInTheProjectGiveTheMessageAndHideThePanel) {
    collega();
    modulo(1, QStringLiteral("001211"), QStringLiteral("Cucina"));
    modulo(2, QStringLiteral("003075"), QStringLiteral("Sala"));
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("0030"), QStringLiteral("75"));
    rispondi("Command1");
    scansione();
    EXPECT_EQ(messaggi(), QStringList{TESTOL[303] + QLatin1Char('|') + TESTOL[304]});
    EXPECT_EQ(domande, 0);
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_TRUE(voci(lista("List2")).isEmpty());
    EXPECT_EQ(etichetta("Label4")->text(), "0");
    EXPECT_EQ(etichetta("Label5")->text(), "0");
    EXPECT_TRUE(aperti.isEmpty());
}

// "Uno alla volta" over three new modules, the suspend question answered as given; while an
// editor is open the panel's icons are clicked, which must not evaluate again.
void BusScanWindow::unoAllaVolta(const QList<int>& risposte, const QStringList& inseriti) {
    collega();
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("0070"), QStringLiteral("15"));
    peer->addModule(QStringLiteral("00C0"), QStringLiteral("11"));
    rispondi("Command1");
    for (int r : risposte) dialogs.answerNext(r);
    duranteEditor = [this] {
        clic("Image2");
        clic("ImageA8");
    };
    scansione();
    EXPECT_EQ(aperti, inseriti);
    EXPECT_EQ(aperturaDaPopup, QList<int>(inseriti.size(), 0));
    EXPECT_EQ(messaggi(), QStringList(risposte.size(), TESTOL[305] + QLatin1Char('|') + TESTOL[306]));
    EXPECT_EQ(moduliNelProgetto(), inseriti);
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
    EXPECT_EQ(moduleeditor::APERTURA_DA_POPUP, 0);
    platform::waitMs(100);
    EXPECT_EQ(peer->received(), scansioneIntera()) << "one scan, no second one from the clicks";
}

TEST_F(BusScanWindow, OneAtATimeAsksToSuspendAfterTheFirstAndSecondOfThreeModulesOnly) {
    unoAllaVolta({platform::vbNo, platform::vbNo}, {"001211", "007015", "00C011"});
}

TEST_F(BusScanWindow, OneAtATimeSuspendedAfterTheFirstModuleInsertsNoOther) { unoAllaVolta({platform::vbYes}, {"001211"}); }

// Numbers from 0050 on, which the editor saves without a name.
TEST_F(BusScanWindow, AllTogetherLetsEachEditorSaveByItself) {
    collega();
    modulo(1, QStringLiteral("005511"), QStringLiteral("Cucina"));
    peer->addModule(QStringLiteral("0055"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("0090"), QStringLiteral("15"));
    peer->addModule(QStringLiteral("00A0"), QStringLiteral("11"));
    salva = false;
    rispondi("Command2");
    scansione();
    EXPECT_EQ(aperti, (QStringList{"009015", "00A011"}));
    EXPECT_EQ(aperturaDaPopup, (QList<int>{-1, -1}));
    EXPECT_EQ(messaggi(), QStringList{TESTOL[307] + QLatin1Char('|') + TESTOL[304]});
    EXPECT_EQ(moduliNelProgetto(), (QStringList{"005511", "009015", "00A011"}));
    EXPECT_EQ(moduleeditor::APERTURA_DA_POPUP, 0) << "no later editor saves by itself";
    EXPECT_TRUE(shell::STATO_SCANSIONE.isEmpty());
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
}

// "Tutti insieme" says that all were inserted only when every found module is now in the
// project: a radio module without a radio gateway (text 52) and a module on a number the project
// gives to another type (text 51) are left out, and the closing message names them.
TEST_F(BusScanWindow, AllTogetherNamesTheFoundModulesLeftOutInsteadOfSayingAllWereInserted) {
    collega();
    modulo(1, QStringLiteral("005511"), QStringLiteral("Cucina"));
    peer->addModule(QStringLiteral("0030"), QStringLiteral("33"));
    peer->addModule(QStringLiteral("0055"), QStringLiteral("15"));
    peer->addModule(QStringLiteral("0090"), QStringLiteral("15"));
    salva = false;
    rispondi("Command2");
    scansione();
    EXPECT_EQ(aperti, QStringList{"009015"});
    EXPECT_EQ(messaggi(), (QStringList{TESTOL[52] + QLatin1Char('|') + TESTOL[49], TESTOL[51] + QLatin1Char('|') + TESTOL[49],
                                       store::TESTO_EXTRA(store::EXTRA_SCANSIONE_NON_INSERITI).arg(QStringLiteral("003033, 005515")) +
                                           QLatin1Char('|') + TESTOL[304]}));
    EXPECT_EQ(moduliNelProgetto(), (QStringList{"005511", "009015"}));
    EXPECT_FALSE(home->control(QStringLiteral("Frame5"))->isVisible());
}

TEST_F(BusScanWindow, AScanListThatCannotBeWrittenIsReportedAndTheEvaluationGoesOn) {
    collega();
    peer->addModule(QStringLiteral("0012"), QStringLiteral("11"));
    store::CARTELLA_PROGETTO += QStringLiteral("/not-there");
    rispondi("Command3");
    scansione();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().prompt.startsWith(
        store::TESTO_EXTRA(store::EXTRA_LISTA_SCANSIONE).section(QStringLiteral("%1"), 0, 0)));
    EXPECT_TRUE(dialogs.messages().first().prompt.contains(QStringLiteral(" LISTA_SCANSIONE.txt")));
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(voci(lista("List2")), QStringList{"001211"});
}

// The pace the installer meets: 100 ms ticks and 0.15 s pauses; the frames are those of the fast
// runs above.
TEST_F(BusScanWindow, AWholeScanAtTheRealPace) {
    collega();
    shell::setTempiScansione({});
    peer->addModule(QStringLiteral("00A0"), QStringLiteral("11"));
    peer->addModule(QStringLiteral("00FF"), QStringLiteral("15"));  // the last address
    rispondi("Command3");
    scansione();
    EXPECT_EQ(peer->received(), scansioneIntera());
    EXPECT_EQ(voci(lista("List1")), (QStringList{"00A011", "00FF15"}));
}

} // namespace
