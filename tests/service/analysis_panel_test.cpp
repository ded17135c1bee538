// The analysis panel against the simulated bus on a pseudo-terminal: the module lookup, the
// request sequence of each series at its 500 ms pace, the replies painted as labels, lamps and
// logic marks, a silent module, and short messages keeping the relay lamps live.

#include "service/module_panel_fixture.h"

#include "store/texts_extra.h"
#include "support/tool_writes.h"

namespace {
using AnalysisPanel = servicetest::ModulePanel;
using servicetest::kRosso;
using servicetest::kNero;
} // namespace

TEST_F(AnalysisPanel, NewSeriesWithFlagsAndLogicAtTheRightPace) {
    peer->addModule("2B2A", "75");
    peer->setEeprom("2B2A", "69", "21");
    peer->setEeprom("2B2A", "86", "01");
    peer->setEeprom("2B2A", "97", "80");
    peer->setStateReply("2B2A", "00", "0102030405060708" "05");
    peer->setStateReply("2B2A", "01", "0180");
    peer->setStateReply("2B2A", "04", "8101");

    // Typed in lower case: the key filter raises it; the lookup names what the project holds.
    digita("2b2a");
    EXPECT_EQ(ctl<QLineEdit>("Text33")->text(), "2B2A");
    EXPECT_EQ(testo("Label20(0)"), "KX75");
    EXPECT_EQ(testo("Label20(2)"), "è nel progetto corrente");
    EXPECT_EQ(testo("Label4(0)"), "Porta");
    EXPECT_EQ(testo("Label4(1)"), "Ingresso 2");
    EXPECT_EQ(testo("Label2(0)"), "Luce");
    EXPECT_EQ(testo("Label5(0)"), "Notte");
    EXPECT_TRUE(ctl("Command50")->isVisible());
    EXPECT_FALSE(ctl("Command52")->isVisible());

    QTest::mouseClick(ctl("Check2"), Qt::LeftButton);
    QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
    peer->clearFrames();
    testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(13, 3000));
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "B00", "B01", "486", "487", "496", "497", "4A6", "4A7", "4B6",
                                        "4B7", "B04"}));
    // The pace on the tool's own clock: each request half a second after the one before, never
    // sooner; a loaded machine may stretch a step, and the middle one still tells the pace.
    const QList<qint64> passi = testsupport::ToolWrites::gaps(scritture.timesOf());
    ASSERT_EQ(passi.size(), 12);
    for (int i = 0; i < passi.size(); ++i) {
        EXPECT_GE(passi[i], 500'000) << i;
        EXPECT_LT(passi[i], 2'000'000) << i;
    }
    EXPECT_LT(testsupport::ToolWrites::median(passi), 600'000);
    platform::waitUntil(1000, [&] { return w->PASSO_ANALISI() == 9 && !w->analisiInCorso(); });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->SERIE_IN_ANALISI(), service::Serie::Nuovo);
    EXPECT_EQ(testo("Label20(1)"), "2.1");
    EXPECT_TRUE(ctl("Command52")->isVisible());
    EXPECT_EQ(testo("Label3(0)"), "1");
    EXPECT_EQ(testo("Label3(7)"), "8");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colore(QStringLiteral("ShapeRELE(%1)").arg(i)), (i == 0 || i == 2) ? kRosso : kNero) << i;
    EXPECT_EQ(colore("ShapeFLAG(0)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(15)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(1)"), QColor(64, 64, 64));
    // Logic marks: mark 1 from cell 86 (group 1), mark 8 from cell 97 (group 2); the other
    // cells read FF from the peer and add marks of later groups over them.
    ASSERT_TRUE(platform::waitUntil(1500, [&] { return ctl("ShapeLOGICA(0)")->property("riempimento").value<QColor>() == kNero; }));
    EXPECT_TRUE(ctl("ShapeLOGICA(0)")->isVisible());
    EXPECT_EQ(ctl("ShapeLOGICA(7)")->property("riempimento").value<QColor>(), kRosso);
    // The panel's picture after the analysis.
    const QString immagine = QStringLiteral(QT_TESTCASE_BUILDDIR "/service_analisi.png");
    EXPECT_TRUE(w->grab().save(immagine)) << immagine.toStdString();

    // Unticking "+ LOGICA" hides the marks at once.
    QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
    EXPECT_FALSE(ctl("ShapeLOGICA(0)")->isVisible());

    // "FAI MESSAGGIO BREVE": the module's short message lights its relays in the panel.
    peer->setStateReply("2B2A", "02", "81");
    QTest::mouseClick(ctl("Command52"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return colore("ShapeRELE(7)") == kRosso; }));
    EXPECT_EQ(colore("ShapeRELE(0)"), kRosso);
    EXPECT_EQ(colore("ShapeRELE(2)"), kNero);
}

TEST_F(AnalysisPanel, OldSeriesModuleOutsideTheProject) {
    peer->addModule("0C01", "11");
    peer->setEeprom("0C01", "69", "13");
    peer->setEeprom("0C01", "6F", "0A");
    peer->setEeprom("0C01", "A1", "02");
    peer->setEeprom("0C01", "A2", "01");
    peer->setStateReply("0C01", "00", "0A0B0C0D" "81");
    digita("0C01");
    EXPECT_EQ(testo("Label20(0)"), "");
    EXPECT_EQ(testo("Label20(2)"), "NON è nel progetto corrente");
    EXPECT_EQ(testo("Label2(0)"), "Rele 1");
    QTest::mouseClick(ctl("Check2"), Qt::LeftButton);
    QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
    peer->clearFrames();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(12, 3000));
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "46F", "B00", "4A1", "4A2", "486", "487", "48E", "48F", "496",
                                        "497"}));
    platform::waitUntil(1500, [&] { return !w->analisiInCorso(); });
    EXPECT_EQ(testo("Label20(1)"), "1.3");
    EXPECT_EQ(testo("Label20(3)"), "10");
    EXPECT_FALSE(ctl("Command52")->isVisible());
    EXPECT_EQ(testo("Label3(3)"), "13");
    EXPECT_EQ(testo("Label3(4)"), "--");
    EXPECT_EQ(colore("ShapeRELE(7)"), kRosso);
    // A1 decides flags 1 to 8, A2 flags 9 to 16.
    EXPECT_EQ(colore("ShapeFLAG(1)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(8)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(0)"), QColor(64, 64, 64));
}

TEST_F(AnalysisPanel, SilentModuleAndChangesDuringARun) {
    digita("0D01");
    peer->clearFrames();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    platform::waitUntil(1500, [&] { return !w->analisiInCorso(); });
    EXPECT_EQ(richieste(), QStringList({"A00", "469"}));
    EXPECT_EQ(w->SERIE_IN_ANALISI(), service::Serie::NonCompatibile);
    EXPECT_EQ(testo("Label33"), "La Centralina non supporta questa funzione");

    // A fifth character empties the box and leaves no module.
    digita("5");
    EXPECT_EQ(ctl<QLineEdit>("Text33")->text(), "");
    EXPECT_TRUE(w->MODULO_IN_ANALISI().isEmpty());
    EXPECT_FALSE(ctl("Command50")->isVisible());

    // A change of the box during a run ends it: nothing goes out after it, and nothing to an
    // empty address.
    peer->addModule("2B2A", "75");
    digita("2B2A");
    peer->clearFrames();
    QTimer::singleShot(700, w, [this] { ctl<QLineEdit>("Text33")->clear(); });
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    platform::waitUntil(1500, [&] { return !w->analisiInCorso(); });
    EXPECT_EQ(richieste(), QStringList({"A00", "469"}));
}

TEST_F(AnalysisPanel, ShortMessagesReachTheLampTableAndThePanel) {
    QTest::mouseClick(ctl("Command2"), Qt::LeftButton);  // the lamp table
    QTest::mouseClick(ctl("Command1"), Qt::LeftButton);
    digita("2B2A");
    peer->sendShortMessage("2B2A", 0x81);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return colore("ShapeRELE(0)") == kRosso; }));
    EXPECT_EQ(colore("ShapeRELE(7)"), kRosso);
    EXPECT_EQ(colore("ShapeRELE(1)"), kNero);
    // The lamp table's row of the module: relay 1 red, relay 2 light grey.
    int riga = -1;
    for (size_t m = 1; m < w->MODULI_SPIE().size(); ++m)
        if (w->MODULI_SPIE()[m][0].startsWith("2B2A")) riga = static_cast<int>(m);
    ASSERT_GT(riga, 0);
    EXPECT_EQ(w->spia(riga, 9).colore, kRosso);
    EXPECT_EQ(w->spia(riga, 10).colore, QColor(192, 192, 192));
    EXPECT_EQ(w->spia(riga, 16).colore, kRosso);
}

TEST_F(AnalysisPanel, ShortMessageRequestIsRefusedWhileAnAnalysisRuns) {
    peer->addModule("2B2A", "75");
    peer->setStateReply("2B2A", "00", "0102030405060708" "05");
    // Replies come a while after each request, as on a busy bus.
    peer->setAckDelayMs(100);
    digita("2B2A");
    peer->clearFrames();
    // "FAI MESSAGGIO BREVE" pressed while the state reply is awaited.
    QTimer premi;
    premi.setInterval(5);
    QObject::connect(&premi, &QTimer::timeout, [&] {
        if (peer->frames().size() < 3 || !ctl("Command52")->isVisible()) return;
        premi.stop();
        QTest::mouseClick(ctl("Command52"), Qt::LeftButton);
    });
    premi.start();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    ASSERT_FALSE(premi.isActive()) << "the button was pressed during the run";
    platform::waitUntil(1500, [&] { return colore("ShapeRELE(0)") == kRosso; });
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "B00"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_ANALISI_IN_CORSO));
    // The state reply is read by the step of its request.
    EXPECT_EQ(colore("ShapeRELE(0)"), kRosso);
    EXPECT_EQ(colore("ShapeRELE(1)"), kNero);
    EXPECT_EQ(testo("Label3(7)"), "8");

    // Once the run is over the button asks again.
    QTest::mouseClick(ctl("Command52"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(4));
    EXPECT_EQ(richieste().last(), "B02");
    EXPECT_EQ(w->PASSO_ANALISI(), 3);
}

TEST_F(AnalysisPanel, ALateReplyIsReadByTheStepInForceWhenItArrives) {
    peer->addModule("2B2A", "75");
    peer->setEeprom("2B2A", "69", "21");
    peer->setStateReply("2B2A", "00", "0102030405060708" "05");
    peer->setStateReply("2B2A", "01", "0180");
    digita("2B2A");
    QTest::mouseClick(ctl("Check2"), Qt::LeftButton);
    peer->clearFrames();
    // The identify and version replies come at once; from the state request on, each reply
    // comes after the next request has gone out.
    QTimer rallenta;
    rallenta.setInterval(5);
    QObject::connect(&rallenta, &QTimer::timeout, [&] {
        if (peer->frames().size() < 2) return;
        rallenta.stop();
        peer->setAckDelayMs(1200);
    });
    rallenta.start();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "B00", "B01"}));
    EXPECT_EQ(testo("Label20(1)"), "2.1");
    const QColor grigioChiaro(192, 192, 192), grigioScuro(64, 64, 64);

    // The inputs-and-relays reply arrives under the flag step: its first two bytes (01, 02) are
    // read as the flags, and the relays and inputs stay as they were.
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return colore("ShapeFLAG(9)") == kRosso; }));
    EXPECT_EQ(colore("ShapeFLAG(0)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(15)"), grigioScuro);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(colore(QStringLiteral("ShapeRELE(%1)").arg(i)), grigioChiaro) << i;
    EXPECT_EQ(testo("Label3(0)"), "--");
    EXPECT_EQ(w->PASSO_ANALISI(), 2);

    // The flag reply, after the end of the sequence, is read by the step left in force.
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return colore("ShapeFLAG(15)") == kRosso; }));
    EXPECT_EQ(colore("ShapeFLAG(0)"), kRosso);
    EXPECT_EQ(colore("ShapeFLAG(9)"), grigioScuro);
    EXPECT_EQ(w->PASSO_ANALISI(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AnalysisPanel, AShortMessageOfTheAnalysedModuleWithLogicTickedReadsTheLogicOfItsSeries) {
    const struct {
        const char* modulo;
        const char* tipo;
        QStringList letture;
    } casi[] = {
        {"2B2A", "75", {"486", "487", "496", "497", "4A6", "4A7", "4B6", "4B7", "B04"}},
        {"0C01", "11", {"486", "487", "48E", "48F", "496", "497"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modulo);
        peer->addModule(c.modulo, c.tipo);
        ctl<QLineEdit>("Text33")->clear();
        digita(c.modulo);
        // Before an analysis the series is not known: the lamps follow, nothing is read.
        if (ctl<QCheckBox>("Check3")->isChecked()) QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
        QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
        peer->clearFrames();
        peer->sendShortMessage(c.modulo, 0x81);
        ASSERT_TRUE(platform::waitUntil(2000, [&] { return colore("ShapeRELE(7)") == kRosso; }));
        EXPECT_FALSE(peer->waitForFrames(1, 1000)) << "no logic read before an analysis";

        QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
        platform::waitUntil(1500, [&] { return !w->analisiInCorso(); });
        // The sequence's last request has no pause after it: the peer takes it first.
        platform::waitMs(500);
        peer->clearFrames();
        testsupport::ToolWrites scritture(buslink::LINEA_BUS_SERIALE);
        const qint64 inviato = testsupport::ToolWrites::nowUs();
        peer->sendShortMessage(c.modulo, 0x01);
        ASSERT_TRUE(peer->waitForFrames(static_cast<int>(c.letture.size()), 10000));
        EXPECT_EQ(richieste(), c.letture);
        EXPECT_EQ(colore("ShapeRELE(0)"), kRosso);
        EXPECT_EQ(colore("ShapeRELE(7)"), kNero);
        // The first read half a second after the message, then one every half second, on the
        // tool's own clock; the message went out before the tool could read it.
        const QList<qint64> letture = scritture.timesOf();
        ASSERT_EQ(letture.size(), c.letture.size());
        const qint64 primo = letture[0] - inviato;
        EXPECT_GE(primo, 500'000);
        EXPECT_LT(primo, 2'000'000);
        const QList<qint64> passi = testsupport::ToolWrites::gaps(letture);
        for (int i = 0; i < passi.size(); ++i) {
            EXPECT_GE(passi[i], 500'000) << i;
            EXPECT_LT(passi[i], 2'000'000) << i;
        }
        EXPECT_LT(testsupport::ToolWrites::median(passi), 600'000);
        EXPECT_FALSE(peer->waitForFrames(static_cast<int>(c.letture.size()) + 1, 800)) << "nothing after the last read";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AnalysisPanel, ClosingTheWindowEndsAnAnalysisAndAFullReading) {
    peer->addModule("2B2A", "75");
    digita("2B2A");
    QTest::mouseClick(ctl("Check2"), Qt::LeftButton);
    QTest::mouseClick(ctl("Check3"), Qt::LeftButton);
    peer->clearFrames();
    // The close icon clicked while the sequence waits between its third and fourth requests.
    QTimer chiudi;
    chiudi.setInterval(5);
    QObject::connect(&chiudi, &QTimer::timeout, [&] {
        if (peer->frames().size() < 3) return;
        chiudi.stop();
        QTest::mouseClick(w->control(QStringLiteral("Image9")), Qt::LeftButton);
    });
    chiudi.start();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(buslink::MONITOR_SERVICE, "NO");
    EXPECT_FALSE(peer->waitForFrames(4, 1500)) << "nothing after the close";
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "B00"}));

    // Opened again: a full reading, then the window closed.
    QTest::mouseClick(home->control(QStringLiteral("ImageA4")), Qt::LeftButton);
    w = Loaded<SERVICE>();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
    w->timer3()->setInterval(100);
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(5, 3000));
    QTest::mouseClick(ctl("Image9"), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<SERVICE>(), nullptr);
    const auto inviati = peer->frames().size();
    platform::waitMs(600);
    EXPECT_EQ(peer->frames().size(), inviati) << "the reading ended with the window";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AnalysisPanel, AReplyOfTheNextModuleIsNotTakenForWhatTheStoppedSequenceAwaited) {
    peer->addModule("0C01", "11");
    peer->setEeprom("0C01", "69", "13");
    peer->setEeprom("0C01", "6F", "0A");
    digita("0C01");
    peer->clearFrames();
    // While the reset type is awaited, the editor puts another module into the box and that
    // module's reply to another panel's cell read (value 07) arrives.
    QTimer cambia;
    cambia.setInterval(5);
    QObject::connect(&cambia, &QTimer::timeout, [&] {
        if (peer->frames().size() < 3) return;
        cambia.stop();
        ctl<QLineEdit>("Text33")->setText("0D01");
        peer->sendRaw(testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("80D01FE07]")).toLatin1());
    });
    cambia.start();
    QTest::mouseClick(ctl("Command50"), Qt::LeftButton);
    platform::waitUntil(1000, [&] { return !w->analisiInCorso(); });
    EXPECT_EQ(richieste(), QStringList({"A00", "469", "46F"}));
    EXPECT_EQ(w->MODULO_IN_ANALISI(), "0D01");
    EXPECT_EQ(testo("Label20(3)"), "") << "0D01 was never asked its reset type";
    EXPECT_EQ(testo("Label20(1)"), "");
}
