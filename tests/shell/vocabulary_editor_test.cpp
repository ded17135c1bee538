// The vocabulary editor and the offer to add a missing word, two layouts of the common popup,
// on a base pack and a project of their own.

#include "shell/form3.h"
#include "shell/help.h"
#include "shell/vocabulary_editor.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/base_pack.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "voice/vocabulary.h"
#include "voice/word_check.h"
#include "voice/word_prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using shell::HELP;
using shell::RuoliVocabolo;

namespace {

// The base pack: ID1, word, the six roles.
const std::vector<QStringList> kPacco = {
    {"1", "cucina", "luogo"},
    {"2", "luce", "", "oggetto"},
    {"3", "accendi", "", "", "", "", "on"},
    {"4", "alza", "", "", "", "", "su"},
    {"5", "scalda", "", "", "", "", "regola", "TEMPERATURA"},
    {"6", "il", "", "", "", "ignora"},
};

// Each test starts with the run state reset, a fresh data root, the Italian texts, the six-word
// base pack and a new project "Casa" whose table already holds the project's own word "taverna".
class VocabularyEditor : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        testsupport::writeBasePack(kPacco);
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        // The row goes in before CARICA_VOCABOLARIO so the loaded vocabulary holds "taverna" too.
        // ID1 0 is the id the tests later expect on every word added in a project, and such words
        // show in the list with a trailing plus.
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCABOLARIO (ID1, NOME1, LUOGO) VALUES (0, 'taverna', 'luogo')"));
        voice::CARICA_VOCABOLARIO();
    }
    void TearDown() override {
        // The popup driver is cleared first because the drivers below capture a test's locals by
        // reference, and a later popup must not reach them.
        shell::setPopupDriver({});
        testsupport::resetRunState();
    }
    // The editor as the home window's icon opens it, shown without waiting.
    HELP* openEditor() {
        // Both globals are set before POPUP() opens the popup. Mode "EditaVOCABOLI" gives the
        // editor layout, and the two-blank message is not shown there, as the first editor test
        // checks on Label1.
        shell::MESSAGGIO_POPUP = QStringLiteral("  ");
        shell::MODO_POPUP = QStringLiteral("EditaVOCABOLI");
        HELP* h = shell::POPUP();
        h->show();
        return h;
    }
    // The default "List3" is the word list. "List1" is the quantity list, with six entries in
    // these tests.
    QListWidget* list(HELP* h, const char* name = "List3") { return h->control<QListWidget>(QString::fromLatin1(name)); }
    // Item texts are taken in list order and include the markers "    #" and "    +", so tests
    // compare entries exactly as shown.
    QStringList words(HELP* h) {
        QStringList out;
        for (int i = 0; i < list(h)->count(); ++i) out << list(h)->item(i)->text();
        return out;
    }
    // A press and release on the list entry that reads `text`, as the installer's mouse does.
    void pick(HELP* h, const QString& text) {
        // Exact matching keeps "cucina" and "cucina    #" apart. ASSERT_EQ in a void helper only
        // leaves the helper, so the calling test goes on after a failure.
        const QList<QListWidgetItem*> found = list(h)->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Scrolling first puts the entry's rectangle inside the viewport, so a click at its centre
        // lands on it.
        list(h)->scrollToItem(found.first());
        QTest::mouseClick(list(h)->viewport(), Qt::LeftButton, {}, list(h)->visualItemRect(found.first()).center());
    }
    void click(HELP* h, const QString& name) { QTest::mouseClick(h->control<QWidget>(name), Qt::LeftButton); }
    QCheckBox* box(HELP* h, const QString& name) { return h->control<QCheckBox>(name); }
    // A click on a box's square, where the installer clicks.
    void tick(HELP* h, const QString& name) {
        QCheckBox* b = box(h, name);
        // The point (8, half the height) falls on the indicator at the box's left edge. On a
        // 20-pixel-high box, for example, the click lands at (8, 10).
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // isVisibleTo(h) follows the hidden flags from the widget up to h, so the answer does not
    // depend on whether h's own window is on screen.
    bool shown(HELP* h, const char* name) { return h->control<QWidget>(QString::fromLatin1(name))->isVisibleTo(h); }
    QString label(HELP* h, const char* name) { return h->control<QLabel>(QString::fromLatin1(name))->text(); }
    // Each row comes back as its columns joined by "|", in the order selected and sorted by word.
    // An empty column leaves two bars side by side, as in "0|taverna|luogo|||||".
    QStringList projectRows() {
        return testsupport::queryRows(file, QStringLiteral("SELECT ID1, NOME1, LUOGO, OGGETTO, VARIANTE, IGNORA, COMANDO, FORMULA "
                                                           "FROM VOCABOLARIO ORDER BY NOME1"));
    }

    // The project's path as openNewProject returns it; projectRows reads it again.
    QString file;
    // Message boxes raised during a test are read back from here through messages() and their
    // prompt field.
    testsupport::DialogRecorder dialogs;
};

// The role boxes' reactions, each from a starting state, as one table.
TEST(VocabularyRoles, BoxReactions) {
    using R = RuoliVocabolo;
    // The role array holds place, object, variant and ignore, in that order. The command array
    // holds eight boxes: 0 is "on", 2 "su", 4 "regola", 6 "diminuisci" and 7 "setta", as the
    // captions and write-back below bear out.
    struct Case {
        const char* what;
        std::array<bool, 4> ruoli;
        std::array<bool, 8> comandi;
        std::function<void(R&)> azione;
        std::array<bool, 4> ruoliDopo;
        std::array<bool, 8> comandiDopo;
        int quantitaAccanto;  // the box the quantity heading stands beside; -1 hidden
    };
    // Take the third row as an example. With place, object and variant ticked and commands 0, 6
    // and 7 ticked, ticking ignore clears the three roles and command 0 but keeps 6 and 7. The
    // heading then stands beside box 6.
    const Case cases[] = {
        {"place unticks ignore", {0, 0, 0, 1}, {}, [](R& r) { r.clickRuolo(R::Luogo, true); }, {1, 0, 0, 0}, {}, -1},
        {"object unticks ignore", {0, 0, 0, 1}, {}, [](R& r) { r.clickRuolo(R::Oggetto, true); }, {0, 1, 0, 0}, {}, -1},
        {"ignore unticks roles and commands 0-5, not 6 and 7",
         {1, 1, 1, 0}, {1, 0, 0, 0, 0, 0, 1, 1}, [](R& r) { r.clickRuolo(R::Ignora, true); }, {0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1, 1}, 6},
        {"su unticks on and every other of 0-6", {0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 1},
         [](R& r) { r.clickComando(2, true); }, {0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 1}, 7},
        {"a command unticks ignore", {0, 0, 0, 1}, {}, [](R& r) { r.clickComando(0, true); }, {0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, -1},
        {"regola asks for the quantity beside it", {}, {}, [](R& r) { r.clickComando(4, true); }, {}, {0, 0, 0, 0, 1, 0, 0, 0}, 4},
        {"setta asks for the quantity too and unticks nothing", {}, {1, 0, 0, 0, 0, 0, 0, 0},
         [](R& r) { r.clickComando(7, true); }, {}, {1, 0, 0, 0, 0, 0, 0, 1}, 7},
        {"unticking regola hides the quantity", {}, {0, 0, 0, 0, 1, 0, 0, 0}, [](R& r) { r.clickComando(4, false); }, {}, {}, -1},
        {"unticking setta leaves the quantity beside regola", {}, {0, 0, 0, 0, 1, 0, 0, 1},
         [](R& r) { r.clickComando(7, false); }, {}, {0, 0, 0, 0, 1, 0, 0, 0}, 4},
        {"a new word is ignored", {1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, [](R& r) { r.nuovo(); }, {0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 1, 1}, 6},
    };
    // A fresh RuoliVocabolo per case, with only its arrays set, keeps one row's state out of the
    // next and leaves quantitaScelta at its default.
    for (const Case& c : cases) {
        R r;
        r.ruolo = c.ruoli;
        r.comando = c.comandi;
        c.azione(r);
        EXPECT_EQ(r.ruolo, c.ruoliDopo) << c.what;
        EXPECT_EQ(r.comando, c.comandiDopo) << c.what;
        // The result is the index of the box the quantity heading stands by, or -1 when the
        // heading is hidden. With boxes 6 and 7 both ticked the rows expect 6.
        EXPECT_EQ(r.comandoConQuantita(), c.quantitaAccanto) << c.what;
    }

    // Written back: the last ticked command wins, commands 4 to 7 carry the quantity.
    R r;
    r.ruolo = {1, 0, 1, 0};
    r.comando = {1, 0, 0, 0, 0, 0, 0, 1};
    r.quantitaScelta = QStringLiteral("VOLUME");
    voice::Vocabolo v{QStringLiteral("parola"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                      QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("7"), QStringLiteral("VOCABOLO_BASE")};
    // Traced through: roles place and variant give LUOGO "luogo" and VARIANTE "variante", while
    // object and ignore become empty. Commands 0 and 7 give COMANDO "setta" and FORMULA "VOLUME".
    // The name, the id "7" and "VOCABOLO_BASE" stay as they were.
    r.scrivi(v);
    EXPECT_EQ(v, (voice::Vocabolo{QStringLiteral("parola"), QStringLiteral("luogo"), QString(), QStringLiteral("variante"), QString(),
                                  QStringLiteral("setta"), QStringLiteral("VOLUME"), QStringLiteral("7"), QStringLiteral("VOCABOLO_BASE")}));
}

TEST_F(VocabularyEditor, TheWordListMarksCustomisedAndPrivateWords) {
    // "luce" gets a project row under its base id 2, and the vocabulary is reloaded because the
    // fixture loaded it before this row existed. The list then shows it with "#", next to the
    // project-only "taverna    +".
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO VOCABOLARIO (ID1, NOME1, LUOGO) VALUES (2, 'luce', 'luogo')"));
    voice::CARICA_VOCABOLARIO();
    HELP* h = openEditor();
    EXPECT_EQ(words(h), (QStringList{QStringLiteral("accendi"), QStringLiteral("alza"), QStringLiteral("cucina"), QStringLiteral("il"),
                                     QStringLiteral("luce    #"), QStringLiteral("scalda"), QStringLiteral("taverna    +")}));
    EXPECT_FALSE(shown(h, "Frame1"));
    EXPECT_FALSE(shown(h, "Frame3"));
    EXPECT_FALSE(shown(h, "Label1")) << "the message is hidden in the editor";
    // Captions from the text table, and those of the design where it leaves them empty.
    EXPECT_EQ(box(h, QStringLiteral("LUOGO_CBOX"))->text(), store::TESTOL[540]);
    // Box 4's caption joins two text-table entries with one blank. Box 7 has no entry and keeps
    // the design's "IMPOSTA".
    EXPECT_EQ(box(h, QStringLiteral("COMANDO_CBOX(4)"))->text(), store::TESTOL[545] + QLatin1Char(' ') + store::TESTOL[550]);
    EXPECT_EQ(box(h, QStringLiteral("COMANDO_CBOX(7)"))->text(), QStringLiteral("IMPOSTA"));
    EXPECT_EQ(list(h, "List1")->count(), 6);
    // The screenshot goes to the working directory, and a failed write fails the test.
    ASSERT_TRUE(h->grab().save(QDir::currentPath() + QStringLiteral("/vocabulary_editor.png")));

    // The first popup is unloaded and the event queue drained, so the next openEditor reads the
    // captions again after they are emptied.
    platform::Unload<HELP>();
    testsupport::processEvents();
    // Emptying entries 540 to 552 makes each box checked below fall back to the design caption
    // listed with it.
    for (int n = 540; n <= 552; ++n) store::TESTOL[static_cast<size_t>(n)].clear();
    h = openEditor();
    const struct {
        const char* box;
        const char* caption;
    } design[] = {{"LUOGO_CBOX", "LUOGO"},           {"OGGETTO_CBOX", "OGGETTO"},       {"VARIANTE_CBOX", "VARIANTE"},
                  {"IGNORA_CBOX", "IGNORA"},         {"COMANDO_CBOX(0)", "COMANDO on"}, {"COMANDO_CBOX(4)", "COMANDO regola"},
                  {"COMANDO_CBOX(6)", "COMANDO diminuisci"}, {"COMANDO_CBOX(7)", "IMPOSTA"}};
    for (const auto& d : design) EXPECT_EQ(box(h, QString::fromLatin1(d.box))->text(), QString::fromLatin1(d.caption)) << d.box;

    // A release on the list with nothing selected shows nothing.
    QTest::mouseClick(list(h)->viewport(), Qt::LeftButton, {}, QPoint(5, list(h)->viewport()->height() - 3));
    EXPECT_FALSE(shown(h, "Frame1"));
}

TEST_F(VocabularyEditor, ABaseWordCustomisedAndRemovedAgain) {
    HELP* h = openEditor();
    pick(h, QStringLiteral("cucina"));
    EXPECT_TRUE(shown(h, "Frame1"));
    EXPECT_TRUE(shown(h, "Frame3"));
    EXPECT_EQ(label(h, "Label3"), QStringLiteral("<  cucina  >"));
    // A base word gets this label and no Command4, so it can be customised but not removed.
    EXPECT_EQ(label(h, "Label4"), QStringLiteral("E' un vocabolo di sistema "));
    EXPECT_FALSE(shown(h, "Command4")) << "a base word cannot be removed";
    EXPECT_TRUE(box(h, QStringLiteral("LUOGO_CBOX"))->isChecked());

    // Made an object too, with real clicks, and saved.
    tick(h, QStringLiteral("OGGETTO_CBOX"));
    // Command5 saves the word being edited. The customised row keeps the base id 1 and both roles,
    // and the detail frame closes.
    click(h, QStringLiteral("Command5"));
    EXPECT_FALSE(shown(h, "Frame1"));
    EXPECT_EQ(projectRows(), (QStringList{QStringLiteral("1|cucina|luogo|oggetto||||"), QStringLiteral("0|taverna|luogo|||||")}));
    EXPECT_TRUE(words(h).contains(QStringLiteral("cucina    #")));

    // After saving, the entry reads "cucina    #", so it has to be picked by that text.
    pick(h, QStringLiteral("cucina    #"));
    EXPECT_EQ(label(h, "Label4"), QStringLiteral("E' un vocabolo d sistema ma personalizzato"));
    ASSERT_TRUE(shown(h, "Command4"));
    // Command4 removes only the project's row, so "cucina" returns unmarked and its base roles
    // come back.
    click(h, QStringLiteral("Command4"));
    EXPECT_TRUE(words(h).contains(QStringLiteral("cucina")));
    EXPECT_EQ(projectRows(), QStringList{QStringLiteral("0|taverna|luogo|||||")});
    pick(h, QStringLiteral("cucina"));
    EXPECT_FALSE(box(h, QStringLiteral("OGGETTO_CBOX"))->isChecked()) << "the base roles are back";
    EXPECT_TRUE(box(h, QStringLiteral("LUOGO_CBOX"))->isChecked());
}

TEST_F(VocabularyEditor, ACommandOnAQuantityShowsTheListAndIsRefusedWithoutOne) {
    HELP* h = openEditor();
    pick(h, QStringLiteral("scalda"));
    EXPECT_TRUE(box(h, QStringLiteral("COMANDO_CBOX(4)"))->isChecked());
    EXPECT_TRUE(shown(h, "Frame5"));
    EXPECT_TRUE(shown(h, "Label7"));
    // The heading Label7 is placed at box 4's height because "regola" is the ticked quantity
    // command.
    EXPECT_EQ(h->control<QWidget>(QStringLiteral("Label7"))->y(), box(h, QStringLiteral("COMANDO_CBOX(4)"))->y()) << "beside box 4";
    // The quantity list's current entry is the stored formula of "scalda".
    EXPECT_EQ(list(h, "List1")->currentItem()->text(), QStringLiteral("TEMPERATURA"));

    // "alza" made "setta": the quantity list appears, and without a quantity nothing is saved.
    pick(h, QStringLiteral("alza"));
    // "alza" carries command "su", which takes no quantity, so Frame5 stays hidden until "setta"
    // is ticked.
    EXPECT_FALSE(shown(h, "Frame5"));
    tick(h, QStringLiteral("COMANDO_CBOX(7)"));
    EXPECT_TRUE(shown(h, "Frame5"));
    // Clearing the selection leaves quantitaScelta empty, so the save below must be refused with
    // one message and no new row.
    list(h, "List1")->clearSelection();
    EXPECT_TRUE(h->ruoli().quantitaScelta.isEmpty());
    click(h, QStringLiteral("Command5"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Selezionare su cosa agisce"));
    EXPECT_EQ(projectRows().size(), 1) << "nothing saved";

    // A quantity picked with the mouse, then saved.
    QListWidget* quantita = list(h, "List1");
    // The fourth entry of the quantity list is expected to be VOLUME, as the saved row then shows.
    QTest::mouseClick(quantita->viewport(), Qt::LeftButton, {}, quantita->visualItemRect(quantita->item(3)).center());
    click(h, QStringLiteral("Command5"));
    EXPECT_TRUE(projectRows().contains(QStringLiteral("4|alza|||||setta|VOLUME"))) << projectRows().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VocabularyEditor, ANewWordNeedsANameAndIsStoredAsTicked) {
    HELP* h = openEditor();
    // Label9 starts a new word. Command6 and the name field Text2 take the place of Command5, and
    // ignore starts ticked, as RuoliVocabolo::nuovo does in the table above.
    QTest::mouseClick(h->control<QWidget>(QStringLiteral("Label9")), Qt::LeftButton);
    EXPECT_TRUE(shown(h, "Command6"));
    EXPECT_TRUE(shown(h, "Text2"));
    EXPECT_FALSE(shown(h, "Command5"));
    EXPECT_TRUE(box(h, QStringLiteral("IGNORA_CBOX"))->isChecked());
    // A null name and a name of blanks only are each refused with the same prompt, giving two
    // messages.
    for (const QString& empty : {QString(), QStringLiteral("   ")}) {
        h->control<QLineEdit>(QStringLiteral("Text2"))->setText(empty);
        click(h, QStringLiteral("Command6"));
    }
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Inserire un nome "));
    EXPECT_EQ(dialogs.messages()[1].prompt, QStringLiteral("Inserire un nome ")) << "blanks only are no name";

    h->control<QLineEdit>(QStringLiteral("Text2"))->clear();
    testsupport::typeText(h->control<QWidget>(QStringLiteral("Text2")), QStringLiteral("l'ingresso"));
    // Ticking place unticks ignore, as in the table's first row, so the stored row carries only
    // "luogo".
    tick(h, QStringLiteral("LUOGO_CBOX"));
    click(h, QStringLiteral("Command6"));
    EXPECT_TRUE(projectRows().contains(QStringLiteral("0|l'ingresso|luogo|||||")));
    EXPECT_TRUE(words(h).contains(QStringLiteral("l'ingresso    +")));
}

// A word typed as new that the vocabulary already holds changes that word: a second row of the
// project's table would be dropped at the next load, and the roles just given with it.
TEST_F(VocabularyEditor, ANewWordAlreadyInTheVocabularyChangesItsEntry) {
    HELP* h = openEditor();
    struct Case {
        const char* parola;
        const char* riga;    // the project's row of the word afterwards
        const char* elenco;  // how the list shows it
    };
    // Each word starts ignored, and ticking object unticks ignore, so the place the word had
    // before is gone. "taverna" keeps ID1 0 and its "+", while "cucina" keeps base id 1 and gains
    // "#".
    const Case cases[] = {
        {"taverna", "0|taverna||oggetto||||", "taverna    +"},
        {"cucina", "1|cucina||oggetto||||", "cucina    #"},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(h->control<QWidget>(QStringLiteral("Label9")), Qt::LeftButton);
        h->control<QLineEdit>(QStringLiteral("Text2"))->clear();
        testsupport::typeText(h->control<QWidget>(QStringLiteral("Text2")), QString::fromLatin1(c.parola));
        tick(h, QStringLiteral("OGGETTO_CBOX"));
        click(h, QStringLiteral("Command6"));
        QStringList righe;
        for (const QString& r : projectRows())
            if (r.section(QLatin1Char('|'), 1, 1) == QLatin1String(c.parola)) righe << r;
        EXPECT_EQ(righe, QStringList{QString::fromLatin1(c.riga)}) << c.parola;
        EXPECT_EQ(words(h).count(QString::fromLatin1(c.elenco)), 1) << c.parola;
        // For both cases the listed text differs from the bare word, so this checks that the bare
        // word has left the list.
        EXPECT_FALSE(words(h).contains(QString::fromLatin1(c.parola)) && QLatin1String(c.parola) != QLatin1String(c.elenco)) << c.parola;
        pick(h, QString::fromLatin1(c.elenco));
        EXPECT_TRUE(box(h, QStringLiteral("OGGETTO_CBOX"))->isChecked()) << c.parola << ": the roles just saved";
        EXPECT_FALSE(box(h, QStringLiteral("LUOGO_CBOX"))->isChecked()) << c.parola;
    }
}

// The check of a voice command: each word the vocabulary lacks is offered; one added is found
// by the rest of the check and by the next one.
TEST_F(VocabularyEditor, AMissingWordIsOfferedAndOnceAddedFound) {
    QStringList offered;
    int answered = 0;
    // Each popup opened during the check is handed to this driver. It records the message, checks
    // the add-word layout and answers with a click.
    shell::setPopupDriver([&](HELP& h) {
        offered << h.control<QLabel>(QStringLiteral("Label1"))->text();
        EXPECT_EQ(shell::MODO_POPUP, QStringLiteral("ADD_VOCABOLI"));
        EXPECT_EQ(h.control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Gestione comandi vocali      AVVISO  !  "));
        EXPECT_TRUE(h.control<QWidget>(QStringLiteral("Frame3"))->isVisibleTo(&h));
        EXPECT_TRUE(h.control<QCheckBox>(QStringLiteral("IGNORA_CBOX"))->isChecked());
        // Only the first offer is accepted with "Aggiungi vocabolo"; every later one is declined.
        if (answered++ == 0) {
            EXPECT_TRUE(h.grab().save(QDir::currentPath() + QStringLiteral("/vocabulary_add_word.png")));
            QTest::mouseClick(h.control<QWidget>(QStringLiteral("Command2")), Qt::LeftButton);  // "Aggiungi  vocabolo"
        } else {
            QTest::mouseClick(h.control<QWidget>(QStringLiteral("Command1")), Qt::LeftButton);  // "Non inserire"
        }
    });
    // "soffitta" is missing twice and "xyz" once; added the first time, "soffitta" is not asked again.
    voice::CONTROLLA_VOCABOLI(QStringLiteral("Luce  SOFFITTA soffitta xyz"));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], store::TESTOL[295] + QStringLiteral("soffitta   >\r\n") + store::TESTOL[296]);
    EXPECT_EQ(offered[1], store::TESTOL[295] + QStringLiteral("xyz   >\r\n") + store::TESTOL[296]);
    // A word added from the offer is stored with only its ignore role set and ID1 0.
    EXPECT_TRUE(projectRows().contains(QStringLiteral("0|soffitta||||ignora||"))) << "stored as ignored";
    // Run on the array just updated, the missing-word check reports only "xyz"; "soffittas" does
    // not count as missing.
    EXPECT_EQ(voice::PAROLE_MANCANTI(QStringLiteral("soffittas xyz"), voice::VOCABOLARIO_ARRAY, voice::NUMERO_VOCABOLI),
              std::vector<QString>{QStringLiteral("xyz")});
    // The last answer was "Non inserire", which leaves "no" as the reply.
    EXPECT_EQ(shell::RISPOSTA_POPUP, QStringLiteral("no"));

    // Blanks only: one empty word, asked once.
    offered.clear();
    // Input of blanks only is offered once as an empty word, while a null string raises no offer.
    voice::CONTROLLA_VOCABOLI(QStringLiteral("   "));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], store::TESTOL[295] + QStringLiteral("   >\r\n") + store::TESTOL[296]);
    offered.clear();
    voice::CONTROLLA_VOCABOLI(QString());
    EXPECT_TRUE(offered.isEmpty());
}

// The offer of a missing word refused for want of a quantity stays open for one to be picked.
TEST_F(VocabularyEditor, AMissingWordRefusedForWantOfAQuantityKeepsTheOfferOpen) {
    bool apertaDopoRifiuto = false;
    shell::setPopupDriver([&](HELP& h) {
        // The offer is answered with "regola" ticked and no quantity selected, which must raise
        // the refusal message and keep the popup open.
        tick(&h, QStringLiteral("COMANDO_CBOX(4)"));
        h.control<QListWidget>(QStringLiteral("List1"))->clearSelection();
        QTest::mouseClick(h.control<QWidget>(QStringLiteral("Command2")), Qt::LeftButton);
        testsupport::processEvents();
        const QPointer<HELP> popup(&h);
        QTest::qWait(400);  // longer than the delayed close
        // The QPointer becomes null if the popup was deleted during the wait, so it is tested
        // before h is used.
        apertaDopoRifiuto = popup && h.isVisible() && h.control<QWidget>(QStringLiteral("Frame3"))->isVisibleTo(&h);
        if (!apertaDopoRifiuto) return;
        QListWidget* quantita = h.control<QListWidget>(QStringLiteral("List1"));
        // The first quantity entry is TEMPERATURA, as the saved row expects, and the second add
        // click stores the word.
        QTest::mouseClick(quantita->viewport(), Qt::LeftButton, {}, quantita->visualItemRect(quantita->item(0)).center());
        QTest::mouseClick(h.control<QWidget>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    voice::CONTROLLA_VOCABOLI(QStringLiteral("riscalda"));
    ASSERT_GE(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Selezionare su cosa agisce"));
    EXPECT_TRUE(apertaDopoRifiuto);
    EXPECT_TRUE(projectRows().contains(QStringLiteral("0|riscalda|||||regola|TEMPERATURA"))) << projectRows().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VocabularyEditor, TheHomeWindowIconOpensTheEditor) {
    // This test builds its own project "Villa" through the start window, so it resets the state
    // the fixture set up.
    testsupport::resetRunState();
    testsupport::freshDataRoot();
    testsupport::writeBasePack(kPacco);
    shell::Form3* home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
    ASSERT_NE(home, nullptr);
    QStringList seen;
    // The driver notes the first word the editor lists, then closes it through its close image.
    shell::setPopupDriver([&](HELP& h) {
        seen << h.control<QListWidget>(QStringLiteral("List3"))->item(0)->text();
        QTest::mouseClick(h.control<QWidget>(QStringLiteral("Image_CHIUDI")), Qt::LeftButton);
    });
    // The home window's Image12 icon must be enabled for the click to open the editor.
    ASSERT_TRUE(home->control<QWidget>(QStringLiteral("Image12"))->isEnabled());
    QTest::mouseClick(home->control<QWidget>(QStringLiteral("Image12")), Qt::LeftButton);
    EXPECT_EQ(seen, QStringList{QStringLiteral("accendi")});
    // Closing the editor leaves the popup mode empty.
    EXPECT_TRUE(shell::MODO_POPUP.isEmpty());
}

} // namespace
