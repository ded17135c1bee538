// The traffic panes in the open window: lines by kind, appended once, filtered per pane,
// paused, played and cleared, with the sender in red.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using service::SERVICE;

namespace {

class TrafficPanes : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        buslink::PORTA_BUS = 3;
    }
    void TearDown() override {
        platform::Unload<SERVICE>();
        testsupport::processEvents();
        testsupport::resetRunState();
    }
    void open() {
        w = platform::Load<SERVICE>();
        w->show();
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Command6")), Qt::LeftButton);
    }
    static void feed(const QByteArray& bytes) {
        for (char c : bytes) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    QPlainTextEdit* pane(int p) { return w->control<QPlainTextEdit>(QStringLiteral("RichTextBox%1").arg(p + 1)); }
    // The pane's lines without their time of day.
    QStringList lines(int p) {
        QStringList out;
        for (const QString& l : pane(p)->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << l.section(QStringLiteral("  "), 0, 0);
        return out;
    }
    void click(const QString& name) { QTest::mouseClick(w->control<QWidget>(name), Qt::LeftButton); }
    void tick() { w->Timer5_Timer(); }

    testsupport::DialogRecorder dialogs;
    SERVICE* w = nullptr;
};

TEST_F(TrafficPanes, OpeningShowsWhatIsLoggedOnceAndTicksAppendOnlyNewLines) {
    feed("(1F800B105FB)(1F800C105FB)");
    feed("(1FB00B100]");
    open();
    EXPECT_EQ(lines(0), (QStringList{"(1F800B105FB)", "(1F800C105FB)"}));
    EXPECT_EQ(lines(2), QStringList{"(1FB00B100]"});
    EXPECT_TRUE(lines(3).isEmpty());
    feed("(1F800D105FB)");
    QTRY_COMPARE(lines(0).size(), 3);  // the window's own 300 ms refresh
    EXPECT_EQ(lines(0).last(), "(1F800D105FB)");
    tick();
    EXPECT_EQ(lines(0).size(), 3);

    // The sender's four characters, and only they, are red.
    QStringList rossi;
    const QTextBlock riga = pane(0)->document()->findBlockByNumber(2);
    for (auto it = riga.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().foreground().color() == QColor(Qt::red)) rossi << it.fragment().text();
    EXPECT_EQ(rossi, QStringList{"00D1"});
}

TEST_F(TrafficPanes, FilterBoxesNarrowTheirPaneOnlyAndFilteredLinesStayOut) {
    open();
    // Two panes on one kind, each with its own filter.
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo2(2)"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);  // from the keyboard, without opening the list
    ASSERT_EQ(combo->currentIndex(), 1);
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), 0);
    QTest::keyClicks(w->control<QLineEdit>(QStringLiteral("Text80(33)")), "00B1");
    feed("(1F800B105FB)(1F800C105FB)");
    tick();
    EXPECT_EQ(lines(0), (QStringList{"(1F800B105FB)", "(1F800C105FB)"}));
    EXPECT_EQ(lines(2), QStringList{"(1F800B105FB)"});
    // Emptying the filter does not bring back what it kept out.
    w->control<QLineEdit>(QStringLiteral("Text80(33)"))->clear();
    tick();
    EXPECT_EQ(lines(2), QStringList{"(1F800B105FB)"});
    feed("(1F800C105FB)");
    tick();
    EXPECT_EQ(lines(2), (QStringList{"(1F800B105FB)", "(1F800C105FB)"}));
    // Kinds 6 and 7 are never filled.
    combo->setCurrentIndex(6);
    tick();
    EXPECT_EQ(lines(2).size(), 2);
}

TEST_F(TrafficPanes, ClearDuringPauseShowsOnlyWhatArrivesAfterIt) {
    feed("(1F800B105FB)");
    open();
    EXPECT_EQ(lines(0).size(), 1);
    click(QStringLiteral("Command20"));  // PAUSA
    EXPECT_FALSE(w->timer5()->isActive());
    feed("(1F800C105FB)");
    click(QStringLiteral("Command18"));  // CLEAR
    EXPECT_TRUE(lines(0).isEmpty());
    feed("(1F800D105FB)");
    click(QStringLiteral("Command21"));  // PLAY
    EXPECT_TRUE(w->timer5()->isActive());
    QTRY_COMPARE(lines(0), QStringList{"(1F800D105FB)"});
}

TEST_F(TrafficPanes, OpeningAKindListWithoutAChoicePausesAndEmptiesThatPane) {
    feed("(1F800B105FB)");
    open();
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo2(0)"));
    combo->showPopup();
    combo->hidePopup();
    EXPECT_FALSE(w->timer5()->isActive());
    EXPECT_TRUE(lines(0).isEmpty());
    click(QStringLiteral("Command21"));
    tick();
    EXPECT_EQ(lines(0), QStringList{"(1F800B105FB)"});  // restarted from line 1
}

} // namespace
