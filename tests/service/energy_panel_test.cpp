// The energy panel against the simulated bus on a pseudo-terminal: the nine requests over the
// three meters in order at a shortened pace, each reading in its own bar and figure, replies
// placed by meter and step, the polling stopped by the other panel buttons, meter boxes and
// an off-line route refused, and the free bar.

#include "service/module_panel_fixture.h"

#include "platform/serial_line.h"
#include "service/service_requests.h"
#include "store/texts_extra.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {

// The cells of each meter and the reading each slot then shows: distinct values, so a reading
// placed in another slot is seen.
struct Lettura {
    const char* contatore;
    const char* cella;
    int v;
    int barra;
    QString testo;
};

QString kw(const char* intero, const char* decimo) {
    return QLatin1String(intero) + QLocale::system().decimalPoint() + QLatin1String(decimo);
}

class EnergyPanel : public servicetest::ModulePanel {
protected:
    void SetUp() override {
        servicetest::ModulePanel::SetUp();
        for (const char* m : {"FA01", "FA02", "FA03"}) peer->addModule(QLatin1String(m), QStringLiteral("11"));
        // Short enough for a test, long enough on a loaded machine for each reply to come
        // before the next request.
        w->timer6()->setInterval(250);
    }
    QProgressBar* barra(int i) { return ctl<QProgressBar>(QStringLiteral("ProgressBar1(%1)").arg(i)); }
    QString cifra(int i) { return testo(QStringLiteral("Label29(%1)").arg(i)); }
    void scrivi(const QString& box, const QString& t) {
        auto* c = ctl<QLineEdit>(box);
        c->clear();
        c->setFocus();
        QTest::keyClicks(c, t);
    }
    // The requests as the peer received them: kind, meter, cell.
    QStringList richieste() const {
        QStringList l;
        for (const auto& f : peer->frames()) l << QString(f.kind) + f.address + f.payload.left(2);
        return l;
    }
};

} // namespace

TEST_F(EnergyPanel, NineStepsOverTheThreeMetersInOrderWithTheirReadings) {
    const Lettura letture[] = {
        {"FA01", "10", 100, 0, kw("2", "4")}, {"FA01", "20", 45, 3, "1"},           {"FA01", "30", 7, 6, "7"},
        {"FA02", "10", 255, 1, kw("6", "2")}, {"FA02", "20", 200, 4, kw("4", "4")}, {"FA02", "30", 128, 7, "128"},
        {"FA03", "10", 0, 2, "0"},            {"FA03", "20", 90, 5, "2"},           {"FA03", "30", 255, 8, "255"},
    };
    for (const Lettura& l : letture)
        peer->setEeprom(QLatin1String(l.contatore), QLatin1String(l.cella), QStringLiteral("%1").arg(l.v, 2, 16, QLatin1Char('0')));
    for (int b = 0; b < 9; ++b) EXPECT_EQ(cifra(b), "KW") << b;
    peer->clearFrames();
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    EXPECT_TRUE(ctl("Frame16")->isVisible());
    EXPECT_TRUE(w->timer6()->isActive());
    // The first request waits for the first tick.
    EXPECT_TRUE(peer->frames().isEmpty());
    ASSERT_TRUE(peer->waitForFrames(10, 10000));
    QStringList attese;
    for (const Lettura& l : letture) attese << QStringLiteral("4%1%2").arg(QLatin1String(l.contatore), QLatin1String(l.cella));
    attese << "4FA0110";  // the tenth tick begins the next cycle
    EXPECT_EQ(richieste().mid(0, 10), attese);
    EXPECT_EQ(peer->frames()[0].text.mid(3), "4FA011000]");
    for (const Lettura& l : letture) {
        SCOPED_TRACE(std::string(l.contatore) + " " + l.cella);
        EXPECT_EQ(barra(l.barra)->value(), l.v);
        EXPECT_EQ(cifra(l.barra), l.testo);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Another panel stops the polling; the readings stay; "ENERGIA" again goes on from the step
    // after the last one sent.
    QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
    EXPECT_FALSE(w->timer6()->isActive());
    platform::waitMs(300);  // a request written just before reaches the peer
    const int passo = w->PASSO_ENERGIA();
    const int inviati = static_cast<int>(peer->frames().size());
    EXPECT_FALSE(peer->waitForFrames(inviati + 1, 800));
    EXPECT_EQ(cifra(0), kw("2", "4"));
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(inviati + 1, 3000));
    const service::SlotEnergia& s = service::SLOT_ENERGIA(service::PASSO_ENERGIA_SUCCESSIVO(passo));
    EXPECT_EQ(richieste()[inviati], QStringLiteral("4FA0%1%2").arg(s.contatore + 1).arg(QLatin1String(s.cella)));
}

TEST_F(EnergyPanel, RepliesArePlacedByMeterAndStep) {
    w->timer6()->setInterval(1000);  // time to stop it at step 1
    peer->setEeprom("FA01", "10", "FF");
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return cifra(0) == kw("6", "2"); }));
    w->timer6()->stop();
    ASSERT_EQ(w->PASSO_ENERGIA(), 1);

    // Step 1 belongs to FA01: a reply of FA02 changes no reading but is still a cell reply.
    peer->sendEvent("FA02", 0xFE, 0x3C);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return ctl<QLineEdit>("Text3")->text() == "3C"; }));
    for (int b = 1; b < 9; ++b) EXPECT_EQ(cifra(b), "KW") << b;
    EXPECT_EQ(cifra(0), kw("6", "2"));
    EXPECT_EQ(barra(1)->value(), 0);
    EXPECT_EQ(testo("Label18"), "60");
    EXPECT_TRUE(ctl<QPlainTextEdit>("Text4")->toPlainText().endsWith("    3C"));

    // FA01's reply fills step 1's slot, whatever asked for it.
    peer->sendEvent("FA01", 0xFE, 80);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return barra(0)->value() == 80; }));
    EXPECT_EQ(cifra(0), kw("1", "9"));
    EXPECT_EQ(cifra(3), "KW");

    // A meter typed in lower case is the same module.
    scrivi("Text13(0)", "fa01");
    peer->sendEvent("FA01", 0xFE, 41);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return barra(0)->value() == 41; }));
    EXPECT_EQ(cifra(0), "1");

    // With the panel hidden the replies are not decoded as readings.
    QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
    peer->sendEvent("FA01", 0xFE, 0x11);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return ctl<QLineEdit>("Text3")->text() == "11"; }));
    EXPECT_EQ(barra(0)->value(), 41);
}

TEST_F(EnergyPanel, ReadingsGoOnDuringAFullEepromReadingOfAnotherModule) {
    peer->addModule("2B2A", "75");
    peer->setEeprom("2B2A", "00", "5A");
    peer->setEeprom("FA01", "10", "64");
    QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
    w->timer3()->setInterval(300);
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(w->timer3()->isActive());
    // The full reading goes on behind the energy panel; each keeps to its own module's replies.
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return barra(0)->value() == 100; }));
    EXPECT_EQ(cifra(0), kw("2", "4"));
    ASSERT_TRUE(platform::waitUntil(5000, [&] { return ctl<QPlainTextEdit>("Text4")->toPlainText().count('\n') >= 2; }));
    const QString log = ctl<QPlainTextEdit>("Text4")->toPlainText();
    EXPECT_TRUE(log.startsWith("\n00    5A")) << log.toStdString();
    EXPECT_FALSE(log.contains("64")) << log.toStdString();
    QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_FALSE(w->timer3()->isActive());
}

TEST_F(EnergyPanel, EveryOtherPanelButtonStopsThePolling) {
    for (const char* bottone : {"Command8", "Command1", "Command2", "Command6", "Command7"}) {
        SCOPED_TRACE(bottone);
        QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
        ASSERT_TRUE(w->timer6()->isActive());
        QTest::mouseClick(ctl(QLatin1String(bottone)), Qt::LeftButton);
        EXPECT_FALSE(w->timer6()->isActive());
        EXPECT_FALSE(ctl("Frame16")->isVisible());
    }
    EXPECT_FALSE(peer->waitForFrames(1, 600));
}

TEST_F(EnergyPanel, MeterBoxesNotFourHexDigitsAreRefusedNamingTheBox) {
    const struct {
        int box;
        const char* testo;
    } casi[] = {{0, "FA0"}, {1, "FA0Z"}, {2, ""}, {2, "FA031"}, {1, "F A0"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.box) + " '" + c.testo + "'");
        for (int i = 0; i < 3; ++i) scrivi(QStringLiteral("Text13(%1)").arg(i), QStringLiteral("FA0%1").arg(i + 1));
        scrivi(QStringLiteral("Text13(%1)").arg(c.box), QLatin1String(c.testo));
        dialogs.clear();
        peer->clearFrames();
        QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
        EXPECT_TRUE(ctl("Frame16")->isVisible());
        EXPECT_FALSE(w->timer6()->isActive());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt,
                  store::TESTO_EXTRA(store::EXTRA_ENERGIA_CONTATORE).arg(c.box + 1).arg(QLatin1String(c.testo)));
        EXPECT_FALSE(peer->waitForFrames(1, 400));
    }

    // A box mistyped while the polling runs stops it at the next tick, with the same message.
    scrivi("Text13(1)", "FA02");
    dialogs.clear();
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(1, 3000));
    scrivi("Text13(1)", "FA");
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return !w->timer6()->isActive(); }));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_ENERGIA_CONTATORE).arg(2).arg("FA"));
    for (const auto& f : peer->frames()) EXPECT_NE(f.address, "FA") << f.text.toStdString();
}

TEST_F(EnergyPanel, OffLineTheyAreRefused) {
    buslink::LINEA_BUS_SERIALE->setPortOpen(false);
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    EXPECT_FALSE(w->timer6()->isActive());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO));

    // The port lost while the polling runs: one message, and the polling stops.
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(true));
    dialogs.clear();
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(1, 3000));
    buslink::LINEA_BUS_SERIALE->setPortOpen(false);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return !w->timer6()->isActive(); }));
    platform::waitMs(600);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO));
}

TEST_F(EnergyPanel, TheFreeBarShowsTheTypedNumberWithinItsRange) {
    QTest::mouseClick(ctl("Command25"), Qt::LeftButton);
    const struct {
        const char* testo;
        int valore;
    } casi[] = {{"100", 100}, {"255", 255}, {"300", 255}, {"-5", 0}, {"abc", 0}, {"12abc", 12}, {" 7.9", 7}, {"", 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        scrivi("Text15", "50");
        scrivi("Text15", QLatin1String(c.testo));
        EXPECT_EQ(barra(9)->value(), c.valore);
    }
}
