// A window whose load waits (a message, a question, another window) while events go on: one of
// them may unload it, or a second opener may ask for it, before its load is over. The window is
// never released under its own load; an opener whose window went during the load gets none and
// goes on as if it had been closed at once; a window still loading is not shown by a second
// opener, only by the one that loads it, once the load is over.

#include "platform/form.h"
#include "platform/modal.h"
#include "support/app_state.h"

#include <QLabel>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Attende : public platform::Form {
public:
    Attende() {
        etichetta = new QLabel(this);
        etichetta->setObjectName(QStringLiteral("Label1"));
    }
    // Holds no guard of its own: what keeps it is the load itself.
    void Form_Load() override {
        QPointer<Attende> io = this;
        ++caricamenti;
        // The wait of the load, as a message box's: events arrive in a nested event loop.
        if (const auto durante = duranteIlCaricamento) testsupport::duringModalWait([this, durante] { durante(this); });
        presenteDopoAttesa = !io.isNull();
        if (!io || !io->isLoaded()) return;
        etichetta->setText(QStringLiteral("caricata"));
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        if (rifiuta && UnloadMode != platform::vbFormCode) Cancel = 1;
    }
    QLabel* etichetta;
    bool rifiuta = false;

    static inline std::function<void(Attende*)> duranteIlCaricamento;
    static inline bool presenteDopoAttesa = false;
    static inline int caricamenti = 0;
};

class LoadWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        Attende::presenteDopoAttesa = false;
        Attende::caricamenti = 0;
    }
    void TearDown() override {
        Attende::duranteIlCaricamento = nullptr;
        testsupport::resetRunState();
    }
};

// The opener: loads the window, shows it modally, goes on.
struct Apertura {
    QPointer<Attende> caricata;  // what Load gave
    bool mostrata = false;       // the modal show ran its first event with the window loaded
    bool proseguita = false;     // the opener went on after the show
};
Apertura apri() {
    Apertura a;
    a.caricata = platform::Load<Attende>();
    platform::MostraModale(a.caricata, [&a] {
        a.mostrata = true;
        if (a.caricata) a.caricata->Unload();
    });
    a.proseguita = true;
    return a;
}

TEST_F(LoadWaitTest, AWindowGoneDuringItsLoadIsNotShownAndItsOpenerGoesOn) {
    struct Caso {
        const char* what;
        std::function<void(Attende*)> during;
        bool shown;  // the opener gets the window and shows it
    };
    const Caso casi[] = {
        {"unloaded by the program", [](Attende* w) { w->Unload(); }, false},
        {"closed from the window system", [](Attende* w) { w->close(); }, false},
        {"unloaded and loaded anew by another opener", [](Attende* w) {
             w->Unload();
             Attende::duranteIlCaricamento = nullptr;
             platform::Load<Attende>();
         }, false},
        {"a close it refuses", [](Attende* w) {
             w->rifiuta = true;
             w->close();
         }, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.what);
        testsupport::resetRunState();
        Attende::presenteDopoAttesa = false;
        Attende::duranteIlCaricamento = c.during;
        const Apertura a = apri();
        EXPECT_TRUE(Attende::presenteDopoAttesa) << "never released under its own load";
        EXPECT_EQ(a.caricata.isNull(), !c.shown) << "the opener gets the window only while it is loaded";
        EXPECT_EQ(a.mostrata, c.shown);
        EXPECT_TRUE(a.proseguita);
        Attende::duranteIlCaricamento = nullptr;
        testsupport::processEvents();
    }
}

TEST_F(LoadWaitTest, AWindowStillLoadingIsShownByTheOpenerThatLoadsItNotBySecondOne) {
    Apertura seconda;
    Attende::duranteIlCaricamento = [&seconda](Attende*) {
        // The installer asks for the same window again while its load waits.
        seconda = apri();
    };
    const Apertura prima = apri();
    EXPECT_EQ(Attende::caricamenti, 1);
    EXPECT_TRUE(seconda.proseguita);
    EXPECT_FALSE(seconda.mostrata) << "not shown half loaded";
    EXPECT_TRUE(prima.mostrata) << "shown once its load is over";
    EXPECT_TRUE(prima.proseguita);
    EXPECT_EQ(platform::Loaded<Attende>(), nullptr);
}

TEST_F(LoadWaitTest, NoWindowIsAWindowClosedAtOnce) {
    bool guidata = false;
    platform::MostraModale(nullptr, [&guidata] { guidata = true; });
    testsupport::processEvents();
    EXPECT_FALSE(guidata);
}

} // namespace
