// The EEPROM panel against the simulated bus: a write read back, a single read in its three
// forms with its log line, mistyped boxes refused with nothing sent, and the full reading with
// a shortened interval.

#include "service/module_panel_fixture.h"

#include "store/texts_extra.h"

#include <QPlainTextEdit>

namespace {

class EepromPanel : public servicetest::ModulePanel {
protected:
    void SetUp() override {
        servicetest::ModulePanel::SetUp();
        QTest::mouseClick(ctl("Command7"), Qt::LeftButton);
        ASSERT_TRUE(ctl("Frame8")->isVisible());
        peer->addModule("2B2A", "75");
    }
    void scrivi(const char* box, const char* testo) {
        auto* t = ctl<QLineEdit>(box);
        t->clear();
        t->setFocus();
        QTest::keyClicks(t, QString::fromLatin1(testo));
    }
    QString log() { return ctl<QPlainTextEdit>("Text4")->toPlainText(); }
};

} // namespace

TEST_F(EepromPanel, WriteThenReadBackAndSingleRead) {
    scrivi("Text2", "5");
    scrivi("Text3", "3c");  // raised by the key filter
    QTest::mouseClick(ctl("Command14"), Qt::LeftButton);
    ASSERT_TRUE(peer->waitForFrames(1));
    EXPECT_EQ(peer->frames()[0].text.mid(3), "32B2A053C]");
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return peer->eeprom("2B2A", "05") == "3C"; }));

    QTest::mouseClick(ctl("Command11"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(2000, [&] { return testo("Label18") == "60"; }));
    EXPECT_EQ(peer->frames().back().text.mid(3), "42B2A0500]");
    EXPECT_EQ(ctl<QLineEdit>("Text3")->text(), "3C");
    EXPECT_EQ(testo("Label19"), "00111100");
    EXPECT_EQ(log(), "\n5    3C");  // the log line as the cell box stands
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EepromPanel, MistypedBoxesAreRefusedAndNothingIsSent) {
    const struct {
        const char* box;
        const char* testo;
        const char* bottone;
    } casi[] = {
        {"Text1", "2B2", "Command11"},  // module of three digits
        {"Text1", "2B2", "Command14"},
        {"Text1", "2B2", "Command15"},
        {"Text2", "", "Command11"},     // a read needs its cell
        {"Text2", "123", "Command14"},  // a cell of three digits
        {"Text3", "1FF", "Command14"},  // a value of three digits
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.box) + " " + c.testo + " " + c.bottone);
        scrivi("Text1", "2B2A");
        scrivi("Text2", "10");
        scrivi("Text3", "01");
        scrivi(c.box, c.testo);
        dialogs.clear();
        peer->clearFrames();
        QTest::mouseClick(ctl(c.bottone), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_FALSE(peer->waitForFrames(1, 300));
        EXPECT_FALSE(w->timer3()->isActive());
    }
    // A pasted text the box would not take is refused at once.
    dialogs.clear();
    ctl<QLineEdit>("Text2")->setText("1Z");
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(ctl<QLineEdit>("Text2")->text(), "");
}

TEST_F(EepromPanel, FullReadingInCellOrderStoppedAndRestarted) {
    for (int c = 0; c < 256; ++c) peer->setEeprom("2B2A", QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper(), "AA");
    // Short enough for a test, long enough on a loaded machine for each reply to come before the next tick.
    w->timer3()->setInterval(100);
    ctl<QPlainTextEdit>("Text4")->setPlainText("vecchio");
    peer->clearFrames();
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_EQ(ctl<QPushButton>("Command15")->text(), "INTERROMPI   LETTURA EEPROM");
    EXPECT_EQ(log(), "");
    ASSERT_TRUE(platform::waitUntil(60000, [&] { return !w->timer3()->isActive(); }));
    EXPECT_EQ(ctl<QPushButton>("Command15")->text(), "LEGGI  TUTTA EEPROM");
    ASSERT_EQ(peer->frames().size(), 256);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(peer->frames()[c].text.mid(3), QStringLiteral("42B2A") + QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper() + "00]");
    const QStringList righe = log().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 256);
    EXPECT_EQ(righe.first(), "00    AA");
    EXPECT_EQ(righe.last(), "FF    AA");
    // The panel's picture after the full reading.
    const QString immagine = QStringLiteral(QT_TESTCASE_BUILDDIR "/service_eeprom.png");
    EXPECT_TRUE(w->grab().save(immagine)) << immagine.toStdString();

    // A module that never answers: each cell is marked in the log; a click stops the reading,
    // and the next start clears the log.
    scrivi("Text1", "0D0D");
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return log().count("    --") >= 2; }));
    EXPECT_TRUE(log().startsWith("\n00    --\n01    --"));
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_FALSE(w->timer3()->isActive());
    EXPECT_EQ(ctl<QPushButton>("Command15")->text(), "LEGGI  TUTTA EEPROM");
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_EQ(log(), "");
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
}

TEST_F(EepromPanel, ASecondReplyOfTheReadModuleIsNotLoggedAgainstTheCell) {
    peer->setEeprom("2B2A", "00", "AA");
    peer->setEeprom("2B2A", "01", "BB");
    w->timer3()->setInterval(1000);
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return log().contains("00    AA"); }));
    // The module's reply to something else (its firmware version asked by another panel).
    peer->sendRaw(testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("82B2AFE21]")).toLatin1());
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return log().contains("01    BB"); }));
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_FALSE(log().contains("21")) << log().toStdString();
    EXPECT_TRUE(log().startsWith("\n00    AA\n01    BB")) << log().toStdString();
}

TEST_F(EepromPanel, ARequestNotWrittenStopsTheFullReadingBeforeItIsSaidOnce) {
    peer->setEeprom("2B2A", "00", "AA");
    w->timer3()->setInterval(100);
    // The message waits for the installer while the window's timers go on.
    int mostrati = 0;
    dialogs.whileShown([&] {
        if (mostrati++ == 0) platform::waitMs(500);
    });
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return log().contains("00    AA"); }));
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");  // nothing may be written now
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return !w->timer3()->isActive(); }));
    platform::waitMs(300);
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(w->timer3()->isActive());
    EXPECT_EQ(ctl<QPushButton>("Command15")->text(), "LEGGI  TUTTA EEPROM");
    dialogs.whileShown({});
}

TEST_F(EepromPanel, OffLineEveryRequestIsRefusedWithTheReason) {
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE);
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE->setPortOpen(false));  // the interface's port closed
    const QString fuoriLinea = store::TESTO_EXTRA(store::EXTRA_SERVICE_NON_INVIATO);
    const struct {
        const char* pannello;
        const char* bottone;
    } casi[] = {
        {"Command1", "Command50"},  // "ANALIZZA"
        {"Command7", "Command11"},  // "LEGGI EEPROM"
        {"Command7", "Command14"},  // "SCRIVI EEPROM"
        {"Command7", "Command15"},  // "LEGGI  TUTTA EEPROM"
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.bottone);
        QTest::mouseClick(ctl(QString::fromLatin1(c.pannello)), Qt::LeftButton);
        if (ctl<QLineEdit>("Text33")->text().isEmpty()) {
            auto* t = ctl<QLineEdit>("Text33");
            t->setFocus();
            QTest::keyClicks(t, QStringLiteral("2B2A"));
        }
        dialogs.clear();
        QTest::mouseClick(ctl(QString::fromLatin1(c.bottone)), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, fuoriLinea);
        EXPECT_FALSE(w->analisiInCorso());
        EXPECT_FALSE(w->timer3()->isActive());
        EXPECT_EQ(ctl<QPushButton>("Command15")->text(), "LEGGI  TUTTA EEPROM");
    }
    EXPECT_TRUE(peer->frames().isEmpty());
}

// While the full reading runs its ticks fill the cell and value boxes: a cell typed meanwhile
// can be replaced before the click, and its value emptied until the reply comes. A single read
// or write is refused then, with nothing sent; the reading's own stop is the way out, and after
// it the typed cell goes out as typed.
TEST_F(EepromPanel, DuringTheFullReadingASingleReadOrWriteIsRefusedUntilTheReadingIsStopped) {
    peer->setEeprom("2B2A", "00", "AA");
    peer->setEeprom("2B2A", "01", "77");
    peer->setEeprom("2B2A", "10", "11");
    peer->setAckDelayMs(300);  // each reply comes a while after the cell is asked
    w->timer3()->setInterval(600);
    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return log().contains("00    AA"); }));
    // The installer types cell 10 = 55; the next tick asks cell 01 before the click.
    scrivi("Text2", "10");
    scrivi("Text3", "55");
    ASSERT_TRUE(platform::waitUntil(3000, [&] { return ctl<QLineEdit>("Text2")->text() == "01"; }));
    const QString inCorso = store::TESTO_EXTRA(store::EXTRA_EEPROM_LETTURA_IN_CORSO);
    const auto detti = [&] {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.prompt;
        return l;
    };
    dialogs.clear();
    QTest::mouseClick(ctl("Command14"), Qt::LeftButton);  // "SCRIVI EEPROM"
    EXPECT_EQ(detti(), QStringList{inCorso});
    // The cell typed again, then "LEGGI EEPROM".
    scrivi("Text2", "10");
    dialogs.clear();
    QTest::mouseClick(ctl("Command11"), Qt::LeftButton);
    EXPECT_EQ(detti(), QStringList{inCorso});
    EXPECT_TRUE(w->timer3()->isActive()) << "the reading goes on";
    platform::waitMs(400);  // what a click sent has reached the module
    QStringList chiesti;
    for (const auto& f : peer->frames()) {
        EXPECT_EQ(f.kind, QLatin1Char('4')) << f.text.toStdString() << ": only the reading's reads";
        chiesti << f.payload.left(2);
    }
    EXPECT_FALSE(chiesti.contains("10")) << chiesti.join(' ').toStdString();
    EXPECT_EQ(peer->eeprom("2B2A", "01"), "77");
    EXPECT_EQ(peer->eeprom("2B2A", "10"), "11");

    QTest::mouseClick(ctl("Command15"), Qt::LeftButton);
    EXPECT_FALSE(w->timer3()->isActive());
    dialogs.clear();
    scrivi("Text2", "10");
    scrivi("Text3", "55");
    QTest::mouseClick(ctl("Command14"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return peer->eeprom("2B2A", "10") == "55"; }));
    EXPECT_EQ(peer->eeprom("2B2A", "01"), "77");
}
