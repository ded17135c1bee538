// The zone window offscreen on a project file, shown modally and driven while its opener waits:
// the proposals, the padded numbers, "Salva", changing a zone, a cloned zone, pasted texts, and
// its two openers (the cloning window's and the module editor's "+").

#include "clona_fixture.h"

#include "climate/clona.h"
#include "climate/zone.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "store/preferences.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/keys.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using climate::Zone;

namespace {

// Fixture for these tests, built on the clone project fixture; whatever the zone window writes
// lands in the project store that `righe` and `clonatest::tabelle` read back.
class ZoneWindow : public clonatest::ProgettoClone {
protected:
    void TearDown() override {
        // The driver lambda captures locals of the finished test by reference, so it is cleared
        // before the next test can open the window and run it.
        climate::setZoneDriver({});
        ProgettoClone::TearDown();
    }
    // Opens the zone window as its openers do and runs `act` on it while it is shown; the
    // window is closed by its close box afterwards when `act` left it open.
    void conZone(const std::function<void(Zone&)>& act) {
        // Stays false when MOSTRA_ZONE returns without ever showing the window, so the check below
        // fails instead of passing silently.
        bool fatto = false;
        climate::setZoneDriver([&](Zone& z) {
            act(z);
            fatto = true;
            // `act` may already have closed the window itself, so it is closed here only while
            // still loaded.
            if (z.isLoaded()) z.close();
        });
        climate::MOSTRA_ZONE();
        EXPECT_TRUE(fatto);
        // Once the modal call returns, no zone window may be left loaded.
        EXPECT_EQ(platform::Loaded<Zone>(), nullptr);
    }
    static QListWidget* lista(Zone& z) { return z.control<QListWidget>(QStringLiteral("List1")); }
    static QLineEdit* box(Zone& z, const char* n) { return z.control<QLineEdit>(QString::fromLatin1(n)); }
    static QPushButton* tasto(Zone& z, const char* n) { return z.control<QPushButton>(QString::fromLatin1(n)); }
    // Frame1 being visible is taken as the sign that the boxes are open for editing.
    static bool modificabile(Zone& z) { return z.control<QWidget>(QStringLiteral("Frame1"))->isVisible(); }
    static void clickRiga(Zone& z, int r) {
        QListWidget* l = lista(z);
        // Clicks the centre of the row in viewport coordinates, as a user would, so the list's own
        // click handling runs rather than only a change of current row.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(r)).center());
    }
    static void scrivi(QLineEdit* b, const QString& t) {
        // The box gets focus first so the typed keys pass through its key filter and change
        // handlers.
        b->setFocus();
        testsupport::typeText(b, t);
    }
    static void svuota(QLineEdit* b) {
        b->setFocus();
        // Moves the cursor to the end without selecting; the text is then removed one Backspace at
        // a time so every step reaches the change handler that shows or hides "Salva".
        b->end(false);
        while (!b->text().isEmpty()) QTest::keyClick(b, Qt::Key_Backspace);
    }
    static QStringList voci(Zone& z) {
        QStringList out;
        for (int i = 0; i < lista(z)->count(); ++i) out << lista(z)->item(i)->text();
        return out;
    }
    // Row 0 holds the proposed name with SI or NO; row 1, column 1 turns on the proposed number
    // with SI and off with an empty string.
    static void preferenze(bool nome, bool numero) {
        store::PREFERENZE_ARRAY[0][0] = QStringLiteral("Stanza");
        store::PREFERENZE_ARRAY[0][1] = nome ? QStringLiteral("SI") : QStringLiteral("NO");
        store::PREFERENZE_ARRAY[1][1] = numero ? QStringLiteral("SI") : QString();
    }
};

TEST_F(ZoneWindow, ANewZoneIsProposedFromThePreferencesAndSavedPadded) {
    const struct {
        const char* caso;
        bool nome, numero, senzaZone;
        const char* testo1;
        const char* testo2;
    } casi[] = {
        {"both off", false, false, false, "", ""},
        {"name proposed", true, false, false, "Stanza", ""},
        {"next number after 004", false, true, false, "", "5"},
        {"no zone yet: number 1", true, true, true, "Stanza", "1"},
    };
    // Order matters: the third case expects the existing highest number 004 and proposes 5, while
    // the last case empties the zone table, so it has to come last.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.senzaZone) {
            store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM zone"));
            links::CARICA_ARRAY_ZONE();
        }
        preferenze(c.nome, c.numero);
        conZone([&](Zone& z) {
            EXPECT_EQ(z.windowTitle(), "Zone");
            EXPECT_EQ(z.height(), platform::tw(7600));
            EXPECT_TRUE(modificabile(z));
            EXPECT_EQ(z.rigaInModifica(), 0);
            EXPECT_EQ(lista(z)->currentRow(), 0);
            EXPECT_EQ(box(z, "Text1")->text(), c.testo1);
            EXPECT_EQ(box(z, "Text2")->text(), c.testo2);
            // "Salva" (Command3) is visible only when a proposed name already fills Text1.
            EXPECT_EQ(tasto(z, "Command3")->isVisible(), *c.testo1 != '\0');
            // Yellow on Command1 marks the window as being in new-zone mode.
            EXPECT_EQ(tasto(z, "Command1")->palette().color(QPalette::Button), QColor(255, 255, 0));
        });
    }

    // Typing a name shows "Salva", deleting it hides it; an empty number is stored as 000.
    store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO zone (ID, nome, num, ris2, ris3) VALUES (2, 'Cucina', '001', '', ''), "
                                              "(3, 'Camera', '003', '', ''), (5, 'Bagno', '004', '', '')"));
    // The array is reloaded after the direct SQL so the window lists these rows; the last case
    // above left the table empty.
    links::CARICA_ARRAY_ZONE();
    preferenze(false, false);
    conZone([&](Zone& z) {
        // Row 0 is the blank new-zone row; each other row reads ID, two blanks, name, number, then
        // the clone mark.
        EXPECT_EQ(voci(z), (QStringList{"", "2  Cucina 001 ", "3  Camera 003 ", "5  Bagno 004 "}));
        scrivi(box(z, "Text1"), QStringLiteral("Sala"));
        EXPECT_TRUE(tasto(z, "Command3")->isVisible());
        svuota(box(z, "Text1"));
        EXPECT_FALSE(tasto(z, "Command3")->isVisible());
        // Keys the boxes refuse are discarded.
        scrivi(box(z, "Text1"), QStringLiteral(" Sala+1 "));
        scrivi(box(z, "Text2"), QStringLiteral("x"));
        EXPECT_EQ(box(z, "Text1")->text(), " Sala1 ");
        EXPECT_EQ(box(z, "Text2")->text(), "");
        QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
        // After saving, the window leaves edit mode with no row selected.
        EXPECT_FALSE(modificabile(z));
        EXPECT_FALSE(tasto(z, "Command3")->isVisible());
        EXPECT_EQ(lista(z)->selectedItems().size(), 0);
        // The new zone gets ID 6, one above the highest ID 5, and its empty number is stored as
        // 000.
        EXPECT_EQ(voci(z).last(), "6  Sala1 000 ");
        // Another zone, numbered 12: stored 012.
        QTest::mouseClick(tasto(z, "Command1"), Qt::LeftButton);
        scrivi(box(z, "Text1"), QStringLiteral("Studio"));
        scrivi(box(z, "Text2"), QStringLiteral("12"));
        QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
    });
    // Both new rows show the padding: empty becomes 000 and 12 becomes 012, with ris2 and ris3
    // stored empty.
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, nome, num, ris2, ris3 FROM zone WHERE ID > 5 ORDER BY ID")),
              (QStringList{"6|Sala1|000||", "7|Studio|012||"}));
    EXPECT_EQ(links::ZONE_ARRAY(0, 0), "5");
}

TEST_F(ZoneWindow, AZoneKeepsItsIdAndPlaceWhenChangedAndACloneZoneCannotBe) {
    // A '*' in ris3 marks zone 2 as cloned; the list shows that mark at the end of its row.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE zone SET ris3 = '*' WHERE ID = 2"));
    links::CARICA_ARRAY_ZONE();
    conZone([&](Zone& z) {
        // Command2 switches to change mode: it turns yellow, Command1 loses its yellow, and
        // nothing is editable until a row is picked.
        QTest::mouseClick(tasto(z, "Command2"), Qt::LeftButton);
        EXPECT_FALSE(modificabile(z));
        EXPECT_EQ(tasto(z, "Command2")->palette().color(QPalette::Button), QColor(255, 255, 0));
        EXPECT_NE(tasto(z, "Command1")->palette().color(QPalette::Button), QColor(255, 255, 0));
        // The cloned zone: refused with its message, the boxes not filled.
        dialogs.clear();
        // Row 1 is Cucina, the cloned zone; the click must raise exactly one warning and leave row
        // and boxes as they were.
        clickRiga(z, 1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, "Non è possibile modificare una zona già clonata");
        EXPECT_EQ(dialogs.messages()[0].title, "Attenzione");
        EXPECT_FALSE(modificabile(z));
        EXPECT_EQ(z.rigaInModifica(), 0);
        EXPECT_EQ(box(z, "Text1")->text(), "");
        // The zone in row 3 has ID 5.
        clickRiga(z, 3);
        EXPECT_TRUE(modificabile(z));
        EXPECT_EQ(z.rigaInModifica(), 3);
        EXPECT_EQ(box(z, "Text1")->text(), "Bagno");
        EXPECT_EQ(box(z, "Text2")->text(), "004");
        svuota(box(z, "Text2"));
        scrivi(box(z, "Text2"), QStringLiteral("7"));
        QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
        // Bagno keeps ID 5 and row 3, and the typed 7 is shown padded as 007.
        EXPECT_EQ(voci(z), (QStringList{"", "2  Cucina 001 *", "3  Camera 003 ", "5  Bagno 007 "}));
        // "Aggiungi nuova zona" still works afterwards.
        QTest::mouseClick(tasto(z, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(modificabile(z));
        EXPECT_EQ(z.rigaInModifica(), 0);
    });
    // Ordering by _rowid_ shows Bagno is still last, so the change was made in place on the same
    // row.
    EXPECT_EQ(righe(QStringLiteral("SELECT ID, nome, num, ris3 FROM zone ORDER BY _rowid_")),
              (QStringList{"2|Cucina|001|*", "3|Camera|003|", "5|Bagno|007|"}));
}

TEST_F(ZoneWindow, PastedTextsTheBoxesWouldRefuseAreNotSaved) {
    const struct {
        const char* caso;
        QString nome, numero;
    } casi[] = {
        {"name with a sign", QStringLiteral("Sala+"), QStringLiteral("1")},
        {"name with a line break", QStringLiteral("Sala\n2"), QStringLiteral("1")},
        {"number with a letter", QStringLiteral("Sala"), QStringLiteral("1a")},
        {"negative number", QStringLiteral("Sala"), QStringLiteral("-1")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Snapshot of every table, so any write caused by a refused save shows up in the
        // comparison.
        const auto prima = clonatest::tabelle(file);
        dialogs.clear();
        conZone([&](Zone& z) {
            box(z, "Text1")->setText(c.nome);  // a paste reaches the box without its key filter
            box(z, "Text2")->setText(c.numero);
            QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
            // A refused save leaves the window in edit mode with the texts still in place.
            EXPECT_TRUE(modificabile(z));
        });
        EXPECT_EQ(clonatest::tabelle(file), prima);
        // Each refused case produces exactly one message, the store's not-allowed-text entry.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_ZONA_TESTO_NON_AMMESSO));
    }
}

TEST_F(ZoneWindow, TheModuleEditorsPlusOpensItAndItsZonePickerOffersTheNewZone) {
    store::MODULO_CORRENTE = QString::fromLatin1(kTastiera);
    store::TIPO_MODULO = QStringLiteral("11");
    auto* m = platform::Load<moduleeditor::MODULI>();
    ASSERT_NE(m, nullptr);
    m->show();
    // Set after the editor is loaded but before the click: the zone window is expected to open at
    // these stored coordinates.
    store::POSIZIONE_SINISTRA = 600;
    store::POSIZIONE_ALTO = 450;
    auto* piu = m->control<QPushButton>(QStringLiteral("Command1(1)"));
    ASSERT_NE(piu, nullptr);
    EXPECT_TRUE(piu->isEnabled());
    ASSERT_TRUE(piu->isVisible());
    climate::setZoneDriver([&](Zone& z) {
        EXPECT_DOUBLE_EQ(z.Left(), 600);
        EXPECT_DOUBLE_EQ(z.Top(), 450);
        scrivi(box(z, "Text1"), QStringLiteral("Terrazzo"));
        scrivi(box(z, "Text2"), QStringLiteral("9"));
        QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
        z.close();
    });
    // The click returns only once the driver has closed the modal zone window.
    QTest::mouseClick(piu, Qt::LeftButton);
    EXPECT_EQ(platform::Loaded<Zone>(), nullptr);
    ASSERT_EQ(platform::Loaded<moduleeditor::MODULI>(), m);
    auto* picker = m->control<QComboBox>(QStringLiteral("Combo4"));
    QStringList offerti;
    for (int i = 0; i < picker->count(); ++i) offerti << picker->itemText(i);
    // The picker lists zones as padded number then name after "Nessuna"; the new zone appears as
    // 009 Terrazzo.
    EXPECT_EQ(offerti, (QStringList{"Nessuna", "001 Cucina", "003 Camera", "004 Bagno", "009 Terrazzo"}));
    // Item 4 carries the new zone's ID, 6, one above the highest existing ID 5.
    EXPECT_EQ(picker->itemData(4).toInt(), 6);
}

TEST_F(ZoneWindow, TheCloningWindowsPlusOpensItAndTheNewZoneIsListed) {
    auto* w = platform::Load<climate::CLONA>();
    ASSERT_NE(w, nullptr);
    w->show();
    climate::setZoneDriver([&](Zone& z) {
        // The cloning window's Frame2 stays hidden while the zone window is open over it.
        EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Frame2"))->isVisible());
        scrivi(box(z, "Text1"), QStringLiteral("Soffitta"));
        QTest::mouseClick(tasto(z, "Command3"), Qt::LeftButton);
        // A screenshot of the filled window is written under the build directory; the folder is
        // created first so the save can succeed.
        const QString dir = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(z.grab().save(dir + QStringLiteral("/zone.png")));
        z.close();
    });
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    auto* combo = w->control<QComboBox>(QStringLiteral("Combo4"));
    // The cloning window's combo uses name, number, clone mark; with no number typed, the new zone
    // reads 000, and nothing is selected afterwards.
    EXPECT_EQ(combo->itemText(combo->count() - 1), "Soffitta 000 ");
    EXPECT_EQ(combo->currentIndex(), -1);
}

} // namespace

namespace {

// Blanks alone are no name: the store would keep an empty name, and the zone would show in every
// list and clone name as its number only.
TEST_F(ZoneWindow, BlanksAloneAreNoName) {
    preferenze(false, false);
    conZone([&](Zone& z) {
        QTest::mouseClick(tasto(z, "Command1"), Qt::LeftButton);
        scrivi(box(z, "Text1"), QStringLiteral("   "));
        scrivi(box(z, "Text2"), QStringLiteral("9"));
        // A name made only of blanks does not show "Salva".
        EXPECT_FALSE(tasto(z, "Command3")->isVisible());
        // The click handler is called directly, bypassing the hidden button, so the save logic
        // itself must refuse the blank name.
        z.Command3_Click();
    });
    // The count stays at the three zones already in the project file.
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM zone")), QStringList{"3"});
}

} // namespace
