// The service window: load with and without a bus port, the panel bar, the frame hand-over and
// closing, driven by real clicks.

#include "service/service_window.h"

#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "platform/dialogs.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using service::SERVICE;

namespace {

// Each test starts from a reset run state with ITALIANO applied. TearDown unloads the window and
// processes pending events before resetting again, so no window or bus setting carries into the
// next test.
class ServiceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
    }
    void TearDown() override {
        platform::Unload<SERVICE>();
        testsupport::processEvents();
        testsupport::resetRunState();
    }
    // Bytes reach DATI_RICEVUTI one at a time, as the receive path gets them. The cast through
    // unsigned char keeps bytes above 0x7F from turning into negative values where char is signed.
    static void feed(const QByteArray& bytes) {
        for (char c : bytes) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    // The window is shown before it is returned, because isVisible is false for every control of a
    // window that was never shown, and the panel checks would then all fail.
    static SERVICE* open() {
        SERVICE* w = platform::Load<SERVICE>();
        w->show();
        return w;
    }
    template <class W = QWidget>
    static W* ctl(SERVICE* w, const char* name) {
        W* c = w->control<W>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Collects the message boxes raised during the test and gives back the answers queued with
    // answerNext.
    testsupport::DialogRecorder dialogs;
};

TEST_F(ServiceWindow, OpensOnTheMonitorAndTakesFramesUntilClosed) {
    // A non-zero PORTA_BUS lets the window open on the monitor without asking anything.
    buslink::PORTA_BUS = 3;
    SERVICE* w = open();
    EXPECT_EQ(buslink::MONITOR_SERVICE, "SI");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(ctl(w, "Frame100")->isVisible());
    EXPECT_FALSE(ctl(w, "Frame12")->isVisible());
    EXPECT_TRUE(w->timer5()->isActive());

    // The label is checked right after feeding, with no event processing in between, so the frame
    // must reach the window while DATI_RICEVUTI runs.
    feed("(1F80B0105FB)");
    EXPECT_EQ(ctl<QLabel>(w, "Label22")->text(), "(1F80B0105FB)");

    // Nothing reaches the window while the plant is programmed.
    buslink::PROGRAMMAZIONE_IN_CORSO = QStringLiteral("IN CORSO");
    feed("(1F80C0105FB)");
    EXPECT_EQ(ctl<QLabel>(w, "Label22")->text(), "(1F80B0105FB)");
    buslink::PROGRAMMAZIONE_IN_CORSO.clear();

    // Image9 closes the window, and processing events lets the unload finish before Loaded is
    // checked.
    QTest::mouseClick(ctl(w, "Image9"), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<SERVICE>(), nullptr);
    EXPECT_EQ(buslink::MONITOR_SERVICE, "NO");
    // A frame after closing goes nowhere (and does not touch the released window).
    feed("(1F80D0105FB)");
}

TEST_F(ServiceWindow, BarButtonsShowOnePanelAtATime) {
    buslink::PORTA_BUS = 3;
    SERVICE* w = open();
    // Every panel is checked after each click, so a panel left shown by the previous button also
    // fails the test.
    const char* pannelli[] = {"Frame100", "Frame12", "Frame6", "Frame7", "VScroll1", "Frame2", "Frame8", "Frame1", "Frame5", "Frame16"};
    // Command6 comes back at the end to show that Frame12 returns after Frame16 has been shown.
    const struct { const char* bottone; std::vector<const char*> visibili; } casi[] = {
        {"Command6", {"Frame12"}},
        {"Command1", {"Frame2"}},
        {"Command7", {"Frame8"}},
        {"Command5", {"Frame1"}},
        {"Command2", {"Frame6", "Frame7", "VScroll1"}},
        {"Command3", {"Frame5"}},
        {"Command8", {"Frame100"}},
        {"Command25", {"Frame16"}},
        {"Command6", {"Frame12"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.bottone);
        QTest::mouseClick(ctl(w, c.bottone), Qt::LeftButton);
        for (const char* p : pannelli) {
            // Names are compared as QByteArray because comparing two const char* values would
            // compare addresses, not text.
            const bool atteso = std::find_if(c.visibili.begin(), c.visibili.end(), [&](const char* v) {
                                    return QByteArray(v) == p;
                                }) != c.visibili.end();
            EXPECT_EQ(ctl(w, p)->isVisible(), atteso) << p;
        }
    }
    // Every bar button shows its panel.
    for (const char* b : {"Command5", "Command3", "Command25"}) EXPECT_TRUE(ctl(w, b)->isEnabled()) << b;
}

TEST_F(ServiceWindow, TechnicianModeAloneShowsTheLanPanelReplicaAndGraph) {
    buslink::PORTA_BUS = 3;
    // Both runs open the window within one test, so the second open also proves that the close box
    // released the first window and set MONITOR_SERVICE back.
    for (const bool tecnico : {false, true}) {
        SCOPED_TRACE(tecnico);
        store::MODO_PRIVILEGIATO = tecnico ? QStringLiteral("SI") : QString();
        SERVICE* w = open();
        for (const char* c : {"Frame14", "Check8", "Command4"}) EXPECT_EQ(ctl(w, c)->isVisible(), tecnico) << c;
        w->close();  // the close box
        testsupport::processEvents();
        EXPECT_EQ(platform::Loaded<SERVICE>(), nullptr);
        EXPECT_EQ(buslink::MONITOR_SERVICE, "NO");
    }
}

TEST_F(ServiceWindow, WithoutABusPortAndNoConnectionTheWindowReceivesNothing) {
    buslink::PORTA_BUS = 0;
    // The answer is queued before opening because the question is asked while the window loads.
    dialogs.answerNext(platform::vbNo);
    SERVICE* w = open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The prompt is two TESTOL entries joined by a blank line.
    EXPECT_EQ(dialogs.messages().at(0).prompt, store::TESTOL[38] + "\r\n\r\n" + store::TESTOL[311]);
    // The buttons value is the sum of the question-icon flag and the Yes/No buttons flag.
    EXPECT_EQ(dialogs.messages().at(0).buttons, int{platform::vbQuestion} + int{platform::vbYesNo});
    // Only "SI" is ruled out; any other value passes.
    EXPECT_NE(buslink::MONITOR_SERVICE, "SI");
    // With no port and the answer No, timer5 stays stopped, so neither feeding nor refreshing
    // fills the label.
    EXPECT_FALSE(w->timer5()->isActive());
    feed("(1F80B0105FB)");
    EXPECT_TRUE(ctl<QLabel>(w, "Label22")->text().isEmpty());
    EXPECT_FALSE(ctl(w, "Frame14")->isVisible());
}

} // namespace
