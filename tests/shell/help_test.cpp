#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "store/preferences.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::Loaded;
using shell::HELP;

namespace {

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        shell::MESSAGGIO_POPUP.clear();
        shell::DURATA_POPUP = 0;
        shell::POPUP_SINISTRA = 1500;
        shell::POPUP_ALTO = 900;
        shell::MODO_POPUP.clear();
        shell::TESTO_INSERITO_POPUP = QStringLiteral("previous");
        shell::RISPOSTA_POPUP.clear();
    }
    void TearDown() override {
        shell::setPopupDriver({});
        testsupport::resetRunState();
    }
    static void click(HELP& h, const char* name) {
        QWidget* w = h.control(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

// How callers use the popup, each case: how the caller prepares it, what the installer does, what
// the caller reads back. A modal show is driven by the popup driver, so nothing blocks.
TEST_F(Popup, ModesAnswersAndClosing) {
    struct Case {
        const char* use;
        int duration;
        std::function<void(HELP&)> prepare;
        std::function<void(HELP&)> act;  // empty: the popup must close by itself
        QString answer;
        QString typed;
        // Time from the load to the end of the modal show: a timed popup stays its time from its
        // load, a delayed close its 300 ms from the button. The upper bound only catches a hang.
        int minMs, maxMs;
    };
    const Case cases[] = {
        {"message closed by its icon", 0, {}, [](HELP& h) { click(h, "Image_CHIUDI"); }, "no", "previous", 0, 3000},
        {"timed confirmation", 400,
         [](HELP& h) {
             QFont f = h.control<QLabel>(QStringLiteral("Label1"))->font();
             f.setPointSize(30);
             h.control<QLabel>(QStringLiteral("Label1"))->setFont(f);
         },
         {}, "no", "previous", 400, 4000},
        {"hint with pointer", 0, [](HELP& h) { h.control(QStringLiteral("Image5"))->show(); },
         [](HELP& h) {
             EXPECT_TRUE(h.control(QStringLiteral("Image5"))->isVisible());
             EXPECT_FALSE(h.control(QStringLiteral("Image6"))->isVisible());
             click(h, "Image_CHIUDI");
         },
         "no", "previous", 0, 3000},
        {"three-way question: one at a time", 0, nullptr, [](HELP& h) { click(h, "Command1"); }, "no", "previous", 300, 4000},
        {"three-way question: all together", 0, nullptr, [](HELP& h) { click(h, "Command2"); }, "si", "", 300, 4000},
        {"three-way question: none", 0, nullptr, [](HELP& h) { click(h, "Command3"); }, "3", "previous", 300, 4000},
        {"three-way question: changed within the delayed close", 0, nullptr,
         [](HELP& h) {
             click(h, "Command3");
             QCoreApplication::processEvents();  // no wait: a loaded machine could let the close pass
             ASSERT_TRUE(h.isVisible()) << "visible during the delayed close";
             click(h, "Command2");
         },
         "si", "", 300, 4000},
        {"typed answer", 0,
         [](HELP& h) {
             auto* ok = h.control<QPushButton>(QStringLiteral("Command2"));
             platform::placeTwips(ok, 3800, 2492, 1716, 444);
             ok->setText(QStringLiteral("OK"));
             ok->show();
             h.control(QStringLiteral("Image_CHIUDI"))->hide();
             QWidget* t = h.control(QStringLiteral("Text1"));
             t->move(t->x(), platform::tw(1200));
         },
         [](HELP& h) {
             testsupport::typeText(h.control(QStringLiteral("Text1")), QStringLiteral("Sony"));
             click(h, "Command2");
         },
         "si", "Sony", 300, 4000},
        {"typed answer left empty", 0, nullptr, [](HELP& h) { click(h, "Command2"); }, "si", "", 300, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        shell::MESSAGGIO_POPUP = QStringLiteral("Messaggio di prova");
        shell::DURATA_POPUP = c.duration;
        shell::MODO_POPUP = QStringLiteral("qualcosa");  // any other mode is a message popup
        shell::TESTO_INSERITO_POPUP = QStringLiteral("previous");
        QElapsedTimer clock;
        clock.start();
        HELP* h = shell::POPUP();
        EXPECT_EQ(shell::RISPOSTA_POPUP, QStringLiteral("no")) << "no at every opening";
        EXPECT_EQ(shell::DURATA_POPUP, 0) << "the time is taken once";
        EXPECT_EQ(h->control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("Messaggio di prova"));
        EXPECT_NEAR(h->Left(), 1500, 15);
        EXPECT_NEAR(h->Top(), 900, 15);
        EXPECT_EQ(h->width(), platform::tw(5880));
        EXPECT_EQ(h->control(QStringLiteral("Image_CHIUDI"))->x(), platform::tw(5880 - 400));
        for (const char* hidden : {"Command1", "Command2", "Command3", "Label2", "Image5", "Image6"})
            EXPECT_TRUE(h->control(QString::fromLatin1(hidden))->isHidden()) << hidden;
        if (c.prepare) c.prepare(*h);
        shell::setPopupDriver(c.act);
        shell::MOSTRA_POPUP_MODALE();
        const qint64 ms = clock.elapsed();
        testsupport::processEvents();
        EXPECT_EQ(Loaded<HELP>(), nullptr);
        EXPECT_EQ(shell::RISPOSTA_POPUP, c.answer);
        EXPECT_EQ(shell::TESTO_INSERITO_POPUP, c.typed);
        EXPECT_TRUE(shell::MODO_POPUP.isEmpty()) << "the mode is emptied at every close";
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
    }
}

TEST_F(Popup, ATimedPopupShownModelesslyClosesOnceAndTheNextStays) {
    shell::DURATA_POPUP = 200;
    shell::MESSAGGIO_POPUP = QString(29, QLatin1Char(' ')) + QStringLiteral("OK !");
    shell::POPUP()->show();
    EXPECT_TRUE(Loaded<HELP>()->isVisible());
    platform::waitMs(400);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<HELP>(), nullptr);

    shell::POPUP()->show();  // the next caller set no time
    platform::waitMs(400);
    ASSERT_NE(Loaded<HELP>(), nullptr);
    Loaded<HELP>()->Image_CHIUDI_Click();
}

TEST_F(Popup, ASecondCallerWhileOpenReusesTheOpenWindow) {
    shell::MESSAGGIO_POPUP = QStringLiteral("primo");
    HELP* first = shell::POPUP();
    first->show();
    shell::MESSAGGIO_POPUP = QStringLiteral("secondo");
    EXPECT_EQ(shell::POPUP(), first);
    EXPECT_EQ(first->control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("secondo"));
    first->Unload();
}

// A second message while the popup is up, by what the popup is showing: a message shown
// modelessly gives way to it (text, place, time, the message font); a panel or a question shown
// modally keeps what it shows. The second message's time never stays behind for the next popup.
TEST_F(Popup, ASecondMessageWhileOpenReplacesAMessageButNotAPanelOrAQuestion) {
    struct Case {
        const char* what;
        const char* mode;    // the first popup's
        int firstDuration;   // ms
        bool modal;          // the first shown modally, the second arriving while it waits
        const char* second;  // the second message's text
        int secondDuration;
        const char* shown;   // Label1 afterwards
        bool movesAndResizes;
        bool closesSoon;     // else still open 600 ms later
    };
    const Case cases[] = {
        {"a confirmation over a reminder", "", 5000, false, "OK !", 200, "OK !", true, true},
        {"a message asking to stay over a timed one", "", 200, false, "resta", 0, "resta", true, false},
        {"the same text again with its own time", "", 5000, false, "primo", 200, "primo", true, true},
        {"the preferences panel", "MODALITA_PREFERENZE", 0, false, "OK !", 200, "primo", false, false},
        {"a question waiting for its answer", "", 0, true, "OK !", 200, "primo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::MESSAGGIO_POPUP = QStringLiteral("primo");
        shell::MODO_POPUP = QString::fromLatin1(c.mode);
        shell::DURATA_POPUP = c.firstDuration;
        shell::POPUP_SINISTRA = 1500;
        shell::POPUP_ALTO = 900;
        HELP* first = shell::POPUP();
        QLabel* label = first->control<QLabel>(QStringLiteral("Label1"));
        label->setText(QStringLiteral("primo"));  // the panel too, so that each case starts from the same text
        QFont large = label->font();
        large.setPointSizeF(30);
        label->setFont(large);
        QPointer<HELP> opened = first;
        const auto second = [&] {
            shell::MESSAGGIO_POPUP = QString::fromLatin1(c.second);
            shell::DURATA_POPUP = c.secondDuration;
            shell::POPUP_SINISTRA = 3000;
            shell::POPUP_ALTO = 2000;
            EXPECT_EQ(shell::POPUP(), first) << "the open window is reused";
            EXPECT_EQ(shell::DURATA_POPUP, 0) << "the time is taken";
            EXPECT_EQ(label->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(label->font().pointSizeF(), c.movesAndResizes ? 10.2 : 30);
            EXPECT_NEAR(first->Left(), c.movesAndResizes ? 3000 : 1500, 15);
            EXPECT_NEAR(first->Top(), c.movesAndResizes ? 2000 : 900, 15);
        };
        if (c.modal) {
            shell::setPopupDriver([&](HELP& h) {
                second();
                click(h, "Image_CHIUDI");
            });
            shell::MOSTRA_POPUP_MODALE();
            shell::setPopupDriver({});
            testsupport::processEvents();
            EXPECT_TRUE(opened.isNull() || Loaded<HELP>() == nullptr);
            continue;
        }
        first->show();
        second();
        if (c.closesSoon) {
            EXPECT_TRUE(platform::waitUntil(3000, [] { return Loaded<HELP>() == nullptr; })) << "with the second time, not the first";
        } else {
            platform::waitMs(600);
            ASSERT_EQ(Loaded<HELP>(), first);
            EXPECT_EQ(label->text(), QString::fromLatin1(c.shown));
            first->Unload();
        }
        testsupport::processEvents();
        EXPECT_EQ(shell::DURATA_POPUP, 0);
    }
}

// The preferences panel says in a message box that the preferences were not written (no project
// here); its caller may unload it meanwhile, and the panel's close then leaves it alone.
TEST_F(Popup, UnloadedWhileItsMessageIsUpThePopupIsLeftAlone) {
    testsupport::DialogRecorder dialogs;
    shell::MODO_POPUP = QStringLiteral("MODALITA_PREFERENZE");
    HELP* h = shell::POPUP();
    h->show();
    QPointer<HELP> p = h;
    dialogs.whileShown([] { platform::Unload<HELP>(); });
    click(*h, "Image2");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PREFERENZE_NON_SALVATE)));
    EXPECT_EQ(Loaded<HELP>(), nullptr);
    testsupport::processEvents();
    EXPECT_TRUE(p.isNull());
}

TEST_F(Popup, DraggedByItsBackgroundWithTheLeftButtonOnly) {
    HELP* h = shell::POPUP();
    h->show();
    QWidget* bg = h->control(QStringLiteral("Image1"));
    const double left = h->Left(), top = h->Top();
    QTest::mousePress(bg, Qt::RightButton, {}, QPoint(20, 20));
    QMouseEvent moveRight(QEvent::MouseMove, QPointF(60, 50), bg->mapToGlobal(QPointF(60, 50)), Qt::NoButton, Qt::RightButton, {});
    QCoreApplication::sendEvent(bg, &moveRight);
    QTest::mouseRelease(bg, Qt::RightButton, {}, QPoint(60, 50));
    EXPECT_NEAR(h->Left(), left, 1);
    EXPECT_NEAR(h->Top(), top, 1);

    h->Image1_MouseDown(Qt::LeftButton, 300, 300);
    h->Image1_MouseMove(900, 450);
    testsupport::processEvents();
    EXPECT_NEAR(h->Left(), left + 600, 15);
    EXPECT_NEAR(h->Top(), top + 150, 15);
    h->Image1_MouseUp();
    h->Image1_MouseMove(2000, 2000);
    EXPECT_NEAR(h->Left(), left + 600, 15) << "released: no more moving";
    h->Unload();
}

// The same drag with the installer's mouse: each move is sent where the pointer then is over the
// background, which moves with the window under it.
TEST_F(Popup, DraggedByItsBackgroundWithTheMouse) {
    HELP* h = shell::POPUP();
    h->show();
    QWidget* bg = h->control(QStringLiteral("Image1"));
    const double left = h->Left(), top = h->Top();
    const QPoint da = bg->mapToGlobal(QPoint(20, 20));
    const QPoint spostamento(40, 10);
    QTest::mousePress(bg, Qt::LeftButton, {}, QPoint(20, 20));
    for (int passo = 1; passo <= 4; ++passo) {
        QTest::mouseMove(bg, bg->mapFromGlobal(da + spostamento * passo / 4));
        testsupport::processEvents();
    }
    QTest::mouseRelease(bg, Qt::LeftButton, {}, bg->mapFromGlobal(da + spostamento));
    EXPECT_NEAR(h->Left(), left + platform::toTwips(spostamento.x()), 15);
    EXPECT_NEAR(h->Top(), top + platform::toTwips(spostamento.y()), 15);
    // Let go, the pointer moves alone.
    QTest::mouseMove(bg, QPoint(5, 5));
    testsupport::processEvents();
    EXPECT_NEAR(h->Left(), left + platform::toTwips(spostamento.x()), 15);
    h->Unload();
}

// The preferences rows with the installer's mouse, each press sent to what lies under the
// pointer: a press on a row's caption reaches the panel and flips the row's flag; a press on the
// flag itself flips it once; a press below the row's band flips nothing.
TEST_F(Popup, APressOnAPreferenceRowFlipsItsFlagOnce) {
    testsupport::DialogRecorder dialogs;
    shell::MODO_POPUP = QStringLiteral("MODALITA_PREFERENZE");
    HELP* h = shell::POPUP();
    h->show();
    QWidget* pannello = h->control(QStringLiteral("Frame4"));
    QWidget* forma = h->control(QStringLiteral("Shape2(1)"));
    QWidget* didascalia = h->control(QStringLiteral("Label10(1)"));
    ASSERT_TRUE(forma->isVisible());
    const int riga = forma->y() + platform::tw(100);
    const struct {
        const char* what;
        QPoint dove;  // in the panel
        bool cambia;
    } cases[] = {
        {"on the caption, within the band", QPoint(didascalia->x() + 10, riga), true},
        {"on the flag", QPoint(forma->x() + 10, riga), true},
        {"on the panel beside the flag", QPoint(forma->geometry().right() + 4, riga), true},
        {"on the caption, below the band", QPoint(didascalia->x() + 10, forma->y() + platform::tw(290)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString prima = store::PREFERENZE_ARRAY[1][1];
        QWidget* sotto = pannello->childAt(c.dove);
        if (!sotto) sotto = pannello;
        QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFrom(pannello, c.dove));
        const bool si = store::PREFERENZE_ARRAY[1][1] == QLatin1String("SI");
        EXPECT_EQ(si, c.cambia ? prima != QLatin1String("SI") : prima == QLatin1String("SI"));
        EXPECT_EQ(h->control(QStringLiteral("Image7(1)"))->isVisible(), si);
        EXPECT_EQ(h->control(QStringLiteral("Image8(1)"))->isVisible(), !si);
    }
    h->Unload();
}

} // namespace
