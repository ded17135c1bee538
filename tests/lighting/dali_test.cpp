// The DALI gateway window end to end: the simulated bus plays the gateway at FFE0 on a
// pseudo-terminal (its lamp count in cell 00), the project is a real file. Scan and count query,
// the count reply making the lamp rows, links to multi-dimmer channels and their removal with
// the right button, blinking a lamp, the three ways out, and frames that are not the reply.

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "lighting/dali.h"
#include "moduleeditor/replace_delete.h"
#include "moduleeditor/opening.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "linkeditor/blink_panel.h"
#include "linkeditor/panel_coordinator.h"
#include "links/editor_context.h"
#include "links/link_record.h"
#include "store/point_queries.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "simbus/bus_peer.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/loaded_project.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/tool_writes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using lighting::DALI;
using store::TESTOL;
using testsupport::BusPeer;

namespace {

const QString kGateway = QStringLiteral("00704E");

QString filo(const QString& corpo) { return BusPeer::frameWithChecksum(QLatin1Char('('), corpo); }

class DaliWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        file = testsupport::openNewProject(QStringLiteral("Luci"));
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        peer->addModule(QStringLiteral("FFE0"), QStringLiteral("4E"));
        peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("05"));
        testsupport::mapComPorts(5, pty.slavePath());
        buslink::LINEA_BUS_SERIALE->setCommPort(5);
        ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
        buslink::PORTA_BUS = 5;
        DALI::tempi() = {5, 30};
        // Two multi-dimmers: their outputs are the channels a lamp can follow.
        int id = 1;
        for (const auto& [codice, tipo] : {std::pair{"001168", 68}, std::pair{"001269", 69}})
            for (int campo = 9; campo <= 16; ++campo)
                store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                                          "VALUES (?, ?, ?, ?, ?, 'DIMMER', ?)"),
                                           {id++, tipo, QString::fromLatin1(codice), QString::number(campo), QString::number(campo - 8),
                                            campo == 10 ? QString() : QStringLiteral("Dim%1 %2").arg(tipo).arg(campo - 8)});
    }
    void TearDown() override {
        DALI::tempi() = {};
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }
    DALI* apri() {
        store::MODULO_CORRENTE = kGateway;
        store::TIPO_MODULO = QStringLiteral("4E");
        DALI* w = platform::Load<DALI>();
        platform::waitMs(20);
        peer->clearFrames();
        return w;
    }
    QStringList righe(DALI* w) {
        QStringList r;
        for (int n = 1; n <= 64; ++n)
            if (auto* x = w->riga(n)) r << x->text();
        return r;
    }
    QStringList punti(const char* colonne = "nick, coalesce(Spec, '')") {
        return testsupport::queryRows(file, QStringLiteral("SELECT %1 FROM nick WHERE codice = ? AND nick <> '' ORDER BY 0 + campo")
                                                .arg(QLatin1String(colonne)),
                                      {kGateway});
    }
    static bool rossa(QLabel* l) { return l->palette().color(QPalette::Window) == QColor(0xFF, 0, 0); }
    // Count query without a scan (No to the first question), the reply let in.
    void conta(DALI* w, const char* conteggio) {
        peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QString::fromLatin1(conteggio));
        dialogs.answerNext(platform::vbNo);
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
        ASSERT_TRUE(platform::waitUntil(3000, [] { return buslink::ATTESA_DALI.isEmpty(); }));
    }

    QString file;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    testsupport::DialogRecorder dialogs;
};

TEST_F(DaliWindow, ANewGatewayShowsNoLampsUntilTheCountArrivesThenSavesThem) {
    DALI* w = apri();
    EXPECT_TRUE(righe(w).isEmpty());
    EXPECT_EQ(store::NUMERO_PUNTI, 64);
    EXPECT_EQ(store::TIPOLOGIA_PUNTI[1], QStringLiteral("DALI"));
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    ASSERT_EQ(list3->count(), 16);
    EXPECT_EQ(list3->item(1)->text(), QStringLiteral("---------"));
    EXPECT_EQ(list3->item(8)->data(Qt::UserRole).toInt(), 9);

    conta(w, "05");
    EXPECT_EQ(peer->frameTexts(), QStringList{filo(QStringLiteral("4FFE00000]"))});
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(righe(w), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(w->riga(3)->y(), platform::tw(250 * 3 + 500));
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|", "4|", "5|"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*), min(tipologia) FROM nick WHERE codice = ?"), {kGateway}),
              QStringList{"64|DALI"});
    // Later frames reach the window no more: the wait is over.
    peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("02"));
    peer->sendRaw((filo(QStringLiteral("8FFE0FE02]"))).toLatin1());
    platform::waitMs(100);
    EXPECT_EQ(righe(w).size(), 5);

    // Zero lamps: no rows, the module saved without lamp names.
    conta(w, "00");
    EXPECT_TRUE(righe(w).isEmpty());
    EXPECT_TRUE(punti().isEmpty());

    // Above 64: 64 rows, said once; a blink of lamp 64 stays on its own cell.
    dialogs.clear();
    conta(w, "46");
    EXPECT_EQ(righe(w).size(), 64);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].prompt, store::TESTO_EXTRA(store::EXTRA_DALI_TROPPE_LAMPADE).arg(70));
    EXPECT_EQ(punti().size(), 64);
}

TEST_F(DaliWindow, ANewGatewaysLampsAreStoredUnderItsOwnCodeWhicheverModuleIsCurrentSince) {
    DALI* w = apri();
    // The home window stays usable while the window waits: another module is current meanwhile.
    store::MODULO_CORRENTE = QStringLiteral("001168");
    conta(w, "03");
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {kGateway}), QStringList{"64"});
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice = '001168'")), QStringList{"8"});
}

TEST_F(DaliWindow, TheCountLeavesTheModuleAnotherEditorHoldsAsItWas) {
    DALI* w = apri();
    // The scan and the wait are long: meanwhile another module's editor, opened from the home
    // window, holds the shared edit buffer with its unsaved changes.
    store::MODULO_CORRENTE = QStringLiteral("001168");
    store::LEGGI_MODULO(QStringLiteral("001168"));
    store::NICK_PUNTI[1] = QStringLiteral("cambiato");
    const int puntiAltro = store::NUMERO_PUNTI;
    const store::ListaPunti nomiAltro = store::NICK_PUNTI;
    const store::ListaPunti codiciAltro = store::CODICE_PUNTI;
    conta(w, "03");
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|"}));
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("001168"));
    EXPECT_EQ(store::ESITO_MODULO, QStringLiteral("MODULO_ESISTENTE"));
    EXPECT_EQ(store::NUMERO_PUNTI, puntiAltro);
    EXPECT_TRUE(store::NICK_PUNTI == nomiAltro);
    EXPECT_TRUE(store::CODICE_PUNTI == codiciAltro);
}

TEST_F(DaliWindow, TheHomeWindowOpensAnotherGatewayOnlyOnceTheOpenOneIsLeft) {
    DALI* w = apri();
    conta(w, "03");
    dialogs.clear();
    const QPointer<DALI> primo = w;
    shell::Form3* casa = platform::Load<shell::Form3>();
    shell::TIPO_MODULO_SCELTO = QStringLiteral("4E");
    // The same gateway again: its window, as it is.
    store::MODULO_CORRENTE = kGateway;
    casa->APRI_FORM(store::MODULO_CORRENTE);
    EXPECT_EQ(platform::Loaded<DALI>(), w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Another gateway: the open one is left first, with its question; No keeps it.
    store::MODULO_CORRENTE = QStringLiteral("00804E");
    dialogs.answerNext(platform::vbNo);
    casa->APRI_FORM(store::MODULO_CORRENTE);
    EXPECT_EQ(platform::Loaded<DALI>(), w);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[63]);
    dialogs.answerNext(platform::vbYes);
    casa->APRI_FORM(store::MODULO_CORRENTE);
    testsupport::processEvents();
    EXPECT_TRUE(primo.isNull());
    DALI* secondo = platform::Loaded<DALI>();
    ASSERT_NE(secondo, nullptr);
    EXPECT_EQ(secondo->codice(), QStringLiteral("00804E"));
    EXPECT_TRUE(righe(secondo).isEmpty());
}

TEST_F(DaliWindow, AScanWritesTwiceCountsDownThenAsksTheCount) {
    DALI* w = apri();
    conta(w, "03");
    dialogs.clear();
    peer->clearFrames();
    peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("04"));
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbYes);
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    // The names went with the scan, before the count came back.
    EXPECT_TRUE(punti().isEmpty());
    EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Label4"))->isVisible());
    EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Command1"))->isVisible());
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return buslink::ATTESA_DALI.isEmpty() && righe(w).size() == 4; }));
    const QList<testsupport::PeerFrame>& f = peer->frames();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].text, filo(QStringLiteral("3FFE0FF12]")));
    EXPECT_EQ(f[1].text, filo(QStringLiteral("3FFE0FF11]")));
    // Half a second between the two scan writes, on the tool's own clock.
    const QList<qint64> scansione = scritture.timesOf("FFE0FF1");
    ASSERT_EQ(scansione.size(), 2);
    EXPECT_GE(scansione[1] - scansione[0], 500'000);
    EXPECT_LT(scansione[1] - scansione[0], 2'000'000);
    const QList<qint64> conteggio = scritture.timesOf("4FFE00000]");
    ASSERT_EQ(conteggio.size(), 1);
    // The count query only after every step of the scan.
    EXPECT_GE(conteggio[0] - scansione[1], DALI::kPassiScansione * DALI::tempi().passoScansioneMs * 1000LL);
    EXPECT_EQ(f[2].text, filo(QStringLiteral("4FFE00000]")));
    EXPECT_EQ(w->passiScansione(), DALI::kPassiScansione);
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Command1"))->isVisible());
    EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Label4"))->isVisible());
    EXPECT_EQ(righe(w), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|", "4|"}));
}

// The scan's steps keep their pace on the tool's own clock: its n-th step never before n steps
// from its second scan write, after which the step timer starts. The steps here are long enough
// for a coarse timer to come short: it may move its first tick up to 5 % early or late, to a
// round instant, by the millisecond it starts at. So the scan is started (in a window of its own
// each time) at instants spread over a tenth of a second, and some of them start where a coarse
// timer would move early.
TEST_F(DaliWindow, TheScansStepsKeepTheirPace) {
    constexpr int kPassoMs = 300;
    constexpr int kPassi = 2;
    DALI::tempi().passoScansioneMs = kPassoMs;
    for (int fase = 0; fase < 100; fase += 20) {
        SCOPED_TRACE(fase);
        DALI* w = apri();
        QList<qint64> passi;
        auto* timer = w->control<QTimer>(QStringLiteral("Timer1"));
        ASSERT_NE(timer, nullptr);
        QObject::connect(timer, &QTimer::timeout, w, [&passi] { passi << testsupport::ToolWrites::nowUs(); });
        dialogs.answerNext(platform::vbYes);
        dialogs.answerNext(platform::vbYes);
        platform::waitMs(static_cast<int>((fase - testsupport::ToolWrites::nowUs() / 1000 % 100 + 100) % 100));
        testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
        ASSERT_TRUE(platform::waitUntil(5000, [&] { return passi.size() >= kPassi; }));
        const QList<qint64> scansione = scritture.timesOf("FFE0FF11]");
        ASSERT_EQ(scansione.size(), 1);
        for (qsizetype n = 1; n <= kPassi; ++n) EXPECT_GE(passi[n - 1] - scansione[0], n * kPassoMs * 1000) << n;
        w->Unload();
        testsupport::processEvents();
        ASSERT_EQ(platform::Loaded<DALI>(), nullptr);
    }
}

// A lamp blinking when the scan starts: the blink ends with it, so the gateway gets the two scan
// writes and, at the end, the count query, and no lamp frame while its lamp rows are hidden.
TEST_F(DaliWindow, AScanStopsTheBlinkingOfALamp) {
    DALI* w = apri();
    conta(w, "03");
    QTest::mouseClick(w->riga(1), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(3));
    ASSERT_TRUE(w->lampeggia());
    peer->setEeprom(QStringLiteral("FFE0"), QStringLiteral("00"), QStringLiteral("05"));
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbYes);
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return buslink::ATTESA_DALI.isEmpty() && righe(w).size() == 5; }));
    platform::waitMs(100);
    QStringList dallaScansione = peer->frameTexts();
    const qsizetype inizio = dallaScansione.indexOf(filo(QStringLiteral("3FFE0FF12]")));
    ASSERT_GE(inizio, 0);
    dallaScansione = dallaScansione.mid(inizio);
    EXPECT_EQ(dallaScansione, (QStringList{filo(QStringLiteral("3FFE0FF12]")), filo(QStringLiteral("3FFE0FF11]")),
                                           filo(QStringLiteral("4FFE00000]"))}));
    EXPECT_FALSE(w->lampeggia());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(rossa(w->riga(n))) << n;
}

// A lamp blinks at its pace on the tool's own clock: its n-th frame never before n periods from
// the click that started it, however late a tick before it was served, and not much after.
TEST_F(DaliWindow, ALampBlinksAtItsPace) {
    constexpr int kPeriodoMs = 100;
    DALI::tempi().lampeggioMs = kPeriodoMs;
    DALI* w = apri();
    conta(w, "03");
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    const qint64 clic = testsupport::ToolWrites::nowUs();
    QTest::mouseClick(w->riga(1), Qt::LeftButton);
    ASSERT_TRUE(rossa(w->riga(1)));
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return scritture.timesOf("FFE021").size() >= 8; }));
    const QList<qint64> lampi = scritture.timesOf("FFE021");
    for (qsizetype n = 1; n <= lampi.size(); ++n) EXPECT_GE(lampi[n - 1] - clic, n * kPeriodoMs * 1000) << n;
    EXPECT_LT(testsupport::ToolWrites::median(testsupport::ToolWrites::gaps(lampi)), 3 * kPeriodoMs * 1000 / 2);
}

TEST_F(DaliWindow, WhileWaitingOtherFramesChangeNothing) {
    DALI* w = apri();
    conta(w, "02");
    peer->ignoreModule(QStringLiteral("FFE0"));  // the gateway does not answer this time
    dialogs.answerNext(platform::vbNo);
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(2));
    ASSERT_EQ(buslink::ATTESA_DALI, QStringLiteral("SI"));
    const QStringList prima = punti();
    for (const char* corpo : {"8FFE1FE09]", "8FFE0FD09]", "8123401FF]"}) {
        peer->sendRaw(filo(QString::fromLatin1(corpo)).toLatin1());
        platform::waitMs(60);
        EXPECT_EQ(buslink::ATTESA_DALI, QStringLiteral("SI")) << corpo;
        EXPECT_EQ(righe(w), (QStringList{"1", "2"})) << corpo;
    }
    EXPECT_EQ(punti(), prima);
    // The window closed while waiting: a late reply belongs to no one.
    w->Unload();
    EXPECT_TRUE(buslink::ATTESA_DALI.isEmpty());
    peer->sendRaw(filo(QStringLiteral("8FFE0FE09]")).toLatin1());
    platform::waitMs(60);
    EXPECT_EQ(punti(), prima);
}

// The DALI window's lamp blink and the link editor's blink summary each keep their own state: a
// lamp blinked and stopped (its state ends "OFF") while the link editor's blink panel is open on
// an older relay output, whose summary comes from the state the panel's own steps set, leaves
// that summary as it is without the DALI window.
TEST_F(DaliWindow, ALampBlinkedBesideTheLinkEditorsBlinkPanelLeavesItsSummaryAlone) {
    QString riassunto[2];
    for (const bool accanto : {false, true}) {
        SCOPED_TRACE(accanto ? "a lamp blinked meanwhile" : "alone");
        store::GENERAZIONE_PUNTO.clear();
        links::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON2 = QStringLiteral("9");
        linkeditor::CoordinatorePannelli coordinatore;
        linkeditor::PannelloLampeggio pannello(coordinatore);
        pannello.Command_lampeggia_Click();
        pannello.Command2_Click();  // "LAMPEGGIO BASE"
        if (accanto) {
            DALI* w = apri();
            conta(w, "03");
            QTest::mouseClick(w->riga(1), Qt::LeftButton);
            ASSERT_TRUE(peer->waitForFrames(2));
            QTest::mouseClick(w->riga(1), Qt::LeftButton);
            ASSERT_TRUE(platform::waitUntil(2000, [&] { return !w->lampeggia(); }));
            EXPECT_EQ(w->statoLampeggio(), QStringLiteral("OFF"));
            w->Unload();
        }
        pannello.Command_lampeggia_Click();
        riassunto[accanto] = pannello.findChild<QLabel*>(QStringLiteral("Label1A"))->text();
        links::TIPOLOGIA_UTILIZZATORE.clear();
        links::LINK_TEMPO_ON1.clear();
        links::LINK_TEMPO_ON2.clear();
    }
    EXPECT_EQ(riassunto[0], QStringLiteral("Con lampeggio"));
    EXPECT_EQ(riassunto[1], riassunto[0]);
}

TEST_F(DaliWindow, LinksBlinkingAndLeaving) {
    DALI* w = apri();
    conta(w, "03");
    peer->clearFrames();
    dialogs.clear();
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    // No red row: a channel picked changes nothing.
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(0)).center());
    EXPECT_EQ(righe(w), (QStringList{"1", "2", "3"}));

    // Lamp 1 chosen: it blinks on cell 21, lit then dark.
    QTest::mouseClick(w->riga(1), Qt::LeftButton);
    EXPECT_TRUE(rossa(w->riga(1)));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("                        COMANDO              DALI           "));
    ASSERT_TRUE(peer->waitForFrames(2));
    EXPECT_EQ(peer->frameTexts().mid(0, 2), (QStringList{filo(QStringLiteral("3FFE021F0]")), filo(QStringLiteral("3FFE02100]"))}));
    // Linked to the type-69 channel 3 (item data 11), then lamp 2 to a type-68 one.
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(10)).center());
    EXPECT_EQ(w->riga(1)->text(), QStringLiteral("1 Dim69 3"));
    EXPECT_EQ(w->canale(1), QStringLiteral("11"));
    QTest::mouseClick(w->riga(2), Qt::LeftButton);
    EXPECT_TRUE(rossa(w->riga(2)));
    EXPECT_FALSE(rossa(w->riga(1)));
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(0)).center());
    EXPECT_EQ(w->riga(2)->text(), QStringLiteral("2 Dim68 1"));
    // The red row clicked again: grey at once, the blinking ends at the next dark frame.
    QTest::mouseClick(w->riga(2), Qt::LeftButton);
    EXPECT_FALSE(rossa(w->riga(2)));
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return !w->lampeggia(); }));
    EXPECT_EQ(w->statoLampeggio(), QStringLiteral("OFF"));
    EXPECT_TRUE(peer->frameTexts().last().endsWith(QStringLiteral("3FFE02200]")));
    const int inviati = static_cast<int>(peer->frames().size());
    platform::waitMs(100);
    EXPECT_EQ(peer->frames().size(), inviati);

    // The right button with Yes removes a link; the left button removes nothing; No keeps it.
    dialogs.answerNext(platform::vbNo);  // the blink question of the left click
    QTest::mousePress(w->riga(2), Qt::LeftButton);
    QTest::mouseRelease(w->riga(2), Qt::LeftButton);
    EXPECT_EQ(w->canale(2), QStringLiteral("1"));
    dialogs.answerNext(platform::vbNo);
    QTest::mousePress(w->riga(1), Qt::RightButton);
    EXPECT_EQ(w->canale(1), QStringLiteral("11"));
    dialogs.answerNext(platform::vbYes);
    QTest::mousePress(w->riga(2), Qt::RightButton);
    EXPECT_EQ(w->riga(2)->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->canale(2).isEmpty());

    // Leaving without saving: No stays, Yes leaves and the home window comes back.
    dialogs.answerNext(platform::vbNo);
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image1")), Qt::LeftButton);
    ASSERT_EQ(platform::Loaded<DALI>(), w);
    EXPECT_EQ(dialogs.messages().last().prompt, TESTOL[63]);
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|"})) << "nothing saved yet";
    // Save and leave.
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
    ASSERT_NE(platform::Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(platform::Loaded<shell::Form3>()->isVisible());
    EXPECT_EQ(punti(), (QStringList{"1 Dim69 3|11", "2|", "3|"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT Modificato FROM attive WHERE Codice = ?"), {kGateway}), QStringList{"Pg"});
}

// A multiple dimmer deleted in its editor takes with it the DALI lamps that followed its channels:
// no lamp is left following a private channel that no module drives, for the run to send to the
// gateway, and the installer is told how many lamps went. Taken with the lamps saved first, and
// with the DALI window open beside holding its links unsaved until after the deletion: both
// store the same rows and say the same. Lamp 1 follows the type-68 dimmer's channel 3, lamp 2 the
// type-69 dimmer's channel 3 (11), which stays. The gateway's mark for programming is cleared
// before the deletion (as after a run): the gateway whose lamp changed is marked again.
struct DimmerCancellato {
    const char* nome;
    bool accanto;  // the window open beside the deletion, saved after it
};
void PrintTo(const DimmerCancellato& c, std::ostream* os) { *os << c.nome; }

class DaliDimmerCancellato : public DaliWindow, public ::testing::WithParamInterface<DimmerCancellato> {};

TEST_P(DaliDimmerCancellato, NoLampFollowsAChannelOfTheDeletedDimmer) {
    const auto collega = [](DALI* w, int lampada, int voce) {
        QTest::mouseClick(w->riga(lampada), Qt::LeftButton);  // Yes to the blink question
        auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
        QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(voce)).center());
    };
    const auto salvaEEsci = [](DALI* w) {
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
        testsupport::processEvents();
    };
    DALI* w = apri();
    conta(w, "03");
    collega(w, 1, 2);
    collega(w, 2, 10);
    ASSERT_EQ(w->canale(1), QStringLiteral("3"));
    ASSERT_EQ(w->canale(2), QStringLiteral("11"));
    if (!GetParam().accanto) salvaEEsci(w);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    dialogs.clear();
    ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(QStringLiteral("001168")));
    if (GetParam().accanto) salvaEEsci(w);
    EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
    EXPECT_EQ(punti(), (QStringList{"1 Dim68 3|", "2 Dim69 3|11", "3|"}));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT Modificato FROM attive WHERE Codice = ?"), {kGateway}),
              QStringList{"Pg"});
    QStringList detti;
    for (const auto& m : dialogs.messages()) detti << m.prompt;
    EXPECT_EQ(detti, QStringList{store::TESTO_EXTRA(store::EXTRA_DALI_LAMPADE_SCOLLEGATE).arg(1)});
}

INSTANTIATE_TEST_SUITE_P(Strade, DaliDimmerCancellato,
                         ::testing::Values(DimmerCancellato{"LampsSavedThenDimmerDeleted", false},
                                           DimmerCancellato{"DimmerDeletedBesideTheOpenWindow", true}),
                         [](const ::testing::TestParamInfo<DimmerCancellato>& info) { return std::string(info.param.nome); });

// A channel is picked by the entry that shows a dimmer's output. Two type-69 dimmers drive the
// same channels; the one whose output 3 "Dim69 3" (channel 11) the list shows is deleted beside the
// window, before the pick or after it. The channel is still driven, by the other dimmer's output
// "Sala 3": a lamp that followed it would be named after an output no module has and lit by one the
// installer never picked. The entry is checked against the file at the pick and again at the save:
// the window names it, reads its list again and writes nothing from it; the lamp is left unlinked,
// to be linked again from the list as it is now.
class DaliVoceCambiata : public DaliWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(DaliVoceCambiata, AChannelIsTakenOnlyAsTheFileHoldsItsEntry) {
    const bool primaDellaScelta = GetParam();
    for (int campo = 9; campo <= 16; ++campo)
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                                  "VALUES (?, 70, '001369', ?, ?, 'DIMMER', ?)"),
                                   {100 + campo, QString::number(campo), QString::number(campo - 8), QStringLiteral("Sala %1").arg(campo - 8)});
    const auto voci = [](DALI* w) {
        QStringList l;
        auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
        for (int i = 0; i < list3->count(); ++i) l << list3->item(i)->text();
        return l;
    };
    const auto elimina = [] { ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(QStringLiteral("001269"))); };
    const auto salva = [](DALI* w) {
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
        testsupport::processEvents();
    };
    DALI* w = apri();
    conta(w, "03");
    const QString finestra = store::NOME_FINESTRA(w);
    ASSERT_TRUE(voci(w).contains(QStringLiteral("Dim69 3")));
    if (primaDellaScelta) elimina();
    QTest::mouseClick(w->riga(1), Qt::LeftButton);  // Yes to the blink question
    dialogs.clear();
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    const auto trovate = list3->findItems(QStringLiteral("Dim69 3"), Qt::MatchExactly);
    ASSERT_EQ(trovate.size(), 1);
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(trovate[0]).center());
    if (!primaDellaScelta) {
        ASSERT_EQ(w->canale(1), QStringLiteral("11")) << "a live entry is taken";
        elimina();
        dialogs.clear();
    }
    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
    if (!primaDellaScelta) salva(w);
    QStringList detti;
    for (const auto& m : dialogs.messages()) detti << m.prompt;
    EXPECT_EQ(detti, QStringList{store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(QStringLiteral("Dim69 3"), finestra)});
    ASSERT_EQ(platform::Loaded<DALI>(), w) << "the window saved the lamp on a changed entry";
    EXPECT_EQ(testsupport::tablesOf(file), prima);
    EXPECT_TRUE(w->canale(1).isEmpty());
    EXPECT_EQ(righe(w), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(voci(w).contains(QStringLiteral("Dim69 3"))) << "the list was not read again";
    EXPECT_TRUE(voci(w).contains(QStringLiteral("Sala 3")));
    dialogs.clear();
    salva(w);
    EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(punti(), (QStringList{"1|", "2|", "3|"}));
}

INSTANTIATE_TEST_SUITE_P(Strade, DaliVoceCambiata, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "DimmerDeletedBeforeThePick" : "DimmerDeletedAfterThePick");
});

// The dimmer's deletion and its lamps' unlinking are one write: a file that refuses the lamps'
// rows midway leaves the dimmer, its links and the lamps as they were.
TEST_F(DaliWindow, ADimmersDeletionRefusedAtItsLampsLeavesEverythingAsItWas) {
    DALI* w = apri();
    conta(w, "03");
    QTest::mouseClick(w->riga(1), Qt::LeftButton);  // Yes to the blink question
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(2)).center());
    ASSERT_EQ(w->canale(1), QStringLiteral("3"));
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
    testsupport::processEvents();
    ASSERT_EQ(punti(), (QStringList{"1 Dim68 3|3", "2|", "3|"}));
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER lampade_ferme BEFORE UPDATE OF Spec ON nick WHEN NEW.codice = '00704E' "
                                              "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
    dialogs.clear();
    EXPECT_FALSE(moduleeditor::ELIMINA_MODULO_E_LINK(QStringLiteral("001168")));
    EXPECT_EQ(testsupport::tablesOf(file), prima);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    for (const auto& m : dialogs.messages())
        EXPECT_NE(m.prompt, store::TESTO_EXTRA(store::EXTRA_DALI_LAMPADE_SCOLLEGATE).arg(1)) << "no lamp was unlinked";
}

// A window that writes a module's rows is refused while any window editing one module holds it,
// the DALI window loaded beside the module editor or the message editor included: each would
// write back at its save what it read at its load.
TEST_F(DaliWindow, NoWriteIntoAModuleAnEditorBesideHolds) {
    DALI* w = apri();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* nome;
        const char* codice;
        bool messaggi;
    } editori[] = {{"the module editor", "001168", false}, {"the message editor", "00451E", true}};
    for (const auto& e : editori) {
        SCOPED_TRACE(e.nome);
        const QString suo = QString::fromLatin1(e.codice);
        store::MODULO_CORRENTE = suo;
        store::TIPO_MODULO = suo.mid(4, 2);
        const QPointer<platform::Form> editore = e.messaggi ? static_cast<platform::Form*>(platform::Load<moduleeditor::Form11>())
                                                            : platform::Load<moduleeditor::MODULI>();
        ASSERT_FALSE(editore.isNull());
        const struct {
            QString moduli;
            QString tenuto;  // the module named in the refusal; empty: the write may go ahead
        } casi[] = {
            {QStringLiteral("001269"), {}},
            {suo, suo},
            {suo.toLower(), suo},                        // the editor's module, in other letters
            {QStringLiteral("00704e"), kGateway},        // the gateway, in other letters
            {QStringLiteral("001269,00704E"), kGateway},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.moduli.toStdString());
            dialogs.clear();
            const bool libero = moduleeditor::NESSUN_EDITORE_SU(c.moduli.split(QLatin1Char(',')));
            EXPECT_EQ(libero, c.tenuto.isEmpty());
            QStringList detti;
            for (const auto& m : dialogs.messages()) detti << m.prompt;
            EXPECT_EQ(detti, libero ? QStringList{} : QStringList{store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(c.tenuto)});
        }
        editore->Unload();
        testsupport::processEvents();
        ASSERT_TRUE(editore.isNull() || !editore->isLoaded());
    }
}

TEST_F(DaliWindow, TheCloseBoxAsksAndEndsTheWait) {
    DALI* w = apri();
    peer->ignoreModule(QStringLiteral("FFE0"));
    dialogs.answerNext(platform::vbNo);
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(buslink::ATTESA_DALI, QStringLiteral("SI"));
    dialogs.answerNext(platform::vbNo);
    w->close();
    ASSERT_EQ(platform::Loaded<DALI>(), w);
    EXPECT_EQ(buslink::ATTESA_DALI, QStringLiteral("SI"));
    dialogs.answerNext(platform::vbYes);
    w->close();
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
    EXPECT_TRUE(buslink::ATTESA_DALI.isEmpty());
    EXPECT_EQ(dialogs.messages().last().prompt, TESTOL[63]);
    EXPECT_NE(platform::Loaded<shell::Form3>(), nullptr);
}

TEST_F(DaliWindow, AFailedSaveKeepsTheWindowAndItsRows) {
    DALI* w = apri();
    conta(w, "02");
    dialogs.clear();
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER no_dali BEFORE UPDATE ON nick WHEN NEW.codice = '00704E' "
                                              "BEGIN SELECT RAISE(ABORT, 'read-only'); END"));
    QTest::mouseClick(w->riga(1), Qt::LeftButton);
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(2)).center());
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
    testsupport::processEvents();
    ASSERT_EQ(platform::Loaded<DALI>(), w);
    EXPECT_EQ(righe(w), (QStringList{"1 Dim68 3", "2"}));
    EXPECT_EQ(dialogs.messages().size(), 2) << "the blink question, then why the save failed";
    EXPECT_EQ(punti(), (QStringList{"1|", "2|"}));
}

TEST_F(DaliWindow, OffLineTheConnectionOfferComesFirstAndNoMeansNothingIsSent) {
    DALI* w = apri();
    buslink::PORTA_BUS = 0;
    dialogs.answerNext(platform::vbNo);  // no scan
    dialogs.answerNext(platform::vbNo);  // no connection
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].prompt, TESTOL[38] + QStringLiteral("\r\n\r\n") + TESTOL[311]);
    EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("           T o r m a l "));
    EXPECT_TRUE(buslink::ATTESA_DALI.isEmpty());
    EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Frame1"))->isVisible());
    platform::waitMs(100);
    EXPECT_TRUE(peer->frames().isEmpty());
}

// The save writes the gateway only over what the window read at its load: the gateway's rows and
// the dimmers whose channels the lamps follow. Lamp 1 linked to the type-69 dimmer's channel 3,
// then a step beside by a road that does not ask, then the save: a change to the gateway (its
// deletion included) or to a dimmer refuses it, naming the module and the window, with nothing
// written and the window left open as it was; so is a scan asked for then, and nothing of it goes
// to the gateway. Left and opened again, the window saves. A write to another module changes
// nothing.
// A dimmer that comes among those the window listed is a change too: the list it still shows
// would give a lamp a channel of a module the installer never picked.
struct SalvaAccanto {
    const char* nome;
    const char* sql;      // the step beside; none: the save alone
    const char* rifiuta;  // the module named by the refusal; none: stored as alone
    bool (*strada)() = nullptr;  // the step beside taken by a routine of the program instead
    void (*passo)() = nullptr;  // a step beside through the editors, after `sql`
};

// Dimmer 001269 deleted in its editor beside the window, and a new type-69 dimmer, 001369,
// entered and saved in the module editor: its outputs drive the deleted one's channels.
void dimmerNuovoSuiCanali() {
    ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(QStringLiteral("001269")));
    store::MODULO_CORRENTE = QStringLiteral("001369");
    store::TIPO_MODULO = QStringLiteral("69");
    const QPointer<moduleeditor::MODULI> m = platform::Load<moduleeditor::MODULI>();
    ASSERT_FALSE(m.isNull());
    m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Dimmer nuovo"));
    m->Image1_Click(1);
    testsupport::processEvents();
    ASSERT_TRUE(m.isNull()) << "the new dimmer was not saved";
    ASSERT_EQ(testsupport::queryRows(store::DB_PROGETTO.path(),
                                     QStringLiteral("SELECT count(*) FROM nick WHERE codice = '001369' AND campo = '11'")),
              QStringList{"1"});
}
void PrintTo(const SalvaAccanto& c, std::ostream* os) { *os << c.nome; }

class DaliSalvaAccanto : public DaliWindow, public ::testing::WithParamInterface<SalvaAccanto> {};

TEST_P(DaliSalvaAccanto, TheSaveWritesOnlyOverWhatTheWindowRead) {
    const auto collega = [](DALI* w) {
        QTest::mouseClick(w->riga(1), Qt::LeftButton);  // Yes to the blink question
        auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
        QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(10)).center());
    };
    const auto salva = [this](DALI* w) {
        dialogs.clear();
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image7")), Qt::LeftButton);
        testsupport::processEvents();
    };
    const QStringList salvati{"1 Dim69 3|11", "2|", "3|"};
    DALI* w = apri();
    conta(w, "03");
    ASSERT_EQ(punti(), (QStringList{"1|", "2|", "3|"}));
    collega(w);
    ASSERT_EQ(w->canale(1), QStringLiteral("11"));
    if (GetParam().sql) store::DB_PROGETTO.Execute(QString::fromLatin1(GetParam().sql));
    if (GetParam().strada) {
        ASSERT_TRUE(GetParam().strada());
    }
    if (GetParam().passo) GetParam().passo();
    ASSERT_FALSE(HasFatalFailure());
    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
    const QString finestra = store::NOME_FINESTRA(w);  // a save that goes ahead closes the window
    salva(w);
    QStringList detti;
    for (const auto& m : dialogs.messages()) detti << m.prompt;
    if (!GetParam().rifiuta) {
        EXPECT_TRUE(detti.isEmpty()) << detti.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
        EXPECT_EQ(punti(), salvati);
        return;
    }
    EXPECT_EQ(testsupport::tablesOf(file), prima) << "the window wrote beside a change";
    EXPECT_EQ(detti, QStringList{store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(QLatin1String(GetParam().rifiuta),
                                                                                           finestra)});
    ASSERT_EQ(platform::Loaded<DALI>(), w);
    EXPECT_EQ(righe(w), (QStringList{"1 Dim69 3", "2", "3"})) << "the installer's work is still shown";
    // A scan (Yes to both questions) would renumber the lamps and save: refused the same way.
    {
        testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
        dialogs.clear();
        dialogs.answerNext(platform::vbYes);
        dialogs.answerNext(platform::vbYes);
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
        EXPECT_EQ(testsupport::tablesOf(file), prima) << "the scan wrote beside a change";
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last().prompt,
                  store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(QLatin1String(GetParam().rifiuta), store::NOME_FINESTRA(w)));
        EXPECT_TRUE(scritture.timesOf("FFE0FF1").isEmpty()) << "a scan frame went out";
        EXPECT_TRUE(scritture.timesOf("FFE00000").isEmpty()) << "a count query went out";
        EXPECT_TRUE(buslink::ATTESA_DALI.isEmpty());
        ASSERT_EQ(platform::Loaded<DALI>(), w);
        EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Frame1"))->isVisible()) << "the lamps are hidden";
        EXPECT_EQ(righe(w), (QStringList{"1 Dim69 3", "2", "3"})) << "the installer's work is still shown";
    }
    dialogs.answerNext(platform::vbYes);
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image1")), Qt::LeftButton);
    testsupport::processEvents();
    ASSERT_EQ(platform::Loaded<DALI>(), nullptr);
    w = apri();
    if (!w->riga(1)) conta(w, "03");  // the gateway deleted: a new one, its lamps counted again
    collega(w);
    salva(w);
    EXPECT_EQ(platform::Loaded<DALI>(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(punti("coalesce(Spec, '')"), (QStringList{"11", "", ""})) << "the link saved once opened again";
}

INSTANTIATE_TEST_SUITE_P(
    Strade, DaliSalvaAccanto,
    ::testing::Values(SalvaAccanto{"Alone", nullptr, nullptr},
                      SalvaAccanto{"AnotherModuleSavedBeside",
                                   "INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                   "VALUES (900, 9, '00C111', '9', '1', 'RELE', 'Scala')",
                                   nullptr},
                      SalvaAccanto{"ADimmerChannelRenamedBeside", "UPDATE nick SET nick = 'Soffitto' WHERE codice = '001269' AND campo = '11'",
                                   "001269"},
                      SalvaAccanto{"TheGatewayChangedBeside", "UPDATE nick SET nick = 'Atrio' WHERE codice = '00704E' AND campo = '2'",
                                   "00704E"},
                      // Deleted in the module editor (its rows a slot of type "FF"): the window
                      // refuses although a module gone is otherwise no reason to (a dimmer's).
                      SalvaAccanto{"TheGatewayDeletedBeside", nullptr, "00704E",
                                   [] { return moduleeditor::ELIMINA_MODULO_E_LINK(kGateway); }},
                      SalvaAccanto{"ADimmerDeletedAndANewOneEnteredOnItsChannelsBeside", nullptr, "001369", nullptr, &dimmerNuovoSuiCanali}),
    [](const ::testing::TestParamInfo<SalvaAccanto>& info) { return std::string(info.param.nome); });

// The screenshot of the window with lamp rows, a link and the channel list.
TEST_F(DaliWindow, Screenshot) {
    DALI* w = apri();
    conta(w, "06");
    QTest::mouseClick(w->riga(2), Qt::LeftButton);
    auto* list3 = w->control<QListWidget>(QStringLiteral("List3"));
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(3)).center());
    EXPECT_TRUE(w->grab().save(QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(QStringLiteral("screenshot_dali.png"))));
}

} // namespace
