// Live tests of points in the module editor offscreen, against a sender that records each call:
// which calls a double-click makes per module type, the red marks, the refusals, the level
// slider, the switch-off at closing, the status line, and what happens with no sender at all.

#include "buslink/bus_port.h"
#include "moduleeditor/live_tests.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/project_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using moduleeditor::MODULI;
using store::TESTOL;

namespace {

// The test routines as the bus link will offer them: each call noted with the module it names
// (the level test with its type too), answered as told.
class RecordingSender : public moduleeditor::InviiProva {
public:
    bool PROVA_USCITA(const QString& modulo, int uscita, const QString& stato) override {
        return note(modulo, QStringLiteral("USCITA %1 %2").arg(uscita).arg(stato));
    }
    bool PROVA_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore) override {
        return note(modulo, QStringLiteral("COMANDO %1 %2").arg(punto, valore));
    }
    bool PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& punto) override {
        return note(modulo + QLatin1Char(' ') + tipo, QStringLiteral("PUNTO %1 %2").arg(livello).arg(punto));
    }
    bool PROVA_LIVELLO(const QString& modulo, const QString& punto, int valore) override {
        return note(modulo, QStringLiteral("LIVELLO %1 %2").arg(punto).arg(valore));
    }

    QStringList calls;
    QStringList modules;
    QList<qint64> times;
    bool written = true;
    std::function<void(const QString&)> onCall;  // told of each call once it is noted

private:
    bool note(const QString& modulo, const QString& c) {
        calls << c;
        modules << modulo;
        times << clock.elapsed();
        if (onCall) onCall(c);
        return written;
    }
    QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

class LiveTests : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
        store::MODO_PRIVILEGIATO = QStringLiteral("SI");
        buslink::PORTA_BUS = 5;
        moduleeditor::REGISTRA_INVII_PROVA(&sender);
    }
    void TearDown() override {
        moduleeditor::REGISTRA_INVII_PROVA(nullptr);
        buslink::PORTA_BUS = 0;
        ModuleProject::TearDown();
    }
    MODULI* open(const QString& code) {
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = code.mid(4, 2);
        MODULI* m = platform::Load<MODULI>();
        EXPECT_TRUE(m->isVisible()) << code.toStdString();
        return m;
    }
    static QLineEdit* out(MODULI* m, int r) { return m->control<QLineEdit>(QStringLiteral("Text1(%1)").arg(r)); }
    static QLineEdit* in(MODULI* m, int n) { return m->control<QLineEdit>(QStringLiteral("Text2(%1)").arg(n)); }
    static void dbl(QLineEdit* box) { QTest::mouseDClick(box, Qt::LeftButton); }
    // The rows 1..24 whose box is marked red, "r,r,...".
    static QString marked(MODULI* m) {
        QStringList l;
        for (int r = 1; r <= 24; ++r)
            if (moduleeditor::ProveDalVivo::marcata(out(m, r))) l << QString::number(r);
        return l.join(',');
    }
    QStringList prompts() {
        QStringList l;
        for (const auto& d : dialogs.messages()) l << d.prompt + QLatin1Char('|') + d.title;
        return l;
    }

    RecordingSender sender;
};

TEST_F(LiveTests, OutputDoubleClicksMakeTheCallsOfTheirModuleType) {
    struct Case {
        const char* code;
        std::vector<int> rows;  // double-clicked in this order
        QStringList calls;
        const char* marks;
        bool slider;
    } cases[] = {
        {"005011", {1}, {"USCITA 1 ON"}, "1", false},
        {"005011", {1, 1}, {"USCITA 1 ON", "USCITA 1 OFF"}, "", false},
        {"005015", {2, 7}, {"USCITA 2 ON", "USCITA 7 ON"}, "2,7", false},
        {"005075", {1, 9}, {"COMANDO 1 1", "COMANDO 9 1"}, "1,9", false},
        {"005075", {24, 24}, {"COMANDO 24 1", "COMANDO 24 0"}, "", false},
        {"005005", {1}, {}, "1", true},
        {"005005", {1, 1}, {}, "", false},
        {"005005", {5}, {}, "", true},  // a row above the channels: the slider without a mark
        {"005068", {5, 3}, {}, "3", true},
        {"005068", {8}, {}, "8", true},
        {"005007", {1}, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " rows " + std::to_string(c.rows.size()));
        sender.calls.clear();
        sender.modules.clear();
        dialogs.clear();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        m->control<QLabel>(QStringLiteral("Label22"))->clear();
        for (int r : c.rows) dbl(out(m, r));
        EXPECT_EQ(sender.calls, c.calls);
        EXPECT_EQ(sender.modules, QStringList(c.calls.size(), QString::fromLatin1(c.code)));
        EXPECT_EQ(marked(m), c.marks);
        EXPECT_EQ(m->control<QSlider>(QStringLiteral("Slider4"))->isVisibleTo(m), c.slider);
        EXPECT_EQ(m->prove()->PUNTO_IN_PROVA, c.rows.back());
        EXPECT_EQ(m->control<QLabel>(QStringLiteral("Label22"))->text(), TESTOL[61] + QStringLiteral(" 5"));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        m->Unload();
        testsupport::processEvents();
    }
}

// A test's sender may wait (the question whether to go on line, the port window): the editor
// closed meanwhile is left as it was at the close, its marks and status line untouched whatever
// the sender then answers. The slider's level too: the slider is the window's, and its move is
// still being told when the sender comes back.
TEST_F(LiveTests, AnEditorClosedWhileATestWaitsIsLeftAsItWas) {
    const struct {
        const char* code;
        int riga;                          // the output row under test
        bool cursore;                      // the slider moved, else the row double-clicked
        const char* chiamata;
    } casi[] = {
        {"005011", 1, false, "USCITA 1 ON"},
        {"005075", 1, false, "COMANDO 1 1"},
        {"005068", 6, true, "PUNTO 120 6"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.code);
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        QLineEdit* box = out(m, c.riga);
        auto* cursore = m->control<QSlider>(QStringLiteral("Slider4"));
        if (c.cursore) dbl(box);
        const bool segnata = !moduleeditor::ProveDalVivo::marcata(box) || c.cursore;
        auto* stato = m->control<QLabel>(QStringLiteral("Label22"));
        stato->setText(QStringLiteral("as it was"));
        sender.calls.clear();
        sender.written = false;
        sender.onCall = [&](const QString&) { testsupport::duringModalWait([&] { m->Unload(); }); };
        if (c.cursore)
            cursore->setValue(-120);
        else
            dbl(box);
        sender.onCall = {};
        sender.written = true;
        ASSERT_FALSE(m.isNull()) << "released while its handler still ran on it";
        EXPECT_FALSE(m->isLoaded());
        EXPECT_EQ(sender.calls, QStringList{QString::fromLatin1(c.chiamata)}) << "nothing sent after the close";
        EXPECT_EQ(moduleeditor::ProveDalVivo::marcata(box), segnata) << "the mark as it was at the close";
        EXPECT_EQ(stato->text(), "as it was");
        EXPECT_TRUE(dialogs.messages().isEmpty());
        testsupport::processEvents();
        EXPECT_TRUE(m.isNull());
    }
}

TEST_F(LiveTests, RefusedRowsSendNothingAndChangeNothing) {
    struct Case {
        const char* code;
        int row;
    } cases[] = {{"005015", 8}, {"005011", 8}, {"005011", 9}, {"005012", 24}, {"005075", 8}, {"005005", 8}, {"005065", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + std::to_string(c.row));
        sender.calls.clear();
        dialogs.clear();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        if (QString::fromLatin1(c.code).endsWith(QLatin1String("15"))) dbl(out(m, 1));
        const QString before = marked(m);
        const QStringList callsBefore = sender.calls;
        m->control<QLabel>(QStringLiteral("Label22"))->setText(QStringLiteral("as it was"));
        dbl(out(m, c.row));
        EXPECT_EQ(prompts(), QStringList{TESTOL[141] + QLatin1Char('|') + TESTOL[49]});
        EXPECT_EQ(sender.calls, callsBefore);
        EXPECT_EQ(marked(m), before);
        EXPECT_EQ(m->control<QLabel>(QStringLiteral("Label22"))->text(), "as it was");
        m->Unload();
        testsupport::processEvents();
    }
}

TEST_F(LiveTests, InputEventsOnlyForPushButtonsAndSwitches) {
    MODULI* m = open(QStringLiteral("005011"));
    auto* combo = m->control<QComboBox>(QStringLiteral("Combo1(1)"));
    struct Case {
        char letter;
        int clicks;
        QStringList calls;
        bool marked;
    } cases[] = {
        {'P', 1, {"LIVELLO 1 251"}, true},
        {'P', 2, {"LIVELLO 1 251", "LIVELLO 1 9"}, false},
        {'I', 1, {"LIVELLO 1 251"}, true},
        {'T', 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.clicks));
        const int i = combo->findData(static_cast<int>(c.letter));
        if (i < 0) {
            ADD_FAILURE() << "no entry for the letter";
            continue;
        }
        combo->setCurrentIndex(i);
        sender.calls.clear();
        dialogs.clear();
        // The earlier mark ends when its box loses the focus.
        QFocusEvent leaves(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(in(m, 1), &leaves);
        for (int k = 0; k < c.clicks; ++k) dbl(in(m, 1));
        EXPECT_EQ(sender.calls, c.calls);
        EXPECT_EQ(moduleeditor::ProveDalVivo::marcata(in(m, 1)), c.marked);
        if (c.letter == 'T')
            EXPECT_EQ(prompts(), QStringList{TESTOL[39] + QStringLiteral("|           T o r m a l ")});
        else
            EXPECT_TRUE(dialogs.messages().isEmpty());
    }
    m->Unload();
}

TEST_F(LiveTests, ACallThatWroteNothingLeavesTheBoxUnmarked) {
    sender.written = false;
    struct Case {
        const char* code;
        bool input;
        int row;
        const char* call;
    } cases[] = {{"005011", false, 2, "USCITA 2 ON"}, {"005075", false, 10, "COMANDO 10 1"}, {"005011", true, 3, "LIVELLO 3 251"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        sender.calls.clear();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        QLineEdit* box = c.input ? in(m, c.row) : out(m, c.row);
        dbl(box);
        EXPECT_EQ(sender.calls, QStringList{QString::fromLatin1(c.call)});
        EXPECT_FALSE(moduleeditor::ProveDalVivo::marcata(box));
        m->Unload();
        testsupport::processEvents();
    }
}

// The shared module code and type name another module while the editor works on (another
// window's hand-over would leave them so): the level goes to the editor's own module, by its type.
TEST_F(LiveTests, TheSliderSendsItsLevelForTheRowUnderTest) {
    MODULI* m = open(QStringLiteral("005068"));
    store::MODULO_CORRENTE = QStringLiteral("00B105");
    store::TIPO_MODULO = QStringLiteral("05");
    auto* slider = m->control<QSlider>(QStringLiteral("Slider4"));
    EXPECT_EQ(slider->minimum(), -251);
    EXPECT_EQ(slider->maximum(), -9);
    dbl(out(m, 6));
    slider->setValue(-120);
    slider->setValue(-251);
    EXPECT_EQ(sender.calls, (QStringList{"PUNTO 120 6", "PUNTO 251 6"}));
    EXPECT_EQ(sender.modules, (QStringList{"005068 68", "005068 68"}));
    m->Unload();
}

// The switch-off goes to the editor's own module, by its type, while the shared module code and
// type name another module of another kind (as another window's hand-over would leave them).
TEST_F(LiveTests, ClosingSwitchesOffWhatIsStillOnWithItsPauses) {
    struct Case {
        const char* code;
        std::vector<int> on;
        int typedInto;  // a marked row typed into: its mark ends (0: none)
        int port;
        const char* shared;  // the module the shared code and type name meanwhile
        QStringList offs;
    } cases[] = {
        {"005011", {1, 3, 5}, 0, 5, "00B175", {"USCITA 1 OFF", "USCITA 3 OFF", "USCITA 5 OFF"}},
        {"005011", {1, 3}, 3, 5, "00B175", {"USCITA 1 OFF"}},
        {"005075", {2, 9, 24}, 0, 100, "00B111", {"COMANDO 2 0", "COMANDO 9 0", "COMANDO 24 0"}},
        {"005011", {1}, 0, 0, "00B175", {}},  // no bus link open: nothing is sent, nothing fails
        {"005068", {2}, 0, 5, "00B111", {}},  // levels stay as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + std::to_string(c.port));
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        for (int r : c.on) dbl(out(m, r));
        if (c.typedInto) QTest::keyClick(out(m, c.typedInto), Qt::Key_A);
        store::MODULO_CORRENTE = QString::fromLatin1(c.shared);
        store::TIPO_MODULO = store::MODULO_CORRENTE.mid(4, 2);
        sender.calls.clear();
        sender.modules.clear();
        sender.times.clear();
        buslink::PORTA_BUS = c.port;
        dialogs.clear();
        dialogs.answerNext(platform::vbYes);
        m->Image1_Click(9);
        testsupport::processEvents();
        EXPECT_TRUE(m.isNull() || !m->isLoaded());
        EXPECT_EQ(sender.calls, c.offs);
        EXPECT_EQ(sender.modules, QStringList(c.offs.size(), QString::fromLatin1(c.code)));
        // Older relay modules get 100 ms between their switch-offs.
        if (QString::fromLatin1(c.code).endsWith(QLatin1String("11"))) {
            for (qsizetype i = 1; i < sender.times.size(); ++i) EXPECT_GE(sender.times[i] - sender.times[i - 1], 100);
        }
        buslink::PORTA_BUS = 5;
    }
}

// The window system's close would skip the exit question and leave an output switched on by a
// live test: the editor has no close box, and a close from the window system is refused.
TEST_F(LiveTests, TheWindowSystemCannotCloseTheEditorPastItsExitQuestion) {
    QPointer<MODULI> m = open(QStringLiteral("005011"));
    EXPECT_FALSE(m->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dbl(out(m, 2));
    ASSERT_EQ(sender.calls, QStringList{"USCITA 2 ON"});
    dialogs.clear();
    EXPECT_FALSE(m->close());
    testsupport::processEvents();
    ASSERT_FALSE(m.isNull());
    EXPECT_TRUE(m->isLoaded());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(shell::EDITOR_APERTO, -1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(sender.calls, QStringList{"USCITA 2 ON"}) << "nothing sent, the output stays marked";
    EXPECT_EQ(marked(m), "2");
    // The way out is button 9: its question, then the switch-off.
    dialogs.answerNext(platform::vbYes);
    QTest::mouseClick(m->control(QStringLiteral("Image1(9)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_TRUE(m.isNull() || !m->isLoaded());
    EXPECT_EQ(prompts(), QStringList{TESTOL[63] + QStringLiteral("| ")});
    EXPECT_EQ(sender.calls, (QStringList{"USCITA 2 ON", "USCITA 2 OFF"}));
    EXPECT_EQ(shell::EDITOR_APERTO, 0);
}

// An editor whose save meets another project closes without writing: the outputs its live tests
// left on go off as at every other way out, not left switched on with no window to mark them.
TEST_F(LiveTests, AnEditorClosedOnMeetingAnotherProjectSwitchesOffWhatIsStillOn) {
    QPointer<MODULI> m = open(QStringLiteral("005011"));
    m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Sala"));
    dbl(out(m, 2));
    ASSERT_EQ(sender.calls, QStringList{"USCITA 2 ON"});
    ASSERT_FALSE(testsupport::openCopyAsAnotherProject(file, QStringLiteral("Altro")).isEmpty());
    dialogs.clear();
    QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_TRUE(m.isNull() || !m->isLoaded());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(store::EXTRA_PROGETTO_CAMBIATO).section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(sender.calls, (QStringList{"USCITA 2 ON", "USCITA 2 OFF"}));
}

// The save's closing steps wait on the bus between the switch-offs of an older relay module: a
// save clicked again meanwhile is the editor's own, over the module as its first save stored it
// (a module new at the load is a stored one by then), and no other window's change.
TEST_F(LiveTests, ASaveClickedAgainWhileTheSwitchOffWaitsIsTheEditorsOwn) {
    const struct {
        const char* nome;
        bool salvato;  // the module in the project before the editor opens
    } casi[] = {{"a module saved before", true}, {"a new module", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        exec(QStringLiteral("DELETE FROM logiche_HW"));
        if (c.salvato) {
            addPoints(QStringLiteral("005011"), 1, 1, 16, QStringLiteral("Luce"));
            addSettings(QStringLiteral("005011"), 1);
        }
        QPointer<MODULI> m = open(QStringLiteral("005011"));
        m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Sala"));
        sender.calls.clear();
        dbl(out(m, 2));
        ASSERT_EQ(sender.calls, QStringList{"USCITA 2 ON"});
        bool cliccato = false;
        sender.onCall = [&](const QString& chiamata) {
            if (cliccato || chiamata != QLatin1String("USCITA 2 OFF")) return;
            cliccato = true;
            // Arrives as the installer's click does, while the pause after the switch-off waits.
            QTimer::singleShot(0, m, [m] { QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton); });
        };
        dialogs.clear();
        QTest::mouseClick(m->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
        testsupport::processEvents();
        sender.onCall = {};
        EXPECT_TRUE(cliccato);
        EXPECT_TRUE(m.isNull() || !m->isLoaded());
        EXPECT_EQ(prompts(), QStringList{});
        EXPECT_EQ(sender.calls.value(sender.calls.size() - 1), QStringLiteral("USCITA 2 OFF"));
        EXPECT_EQ(rows(QStringLiteral("SELECT nome FROM attive WHERE Codice = '005011'")), QStringList{"Sala"});
    }
}

TEST_F(LiveTests, WithoutSendersOnlyTheMessage) {
    moduleeditor::REGISTRA_INVII_PROVA(nullptr);
    const QString message = store::TESTO_EXTRA(store::EXTRA_PROVE_NON_DISPONIBILI) + QLatin1Char('|') + TESTOL[49];
    struct Case {
        const char* code;
        bool input;
        int row;
    } cases[] = {{"005011", false, 1}, {"005075", false, 9}, {"005068", false, 2}, {"005011", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + std::to_string(c.row));
        dialogs.clear();
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        m->control<QLabel>(QStringLiteral("Label22"))->setText(QStringLiteral("as it was"));
        dbl(c.input ? in(m, c.row) : out(m, c.row));
        EXPECT_EQ(prompts(), QStringList{message});
        EXPECT_EQ(marked(m), "");
        EXPECT_FALSE(moduleeditor::ProveDalVivo::marcata(in(m, 1)));
        EXPECT_FALSE(m->control<QSlider>(QStringLiteral("Slider4"))->isVisibleTo(m));
        EXPECT_EQ(m->control<QLabel>(QStringLiteral("Label22"))->text(), "as it was");
        m->Unload();
        testsupport::processEvents();
    }
    EXPECT_TRUE(sender.calls.isEmpty());
}

TEST_F(LiveTests, TheStatusLineTellsTheBusLink) {
    struct Case {
        int port;
        QString text;
    } cases[] = {{0, TESTOL[62]}, {3, TESTOL[61] + QStringLiteral(" 3")}, {100, TESTOL[61] + QStringLiteral(" 100")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        buslink::PORTA_BUS = c.port;
        QPointer<MODULI> m = open(QStringLiteral("005007"));
        EXPECT_EQ(m->control<QLabel>(QStringLiteral("Label22"))->text(), c.text);
        EXPECT_EQ(moduleeditor::TESTO_STATO_LINEA(c.port), c.text);
        m->Unload();
        testsupport::processEvents();
    }
    EXPECT_TRUE(TESTOL[61].endsWith(QStringLiteral("comm   ")));
}

// A picture of the editor with a dimmer channel under test and the level slider, left in the
// build folder for a person to look at.
TEST_F(LiveTests, Screenshot) {
    MODULI* m = open(QStringLiteral("005068"));
    dbl(out(m, 2));
    ASSERT_TRUE(m->control<QSlider>(QStringLiteral("Slider4"))->isVisibleTo(m));
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/moduli_prova_livello.png");
    EXPECT_TRUE(m->grab().save(path)) << path.toStdString();
    m->Unload();
}

} // namespace
