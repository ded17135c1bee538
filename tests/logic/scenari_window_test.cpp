// The scenario and path wizard window offscreen: object list and headings, the name box, pages,
// filters, the value and time boxes, the ON/OFF exclusion, path mode, closing, and a scenario
// saved, reopened with its ticks, saved again and deleted.

#include "links/data_fixture.h"
#include "links/module_lists.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "store/texts.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using logic::SCENARI;

namespace {

// Fixture for the wizard window, which is driven offscreen. Each test first adds its own modules
// and points to the project that DataProject builds, then loads the window.
class ScenariWindow : public linktest::DataProject {
protected:
    // Scenario mode is the default, so tests that do not set a mode see the SCENARI headings and
    // the OFF column.
    void SetUp() override {
        DataProject::SetUp();
        links::MODO_WIZARD = QStringLiteral("SCENARI");
        // Confirmation popups are replaced by a counter. The delete test checks that `conferme`
        // reaches exactly one.
        links::setConfermaWizz([this](const links::ConfermaPopup&) { ++conferme; });
    }
    void TearDown() override {
        // The empty callback is set back before the fixture goes away, because the lambda captures
        // `this`.
        links::setConfermaWizz({});
        DataProject::TearDown();
    }
    // `quante` named relay outputs, eight to a module (00A1xx, 00A2xx, ...), named "Luce 01"...
    void uscite(int quante) {
        // For example, i = 8 gives code "00A211" and creates that module (8 % 8 == 0), with point
        // 9 named "Luce 09". So each module holds points 9 to 16.
        for (int i = 0; i < quante; ++i) {
            const QString code = QStringLiteral("00A%1").arg(i / 8 + 1) + QStringLiteral("11");
            if (i % 8 == 0) module(code);
            point(code, 9 + i % 8, QStringLiteral("RELE"), QStringLiteral("Luce %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
    // A missing control is reported with its name as a non-fatal failure, so the rest of the test
    // still runs and shows what else differs.
    template <class W = QWidget>
    W* ctl(SCENARI* s, const QString& name) {
        W* w = s->control<W>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Check3 is the row's ON tick and Check2 its OFF tick. Controls are indexed by row from 1.
    QCheckBox* on(SCENARI* s, int i) { return ctl<QCheckBox>(s, QStringLiteral("Check3(%1)").arg(i)); }
    QCheckBox* off(SCENARI* s, int i) { return ctl<QCheckBox>(s, QStringLiteral("Check2(%1)").arg(i)); }
    // `b` picks the box column: box 6 holds the value and boxes 4 and 5 the times, as the tests
    // below check.
    QLineEdit* box(SCENARI* s, int b, int i) { return ctl<QLineEdit>(s, QStringLiteral("Text%1(%2)").arg(b).arg(i)); }
    // Names of the rows shown on the page.
    QStringList linee(SCENARI* s) {
        QStringList out;
        for (int i = 1; i <= s->righe(); ++i)
            if (!on(s, i)->isHidden()) out << on(s, i)->text();
        return out;
    }
    // The window is loaded, a name is typed and AVANTI is clicked, which moves to step 2, the list
    // of rows.
    SCENARI* passo2(const QString& nome = QStringLiteral("Cena")) {
        SCENARI* s = platform::Load<SCENARI>();
        ctl<QLineEdit>(s, "Text3")->setText(nome);
        ctl<QPushButton>(s, "Command_AVANTI")->click();
        return s;
    }
    // The recorder takes the window's message boxes and gives queued answers, so no dialog blocks
    // the test.
    testsupport::DialogRecorder dialogs;
    int conferme = 0;
};

// Each mode is checked with no objects and then with one. Both the headings and the AVANTI/ANNULLA
// buttons depend on the name box.
TEST_F(ScenariWindow, HeadingsByKindAndAListOfLiveObjects) {
    const struct {
        const char* modo;
        bool oggetti;
        const char* label3;
        const char* label11;
    } cases[] = {
        {"SCENARI", false, "Non ci sono scenari presenti ", " Immetti il nome che vuoi per creare un nuovo scenario "},
        {"PERCORSI", false, "Non ci sono percorsi presenti ", " Immetti il nome che vuoi per creare un nuovo percorso "},
        {"SCENARI", true, "Sono già presenti questi scenari",
         "Seleziona uno scenario esistente o Immetti il nome che vuoi per creare un nuovo scenario "},
        {"PERCORSI", true, "Sono già presenti questi percorsi",
         "Seleziona uno percorso esistente o Immetti il nome che vuoi per creare un nuovo percorso "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modo) + (c.oggetti ? " with objects" : ""));
        links::MODO_WIZARD = QString::fromLatin1(c.modo);
        // When case four runs, the scenario object added in case three is still in the table. The
        // list still shows one row, so only objects of the current mode are listed.
        if (c.oggetti) {
            links::WIZZ_ALLOCATO = QStringLiteral("00A111");
            links::WIZZ_RIS2 = QStringLiteral("5");
            links::ADD_wizz(QStringLiteral("Oggetto ") + c.modo, links::MODO_WIZARD);
        }
        SCENARI* s = platform::Load<SCENARI>();
        // Label3 is compared through fromUtf8 because "già" is not ASCII. Label11's texts are
        // plain ASCII.
        EXPECT_EQ(ctl<QLabel>(s, "Label3")->text(), QString::fromUtf8(c.label3));
        EXPECT_EQ(ctl<QLabel>(s, "Label11")->text(), QString::fromLatin1(c.label11));
        auto* list = ctl<QListWidget>(s, "List1");
        ASSERT_EQ(list->count(), c.oggetti ? 1 : 0);
        if (c.oggetti) {
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("Oggetto ") + c.modo);
        }
        auto* avanti = ctl<QPushButton>(s, "Command_AVANTI");
        EXPECT_TRUE(avanti->isHidden());
        // A name of spaces only counts as empty.
        ctl<QLineEdit>(s, "Text3")->setText(QStringLiteral("   "));
        EXPECT_TRUE(avanti->isHidden()) << "a blank name offers no AVANTI";
        ctl<QLineEdit>(s, "Text3")->setText(QStringLiteral("x"));
        EXPECT_FALSE(avanti->isHidden());
        EXPECT_FALSE(ctl(s, "Command_ANNULLA")->isHidden());
        EXPECT_EQ(ctl<QLineEdit>(s, "Text3")->maxLength(), 50);
        // Events are processed after Unload so the closed window is gone before the next case
        // loads a new one.
        s->Unload();
        testsupport::processEvents();
    }
}

// 41 rows at 20 a page make 3 pages (20, 20 and 1), and the last page shows only Luce 41.
TEST_F(ScenariWindow, PagesOfTwentyRowsAndFiltersThatHideRows) {
    uscite(41);
    SCENARI* s = passo2();
    EXPECT_EQ(s->righe(), 41);
    EXPECT_EQ(ctl<QLabel>(s, "Label4")->text(), "Pagina  1/3");
    EXPECT_TRUE(ctl(s, "Image4")->isHidden());
    EXPECT_FALSE(ctl(s, "Image5")->isHidden());
    EXPECT_EQ(linee(s).size(), 20);
    s->Image5_Click();
    s->Image5_Click();
    // Two clicks go from page 1 to page 3. The third click leaves the window on page 3.
    s->Image5_Click();  // never past the last page
    EXPECT_EQ(ctl<QLabel>(s, "Label4")->text(), "Pagina  3/3");
    EXPECT_FALSE(ctl(s, "Image4")->isHidden());
    // The forward arrow stays visible on the last page. Only the back arrow is hidden, and only on
    // page 1.
    EXPECT_FALSE(ctl(s, "Image5")->isHidden());
    EXPECT_EQ(linee(s), QStringList{"Luce 41"});

    // Going back to page 2 makes row 21 its first row, so the tick below lands on a visible row.
    s->Image4_Click();
    on(s, 21)->click();
    ASSERT_TRUE(on(s, 21)->isChecked());

    // Text8 keeps the names that contain `includi` and Text1 drops those that contain `escludi`,
    // ignoring case. "luce 1" matches Luce 10 to 19, and "13" then removes Luce 13, which leaves
    // nine.
    const struct {
        const char* includi;
        const char* escludi;
        QStringList pagina1;
    } cases[] = {
        {"LUCE 0", "", {"Luce 01", "Luce 02", "Luce 03", "Luce 04", "Luce 05", "Luce 06", "Luce 07", "Luce 08", "Luce 09"}},
        {"nessuno", "", {}},
        {"", "luce", {}},
        {"luce 1", "13", {"Luce 10", "Luce 11", "Luce 12", "Luce 14", "Luce 15", "Luce 16", "Luce 17", "Luce 18", "Luce 19"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.includi);
        ctl<QLineEdit>(s, "Text8")->setText(QString::fromLatin1(c.includi));
        ctl<QLineEdit>(s, "Text1")->setText(QString::fromLatin1(c.escludi));
        EXPECT_EQ(ctl<QLabel>(s, "Label4")->text(), "Pagina  1/3") << "pages always count every row";
        EXPECT_EQ(linee(s), c.pagina1);
    }
    // Clearing both filters shows every row again, and row 21 comes back without its tick.
    ctl<QLineEdit>(s, "Text8")->clear();
    ctl<QLineEdit>(s, "Text1")->clear();
    EXPECT_FALSE(on(s, 21)->isChecked()) << "a filter change drops the ticks not yet saved";
}

// A dimmer, a relay and a virtual input on one module give one row of each kind.
TEST_F(ScenariWindow, BoxesTakeDigitsAndTicksExcludeEachOther) {
    module(QStringLiteral("00B165"));
    point("00B165", 9, "DIMMER", "Dimmer sala", {{"Ris", "N"}});
    point("00B165", 10, "RELE", "Presa");
    point("00B165", 33, "I_VIRT", "Notte");
    SCENARI* s = passo2();
    ASSERT_EQ(s->righe(), 3);
    // Frame1 is shown in scenario mode. The path test below checks that it is hidden there.
    EXPECT_FALSE(ctl(s, "Frame1")->isHidden());
    // A row's boxes stay hidden until its ON tick is set.
    for (int b : {4, 5, 6}) EXPECT_TRUE(box(s, b, 1)->isHidden());
    on(s, 1)->click();
    for (int b : {4, 5, 6}) EXPECT_FALSE(box(s, b, 1)->isHidden()) << b;
    // Ticking a dimmer fills its boxes with 0, 60 and 240.
    EXPECT_EQ(box(s, 4, 1)->text() + "|" + box(s, 5, 1)->text() + "|" + box(s, 6, 1)->text(), "0|60|240");
    on(s, 2)->click();
    EXPECT_FALSE(box(s, 5, 2)->isHidden());
    EXPECT_TRUE(box(s, 6, 2)->isHidden()) << "a relay has no value";
    on(s, 3)->click();
    EXPECT_TRUE(box(s, 4, 3)->isHidden()) << "a virtual input has no times";

    // Text is typed key by key into row 1's boxes. Non-digits are dropped, as in "2x4" to "24" and
    // "-9." to "9". Typing "300" into the value box leaves "242".
    const struct {
        int b;
        const char* digitato;
        const char* resta;
    } cases[] = {{6, "300", "242"}, {6, "2x4", "24"}, {4, "1a5", "15"}, {5, "-9.", "9"}};
    for (const auto& c : cases) {
        // Each box is cleared first, since ticking filled it with a default.
        box(s, c.b, 1)->clear();
        testsupport::typeText(box(s, c.b, 1), QString::fromLatin1(c.digitato));
        EXPECT_EQ(box(s, c.b, 1)->text(), QString::fromLatin1(c.resta)) << c.digitato;
    }
    // Box 4 holds "15" from the "1a5" case. Setting "7 s" in one step is not taken, and the box
    // keeps "15".
    box(s, 4, 1)->setText(QStringLiteral("7 s"));  // pasted
    EXPECT_EQ(box(s, 4, 1)->text(), "15");

    // Ticking OFF unticks ON and hides that row's boxes. Ticking ON again unticks OFF.
    off(s, 1)->click();
    EXPECT_FALSE(on(s, 1)->isChecked());
    for (int b : {4, 5, 6}) EXPECT_TRUE(box(s, b, 1)->isHidden());
    on(s, 1)->click();
    EXPECT_FALSE(off(s, 1)->isChecked());
}

TEST_F(ScenariWindow, PathsHaveNoOffColumnAndStartWithoutMaximumTime) {
    links::MODO_WIZARD = QStringLiteral("PERCORSI");
    uscite(2);
    SCENARI* s = passo2(QStringLiteral("Corridoio"));
    // In path mode the frame and every row's OFF tick are hidden.
    EXPECT_TRUE(ctl(s, "Frame1")->isHidden());
    // The label text has three spaces before the path's name.
    EXPECT_EQ(ctl<QLabel>(s, "Label12")->text(), "Nome percorso   Corridoio");
    for (int i = 1; i <= 2; ++i) EXPECT_TRUE(off(s, i)->isHidden());
    on(s, 1)->click();
    // A path row's box 5 starts at 0, where a scenario dimmer's starts at 60.
    EXPECT_EQ(box(s, 5, 1)->text(), "0");
    EXPECT_TRUE(off(s, 1)->isHidden());
}

// With an empty name the window closes without asking. With a name, the question TESTOL[63] is
// asked: No keeps the window open and Yes closes it.
TEST_F(ScenariWindow, ClosingAsksOnlyWhenANameIsThere) {
    const struct {
        const char* nome;
        int risposta;
        bool chiede;
        bool resta;
    } cases[] = {{"", 0, false, false}, {"Cena", platform::vbNo, true, true}, {"Cena", platform::vbYes, true, false}};
    for (const auto& c : cases) {
        dialogs.clear();
        // A QPointer is used because a closed window may be destroyed. A null pointer then counts
        // as closed.
        QPointer<SCENARI> s = platform::Load<SCENARI>();
        ctl<QLineEdit>(s, "Text3")->setText(QString::fromLatin1(c.nome));
        // An answer is queued only for cases that expect a question. Zero means none.
        if (c.risposta) dialogs.answerNext(c.risposta);
        s->Image7_Click();
        ASSERT_EQ(dialogs.messages().size(), c.chiede ? 1 : 0);
        if (c.chiede) {
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[63]);
        }
        EXPECT_EQ(!s.isNull() && s->isLoaded(), c.resta) << c.nome;
        if (s && s->isLoaded()) s->Unload();
        testsupport::processEvents();
    }
}

// Points 9 to 11 get names, point 14 stays unnamed and point 33 is a virtual input. So the rows
// are Luce 01, Luce 02, Luce 03 and Notte.
TEST_F(ScenariWindow, ASavedScenarioIsReopenedWithItsTicksSavedAgainAndDeleted) {
    uscite(3);
    point("00A111", 14, "RELE", "");
    point("00A111", 33, "I_VIRT", "Notte");
    SCENARI* s = passo2();
    // Saving with nothing ticked shows TESTOL[338] and stays in step 2.
    ctl<QPushButton>(s, "Command_AVANTI")->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[338]);
    EXPECT_EQ(ctl<QPushButton>(s, "Command_AVANTI")->text(), "SALVA") << "still in step 2";

    // ON row 1 with box 5 at 30, OFF row 2, and ON row 4, the virtual input.
    on(s, 1)->click();
    box(s, 5, 1)->setText(QStringLiteral("30"));
    off(s, 2)->click();
    on(s, 4)->click();  // the virtual input
    ctl<QPushButton>(s, "Command_AVANTI")->click();
    EXPECT_EQ(ctl<QPushButton>(s, "Command_AVANTI")->text(), "AVANTI") << "back to step 1";
    // ris2 6 is point 14 (6 + 8), the unnamed point added above, which now hosts the object.
    EXPECT_EQ(rows("SELECT ID, nome, allocato, ris2 FROM wizz"), QStringList{"1|Cena|00A111|6"});
    // ON rows get opzione_wizard 2 and the OFF row gets 1. The unnamed point is not a row, so it
    // has no link.
    EXPECT_EQ(rows("SELECT identificativoRX || ':' || opzione_wizard FROM associazioni ORDER BY ID"),
              (QStringList{"00A111/1:2", "00A111/2:1", "00A111/33:2"}));
    auto* list = ctl<QListWidget>(s, "List1");
    ASSERT_EQ(list->count(), 1);

    // Reopened: picked, its ticks and times come back.
    list->setCurrentRow(0);
    // Picking the listed object fills the name, shows CANCELLA, and makes step 2 load its saved
    // ticks.
    s->List1_Click();
    EXPECT_FALSE(ctl(s, "Command_CANCELLA")->isHidden());
    EXPECT_EQ(ctl<QLineEdit>(s, "Text3")->text(), "Cena");
    ctl<QPushButton>(s, "Command_AVANTI")->click();
    EXPECT_TRUE(on(s, 1)->isChecked());
    EXPECT_EQ(box(s, 5, 1)->text(), "30");
    EXPECT_TRUE(off(s, 2)->isChecked());
    // The host point, named now, is listed among the outputs: the virtual input moved down a row.
    EXPECT_EQ(on(s, 4)->text() + "|" + on(s, 5)->text(), "Cena|Notte");
    // The host row is listed but was never ticked.
    EXPECT_FALSE(on(s, 4)->isChecked());
    EXPECT_TRUE(on(s, 5)->isChecked());
    EXPECT_FALSE(on(s, 3)->isChecked());

    // Row 2's OFF tick is removed, and the same object is saved again.
    off(s, 2)->click();  // unticked
    ctl<QPushButton>(s, "Command_AVANTI")->click();
    // The object is updated in place: there is still one wizz row. Only the two ON links remain,
    // both sent from 00A111/22.
    EXPECT_EQ(rows("SELECT count(*) FROM wizz"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT identificativoTX || '>' || identificativoRX FROM associazioni ORDER BY ID"),
              (QStringList{"00A111/22>00A111/1", "00A111/22>00A111/33"}));

    list->setCurrentRow(0);
    s->List1_Click();
    // Deleting asks one confirmation. The wizz row is kept with stato K, its links are removed,
    // the host point's name is cleared, and the K row is not listed.
    ctl<QPushButton>(s, "Command_CANCELLA")->click();
    EXPECT_EQ(conferme, 1);
    EXPECT_EQ(rows("SELECT stato FROM wizz"), QStringList{"K"});
    EXPECT_EQ(rows("SELECT count(*) FROM associazioni"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT coalesce(nick, '') FROM nick WHERE codice = '00A111' AND campo = '14'"), QStringList{""});
    EXPECT_EQ(list->count(), 0);
}

} // namespace
