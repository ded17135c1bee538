// The ladder view offscreen, and the whole path: logic groups set in ASSOCIA from the module
// editor, saved into the project, then drawn in the ladder view of a relay they switch.

#include "logic/associa.h"
#include "logic/plcscenari.h"
#include "logic_fixture.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "linkeditor/editor_state.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "platform/widgets.h"
#include "store/module_buffer.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using logic::PLCSCENARI;
using logictest::kPulsanti;
using logictest::kRele;
using logictest::ones;

namespace {

// Uses the same modules as the model tests. TearDown clears the ASSOCIA driver before the base
// teardown, because a driver lambda captures the test's locals by reference and must not outlive
// the test.
class View : public logictest::LogicProject {
protected:
    void SetUp() override {
        LogicProject::SetUp();
        module(kRele, QStringLiteral("Rele"), 1);
        module(kPulsanti, QStringLiteral("Tasto"), 2);
    }
    void TearDown() override {
        logic::setAssociaDriver({});
        LogicProject::TearDown();
    }
    // The link editor's state once the installer picked output `out` of the relay module.
    static void pick(int out, const QString& name = QStringLiteral("Luce scala")) {
        // azzera_per_link comes first, then the name, output and receiver identifier are set. Only
        // then are the output's commanders read for form9, the state the view is then opened from.
        links::azzera_per_link();
        links::LINK_NOME_VOCALE = name;
        links::LINK_OUT_RX = QString::number(out);
        links::LINK_IDENTIFICATIVO_RX = kRele + QLatin1Char('/') + QString::number(out);
        linkeditor::CODICE_UTILIZZATORE = kRele;
        linkeditor::TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
    }
    static QString rx(int out) { return kRele + QLatin1Char('/') + QString::number(out); }
    static QString tx(int in) { return kPulsanti + QLatin1Char('/') + QString::number(in); }

    // Names only the items that carry a diagram name in data(0); unnamed items are skipped.
    static QStringList itemNames(QGraphicsScene* s) {
        QStringList n;
        for (QGraphicsItem* i : s->items())
            if (!i->data(0).toString().isEmpty()) n << i->data(0).toString();
        return n;
    }

    // Every field of the link editor's current record.
    static QStringList linkRecord() {
        using namespace links;
        // A fixed order, so two snapshots compare field by field.
        return {LINK_IDENTIFICATIVO_RX, LINK_OUT_RX, LINK_IDENTIFICATIVO_TX, LINK_IN_TX, LINK_OPZIONE, LINK_MODO, LINK_ON, LINK_OFF,
                LINK_TEMPO_ON1, LINK_TEMPO_ON2, LINK_TEMPO_OFF1, LINK_TEMPO_OFF2, LINK_TEMPO_ASP1, LINK_TEMPO_ASP2, LINK_NOTEE,
                LINK_SOLO_SE, LINK_MINUTO, LINK_ORA, LINK_GIORNO, LINK_SETTIMANA, LINK_DATO13, LINK_STGIU, LINK_STSU, LINK_TGIU,
                LINK_TSU, LINK_MODO_COL, LINK_VACC, LINK_VSPE, LINK_VPART, LINK_PROG1, LINK_PROG2, LINK_NOME_VOCALE,
                LINK_NUM_WIZARD, LINK_SELEZIONE, LINK_SPEC_9, LINK_SPEC_10};
    }
};

TEST_F(View, DrawsARelayDrivenByLinksAndTwoGroups) {
    // Two direct links (one with a stay-on time and a condition), two links for point 3, and two
    // groups. Group A, on points 3 and 9, sets relay 1 with OR; group B, on point 4, resets it.
    link({rx(1), tx(1)});
    Link timed{rx(1), tx(2)};
    timed.tempoOn2 = QStringLiteral("30");
    timed.soloSe = QStringLiteral("10000000");
    link(timed);
    link({rx(3), tx(27)});
    link({rx(3), tx(4)});
    group(kRele, 1, 1, ones(48, {3, 33}), ones(17, {1, 17}), QStringLiteral("Scala"));
    group(kRele, 1, 2, ones(48, {4}), ones(17, {9}));
    pick(1);
    // These fields change after pick, so the snapshot holds values the view must not overwrite.
    links::LINK_ON = QStringLiteral("123");
    links::LINK_IDENTIFICATIVO_TX = tx(5);
    const QStringList before = linkRecord();
    const auto listing = links::COMANDANTI_UTILIZZATORE;

    logic::MOSTRA_PLCSCENARI();
    // QPointer turns null once the window is destroyed, which the check after the close relies on.
    QPointer<PLCSCENARI> v = platform::Loaded<PLCSCENARI>();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Form"));
    const logic::Diagramma& d = v->diagramma();
    EXPECT_EQ(d.righe, 6);  // two direct rows, two for point 3, one empty for flag 9, one for point 4
    const QStringList drawn = itemNames(v->scena());
    for (const char* name : {"Line2(1)", "Image9(2)", "FrameLOGIC1(3)", "FrameLOGIC1(9)", "FrameLOGIC2(4)", "LOGICA1", "LOGICA2",
                             "LineSET1", "LineRESET2", "LABEL_SET1", "LABEL_RESET2", "Line9(4)", "QUANDO(5)", "Frame2", "Label111"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(drawn.contains(QStringLiteral("Line9(3)")));  // only a block's last row shows it
    EXPECT_FALSE(drawn.contains(QStringLiteral("LOGICA3")));

    // The bottom of the diagram can be scrolled to.
    auto* bar = v->control<QScrollBar>(QStringLiteral("VScroll1"));
    ASSERT_NE(bar, nullptr);
    // The diagram is taller than the view, so the bar has a range.
    EXPECT_GT(bar->maximum(), 0);
    v->VScroll1_Scroll(bar->maximum());
    auto* view = v->control<QGraphicsView>(QStringLiteral("Frame1"));
    // At the bar's end, the scene rect's bottom, converted from pixels to twips, reaches the
    // diagram's height.
    EXPECT_GE(view->sceneRect().bottom() * platform::kTwipsPerPixel, d.altezza);
    // Back at the top before the window is grabbed to an image in the build directory.
    v->VScroll1_Scroll(0);
    EXPECT_TRUE(v->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/plcscenari.png")));

    // Picking another point while the view is open only brings it to the front, unchanged.
    pick(2, QStringLiteral("Altro"));
    logic::MOSTRA_PLCSCENARI();
    // The same window stays loaded, and its caption still shows the first pick rather than
    // "Altro".
    EXPECT_EQ(platform::Loaded<PLCSCENARI>(), v.data());
    EXPECT_EQ(v->diagramma().testo(QStringLiteral("Label111"))->testo, QStringLiteral("Luce scala\n005112 / 1"));

    // Closed, the link editor's record is as it was before the view.
    pick(1);
    links::LINK_ON = QStringLiteral("123");
    links::LINK_IDENTIFICATIVO_TX = tx(5);
    v->close();
    // Events are processed so the closed window is destroyed and v turns null.
    testsupport::processEvents();
    EXPECT_FALSE(v);
    // Opened once more after the close, the view again leaves the record and the listing as they
    // were.
    logic::MOSTRA_PLCSCENARI();
    EXPECT_EQ(linkRecord(), before);
    EXPECT_EQ(links::COMANDANTI_UTILIZZATORE, listing);
    platform::Unload<PLCSCENARI>();
}

// The diagram scrolled with the installer's mouse: the scroll bar's box pressed, carried to the
// bottom and let go brings the bottom of the diagram into view; the wheel over the diagram
// leaves the surface and the bar where they are.
TEST_F(View, TheMouseCarriesTheScrollBoxToTheBottomOfTheDiagram) {
    // Eight links and a group make the diagram taller than the view, so the bar has a range to
    // drag through.
    for (int in = 1; in <= 8; ++in) link({rx(1), tx(in)});
    group(kRele, 1, 1, ones(48, {3, 33}), ones(17, {1, 17}), QStringLiteral("Scala"));
    pick(1);
    logic::MOSTRA_PLCSCENARI();
    PLCSCENARI* v = platform::Loaded<PLCSCENARI>();
    ASSERT_NE(v, nullptr);
    auto* bar = v->control<QScrollBar>(QStringLiteral("VScroll1"));
    auto* view = v->control<QGraphicsView>(QStringLiteral("Frame1"));
    ASSERT_GT(bar->maximum(), 0);
    // The style option mirrors the bar's state so subControlRect returns the box where the style
    // draws it.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QPoint box = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, box);
    // Five steps carry the pointer a full bar height below the box, past the end of the track, so
    // the box stops at the maximum.
    for (int passo = 1; passo <= 5; ++passo) QTest::mouseMove(bar, box + QPoint(0, bar->height() * passo / 5));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, box + QPoint(0, bar->height()));
    EXPECT_EQ(bar->value(), bar->maximum());
    // The scene's top, in twips, stands at 2 twips per bar unit, within one pixel.
    EXPECT_NEAR(view->sceneRect().top() * platform::kTwipsPerPixel, 2.0 * bar->maximum(), platform::kTwipsPerPixel);
    EXPECT_GE(view->sceneRect().bottom() * platform::kTwipsPerPixel, v->diagramma().altezza);

    const QRectF fondo = view->sceneRect();
    const QPointF dentro = view->viewport()->rect().center();
    // One wheel step up and one down over the viewport; neither may move the scene rect or the
    // bar.
    for (const int verso : {120, -120}) {
        QWheelEvent rotella(dentro, view->viewport()->mapToGlobal(dentro), QPoint(), QPoint(0, verso), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &rotella);
        EXPECT_EQ(view->sceneRect(), fondo) << verso;
        EXPECT_EQ(bar->value(), bar->maximum()) << verso;
    }
    platform::Unload<PLCSCENARI>();
}

// With no name the view draws only the rail Line1, the output column, and the kind as its caption.
TEST_F(View, AnEmptyNameShowsTheBareSurface) {
    pick(1, QString());
    logic::MOSTRA_PLCSCENARI();
    PLCSCENARI* v = platform::Loaded<PLCSCENARI>();
    ASSERT_NE(v, nullptr);
    const QStringList drawn = itemNames(v->scena());
    EXPECT_TRUE(drawn.contains(QStringLiteral("Line1")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("Frame2")));
    EXPECT_EQ(v->diagramma().testo(QStringLiteral("Label111"))->testo, QStringLiteral("RELE"));
    EXPECT_EQ(v->diagramma().righe, 0);
    platform::Unload<PLCSCENARI>();
}

// Logic groups set in the module editor's ASSOCIA, saved with the module, read back on opening
// the editor again and drawn in the ladder view of relay 2.
TEST_F(View, GroupsSetInTheModuleEditorAreSavedAndDrawn) {
    link({rx(5), tx(6)});
    // Sets the module code and type the editor opens with, then loads it; the QPointer shows when
    // the editor is destroyed.
    auto openEditor = [] {
        store::MODULO_CORRENTE = kRele;
        store::TIPO_MODULO = QStringLiteral("12");
        return QPointer<moduleeditor::MODULI>(platform::Load<moduleeditor::MODULI>());
    };
    // Check boxes are named array(k), for example Check2(5).
    auto box = [](logic::ASSOCIA& a, const char* array, int k) {
        return a.control<QCheckBox>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(k));
    };
    // Clicked 6 pixels from the left edge at mid-height.
    auto tick = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); };
    QPointer<moduleeditor::MODULI> m = openEditor();
    ASSERT_TRUE(m && m->isVisible());
    auto* button = m->control<platform::ClickLabel>(QStringLiteral("Image1(5)"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    // The driver runs on the ASSOCIA dialog when it opens, and its ticks produce the strings
    // stored for groups A and B.
    logic::setAssociaDriver([&](logic::ASSOCIA& a) {
        // Group A: relay 2 on while point 5 is on; group B: relay 2 off while flag 10 is off, OR.
        EXPECT_EQ(box(a, "Check2", 29)->text(), QStringLiteral("Relè virtuale 5 Rele 13"));
        // Check2 ticks conditions and Check3 actions: point 5 and relay 2 for group A, stored as
        // position 5 of the condition string and position 2 of the action string.
        tick(box(a, "Check2", 5));
        tick(box(a, "Check3", 2));
        testsupport::typeText(a.control<QLineEdit>(QStringLiteral("Text5")), QStringLiteral("Scala d'ingresso"));
        // Option5(2) moves the dialog to group B, whose ticks are stored as the second group.
        QTest::mouseClick(a.control<QWidget>(QStringLiteral("Option5(2)")), Qt::LeftButton, {}, QPoint(8, 8));
        tick(box(a, "Check2", 34));
        tick(box(a, "Check3", 10));
        a.control<QWidget>(QStringLiteral("Option3(0)"))->setFocus();
        // Option3(0) adds position 17 to group B's action string, which the ladder view draws as
        // OR.
        QTest::mouseClick(a.control<QWidget>(QStringLiteral("Option3(0)")), Qt::LeftButton, {}, QPoint(8, 8));
        // Label35 ends the dialog.
        QTest::mouseClick(a.control<QWidget>(QStringLiteral("Label35")), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(m);
    // The label beside the button takes a new colour once logic exists, and LOGICHE_PRESENTI
    // becomes "SI".
    EXPECT_EQ(m->control<QLabel>(QStringLiteral("Label2(5)"))->palette().color(QPalette::WindowText), QColor(0x34, 0xC7, 0xF8));
    EXPECT_EQ(store::LOGICHE_PRESENTI, QStringLiteral("SI"));
    QTest::mouseClick(m->control<QWidget>(QStringLiteral("Image1(1)")), Qt::LeftButton);  // save
    testsupport::processEvents();
    // Saving closes and destroys the editor.
    EXPECT_FALSE(m);
    // rows() returns each row's fields joined by '|', hence the join in the expectation.
    const QStringList stored =
        rows(QStringLiteral("SELECT GRUPPI1, AZIONE1, NOME1, GRUPPI2, AZIONE2, NOME2, GRUPPI3, ANDOR, PROG FROM logiche_HW WHERE Codice = ?"),
             {kRele});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], QStringList({ones(48, {5}), ones(17, {2}), QStringLiteral("Scala d'ingresso"), ones(48, {34}), ones(17, {10, 17}),
                                      QString(), QString(), QStringLiteral("10010000"), QStringLiteral("Pg")})
                             .join(QLatin1Char('|')));

    // Opened again: the same ticks.
    m = openEditor();
    // Reopened, the driver checks that the ticks for both groups were read back from the table,
    // moving to group B as before.
    logic::setAssociaDriver([&](logic::ASSOCIA& a) {
        EXPECT_TRUE(box(a, "Check2", 5)->isChecked());
        EXPECT_TRUE(box(a, "Check3", 2)->isChecked());
        EXPECT_EQ(a.control<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("Scala d'ingresso"));
        QTest::mouseClick(a.control<QWidget>(QStringLiteral("Option5(2)")), Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_TRUE(box(a, "Check2", 34)->isChecked());
        EXPECT_TRUE(box(a, "Check3", 10)->isChecked());
        QTest::mouseClick(a.control<QWidget>(QStringLiteral("Label35")), Qt::LeftButton);
    });
    // APRI_LOGICHE_MODULO opens ASSOCIA directly, which runs the driver.
    m->APRI_LOGICHE_MODULO();
    m->Unload();
    testsupport::processEvents();

    // The ladder view of relay 2 draws both groups.
    pick(2);
    logic::MOSTRA_PLCSCENARI();
    PLCSCENARI* v = platform::Loaded<PLCSCENARI>();
    ASSERT_NE(v, nullptr);
    const logic::Diagramma& d = v->diagramma();
    ASSERT_NE(d.riquadro(QStringLiteral("FrameLOGIC1(5)")), nullptr);
    EXPECT_EQ(d.testo(QStringLiteral("LL1(5)"))->testo, QStringLiteral("005112/5  Rele 13 "));  // the save stores names with a closing blank
    EXPECT_EQ(d.testo(QStringLiteral("SOPRA1(1)"))->testo, QStringLiteral("Tasto 6"));
    EXPECT_EQ(d.testo(QStringLiteral("QUANDO(1)"))->testo, QStringLiteral("Quando Acceso"));
    EXPECT_TRUE(d.linea(QStringLiteral("LineSET1"))->visibile);
    ASSERT_NE(d.riquadro(QStringLiteral("FrameLOGIC2(10)")), nullptr);
    // Point 10 of group B is a flag with an OFF condition, and group B only resets, so LineSET2
    // stays hidden.
    EXPECT_EQ(d.riquadro(QStringLiteral("FrameLOGIC2(10)"))->didascalia, QStringLiteral("       FLAG       "));
    EXPECT_EQ(d.testo(QStringLiteral("QUANDO(2)"))->testo, QStringLiteral("Quando Spento"));
    EXPECT_EQ(d.testo(QStringLiteral("Label2(2)"))->testo, QStringLiteral("OR"));
    EXPECT_TRUE(d.linea(QStringLiteral("LineRESET2"))->visibile);
    EXPECT_FALSE(d.linea(QStringLiteral("LineSET2"))->visibile);
    platform::Unload<PLCSCENARI>();
}

} // namespace
