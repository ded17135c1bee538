// An error that a window's handler lets through: the installer is told, and the program goes on
// with the window as it was, whatever event the handler was running for.

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every event of the button, the text box and the timer runs evento(), so the same handler can be
// driven by a click, a key or a timeout.
class Finestra : public platform::Form {
public:
    Finestra() {
        setObjectName(QStringLiteral("Finestra"));
        resize(400, 200);
        pulsante = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("OK"), this);
        pulsante->setGeometry(10, 10, 100, 30);
        casella = new platform::TextBox(QStringLiteral("Text1"), this);
        casella->setGeometry(10, 60, 200, 30);
        timer = new QTimer(this);
        timer->setInterval(5);
        connect(pulsante, &QPushButton::clicked, this, [this] { evento(); });
        connect(casella, &platform::TextBox::KeyPress, this, [this](int&) { evento(); });
        connect(timer, &QTimer::timeout, this, [this] { evento(); });
    }
    // The count rises before guasto runs, so it still shows that the handler ran when guasto
    // throws.
    void evento() {
        ++eventi;
        if (guasto) guasto();
    }
    QPushButton* pulsante;
    platform::TextBox* casella;
    QTimer* timer;
    // Runs at the end of every event while set; a test stores a throwing callable here to make the
    // handler fail, and clears it to make the next event succeed.
    std::function<void()> guasto;
    int eventi = 0;
};

class HandlerGuard : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        store::ITALIANO();
        // Later checks compare Loaded<Finestra>() with this pointer to show that a failed handler
        // neither unloaded nor replaced the window.
        w = platform::Load<Finestra>();
        w->show();
    }
    void TearDown() override { testsupport::resetRunState(); }
    Finestra* w = nullptr;
    testsupport::DialogRecorder dialogs;
};

// One way of sending a single real event to the window.
struct Via {
    const char* what;
    std::function<void(Finestra*)> invia;  // one real event to the window
};
const Via kVie[] = {
    {"click", [](Finestra* f) { QTest::mouseClick(f->pulsante, Qt::LeftButton); }},
    {"key", [](Finestra* f) { QTest::keyClick(f->casella, Qt::Key_A); }},
    {"timer",
     [](Finestra* f) {
         // A timeout is not delivered during the call as the simulated click and key are, so this
         // arms a single shot and waits up to 5000 ms for the count to pass its value from before.
         const int prima = f->eventi;
         f->timer->setSingleShot(true);
         f->timer->start();
         platform::waitUntil(5000, [&] { return f->eventi > prima; });
     }},
};

struct Errore {
    const char* what;
    std::function<void()> lancia;
    QString descrizione;
};
// The expected descrizione is the thrown text for the DbError and the standard exception, and "?"
// for the int, which carries no text.
const Errore kErrori[] = {
    {"a failed read", [] { throw platform::DbError(QStringLiteral("database not open")); }, QStringLiteral("database not open")},
    {"a library error", [] { throw std::runtime_error("disco pieno"); }, QStringLiteral("disco pieno")},
    {"anything else", [] { throw 7; }, QStringLiteral("?")},
};

TEST_F(HandlerGuard, AnErrorLeavingAHandlerIsShownAndTheWindowTakesTheNextEvent) {
    for (const Via& via : kVie) {
        for (const Errore& errore : kErrori) {
            SCOPED_TRACE(std::string(via.what) + ", " + errore.what);
            // Cleared each time so that the count of one message belongs to this pair only.
            dialogs.clear();
            w->guasto = errore.lancia;
            const int prima = w->eventi;
            via.invia(w);
            // ASSERT stops this pair here, because the message checks mean nothing if the handler
            // never ran.
            ASSERT_EQ(w->eventi, prima + 1) << "the handler ran";
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_ERRORE_NON_GESTITO(errore.descrizione));
            // Masked because the buttons value may hold other flags beside vbCritical.
            EXPECT_EQ(dialogs.messages()[0].buttons & platform::vbCritical, platform::vbCritical);
            EXPECT_EQ(platform::Loaded<Finestra>(), w);
            EXPECT_FALSE(platform::runEnded());

            // The same event again, handled this time: nothing more is said.
            w->guasto = nullptr;
            // The same way again with guasto cleared: the count reaches prima + 2 and the message
            // count stays at one.
            via.invia(w);
            EXPECT_EQ(w->eventi, prima + 2);
            EXPECT_EQ(dialogs.messages().size(), 1);
        }
    }
    // Each of the three key pairs sends Key_A twice, and only the handled send adds an "a", so the
    // box holds "aaa" before the typed "ok".
    testsupport::typeText(w->casella, QStringLiteral("ok"));
    EXPECT_EQ(w->casella->text(), QStringLiteral("aaaok")) << "the box took the keys of the handled events only";
}

TEST_F(HandlerGuard, FailuresWhileItsMessageIsUpAreNotPiledOnIt) {
    // While the installer reads the message, the window's events go on and fail again (the same
    // button, a timer ticking): nothing more is piled on it. Once it is closed, the next failure
    // is shown again.
    w->guasto = [] { throw platform::DbError(QStringLiteral("disk I/O error")); };
    // Events counted inside the callback, checked once the message is gone.
    int durante = 0;
    dialogs.whileShown([&] {
        // Runs only while the first message is up; during the later message two are recorded and
        // it returns at once.
        if (dialogs.messages().size() != 1) return;
        const int prima = w->eventi;
        for (int i = 0; i < 3; ++i) QTest::mouseClick(w->pulsante, Qt::LeftButton);
        w->timer->start();
        // Three clicks plus at least three ticks make six events; the timer is stopped so that no
        // tick fails after the message closes.
        platform::waitUntil(5000, [&] { return w->eventi >= prima + 6; });
        w->timer->stop();
        durante = w->eventi - prima;
    });
    // This click fails and raises the first message, during which the callback sends its burst.
    QTest::mouseClick(w->pulsante, Qt::LeftButton);
    EXPECT_GE(durante, 6);
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The first message is closed, so this failure must be shown again.
    QTest::mouseClick(w->pulsante, Qt::LeftButton);
    dialogs.whileShown({});
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].prompt, store::TESTO_ERRORE_NON_GESTITO(QStringLiteral("disk I/O error")));
}

} // namespace
