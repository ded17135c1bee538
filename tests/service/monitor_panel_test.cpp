// The monitor panel in the open window: received frames become columns, history lines and
// speech; pause, filters and reset act on what the installer sees.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "links/module_lists.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/recording_voice.h"
#include "voice/speech.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using service::SERVICE;

namespace {

// This fixture holds two modules in the shared module table. The first is 0B0175, named Cucina,
// whose point 5 (slot 10) is Luce of type P. The second is 0C0111, named Bagno. Module 0's slot 0
// holds the count, 2.
class MonitorPanel : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        links::MODULI_ARRAY.clear();
        links::MODULI_ARRAY.set(0, 0, 0, QStringLiteral("2"));
        links::MODULI_ARRAY.set(1, 0, 0, QStringLiteral("0B0175"));
        links::MODULI_ARRAY.set(1, 1, 0, QStringLiteral("Cucina"));
        links::MODULI_ARRAY.set(1, 10, 0, QStringLiteral("Luce"));
        links::MODULI_ARRAY.set(1, 10, 1, QStringLiteral("P"));
        links::MODULI_ARRAY.set(2, 0, 0, QStringLiteral("0C0111"));
        links::MODULI_ARRAY.set(2, 1, 0, QStringLiteral("Bagno"));
        // The recording voice takes the place of the speech engine, so every spoken line lands in
        // voce->spoken. The raw pointer stays valid for as long as voice::VOCE owns the object.
        auto v = std::make_unique<testsupport::RecordingVoice>();
        voce = v.get();
        voice::VOCE = std::move(v);
        // A nonzero port counts as already chosen. The end-to-end helper runs the port search only
        // when the port is 0.
        buslink::PORTA_BUS = 3;
        w = platform::Load<SERVICE>();
        w->show();
    }
    void TearDown() override {
        // The window is unloaded and its pending events are run before the voice and module table
        // it reads are cleared.
        platform::Unload<SERVICE>();
        testsupport::processEvents();
        voice::VOCE.reset();
        links::MODULI_ARRAY.clear();
        testsupport::resetRunState();
    }
    // Each byte goes separately through the receive routine, so frames are assembled on the same
    // path as live traffic.
    static void feed(const QByteArray& bytes) {
        for (char c : bytes) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    template <class W = QWidget>
    W* ctl(const QString& name) {
        W* c = w->control<W>(name);
        // A missing control records a failure that names it and returns null.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString testo(const QString& name) { return ctl<QLabel>(name)->text(); }
    void click(const QString& name) { QTest::mouseClick(ctl(name), Qt::LeftButton); }

    testsupport::DialogRecorder dialogs;
    testsupport::RecordingVoice* voce = nullptr;
    SERVICE* w = nullptr;
};

TEST_F(MonitorPanel, EventFramesFillColumnsHistoryAndSpeech) {
    EXPECT_EQ(ctl<QWidget>("Frame3(0)")->property("title").toString(), store::TESTOL[493]);
    // The five boxes start unticked. Ticking all of them makes the first frame speak every part.
    for (int c = 1; c <= 5; ++c) click(QStringLiteral("Check1(%1)").arg(c));
    feed("(1F80B0105FB)");
    // Label22 shows the raw last frame, with its checksum characters included.
    EXPECT_EQ(testo("Label22"), "(1F80B0105FB)");
    const QStringList colonne{"0B01", "Cucina", "5", "PULSANTE Luce . ", "251"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(testo(QStringLiteral("Label1(%1)").arg(c)), colonne[c]);
    // Label9(0) holds the newest history line, and older lines move down to Label9(1) and beyond.
    EXPECT_EQ(testo("Label9(0)"), "8  0B01  05  FB");
    ASSERT_EQ(voce->spoken.size(), 1);
    EXPECT_EQ(voce->spoken[0], "Mittente, 0 B 0 1, Cucina. Ingresso, 5, PULSANTE Luce . , PREMUTO");

    // A release is silent once the value box is unticked; the history moves down.
    click("Check1(5)");
    feed("(1F80B010509)");
    EXPECT_EQ(voce->spoken.size(), 1);
    EXPECT_EQ(testo("Label9(0)"), "8  0B01  05  09");
    EXPECT_EQ(testo("Label9(1)"), "8  0B01  05  FB");

    // Another kind of frame only shows as the last received.
    feed("(1FC0B0105FB00000000)");
    // The kind C frame adds no history line, so the top line is still the release.
    EXPECT_EQ(testo("Label9(0)"), "8  0B01  05  09");

    click("Command16");  // "Reset": history empty, values kept
    EXPECT_TRUE(testo("Label9(0)").isEmpty());
    // Label1(4), the value column, still shows 9 from the release.
    EXPECT_EQ(testo("Label1(4)"), "9");
}

TEST_F(MonitorPanel, PauseKeepsOnlyTheLastReceivedMoving) {
    // Command17 toggles pause: it reads START while paused and STOP while running. During the
    // pause, the raw label keeps updating while the columns and history stay empty.
    click("Command17");
    EXPECT_EQ(ctl<QPushButton>("Command17")->text(), "START");
    feed("(1F80B0105FB)");
    EXPECT_EQ(testo("Label22"), "(1F80B0105FB)");
    EXPECT_TRUE(testo("Label9(0)").isEmpty());
    EXPECT_TRUE(testo("Label1(0)").isEmpty());
    click("Command17");
    EXPECT_EQ(ctl<QPushButton>("Command17")->text(), "STOP");
    feed("(1F80B0105FB)");
    EXPECT_EQ(testo("Label9(0)"), "8  0B01  05  FB");
}

TEST_F(MonitorPanel, SenderFilterTypedInTheBox) {
    feed("(1F80B0105FB)");
    // Ticking Check4 shows the sender box Text5, hides the sender column Label1(0) and starts
    // timer4. Unticking it hides the box and stops the timer.
    click("Check4");
    auto* text5 = ctl<QLineEdit>("Text5");
    EXPECT_TRUE(text5->isVisible());
    EXPECT_FALSE(ctl("Label1(0)")->isVisible());
    EXPECT_TRUE(testo("Label9(0)").isEmpty());   // switching a filter clears the display
    EXPECT_TRUE(testo("Label1(1)").isEmpty());
    EXPECT_TRUE(w->timer4()->isActive());

    text5->selectAll();
    QTest::keyClicks(text5, "0c0g1");  // lower-case hex raised, other keys dropped
    EXPECT_EQ(text5->text(), "0C01");
    feed("(1F80B0105FB)");
    EXPECT_TRUE(testo("Label9(0)").isEmpty());
    feed("(1F80C0105FB)");
    EXPECT_EQ(testo("Label9(0)"), "8  0C01  05  FB");
    EXPECT_EQ(testo("Label1(1)"), "Bagno");
    // The module name turns red on the first matching frame and green when the same sender
    // repeats. Once the filter is off, the next frame shows it in yellow.
    EXPECT_EQ(ctl("Label1(1)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    feed("(1F80C0105FB)");
    EXPECT_EQ(ctl("Label1(1)")->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    QTest::keyClicks(text5, "A");  // a fifth character empties the box
    EXPECT_TRUE(text5->text().isEmpty());

    click("Check4");
    EXPECT_FALSE(text5->isVisible());
    EXPECT_FALSE(w->timer4()->isActive());
    feed("(1F80B0105FB)");
    EXPECT_EQ(ctl("Label1(1)")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

TEST_F(MonitorPanel, InputFilterBoxRefusesValuesAboveAByte) {
    click("Check5");
    auto* text6 = ctl<QLineEdit>("Text6");
    text6->selectAll();
    // The x is dropped, and typing 6 after 25 would make 256, above 255, so the box is emptied.
    QTest::keyClicks(text6, "2x56");
    EXPECT_TRUE(text6->text().isEmpty());  // 256 is not an input code
    QTest::keyClicks(text6, "5");
    feed("(1F80B0106FB)");
    EXPECT_TRUE(testo("Label9(0)").isEmpty());
    feed("(1F80B0105FB)");
    EXPECT_EQ(testo("Label9(0)"), "8  0B01  05  FB");
    text6->clear();
    feed("(1F80B0105FB)");  // an empty input filter lets nothing through
    // Label9(0) still holds the previous line, and nothing pushed it down into Label9(1).
    EXPECT_EQ(testo("Label9(1)"), "");
}

} // namespace
