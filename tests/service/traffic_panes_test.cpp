// The traffic panes in the open window: lines by kind, appended once, filtered per pane,
// paused, played and cleared, with the sender in red.

#include "service/service_window.h"
#include "service/traffic_viewer.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

using service::SERVICE;

namespace {

// SetUp sets PORTA_BUS to 3, so every open goes straight to the monitor with no port question.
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
        // Command6 is clicked on opening so that its panel is on screen; the pixel checks grab the
        // viewport and need the rows in sight.
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Command6")), Qt::LeftButton);
    }
    static void feed(const QByteArray& bytes) {
        for (char c : bytes) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    // Panes are counted from 0 here, while their controls are named from RichTextBox1, hence p +
    // 1.
    QListView* pane(int p) { return w->control<QListView>(QStringLiteral("RichTextBox%1").arg(p + 1)); }
    const service::RigheRiquadro& rows(int p) {
        // qobject_cast gives null when the pane's model is of another type, and the EXPECT records
        // that.
        const auto* righe = qobject_cast<const service::RigheRiquadro*>(pane(p)->model());
        EXPECT_NE(righe, nullptr);
        return *righe;
    }
    // The pane's lines without their time of day.
    QStringList lines(int p) {
        QStringList out;
        for (int r = 0; r < rows(p).rowCount(); ++r)
            out << rows(p).index(r).data().toString().section(QStringLiteral("  "), 0, 0);
        return out;
    }
    // Row r of pane p on screen: text pixels left of the sender, red ones exactly over the
    // sender's four characters (from position h), text pixels after them.
    void expectSenderDrawnRed(int p, int r, int h) {
        QListView* v = pane(p);
        const QModelIndex i = rows(p).index(r);
        const QRect rect = v->visualRect(i);
        ASSERT_TRUE(v->viewport()->rect().contains(rect)) << "the row is in sight";
        const QImage img = v->viewport()->grab().toImage();
        // rosso accepts strongly red pixels. scuro accepts dark pixels whose red is close to their
        // green, so red text never counts as dark.
        const auto rosso = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
        const auto scuro = [](QColor c) { return c.red() < 150 && std::abs(c.red() - c.green()) < 40; };
        // Columns are walked left to right, and each column top to bottom, so the first and last x
        // of red pixels and of dark pixels mark where each colour begins and ends on the row.
        int primoScuro = -1, ultimoScuro = -1, primoRosso = -1, ultimoRosso = -1;
        for (int x = rect.left(); x <= rect.right() && x < img.width(); ++x)
            for (int y = rect.top(); y <= rect.bottom() && y < img.height(); ++y) {
                const QColor c = img.pixelColor(x, y);
                if (rosso(c)) {
                    if (primoRosso < 0) primoRosso = x;
                    ultimoRosso = x;
                } else if (scuro(c)) {
                    if (primoScuro < 0) primoScuro = x;
                    ultimoScuro = x;
                }
            }
        ASSERT_GE(primoRosso, 0) << "no red on the row";
        ASSERT_GE(primoScuro, 0);
        const QString testo = i.data().toString();
        const QFontMetrics fm(v->font());
        // The sender starts at 1-based position h, so h - 1 characters come before it. With h = 5
        // and "(1F800D105FB)", da lies past the width of "(1F8" and a past the width of
        // "(1F800D1", both measured from the first dark pixel.
        const int da = primoScuro + fm.horizontalAdvance(testo.left(h - 1));
        const int a = primoScuro + fm.horizontalAdvance(testo.left(h + 3));
        // Two pixels of slack on each side allow for glyph edges that reach past their advance.
        EXPECT_GE(primoRosso, da - 2);
        EXPECT_LE(ultimoRosso, a + 2);
        // The red must also span at least half the width of the four sender characters, so a few
        // stray red pixels do not pass.
        EXPECT_GE(ultimoRosso - primoRosso, fm.horizontalAdvance(testo.mid(h - 1, 4)) / 2);
        // Dark text on both sides places the red inside the row, not at its start or end.
        EXPECT_LT(primoScuro, primoRosso);
        EXPECT_GT(ultimoScuro, ultimoRosso) << "the time of day after the sender";
    }
    void click(const QString& name) { QTest::mouseClick(w->control<QWidget>(name), Qt::LeftButton); }
    // Calls the refresh slot directly, so a test gets one refresh at a known moment instead of
    // waiting on timer5.
    void tick() { w->Timer5_Timer(); }

    testsupport::DialogRecorder dialogs;
    // Set by open; null before it.
    SERVICE* w = nullptr;
};

TEST_F(TrafficPanes, OpeningShowsWhatIsLoggedOnceAndTicksAppendOnlyNewLines) {
    // These lines are logged before the window opens, so opening must show what is already in each
    // kind's list.
    feed("(1F800B105FB)(1F800C105FB)");
    feed("(1FB00B100]");
    feed("(000C01A5}");
    open();
    EXPECT_EQ(lines(0), (QStringList{"(1F800B105FB)", "(1F800C105FB)"}));
    EXPECT_EQ(lines(1), QStringList{"(000C01A5}"});
    EXPECT_EQ(lines(2), QStringList{"(1FB00B100]"});
    EXPECT_TRUE(lines(3).isEmpty());
    feed("(1F800D105FB)");
    QTRY_COMPARE(lines(0).size(), 3);  // the window's own 300 ms refresh
    EXPECT_EQ(lines(0).last(), "(1F800D105FB)");
    // A manual refresh right after the timer's adds nothing, because lines already shown are not
    // taken twice.
    tick();
    EXPECT_EQ(lines(0).size(), 3);

    // The sender's four characters, and only they, are red: in the pane's rows and on screen.
    QStringList rossi;
    // Row 2 is the third frame fed. With the sender at position 5, its red covers characters 5 to
    // 8.
    const service::RigaRiquadro& riga = rows(0).riga(2);
    for (const service::TrattoRosso& t : riga.rossi) rossi << riga.testo().mid(t.da, t.lunghezza);
    EXPECT_EQ(rossi, QStringList{"00D1"});
    expectSenderDrawnRed(0, 2, 5);
    // A short message's sender starts one character earlier.
    expectSenderDrawnRed(1, 0, 4);
}

TEST_F(TrafficPanes, FilterBoxesNarrowTheirPaneOnlyAndFilteredLinesStayOut) {
    open();
    // Two panes on one kind, each with its own filter.
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo2(2)"));
    // Combo2(2) starts on index 2; two Up keys bring it to 0, so pane 2 shows the same kind as
    // pane 0.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);  // from the keyboard, without opening the list
    ASSERT_EQ(combo->currentIndex(), 1);
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), 0);
    // Text80(33) filters pane 2 alone, and pane 0 keeps both frames.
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
    // Once the box is empty, new lines pass again.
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
    // Fed during the pause and before CLEAR, this frame is never shown after PLAY.
    feed("(1F800C105FB)");
    click(QStringLiteral("Command18"));  // CLEAR
    EXPECT_TRUE(lines(0).isEmpty());
    feed("(1F800D105FB)");
    click(QStringLiteral("Command21"));  // PLAY
    EXPECT_TRUE(w->timer5()->isActive());
    // QTRY waits for timer5's own refresh after PLAY.
    QTRY_COMPARE(lines(0), QStringList{"(1F800D105FB)"});
}

TEST_F(TrafficPanes, OpeningAKindListWithoutAChoicePausesAndEmptiesThatPane) {
    feed("(1F800B105FB)");
    open();
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo2(0)"));
    // The list is opened and closed with no choice made.
    combo->showPopup();
    combo->hidePopup();
    EXPECT_FALSE(w->timer5()->isActive());
    EXPECT_TRUE(lines(0).isEmpty());
    click(QStringLiteral("Command21"));
    tick();
    EXPECT_EQ(lines(0), QStringList{"(1F800B105FB)"});  // restarted from line 1
}

TEST_F(TrafficPanes, APaneKeepsAsManyLinesAsItsListAndShowsTheNewest) {
    open();
    const auto riga = [](int n) { return QStringLiteral("(1F800B105FB)  %1\r\n").arg(n); };
    // With a limit of, say, 1000 lines, totale is 1200, and rows 201 to 1200 stay.
    const int limite = static_cast<int>(buslink::TrafficList::kMaxLines);
    const int totale = limite + limite / 5;
    // Lines go straight into LOG_MESSAGGI_NORMALI. The two ticks cross the limit over two
    // refreshes: half the lines before the first tick and the rest before the second.
    for (int n = 1; n <= limite / 2; ++n) buslink::LOG_MESSAGGI_NORMALI.add(riga(n));
    tick();
    for (int n = limite / 2 + 1; n <= totale; ++n) buslink::LOG_MESSAGGI_NORMALI.add(riga(n));
    tick();
    ASSERT_EQ(rows(0).rowCount(), limite);
    // Each row is its added line without the CR LF.
    EXPECT_EQ(rows(0).index(0).data().toString(), riga(totale - limite + 1).remove(QStringLiteral("\r\n")));
    EXPECT_EQ(rows(0).index(limite - 1).data().toString(), riga(totale).remove(QStringLiteral("\r\n")));
    // Scrolled to the end: the newest line in sight, its sender red.
    EXPECT_EQ(pane(0)->verticalScrollBar()->value(), pane(0)->verticalScrollBar()->maximum());
    expectSenderDrawnRed(0, limite - 1, 5);
}


TEST_F(TrafficPanes, ALongRowArrivingLaterWidensThePaneToItsEnd) {
    const QString lunga = QStringLiteral("(1F800C1") + QString(300, QLatin1Char('X')) + QStringLiteral("-fine");
    // The cases cover three situations: a long line arriving after short ones; an open row
    // "(1F800C1-" that the next refresh continues into the long one; and a row of 60 W that is
    // wider than an earlier row of 80 i, though shorter in characters.
    const struct {
        const char* nome;
        QStringList primo;    // lines before the first look at the pane
        QStringList secondo;  // lines of the next refresh
        int riga;             // the long row
    } casi[] = {
        {"a long line after short ones", {"(1F800B105FB)\r\n"}, {lunga + "\r\n", "(1F800D105FB)\r\n"}, 1},
        {"a row left open grows long in place", {"(1F800B105FB)\r\n", "(1F800C1-"}, {lunga + "\r\n"}, 1},
        {"a wider row of fewer characters",
         {"(1F800B1" + QString(80, QLatin1Char('i')) + "\r\n"},
         {"(1F800C1" + QString(60, QLatin1Char('W')) + "\r\n"},
         1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty logs and its own window, which is unloaded at the end of the
        // loop.
        testsupport::resetRunState();
        buslink::PORTA_BUS = 3;
        for (const QString& l : c.primo) buslink::LOG_MESSAGGI_NORMALI.add(l);
        open();
        // Events are processed so the pane is laid out with the first lines before the second
        // batch arrives.
        testsupport::processEvents();
        for (const QString& l : c.secondo) buslink::LOG_MESSAGGI_NORMALI.add(l);
        tick();
        testsupport::processEvents();
        QListView* v = pane(0);
        const QFontMetrics fm(v->font());
        const int serve = fm.horizontalAdvance(rows(0).index(c.riga).data().toString());
        // The row's rectangle, and also the horizontal scroll range plus the visible width, must
        // both cover the row's full text width.
        EXPECT_GE(v->visualRect(rows(0).index(c.riga)).width(), serve);
        EXPECT_GE(v->horizontalScrollBar()->maximum() + v->viewport()->width(), serve);
        platform::Unload<SERVICE>();
        testsupport::processEvents();
    }
}


TEST_F(TrafficPanes, ChoosingAKindInItsListRestartsThePaneFromTheFirstLine) {
    feed("(1F800B105FB)(1F800C105FB)");
    feed("(1F300B1050100FB)");
    open();
    ASSERT_EQ(lines(0).size(), 2);
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo2(0)"));
    const struct { const char* nome; int tasti; QStringList righe; } casi[] = {
        {"the same kind again", 0, {"(1F800B105FB)", "(1F800C105FB)"}},
        {"the next kind", 1, {"(1F300B1050100FB)"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The list is reset to kind 0 so that the Down keys count from the first kind.
        combo->setCurrentIndex(0);
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        // The refresh timer is stopped while the list is open.
        EXPECT_FALSE(w->timer5()->isActive());
        for (int k = 0; k < c.tasti; ++k) QTest::keyClick(combo->view(), Qt::Key_Down);
        // Return picks the highlighted kind, and the pane restarts from the first line even when
        // the kind is the same.
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        EXPECT_TRUE(w->timer5()->isActive());
        EXPECT_EQ(lines(0), c.righe);
        // A tick afterwards adds nothing, so the restart also moved the pane's next line past what
        // it took.
        tick();
        EXPECT_EQ(lines(0), c.righe);
    }
}

} // namespace
