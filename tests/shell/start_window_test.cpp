/*
 * Tests the start window Form1. It checks its captions and language flags, the new-project box
 * with its key filter and name checks, the once-per-run calibration, the refusal of outside
 * closes, and the program end that closes the bus port. It also checks the single-copy lock, the
 * return from the home window, dialogs during which the window is unloaded, and when the main
 * frame MDIForm1 only hides instead of unloading. The fixture gives each test a fresh data root
 * and a DialogRecorder that records messages and file requests.
 */
#include "buslink/bus_port.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/widgets.h"
#include "programming/form18.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/mdiform1.h"
#include "shell/screen.h"
#include "simbus/pty.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/recording_voice.h"
#include "voice/speech.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;
using shell::Form1;
using store::TESTOL;

namespace {

class StartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        root = testsupport::freshDataRoot();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Loading Form1 also loads the hidden main frame. The window is shown so that visibility
    // checks mean something.
    Form1* start() {
        Form1* f = Load<Form1>();
        f->show();
        return f;
    }
    // A missing control gives a text naming it, so a failed comparison shows which name was not
    // found.
    QString text(Form1* f, const QString& name) {
        if (auto* l = f->control<QLabel>(name)) return l->text();
        if (auto* b = f->control<QPushButton>(name)) return b->text();
        return QStringLiteral("<no control %1>").arg(name);
    }
    // The control must exist. A click on a missing name fails the test at this line.
    void click(Form1* f, const QString& name) {
        QWidget* w = f->control(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Frame4 is the new-project box and Text2 its name field.
    QWidget* box(Form1* f) { return f->control(QStringLiteral("Frame4")); }
    platform::TextBox* nameBox(Form1* f) { return f->control<platform::TextBox>(QStringLiteral("Text2")); }

    QString root;
    testsupport::DialogRecorder dialogs;
};

TEST_F(StartWindow, OpensInItalianWithItsCaptionsAndVersion) {
    Form1* f = start();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(".WINDOW 1"));
    const QStringList menu{"Open Project", "New Project", "Open Old", "To screen", "Close Program"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(text(f, QStringLiteral("Label1(%1)").arg(i)), menu[i]);
    EXPECT_EQ(text(f, QStringLiteral("Label12")), QStringLiteral("V. 1.0.0"));
    EXPECT_EQ(text(f, QStringLiteral("Label8")), QStringLiteral("TORMAL"));
    EXPECT_EQ(text(f, QStringLiteral("Label4")), QStringLiteral("Nome nuovo progetto"));
    EXPECT_EQ(text(f, QStringLiteral("Command8")), QStringLiteral("Esci"));
    EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));
    EXPECT_FALSE(box(f)->isVisible());
    EXPECT_EQ(shell::PERCENTUALE_LARGHEZZA, 100);
    EXPECT_EQ(shell::PERCENTUALE_ALTEZZA, 100);
    EXPECT_TRUE(store::MODO_PRIVILEGIATO.isEmpty());
    // The main frame is loaded with the start window, and stays hidden.
    auto* frame = Loaded<shell::MDIForm1>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StartWindow, TechnicianModeColoursTheVersionYellow) {
    qputenv("YRMA_TECNICO", "1");
    Form1* f = start();
    EXPECT_EQ(store::MODO_PRIVILEGIATO, QStringLiteral("SI"));
    // The technician flag comes from the YRMA_TECNICO environment variable, which turns
    // MODO_PRIVILEGIATO to "SI" and the version label yellow.
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label12"))->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

TEST_F(StartWindow, LanguageFlagsSwitchTheBoxTexts) {
    Form1* f = start();
    // Flag 4 switches the language to French, and the box texts are then read from TESTOL. Flag 0
    // restores the Italian literals.
    click(f, QStringLiteral("Image3(4)"));
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));
    EXPECT_EQ(text(f, QStringLiteral("Label4")), TESTOL[5]);
    EXPECT_EQ(text(f, QStringLiteral("Command8")), TESTOL[29]);
    EXPECT_NE(TESTOL[5], QStringLiteral("Nome nuovo progetto"));
    EXPECT_EQ(text(f, QStringLiteral("Label1(1)")), QStringLiteral("New Project")) << "menu captions stay";
    click(f, QStringLiteral("Image3(0)"));
    EXPECT_EQ(text(f, QStringLiteral("Label4")), QStringLiteral("Nome nuovo progetto"));
    EXPECT_EQ(text(f, QStringLiteral("Command8")), QStringLiteral("Esci"));
}

TEST_F(StartWindow, NewProjectBoxFiltersKeysAndEnterActsAsOk) {
    Form1* f = start();
    // Opening the box also creates the projects and data directories.
    click(f, QStringLiteral("Label1(1)"));  // the caption does what its icon does
    EXPECT_TRUE(box(f)->isVisible());
    EXPECT_TRUE(QDir(platform::progettiDir()).exists());
    EXPECT_TRUE(QDir(platform::datiDir()).exists());
    testsupport::typeText(nameBox(f), QStringLiteral("Ca/sa(1)°:;'è ok"));
    // The key filter drops '/', '(', ')', ':', ';', the apostrophe and 'è', while '°', digits and
    // blanks pass.
    EXPECT_EQ(nameBox(f)->text(), QStringLiteral("Casa1° ok"));
    nameBox(f)->clear();
    QTest::keyClick(nameBox(f), Qt::Key_Return);  // Enter on an empty box is OK on an empty name
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[45]);
    EXPECT_EQ(dialogs.messages()[0].title, TESTOL[46]);
    EXPECT_TRUE(box(f)->isVisible());
    // Command8 hides the box, and opening it again shows an empty name.
    click(f, QStringLiteral("Command8"));
    EXPECT_FALSE(box(f)->isVisible());
    click(f, QStringLiteral("Image1(1)"));
    EXPECT_TRUE(box(f)->isVisible());
    EXPECT_TRUE(nameBox(f)->text().isEmpty());
}

TEST_F(StartWindow, NewProjectRefusesUnusableNames) {
    Form1* f = start();
    click(f, QStringLiteral("Image1(1)"));
    // Pasted text passes no key filter: the name is checked whole at OK.
    const QStringList refused{"", " Casa", "   ", "Ca/sa", "Ca\\sa", ".", "..", " .. ", "Ca\tsa", QStringLiteral("Casa\n")};
    for (const QString& name : refused) {
        dialogs.clear();
        store::NOME_PROGETTO = QStringLiteral("prima");
        nameBox(f)->setText(name);
        f->Command9_Click();
        ASSERT_EQ(dialogs.messages().size(), 1) << name.toStdString();
        EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[45]) << name.toStdString();
        EXPECT_EQ(dialogs.messages()[0].title, TESTOL[46]);
        EXPECT_TRUE(box(f)->isVisible());
        EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("prima")) << "a refused name sets nothing";
    }
    EXPECT_EQ(QDir(platform::progettiDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

TEST_F(StartWindow, NewProjectRefusesAnExistingNameInAnyCase) {
    Form1* f = start();
    click(f, QStringLiteral("Image1(1)"));
    // An existing folder "Casa" must refuse "cASA", so the name check ignores case.
    ASSERT_TRUE(QDir(platform::progettiDir()).mkdir(QStringLiteral("Casa")));
    nameBox(f)->setText(QStringLiteral("cASA  "));
    f->Command9_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("cASA    Questo progetto esiste gia"));
    EXPECT_EQ(dialogs.messages()[0].title, TESTOL[46]);
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("cASA")) << "trailing blanks removed, refused name kept";
    EXPECT_TRUE(box(f)->isVisible());

    dialogs.clear();
    nameBox(f)->setText(QStringLiteral("Villa  "));
    f->Command9_Click();
    for (const testsupport::ShownMessage& m : dialogs.messages())
        EXPECT_NE(m.prompt, QStringLiteral("Villa    Questo progetto esiste gia"));
    // The accepted name is created and opened as its first version.
    EXPECT_EQ(store::NOME_PROGETTO, QStringLiteral("Villa(Ver )"));
    EXPECT_TRUE(QFileInfo::exists(platform::progettiDir() + QStringLiteral("/Villa/Villa(Ver ).KRJ")));
    EXPECT_FALSE(box(f)->isVisible());
}

TEST_F(StartWindow, ToScreenCalibratesOncePerRun) {
    Form1* f = start();
    // "To screen" hides the start window, opens the calibration and sets ADATTA_SCHERMO to -1.
    click(f, QStringLiteral("Label1(3)"));
    auto* cal = Loaded<shell::CENTRAGGIO>();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(shell::ADATTA_SCHERMO, -1);
    EXPECT_FALSE(f->isVisible());
    cal->Form_Activate();
    cal->resize(platform::tw(22752 / 2), platform::tw(11600));
    // A timer tick takes the width at that moment. The press then keeps it, which gives a width
    // percentage near 50 and a height near 100.
    cal->Timer1_Timer();
    EXPECT_DOUBLE_EQ(shell::LARGHEZZA_RIFERIMENTO, platform::toTwips(cal->width()));
    cal->Command1_Click();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::CENTRAGGIO>(), nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_NEAR(shell::PERCENTUALE_LARGHEZZA, 50, 0.5);
    EXPECT_NEAR(shell::PERCENTUALE_ALTEZZA, 100, 0.5);

    // The start window is laid out once per load, at its first activation.
    QWidget* icon = f->control(QStringLiteral("Image1(1)"));
    // (Showing the start window again may already have activated it.)
    const int design = platform::tw(96);  // the icon's left in the design
    f->Form_Activate();
    const int scaled = icon->x();
    // With the width factor at 50 the icon's left is about half its design left.
    EXPECT_NEAR(scaled, design / 2, 1);
    // A second activation leaves the icon where the first one put it, so the layout is not scaled
    // twice.
    f->Form_Activate();
    EXPECT_EQ(icon->x(), scaled);

    click(f, QStringLiteral("Image2"));
    EXPECT_EQ(Loaded<shell::CENTRAGGIO>(), nullptr) << "a second click does nothing";
    EXPECT_TRUE(f->isVisible());
}

TEST_F(StartWindow, RefusesEveryCloseThatIsNotTheProgramsOwn) {
    Form1* f = start();
    // An outside close returns false and leaves the window loaded and visible, without ending the
    // run.
    EXPECT_FALSE(f->close());
    testsupport::processEvents();
    EXPECT_EQ(Loaded<Form1>(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(platform::runEnded());
}

TEST_F(StartWindow, CloseProgramClosesTheBusPortAndEndsTheRun) {
    Form1* f = start();
    // A pseudo terminal gives the bus port a real device to open, so the test can see that Close
    // Program closes it.
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    ASSERT_TRUE(buslink::LINEA_BUS_SERIALE);
    QSerialPort& port = buslink::LINEA_BUS_SERIALE->port();
    port.setPortName(pty.slavePath());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    // REPLICA_SU_BUS starts at -1 so the test sees the close reset it to 0.
    buslink::REPLICA_SU_BUS = -1;
    click(f, QStringLiteral("Label1(4)"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(buslink::REPLICA_SU_BUS, 0);
    // Every form is unloaded and the run is marked ended. The main frame is gone once the pending
    // events are processed.
    EXPECT_TRUE(platform::Form::loadedForms().isEmpty());
    EXPECT_TRUE(platform::runEnded());
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::MDIForm1>(), nullptr);
}

TEST_F(StartWindow, CloseProgramWithThePortClosedEndsTheRunAllTheSame) {
    Form1* f = start();
    // Image7 closes the program like the "Close Program" caption, and with the port never opened
    // the run still ends.
    click(f, QStringLiteral("Image7"));
    EXPECT_TRUE(platform::Form::loadedForms().isEmpty());
    EXPECT_TRUE(platform::runEnded());
}

TEST_F(StartWindow, SecondCopyShowsTheMessageAndEndsBeforeAnyWindow) {
    // Another copy holds the lock of this data root.
    ASSERT_FALSE(platform::anotherCopyRunning());
    const QString held = platform::instanceLockPath();
    // This run's own lock is released so another QLockFile can take it, as a second copy would.
    platform::releaseInstanceLock();
    QLockFile other(held);
    ASSERT_TRUE(other.tryLock(0));

    // Loading the start window with the lock held shows one message under the default title and
    // then throws ProgramEnded. No loaded window is shown.
    EXPECT_THROW(Load<Form1>(), testsupport::ProgramEnded);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Non è possibile aprire più di una copia del programma"));
    EXPECT_EQ(dialogs.messages()[0].title, platform::defaultTitle());
    for (platform::Form* w : platform::Form::loadedForms()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(StartWindow, BackFromTheHomeWindowShowsTheStartWindowWhereItWasLeft) {
    Form1* f = start();
    click(f, QStringLiteral("Image3(4)"));
    f->Move(1500, 900);
    // Timer2 after a move marks the position as saved, which sets POSIZIONE_SALVATA to -1.
    f->Timer2_Timer();
    EXPECT_EQ(store::POSIZIONE_SALVATA, -1);
    // What an open does: show the home window, unload the start window.
    Load<shell::Form3>()->show();
    f->Unload();
    testsupport::processEvents();
    EXPECT_EQ(store::PROGETTO_CHIUSO, QStringLiteral("NO"));
    // The start window comes back at these stored coordinates, not at the place it was moved to
    // before.
    store::POSIZIONE_SINISTRA = 3000;  // the home window stored its own position meanwhile
    store::POSIZIONE_ALTO = 600;
    // The home window's Image1 unloads it, marks the project closed and reloads the start window,
    // still in French.
    QTest::mouseClick(Loaded<shell::Form3>()->control(QStringLiteral("Image1")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::Form3>(), nullptr);
    EXPECT_EQ(store::PROGETTO_CHIUSO, QStringLiteral("SI"));
    Form1* again = Loaded<Form1>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_NEAR(again->Left(), 3000, 15);
    EXPECT_NEAR(again->Top(), 600, 15);
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));
    EXPECT_EQ(text(again, QStringLiteral("Label4")), TESTOL[5]);
}

// The start window's clicks that wait in a dialog: the open-file dialog of Open Project and Open
// Old (the window's own, filled in after it closes) and the refusal of a new project's name
// (Enter in the name box, which goes on with the key once the click is over). The window
// unloaded while the dialog is up is released only once the click is over, and nothing opens.
TEST_F(StartWindow, UnloadedWhileItsDialogIsUpItIsLeftAlone) {
    // In each case the recorder unloads Form1 while a dialog is up. The window must not be deleted
    // during the click, and it must be gone once the events after the click are processed, with no
    // home window loaded.
    struct Case {
        const char* what;
        std::function<void(Form1*)> act;
        int files, messages;  // dialogs shown
    };
    const Case cases[] = {
        {"Open Project", [this](Form1* f) { click(f, QStringLiteral("Label1(0)")); }, 1, 0},
        {"Open Old", [this](Form1* f) { click(f, QStringLiteral("Label1(2)")); }, 1, 0},
        {"New Project without a name",
         [this](Form1* f) {
             // The unloading callback is cleared while the box opens and set again just before
             // Enter, so the window is unloaded only by the refusal message.
             dialogs.whileShown({});
             click(f, QStringLiteral("Label1(1)"));
             dialogs.whileShown([] { platform::Unload<Form1>(); });
             testsupport::typeText(nameBox(f), QStringLiteral("\r"));
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetRunState();
        Form1* f = start();
        QPointer<Form1> p = f;
        dialogs.clear();
        dialogs.whileShown([] { platform::Unload<Form1>(); });
        c.act(f);
        // The callback is cleared so that dialogs in later checks or cases unload nothing.
        dialogs.whileShown({});
        EXPECT_EQ(dialogs.fileRequests().size(), c.files);
        EXPECT_EQ(dialogs.messages().size(), c.messages);
        EXPECT_EQ(Loaded<Form1>(), nullptr);
        EXPECT_EQ(Loaded<shell::Form3>(), nullptr);
        testsupport::processEvents();
        // The QPointer becomes null only after events are processed, so the window is deleted
        // after the click is over.
        EXPECT_TRUE(p.isNull());
    }
}

TEST_F(StartWindow, MainFrameOnlyHidesWhileAProjectWindowIsOpen) {
    start();
    auto* frame = Loaded<shell::MDIForm1>();
    auto* preview = Load<programming::Form18>();
    preview->show();
    // Showing the programming preview shows the main frame as well.
    EXPECT_TRUE(frame->isVisible()) << "showing the preview shows the main frame";
    store::PROGETTO_CHIUSO = QStringLiteral("NO");
    // With PROGETTO_CHIUSO at "NO", closing the frame only hides it and unloads the preview. Once
    // the project is marked closed, the frame's own Unload succeeds.
    frame->close();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::MDIForm1>(), frame);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Loaded<programming::Form18>(), nullptr);

    store::PROGETTO_CHIUSO = QStringLiteral("SI");
    EXPECT_TRUE(frame->Unload());
}

// A window of the project under a given name, standing for the real one.
class FinestraDelProgetto : public platform::Form {
public:
    // The object name is read from the static nome when the window is constructed, so nome must be
    // set before each Load.
    FinestraDelProgetto() { setObjectName(nome); }
    static inline QString nome;
};

TEST_F(StartWindow, MainFrameStaysLoadedWhileAnyWindowOfTheProjectIsOpen) {
    // The home window gone (the link editor or the programming window took its place, or the
    // installer went back to the start window with a wizard or the report still open): the
    // frame's close only hides it while such a window is loaded, and the project, the ports
    // and the voice stay theirs.
    start();
    testsupport::openNewProject(QStringLiteral("Casa"));
    auto* frame = Loaded<shell::MDIForm1>();
    // PROGETTO_CHIUSO is "SI" here, so only the loaded project window keeps the frame from
    // unloading.
    store::PROGETTO_CHIUSO = QStringLiteral("SI");
    const char* const finestre[] = {"Form9", "MODULI", "Form11", "TAPP", "SCENARI", "ASSOCIA", "PLCSCENARI", "Form4", "Form18", "MERGE", "SERVICE"};
    for (const char* nome : finestre) {
        SCOPED_TRACE(nome);
        FinestraDelProgetto::nome = QString::fromLatin1(nome);
        Load<FinestraDelProgetto>();
        frame->show();
        frame->close();
        testsupport::processEvents();
        EXPECT_EQ(Loaded<shell::MDIForm1>(), frame);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(store::DB_PROGETTO.isOpen());
        platform::Unload<FinestraDelProgetto>();
    }
    // A window that is not the project's (the port window) keeps nothing open; nor does the
    // program's own end.
    FinestraDelProgetto::nome = QStringLiteral("SERIALE");
    Load<FinestraDelProgetto>();
    frame->close();
    // Closing the frame while the port window is loaded unloads the frame and closes the project
    // database.
    EXPECT_EQ(Loaded<shell::MDIForm1>(), nullptr);
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
    platform::Unload<FinestraDelProgetto>();
    testsupport::openNewProject(QStringLiteral("Villa"));
    frame = Load<shell::MDIForm1>();
    FinestraDelProgetto::nome = QStringLiteral("Form9");
    Load<FinestraDelProgetto>();
    // The frame's own Unload succeeds and closes the database even while a project window is
    // loaded.
    EXPECT_TRUE(frame->Unload());
    EXPECT_FALSE(store::DB_PROGETTO.isOpen());
}

TEST(MainFrameVoice, PicksThePreferredVoiceOrStaysWithTheDefault) {
    struct Case {
        QStringList installed;
        int selected;
    };
    // Only an installed voice whose name equals the preferred one exactly is picked by its index.
    // A longer name or an empty list leaves the selection at -1.
    const Case cases[] = {
        {{"Default", "ScanSoft Silvia_Dri40_16kHz", "Other"}, 1},
        {{"Default", "ScanSoft Silvia_Dri40_16kHz (copy)"}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        testsupport::RecordingVoice::installed() = c.installed;
        // The voice factory is set after each reset, so each Load creates a RecordingVoice with
        // the listed voices.
        platform::setVoiceFactory(testsupport::RecordingVoice::create);
        Load<Form1>();
        auto* v = dynamic_cast<testsupport::RecordingVoice*>(voice::VOCE.get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->selected, c.selected);
    }
    // No speech engine: the program runs without a voice and says nothing about it.
    testsupport::resetRunState();
    testsupport::freshDataRoot();
    // After the reset no voice factory is set, so the load finds no speech engine.
    testsupport::DialogRecorder dialogs;
    Load<Form1>();
    EXPECT_EQ(voice::VOCE, nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // This test has no fixture, so it resets the run state itself to leave nothing for later
    // tests.
    testsupport::resetRunState();
}

} // namespace
