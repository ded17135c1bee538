// The voice names window on a project of its own: which points it lists, the clicks and
// "INSERISCI" that store a cell, the word check before a voice command is stored, and the
// values the voice link cannot carry.

#include "shell/form3.h"
#include "shell/help.h"
#include "shell/vocale.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "voice/vocabulary.h"
#include "voice/voice_grid.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::queryRows;
using shell::VOCALE;

namespace {

// Each test starts from a fresh run state and data root, Italian texts, a new project "Casa" and a
// vocabulary holding only four lower-case words, so any other word of a voice command reaches the
// popup driver.
class VoiceGrid : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        // The vocabulary is refilled with kVocaboliMinimi empty entries before the test words go
        // in.
        voice::VOCABOLARIO_ARRAY.assign(voice::kVocaboliMinimi, voice::Vocabolo{});
        const char* parole[] = {"luce", "bagno", "lampada", "d'ingresso"};
        // The pre-increment puts each word one past the current count, so the count always ends on
        // the index of the last word stored.
        for (const char* p : parole) voice::VOCABOLARIO_ARRAY[static_cast<size_t>(++voice::NUMERO_VOCABOLI)][0] = QString::fromLatin1(p);
        // Every word the vocabulary lacks is answered "Non inserire" and noted.
        shell::setPopupDriver([this](shell::HELP& h) {
            // The proposed text is recorded before the popup is dismissed, so tests can check
            // which words were questioned and in what order.
            asked << shell::TESTO_PROPOSTO_POPUP;
            QTest::mouseClick(h.control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton);
        });
    }
    void TearDown() override {
        // The driver captures this fixture, so it is cleared before the fixture goes away and a
        // later popup cannot reach it.
        shell::setPopupDriver({});
        testsupport::resetRunState();
    }
    // Inserts one nick row with numero_filo equal to campo; IDs count up from 1 in each test, and
    // the returned ID is what stored() reads back.
    int point(const QString& codice, const QString& campo, const QString& tipologia, const QString& nome, const QString& on = {},
              const QString& tempi = {}) {
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, campo, numero_filo, tipologia, nick, eventi_on, tempi) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {++lastId, codice, campo, campo, tipologia, nome, on, tempi});
        return lastId;
    }
    VOCALE* open() {
        // The window is shown so that cell clicks land on real on-screen geometry.
        VOCALE* w = platform::Load<VOCALE>();
        w->show();
        return w;
    }
    QTableWidget* grid(VOCALE* w) { return w->control<QTableWidget>(QStringLiteral("MSFlexGrid1")); }
    QLineEdit* box(VOCALE* w) { return w->control<QLineEdit>(QStringLiteral("Text1")); }
    // A cell with no item reads as an empty string, so blank cells compare equal to QString().
    QString cell(VOCALE* w, int r, int c) {
        const QTableWidgetItem* i = grid(w)->item(r, c);
        return i ? i->text() : QString();
    }
    QStringList row(VOCALE* w, int r) {
        QStringList out;
        // Seven columns, as the header row names them: row ID, name, voice command, ON event, OFF
        // event, max time, motor.
        for (int c = 0; c < 7; ++c) out << cell(w, r, c);
        return out;
    }
    // A real click on a cell of the grid.
    void clickCell(VOCALE* w, int r, int c) {
        QTableWidget* g = grid(w);
        // The item is scrolled into view first; otherwise its visual rect could lie outside the
        // viewport and the click would miss it.
        g->scrollToItem(g->item(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
    }
    void typeInBox(VOCALE* w, const QString& text) {
        // Cleared first so the typed text replaces the box content rather than adding to it.
        box(w)->clear();
        testsupport::typeText(box(w), text);
    }
    // Command1 is the "INSERISCI" button.
    void insert(VOCALE* w) { QTest::mouseClick(w->control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton); }
    QString stored(int id) {
        // Each row comes back as its fields joined by "|", as the expectations show; value(0) is
        // an empty string when no row has that ID.
        return queryRows(file, QStringLiteral("SELECT nome_vocale, eventi_on, eventi_off, tempi FROM nick WHERE ID = ?"), {id}).value(0);
    }

    QString file;
    int lastId = 0;
    QStringList asked;
    testsupport::DialogRecorder dialogs;
};

// Ten points go in, but four are left out of the grid: the unnamed relay, the input, the relay on
// the deleted slot and the second gateway channel. That leaves six rows under the header.
TEST_F(VoiceGrid, ListsNamedOutputsByNameThenTheVoiceGatewayPoints) {
    point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce bagno"));
    point(QStringLiteral("0A0216"), QStringLiteral("9"), QStringLiteral("DIMMER"), QStringLiteral("Abat-jour"), QStringLiteral("1234"),
          QStringLiteral("30"));
    point(QStringLiteral("0A0371"), QStringLiteral("10"), QStringLiteral("RGB"), QStringLiteral("Zona"));
    point(QStringLiteral("0A0371"), QStringLiteral("11"), QStringLiteral("RELEV"), QStringLiteral("Presa"));
    point(QStringLiteral("0A0111"), QStringLiteral("10"), QStringLiteral("RELE"), QString());         // no name
    point(QStringLiteral("0A0111"), QStringLiteral("1"), QStringLiteral("PULSANTE"), QStringLiteral("Tasto"));  // no output
    point(QStringLiteral("0A04FF"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Cancellato"));  // deleted slot
    point(QStringLiteral("0C3052"), QStringLiteral("1"), QStringLiteral("ALTRO"), QStringLiteral("Gateway"));
    point(QStringLiteral("0C3152"), QStringLiteral("1"), QStringLiteral("ALTRO"), QString());
    point(QStringLiteral("0C3052"), QStringLiteral("2"), QStringLiteral("ALTRO"), QStringLiteral("Altro canale"));
    VOCALE* w = open();
    // Header plus six rows. The four named outputs come first, sorted by name, then the two
    // gateway points on channel 1, one of them without a name.
    ASSERT_EQ(grid(w)->rowCount(), 7);
    EXPECT_EQ(row(w, 0), (QStringList{QString(), QStringLiteral("  Nome"), QStringLiteral("  Comando vocale"), QStringLiteral(" Evento ON"),
                                      QStringLiteral(" Evento OFF"), QStringLiteral(" T max "), QStringLiteral(" Motore ")}));
    // Column 0 shows the row ID (the DIMMER is the second point inserted). The ON event "1234" is
    // cut to three characters and the empty OFF event is shown as three blanks.
    EXPECT_EQ(row(w, 1), (QStringList{QStringLiteral("2"), QStringLiteral("Abat-jour"), QString(), QStringLiteral("123"),
                                      QStringLiteral("   "), QStringLiteral("30"), QString()}));
    const QStringList order{cell(w, 2, 1), cell(w, 3, 1), cell(w, 4, 1), cell(w, 5, 1), cell(w, 6, 1)};
    EXPECT_EQ(order, (QStringList{QStringLiteral("Luce bagno"), QStringLiteral("Presa"), QStringLiteral("Zona"), QString(),
                                  QStringLiteral("Gateway")}));
    EXPECT_EQ(row(w, 6).mid(3), (QStringList{QString(), QString(), QString(), QString()})) << "no event or time columns";
    EXPECT_EQ(grid(w)->columnWidth(1), platform::tw(6500));
    // A picture of the grid is written to the current directory, and the test fails if it cannot
    // be saved.
    ASSERT_TRUE(w->grab().save(QDir::currentPath() + QStringLiteral("/voice_names_grid.png")));
}

TEST_F(VoiceGrid, AClickOnANameProposesItAndAnotherClickStoresIt) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce bagno"));
    VOCALE* w = open();
    // A click on a name proposes it in the box and marks the voice command cell as the one being
    // edited.
    clickCell(w, 1, 1);
    EXPECT_EQ(box(w)->text(), QStringLiteral("Luce bagno"));
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("<<    >>"));
    // The cell being edited and the marker change nothing.
    clickCell(w, 1, 2);
    EXPECT_EQ(box(w)->text(), QStringLiteral("Luce bagno"));
    // Nothing is written yet: all four stored fields are still empty.
    EXPECT_EQ(stored(id), QStringLiteral("|||"));

    // Leaving the edited cell stores it. Both "Luce" and "bagno" match vocabulary words despite
    // the capital letter, so no popup appears. The clicked ON event cell then becomes the edited
    // one.
    clickCell(w, 1, 3);
    EXPECT_TRUE(asked.isEmpty()) << "both words are known";
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("Luce bagno"));
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("<<    >>"));
    EXPECT_EQ(box(w)->text(), QStringLiteral("   ")) << "the event as shown, in its three characters";
    EXPECT_EQ(stored(id), QStringLiteral("Luce bagno|   |   |")) << "every field of the row is written";

    // An event value typed and left for another cell; the time stored with "INSERISCI".
    typeInBox(w, QStringLiteral("12"));
    // Moving to another cell stores the typed "12" as typed, without padding. The time cell
    // becomes the one being edited.
    clickCell(w, 1, 5);
    EXPECT_EQ(stored(id), QStringLiteral("Luce bagno|12|   |"));
    typeInBox(w, QStringLiteral("2.5"));
    // The button stores the edited cell and empties the box, so no cell is left being edited.
    insert(w);
    EXPECT_EQ(stored(id), QStringLiteral("Luce bagno|12|   |2.5"));
    EXPECT_EQ(box(w)->text(), QString());
    // "INSERISCI" again with nothing being edited stores nothing.
    typeInBox(w, QStringLiteral("7"));
    insert(w);
    EXPECT_EQ(stored(id), QStringLiteral("Luce bagno|12|   |2.5"));

    // Reopened: the event shown in its three characters, stored so at the next save of the row.
    platform::Unload<VOCALE>();
    testsupport::processEvents();
    w = open();
    // The stored "12" is shown padded to three characters, and that padded form is what the next
    // save of the row writes.
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("12 "));
    clickCell(w, 1, 5);
    typeInBox(w, QStringLiteral("30"));
    insert(w);
    EXPECT_EQ(stored(id), QStringLiteral("Luce bagno|12 |   |30"));
}

TEST_F(VoiceGrid, AVoiceCommandIsCheckedWordByWordBeforeItIsStored) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce d'ingresso"));
    VOCALE* w = open();
    clickCell(w, 1, 2);
    // "Lampada" matches "lampada" without regard to case, and "d'ingresso" is matched as one word
    // with its apostrophe. Only "cantina" and "soffitta" are questioned, in the order they are
    // typed.
    typeInBox(w, QStringLiteral("Lampada cantina d'ingresso soffitta"));
    clickCell(w, 1, 3);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("cantina"), QStringLiteral("soffitta")}));
    EXPECT_EQ(stored(id), QStringLiteral("Lampada cantina d'ingresso soffitta|   |   |")) << "the check only advises";

    // Through "INSERISCI" after a click on the name.
    asked.clear();
    // A click on the name makes the voice command the edited cell again, so the button below
    // checks and stores that cell.
    clickCell(w, 1, 1);
    typeInBox(w, QStringLiteral("luce sala"));
    insert(w);
    EXPECT_EQ(asked, QStringList{QStringLiteral("sala")});
    EXPECT_EQ(stored(id), QStringLiteral("luce sala|   |   |"));
}

TEST_F(VoiceGrid, AnEmptiedBoxKeepsTheValueOnAClickAndClearsItWithInserisci) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"), QStringLiteral("5"));
    VOCALE* w = open();
    clickCell(w, 1, 3);
    // The stored "5" is shown in the box padded to three characters.
    EXPECT_EQ(box(w)->text(), QStringLiteral("5  "));
    box(w)->clear();
    clickCell(w, 1, 4);
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("5  ")) << "the stored value is shown again";
    // The row is exactly as inserted, with no padded fields, so the click with an empty box wrote
    // nothing.
    EXPECT_EQ(stored(id), QStringLiteral("|5||"));

    clickCell(w, 1, 3);
    box(w)->clear();
    // With the box empty, the button writes an empty ON event and rewrites the OFF event as shown,
    // three blanks.
    insert(w);
    EXPECT_EQ(cell(w, 1, 3), QString());
    EXPECT_EQ(stored(id), QStringLiteral("||   |")) << "the button stores the empty value";
}

// Column 3 takes whole numbers 0 to 255 or a blank, and column 4 likewise refuses 999. Column 5
// takes tenths up to 25 (24.9 yes, 25.5 no) and whole numbers up to 281 (282 no, 26.5 no). A comma
// or a unit suffix is refused.
TEST_F(VoiceGrid, ValuesTheVoiceLinkCannotCarryAreRefusedWhereTheyAreTyped) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"));
    VOCALE* w = open();
    const struct {
        int column;
        const char* text;
        bool accepted;
    } cases[] = {
        {3, "255", true},   {3, " ", true},    {3, "256", false}, {3, "-1", false}, {3, "abc", false}, {3, "1.5", false},
        {3, "0", true},     {4, "12", true},   {4, "999", false}, {5, "0", true},   {5, "25", true},   {5, "24.9", true},
        {5, "25.5", false}, {5, "26", true},   {5, "281", true},  {5, "282", false}, {5, "26.5", false}, {5, "2,5", false},
        {5, "30s", false},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        // Each case leaves its cell through the motor column, which is never stored, so the only
        // write is the typed cell's own.
        clickCell(w, 1, c.column);
        typeInBox(w, QString::fromLatin1(c.text));
        clickCell(w, 1, 6);
        const std::string what = std::to_string(c.column) + " '" + c.text + "'";
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << what;
            // An accepted value is shown exactly as typed, a lone blank included.
            EXPECT_EQ(cell(w, 1, c.column), QString::fromLatin1(c.text)) << what;
        } else {
            // Exactly one refusal, with the time message for column 5 and the event message for
            // the other columns.
            ASSERT_EQ(dialogs.messages().size(), 1) << what;
            EXPECT_EQ(dialogs.messages()[0].prompt,
                      store::TESTO_EXTRA(c.column == 5 ? store::EXTRA_VOCALE_TEMPO_NON_VALIDO : store::EXTRA_VOCALE_EVENTO_NON_VALIDO))
                << what;
            EXPECT_EQ(box(w)->text(), QString::fromLatin1(c.text)) << what << ": the typed value stays in the box";
            EXPECT_EQ(cell(w, 1, c.column), QStringLiteral("<<    >>")) << what;
            // The same refusal through "INSERISCI"; then the box is emptied and left.
            insert(w);
            EXPECT_EQ(dialogs.messages().size(), 2) << what;
            box(w)->clear();
            // An emptied box left by a click keeps the stored value, so clearing a refused case
            // writes nothing.
            clickCell(w, 1, 6);
        }
    }
    // Each column holds its last accepted value: ON "0" (after "255" and " "), OFF "12", time
    // "281". No refused value reached the file.
    EXPECT_EQ(stored(id), QStringLiteral("|0|12|281"));
}

// A save the project refuses leaves the grid as the project holds it: the typed value stays in
// the box, where it can be stored again, and the cell is still the one being edited.
TEST_F(VoiceGrid, AValueTheProjectRefusesIsNotShownAsStored) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"), QStringLiteral("5"));
    VOCALE* w = open();
    // The trigger aborts every update of nick, so every save of the row fails inside the project.
    store::DB_PROGETTO.Execute(QStringLiteral("CREATE TRIGGER no_voce BEFORE UPDATE ON nick BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Leaving the cell and pressing the button are both checked, each against the same refusal.
    for (bool conIlTasto : {false, true}) {
        dialogs.clear();
        clickCell(w, 1, 3);
        typeInBox(w, QStringLiteral("9"));
        if (conIlTasto) insert(w);
        else clickCell(w, 1, 4);
        const std::string what = conIlTasto ? "INSERISCI" : "click";
        ASSERT_EQ(dialogs.messages().size(), 1) << what;
        EXPECT_EQ(stored(id), QStringLiteral("|5||")) << what;
        EXPECT_EQ(box(w)->text(), QStringLiteral("9")) << what << ": the typed value stays in the box";
        EXPECT_EQ(cell(w, 1, 3), QStringLiteral("<<    >>")) << what;
        EXPECT_EQ(w->modello().rigaInModifica(), 1) << what;
        EXPECT_EQ(w->modello().colonnaInModifica(), 3) << what;
        // The window's in-memory copy of the point still holds the displayed stored value, so the
        // failed save did not reach it either.
        EXPECT_EQ(voice::PUNTI_NOMINATI[1].eventoOn, QStringLiteral("5  ")) << what;
    }
    // Accepted again: the same value goes in with the button.
    store::DB_PROGETTO.Execute(QStringLiteral("DROP TRIGGER no_voce"));
    // The box still holds "9" and cell 3 is still being edited, so one press stores it once
    // updates are allowed again.
    insert(w);
    EXPECT_EQ(stored(id), QStringLiteral("|9|   |"));
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("9"));
}

TEST_F(VoiceGrid, TheMotorColumnIsShownButNeverStored) {
    const int id = point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"), QStringLiteral("7"));
    VOCALE* w = open();
    clickCell(w, 1, 6);
    typeInBox(w, QStringLiteral("M1"));
    // The motor value stays on screen, but the row save writes only the other fields, with the ON
    // and OFF events padded as shown.
    clickCell(w, 1, 1);
    EXPECT_EQ(cell(w, 1, 6), QStringLiteral("M1"));
    EXPECT_EQ(stored(id), QStringLiteral("|7  |   |")) << "the other fields saved again as shown";
}

// The window left open while another project is opened: its rows name the points of the first
// project, so it stores nothing into the second and closes.
TEST_F(VoiceGrid, AGridOfAProjectNoLongerOpenStoresNothing) {
    point(QStringLiteral("0A0111"), QStringLiteral("9"), QStringLiteral("RELE"), QStringLiteral("Luce"));
    VOCALE* w = open();
    clickCell(w, 1, 3);
    typeInBox(w, QStringLiteral("9"));
    // A second project is opened while the window still lists the first one's points.
    const QString other = testsupport::openNewProject(QStringLiteral("Altra"));
    // Row ID 1 of the new project now names another point, so a write by ID would land on it.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, codice, campo, nick) VALUES (1, '0B0111', '9', 'Altro')"));
    insert(w);
    // Events are processed so the window's closing completes before it is looked up.
    testsupport::processEvents();
    EXPECT_EQ(platform::Loaded<VOCALE>(), nullptr);
    // The new project's row keeps an empty ON event.
    EXPECT_EQ(queryRows(other, QStringLiteral("SELECT ifnull(eventi_on, '') FROM nick WHERE ID = 1")), QStringList{QString()});
}

TEST_F(VoiceGrid, TheHomeWindowIconOpensTheWindowOnce) {
    // Set up again here because this test creates its project through the start window rather than
    // through the fixture's project.
    testsupport::resetRunState();
    testsupport::freshDataRoot();
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
    ASSERT_NE(home, nullptr);
    QWidget* icon = home->control<QWidget>(QStringLiteral("Image16"));
    ASSERT_TRUE(icon->isEnabled());
    QTest::mouseClick(icon, Qt::LeftButton);
    VOCALE* w = platform::Loaded<VOCALE>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(grid(w)->rowCount(), 1) << "a project without modules: the header row only";
    // A second click on the icon reuses the loaded window instead of opening another.
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(platform::Loaded<VOCALE>(), w);
}

} // namespace
