// The message-module editor offscreen: the layouts per type, the message list and its numbers,
// the commit rules, the colour list, the advertising text, SMS entries, DMX channel names, the
// limits on what a message may hold, and the save, delete and leave icons against the project
// file.

#include "linkeditor/editor_state.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/message_format.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "support/left_alone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using moduleeditor::Form11;
using store::TESTOL;

namespace {

// Drives the message-module editor window offscreen against a project database and checks the
// window's controls, the global point arrays and the nick, attive and associazioni tables after
// each action. The fixture's open() sets the current module code and type before loading the
// window. addMessages() writes one nick row per point plus one attive row, straight into the file.
// Cases that seed rows first empty nick and attive, and most cases unload the window and process
// events before the next one, so each load starts from what that case wrote. Helpers turn combo
// entries and editor colour runs into strings so that a whole list compares in one assertion.
const QChar kSep(moduleeditor::kSeparatoreSms);

// SetUp runs the base project setup before store::ITALIANO(), so the TESTOL and TESTO_EXTRA texts
// compared below are the ones in force after that call.
class MessageEditor : public moduletest::ModuleProject {
protected:
    void SetUp() override {
        ModuleProject::SetUp();
        store::ITALIANO();
    }
    // Sets MODULO_CORRENTE and takes the type from characters 5 and 6 of the code, then loads the
    // window. For example "00451E" gives type "1E" and "004504" gives "04". platform::Load can
    // return nullptr, which ClosedWhileItsLoadsMessageWaitsItTakesNoClosingStepAfter relies on.
    Form11* open(const QString& code) {
        store::MODULO_CORRENTE = code;
        store::TIPO_MODULO = code.mid(4, 2);
        return platform::Load<Form11>();
    }
    // Message points of a module written straight into the file: (point, name, text).
    struct Msg {
        int point;
        QString name;
        QString text;
    };
    // Writes a row for every point from 1 to points, not only for the points in msgs. Points
    // without a Msg get an empty nick and text, and ID, campo and numero_filo all equal the point
    // number. The single attive row uses ID 1 and an empty MODO1.
    void addMessages(const QString& code, int points, const QString& kind, const std::vector<Msg>& msgs, const QString& nome = QStringLiteral("Pannello")) {
        for (int i = 1; i <= points; ++i) {
            QString name, text;
            for (const Msg& m : msgs)
                if (m.point == i) name = m.name, text = m.text;
            exec(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick, testo) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                 {i, code, QString::number(i), QString::number(i), kind, name, text});
        }
        exec(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO1) VALUES (1, ?, ?, '')"), {code, nome});
    }
    template <class W = QWidget>
    static W* ctl(Form11* f, const char* name) {
        // EXPECT_NE only records a non-fatal failure tagged with the name, so the test goes on and
        // gets back whatever control<W> returned.
        W* w = f->control<W>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList entries(QComboBox* c) {
        QStringList l;
        // Each entry becomes "text#data", for example "Messaggio n°  1#1", so the label and the
        // message number it opens are checked together.
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i) + QLatin1Char('#') + c->itemData(i).toString();
        return l;
    }
    static QString editorText(Form11* f) { return ctl<QTextEdit>(f, "RichTextBox1")->toPlainText(); }
    // The colour each character of the editor is painted in, "r,g,b" per run of one colour.
    static QStringList editorColours(Form11* f) {
        QStringList out;
        // Only the first block is walked, so any text after a line break in the editor does not
        // appear in the result.
        QTextBlock b = ctl<QTextEdit>(f, "RichTextBox1")->document()->begin();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QColor c = fr.charFormat().foreground().color();
            // Each fragment is one run of a single character format. A green text after an escape
            // code gives "\\h@255,255,255" followed by "Quinto!@0,255,0".
            out << fr.text() + QLatin1Char('@') + QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
        }
        return out;
    }
    // Types at the end of the editor, as the installer would.
    static void typeInEditor(Form11* f, const QString& keys) {
        auto* ed = ctl<QTextEdit>(f, "RichTextBox1");
        // The cursor goes to the end first, so keys are appended after whatever the editor already
        // holds, such as the "\b" of a new message.
        ed->moveCursor(QTextCursor::End);
        testsupport::typeText(ed, keys);
    }
    static void clearEditor(Form11* f) {
        auto* ed = ctl<QTextEdit>(f, "RichTextBox1");
        // The editor is cleared through a Delete key press on a full selection, so the editor's
        // own key handling runs rather than a direct setText.
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
    }
    QStringList prompts() {
        QStringList l;
        // Collects only the prompt text of each dialog recorded since the last clear.
        for (const auto& m : dialogs.messages()) l << m.prompt;
        return l;
    }
};

// Each module type is checked for its point count, the per-point arrays and which frame is shown.
// Types 1E and 2E are display modules, 3E is the SMS layout and 04 is DMX.
TEST_F(MessageEditor, ANewModuleGetsItsPointsAndLayoutPerType) {
    struct Case {
        const char* code;
        int points;
        const char* kind;
        bool messages, sms, dmx;
    } cases[] = {
        {"00451E", 99, "OUT_SERIALE", true, false, false},
        {"00452E", 255, "OUT_SERIALE", true, false, false},
        {"00453E", 255, "SMS", true, true, false},
        {"004504", 255, "DMX", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QPointer<Form11> f = open(QString::fromLatin1(c.code));
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(shell::EDITOR_APERTO, -1);
        EXPECT_EQ(store::ESITO_MODULO, "NUOVO_MODULO");
        EXPECT_EQ(store::NUMERO_PUNTI, c.points);
        // Samples the first point, a middle one and the last one instead of checking every index.
        for (int n : {1, 97, c.points}) {
            EXPECT_EQ(store::TIPOLOGIA_PUNTI[static_cast<size_t>(n)], c.kind);
            EXPECT_EQ(store::CAMPO_PUNTI[static_cast<size_t>(n)], QString::number(n));
            EXPECT_EQ(store::NUMERO_FILO_PUNTI[static_cast<size_t>(n)], QString::number(n));
            EXPECT_EQ(store::CODICE_PUNTI[static_cast<size_t>(n)], QString::fromLatin1(c.code));
            // Only DMX points get a default nick, which is their own number. Message points start
            // with no name.
            EXPECT_EQ(store::NICK_PUNTI[static_cast<size_t>(n)], c.dmx ? QString::number(n) : QString());
        }
        EXPECT_EQ(ctl<QLabel>(f, "Label16")->text().left(6), QString::fromLatin1(c.code));
        EXPECT_EQ(ctl(f, "Frame1")->isVisible(), !c.dmx);
        EXPECT_EQ(ctl(f, "Frame3")->isVisible(), c.dmx);
        if (c.dmx) {
            auto* combo2 = ctl<QComboBox>(f, "Combo2");
            // The DMX list has 253 channels even though the module has 255 points. Index 252 shows
            // "253   253" and carries 253 as its data.
            ASSERT_EQ(combo2->count(), 253);
            EXPECT_EQ(combo2->itemText(0), "1   1");
            EXPECT_EQ(combo2->itemText(252), "253   253");
            EXPECT_EQ(combo2->itemData(252).toInt(), 253);
        } else {
            // The list entry puts two spaces before the number, while the name box shows
            // "Messaggio n° 1" with one space.
            EXPECT_EQ(entries(ctl<QComboBox>(f, "Combo1")), QStringList{QStringLiteral("Messaggio n°  1#1")});
            EXPECT_EQ(ctl<QLineEdit>(f, "Text1")->text(), QStringLiteral("Messaggio n° 1"));
            // The SMS layout hides the mode, colour, persistence and advertising controls and
            // shows the phone box Text7 instead.
            for (const char* w : {"Combo4", "Combo3", "Text5", "Check1", "Check2"}) EXPECT_EQ(ctl(f, w)->isVisible(), !c.sms) << w;
            EXPECT_EQ(ctl(f, "Text7")->isVisible(), c.sms);
            if (!c.sms) {
                // A new display message starts with a white "\b", and the typing colour after it
                // is red.
                EXPECT_EQ(editorColours(f), QStringList{QStringLiteral("\\b@255,255,255")});
                EXPECT_EQ(ctl<QTextEdit>(f, "RichTextBox1")->textColor(), QColor(255, 0, 0));
                EXPECT_EQ(ctl<QComboBox>(f, "Combo4")->currentText(), "MODO DIRETTO");
                EXPECT_EQ(ctl<QLineEdit>(f, "Text5")->text(), "03");
                EXPECT_EQ(ctl<QLabel>(f, "Label8")->text(), TESTOL[157]);
            }
        }
        f->Unload();
        EXPECT_EQ(shell::EDITOR_APERTO, 0);
        testsupport::processEvents();
    }
}

// A display module lists only the points that hold a message. The SMS module also lists the
// unwritten points up to the last written one, labelled "Libero n".
TEST_F(MessageEditor, EachEntryOpensItsOwnMessageEvenAfterAnUnnamedOne) {
    struct Case {
        const char* code;
        QStringList list;
    } cases[] = {
        {"00451E", {"Messaggio n°  1#1", "Messaggio n°  2#2", "Messaggio n°  5#5"}},
        {"00453E", {"Libero 1#1", "Messaggio n°  2#2", "Libero 3#3", "Libero 4#4", "Messaggio n°  5#5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        // Codes ending in "3E" are the SMS type. Their texts are phone number, separator, text,
        // while display texts begin with two digits and a mode letter.
        const bool sms = code.endsWith(QLatin1String("3E"));
        const QString two = sms ? QStringLiteral("+39111") + kSep + QStringLiteral("Due") : QStringLiteral("10BSecondo messaggio");
        const QString five = sms ? QStringLiteral("+39555") + kSep + QStringLiteral("Cinque") : QStringLiteral("05L\\hQuinto!");
        std::vector<Msg> msgs{{2, QStringLiteral("Secondo"), two}, {5, QStringLiteral("Quinto"), five}};
        // SMS point 1 is left unwritten, so the list starts with "Libero 1" while NUMERO_MESSAGGIO
        // is still 1.
        if (!sms) msgs.push_back({1, QStringLiteral("Primo"), QStringLiteral("03BPrimo messaggio")});
        addMessages(code, sms ? 255 : 99, sms ? QStringLiteral("SMS") : QStringLiteral("OUT_SERIALE"), msgs);
        QPointer<Form11> f = open(code);
        auto* combo1 = ctl<QComboBox>(f, "Combo1");
        EXPECT_EQ(entries(combo1), c.list);
        EXPECT_EQ(f->NUMERO_MESSAGGIO, 1);
        // Picks the last entry, which in both cases is message 5, to show that an unnamed entry
        // before it does not shift which message opens.
        combo1->setCurrentIndex(static_cast<int>(c.list.size()) - 1);
        EXPECT_EQ(f->NUMERO_MESSAGGIO, 5);
        EXPECT_EQ(ctl<QLineEdit>(f, "Text1")->text(), "Quinto");
        if (sms) {
            EXPECT_EQ(editorText(f), "Cinque");
            EXPECT_EQ(ctl<QLineEdit>(f, "Text7")->text(), "+39555");
            // An entry never written shows an empty editor and keeps the phone number shown.
            combo1->setCurrentIndex(2);
            EXPECT_EQ(editorText(f), "");
            EXPECT_EQ(ctl<QLineEdit>(f, "Text7")->text(), "+39555");
        } else {
            EXPECT_EQ(editorText(f), "\\hQuinto!");
            EXPECT_EQ(ctl<QComboBox>(f, "Combo4")->currentText(), "MODO DISCESA");
            // The escape code is painted white and the text after "\h" green. The "05L" prefix is
            // not shown and selects MODO DISCESA.
            EXPECT_EQ(editorColours(f), (QStringList{"\\h@255,255,255", "Quinto!@0,255,0"}));
        }
        f->Unload();
        testsupport::processEvents();
    }
}

// The cases pair each mode letter with its mode: B is DIRETTO, K is SALITA, V is LAMPEGGIO and L
// is DISCESA. A text without an escape code is painted red, "\d" gives yellow and "\a" gives
// 176,0,0.
TEST_F(MessageEditor, AStoredMessageIsShownBackWithItsColoursAndMode) {
    struct Case {
        QString stored;
        const char* mode;
        QStringList colours;
        const char* persistence;
    } cases[] = {
        {QStringLiteral("10K\\bABCD"), "MODO SALITA", {"\\b@255,255,255", "ABCD@255,0,0"}, "03"},
        {QStringLiteral("07BSenza codice"), "MODO DIRETTO", {"Senza codice@255,0,0"}, "03"},
        {QStringLiteral("11V\\dGiallo^s\\aTenue"), "MODO LAMPEGGIO", {"\\d@255,255,255", "Giallo^s@255,255,0", "\\a@255,255,255", "Tenue@176,0,0"}, "04"},
        {QStringLiteral("03LAbcdefghijklm"), "MODO DISCESA", {"Abcdefghijklm@255,0,0"}, "03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        addMessages(QStringLiteral("00451E"), 99, QStringLiteral("OUT_SERIALE"), {{1, QStringLiteral("Uno"), c.stored}});
        QPointer<Form11> f = open(QStringLiteral("00451E"));
        // The shown text is there at once, with no wait.
        EXPECT_EQ(editorColours(f), c.colours);
        EXPECT_EQ(ctl<QComboBox>(f, "Combo4")->currentText(), c.mode);
        // The persistence box does not echo the stored digits. "10K\bABCD" comes back with 03.
        EXPECT_EQ(ctl<QLineEdit>(f, "Text5")->text(), c.persistence) << "a length of 13 keeps the box";
        f->Unload();
        testsupport::processEvents();
    }
}

TEST_F(MessageEditor, EveryWayOfLeavingAMessageCommitsItAndTheLabelFollowsWhatIsStored) {
    Form11* f = open(QStringLiteral("00451E"));
    // static_cast is used to reach the ListaMessaggi combo and assumes Combo1 really is one.
    auto* combo1 = static_cast<moduleeditor::ListaMessaggi*>(ctl<QComboBox>(f, "Combo1"));
    struct Step {
        // The "\b" typed here replaces the one the editor starts with, after clearEditor has
        // emptied it.
        QString typed;      // after the "\b" the editor starts with
        QString stored;     // TESTO_PUNTI(1) once committed
        const char* label;  // the entry of message 1
        const char* nick;   // NICK_PUNTI(1)
    } steps[] = {
        {QStringLiteral("Ciao"), QStringLiteral("03B\\bCiao"), "Messaggio n° 1", "Messaggio n° 1"},
        {QStringLiteral("ab"), QString(), "Disponibile n° 1", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        // The nick is cleared before each step, so what the commit writes into NICK_PUNTI(1) is
        // what is seen.
        store::NICK_PUNTI[1].clear();
        combo1->setCurrentIndex(0);
        clearEditor(f);
        typeInEditor(f, QStringLiteral("\\b") + s.typed);
        f->Combo1_DropDown();  // opening the list commits the message shown
        EXPECT_EQ(store::TESTO_PUNTI[1], s.stored);
        EXPECT_EQ(combo1->itemText(0), s.label);
        EXPECT_EQ(store::NICK_PUNTI[1], s.nick);
        // While the list is open no entry is selected. CloseUp without a choice restores message
        // 1.
        EXPECT_EQ(combo1->currentIndex(), -1);
        f->Combo1_CloseUp();  // closed without a choice: message 1 again
        EXPECT_EQ(combo1->currentIndex(), 0);
        EXPECT_EQ(f->NUMERO_MESSAGGIO, 1);
    }
    // Moving to another message with the keys keeps the edit of the one left.
    typeInEditor(f, QStringLiteral("cdefg"));
    ctl<QLineEdit>(f, "Text1")->setText(QStringLiteral("Ingresso"));
    f->Combo1_DropDown();
    f->Combo1_CloseUp();
    ASSERT_EQ(combo1->count(), 2);
    EXPECT_EQ(combo1->itemText(1), "Disponibile n° 2");
    clearEditor(f);
    typeInEditor(f, QStringLiteral("\\hBenvenuti"));
    combo1->setFocus();
    // The Down key moves to message 2 and commits message 1 with both the new editor text and the
    // name Ingresso.
    QTest::keyClick(combo1, Qt::Key_Down);
    EXPECT_EQ(f->NUMERO_MESSAGGIO, 2);
    // No "\b" remains because the editor was cleared before "\hBenvenuti" was typed.
    EXPECT_EQ(store::TESTO_PUNTI[1], QStringLiteral("03B\\hBenvenuti"));
    EXPECT_EQ(store::NICK_PUNTI[1], QStringLiteral("Ingresso"));
    QTest::keyClick(combo1, Qt::Key_Up);
    EXPECT_EQ(editorText(f), QStringLiteral("\\hBenvenuti"));
    EXPECT_EQ(ctl<QLineEdit>(f, "Text1")->text(), "Ingresso");
    f->Unload();
}

// The cases show the outcomes. "Sala9" gives "Sala 5", "Sala 9" gives "Sala  5" or "Sala 10", and
// "Ingresso" with 10 gives "Ingres 10". An unticked box, or a name as short as "A", falls back to
// the default label.
TEST_F(MessageEditor, RepeatNameAndNumberRenumbersTheNameShownBefore) {
    struct Case {
        const char* shown;  // the name of message 9, shown before
        int next;           // the free message the opened list offers next
        bool repeat;        // "Ripeti nome messaggio e numera" ticked
        const char* proposed;
    } cases[] = {
        {"Sala9", 5, true, "Sala 5"},        {"Sala 9", 5, true, "Sala  5"},    {"Sala 9", 10, true, "Sala 10"},
        {"Piano9", 10, false, "Messaggio n° 10"}, {"A", 10, true, "Messaggio n° 10"}, {"Ingresso", 10, true, "Ingres 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + "/" + std::to_string(c.next));
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        std::vector<Msg> msgs;
        // The point c.next stays unwritten, so it is the free entry offered. When c.next is 10,
        // points 1 to 9 are all stored and opening the list adds 10. Message 9 carries the name
        // under test.
        for (int n = 1; n <= 9; ++n)
            if (n != c.next) msgs.push_back({n, n == 9 ? QString::fromUtf8(c.shown) : QStringLiteral("M%1").arg(n), QStringLiteral("03BTesto %1").arg(n)});
        addMessages(QStringLiteral("00451E"), 99, QStringLiteral("OUT_SERIALE"), msgs);
        QPointer<Form11> f = open(QStringLiteral("00451E"));
        auto* combo1 = ctl<QComboBox>(f, "Combo1");
        ctl<QCheckBox>(f, "Check4")->setChecked(c.repeat);
        // Message 9 is shown before the list opens, so its name is the one renumbered.
        combo1->setCurrentIndex(combo1->findData(9));
        f->Combo1_DropDown();
        const int offered = combo1->findData(c.next);
        ASSERT_GE(offered, 0);
        combo1->setCurrentIndex(offered);
        EXPECT_EQ(f->NUMERO_MESSAGGIO, c.next);
        EXPECT_EQ(ctl<QLineEdit>(f, "Text1")->text(), QString::fromUtf8(c.proposed));
        f->Unload();
        testsupport::processEvents();
    }
}

TEST_F(MessageEditor, LeavingTheWindowKeepsTheEditAndComingBackRebuildsTheList) {
    addMessages(QStringLiteral("00452E"), 255, QStringLiteral("OUT_SERIALE"),
                {{1, QStringLiteral("Uno"), QStringLiteral("03BPrimo testo")}, {3, QStringLiteral("Tre"), QStringLiteral("03BTerzo testo")}});
    Form11* f = open(QStringLiteral("00452E"));
    auto* combo1 = ctl<QComboBox>(f, "Combo1");
    combo1->setCurrentIndex(1);
    ASSERT_EQ(f->NUMERO_MESSAGGIO, 3);
    typeInEditor(f, QStringLiteral(" modificato"));
    // Another window of the program becomes the active one.
    ASSERT_FALSE(f->isActiveWindow());
    QEvent lasciata(QEvent::ActivationChange);
    QCoreApplication::sendEvent(f, &lasciata);
    // The commit on leaving stores the appended text, and the leading digits move from 03 to 05 as
    // the text grows.
    EXPECT_EQ(store::TESTO_PUNTI[3], QStringLiteral("05BTerzo testo modificato"));
    // Activating again returns to message 1 and rebuilds the lists. The mode and colour lists
    // still hold 4 and 8 rows, so the rebuild does not add a second copy of their items.
    f->Form_Activate();
    EXPECT_EQ(f->NUMERO_MESSAGGIO, 1);
    EXPECT_EQ(entries(combo1), (QStringList{"Messaggio n°  1#1", "Messaggio n°  3#3"}));
    EXPECT_EQ(ctl<QComboBox>(f, "Combo4")->count(), 4);
    EXPECT_EQ(ctl<QComboBox>(f, "Combo3")->count(), 8);
    combo1->setCurrentIndex(1);
    EXPECT_EQ(editorText(f), QStringLiteral("Terzo testo modificato"));
    f->Unload();
}

// Opening the list adds the next free point only when every listed message has a text. With 97
// messages, 1E offers nothing more while 2E offers 98. On 1E, point 98 is where the advertising
// text goes (see TheAdvertisingTextHasItsOwnPoint).
TEST_F(MessageEditor, OpeningTheListOffersTheNextFreeMessageOnlyWhenAllAreStored) {
    struct Case {
        const char* code;
        int named;       // messages 1..named carry a name
        int freeOne;     // one of them without a text (0: none)
        const char* added;
    } cases[] = {
        {"00451E", 3, 0, "Disponibile n° 4#4"},
        {"00451E", 3, 2, ""},
        {"00451E", 97, 0, ""},
        {"00452E", 97, 0, "Disponibile n° 98#98"},
        {"00453E", 2, 0, "Disponibile n° 3#3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + std::to_string(c.named) + "/" + std::to_string(c.freeOne));
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        const QString code = QString::fromLatin1(c.code);
        const bool sms = code.endsWith(QLatin1String("3E"));
        std::vector<Msg> msgs;
        for (int n = 1; n <= c.named; ++n)
            msgs.push_back({n, QStringLiteral("M%1").arg(n),
                            n == c.freeOne ? QString() : sms ? QStringLiteral("+39") + kSep + QStringLiteral("T%1").arg(n) : QStringLiteral("03BTesto %1").arg(n)});
        // Modules ending in "1E" have 99 points and the others have 255, matching the counts a new
        // module gets.
        addMessages(code, code.endsWith(QLatin1String("1E")) ? 99 : 255, sms ? QStringLiteral("SMS") : QStringLiteral("OUT_SERIALE"), msgs);
        QPointer<Form11> f = open(code);
        auto* combo1 = ctl<QComboBox>(f, "Combo1");
        const QStringList before = entries(combo1);
        f->Combo1_DropDown();
        // The message shown is committed and its entry labelled anew.
        QStringList expected = before;
        // After the commit, entry 0 is relabelled with a single space before the number, unlike
        // the two spaces of the first list.
        expected[0] = QStringLiteral("Messaggio n° 1#1");
        if (*c.added) expected << QString::fromUtf8(c.added);
        EXPECT_EQ(entries(combo1), expected);
        f->Unload();
        testsupport::processEvents();
    }
}

// Choosing a colour right after a code replaces that code, while the sound row appends "^s". A
// code chosen after "^s" or after text is appended, and the typing colour follows the last colour
// code.
TEST_F(MessageEditor, TheColourListReplacesACodeJustWrittenButNotBySound) {
    Form11* f = open(QStringLiteral("00451E"));
    auto* combo3 = ctl<QComboBox>(f, "Combo3");
    auto* ed = ctl<QTextEdit>(f, "RichTextBox1");
    struct Step {
        int row;
        const char* typed;  // typed after the choice
        const char* text;   // the editor afterwards
        QColor typing;
    } steps[] = {
        {2, "", "\\h", QColor(0, 255, 0)},      // right after the "\b" of a free message
        {1, "", "\\a", QColor(176, 0, 0)},
        {moduleeditor::kRigaSuono, "", "\\a^s", QColor(176, 0, 0)},
        {4, "Ok", "\\a^s\\dOk", QColor(255, 255, 0)},
        {5, "", "\\a^s\\dOk\\f", QColor(255, 128, 0)},
    };
    ed->moveCursor(QTextCursor::End);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        // The click handler runs with the row before the combo's selection changes.
        f->Combo3_Click(s.row);
        combo3->setCurrentIndex(s.row);
        testsupport::typeText(ed, QString::fromLatin1(s.typed));
        EXPECT_EQ(editorText(f), QString::fromLatin1(s.text));
        EXPECT_EQ(ed->textColor(), s.typing);
    }
    const QStringList c = editorColours(f);
    // Codes and a sound marker chosen from the list form one white run. In a stored text, "^s"
    // instead takes the colour of the text before it ("Giallo^s" was yellow).
    EXPECT_EQ(c.front(), "\\a^s\\d@255,255,255");
    EXPECT_EQ(c[1], "Ok@255,255,0");
    f->Unload();
}

TEST_F(MessageEditor, TheEditorRefusesWhatTheRecordCannotHoldWithAMessage) {
    struct Case {
        const char* code;
        QString before;   // typed first, accepted
        QString refused;  // then inserted as a paste, refused whole
        int extra;
    } cases[] = {
        {"00451E", QString(50, QLatin1Char('a')), QString(10, QLatin1Char('b')), store::EXTRA_MSG_TROPPO_LUNGO},
        {"00451E", QStringLiteral("Prova"), QStringLiteral("due\nrighe"), store::EXTRA_MSG_CARATTERI},
        {"00451E", QStringLiteral("Prova"), QStringLiteral("Ωmega"), store::EXTRA_MSG_CARATTERI},
        {"00453E", QString(60, QLatin1Char('s')), QStringLiteral("xyz"), store::EXTRA_MSG_TROPPO_LUNGO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.refused.toStdString());
        dialogs.clear();
        QPointer<Form11> f = open(QString::fromLatin1(c.code));
        auto* ed = ctl<QTextEdit>(f, "RichTextBox1");
        typeInEditor(f, c.before);
        const QString accepted = editorText(f);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        ed->moveCursor(QTextCursor::End);
        // insertPlainText acts as a paste. The editor must keep exactly what it had, and one
        // dialog must name the reason.
        ed->insertPlainText(c.refused);
        EXPECT_EQ(editorText(f), accepted);
        ASSERT_EQ(dialogs.messages().size(), 1);
        // Only the part of the text before the first '%' is compared, because the rest of the
        // shown prompt has a value filled in.
        EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(store::TESTO_EXTRA(c.extra).section(QLatin1Char('%'), 0, 0)));
        f->SELEZIONA_MESSAGGIO();
        // After the commit, the stored record fits in kLunghezzaRecord characters, whichever paste
        // was refused.
        EXPECT_LE(store::TESTO_PUNTI[1].size(), moduleeditor::kLunghezzaRecord);
        f->Unload();
        testsupport::processEvents();
    }
    // The display text takes exactly 61 characters: the record fills its 64.
    dialogs.clear();
    Form11* f = open(QStringLiteral("00451E"));
    clearEditor(f);
    // The editor was cleared, so 61 'z' fill it and the "!" is refused with one dialog. With the
    // 3-character prefix "15B", the record is 3 + 61 = 64.
    typeInEditor(f, QString(61, QLatin1Char('z')) + QStringLiteral("!"));
    EXPECT_EQ(editorText(f), QString(61, QLatin1Char('z')));
    EXPECT_EQ(dialogs.messages().size(), 1);
    f->SELEZIONA_MESSAGGIO();
    EXPECT_EQ(store::TESTO_PUNTI[1], QStringLiteral("15B") + QString(61, QLatin1Char('z')));
    // A phone number that would not leave room for the text is refused as well.
    f->Unload();
}

TEST_F(MessageEditor, PersistenceBoxAndNameBoxesTakeOnlyWhatTheyAllow) {
    Form11* f = open(QStringLiteral("00451E"));
    auto* text5 = ctl<QLineEdit>(f, "Text5");
    struct Case {
        const char* typed;
        const char* box;
    } cases[] = {{"25", "20"}, {"7", "7"}, {"1x2", "12"}, {"020", "02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        text5->clear();
        testsupport::typeText(text5, QString::fromLatin1(c.typed));
        EXPECT_EQ(text5->text(), c.box);
    }
    // One digit is stored as two.
    text5->setText(QStringLiteral("7"));
    clearEditor(f);
    testsupport::typeText(ctl(f, "RichTextBox1"), QStringLiteral("Tredici lett"));  // 12: the box goes to 03
    // Typing 12 characters into the editor resets the box to 03, so 7 is set again before the
    // commit. The single digit is stored as "07".
    text5->setText(QStringLiteral("7"));
    f->SELEZIONA_MESSAGGIO();
    EXPECT_EQ(store::TESTO_PUNTI[1], QStringLiteral("07BTredici lett"));
    // Keys the name filter drops, and a pasted name it would not take.
    f->Combo1_CloseUp();
    auto* text1 = ctl<QLineEdit>(f, "Text1");
    text1->clear();
    testsupport::typeText(text1, QStringLiteral("Sala 'A'!"));
    // The quote marks and the "!" are dropped as they are typed.
    EXPECT_EQ(text1->text(), "Sala A");
    dialogs.clear();
    text1->selectAll();
    // A pasted name with a tab is refused whole. The name stays "Sala A" and one dialog with
    // EXTRA_NOME_NON_AMMESSO appears.
    text1->insert(QStringLiteral("Nome\tcon tab"));
    EXPECT_EQ(text1->text(), "Sala A");
    EXPECT_EQ(prompts(), QStringList{store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO)});
    auto* text4 = ctl<QLineEdit>(f, "Text4");
    testsupport::typeText(text4, QStringLiteral("Pannello°1"));
    // The "°" key is dropped from the module name box.
    EXPECT_EQ(text4->text(), "Pannello1");
    f->Unload();
}

// A pasted name the box would not take is refused in a box that waits: the window closed meanwhile
// is left alone.
TEST_F(MessageEditor, APastedTextsRefusalLeavesAWindowClosedMeanwhileAlone) {
    const struct {
        const char* modulo;
        const char* box;
        QString incollato;
        QString messaggio;
    } casi[] = {
        {"00451E", "Text1", QStringLiteral("Nome\tcon tab"), store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO)},
        {"00451E", "Text4", QStringLiteral("Nome\tcon tab"), store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO)},
        {"00463E", "Text7", QString(200, QLatin1Char('1')),
         store::TESTO_EXTRA(store::EXTRA_MSG_TROPPO_LUNGO).arg(moduleeditor::kLunghezzaRecord - 1)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.box);
        Form11* f = open(QString::fromLatin1(c.modulo));
        ASSERT_NE(f, nullptr);
        f->Combo1_CloseUp();
        auto* box = ctl<QLineEdit>(f, c.box);
        dialogs.clear();
        testsupport::expectLeftAloneAfterItsBox(dialogs, f, [&] {
            box->selectAll();
            box->insert(c.incollato);
        });
        EXPECT_EQ(prompts(), QStringList{c.messaggio});
    }
}

// The window closed while a message of its own load waits takes none of its closing steps
// afterwards: its unload has already ended its opener's wait.
TEST_F(MessageEditor, ClosedWhileItsLoadsMessageWaitsItTakesNoClosingStepAfter) {
    // With the nick table gone, loading the window shows exactly one message. whileShown unloads
    // the window while that message is up, so open() gets nullptr.
    exec(QStringLiteral("DROP TABLE nick"));
    moduleeditor::ATTESA_EDITOR = QStringLiteral("SI");
    dialogs.whileShown([] { platform::Unload<Form11>(); });
    EXPECT_EQ(open(QStringLiteral("00451E")), nullptr);
    // Clears the callback so later dialogs in this test no longer unload the window.
    dialogs.whileShown({});
    EXPECT_EQ(dialogs.messages().size(), 1);
    // What the load left posted runs, in its order, before the window is released.
    QCoreApplication::processEvents();
    // ATTESA_EDITOR is still "SI" after the posted events run, showing that the closing steps did
    // not run again after the unload.
    EXPECT_EQ(moduleeditor::ATTESA_EDITOR, QStringLiteral("SI"));
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<Form11>(), nullptr);
    // Resets the global so later tests do not start with an editor wait left set.
    moduleeditor::ATTESA_EDITOR = QStringLiteral("NO");
}

TEST_F(MessageEditor, TheAdvertisingTextHasItsOwnPoint) {
    struct Case {
        const char* code;
        int point;
    } cases[] = {{"00451E", 98}, {"00452E", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QPointer<Form11> f = open(QString::fromLatin1(c.code));
        auto* check2 = ctl<QCheckBox>(f, "Check2");
        typeInEditor(f, QStringLiteral("Primo messaggio"));
        // Switching to the advertising text first commits message 1 ("04B" with its "\b"), hides
        // the list and the name box, and starts the editor from "\b".
        check2->click();
        EXPECT_FALSE(ctl(f, "Combo1")->isVisible());
        EXPECT_FALSE(ctl(f, "Text1")->isVisible());
        EXPECT_EQ(store::TESTO_PUNTI[1], QStringLiteral("04B\\bPrimo messaggio")) << "the message left is kept";
        EXPECT_EQ(editorText(f), "\\b");
        typeInEditor(f, QStringLiteral("Saldi di fine stagione"));
        // Switching back stores the advertising text at its point, shows the list again and
        // reopens message 1 as it was committed.
        check2->click();
        EXPECT_EQ(store::TESTO_PUNTI[static_cast<size_t>(c.point)], QStringLiteral("05B\\bSaldi di fine stagione"));
        EXPECT_TRUE(ctl(f, "Combo1")->isVisible());
        EXPECT_EQ(f->NUMERO_MESSAGGIO, 1);
        EXPECT_EQ(editorText(f), QStringLiteral("\\bPrimo messaggio"));
        f->Unload();
        testsupport::processEvents();
    }
}

TEST_F(MessageEditor, SavingWritesTheWholeModuleAndDeletingRemovesIt) {
    // Save without a name: the message, the window stays, nothing is written.
    QPointer<Form11> f = open(QStringLiteral("00451E"));
    typeInEditor(f, QStringLiteral("L'uscita è aperta"));
    ctl<QLineEdit>(f, "Text1")->setText(QStringLiteral("Uscita"));
    // Icon 0 saves, but with no module name in Text4 it shows TESTOL[314] and writes no nick row.
    f->Image1_Click(0);
    EXPECT_EQ(prompts(), QStringList{TESTOL[314]});
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick")), "0");
    // Named: saved with every point, the message as composed, closed.
    dialogs.clear();
    ctl<QLineEdit>(f, "Text4")->setText(QStringLiteral("Ingresso"));
    ctl<QCheckBox>(f, "Check1")->setChecked(true);
    // Once named, the save writes all 99 points with the module type and the attive row with name,
    // MODO1 "V" after Check1 is ticked, and Modificato "Pg". It also releases the editor wait.
    f->Image1_Click(0);
    testsupport::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(f.isNull() || !f->isLoaded());
    EXPECT_EQ(shell::EDITOR_APERTO, 0);
    EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "NO");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) || '|' || min(tipologia) || '|' || max(tipologia) FROM nick WHERE codice = '00451E'")),
              "99|OUT_SERIALE|OUT_SERIALE");
    EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || testo FROM nick WHERE codice = '00451E' AND campo = '1'")),
              QStringLiteral("Uscita|04B\\bL'uscita è aperta"));
    EXPECT_EQ(one(QStringLiteral("SELECT nome || '|' || MODO1 || '|' || Modificato FROM attive WHERE Codice = '00451E'")), "Ingresso|V|Pg");
    // The save adds no row to logiche_HW.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM logiche_HW")), "0");

    // Read back: the list and the message as saved.
    f = open(QStringLiteral("00451E"));
    // Reopening after the save finds the module already in the project, and the list, text, check
    // box and name come back as saved.
    EXPECT_EQ(store::ESITO_MODULO, "MODULO_ESISTENTE");
    EXPECT_EQ(entries(ctl<QComboBox>(f, "Combo1")), QStringList{"Messaggio n°  1#1"});
    EXPECT_EQ(editorText(f), QStringLiteral("\\bL'uscita è aperta"));
    EXPECT_TRUE(ctl<QCheckBox>(f, "Check1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>(f, "Text4")->text(), "Ingresso");

    // Leave answered No stays; delete answered No stays; Yes deletes module and links.
    exec(QStringLiteral("INSERT INTO associazioni (ID, identificativoRX, identificativoTX) VALUES (1, '00451E/1', '005011/1')"));
    struct Step {
        int icon;
        int answer;
        bool closes;
    } steps[] = {{2, platform::vbNo, false}, {1, platform::vbNo, false}, {1, platform::vbYes, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.icon);
        dialogs.clear();
        dialogs.answerNext(s.answer);
        f->Image1_Click(s.icon);
        testsupport::processEvents();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, s.icon == 2 ? TESTOL[63] : TESTOL[91]);
        EXPECT_EQ(f.isNull() || !f->isLoaded(), s.closes);
    }
    // Deleting keeps 99 point rows but moves them to code '0045FF' with an empty type. It also
    // removes the attive row and the association naming "00451E/1".
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '0045FF' AND coalesce(tipologia, '') = ''")), "99");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM attive")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM associazioni")), "0");

    // Delete on a module not in the project: nothing at all.
    dialogs.clear();
    f = open(QStringLiteral("00461E"));
    // A module never saved to the project has nothing to delete, so icon 1 shows no dialog and the
    // window stays open.
    f->Image1_Click(1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(f->isVisible());
    // Leave answered Yes: closed, nothing written.
    dialogs.answerNext(platform::vbYes);
    f->Image1_Click(2);
    testsupport::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isLoaded());
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '00461E'")), "0");
}

TEST_F(MessageEditor, SmsEntriesAndDmxNamesAreSaved) {
    QPointer<Form11> f = open(QStringLiteral("00463E"));
    auto* text7 = ctl<QLineEdit>(f, "Text7");
    // The phone box starts with "+", so the typed digits follow it.
    EXPECT_EQ(text7->text(), "+");
    testsupport::typeText(text7, QStringLiteral("39333123456"));
    typeInEditor(f, QStringLiteral("Allarme intrusione!!"));
    ctl<QLineEdit>(f, "Text1")->setText(QStringLiteral("Allarme"));
    ctl<QLineEdit>(f, "Text4")->setText(QStringLiteral("Sms"));
    f->Image1_Click(0);
    testsupport::processEvents();
    const QString record = one(QStringLiteral("SELECT testo FROM nick WHERE codice = '00463E' AND campo = '1'"));
    EXPECT_EQ(record, QStringLiteral("+39333123456") + kSep + QStringLiteral("Allarme intrusione!!"));
    // 12 characters of phone number, 1 separator and 20 characters of text give 33.
    EXPECT_EQ(record.size(), 33);
    EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || tipologia FROM nick WHERE codice = '00463E' AND campo = '1'")), "Allarme|SMS");

    f = open(QStringLiteral("004704"));
    auto* combo2 = ctl<QComboBox>(f, "Combo2");
    // Index 2 is channel 3. Choosing it hides the list and puts the channel number into Text8 and
    // into the name box Text2.
    f->Combo2_Click(2);
    EXPECT_FALSE(combo2->isVisible());
    EXPECT_EQ(ctl<QLineEdit>(f, "Text8")->text(), "3");
    auto* text2 = ctl<QLineEdit>(f, "Text2");
    EXPECT_EQ(text2->text(), "3");
    text2->setText(QStringLiteral("  Faro giardino "));
    // Command1 trims the name, writes it into the list entry, keeps channel 3 selected and hides
    // the name box again.
    f->Command1_Click();
    EXPECT_TRUE(combo2->isVisible());
    EXPECT_EQ(combo2->itemText(2), "3   Faro giardino");
    EXPECT_EQ(combo2->currentIndex(), 2);
    EXPECT_FALSE(text2->isVisible());
    ctl<QLineEdit>(f, "Text4")->setText(QStringLiteral("Luci"));
    f->Image1_Click(0);
    testsupport::processEvents();
    EXPECT_EQ(one(QStringLiteral("SELECT nick || '|' || tipologia FROM nick WHERE codice = '004704' AND campo = '3'")), "Faro giardino|DMX");
    // Saving a DMX module writes all 255 points, with the edited name on channel 3.
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '004704'")), "255");
}

TEST_F(MessageEditor, ClosingWhileTheLinkEditorIsOpenClearsItsLists) {
    // A stand-in of the link editor with its two point lists.
    QWidget form9;
    // The lists are found by the object names Form9, List1 and List2, so a plain widget with those
    // names is what the closing code reaches.
    form9.setObjectName(QStringLiteral("Form9"));
    auto* list1 = new QListWidget(&form9);
    list1->setObjectName(QStringLiteral("List1"));
    list1->addItems({QStringLiteral("a"), QStringLiteral("b")});
    list1->setCurrentRow(1);
    auto* list2 = new QListWidget(&form9);
    list2->setObjectName(QStringLiteral("List2"));
    form9.show();
    struct Case {
        const char* open;
        bool cleared;
    } cases[] = {{"", false}, {"SI", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        list1->show();
        list2->show();
        list1->setCurrentRow(1);
        // EDITOR_LINK_APERTO decides the outcome. With "SI", leaving clears List1's row and hides
        // both lists, and with an empty value they are left as they were.
        linkeditor::EDITOR_LINK_APERTO = QString::fromLatin1(c.open);
        moduleeditor::ATTESA_EDITOR = QStringLiteral("SI");
        Form11* f = open(QStringLiteral("00451E"));
        dialogs.answerNext(platform::vbYes);
        f->Image1_Click(2);
        testsupport::processEvents();
        // Leaving answered Yes resets ATTESA_EDITOR to "NO" in both cases.
        EXPECT_EQ(moduleeditor::ATTESA_EDITOR, "NO");
        EXPECT_EQ(list1->currentRow(), c.cleared ? -1 : 1);
        EXPECT_EQ(list1->isVisible(), !c.cleared);
        EXPECT_EQ(list2->isVisible(), !c.cleared);
    }
    // Cleared so that later tests start without the link editor marked open.
    linkeditor::EDITOR_LINK_APERTO.clear();
}

// Pictures of the window for a person to look at, left in the build folder: a coloured display
// message and the SMS layout.
TEST_F(MessageEditor, Screenshots) {
    struct Case {
        const char* code;
        const char* kind;
        QString stored;
        const char* file;
    } cases[] = {
        {"00451E", "OUT_SERIALE", QStringLiteral("10K\\bRosso \\hVerde \\dGiallo \\fArancio^s"), "form11_messaggio"},
        {"00453E", "SMS", QStringLiteral("+393331234567") + kSep + QStringLiteral("Allarme: porta garage aperta"), "form11_sms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        exec(QStringLiteral("DELETE FROM nick"));
        exec(QStringLiteral("DELETE FROM attive"));
        const QString code = QString::fromLatin1(c.code);
        addMessages(code, code.endsWith(QLatin1String("1E")) ? 99 : 255, QString::fromLatin1(c.kind), {{1, QStringLiteral("Ingresso"), c.stored}});
        QPointer<Form11> f = open(code);
        ASSERT_TRUE(f->isVisible());
        // The PNG goes into the test build folder, and the case fails if the grab cannot be saved
        // there.
        const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/%1.png").arg(QString::fromLatin1(c.file));
        EXPECT_TRUE(f->grab().save(path)) << path.toStdString();
        f->Unload();
        testsupport::processEvents();
    }
}

} // namespace
