// The logic-group editor ASSOCIA offscreen, driven by clicks while it is shown modally, and its
// round trip through the module editor and the project file.

#include "logic/associa.h"
#include "logic_fixture.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using logic::ASSOCIA;
using logictest::kRele;
using logictest::ones;

namespace {

// Fixture that shows ASSOCIA through MOSTRA_ASSOCIA and drives it from a callback installed with
// setAssociaDriver, while the window is modal.
class Editor : public logictest::LogicProject {
protected:
    void TearDown() override {
        // The driver installed by open() captures that call's locals by reference. It stays
        // installed after open() returns, so it is cleared here before those references could be
        // used by a later showing.
        logic::setAssociaDriver({});
        LogicProject::TearDown();
    }
    // Names of elements 1..24 ("n<k>"), some left empty.
    static std::array<QString, 25> names(std::initializer_list<int> unnamed = {}) {
        // Sized 25 so that index k is element k; index 0 is never filled.
        std::array<QString, 25> n;
        for (int k = 1; k <= 24; ++k) n[static_cast<size_t>(k)] = QStringLiteral("n%1").arg(k);
        // For example, names({3, 12}) leaves n[3] and n[12] empty and keeps n1..n24 elsewhere.
        for (int u : unnamed) n[static_cast<size_t>(u)].clear();
        return n;
    }
    // Shows the editor for a module of `type` and runs `drive` on it; the driver must close it.
    void open(const QString& type, const std::function<void(ASSOCIA&)>& drive, const std::array<QString, 25>& n = names()) {
        bool driven = false;
        logic::setAssociaDriver([&](ASSOCIA& a) {
            driven = true;
            drive(a);
            // Clicks Label35, the OK, when the driver left the window loaded, so the modal call
            // always returns and the groups get stored.
            if (a.isLoaded()) click(a, "Label35");
        });
        logic::MOSTRA_ASSOCIA(QStringLiteral("0051") + type, type, n);
        EXPECT_TRUE(driven);
        EXPECT_EQ(platform::Loaded<ASSOCIA>(), nullptr);
    }
    template <class W = QWidget>
    static W* ctl(ASSOCIA& a, const QString& name) {
        // A missing control is reported with its name, but null is still returned to the caller.
        W* w = a.control<W>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Builds indexed names such as "Check2(27)" from box(a, "Check2", 27).
    static QCheckBox* box(ASSOCIA& a, const char* array, int k) { return ctl<QCheckBox>(a, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(k)); }
    static void click(ASSOCIA& a, const char* name) {
        QWidget* w = ctl(a, QString::fromLatin1(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Clicks 6 pixels from the left edge at mid-height, on the indicator rather than the caption.
    static void tick(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }
    static void group(ASSOCIA& a, int n) {
        auto* o = ctl<QRadioButton>(a, QStringLiteral("Option5(%1)").arg(n));
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    }
    static void clearGroups() {
        // Empties every slot of the three stores so that each case starts from an empty module.
        for (auto* l : {&store::GRUPPI_LOGICA, &store::AZIONE_LOGICA, &store::NOME_LOGICA}) l->fill(QString());
    }
};

// Check2(k) for k in 1..24 is the ON box of element k and Check2(24+k) its OFF box; element 3's
// OFF box is Check2(27).
TEST_F(Editor, OpensForEachTypeWithItsRowsAndGroups) {
    struct Case {
        const char* type;
        bool panel, groupD;
        const char* row3;      // caption of Check2(27), the OFF box of element 3
        const char* relay1;    // caption of Check3(9)
    } cases[] = {
        {"12", true, false, "Relè virtuale 3 n3", "Relè 1 n1"},
        {"11", true, false, "Relè virtuale 3 n3", "Relè 1 n1"},
        {"15", true, false, "Relè 3 n3", "Relè 1 n1"},
        {"75", true, true, "Relè 3 n3", "Relè 1 n1"},
        {"71", true, true, "Relè virtuale 3 n3", "Relè 1 n1"},
        {"73", true, true, "Relè virtuale 3 n3", "Relè 1 n1"},
        {"7B", true, true, "Spia 3 n3", "Spia 1 n1"},
        {"65", true, false, "", ""},
        {"0D", true, false, "", ""},
        {"67", true, false, "", ""},
        {"05", false, false, "", ""},
        {"48", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clearGroups();
        moduleeditor::INDICE_SELEZIONATO = 0;
        open(QString::fromLatin1(c.type), [&](ASSOCIA& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("LOGIG SET   0051") + QString::fromLatin1(c.type));
            // Frame6, the group panel, shows only for the types marked panel; group D, Option5(4),
            // shows only for the 7x types.
            EXPECT_EQ(ctl(a, QStringLiteral("Frame6"))->isVisible(), c.panel);
            EXPECT_EQ(ctl(a, QStringLiteral("Option5(4)"))->isVisible(), c.groupD);
            EXPECT_TRUE(ctl(a, QStringLiteral("Option5(3)"))->isVisible());
            // Never a window without a way out.
            EXPECT_TRUE(ctl(a, QStringLiteral("Label35"))->isVisible());
            // Types without these rows, such as "65", leave the captions empty.
            EXPECT_EQ(box(a, "Check2", 27)->text(), QString::fromUtf8(c.row3));
            EXPECT_EQ(box(a, "Check3", 9)->text(), QString::fromUtf8(c.relay1));
            // Index 0 of the array exists but stays hidden; the rows start at 1.
            EXPECT_FALSE(box(a, "Check2", 0)->isVisible());
            // Types without a panel stop here; the remaining checks need the group controls.
            if (!c.panel) return;
            EXPECT_EQ(a.GRUPPO_IN_MODIFICA, 1);
            EXPECT_TRUE(ctl<QRadioButton>(a, QStringLiteral("Option5(1)"))->isChecked());
            // An empty module: no box ticked, AND, no name.
            for (int k = 1; k <= 48; ++k) EXPECT_FALSE(box(a, "Check2", k)->isChecked()) << k;
            EXPECT_TRUE(ctl<QRadioButton>(a, QStringLiteral("Option3(1)"))->isChecked());
            EXPECT_EQ(ctl<QLineEdit>(a, QStringLiteral("Text5"))->text(), QString());
            // Positions are given in twips and converted with platform::tw: the ON column sits at
            // 300 and the OFF column, from Check2(25), at 600.
            EXPECT_EQ(box(a, "Check2", 1)->geometry(), QRect(platform::tw(300), platform::tw(1200), platform::tw(270), platform::tw(285)));
            EXPECT_EQ(box(a, "Check2", 25)->x(), platform::tw(600));
        });
        // The editor sets the selected index to 1 only when it shows the panel.
        EXPECT_EQ(moduleeditor::INDICE_SELEZIONATO, c.panel ? 1 : 0);
    }
}

TEST_F(Editor, UnnamedElementsAndUnsupportedTypesChangeNothing) {
    // Element 3 and flag 12 have no name: their boxes cannot be ticked.
    open(QStringLiteral("12"), [&](ASSOCIA& a) {
        // With element 3 unnamed, both its ON box (3) and its OFF box (27) are disabled, and so
        // are Check3(3) and Check3(11). Element 4's Check3(4) stays enabled.
        EXPECT_FALSE(box(a, "Check2", 3)->isEnabled());
        EXPECT_FALSE(box(a, "Check2", 27)->isEnabled());
        EXPECT_FALSE(box(a, "Check2", 12)->isEnabled());
        EXPECT_FALSE(box(a, "Check3", 3)->isEnabled());
        EXPECT_FALSE(box(a, "Check3", 11)->isEnabled());
        EXPECT_TRUE(box(a, "Check3", 4)->isEnabled());
        tick(box(a, "Check2", 3));
        EXPECT_FALSE(box(a, "Check2", 3)->isChecked());
    }, names({3, 12}));
    // Nothing could be ticked, so OK stores no group.
    EXPECT_EQ(store::GRUPPI_LOGICA[1], QString());
    // A type without groups: OK closes and leaves the strings as they were.
    store::GRUPPI_LOGICA[2] = QStringLiteral("01");
    store::LOGICHE_PRESENTI = QStringLiteral("SI");
    // Type "05" shows no panel, so OK writes neither the group strings nor LOGICHE_PRESENTI.
    open(QStringLiteral("05"), [](ASSOCIA&) {});
    EXPECT_EQ(store::GRUPPI_LOGICA[2], QStringLiteral("01"));
    EXPECT_EQ(store::LOGICHE_PRESENTI, QStringLiteral("SI"));
}

TEST_F(Editor, ClicksFollowTheInterlocks) {
    open(QStringLiteral("12"), [&](ASSOCIA& a) {
        // ON unticks OFF of the same row and the reverse.
        tick(box(a, "Check2", 10));
        // Check2(34) is the OFF box of element 10 (24 + 10).
        tick(box(a, "Check2", 34));
        EXPECT_FALSE(box(a, "Check2", 10)->isChecked());
        EXPECT_TRUE(box(a, "Check2", 34)->isChecked());
        tick(box(a, "Check2", 10));
        EXPECT_FALSE(box(a, "Check2", 34)->isChecked());
        // A participating relay cannot react.
        tick(box(a, "Check3", 3));
        EXPECT_TRUE(box(a, "Check3", 3)->isChecked());
        // Once element 3 takes part through its OFF box, its reaction boxes Check3(3) and
        // Check3(11) are unticked and disabled.
        tick(box(a, "Check2", 27));
        EXPECT_FALSE(box(a, "Check3", 3)->isChecked());
        EXPECT_FALSE(box(a, "Check3", 3)->isEnabled());
        EXPECT_FALSE(box(a, "Check3", 11)->isEnabled());
        tick(box(a, "Check3", 2));
        testsupport::typeText(ctl(a, QStringLiteral("Text5")), QStringLiteral("Scala d'ingresso"));
        // The last participants unticked: reactions and name go.
        tick(box(a, "Check2", 10));
        tick(box(a, "Check2", 27));
        EXPECT_FALSE(box(a, "Check3", 2)->isChecked());
        EXPECT_TRUE(box(a, "Check3", 3)->isEnabled());
        EXPECT_EQ(ctl<QLineEdit>(a, QStringLiteral("Text5"))->text(), QString());
        // A reaction without participants does not stay.
        tick(box(a, "Check3", 1));
        EXPECT_FALSE(box(a, "Check3", 1)->isChecked());
    });
    // The emptied group is stored as an empty string, and LOGICHE_PRESENTI stays empty.
    EXPECT_EQ(store::GRUPPI_LOGICA[1], QString());
    EXPECT_EQ(store::LOGICHE_PRESENTI, QString());
}

TEST_F(Editor, GroupsAreStoredWhenLeftAndAtOk) {
    store::GRUPPI_LOGICA[3] = QStringLiteral("0001");  // short: made whole at OK
    store::AZIONE_LOGICA[3] = QStringLiteral("1");
    store::NOME_LOGICA[4] = QStringLiteral("orfano");  // no participants: dropped at OK
    open(QStringLiteral("71"), [&](ASSOCIA& a) {
        tick(box(a, "Check2", 9));
        tick(box(a, "Check2", 48));
        tick(box(a, "Check3", 1));
        // Reactions 1 and 10 together with Option3(0), in place of the default Option3(1), give
        // AZIONE_LOGICA[1] positions 1, 10 and 17.
        tick(box(a, "Check3", 10));
        click(a, "Option3(0)");
        testsupport::typeText(ctl(a, QStringLiteral("Text5")), QStringLiteral("Luci d'ingresso"));
        group(a, 2);
        EXPECT_EQ(store::GRUPPI_LOGICA[1], ones(48, {9, 48}));
        EXPECT_EQ(store::AZIONE_LOGICA[1], ones(17, {1, 10, 17}));
        EXPECT_EQ(store::NOME_LOGICA[1], QStringLiteral("Luci d'ingresso"));
        // Group B comes up with its own empty state, so element 9 is no longer shown ticked.
        EXPECT_FALSE(box(a, "Check2", 9)->isChecked());
        // Group B: a name but no participant is dropped when the group is left.
        tick(box(a, "Check2", 5));
        // Ticked and unticked again: group B is left with a name but no participant.
        tick(box(a, "Check2", 5));
        testsupport::typeText(ctl(a, QStringLiteral("Text5")), QStringLiteral("x"));
        group(a, 3);
        EXPECT_EQ(store::GRUPPI_LOGICA[2], QString());
        EXPECT_EQ(store::NOME_LOGICA[2], QString());
        // Group C shows its stored "0001", so element 4 is ticked.
        EXPECT_TRUE(box(a, "Check2", 4)->isChecked());
        group(a, 2);
        EXPECT_EQ(ctl<QLineEdit>(a, QStringLiteral("Text5"))->text(), QString());
        group(a, 1);
        // Going back to group A reloads what leaving it stored: boxes, reaction, OR/AND choice and
        // name.
        EXPECT_TRUE(box(a, "Check2", 48)->isChecked());
        EXPECT_TRUE(box(a, "Check3", 10)->isChecked());
        EXPECT_TRUE(ctl<QRadioButton>(a, QStringLiteral("Option3(0)"))->isChecked());
        EXPECT_EQ(ctl<QLineEdit>(a, QStringLiteral("Text5"))->text(), QStringLiteral("Luci d'ingresso"));
        tick(box(a, "Check2", 20));  // stored at OK without leaving the group
    });
    // Element 20 reaches the store through the OK alone. Group C's short strings come out padded
    // to 48 and 17, and the orphan name in slot 4 is dropped.
    EXPECT_EQ(store::GRUPPI_LOGICA[1], ones(48, {9, 20, 48}));
    EXPECT_EQ(store::GRUPPI_LOGICA[2], QString());
    EXPECT_EQ(store::GRUPPI_LOGICA[3], ones(48, {4}));
    EXPECT_EQ(store::AZIONE_LOGICA[3], ones(17, {1}));
    EXPECT_EQ(store::GRUPPI_LOGICA[4], QString());
    EXPECT_EQ(store::NOME_LOGICA[4], QString());
    EXPECT_EQ(store::LOGICHE_PRESENTI, QStringLiteral("SI"));
}

TEST_F(Editor, TheEventNameHoldsFiftyCharactersAndRefusesABadPaste) {
    struct Case {
        const char* what;
        QString before, pasted;
        QString after;
        bool refused;
    } cases[] = {
        {"fits", QStringLiteral("Sala"), QStringLiteral(" d'attesa"), QStringLiteral("Sala d'attesa"), false},
        {"one too many", QString(45, QLatin1Char('a')), QStringLiteral("bbbbbb"), QString(45, QLatin1Char('a')), true},
        {"a line break", QStringLiteral("Sala"), QStringLiteral("x\ny"), QStringLiteral("Sala"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGroups();
        dialogs.clear();
        open(QStringLiteral("12"), [&](ASSOCIA& a) {
            // A participant is ticked first; otherwise the name would be dropped at OK.
            tick(box(a, "Check2", 9));
            auto* t = ctl<QLineEdit>(a, QStringLiteral("Text5"));
            testsupport::typeText(t, c.before);
            QApplication::clipboard()->setText(c.pasted);
            t->setFocus();
            // The cursor goes to the end so that the paste appends to the typed text.
            t->end(false);
            t->paste();
            EXPECT_EQ(t->text(), c.after);
        });
        EXPECT_EQ(store::NOME_LOGICA[1], c.after);
        // Each refused paste shows exactly one message, the EXTRA_NOME_EVENTO text; an accepted
        // paste shows none.
        ASSERT_EQ(dialogs.messages().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_NOME_EVENTO));
        }
    }
    // Typing stops at the fiftieth character; control keys are dropped.
    clearGroups();
    open(QStringLiteral("12"), [&](ASSOCIA& a) {
        tick(box(a, "Check2", 9));
        auto* t = ctl<QLineEdit>(a, QStringLiteral("Text5"));
        // Of 55 typed characters only the first 50 are kept.
        testsupport::typeText(t, QString(55, QLatin1Char('z')));
        EXPECT_EQ(t->text().size(), 50);
    });
    EXPECT_EQ(store::NOME_LOGICA[1], QString(50, QLatin1Char('z')));
}

TEST_F(Editor, TheWindowIsLeftOnlyThroughOk) {
    open(QStringLiteral("12"), [&](ASSOCIA& a) {
        tick(box(a, "Check2", 9));
        // A close that does not come from the OK leaves the window loaded.
        a.close();  // the window system's close: refused
        EXPECT_TRUE(a.isLoaded());
        // Saves a screenshot of the shown window into the build directory.
        a.grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/associa.png"));
    });
    // The driver's Label35 click stored the tick on element 9.
    EXPECT_EQ(store::GRUPPI_LOGICA[1], ones(48, {9}));
}

} // namespace
