// A window unloaded while one of its own handlers waits: the handler finds out after the wait and
// the window object stays until the handler is over, then is released.

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Finestra : public platform::Form {
public:
    Finestra() {
        etichetta = new QLabel(this);
        etichetta->setObjectName(QStringLiteral("Label1"));
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        if (rifiutaChiusura && UnloadMode != platform::vbFormCode) Cancel = 1;
        // The close box asks first, in a box that waits.
        if (chiede && UnloadMode == platform::vbFormControlMenu &&
            platform::MsgBox(QStringLiteral("Uscire?"), platform::vbYesNo) != platform::vbYes)
            Cancel = 1;
    }
    void Form_Unload(int& /*Cancel*/) override { ++scaricamenti; }
    QLabel* etichetta;
    bool rifiutaChiusura = false;
    bool chiede = false;
    int scaricamenti = 0;
};

class FormGuardTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetRunState(); }
    void TearDown() override { testsupport::resetRunState(); }
};

struct DuringTheWait {
    const char* what;
    std::function<void(Finestra*)> act;  // run 10 ms into the handler's 80 ms wait
    bool stillLoaded;                    // what the handler learns after the wait
};

// The handler: holds the window's guard, waits, then uses its controls only while it may.
struct Esito {
    bool loadedAfterWait = false;
    bool windowStillThereAfterWait = false;
};
Esito handler(Finestra* w, const std::function<void(Finestra*)>& act) {
    Esito e;
    const platform::FormGuard finestra(w);
    QPointer<Finestra> p = w;
    QTimer::singleShot(10, [p, act] {
        if (p) act(p);
    });
    platform::waitMs(80);
    e.windowStillThereAfterWait = !p.isNull();
    e.loadedAfterWait = finestra.loaded();
    if (finestra) w->etichetta->setText(QStringLiteral("fatto"));
    return e;
}

TEST_F(FormGuardTest, AHandlerThatWaitsLearnsWhetherItsWindowWasClosedMeanwhile) {
    const DuringTheWait cases[] = {
        {"unloaded by the program", [](Finestra* w) { w->Unload(); }, false},
        {"closed by the installer", [](Finestra* w) { w->close(); }, false},
        {"closed and opened again", [](Finestra*) {
             platform::Unload<Finestra>();
             platform::Load<Finestra>();
         }, false},
        {"a close the window refuses", [](Finestra* w) {
             w->rifiutaChiusura = true;
             w->close();
         }, true},
        {"hidden only", [](Finestra* w) { w->hide(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetRunState();
        Finestra* w = platform::Load<Finestra>();
        w->show();
        QPointer<Finestra> p = w;
        const Esito e = handler(w, c.act);
        EXPECT_EQ(e.loadedAfterWait, c.stillLoaded);
        EXPECT_TRUE(e.windowStillThereAfterWait) << "never released under a handler that waits";
        ASSERT_TRUE(p);
        EXPECT_EQ(w->etichetta->text(), c.stillLoaded ? QStringLiteral("fatto") : QString());
        testsupport::processEvents();
        EXPECT_EQ(p.isNull(), !c.stillLoaded) << "released once its handler is over";
        if (!c.stillLoaded) {
            EXPECT_NE(platform::Loaded<Finestra>(), w);
        }
    }
}

// A window whose close asks first, unloaded by the program while the question waits: whatever
// the answer, the unload is already done, the window's own unload steps ran once, and the object
// is released once the close is over.
TEST_F(FormGuardTest, AWindowUnloadedWhileItsCloseAsksIsUnloadedOnce) {
    for (const int risposta : {platform::vbYes, platform::vbNo}) {
        SCOPED_TRACE(risposta);
        testsupport::resetRunState();
        testsupport::DialogRecorder dialogs;
        Finestra* w = platform::Load<Finestra>();
        w->chiede = true;
        w->show();
        QPointer<Finestra> p = w;
        int segnalata = 0;
        QObject::connect(w, &platform::Form::unloaded, [&segnalata] { ++segnalata; });
        dialogs.answerNext(risposta);
        dialogs.whileShown([w] { w->Unload(); });
        w->close();
        dialogs.whileShown({});
        EXPECT_EQ(dialogs.messages().size(), 1);
        ASSERT_TRUE(p) << "released while its close still ran on it";
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(w->scaricamenti, 1);
        EXPECT_EQ(segnalata, 1);
        EXPECT_EQ(platform::Loaded<Finestra>(), nullptr);
        testsupport::processEvents();
        EXPECT_TRUE(p.isNull());
    }
}

TEST_F(FormGuardTest, NestedGuardsKeepTheWindowUntilTheOutermostHandlerEnds) {
    Finestra* w = platform::Load<Finestra>();
    QPointer<Finestra> p = w;
    {
        const platform::FormGuard esterno(w);
        {
            const platform::FormGuard interno(w);
            QTimer::singleShot(5, [w] { w->Unload(); });
            platform::waitMs(40);
            EXPECT_FALSE(interno);
        }
        // The routine that waited is over; the handler that called it still runs.
        testsupport::processEvents();
        ASSERT_TRUE(p);
        EXPECT_FALSE(esterno);
        w->etichetta->setText(QStringLiteral("ancora qui"));
    }
    testsupport::processEvents();
    EXPECT_TRUE(p.isNull());
}

TEST_F(FormGuardTest, AWindowDestroyedOutrightDuringTheWaitIsSeenGone) {
    // Not the program's way of closing a window, but a guard must survive it too.
    Finestra* w = platform::Load<Finestra>();
    const platform::FormGuard finestra(w);
    QTimer::singleShot(5, [w] { delete w; });
    platform::waitMs(30);
    EXPECT_FALSE(finestra);
    EXPECT_EQ(platform::Loaded<Finestra>(), nullptr);
}

TEST_F(FormGuardTest, WithoutAGuardAnUnloadedWindowIsReleasedAfterTheCurrentEvent) {
    Finestra* w = platform::Load<Finestra>();
    QPointer<Finestra> p = w;
    w->Unload();
    ASSERT_TRUE(p) << "the unload may come from one of the window's own handlers";
    testsupport::processEvents();
    EXPECT_TRUE(p.isNull());
}

} // namespace
