// The climate window's monitor against the simulated bus on a pseudo-terminal: a saved function
// chosen, the monitor switched on with a click, the bus's set point, measured value, output level
// and relay states shown, EEPROM reads answered from the peer's cells or left without reply, and
// the test frames sent as exact frames.

#include "buslink/bus_port.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "climate/curve_graph.h"
#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/port_window.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QWheelEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

using platform::Loaded;
using testsupport::BusPeer;

namespace {

class PidMonitorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        const QString file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        const auto ultimo = [&file](const char* t) {
            return testsupport::queryRows(file, QStringLiteral("Select coalesce(max(ID), 0) From %1").arg(QLatin1String(t))).value(0).toInt();
        };
        int id = ultimo("attive");
        for (const char* m : {"00A175", "00B150", "00C111"})
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, 'm', '')"),
                                       {++id, QString::fromLatin1(m)});
        const struct {
            const char* codice;
            int campo;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {{"00A175", 35, "CALCOLO_PID", "", "Clima giorno"},
                     {"00B150", 1, "INPUT", "J", "Sonda soggiorno"},  // a room temperature: "C°amb"
                     {"00B150", 2, "INPUT", "B", "Manopola soggiorno"},
                     {"00C111", 9, "RELE", "", "Valvola"},
                     {"00C111", 10, "RELE", "", "Pompa"},
                     {"00C111", 11, "DIMMER", "", "Serranda"}};
        id = ultimo("nick");
        const int primo = id + 1;
        for (const auto& p : punti)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                       {++id, QString::fromLatin1(p.codice), p.campo, p.campo >= 9 && p.campo <= 16 ? p.campo - 8 : p.campo,
                                        QString::fromLatin1(p.tipo), QString::fromLatin1(p.ing), QString::fromLatin1(p.nome)});
        climate::SalvataggioPid s;
        s.funzione = {QStringLiteral("00A175"), 35, QString::number(primo), QStringLiteral("Clima giorno")};
        s.lettura = primo + 1;
        s.impostazione = primo + 2;
        s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
        s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
        // Two relays and a level output.
        const struct {
            const char *nome, *id, *out, *on, *off, *limite;
        } uscite[] = {{"Valvola", "00C111/1", "1", "160", "140", "251"},
                      {"Pompa", "00C111/2", "2", "190", "170", "220"},
                      {"Serranda", "00C111/3", "3", "251", "9", "251"}};
        int u = 0;
        for (const auto& x : uscite) {
            ++u;
            s.uscite.set(u, 2, QString::fromLatin1(x.nome));
            s.uscite.set(u, 3, QString::fromLatin1(x.id));
            s.uscite.set(u, 4, QString::fromLatin1(x.out));
            s.uscite.set(u, 5, QString::fromLatin1(x.on));
            s.uscite.set(u, 6, QString::fromLatin1(x.off));
            s.uscite.set(u, 7, QStringLiteral("000000001"));
            s.uscite.set(u, 17, QStringLiteral("000"));
            s.uscite.set(u, 21, QString::fromLatin1(x.limite));
        }
        s.uscite.set(0, 0, QString::number(u));
        const climate::RisultatoPid salvato = climate::SALVA_FUNZIONE_PID(s);
        ASSERT_EQ(salvato.esito, climate::EsitoPid::Salvato) << salvato.messaggio.toStdString();
        dialogs.clear();
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }
    climate::Z_CLIMA* apri(bool seriale = true) {
        // The installer finds the interface in the port window first (or is on the LAN).
        if (seriale) {
            testsupport::cercaNellaFinestraPorta();
            shell::MOSTRA_SERIALE();
        }
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        climate::Z_CLIMA* w = Loaded<climate::Z_CLIMA>();
        if (!w) return nullptr;
        auto* pid = w->control<QComboBox>(QStringLiteral("Combo_PID"));
        pid->setFocus();
        QTest::keyClick(pid, Qt::Key_Down);
        return w;
    }
    template <class W = QWidget>
    static W* c(climate::Z_CLIMA* w, const QString& nome) {
        W* x = w->control<W>(nome);
        EXPECT_NE(x, nullptr) << nome.toStdString();
        return x;
    }
    static bool attendiTesto(QWidget* w, const QString& atteso) {
        return platform::waitUntil(3000, [w, atteso] {
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text() == atteso;
            if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text() == atteso;
            return false;
        });
    }

    testsupport::PseudoTerminal pty;
    std::unique_ptr<BusPeer> peer;
    shell::Form3* home = nullptr;
    testsupport::DialogRecorder dialogs;
};

TEST_F(PidMonitorWindow, TheBusMovesTheMonitorAndTheTestPanelSendsExactFrames) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(buslink::PORTA_BUS, 5);
    auto* mon = c<QLabel>(w, QStringLiteral("LabelMon"));
    EXPECT_FALSE(c(w, QStringLiteral("Frame2"))->isVisible());

    // Off, the set point is followed all the same.
    peer->sendEvent(QStringLiteral("00B1"), 2, 0x81);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Label11")), QStringLiteral("20  C°amb")));
    EXPECT_FALSE(c(w, QStringLiteral("Label11"))->isVisible());

    QTest::mouseClick(mon, Qt::LeftButton);
    EXPECT_TRUE(w->monitorAcceso());
    EXPECT_EQ(mon->text(), " Disattiva Monitor PID ");
    EXPECT_TRUE(c(w, QStringLiteral("Frame2"))->isVisible());
    EXPECT_TRUE(c(w, QStringLiteral("Text9(1)"))->isVisible()) << "a relay output's box";

    peer->sendEvent(QStringLiteral("00B1"), 1, 0x85);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Label12")), QStringLiteral("21  C°amb")));
    peer->sendEvent(QStringLiteral("00A1"), 0x9F, 0x81);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Label2")), QStringLiteral("129 (5 V)")));
    peer->sendShortMessage(QStringLiteral("00C1"), 0x01);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text9(1)")), QStringLiteral("ON")));
    peer->sendShortMessage(QStringLiteral("00C1"), 0x02);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text9(1)")), QStringLiteral("OFF")));

    // EEPROM reads, answered from the peer's cells.
    peer->addModule(QStringLiteral("00A1"), QStringLiteral("75"));
    peer->setEeprom(QStringLiteral("00A1"), QStringLiteral("F8"), QStringLiteral("C0"));
    peer->setEeprom(QStringLiteral("00A1"), QStringLiteral("C0"), QStringLiteral("85"));
    peer->clearFrames();
    QTest::mouseClick(c(w, QStringLiteral("Command2(0)")), Qt::LeftButton);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text16(0)")), QStringLiteral("ATTIVO 23")));
    QTest::mouseClick(c(w, QStringLiteral("Command2(1)")), Qt::LeftButton);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text16(1)")), QStringLiteral("21  C°amb")));
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text6(0)"))->text(), "21  C°amb") << "the next set-point test sends the saved one";
    EXPECT_EQ(peer->frameTexts().value(0), BusPeer::frameWithChecksum('(', QStringLiteral("400A1F800]")));
    EXPECT_EQ(peer->frameTexts().value(1), BusPeer::frameWithChecksum('(', QStringLiteral("400A1C000]")));

    // A module that does not answer: waiting, then no reply; a late reply is not taken.
    peer->ignoreModule(QStringLiteral("00A1"));
    QTest::mouseClick(c(w, QStringLiteral("Command2(0)")), Qt::LeftButton);
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text16(0)"))->text(), store::TESTO_EXTRA(store::EXTRA_PID_LETTURA_IN_ATTESA));
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text16(0)")), store::TESTO_EXTRA(store::EXTRA_PID_NESSUNA_RISPOSTA)));
    peer->sendEvent(QStringLiteral("00A1"), 0xFE, 0x40);
    platform::waitUntil(300, [] { return false; });
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text16(0)"))->text(), store::TESTO_EXTRA(store::EXTRA_PID_NESSUNA_RISPOSTA));

    // Test frames: the sensor one step up from 129, then the saved set point.
    peer->clearFrames();
    QTest::mouseClick(c(w, QStringLiteral("Command5(1)")), Qt::LeftButton);
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text6(1)"))->text(), "20.25  C°amb");
    QTest::mouseClick(c(w, QStringLiteral("Command6(1)")), Qt::LeftButton);
    QTest::mouseClick(c(w, QStringLiteral("Command6(0)")), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(2));
    EXPECT_EQ(peer->frameTexts().value(0), BusPeer::frameWithChecksum('(', QStringLiteral("800B10182]")));
    EXPECT_EQ(peer->frameTexts().value(1), BusPeer::frameWithChecksum('(', QStringLiteral("800B10285]")));
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label11"))->text(), "20  C°amb") << "on the serial link nothing moves by itself";

    QTest::mouseClick(mon, Qt::LeftButton);
    EXPECT_FALSE(w->monitorAcceso());
    EXPECT_FALSE(c(w, QStringLiteral("Frame2"))->isVisible());
    EXPECT_EQ(mon->text(), " Attiva il monitor PID");
}

// The save's "OK !" while the monitor's reminder is still up takes the popup over with its own
// text, size, place and time, and leaves no time behind for whatever popup comes next.
TEST_F(PidMonitorWindow, TheSavesOkReplacesAReminderStillShown) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    // A measured value before any set point: the reminder.
    peer->sendEvent(QStringLiteral("00B1"), 1, 0x85);
    ASSERT_TRUE(platform::waitUntil(3000, [] { return Loaded<shell::HELP>() != nullptr; }));
    QPointer<shell::HELP> promemoria = Loaded<shell::HELP>();
    auto* testo = promemoria->control<QLabel>(QStringLiteral("Label1"));
    ASSERT_TRUE(testo->text().startsWith(QStringLiteral("Il monitor non ha ancora ricevuto")));
    EXPECT_EQ(testo->font().pointSizeF(), 15);

    QTest::mouseClick(c(w, QStringLiteral("Image7")), Qt::LeftButton);
    shell::HELP* conferma = Loaded<shell::HELP>();
    ASSERT_NE(conferma, nullptr);
    testo = conferma->control<QLabel>(QStringLiteral("Label1"));
    EXPECT_EQ(testo->text(), QString(29, QLatin1Char(' ')) + QStringLiteral("OK !"));
    EXPECT_EQ(testo->font().pointSizeF(), 30);
    EXPECT_NEAR(conferma->Left(), store::POSIZIONE_SINISTRA + 1800, 15);
    EXPECT_NEAR(conferma->Top(), store::POSIZIONE_ALTO + 600, 15);
    EXPECT_EQ(shell::DURATA_POPUP, 0) << "the time is the confirmation's, not the next popup's";
    EXPECT_TRUE(platform::waitUntil(5000, [] { return Loaded<shell::HELP>() == nullptr; })) << "it closes by itself";
}

// Another window's question shown modally in the common popup: the monitor's reminder, which
// arrives with every frame while no set point is known, must leave the question as it is shown.
TEST_F(PidMonitorWindow, AReminderLeavesAModalQuestionAsItIsShown) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    QString testoVisto;
    double caratterePrima = 0, carattereDopo = 0;
    bool statoArrivato = false;
    shell::setPopupDriver([&](shell::HELP& h) {
        auto* testo = h.control<QLabel>(QStringLiteral("Label1"));
        caratterePrima = testo->font().pointSizeF();
        // A relay state before any set point: the frame that also brings the reminder.
        peer->sendShortMessage(QStringLiteral("00C1"), 0x01);
        statoArrivato = attendiTesto(c(w, QStringLiteral("Text9(1)")), QStringLiteral("ON"));
        testoVisto = testo->text();
        carattereDopo = testo->font().pointSizeF();
        h.Unload();
    });
    shell::MESSAGGIO_POPUP = QStringLiteral("Sovrascrivere il collegamento ?");
    shell::DURATA_POPUP = 0;
    shell::MOSTRA_POPUP_MODALE();
    shell::setPopupDriver({});
    ASSERT_TRUE(statoArrivato) << "the frame reached the window while the question was up";
    EXPECT_EQ(testoVisto, QStringLiteral("Sovrascrivere il collegamento ?"));
    EXPECT_EQ(carattereDopo, caratterePrima) << "the question keeps its font";
}

TEST_F(PidMonitorWindow, RequestsWithTheRouteClosedAreRefusedEachWithAMessage) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    buslink::PORTA_BUS = 0;
    dialogs.clear();
    peer->clearFrames();
    QTest::mouseClick(c(w, QStringLiteral("Command2(1)")), Qt::LeftButton);
    QTest::mouseClick(c(w, QStringLiteral("Command6(0)")), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2) << "each refusal says so";
    EXPECT_FALSE(peer->waitForFrames(1, 300));
    EXPECT_NE(c<QLineEdit>(w, QStringLiteral("Text16(1)"))->text(), store::TESTO_EXTRA(store::EXTRA_PID_LETTURA_IN_ATTESA));
}

TEST_F(PidMonitorWindow, EachEepromReplyAnswersItsOwnRequestInTurn) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    peer->sendEvent(QStringLiteral("00B1"), 2, 0x81);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Label11")), QStringLiteral("20  C°amb")));
    peer->addModule(QStringLiteral("00A1"), QStringLiteral("75"));
    peer->setEeprom(QStringLiteral("00A1"), QStringLiteral("F8"), QStringLiteral("40"));
    peer->setEeprom(QStringLiteral("00A1"), QStringLiteral("C0"), QStringLiteral("85"));
    peer->clearFrames();
    // Both requests leave before the first reply is read: the replies come back in the same
    // order, the state's first.
    QTest::mouseClick(c(w, QStringLiteral("Command2(0)")), Qt::LeftButton);
    QTest::mouseClick(c(w, QStringLiteral("Command2(1)")), Qt::LeftButton);
    EXPECT_TRUE(attendiTesto(c(w, QStringLiteral("Text16(1)")), QStringLiteral("21  C°amb")));
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text16(0)"))->text(), "ATTIVO 23");
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text6(0)"))->text(), "21  C°amb");
    // No request waits any more: a stray reply changes nothing, and no time-out follows.
    peer->sendEvent(QStringLiteral("00A1"), 0xFE, 0x99);
    platform::waitUntil(climate::Z_CLIMA::kAttesaEepromMs + 500, [] { return false; });
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text16(0)"))->text(), "ATTIVO 23");
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text16(1)"))->text(), "21  C°amb");
}

TEST_F(PidMonitorWindow, ClosingTheWindowWhileThePortWindowAsksEndsTheSwitchQuietly) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    buslink::PORTA_BUS = 0;
    // The installer closes the climate window behind the port window, then the port window.
    auto* driver = new QTimer;
    driver->setInterval(20);
    QObject::connect(driver, &QTimer::timeout, [driver] {
        auto* porta = Loaded<shell::SERIALE>();
        if (!porta || !porta->isVisible()) return;
        driver->deleteLater();
        if (auto* clima = Loaded<climate::Z_CLIMA>()) clima->Unload();
        porta->close();
    });
    driver->start();
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    platform::waitMs(50);
    EXPECT_EQ(Loaded<climate::Z_CLIMA>(), nullptr);
    EXPECT_NE(buslink::MONITOR_CLIMA, QStringLiteral("SI"));
}

// The graph's marks: where the delta line, the value label, the level line and its caption and
// the band lie, in pixels at 15 twips each.
int px(double twips) { return qRound(twips / 15); }

void ruota(QListWidget* lista, int passi) {
    const QPointF p(10, 5);
    QWheelEvent e(p, lista->viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120 * passi), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(lista->viewport(), &e);
}

TEST_F(PidMonitorWindow, TheMarksOnTheGraphFollowTheBusTheZoomAndTheUnit) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    climate::GraficoCurva* g = w->grafico();
    auto* label12 = c<QLabel>(w, QStringLiteral("Label12"));
    auto* label2 = c<QLabel>(w, QStringLiteral("Label2"));
    const int zoom = g->zoom();

    // Off: the set point places the band, nothing else is drawn.
    peer->sendEvent(QStringLiteral("00B1"), 2, 0x81);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Label11")), QStringLiteral("20  C°amb")));
    EXPECT_EQ(g->segniMonitor().banda, 129);
    EXPECT_FALSE(g->segniMonitor().acceso);

    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(g->segniMonitor().acceso);
    EXPECT_FALSE(c(w, QStringLiteral("Text9(3)"))->isVisible()) << "a level output has no relay box";
    // Each relay box lies whole inside the graph, clear of its row's event box and values.
    const auto dove = [w](QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const QRect box = dove(c(w, QStringLiteral("Text9(%1)").arg(k)));
        EXPECT_TRUE(dove(g).contains(box));
        for (const char* vicino : {"Check1", "Text22", "Text33"})
            EXPECT_FALSE(box.intersects(dove(c(w, QStringLiteral("%1(%2)").arg(QLatin1String(vicino)).arg(k))))) << vicino;
    }
    peer->sendEvent(QStringLiteral("00B1"), 1, 0x85);
    ASSERT_TRUE(attendiTesto(label12, QStringLiteral("21  C°amb")));
    EXPECT_EQ(g->segniMonitor().delta, 4);
    EXPECT_EQ(label12->x(), px(climate::xSegnoDelta(4, zoom) - 120));
    peer->sendEvent(QStringLiteral("00A1"), 0x9F, 0xF9);
    ASSERT_TRUE(attendiTesto(label2, QStringLiteral("249 (10 V)")));
    EXPECT_EQ(g->segniMonitor().livello, 249);
    EXPECT_EQ(label2->y(), px(climate::ySegnoLivello(249) - 120));

    // A new set point moves the band and the delta line, not the level line.
    peer->sendEvent(QStringLiteral("00B1"), 2, 0x83);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Label11")), QStringLiteral("20.5  C°amb")));
    EXPECT_EQ(g->segniMonitor().banda, 131);
    EXPECT_EQ(g->segniMonitor().delta, 2);
    EXPECT_EQ(label12->x(), px(climate::xSegnoDelta(2, zoom) - 120));

    // The zoom moves the value label with its line.
    ruota(c<QListWidget>(w, QStringLiteral("List_zoom")), -1);
    ASSERT_NE(g->zoom(), zoom);
    EXPECT_EQ(label12->x(), px(climate::xSegnoDelta(2, g->zoom()) - 120));

    // A reading of 8 or less is no measurable value.
    peer->sendEvent(QStringLiteral("00B1"), 1, 0x08);
    EXPECT_TRUE(attendiTesto(label12, QStringLiteral("Non pervenuto")));

    // Another unit chosen in the list: the set point is shown in it.
    auto* unita = c<QComboBox>(w, QStringLiteral("Combo7"));
    unita->setFocus();
    QTest::keyClick(unita, Qt::Key_Up);
    ASSERT_EQ(unita->currentText(), "%");
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label11"))->text(), "50.508  %");
    EXPECT_EQ(label12->text(), "Non pervenuto");
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text6(1)"))->text(), "49.68  %");

    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    EXPECT_FALSE(g->segniMonitor().acceso);
    EXPECT_EQ(g->segniMonitor().banda, 131) << "the band stays while the monitor is off";
}

// The set point reads the same whether it came from the bus or the unit was chosen again: with
// the digits of a single-precision value, as its converted value is kept.
TEST_F(PidMonitorWindow, TheSetPointReadsTheSameFromTheBusAndFromTheUnitList) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    auto* unita = c<QComboBox>(w, QStringLiteral("Combo7"));
    unita->setFocus();
    while (unita->currentText() != QStringLiteral("% Hum Rel") && unita->currentIndex() < unita->count() - 1)
        QTest::keyClick(unita, Qt::Key_Down);
    ASSERT_EQ(unita->currentText(), "% Hum Rel");
    auto* label11 = c<QLabel>(w, QStringLiteral("Label11"));
    peer->sendEvent(QStringLiteral("00B1"), 2, 0xC9);
    EXPECT_TRUE(attendiTesto(label11, QStringLiteral("109.5164  % Hum Rel"))) << label11->text().toStdString();
    QTest::keyClick(unita, Qt::Key_Up);
    QTest::keyClick(unita, Qt::Key_Down);
    ASSERT_EQ(unita->currentText(), "% Hum Rel");
    EXPECT_EQ(label11->text(), "109.5164  % Hum Rel");
}

// Over the LAN the tool does not hear its own frames: a test frame's value is taken at once.
TEST_F(PidMonitorWindow, OverTheLanATestValueAppliesAtOnce) {
    BusPeer rete;
    buslink::INDIRIZZO_IP = QStringLiteral("127.0.0.1");
    buslink::PORTA_IP = QString::number(rete.port());
    ASSERT_TRUE(buslink::COLLEGA_WEB());
    climate::Z_CLIMA* w = apri(false);
    ASSERT_NE(w, nullptr);
    climate::GraficoCurva* g = w->grafico();
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    EXPECT_EQ(Loaded<shell::SERIALE>(), nullptr) << "the LAN is the route: no port window";
    rete.clearFrames();

    QTest::mouseClick(c(w, QStringLiteral("Command5(0)")), Qt::LeftButton);
    QTest::mouseClick(c(w, QStringLiteral("Command6(0)")), Qt::LeftButton);
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label11"))->text(), "20.25  C°amb");
    EXPECT_EQ(g->segniMonitor().banda, 130);
    EXPECT_EQ(g->segniMonitor().delta, std::nullopt) << "the delta line waits for a frame";

    QTest::mouseClick(c(w, QStringLiteral("Command4(1)")), Qt::LeftButton);
    QTest::mouseClick(c(w, QStringLiteral("Command6(1)")), Qt::LeftButton);
    EXPECT_EQ(c<QLabel>(w, QStringLiteral("Label12"))->text(), "19.75  C°amb");
    EXPECT_EQ(g->segniMonitor().delta, std::nullopt);

    ASSERT_TRUE(rete.waitForFrames(2));
    EXPECT_EQ(rete.frameTexts().value(0), BusPeer::frameWithChecksum('(', QStringLiteral("800B10282]")));
    EXPECT_EQ(rete.frameTexts().value(1), BusPeer::frameWithChecksum('(', QStringLiteral("800B10180]")));
    EXPECT_TRUE(peer->frames().isEmpty()) << "nothing on the serial line";

    // A frame from the bus then places the delta line from both values.
    rete.sendEvent(QStringLiteral("00B1"), 1, 0x86);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Label12")), QStringLiteral("21.25  C°amb")));
    EXPECT_EQ(g->segniMonitor().delta, 4);
    buslink::CHIUDI_WEB();
}

// A loaded function with its three outputs, thresholds and the monitor's marks, as the installer
// sees it.
TEST_F(PidMonitorWindow, ScreenshotOfAFunctionUnderTheMonitor) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    w->show();
    QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    peer->sendEvent(QStringLiteral("00B1"), 2, 0x81);
    peer->sendEvent(QStringLiteral("00B1"), 1, 0x8C);
    peer->sendEvent(QStringLiteral("00A1"), 0x9F, 0xA0);
    peer->sendShortMessage(QStringLiteral("00C1"), 0x01);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Text9(1)")), QStringLiteral("ON")));
    ASSERT_EQ(w->grafico()->uscite().size(), 3U);
    // The first output selected: its OFF, ON and LIMITE lines are drawn to the curve.
    auto* utilizzatori = c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"));
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, utilizzatori->visualItemRect(utilizzatori->item(0)).center());
    ASSERT_TRUE(c(w, QStringLiteral("Frame3"))->isVisible());
    const QString file = QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(QStringLiteral("clima_monitor.png"));
    EXPECT_TRUE(w->grab().save(file));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

// A gateway channel's fixed value is the set point the "IMPOSTAZIONE" test sends; one that is
// no byte (0 to 255) leaves the test value as it was rather than sending part of it.
TEST_F(PidMonitorWindow, AFixedSetValueIsSentOnlyWhenItIsAByte) {
    const struct {
        const char* spec;
        const char* inviato;
        bool mostrato;  // the test box shows the fixed value as stored
    } casi[] = {{"140", "8C", true}, {"300", "8C", false}, {"-5", "8C", false}, {"abc", "8C", false}, {"9.5", "09", true}};
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    const QString file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
    const int canale =
        testsupport::queryRows(file, QStringLiteral("Select ID From nick Where codice = 'FFFEFF' And numero_filo = '201'")).value(0).toInt();
    ASSERT_GT(canale, 0);
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.spec);
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Spec = ? WHERE ID = ?"), {QString::fromLatin1(caso.spec), canale});
        // The function chosen again: its lists are read afresh.
        auto* pid = c<QComboBox>(w, QStringLiteral("Combo_PID"));
        pid->setCurrentIndex(-1);
        pid->setFocus();
        QTest::keyClick(pid, Qt::Key_Down);
        auto* impostatori = c<QComboBox>(w, QStringLiteral("Combo_impostatori"));
        const int voce = impostatori->findData(canale);
        ASSERT_GT(voce, 0);
        impostatori->setCurrentIndex(voce - 1);
        impostatori->setFocus();
        QTest::keyClick(impostatori, Qt::Key_Down);
        ASSERT_EQ(c<QLabel>(w, QStringLiteral("Label40(1)"))->text(), "Valore");
        const QString casella = c<QLineEdit>(w, QStringLiteral("Text6(0)"))->text();
        EXPECT_EQ(casella, caso.mostrato ? QString::fromLatin1(caso.spec) : QStringLiteral("22.75  C°amb"));
        QTest::mouseClick(c(w, QStringLiteral("LabelMon")), Qt::LeftButton);
        ASSERT_TRUE(w->monitorAcceso());
        peer->clearFrames();
        QTest::mouseClick(c(w, QStringLiteral("Command6(0)")), Qt::LeftButton);
        ASSERT_TRUE(peer->waitForFrames(1));
        EXPECT_EQ(peer->frameTexts().value(0),
                  BusPeer::frameWithChecksum('(', QStringLiteral("8FFFEC9%1]").arg(QLatin1String(caso.inviato))));
    }
}

} // namespace

// A relay box shows the state of the output in its slot: when a removal moves another output into
// the slot, the previous output's state goes with it and the box waits for its new output's own;
// an output added while the monitor runs gets its box at once.
TEST_F(PidMonitorWindow, ARelayBoxNeverShowsTheStateOfAnOutputRemovedFromItsSlot) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    auto* mon = c<QLabel>(w, QStringLiteral("LabelMon"));
    QTest::mouseClick(mon, Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    peer->sendShortMessage(QStringLiteral("00C1"), 0x01);
    ASSERT_TRUE(attendiTesto(c(w, QStringLiteral("Text9(1)")), QStringLiteral("ON")));
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text9(2)"))->text(), "OFF");

    // "Valvola" (slot 1, on) removed; the save hides the view. Chosen again, "Pompa" is in slot 1
    // and the level output in slot 2.
    auto* utilizzatori = c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"));
    dialogs.clear();
    dialogs.answerNext(platform::vbYes);
    const QRect riga = utilizzatori->visualItemRect(utilizzatori->item(0));
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(utilizzatori->viewport(), Qt::LeftButton, {}, riga.center());
    ASSERT_EQ(dialogs.messages().size(), 1);
    auto* pid = c<QComboBox>(w, QStringLiteral("Combo_PID"));
    pid->setFocus();
    QTest::keyClick(pid, Qt::Key_Down);
    ASSERT_EQ(utilizzatori->count(), 2);
    ASSERT_EQ(utilizzatori->item(0)->text(), "Pompa");
    QTest::mouseClick(mon, Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    auto* box1 = c<QLineEdit>(w, QStringLiteral("Text9(1)"));
    EXPECT_TRUE(box1->isVisible());
    EXPECT_EQ(box1->text(), QString()) << "the removed output's state is not shown for the next one";
    EXPECT_FALSE(c(w, QStringLiteral("Text9(2)"))->isVisible()) << "the level output now in slot 2 has no box";
    EXPECT_FALSE(c(w, QStringLiteral("Text9(3)"))->isVisible()) << "slot 3 is empty";

    // Its own state arrives: output 2 of the module is on.
    peer->sendShortMessage(QStringLiteral("00C1"), 0x02);
    EXPECT_TRUE(attendiTesto(box1, QStringLiteral("ON")));

    // "Valvola" added back while the monitor runs: slot 3, its box shown and empty.
    auto* offerta = c<QComboBox>(w, QStringLiteral("Combo2"));
    QTest::mouseClick(offerta, Qt::LeftButton);
    QAbstractItemView* vista = offerta->view();
    const int voce = offerta->findText(QStringLiteral("Valvola"));
    ASSERT_GE(voce, 0);
    ASSERT_TRUE(vista->isVisible());
    const QRect r = vista->visualRect(offerta->model()->index(voce, 0));
    // The drop-down takes no release as a choice within a double-click time of its opening.
    platform::waitMs(QApplication::doubleClickInterval() + 100);
    QTest::mouseMove(vista->viewport(), r.center());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(platform::waitUntil(5000, [utilizzatori] { return utilizzatori->count() == 3; }));
    auto* box3 = c<QLineEdit>(w, QStringLiteral("Text9(3)"));
    EXPECT_TRUE(box3->isVisible());
    EXPECT_EQ(box3->text(), QString());
    EXPECT_EQ(box1->text(), "ON") << "the outputs kept in their slots keep their state";
}
