// The link editor window offscreen on a real project, off its main road: the lists of existing
// links and their jumps, the details panel and its delete, message links ticked and saved, a
// comparator saved as its two rows, and a gesture option saved and reopened.

#include "window_fixture.h"
#include "lighting/avanzate.h"
#include "links/gateway_channels.h"
#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "linkeditor/form9.h"
#include "linkeditor/link_details.h"
#include "links/analog_sources.h"
#include "links/link_listings.h"
#include "platform/dialogs.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/texts_extra.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include <gtest/gtest.h>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kRele;
using platform::Loaded;

namespace {

const QString kDisplay = QStringLiteral("10082E");  // messages by number
const QString kSms = QStringLiteral("11093E");      // texts sent on ON and on OFF
const QString kPad = QStringLiteral("12342A");      // gesture pad

// Adds a display module with numbered messages, a phone module with texts, a gesture pad and a
// fifth input to the shared fixture's project, so that every test here starts with them already
// stored.
class SideRoads : public editortest::FinestraEditor {
protected:
    // The base SetUp runs first because it creates the project that the extra modules are written
    // into; the additions then go in as a single transaction on DB_PROGETTO.
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] { altriModuli(); });
    }

    // Field 13 of the display stores 300, so the message lists hold 12 numbers they can carry and
    // one they cannot. On the pad, key 3 is the only key typed "h"; the gesture test expects it to
    // be the only key that can be held.
    void altriModuli() {
        auto& b = project;
        b.point({kIngressi, "5", "INPUT", "Soglia luce", "A"});
        b.module(kDisplay, QStringLiteral("Display"));
        for (int n = 1; n <= 12; ++n)
            b.point({kDisplay, QString::number(n), "MESSAGGIO", QStringLiteral("Msg %1").arg(n), {}, QString::number(n)});
        // A message numbered past what two hexadecimal digits can carry.
        b.point({kDisplay, "13", "MESSAGGIO", "Fuori scala", {}, "300"});
        // Seven phone texts are enough rows to tick past the limit of five that the SMS tests
        // check for both ON and OFF.
        b.module(kSms, QStringLiteral("Telefono"));
        for (int n = 1; n <= 7; ++n)
            b.point({kSms, QString::number(n), "MESSAGGIO", QStringLiteral("Sms %1").arg(n), {}, QString::number(n)});
        b.module(kPad, QStringLiteral("Pad"));
        for (int k = 1; k <= 4; ++k) b.point({kPad, QString::number(k), "INPUT", QStringLiteral("Tasto %1").arg(k), k == 3 ? "h" : "P"});
    }

    // The numbers (item data) of the ticked entries of a message list.
    static QList<int> spuntati(Form9* f, const char* lista) {
        // Values come back in row order, so a list with rows 3 and 10 ticked always compares equal
        // to {3, 10}, whatever order the ticks were made in.
        QList<int> n;
        auto* l = f->control<QListWidget>(QLatin1String(lista));
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) n << l->item(i)->data(Qt::UserRole).toInt();
        return n;
    }
    static void spunta(Form9* f, const char* lista, int riga, bool si = true) {
        // The check state is set directly rather than clicked, so the form only learns of it
        // through the list's change notification; the tests emit itemClicked themselves wherever
        // the click handler must also run.
        f->control<QListWidget>(QLatin1String(lista))->item(riga)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
    }
    // Clicks the first way offered for which `adatta` holds after the click; false when none.
    template <class F>
    static bool via(Form9* f, F adatta) {
        // Hidden options are skipped. A candidate that is clicked but fails `adatta` stays
        // clicked, so the way finally chosen is the first visible option, in order 1 to 9, that
        // satisfies the condition.
        for (int j = 1; j <= 9; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            // The click lands 5 pixels from the left edge, halfway down, rather than at the
            // default centre of the button.
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            if (adatta()) return true;
        }
        return false;
    }
    // The editor opened on the push button and the message output named `uscita`.
    Form9* apriMessaggi(const QString& uscita) {
        Form9* f = apri();
        if (f) {
            comandoPunto(f, kIngressi + "/1");
            utenteDaTesto(f, uscita);
        }
        return f;
    }
    // Looks up the stored point id of a "module/field" pair in the builder, for comparison with
    // combo item data and saved columns.
    QString id(const QString& codeCampo) const { return project.pointId(codeCampo); }
    // A save that wrote nothing: the project as it was, no "OK !", the click marked as declined.
    void nienteScritto(const QStringList& prima) const {
        EXPECT_EQ(links(), prima);
        EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
        EXPECT_EQ(SALVATAGGIO_ANNULLATO, QStringLiteral("SI"));
    }
};

TEST_F(SideRoads, AClickOnAListedLinkJumpsToItsOtherEnd) {
    // Two of these links reach the relay's "/1" receiver and the third goes to the display's "/0".
    // The user point chosen below lists both relay links, which is why exactly two rows are
    // expected.
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    // A sender whose point is gone from the project.
    project.link(kRele + "/1", kIngressi + "/7", QStringLiteral("000000001"));
    project.link(kDisplay + "/0", kIngressi + "/2", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);

    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 2);
    // Row 0 is the link whose sender exists: the command combo moves to it, Label26(0) shows its
    // identifier, PARTE_MANCANTE becomes "MODO" and Frame4 appears with the ways.
    clic(f, "LISTA_COMANDANTI", 0);
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(), comando(kIngressi + "/1"));
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kIngressi + "/1");
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("MODO")) << "the pair is whole: its ways are offered";
    EXPECT_TRUE(f->control(QStringLiteral("Frame4"))->isVisible());
    EXPECT_EQ(SCELTA_DA_LISTA, 0);

    // Row 1 is the sender whose point is gone. The combo is left at -1 and the sender name is
    // cleared, yet the label still shows the stored identifier and no receivers are listed.
    clic(f, "LISTA_COMANDANTI", 1);
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(), -1);
    EXPECT_TRUE(NOME_TRASMITTENTE.isEmpty());
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kIngressi + "/7");
    EXPECT_TRUE(testi(f, "LISTA_COMANDATI").isEmpty());

    // From the command side: a receiver in the user list is selected; a message output is not
    // in it and says so.
    comandoPunto(f, kIngressi + "/1");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Luce sala")});
    clic(f, "LISTA_COMANDATI", 0);
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), utilizzatore(kRele + "/9"));
    EXPECT_EQ(testi(f, "LISTA_COMANDANTI").size(), 2);

    comandoPunto(f, kIngressi + "/2");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Messaggio di Display")});
    clic(f, "LISTA_COMANDATI", 0);
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(),
              voce(links::PUNTI_UTILIZZATORI, QStringLiteral("Messaggio di Display")));
    EXPECT_TRUE(f->control(QStringLiteral("List1"))->isVisible());

    // A receiver filtered out of the user list cannot be shown.
    testsupport::typeText(f->control(QStringLiteral("Text160")), QStringLiteral("sala"));
    comandoPunto(f, kIngressi + "/1");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Luce sala")});
    // The popup text is cleared so that the "Non visualizzabile" check below can only be satisfied
    // by this click.
    shell::MESSAGGIO_POPUP.clear();
    clic(f, "LISTA_COMANDATI", 0);
    EXPECT_EQ(shell::MESSAGGIO_POPUP, QStringLiteral("    Non  visualizzabile"));
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), -1);
    EXPECT_TRUE(links::LINK_NOME_VOCALE.isEmpty());
}

TEST_F(SideRoads, TheDetailsPanelDescribesALinkAndDeletesAComparatorAsOne) {
    // The two comparator rows differ only in the last character of the mode string ("1" against
    // "R"), yet the delete below removes both of them as a single link.
    const int ordinario = project.link(kRele + "/2", kIngressi + "/1", QStringLiteral("000000001"));
    const int prima = project.link(kRele + "/1", kIngressi + "/3", QStringLiteral("010000001"));
    const int seconda = project.link(kRele + "/1", kIngressi + "/5", QStringLiteral("01000000R"));
    // These are the days a comparator save writes (004 on the measuring row, 003 on the setter
    // row, as the comparator test checks), so these rows look like a saved comparator.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '004' WHERE ID = ?"), {prima});
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET giorno = '003' WHERE ID = ?"), {seconda});
    // Modificato is cleared for every module, so the "Pg" mark checked after the delete can only
    // have been set by the delete itself.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 2);

    // The details of the second row: described, then No only closes the panel.
    clic(f, "LISTA_COMANDANTI", 1, true);
    auto* frame6 = f->control<QWidget>(QStringLiteral("Frame6"));
    EXPECT_TRUE(frame6->isVisible());
    EXPECT_EQ(ID_LINK_DETTAGLIO, seconda);
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label23"))->text(), QString::number(seconda));
    const QString descrizione = f->control<QLabel>(QStringLiteral("Label21"))->text();
    EXPECT_FALSE(descrizione.isEmpty());
    EXPECT_NE(descrizione, store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(seconda));
    EXPECT_TRUE(NOME_TRASMITTENTE.isEmpty()) << "the command side is emptied";
    foto(f, "form9_details.png");
    // IDs are snapshot here so that the No answer can be shown to have deleted nothing.
    const QStringList tutti = links(QStringLiteral("ID"));
    // The answer is queued before the click, so the modal question returns at once; exactly one
    // message, TESTOL[121], proves the question was asked only once.
    dialoghi.answerNext(platform::vbNo);
    QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[121]);
    EXPECT_FALSE(frame6->isVisible());
    EXPECT_EQ(links(QStringLiteral("ID")), tutti);

    // Yes: both rows of the comparator go, the receiving module is marked, the user point stays.
    clic(f, "LISTA_COMANDANTI", 1, true);
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
    EXPECT_EQ(links(QStringLiteral("ID")), QStringList{QString::number(ordinario)});
    EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive WHERE Codice = ?"), {kRele}), QStringList{"Pg"});
    EXPECT_FALSE(frame6->isVisible());
    // After the delete, the user combo stays on relay 9 while its list of commanders is left
    // empty.
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), utilizzatore(kRele + "/9"));
    EXPECT_TRUE(testi(f, "LISTA_COMANDANTI").isEmpty());

    // A link deleted by someone else after it was listed: said to be gone, never described as
    // the one shown before; "Chiudi" closes.
    utentePunto(f, kRele + "/10");
    comandoPunto(f, kIngressi + "/1");
    ASSERT_EQ(testi(f, "LISTA_COMANDATI").size(), 1);
    // The row is deleted straight in the database after the list was filled, so the list still
    // offers a link that no longer exists.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni WHERE ID = ?"), {ordinario});
    clic(f, "LISTA_COMANDATI", 0, true);
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label21"))->text(),
              store::TESTO_EXTRA(store::EXTRA_LINK_NON_TROVATO).arg(ordinario));
    EXPECT_TRUE(links::LINK_NOME_VOCALE.isEmpty()) << "the user side is emptied";
    // Label24(1) closes the panel without a question; Label24(0) is the delete that asks one.
    QTest::mouseClick(f->control(QStringLiteral("Label24(1)")), Qt::LeftButton);
    EXPECT_FALSE(frame6->isVisible());
}

// The details panel opened by the installer's own double click on a row of either list of
// links: press, release, double click and its release, as the window system sends them, so the
// single click that comes first and the one after run too.
TEST_F(SideRoads, ARealDoubleClickOnARowOpensItsDetails) {
    // Both links go to the relay's "/2" receiver, from inputs 1 and 3. The cases below expect them
    // at row 1 of the commanders list and row 0 of the receivers list.
    const int primo = project.link(kRele + "/2", kIngressi + "/1", QStringLiteral("000000001"));
    const int secondo = project.link(kRele + "/2", kIngressi + "/3", QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    // Events are sent to the viewport at the centre of the item's rectangle, because that is the
    // widget where a list view takes its mouse input. A failed ASSERT_LT here only returns from
    // the lambda; the test itself carries on.
    const auto doppioClic = [f](const char* lista, int riga) {
        auto* l = f->control<QListWidget>(QLatin1String(lista));
        ASSERT_LT(riga, l->count()) << lista;
        const QPoint p = l->visualItemRect(l->item(riga)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
    };
    auto* frame6 = f->control<QWidget>(QStringLiteral("Frame6"));
    // Each case names the list, the row to double-click and the link ID the panel must show.
    const struct {
        const char* lista;
        int riga;
        int id;
    } cases[] = {{"LISTA_COMANDANTI", 1, secondo}, {"LISTA_COMANDATI", 0, primo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lista);
        // The user point is set again on each pass so that both lists are rebuilt. The receivers
        // list additionally needs input 1 as the command point before it holds the link.
        utentePunto(f, kRele + "/10");
        if (QLatin1String(c.lista) == QLatin1String("LISTA_COMANDATI")) comandoPunto(f, kIngressi + "/1");
        doppioClic(c.lista, c.riga);
        EXPECT_TRUE(frame6->isVisible());
        EXPECT_EQ(ID_LINK_DETTAGLIO, c.id);
        EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label23"))->text(), QString::number(c.id));
        // Closing through Chiudi hides the panel, so the next pass opens it from a hidden state.
        QTest::mouseClick(f->control(QStringLiteral("Label24(1)")), Qt::LeftButton);
        EXPECT_FALSE(frame6->isVisible());
    }
}

TEST_F(SideRoads, MessageTicksKeepTheirLimitsAndComeBackAfterTheSave) {
    Form9* f = apriMessaggi(QStringLiteral("Messaggio di Display"));
    ASSERT_NE(f, nullptr);
    auto* list1 = f->control<QListWidget>(QStringLiteral("List1"));
    ASSERT_TRUE(list1->isVisible());
    EXPECT_FALSE(f->control(QStringLiteral("List2"))->isVisible());
    // Fourteen rows: the cancel entry, the 12 numbered messages, and the one stored as 300.
    ASSERT_EQ(list1->count(), 14);
    EXPECT_EQ(list1->item(0)->text(), store::TESTOL[489]);

    struct Passo {
        const char* nome;
        int riga;
        bool spunta;
        QList<int> dopo;  // the numbers ticked afterwards (0: "cancel every message")
        QString avviso;   // the box shown, empty when none
    };
    // The arguments are the message name, its number 300, and the range 1 to 255 that the warning
    // states.
    const QString fuori = store::TESTO_EXTRA(store::EXTRA_MESSAGGIO_NON_TRASMISSIBILE)
                              .arg(QStringLiteral("Fuori scala"), QStringLiteral("300"), QStringLiteral("1"), QStringLiteral("255"));
    // Read top to bottom, the steps tick the cancel entry and are refused on row 13. Row 3 then
    // replaces the cancel entry, rows up to 11 fill the eleven places, and row 12 is undone with
    // TESTOL[490]. Unticking then frees places again, ending on {3, 10}.
    const Passo passi[] = {
        {"cancel every message", 0, true, {0}, {}},
        // Refused: the cancel entry stays, the rule between them does not run after a refusal.
        {"a number two digits cannot carry", 13, true, {0}, fuori},
        {"a message unticks cancel", 3, true, {3}, {}},
        {"up to eleven", 1, true, {1, 3}, {}},
        {"", 2, true, {1, 2, 3}, {}},
        {"", 4, true, {1, 2, 3, 4}, {}},
        {"", 5, true, {1, 2, 3, 4, 5}, {}},
        {"", 6, true, {1, 2, 3, 4, 5, 6}, {}},
        {"", 7, true, {1, 2, 3, 4, 5, 6, 7}, {}},
        {"", 8, true, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {"", 9, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"", 10, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        {"the eleventh", 11, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"a twelfth is undone", 12, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, store::TESTOL[490]},
        {"unticking frees a place", 1, false, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"", 2, false, {3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"", 4, false, {3, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"", 5, false, {3, 6, 7, 8, 9, 10, 11}, {}},
        {"", 6, false, {3, 7, 8, 9, 10, 11}, {}},
        {"", 7, false, {3, 8, 9, 10, 11}, {}},
        {"", 8, false, {3, 9, 10, 11}, {}},
        {"", 9, false, {3, 10, 11}, {}},
        {"", 11, false, {3, 10}, {}},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(std::string(p.nome) + " row " + std::to_string(p.riga));
        // The recorded boxes are cleared at each step, so every step is judged only on the box it
        // raised itself.
        dialoghi.clear();
        spunta(f, "List1", p.riga, p.spunta);
        EXPECT_EQ(spuntati(f, "List1"), p.dopo);
        if (p.avviso.isEmpty()) {
            EXPECT_TRUE(dialoghi.messages().isEmpty());
        } else {
            ASSERT_EQ(dialoghi.messages().size(), 1);
            EXPECT_EQ(dialoghi.messages()[0].prompt, p.avviso);
        }
    }
    ASSERT_TRUE(via(f, [] { return LINK_DA_CONFERMARE == QLatin1String("SI"); }));
    shell::MESSAGGIO_POPUP.clear();
    dialoghi.clear();
    salva(f);
    EXPECT_TRUE(dialoghi.messages().isEmpty());
    EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
    // The column list and the expected row both join fields with "|".
    const QStringList righe = links(QStringLiteral("identificativoRX, identificativoTX, dato13, substr(modo_, 4, 1)"));
    // The final ticks 3 and 10 are written as two hexadecimal digits each, "03" and "0A", followed
    // by 18 zeros to fill dato13: "030A" plus 18 characters.
    EXPECT_EQ(righe, QStringList{kDisplay + "/0|" + kIngressi + "/1|030A" + QString(18, QLatin1Char('0')) + "|0"});

    // Chosen again, the pair shows the same ticks.
    comandoPunto(f, kIngressi + "/1");
    utenteDaTesto(f, QStringLiteral("Messaggio di Display"));
    EXPECT_EQ(spuntati(f, "List1"), (QList<int>{3, 10}));

    // Saved again, the replace question is asked once and the row written once.
    ASSERT_TRUE(via(f, [] { return LINK_DA_CONFERMARE == QLatin1String("SI"); }));
    dialoghi.clear();
    // A single Yes is queued; exactly one message and a single dato13 row show that the save
    // replaced the row instead of adding a second one.
    dialoghi.answerNext(platform::vbYes);
    salva(f);
    EXPECT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(links(QStringLiteral("dato13")).size(), 1);
}

TEST_F(SideRoads, SmsListsStayAlignedAndRowZeroIsTickedInOneOnly) {
    Form9* f = apriMessaggi(QStringLiteral("Messaggio di Telefono"));
    ASSERT_NE(f, nullptr);
    auto* list1 = f->control<QListWidget>(QStringLiteral("List1"));
    auto* list2 = f->control<QListWidget>(QStringLiteral("List2"));
    ASSERT_TRUE(list1->isVisible());
    ASSERT_TRUE(list2->isVisible());
    // The two lists end at the same right edge, which is what lets them read as side-by-side
    // columns.
    EXPECT_EQ(list2->geometry().right(), list1->geometry().right());

    spunta(f, "List1", 0);
    list1->setCurrentRow(0);
    // The click is emitted by hand because spunta only changes the check state. With both clicks
    // made, row 0 ends up ticked in List2 alone, reported there as the value 1.
    emit list1->itemClicked(list1->item(0));
    spunta(f, "List2", 0);
    list2->setCurrentRow(0);
    emit list2->itemClicked(list2->item(0));
    EXPECT_TRUE(spuntati(f, "List1").isEmpty());
    EXPECT_EQ(spuntati(f, "List2"), QList<int>{1});

    // Five texts at most on OFF.
    for (int r = 1; r <= 5; ++r) spunta(f, "List2", r);
    EXPECT_EQ(spuntati(f, "List2").size(), 5);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, QStringLiteral("Massimo 5 messaggi quando OFF "));
    // Clicking row 2 of List1 moves the current row of List2 to 2 as well, which keeps the two
    // columns on the same message.
    spunta(f, "List1", 2);
    list1->setCurrentRow(2);
    emit list1->itemClicked(list1->item(2));
    EXPECT_EQ(list2->currentRow(), 2);
    foto(f, "form9_messages.png");
}

TEST_F(SideRoads, AComparatorIsSavedAsTwoRowsAndReopensOnItsSetter) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kIngressi + "/3");
    utentePunto(f, kRele + "/9");
    // The comparator way shows Combo2, which chooses the setter point, and Frame15.
    ASSERT_TRUE(via(f, [] { return MODO_SALVATAGGIO == QLatin1String("COMP"); }));
    auto* combo2 = f->control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_TRUE(combo2->isVisible());
    ASSERT_TRUE(f->control(QStringLiteral("Frame15"))->isVisible());

    // No setter chosen: refused, nothing written.
    salva(f);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[115]);
    EXPECT_TRUE(links().isEmpty());

    // Combo2's item data holds point ids, so the setter is found by the stored id of input 5.
    const int setter = combo2->findData(id(kIngressi + "/5").toInt());
    ASSERT_GE(setter, 0);
    scegli(f, "Combo2", setter);
    EXPECT_EQ(links::LINK_NOTEE_LETTO, id(kIngressi + "/5"));
    EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
    dialoghi.clear();
    shell::MESSAGGIO_POPUP.clear();
    salva(f);
    EXPECT_TRUE(dialoghi.messages().isEmpty());
    EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
    // The measuring point (input 3) is written with on_ 1, off_ 0, day 004 and option "A". The
    // setter (input 5) gets on_ 0, off_ 1, day 003 and option "a". Each row's notee holds its own
    // point id.
    EXPECT_EQ(links(QStringLiteral("identificativoRX, identificativoTX, substr(modo_, 2, 1), on_, off_, giorno, opzione, notee")),
              (QStringList{kRele + "/1|" + kIngressi + "/3|1|1|0|004|A|" + id(kIngressi + "/3"),
                           kRele + "/1|" + kIngressi + "/5|1|0|1|003|a|" + id(kIngressi + "/5")}));
    // Only the second row's mode ends in "R", matching the pair of rows built by hand in the
    // details test.
    EXPECT_EQ(links(QStringLiteral("modo_")).last(), QStringLiteral("01000000R"));

    // Chosen again, the stored way shows the setter of the second row, never the measuring point.
    comandoPunto(f, kIngressi + "/3");
    utentePunto(f, kRele + "/9");
    EXPECT_EQ(links::LINK_NOTEE_LETTO, id(kIngressi + "/5"));
    ASSERT_TRUE(via(f, [] { return MODO_SALVATAGGIO == QLatin1String("COMP"); }));
    EXPECT_EQ(combo2->currentIndex(), setter);

    // Replacing it, declined: nothing changes and no "OK !".
    const QStringList prima = links();
    dialoghi.clear();
    dialoghi.answerNext(platform::vbNo);
    shell::MESSAGGIO_POPUP.clear();
    salva(f);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTOL[120]);
    nienteScritto(prima);
}

TEST_F(SideRoads, AGestureOptionIsSavedAndReopensFromTheCommandersList) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, kRele + "/9");
    comandoDaTesto(f, QStringLiteral("Pad"));
    // Choosing the pad as the command point brings up the gesture frame.
    ASSERT_TRUE(f->control(QStringLiteral("Frame_gestur"))->isVisible());
    // Only key 3 can be held.
    for (int i : {25, 30, 35, 40})
        EXPECT_EQ(f->control(QStringLiteral("Option2(%1)").arg(i))->isVisible(), i == 35) << i;
    for (int i = 0; i < 44; ++i) EXPECT_FALSE(f->control<QRadioButton>(QStringLiteral("Option2(%1)").arg(i))->isChecked());
    foto(f, "form9_gestures.png");

    // Clicking Option2(29) selects the pad's key 2, and the sender type becomes "g".
    QTest::mouseClick(f->control(QStringLiteral("Option2(29)")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kPad + "/2");
    EXPECT_EQ(TIPOLOGIA_TRASMITTENTE, QStringLiteral("g"));
    // Option2(4) turns the sender into the pad's "/105" point, with selection "4", and unticks the
    // key option clicked before it.
    QTest::mouseClick(f->control(QStringLiteral("Option2(4)")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kPad + "/105");
    EXPECT_EQ(links::LINK_SELEZIONE, QStringLiteral("4"));
    EXPECT_EQ(GESTO_SCELTO, QStringLiteral("4"));
    EXPECT_TRUE(f->control<QRadioButton>(QStringLiteral("Option2(4)"))->isChecked());
    EXPECT_FALSE(f->control<QRadioButton>(QStringLiteral("Option2(29)"))->isChecked());
    ASSERT_TRUE(via(f, [] { return LINK_DA_CONFERMARE == QLatin1String("SI"); }));
    // The way index is read before the save, so that after reopening it can be checked as the
    // highlighted one.
    const int stored = f->controllore().viaSelezionata;
    salva(f);
    // The saved row keeps the "/105" sender, with IN_TX 105, option "e" and selection "4".
    EXPECT_EQ(links(QStringLiteral("identificativoTX, IN_TX, opzione, selezione")),
              QStringList{kPad + "/105|105|e|4"});

    // Another command point, then the commanders list: back on the pad and on option 4.
    comandoPunto(f, kIngressi + "/1");
    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);
    clic(f, "LISTA_COMANDANTI", 0);
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(),
              voce(links::PUNTI_TRASMITTENTI, QStringLiteral("Pad")));
    EXPECT_TRUE(f->control<QRadioButton>(QStringLiteral("Option2(4)"))->isChecked());
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, kPad + "/105");
    EXPECT_EQ(PARTE_MANCANTE, QStringLiteral("MODO"));
    EXPECT_TRUE(f->controllore().evidenziata[static_cast<size_t>(stored)]) << "the stored way is shown as such";
}

} // namespace

namespace {

TEST_F(SideRoads, TheDeleteQuestionIsAskedOnceAndSurvivesTheWindowClosing) {
    struct Caso {
        const char* nome;
        bool chiudi;  // the window is closed during the question, else "Elimina" is clicked again
    };
    // The same delete is run twice: once re-clicked while its question is open, and once with the
    // window unloaded during it.
    for (const Caso& c : {Caso{"a second click", false}, Caso{"the window closed", true}}) {
        SCOPED_TRACE(c.nome);
        // Links are cleared at the start of each pass, so every pass begins with exactly these
        // two.
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM associazioni"));
        const int tenuto = project.link(kRele + "/2", kIngressi + "/2", QStringLiteral("000000001"));
        project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        utentePunto(f, kRele + "/9");
        ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);
        clic(f, "LISTA_COMANDANTI", 0, true);
        ASSERT_TRUE(f->control(QStringLiteral("Frame6"))->isVisible());
        bool fatto = false;
        dialoghi.clear();
        // The hook runs while a box is shown. std::exchange lets it act only on the first box, so
        // a second question, if one were asked, would not trigger it again.
        dialoghi.whileShown([&] {
            if (std::exchange(fatto, true)) return;
            if (c.chiudi)
                f->Unload();
            else
                QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
        });
        // Two Yes answers are queued, so a second question could never block the test; the count
        // of one message proves it was not asked.
        dialoghi.answerNext(platform::vbYes);
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
        // The hook is removed so it cannot act on boxes raised by later steps or passes.
        dialoghi.whileShown({});
        // Pending events are processed so that any work the click or the unload deferred has run
        // before the checks.
        testsupport::processEvents();
        EXPECT_EQ(dialoghi.messages().size(), 1);
        // The installer said Yes to the window's question: the link goes while the window is
        // there; a window closed meanwhile deletes nothing.
        if (c.chiudi)
            EXPECT_EQ(links(QStringLiteral("ID")).size(), 2);
        else
            EXPECT_EQ(links(QStringLiteral("ID")), QStringList{QString::number(tenuto)});
        if (c.chiudi) {
            EXPECT_EQ(Loaded<Form9>(), nullptr);
        } else {
            ASSERT_EQ(Loaded<Form9>(), f);
            EXPECT_FALSE(f->control(QStringLiteral("Frame6"))->isVisible());
            f->Unload();
            testsupport::processEvents();
        }
        // A home window is loaded and shown again before the next pass.
        home = platform::Load<shell::Form3>();
        home->show();
    }
}

TEST_F(SideRoads, TheCommandSideBoxes) {
    // Port 3 is set before the editor opens, so the label reads TESTOL[61] followed by " 3".
    buslink::PORTA_BUS = 3;
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    // The search text is typed first so the check can show that ticking Check3 clears it, along
    // with the include filter.
    testsupport::typeText(f->control(QStringLiteral("Text8")), QStringLiteral("luce"));
    auto* check3 = f->control<QCheckBox>(QStringLiteral("Check3"));
    QTest::mouseClick(check3, Qt::LeftButton, {}, QPoint(5, check3->height() / 2));
    EXPECT_TRUE(check3->isChecked());
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("SI"));
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label25"))->text(), store::TESTOL[61] + QStringLiteral(" 3"));
    EXPECT_TRUE(f->control<QLineEdit>(QStringLiteral("Text8"))->text().isEmpty()) << "the whole command list is searched";
    EXPECT_TRUE(FILTRO_INCLUDI_COMANDI.isEmpty());
    QTest::mouseClick(check3, Qt::LeftButton, {}, QPoint(5, check3->height() / 2));
    EXPECT_FALSE(check3->isChecked());
    EXPECT_EQ(buslink::AUTOSELECT_ATTIVO, QStringLiteral("N0"));

    auto* check10 = f->control<QCheckBox>(QStringLiteral("Check10"));
    // Each click toggles FILTRA_ATTIVO, between -1 when ticked and 0 when unticked.
    QTest::mouseClick(check10, Qt::LeftButton, {}, QPoint(5, check10->height() / 2));
    EXPECT_EQ(FILTRA_ATTIVO, -1);
    QTest::mouseClick(check10, Qt::LeftButton, {}, QPoint(5, check10->height() / 2));
    EXPECT_EQ(FILTRA_ATTIVO, 0);
}

TEST_F(SideRoads, AGatewayChannelChosenInItsListIsTheCommandPoint) {
    // The gateway's presence is checked before the link is added and before the editor opens.
    links::CONTROLLA_PRESENZA_VGW();
    project.link(kRele + "/1", QStringLiteral("FFFEFF/12"), QStringLiteral("000000001"));
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoDaTesto(f, QStringLiteral("VGW"));
    ASSERT_TRUE(f->control(QStringLiteral("Frame2"))->isVisible());
    auto* combo1 = f->control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo1->count(), links::kCanaliVgw);
    // Combo index 11 builds the identifier "FFFEFF/12": the channel's field is the index plus one.
    scegli(f, "Combo1", 11);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, QStringLiteral("FFFEFF/12"));
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), QStringLiteral("FFFEFF/12"));
    EXPECT_EQ(testi(f, "LISTA_COMANDATI"), QStringList{QStringLiteral("Luce sala")});

    // A channel whose point row is gone builds no identifier.
    comandoDaTesto(f, QStringLiteral("VGW"));
    // Removing the point row for field 20 means that index 19 finds no row, so the identifier and
    // the label keep their previous values.
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = 'FFFEFF' AND campo = '20'"));
    const QString prima = links::LINK_IDENTIFICATIVO_TX;
    scegli(f, "Combo1", 19);
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_TX, prima);
    EXPECT_NE(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), QStringLiteral("FFFEFF/20"));
}

TEST_F(SideRoads, TheEffectEditorOpensModallyAndKeepsTheChannels) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    // The values of a new link: the editor's OK gives them back as they were.
    const links::CanaleRgb prima = {"0", "1", "5", "229", "1", "10", "0", "0", "00000000", "00000000", "0"};
    links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = prima;
    bool vista = false;
    // Command5_Click opens the effect editor modally and does not return until it closes. The
    // timer fires inside that wait and clicks the editor's Command4; had the window not shown,
    // `vista` would stay false.
    QTimer::singleShot(50, [&] {
        if (auto* a = Loaded<lighting::AVANZATE>()) {
            vista = a->isVisible();
            QTest::mouseClick(a->control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        }
    });
    f->Command5_Click();
    EXPECT_TRUE(vista);
    // After the call returns the effect editor is unloaded and the link editor is enabled again.
    EXPECT_EQ(Loaded<lighting::AVANZATE>(), nullptr);
    EXPECT_EQ(links::CANALE_RGB_2, prima);
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(SideRoads, ASelectionTheLinkCannotHoldIsRefusedAtTheSave) {
    Form9* f = apriMessaggi(QStringLiteral("Messaggio di Display"));
    ASSERT_NE(f, nullptr);
    spunta(f, "List1", 2);
    // The message was renumbered past what the link can carry after it was ticked.
    links::List1[2].dato = 300;
    ASSERT_TRUE(via(f, [] { return LINK_DA_CONFERMARE == QLatin1String("SI"); }));
    dialoghi.clear();
    shell::MESSAGGIO_POPUP.clear();
    salva(f);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    // The refusal names the number it could not carry, and nienteScritto then confirms that no row
    // was written at all.
    EXPECT_TRUE(dialoghi.messages()[0].prompt.contains(QStringLiteral("300")));
    nienteScritto({});
}

TEST_F(SideRoads, AWindowClosedDuringALimitsBoxIsLeftAlone) {
    Form9* f = apriMessaggi(QStringLiteral("Messaggio di Telefono"));
    ASSERT_NE(f, nullptr);
    // Five ticks on ON raise no box; the sixth, at row 5, is the one that hits the limit.
    for (int r = 0; r < 5; ++r) spunta(f, "List1", r);
    ASSERT_TRUE(dialoghi.messages().isEmpty());
    // The window is unloaded while the limit box is up, and the tick is made inside a modal wait
    // so that the box actually blocks.
    dialoghi.whileShown([f] { f->Unload(); });
    testsupport::duringModalWait([f] { spunta(f, "List1", 5); });
    dialoghi.whileShown({});
    testsupport::processEvents();
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, QStringLiteral("Massimo 5 messaggi quando ON "));
    EXPECT_EQ(Loaded<Form9>(), nullptr);
    int spuntate = 0;
    // The backing list still counts exactly five ticked entries, so the refused sixth was not kept
    // even though the window was gone.
    for (const links::VoceLista& v : links::List1) spuntate += v.spuntata ? 1 : 0;
    EXPECT_EQ(spuntate, 5);
}

} // namespace
