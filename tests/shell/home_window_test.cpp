// The home window as an installer walks it: from the start window into a new project, typed
// serial numbers, the search lists, the preferences, and back to the start window.

#include "buslink/frame.h"
#include "lighting/dali.h"
#include "links/module_lists.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "project/module_save.h"
#include "project/project_files.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/module_search.h"
#include "shell/screen.h"
#include "store/module_buffer.h"
#include "store/preferences.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/module_editor_driver.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;
using shell::Form3;
using store::TESTOL;

namespace {

class HomeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        driver.setInterval(10);
        // The installer in the module editors: each editor that shows itself is noted among the
        // messages ("MODULI", the message-module editor as "Form11"), given a name when it has
        // none, and saved a moment later.
        testsupport::salvaOgniEditor(driver, dialogs, handledMessages, kMessageEditor, QStringLiteral("Text4"), 0);
        testsupport::salvaOgniEditor(driver, dialogs, handled);
        driver.start();
    }
    void TearDown() override {
        driver.stop();
        shell::setPopupDriver({});
        testsupport::resetRunState();
    }

    // The installer's road into a new project: start window, New Project, a name, Enter.
    Form3* newProject(const QString& name = QStringLiteral("Villa")) {
        Form3* home = testsupport::newProjectFromStartWindow(name);
        dialogs.clear();  // what the open said (no base vocabulary here) is not the home window's
        return home;
    }
    void module(int id, const QString& code, const QString& name, const QString& base = {}) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO5) VALUES (?, ?, ?, ?)"),
                                   {id, code, name, base});
    }
    void point(int nIns, const QString& code, int campo, const QString& kind, const QString& name) {
        store::DB_PROGETTO.Execute(
            QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                           "VALUES ((SELECT coalesce(max(ID), 0) + 1 FROM nick), ?, ?, ?, ?, ?, ?)"),
            {nIns, code, QString::number(campo), QString::number(campo), kind, name});
    }
    QLineEdit* box(Form3* h) { return h->control<QLineEdit>(QStringLiteral("Text3")); }
    // Types into the number box and lets the opening run its course: it starts 100 ms after the
    // last key and returns once the editor it shows is saved and closed, which a loaded machine
    // can stretch well past any fixed time. Only the opening timer leads to an opening, so with
    // it idle and no editor open nothing more comes of the keys.
    void type(Form3* h, const QString& keys) {
        testsupport::typeText(box(h), keys);
        // The window (and its timer with it) may be unloaded meanwhile: its opening ends with it.
        const QPointer<QTimer> opening = h->findChild<QTimer*>(QStringLiteral("Timer2"));
        ASSERT_FALSE(opening.isNull());
        EXPECT_TRUE(platform::waitUntil(20000, [opening] { return (!opening || !opening->isActive()) && shell::EDITOR_APERTO != -1; }));
    }
    QString caption(int n) { return QStringLiteral("Progetto  =  Villa(Ver )             moduli    %1").arg(n); }

    testsupport::DialogRecorder dialogs;
    QTimer driver;
    QPointer<moduleeditor::MODULI> handled;
    QPointer<moduleeditor::Form11> handledMessages;
    static inline const QString kEditor = testsupport::kEditorNotato;
    static inline const QString kMessageEditor = QStringLiteral("Form11");
    static inline const QString kDali = QStringLiteral("DALI");
};

TEST_F(HomeWindow, NewProjectOpensTheHomeWindowWithItsCaptionsAndDisabledIcons) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Loaded<shell::Form1>(), nullptr);
    EXPECT_EQ(store::PROGETTO_CHIUSO, QStringLiteral("NO"));
    EXPECT_EQ(shell::INTESTAZIONE_FINESTRA, caption(0));
    EXPECT_EQ(h->windowTitle(), QStringLiteral("WINDOW 3       ") + caption(0));
    const struct { const char* name; QString text; } captions[] = {
        {"Label1(0)", "Aggiungi"}, {"Label1(2)", "Modifica"}, {"Label1(3)", TESTOL[25]}, {"Label1(4)", TESTOL[26]},
        {"Label1(5)", "Preferenze"}, {"Label1(6)", "Torna alla pagina iniziale"}, {"Label13", "Per Codice"},
        {"Label27", "Per Nick"}, {"Label29", "Per BASI"}, {"Label16", TESTOL[505] + " KX11"}, {"Label30", TESTOL[505] + " KX71"},
        {"Label12", TESTOL[30]}, {"Label17", "Clima"}, {"Label19", "Scansione"}, {"Label_F(0)", TESTOL[510]}};
    for (const auto& c : captions) EXPECT_EQ(h->control<QLabel>(QString::fromLatin1(c.name))->text(), c.text) << c.name;
    EXPECT_FALSE(h->control(QStringLiteral("Frame2"))->isVisible());
    EXPECT_FALSE(h->control(QStringLiteral("Frame3"))->isVisible());
    EXPECT_FALSE(h->control(QStringLiteral("Frame5"))->isVisible());
    for (const char* icon : {"Image1", "Image3", "Image6", "Image11"})
        EXPECT_TRUE(h->control(QString::fromLatin1(icon))->isEnabled()) << icon;
    EXPECT_FALSE(h->close()) << "no close box";
    EXPECT_EQ(Loaded<Form3>(), h);

    // A person can look at it.
    h->Image6_Click();
    const QString shot = QDir::currentPath() + QStringLiteral("/home_window.png");
    ASSERT_TRUE(h->grab().save(shot));
}

TEST_F(HomeWindow, TypedSerialNumbersAreCheckedBeforeAnyOpening) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    QTest::mouseClick(h->control(QStringLiteral("Label1(0)")), Qt::LeftButton);
    EXPECT_TRUE(h->control(QStringLiteral("Frame2"))->isVisible());
    const QString good51 = QStringLiteral("005111") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("005111"));
    const QString bad51 = QStringLiteral("005111") + (buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("005111")) == "00" ? "01" : "00");
    struct Case {
        const char* what;
        QString keys;
        QString message;  // empty: no refusal
        QString opening;  // what the opening said: a new module added, or no editor yet; empty: no opening
        QString left;     // what stays in the box
    };
    const QString low = store::TESTO_EXTRA(store::EXTRA_NUMERO_BASSO);
    const Case cases[] = {
        {"below 14", "001311", low, {}, ""},
        {"top bit set", "801411", low, {}, ""},
        {"14 needs no check code", "001411", {}, kEditor, ""},
        {"50 needs no check code (a type the editor refuses)", "0050a5", {}, TESTOL[53], ""},
        {"51 waits for its check code", "005111", {}, {}, "005111"},
        {"51 with a wrong check code", bad51, TESTOL[50], {}, ""},
        {"51 with the right check code", good51.toLower(), {}, kEditor, ""},
        {"other keys dropped (the module added above)", "00x1g4-11", {}, kEditor, ""},
        // Its first four keys find the module added above, which arms the opening; the keys typed
        // on name another module, which waits for its check code: nothing opens.
        {"a found number typed on waits for the check code", "0051a1", {}, {}, "0051A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box(h)->clear();
        dialogs.clear();
        type(h, c.keys);
        EXPECT_EQ(box(h)->text(), c.left);
        QStringList shown;
        for (const auto& m : dialogs.messages()) shown << m.prompt;
        if (!c.message.isEmpty()) {
            ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
            EXPECT_EQ(shown[0], c.message);
            EXPECT_EQ(dialogs.messages()[0].title, TESTOL[49]);
        }
        const QString opened = shown.contains(kEditor) ? kEditor : shown.contains(TESTOL[53]) ? TESTOL[53] : QString();
        EXPECT_EQ(opened, c.opening) << shown.join("|").toStdString();
        if (c.message.isEmpty() && c.opening.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
        }
    }
    EXPECT_FALSE(low.isEmpty());
}

TEST_F(HomeWindow, MainRoadAddsModulesBySerialNumberFindsThemAndGoesBackToTheStartWindow) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    const QString file = store::DB_PROGETTO.path();
    const QString added = kEditor;  // the module editor opens on it and saves it
    auto shown = [&] {
        QStringList l;
        for (const auto& m : dialogs.messages()) l << m.prompt;
        return l;
    };
    QTest::mouseClick(h->control(QStringLiteral("Label1(0)")), Qt::LeftButton);

    // Below hexadecimal 51: number and type are enough.
    type(h, QStringLiteral("001411"));
    EXPECT_EQ(shown(), QStringList{added});
    EXPECT_TRUE(box(h)->text().isEmpty());
    EXPECT_EQ(h->windowTitle(), QStringLiteral("WINDOW 3       ") + caption(1));

    // From 51 on: a wrong check code is refused and nothing is added; the right one adds it.
    const QString cc = buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("006012"));
    dialogs.clear();
    type(h, QStringLiteral("006012") + (cc == QLatin1String("00") ? "01" : "00"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Codice inserito non corretto")});
    EXPECT_TRUE(box(h)->text().isEmpty());
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice LIKE '0060%'")), QStringList{"0"});
    dialogs.clear();
    type(h, QStringLiteral("006012") + cc);
    EXPECT_EQ(shown(), QStringList{added});
    EXPECT_EQ(shell::INTESTAZIONE_FINESTRA, caption(2));
    auto* combo1 = h->control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo1->count(), 2);
    EXPECT_TRUE(combo1->itemText(0).startsWith(QStringLiteral("001411")));
    EXPECT_TRUE(combo1->itemText(1).startsWith(QStringLiteral("006012")));

    // In the project file with its type's default points: 8 inputs, two relays with their
    // reciprocal masks, virtual relays, 16 further relays; outputs 9 to 16 numbered in order.
    const QStringList points = testsupport::queryRows(
        file, QStringLiteral("SELECT campo, numero_filo, tipologia, Ing, coalesce(reciproci, ''), coalesce(OUT_UNIVOCO, '') "
                             "FROM nick WHERE codice = '001411' ORDER BY ID"));
    ASSERT_EQ(points.size(), 32);
    EXPECT_EQ(points[0], QStringLiteral("1|1|INPUT|P||"));
    EXPECT_EQ(points[7], QStringLiteral("8|8|INPUT|P||"));
    EXPECT_EQ(points[8], QStringLiteral("9|1|RELE||01000000E8|0"));
    EXPECT_EQ(points[9], QStringLiteral("10|2|RELE||10000000E9|1"));
    EXPECT_EQ(points[10], QStringLiteral("11|3|RELEV|||2"));
    EXPECT_EQ(points[15], QStringLiteral("16|8|RELEV|||7"));
    EXPECT_EQ(points[16], QStringLiteral("17|9|RELEF|||"));
    EXPECT_EQ(points[31], QStringLiteral("32|24|RELEF|||"));
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*), min(OUT_UNIVOCO), max(OUT_UNIVOCO) FROM nick "
                                                          "WHERE codice = '006012'")),
              QStringList{"32|8|15"});
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT Codice, Modificato FROM attive ORDER BY ID")),
              (QStringList{"001411|Pg", "006012|Pg"}));

    // Found again by code, by its number typed, and by a point name.
    dialogs.clear();
    QTest::mouseClick(h->control(QStringLiteral("Label1(2)")), Qt::LeftButton);
    combo1->setCurrentIndex(1);
    h->Combo1_Click();
    QTest::qWait(250);
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("006012"));
    EXPECT_EQ(shown(), QStringList{kEditor}) << "an existing module opens in its editor";
    dialogs.clear();
    h->Image3_Click();
    type(h, QStringLiteral("0014"));
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("001411"));
    EXPECT_EQ(shown(), QStringList{kEditor});
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ? AND campo = '9'"),
                               {QStringLiteral("Luce scala"), QStringLiteral("006012")});
    h->Form_Activate();
    auto* combo2 = h->control<QComboBox>(QStringLiteral("Combo2"));
    const int line = combo2->findText(QStringLiteral("Luce scala"), Qt::MatchEndsWith);
    ASSERT_GE(line, 0);
    store::MODULO_CORRENTE.clear();
    combo2->setCurrentIndex(line);
    h->Combo2_Click();
    EXPECT_EQ(store::MODULO_CORRENTE, QString()) << "a pick moves the shared code only when its module opens";
    QTest::qWait(250);
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("006012"));
    EXPECT_EQ(shell::TIPO_MODULO_SCELTO, QStringLiteral("12"));

    // Back to the start window, where the home window was and in the language of the run.
    h->Move(1800, 900);
    testsupport::processEvents();
    h->Timer3_Timer();
    QTest::mouseClick(h->control(QStringLiteral("Label1(6)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<Form3>(), nullptr);
    shell::Form1* start = Loaded<shell::Form1>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_NEAR(start->Left(), 1800, 15);
    EXPECT_NEAR(start->Top(), 900, 15);
    EXPECT_EQ(store::LINGUA, QStringLiteral("ITA"));
}

TEST_F(HomeWindow, ANewModuleStartsFromItsTypesLayoutAloneWhateverModuleWasLoadedBefore) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    const QString file = store::DB_PROGETTO.path();
    // A module with settings, masks and logic groups, loaded each time before a new one is typed.
    module(1, QStringLiteral("002011"), QStringLiteral("Cucina"), QStringLiteral("B1"));
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET SET1 = '  1A0', SET2 = '  5ED', MODO1 = 'G', MODO2 = '0101', "
                                              "SIC = 'S' WHERE ID = 1"));
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO logiche_HW (ID, Codice, GRUPPI1, AZIONE1, NOME1) "
                                              "VALUES (1, '002011', '000000001100', '00000000000000001', 'Scale')"));
    for (int i = 1; i <= 16; ++i) point(1, QStringLiteral("002011"), i, i <= 8 ? "INPUT" : "RELE", QStringLiteral("p%1").arg(i));
    // Outputs numbered within the outputs, as the module save stores them: the editor saves this
    // module each time it is opened, and finds no duplicate of a name in its own row.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET numero_filo = campo - 8 WHERE codice = '002011' AND campo + 0 > 8"));
    h->Form_Activate();
    h->Image3_Click();

    const QString added = store::TESTO_EXTRA(store::EXTRA_MODULO_AGGIUNTO);
    struct Case {
        const char* keys;
        QString message;
        const char* points;  // count, first and last kind, Ris of the first point
        int times = 1;       // the message is shown so many times
    };
    const Case cases[] = {
        {"003016", kEditor, "16|INPUT|DIMMER|"},
        {"00404E", kDali, "0|||", 0},  // the DALI window opens: nothing is saved before it saves
        {"005065", kEditor, "64|INPUT||N"},
        {"00201E", TESTOL[51], "0|||"},   // the number is used by another type
        {"00451E", kMessageEditor, "99|OUT_SERIALE|OUT_SERIALE|"},  // the message editor builds its points
        {"00463E", kMessageEditor, "255|SMS|SMS|"},
        {"003853", TESTOL[53], "0|||", 2},  // outside technician mode: warned while loading, then once more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(h, QStringLiteral("0020"));  // the module with settings goes into the buffer
        ASSERT_EQ(store::NOME_MODULO, QStringLiteral("Cucina"));
        dialogs.clear();
        type(h, QString::fromLatin1(c.keys));
        ASSERT_EQ(dialogs.messages().size(), c.times);
        for (const auto& shown : dialogs.messages()) EXPECT_EQ(shown.prompt, c.message);
        if (c.message == kDali) {
            ASSERT_NE(Loaded<lighting::DALI>(), nullptr);
            EXPECT_EQ(Loaded<Form3>(), h) << "the home window is not left waiting for it";
            lighting::DALI* d = Loaded<lighting::DALI>();
            d->Unload();
            testsupport::processEvents();
        }
        EXPECT_EQ(testsupport::queryRows(
                      file, QStringLiteral("SELECT count(*) || '|' || coalesce(min(CASE WHEN campo = '1' THEN tipologia END), '') || '|' || "
                                           "coalesce(max(CASE WHEN 0 + campo = (SELECT max(0 + campo) FROM nick n WHERE n.codice = ?) "
                                           "THEN tipologia END), '') || '|' || coalesce(min(CASE WHEN campo = '1' THEN Ris END), '') "
                                           "FROM nick WHERE codice = ?"),
                      {QString::fromLatin1(c.keys), QString::fromLatin1(c.keys)}),
                  QStringList{QString::fromLatin1(c.points)});
        if (c.message != added && c.message != kEditor) continue;
        EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT coalesce(nome, '') || '|' || coalesce(SET1, '') || '|' || "
                                                              "coalesce(SET2, '') || '|' || coalesce(MODO2, '') || '|' || "
                                                              "coalesce(SIC, '') || '|' || coalesce(MODO5, '') FROM attive WHERE Codice = ?"),
                                         {QString::fromLatin1(c.keys)}),
                  QStringList{c.message == kEditor ? "Modulo|||||" : "|||||"});
        EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM logiche_HW WHERE Codice = ?"), {QString::fromLatin1(c.keys)}),
                  QStringList{"0"});
    }
}

// The opening other windows ask for (the bus scan, a point picked from the bus): it returns,
// and the home window stays, whatever happened.
TEST_F(HomeWindow, OpeningAModuleForAnotherWindowAddsANewOneAndReturns) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    const QString file = store::DB_PROGETTO.path();
    struct Case {
        const char* code;
        QStringList messages;
        int points;  // rows of the code in the file afterwards
    };
    const Case cases[] = {
        {"003034", {TESTOL[52]}, 0},             // a radio module needs a radio interface first
        {"00404A", {kEditor}, 16},               // the radio interface
        {"003034", {kEditor}, 8},                // now the radio module goes in
        {"003034", {kEditor}, 8},                // and is not added twice
        {"00504E", {}, 0},  // the DALI window, not waited for
        {"006053", {TESTOL[53], TESTOL[53]}, 0},  // warned while loading, then once more
        {"007011", {kEditor}, 32},                 // an earlier warning does not stop the next opening
        {"007016", {TESTOL[51]}, 0},               // its number is another type's in the project
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.clear();
        // What another window handed over last: an opening refused leaves it as it was.
        store::MODULO_CORRENTE = QStringLiteral("00FF12");
        store::TIPO_MODULO = QStringLiteral("12");
        const QString code = QString::fromLatin1(c.code);
        shell::TIPO_MODULO_SCELTO = code.mid(4, 2);
        h->APRI_FORM(code);
        if (c.messages == QStringList{TESTOL[51]} || c.messages == QStringList{TESTOL[52]}) {  // refused before any editor
            EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("00FF12"));
            EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("12"));
        }
        EXPECT_EQ(Loaded<lighting::DALI>() != nullptr, shell::TIPO_MODULO_SCELTO == QLatin1String("4E"));
        if (auto* d = Loaded<lighting::DALI>()) d->Unload();
        QStringList shown;
        for (const auto& m : dialogs.messages()) shown << m.prompt;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT count(*) FROM nick WHERE codice = ?"), {QString::fromLatin1(c.code)}),
                  QStringList{QString::number(c.points)});
        EXPECT_EQ(Loaded<Form3>(), h);
    }
    EXPECT_EQ(shell::INTESTAZIONE_FINESTRA, caption(3)) << "the modules added are listed (the gateway waits for its window to save it)";
}

// Each handler of the home window that waits (a message box, the modal preferences, the wait for
// a module editor), with the window unloaded during the wait: the handler ends there, and the
// window is released once it is over.
TEST_F(HomeWindow, HandlersEndQuietlyWhenTheWindowIsUnloadedDuringTheirWait) {
    auto closeHome = [] { platform::Unload<Form3>(); };
    auto low = [] { return QStringList{store::TESTO_EXTRA(store::EXTRA_NUMERO_BASSO)}; };
    auto editor = [] { return QStringList{kEditor}; };
    struct Case {
        const char* what;
        std::function<void(Form3*)> act;
        std::function<QStringList()> messages;  // read after the act: the texts depend on the language loaded
        bool editorReturns = false;  // the module editor, saved after the home window was closed, shows a new one
    };
    const Case cases[] = {
        {"a typed number refused",
         [&](Form3* h) {
             dialogs.whileShown(closeHome);
             type(h, QStringLiteral("001311"));
         },
         low},
        {"a new module added by the opening timer",
         [&](Form3* h) {
             dialogs.whileShown(closeHome);
             type(h, QStringLiteral("001411"));
         },
         editor, true},
        {"a module of another type refused by the opening timer",
         [&](Form3* h) {
             type(h, QStringLiteral("001411"));
             dialogs.clear();
             dialogs.whileShown(closeHome);
             type(h, QStringLiteral("001412"));
         },
         [] { return QStringList{TESTOL[51]}; }},
        {"the preferences shown modally",
         [&](Form3* h) {
             shell::setPopupDriver([&](shell::HELP& p) {
                 testsupport::duringModalWait(closeHome);
                 p.Unload();
             });
             QTest::mouseClick(h->control(QStringLiteral("Label1(5)")), Qt::LeftButton);
         },
         [] { return QStringList{}; }},
        {"an opening for another window waiting for the module editor",
         [&](Form3* h) {
             dialogs.whileShown(closeHome);
             store::MODULO_CORRENTE = QStringLiteral("001411");
             shell::TIPO_MODULO_SCELTO = QStringLiteral("11");
             h->APRI_FORM(store::MODULO_CORRENTE);
         },
         editor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        Form3* h = newProject();
        ASSERT_NE(h, nullptr);
        QPointer<Form3> p = h;
        c.act(h);
        dialogs.whileShown({});
        shell::setPopupDriver({});
        QStringList shown;
        for (const auto& m : dialogs.messages()) shown << m.prompt;
        EXPECT_EQ(shown, c.messages());
        if (c.editorReturns)
            EXPECT_NE(Loaded<Form3>(), nullptr);
        else
            EXPECT_EQ(Loaded<Form3>(), nullptr);
        testsupport::processEvents();
        EXPECT_TRUE(p.isNull()) << "released once its handler is over";
        dialogs.clear();
    }
}

TEST_F(HomeWindow, TechnicianModeTakesAnyCheckCodeAndANinthKeyIsRefused) {
    qputenv("YRMA_TECNICO", "1");
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    h->Image3_Click();
    testsupport::typeText(box(h), QStringLiteral("0051110"));
    EXPECT_EQ(box(h)->text(), QStringLiteral("0051110"));
    box(h)->setText(QStringLiteral("00511100"));  // as if the eighth key came just before the opening
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "any pair passes";
    testsupport::typeText(box(h), QStringLiteral("7"));
    QTest::keyClick(box(h), Qt::Key_Backspace);
    EXPECT_EQ(box(h)->text(), QStringLiteral("00511100")) << "a ninth key is refused, Backspace included";
    QTest::qWait(250);
    EXPECT_TRUE(box(h)->text().isEmpty()) << "emptied after the opening";
}

TEST_F(HomeWindow, ModulesOfTheProjectAreFoundByCodeNumberAndPointName) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    module(1, QStringLiteral("002011"), QStringLiteral("Cucina"));
    module(2, QStringLiteral("003034"), QStringLiteral("Radio"), QStringLiteral("B7"));
    module(3, QStringLiteral("0040FF"), QString());
    point(1, QStringLiteral("002011"), 9, QStringLiteral("RELE"), QStringLiteral("Lampadario"));
    point(2, QStringLiteral("003034"), 1, QStringLiteral("INPUT"), QStringLiteral("Telecomando"));
    point(3, QStringLiteral("0040FF"), 1, QString(), QString());
    h->Form_Activate();  // as when the window becomes active again
    EXPECT_EQ(h->windowTitle(), QStringLiteral("WINDOW 3       ") + caption(3));
    auto* combo1 = h->control<QComboBox>(QStringLiteral("Combo1"));
    auto* combo2 = h->control<QComboBox>(QStringLiteral("Combo2"));
    auto* combo4 = h->control<QComboBox>(QStringLiteral("Combo4"));
    EXPECT_EQ(combo1->count(), 3);
    EXPECT_EQ(combo1->currentIndex(), -1) << "nothing chosen by the filling";
    EXPECT_EQ(combo4->count(), 1);

    // Four characters of an existing module number open it at once.
    h->Image3_Click();
    type(h, QStringLiteral("0020"));
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("002011"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, kEditor);
    EXPECT_TRUE(box(h)->text().isEmpty());
    // A number no module has waits for the type.
    dialogs.clear();
    type(h, QStringLiteral("0021"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(box(h)->text(), QStringLiteral("0021"));
    box(h)->clear();
    // The number of another module's type is refused; a deleted module's number is free again.
    type(h, QStringLiteral("002012"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[51]);
    dialogs.clear();
    type(h, QStringLiteral("004011"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, kEditor);
    EXPECT_EQ(h->windowTitle(), QStringLiteral("WINDOW 3       ") + caption(4));

    // By point name: a heading opens nothing, a point line opens its module.
    dialogs.clear();
    QTest::mouseClick(h->control(QStringLiteral("Label1(2)")), Qt::LeftButton);
    EXPECT_TRUE(h->control(QStringLiteral("Frame3"))->isVisible());
    EXPECT_FALSE(h->control(QStringLiteral("Frame2"))->isVisible());
    ASSERT_EQ(combo2->count(), 4);
    EXPECT_TRUE(combo2->itemText(0).endsWith(QStringLiteral("---------INPUT--------")));
    combo2->setCurrentIndex(0);
    h->Combo2_Click();
    EXPECT_EQ(combo2->currentIndex(), -1);
    QTest::qWait(250);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    combo2->setCurrentIndex(3);
    EXPECT_EQ(combo2->currentText(), QStringLiteral("002011/9   Lampadario"));
    h->Combo2_Click();
    QTest::qWait(250);
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("002011"));
    EXPECT_EQ(shell::TIPO_MODULO_SCELTO, QStringLiteral("11"));
    EXPECT_EQ(dialogs.messages().size(), 1);

    // A radio module needs a radio interface in the project, from the lists too.
    dialogs.clear();
    combo4->setCurrentIndex(0);
    h->Combo4_Click();
    QTest::qWait(250);
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("002011")) << "nothing opened: the shared code stays";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[52]);
    EXPECT_EQ(store::APERTURA_CONSENTITA, QStringLiteral("NO"));
    EXPECT_EQ(Loaded<Form3>(), h) << "the home window stays";

    // The search panel closes with its icon; the list by code widens when it drops down.
    combo1->showPopup();
    EXPECT_EQ(combo1->width(), platform::tw(7000));
    combo1->hidePopup();
    h->Image14_Click();
    EXPECT_FALSE(h->control(QStringLiteral("Frame3"))->isVisible());
}

TEST_F(HomeWindow, PreferencesPanelEditsAndWritesTheProjectsPreferences) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    h->Move(1000, 500);
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE preferenze SET parametro = ?, valore = ? WHERE ID = 1"),
                               {QStringLiteral("Zona"), QString()});
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE preferenze SET parametro = ?, valore = ? WHERE ID = 3"),
                               {QStringLiteral("192.168.1.20"), QStringLiteral("SI")});
    bool sawPanel = false;
    store::LEGGI_PREFERENZE();
    const QString hiddenFlag = store::PREFERENZE_ARRAY[6][1];
    shell::setPopupDriver([&](shell::HELP& p) {
        sawPanel = true;
        EXPECT_NEAR(p.Left(), h->Left() + 5000, 15);
        EXPECT_NEAR(p.Top(), h->Top() + 3800, 15);
        EXPECT_EQ(p.width(), platform::tw(7284 + 60));
        EXPECT_EQ(p.control<QLabel>(QStringLiteral("Label10(0)"))->text(), QStringLiteral("Nome dei clonati"));
        EXPECT_EQ(p.control<QLabel>(QStringLiteral("Label10(3)"))->text(), QStringLiteral("Porta"));
        EXPECT_FALSE(p.control(QStringLiteral("Text3(1)"))->isVisible()) << "automatic numbering has no value";
        EXPECT_FALSE(p.control(QStringLiteral("Shape2(4)"))->isVisible());
        EXPECT_EQ(p.control<QLineEdit>(QStringLiteral("Text3(0)"))->text(), QStringLiteral("Zona"));
        EXPECT_EQ(p.control<QLineEdit>(QStringLiteral("Text3(2)"))->text(), QStringLiteral("192.168.1.20"));
        // An empty flag shows "no" and becomes "SI" at the first toggle.
        EXPECT_TRUE(p.control(QStringLiteral("Image8(0)"))->isVisible());
        QTest::mouseClick(p.control(QStringLiteral("Image8(0)")), Qt::LeftButton);
        EXPECT_TRUE(p.control(QStringLiteral("Image7(0)"))->isVisible());
        // A press on the panel within a row's toggle band flips it; below the band nothing.
        QWidget* shape1 = p.control(QStringLiteral("Shape2(1)"));
        const double t = platform::toTwips(shape1->y());
        p.Frame4_MouseDown(Qt::LeftButton, t + 100);
        EXPECT_EQ(store::PREFERENZE_ARRAY[1][1], QStringLiteral("SI"));
        p.Frame4_MouseDown(Qt::LeftButton, t + 300);
        EXPECT_EQ(store::PREFERENZE_ARRAY[1][1], QStringLiteral("SI"));
        p.Frame4_MouseDown(Qt::LeftButton, platform::toTwips(p.control(QStringLiteral("Shape2(6)"))->y()) + 100);
        EXPECT_EQ(store::PREFERENZE_ARRAY[6][1], hiddenFlag) << "a hidden row does not toggle";
        auto* address = p.control<QLineEdit>(QStringLiteral("Text3(2)"));
        address->clear();
        testsupport::typeText(p.control(QStringLiteral("Text3(3)")), QStringLiteral("5000"));
        QTest::mouseClick(p.control(QStringLiteral("Image2")), Qt::LeftButton);
    });
    QTest::mouseClick(h->control(QStringLiteral("Label1(5)")), Qt::LeftButton);
    EXPECT_TRUE(sawPanel);
    EXPECT_EQ(Loaded<shell::HELP>(), nullptr);
    EXPECT_TRUE(shell::MODO_POPUP.isEmpty());
    const QString file = store::DB_PROGETTO.path();
    EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT parametro || '|' || coalesce(valore, '') FROM preferenze WHERE ID <= 4 ORDER BY ID")),
              (QStringList{"Zona|SI", "|SI", "|SI", "5000|False"}));
}

TEST_F(HomeWindow, ScaledOncePerLoadAtItsFirstActivation) {
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    shell::ADATTA_SCHERMO = -1;
    shell::PERCENTUALE_LARGHEZZA = shell::PERCENTUALE_ALTEZZA = 50;
    shell::LARGHEZZA_RIFERIMENTO = 11450;
    shell::ALTEZZA_RIFERIMENTO = 6000;
    QWidget* icon = h->control(QStringLiteral("Image6"));
    const int design = icon->x();
    h->Form_Activate();
    EXPECT_EQ(h->width(), platform::tw(11450));
    EXPECT_NEAR(icon->x(), design / 2, 1);
    h->Form_Activate();
    EXPECT_NEAR(icon->x(), design / 2, 1) << "only once per load";
}

TEST_F(HomeWindow, BackToTheStartWindowWhereTheHomeWindowWasAndInItsLanguage) {
    shell::Form1* start = Load<shell::Form1>();
    start->show();
    QTest::mouseClick(start->control(QStringLiteral("Image3(4)")), Qt::LeftButton);  // French
    Form3* h = newProject();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->control<QLabel>(QStringLiteral("Label1(6)"))->text(), TESTOL[28]);
    h->Move(2400, 1200);
    testsupport::processEvents();
    h->Timer3_Timer();
    EXPECT_NEAR(store::POSIZIONE_SINISTRA, 2400, 15);
    QTest::mouseClick(h->control(QStringLiteral("Label1(6)")), Qt::LeftButton);
    testsupport::processEvents();
    EXPECT_EQ(Loaded<Form3>(), nullptr);
    EXPECT_EQ(store::PROGETTO_CHIUSO, QStringLiteral("SI"));
    shell::Form1* again = Loaded<shell::Form1>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_NEAR(again->Left(), 2400, 15);
    EXPECT_NEAR(again->Top(), 1200, 15);
    EXPECT_EQ(store::LINGUA, QStringLiteral("FRA"));
    EXPECT_TRUE(store::DB_PROGETTO.isOpen()) << "the project stays open";
}

} // namespace
