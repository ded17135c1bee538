/*
 * Checks the graph unit conversions and the threshold panel, which shows a link's on and off
 * thresholds as coloured markers on a graph. GraphUnits calls the conversion functions directly.
 * The fixture builds time, blink and threshold panels and links the threshold panel to the other
 * two through collega, so threshold positions can show or hide their rows. A link is loaded by
 * setting the global transmitter kind and link values and then calling
 * IMPOSTA_UNITA_DA_TIPO_INGRESSO. Thresholds are byte counts in SOGLIA_ATTIVA and
 * SOGLIA_DISATTIVA; the Text5 and Text6 boxes show them as readings in the chosen unit, and
 * dragging the markers on Frame14 changes them too.
 */
#include "linkeditor/blink_panel.h"
#include "linkeditor/threshold_panel.h"
#include "linkeditor/time_panel.h"
#include "panel_fixture.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

TEST(GraphUnits, ReadingsAndTypedValues) {
    // Finds the entry in UNITA_GRAFICO by its combo text and returns its unit value, so cases name
    // units as the installer sees them.
    const auto unita = [](const char* voce) { return CERCA_UNITA(UNITA_GRAFICO(), QString::fromUtf8(voce))->unita; };
    struct Lettura {
        const char* unita;
        int conteggio;
        double lettura;
    };
    const Lettura letture[] = {
        {"%", 251, 100.188}, {"C°amb", 49, 0}, {"C°amb", 129, 20}, {"Hum Rel", 100, 35.242},
        {"C°ind", 251, 101}, {"C°est", 251, 202}, {"Valore del Byte", 7, 7},
    };
    // The tolerance allows for fractional readings such as 100.188 for count 251 in %.
    for (const Lettura& l : letture)
        EXPECT_NEAR(LETTURA_GRAFICO(l.conteggio, unita(l.unita)), l.lettura, 1e-9) << l.unita << " " << l.conteggio;
    struct Digitato {
        const char* unita;
        double lettura;
        int conteggio;
    };
    // The byte unit rounds half to even: 8.5 gives 8 and 9.5 gives 10.
    const Digitato digitati[] = {
        {"%", 101, 253}, {"%", 101.844, 255}, {"C°amb", 20, 129}, {"Hum Rel", 50, 120}, {"Valore del Byte", 8.5, 8},
        {"Valore del Byte", 9.5, 10},
    };
    for (const Digitato& d : digitati)
        EXPECT_EQ(CONTEGGIO_DA_LETTURA(d.lettura, unita(d.unita)), d.conteggio) << d.unita << " " << d.lettura;
    // 101.844 is the % reading of count 255, the value a typed reading above it is rewritten to,
    // and TESTO_NUMERO prints it with its three decimals.
    EXPECT_NEAR(LETTURA_MASSIMA(unita("%")), 101.844, 1e-9);
    EXPECT_EQ(TESTO_NUMERO(LETTURA_MASSIMA(unita("%"))), QStringLiteral("101.844"));
}

class ThresholdPanel : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The user kind is a global read by the panels, so it is set before any of them is built.
        TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
        tempi = new PannelloTempi;
        lampeggio = new PannelloLampeggio(coordinatore);
        pannello = new PannelloSoglie;
        // collega hands the threshold panel the time and blink panels whose rows it hides or
        // shows; the righe and blink-row checks depend on it.
        pannello->collega(tempi, lampeggio);
        tempi->show();
        lampeggio->show();
        pannello->show();
    }
    void TearDown() override {
        // Deleted in reverse order of creation, starting with the threshold panel that was linked
        // to the other two.
        delete pannello;
        delete lampeggio;
        delete tempi;
        PanelTest::TearDown();
    }
    QString testo(const char* nome) const { return find<QLabel>(pannello, QLatin1String(nome))->text(); }
    platform::TextBox* box(const char* nome) const { return find<platform::TextBox>(pannello, QLatin1String(nome)); }
    void carica(const char* tipo, const char* on, const char* off) {
        TIPOLOGIA_TRASMITTENTE = QLatin1String(tipo);
        links::LINK_ON = QLatin1String(on);
        links::LINK_OFF = QLatin1String(off);
        // The panel reads the transmitter kind and link values only when this is called, so all of
        // them are set first.
        pannello->IMPOSTA_UNITA_DA_TIPO_INGRESSO();
    }
    bool righe(int r) const { return tempi->rigaTempo(r)->isVisible(); }
    QWidget* grafico() const { return find<QWidget>(pannello, QStringLiteral("Frame14")); }
    // A point of the graph frame in pixels from a point in twips of Image3.
    static QPoint punto(double x, double yImage3) {
        // A y in Image3 is shifted by kTopImage3 into Frame14's coordinates, then tw turns twips
        // into pixels for the mouse events.
        return {platform::tw(x), platform::tw(yImage3 + PannelloSoglie::kTopImage3)};
    }
    // Declared as a member, so it outlives TearDown and the blink panel built on it.
    CoordinatorePannelli coordinatore;
    PannelloTempi* tempi = nullptr;
    PannelloLampeggio* lampeggio = nullptr;
    PannelloSoglie* pannello = nullptr;
};

TEST_F(ThresholdPanel, UnitFollowsTheCommandKindAndTheLinkIsLoaded) {
    struct Caso {
        const char* tipo;
        const char* voce;
    };
    // Each transmitter kind letter picks a unit; "A" and "j" both give byte values.
    const Caso casi[] = {{"J", "C°amb"}, {"W", "C°ind"}, {"X", "C°est"}, {"b", "W a 220 v"},
                         {"U", "Hum Rel"}, {"A", "Valore del Byte"}, {"j", "Valore del Byte"}};
    links::LINK_ORA = QStringLiteral("42");
    for (const Caso& c : casi) {
        carica(c.tipo, "200", "100");
        // The stored counts 200 and 100 do not change with the unit, which changes only how they
        // are shown.
        EXPECT_EQ(find<QComboBox>(pannello, QStringLiteral("Combo7"))->currentText(), QString::fromUtf8(c.voce)) << c.tipo;
        EXPECT_EQ(pannello->SOGLIA_ATTIVA, 200);
        EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 100);
    }
    EXPECT_EQ(box("Text13")->text(), QStringLiteral("42"));
    carica("J", "129", "49");
    // In C°amb count 129 reads 20 and count 49 reads 0, as in the GraphUnits table.
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("20"));
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("0"));
    EXPECT_EQ(testo("LabelROSSA"), QStringLiteral("Attiva se maggiore di \r\n20  C°amb"));
    EXPECT_EQ(testo("LabelVERDE"), QStringLiteral("Disattiva se minore di \r\n0  C°amb"));
    // The markers stay centred on their lines, on the diagonal.
    const auto& rosso = pannello->marcatoreRosso();
    EXPECT_DOUBLE_EQ(rosso.top + rosso.altezza / 2, pannello->lineaRossa());
    // Each count is 11 twips, measured down from count 255: (255 − 129) × 11 = 1386 twips below
    // the top of Image3.
    EXPECT_DOUBLE_EQ(pannello->lineaRossa(), (255 - 129) * 11 + PannelloSoglie::kTopImage3);
    // 272 is the marker's height at rest; during a drag it is 180.
    EXPECT_DOUBLE_EQ(rosso.altezza, 272);

    // Humidity readings are cut to whole numbers within 10 and 95.
    carica("U", "120", "20");
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("49"));
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("10"));
    // Stored thresholds are bytes: a value beyond them is held at 255.
    carica("A", "999", "-4");
    // 999 and -4 both lie outside a byte and are held at 255 and 0.
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 255);
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 0);
}

TEST_F(ThresholdPanel, CaptionsAndBandsFollowWhichThresholdIsHigher) {
    carica("A", "200", "100");
    EXPECT_EQ(testo("LabelROSSA"), QStringLiteral("Attiva se maggiore di \r\n200  U"));
    EXPECT_EQ(testo("LabelVERDE"), QStringLiteral("Disattiva se minore di \r\n100  U"));
    // With the on threshold above the off one, shape4 is the red band and shape8 the green, and
    // shape19 stays hidden.
    EXPECT_EQ(pannello->shape4().colore, QColor(192, 0, 0));
    EXPECT_EQ(pannello->shape8().colore, QColor(0, 192, 0));
    EXPECT_FALSE(pannello->shape19().visibile);
    EXPECT_EQ(pannello->marcatoreRosso().colore, QColor(255, 0, 0));
    EXPECT_EQ(pannello->marcatoreVerde().colore, QColor(0, 255, 0));
    screenshot(pannello, QStringLiteral("threshold_graph_both_markers"));

    carica("A", "100", "200");
    EXPECT_EQ(testo("LabelROSSA"), QStringLiteral("Attiva se minore di \r\n100  U"));
    EXPECT_EQ(testo("LabelVERDE"), QStringLiteral("Disattiva se maggiore di \r\n200  U"));
    EXPECT_EQ(pannello->shape8().colore, QColor(192, 0, 0));
    EXPECT_EQ(pannello->shape4().colore, QColor(0, 192, 0));
    // With on 100 below off 200, captions and band colours swap and shape19 spans from 20 twips
    // under the green line to 60 under the red: 625 to 1765 twips below the top of Image3 here.
    EXPECT_TRUE(pannello->shape19().visibile);
    EXPECT_DOUBLE_EQ(pannello->shape19().top, pannello->lineaVerde() + 20);
    EXPECT_DOUBLE_EQ(pannello->shape19().altezza, pannello->lineaRossa() - pannello->lineaVerde() + 40);
    screenshot(pannello, QStringLiteral("threshold_graph_swapped"));
}

TEST_F(ThresholdPanel, TypedThresholdsAreClampedAndOutOfRangeOnesHideTheirTimes) {
    carica("A", "200", "100");
    find<QComboBox>(pannello, QStringLiteral("Combo7"))->setCurrentText(QStringLiteral("%"));
    // Combo7_Click is called directly to apply the unit chosen above.
    pannello->Combo7_Click();
    // Both thresholds are in range here, so all three time rows show.
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(righe(r)) << r;

    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("101"));
    // 101 in % is count 253, as in the GraphUnits table. That count greys the red marker, hides
    // time rows 0 and 1 and the blink row, and leaves row 2.
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 253);
    EXPECT_EQ(pannello->marcatoreRosso().colore, QColor(128, 128, 128));
    EXPECT_EQ(testo("LabelROSSA"), QStringLiteral("Questo punto di comando NON ATTIVA "));
    EXPECT_FALSE(righe(0));
    EXPECT_FALSE(righe(1));
    EXPECT_TRUE(righe(2));
    EXPECT_FALSE(lampeggio->riga()->isVisible());
    EXPECT_FALSE(pannello->rossoInMovimento());

    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("110"));
    // A reading above the % maximum is rewritten as 101.844, count 255.
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("101.844"));
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 255);

    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("50"));
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 130);  // RoundHalfEven(50 / 0.414 + 9)
    EXPECT_EQ(pannello->marcatoreRosso().colore, QColor(255, 0, 0));
    EXPECT_TRUE(righe(0) && righe(1) && righe(2));
    EXPECT_TRUE(lampeggio->riga()->isVisible());

    box("Text6")->clear();
    testsupport::typeText(box("Text6"), QStringLiteral("0"));  // count 9: still in range
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 9);
    box("Text6")->setText(QStringLiteral("-3"));  // pasted: the lowest typed reading
    // A pasted reading below the lowest typed one is raised to 0, so the count stays 9.
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("0"));
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 9);
    links::LINK_OFF = QStringLiteral("5");
    // The handler reads LINK_OFF again, so count 5, out of range, greys the green marker and hides
    // time row 2.
    pannello->Combo7_Click();
    EXPECT_EQ(pannello->marcatoreVerde().colore, QColor(128, 128, 128));
    EXPECT_EQ(testo("LabelVERDE"), QStringLiteral("Questo punto di comando NON DISATTIVA"));
    EXPECT_FALSE(righe(2));

    // Humidity holds typed values within 10 and 95.
    carica("U", "120", "100");
    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("99"));
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("95"));
    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("5"));
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("10"));
}

TEST_F(ThresholdPanel, DraggingAMarkerMovesItsThresholdWithinTheDragLimits) {
    carica("A", "200", "100");
    const auto& rosso = pannello->marcatoreRosso();
    // The press lands 136 twips into the marker, half its resting height; kTopImage3 is subtracted
    // because punto adds it back.
    const QPoint presa = punto(rosso.left + 136, rosso.top + 136 - PannelloSoglie::kTopImage3);
    QTest::mousePress(grafico(), Qt::LeftButton, {}, presa);
    EXPECT_TRUE(pannello->rossoInMovimento());
    EXPECT_FALSE(pannello->verdeInMovimento());
    EXPECT_DOUBLE_EQ(rosso.altezza, 180);
    // 55 counts below the top is count 255 − 55 = 200, and the extra 5 twips stay within that
    // count.
    QTest::mouseMove(grafico(), punto(rosso.left, 55 * 11 + 5));
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 200);
    QTest::mouseMove(grafico(), punto(rosso.left, -400));  // above the top
    // The drag stops at 252, short of 255, and greys the marker as a typed out-of-range count
    // does; Text5 follows the drag.
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 252);
    EXPECT_EQ(rosso.colore, QColor(128, 128, 128));
    EXPECT_EQ(box("Text5")->text(), QStringLiteral("252"));
    QTest::mouseRelease(grafico(), Qt::LeftButton, {}, punto(rosso.left, -400));
    EXPECT_DOUBLE_EQ(rosso.altezza, 272);
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 100);

    const auto& verde = pannello->marcatoreVerde();
    QTest::mousePress(grafico(), Qt::LeftButton, {}, punto(verde.left + 136, verde.top + 136 - PannelloSoglie::kTopImage3));
    EXPECT_TRUE(pannello->verdeInMovimento());
    QTest::mouseMove(grafico(), punto(verde.left, 4000));  // below the bottom
    QTest::mouseRelease(grafico(), Qt::LeftButton, {}, punto(verde.left, 4000));
    // The green drag stops at 8 at the bottom, so drags keep counts within 8 and 252.
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 8);
    EXPECT_EQ(verde.colore, QColor(128, 128, 128));
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 252);

    // A move without a button down moves nothing; a press beside the markers takes none.
    QTest::mouseMove(grafico(), punto(100, 100));
    EXPECT_EQ(pannello->SOGLIA_DISATTIVA, 8);
    QTest::mousePress(grafico(), Qt::LeftButton, {}, punto(50, 1500));
    // A press away from both markers starts no drag.
    EXPECT_FALSE(pannello->rossoInMovimento() || pannello->verdeInMovimento());
    QTest::mouseRelease(grafico(), Qt::LeftButton, {}, punto(50, 1500));

    // A typed threshold moves its own marker only.
    QTest::mousePress(grafico(), Qt::LeftButton, {}, punto(verde.left + 136, verde.top + 136 - PannelloSoglie::kTopImage3));
    // A press and release on the green marker without a move leaves its threshold as it was.
    QTest::mouseRelease(grafico(), Qt::LeftButton, {}, punto(verde.left + 136, verde.top + 136 - PannelloSoglie::kTopImage3));
    const double lineaVerde = pannello->lineaVerde();
    box("Text5")->clear();
    testsupport::typeText(box("Text5"), QStringLiteral("150"));
    EXPECT_EQ(pannello->SOGLIA_ATTIVA, 150);
    EXPECT_DOUBLE_EQ(pannello->lineaVerde(), lineaVerde);
    // Only the red line moves: count 150 lies (255 − 150) × 11 = 1155 twips below the top of
    // Image3.
    EXPECT_DOUBLE_EQ(pannello->lineaRossa(), 105 * 11 + PannelloSoglie::kTopImage3);
}

} // namespace
