// The command viewer opened from the lamp table on a project with links: the links into the
// clicked output with their mode texts and times, its place, the second click closing it, and
// the shared link state an editor beside it relies on left alone.

#include "service_fixture.h"

#include "conversions/conversions.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "store/point_queries.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class CommandPanel : public servicetest::ServiceProject {
protected:
    void SetUp() override {
        servicetest::ServiceProject::SetUp();
        modulo("0A0111", "Ingressi", {{1, "Pulsante letto"}, {2, "Pulsante bagno"}});
        modulo("0B0175", "Cucina", {{9, "Luce cucina"}, {17, "Flag notte"}}, "N");
        // Thirteen more modules put rows in the table's lower half.
        for (int m = 0; m < 13; ++m) modulo(QStringLiteral("0C%1").arg(m, 2, 16, QLatin1Char('0')).toUpper() + "11", "Riempitivo");
        modulo("0D0111", "In fondo", {{9, "Luce giardino"}});
        // Into relay 1 of 0B0175: a plain link with a maximum on time of 5 units, retriggerable in
        // the newer coding; an inverted step-by-step link with every time 0.
        insertLink({{"ID", "1"}, {"identificativoRX", "0B0175/1"}, {"OUT_RX", "1"}, {"identificativoTX", "0A0111/1"},
                    {"IN_TX", "1"}, {"opzione", "N"}, {"modo_", "000110000"}, {"on_", "251"}, {"off_", "9"},
                    {"tempo_on1", "0"}, {"tempo_on2", "5"}, {"settimana", "10000000"}});
        insertLink({{"ID", "2"}, {"identificativoRX", "0B0175/1"}, {"OUT_RX", "1"}, {"identificativoTX", "0A0111/2"},
                    {"IN_TX", "2"}, {"opzione", "N"}, {"modo_", "000001010"}, {"on_", "255"}, {"off_", "0"}});
        // Into flag 1 (point 17): receiver "/9". Into relay 1 of the last module.
        insertLink({{"ID", "3"}, {"identificativoRX", "0B0175/9"}, {"OUT_RX", "9"}, {"identificativoTX", "0A0111/1"},
                    {"IN_TX", "1"}, {"opzione", "N"}, {"modo_", "010000000"}, {"on_", "120"}, {"off_", "0"}});
        insertLink({{"ID", "4"}, {"identificativoRX", "0D0111/1"}, {"OUT_RX", "1"}, {"identificativoTX", "0A0111/2"},
                    {"IN_TX", "2"}, {"opzione", "N"}, {"modo_", "000000000"}, {"on_", "251"}, {"off_", "9"},
                    {"tempo_asp1", "0"}, {"tempo_asp2", "5"}});
        open();
        click(QStringLiteral("Command2"));
    }
    QStringList riga(int r) {
        auto* g = ctl<QTableWidget>(QStringLiteral("MSFlexGrid1"));
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return out;
    }
};

TEST_F(CommandPanel, ARelayLampListsTheLinksIntoItAndASecondClickClosesIt) {
    // What an editor open beside the window holds.
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("0A0111/5");
    conversions::MODO_TEMPI = QStringLiteral("NORMALE");
    links::COMANDANTI_UTILIZZATORE = {{QStringLiteral("1")}, {QStringLiteral("dell'editor")}};
    store::TESTO_LETTO = QStringLiteral("letto dall'editor");
    store::ID_LETTO = QStringLiteral("77");
    store::NUM_WIZARD_LETTO = QStringLiteral("3");
    links::NOTA_EVENTO = QStringLiteral("nota dell'editor");

    auto* visore = ctl(QStringLiteral("Frame10"));
    auto* marcatore = ctl(QStringLiteral("Shape1"));
    auto* lampada = ctl(QStringLiteral("LabelA9(2)"));
    click(QStringLiteral("LabelA9(2)"));
    ASSERT_TRUE(visore->isVisible());
    EXPECT_TRUE(marcatore->isVisible());
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label140"))->text(), "Utilizzatore     -->  Luce cucina");
    auto* griglia = ctl<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    ASSERT_EQ(griglia->rowCount(), 2);
    EXPECT_EQ(griglia->columnCount(), 17);
    EXPECT_EQ(griglia->horizontalHeaderItem(0)->text(), "    Comandato da   ");
    EXPECT_EQ(griglia->horizontalHeaderItem(10)->text(), " Soglia on");
    // Newer generation: 5 units are half a second, the note from the week string.
    const QStringList primo = riga(0);
    EXPECT_EQ(primo.at(1), "0A0111/1");
    EXPECT_EQ(primo.at(6), "0,5''");
    EXPECT_EQ(primo.at(7), "t  ric");
    EXPECT_EQ(primo.at(4), "");
    EXPECT_EQ(primo.at(5), "");
    EXPECT_EQ(primo.at(12), "SI");
    EXPECT_EQ(primo.at(13), "SI");
    EXPECT_EQ(primo.at(10), "251");
    const QStringList secondo = riga(1);
    EXPECT_TRUE(secondo.at(3).endsWith("Ing. Inv.  PASSO PASSO  ")) << secondo.at(3).toStdString();
    EXPECT_EQ(secondo.at(6), "");
    // Upper half of the table: 250 twips below the row.
    EXPECT_NEAR(visore->y(), ctl(QStringLiteral("Frame6"))->y() + lampada->y() + platform::tw(250), 1);
    EXPECT_EQ(visore->x(), platform::tw(2000));
    EXPECT_EQ(marcatore->x(), lampada->x() - platform::tw(20));
    EXPECT_EQ(marcatore->y(), lampada->y() - platform::tw(20));

    // Nothing an editor relies on moved.
    EXPECT_EQ(links::LINK_IDENTIFICATIVO_RX, "0A0111/5");
    EXPECT_EQ(conversions::MODO_TEMPI, "NORMALE");
    EXPECT_EQ(links::COMANDANTI_UTILIZZATORE.at(1).at(0), "dell'editor");
    EXPECT_EQ(store::TESTO_LETTO, "letto dall'editor");
    EXPECT_EQ(store::ID_LETTO, "77");
    EXPECT_EQ(store::NUM_WIZARD_LETTO, "3");
    EXPECT_EQ(links::NOTA_EVENTO, "nota dell'editor");

    click(QStringLiteral("LabelA9(2)"));
    EXPECT_FALSE(visore->isVisible());
    EXPECT_FALSE(marcatore->isVisible());
    click(QStringLiteral("LabelA9(2)"));
    EXPECT_TRUE(visore->isVisible()) << "a third click opens it again";
    EXPECT_EQ(griglia->rowCount(), 2);
}

TEST_F(CommandPanel, FlagLampsListTheLinksIntoNineToTwentyFour) {
    click(QStringLiteral("LabelA17(2)"));
    auto* griglia = ctl<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    ASSERT_EQ(griglia->rowCount(), 1);
    EXPECT_EQ(riga(0).at(3).right(31), "Compara con il valore impostato");
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label140"))->text(), "Utilizzatore     -->  Flag notte");
    // Another lamp refills the viewer in place; one without links shows the header alone.
    click(QStringLiteral("LabelA10(2)"));
    EXPECT_TRUE(ctl(QStringLiteral("Frame10"))->isVisible());
    EXPECT_EQ(griglia->rowCount(), 0);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label140"))->text(), "Utilizzatore     -->  ");
}

TEST_F(CommandPanel, ALampInTheLowerHalfOpensTheViewerAboveItsRow) {
    const int m = 16;  // 0D0111, the 16th row
    ASSERT_EQ(w->MODULI_SPIE()[m][0], "0D0111");
    click(QStringLiteral("LabelA9(%1)").arg(m));
    auto* visore = ctl(QStringLiteral("Frame10"));
    ASSERT_TRUE(visore->isVisible());
    EXPECT_NEAR(visore->y(), ctl(QStringLiteral("Frame6"))->y() + ctl(QStringLiteral("LabelA9(16)"))->y() - platform::tw(2200), 1);
    // Older generation: 5 units are 5 seconds, the note from the mode string.
    EXPECT_EQ(riga(0).at(8), "5,0''");
    EXPECT_EQ(riga(0).at(9), "t non r");
    // Scrolling or another panel closes it.
    ctl<QScrollBar>(QStringLiteral("VScroll1"))->setValue(200);
    EXPECT_FALSE(visore->isVisible());
    EXPECT_FALSE(ctl(QStringLiteral("Shape1"))->isVisible());
}

TEST_F(CommandPanel, ARedrawThatMovesOrDropsTheRowClosesTheViewer) {
    auto* visore = ctl(QStringLiteral("Frame10"));
    auto* marcatore = ctl(QStringLiteral("Shape1"));
    auto* lista = ctl<QComboBox>(QStringLiteral("Combo1"));

    // "VUOTA": the row goes, and the links listed for it with it.
    click(QStringLiteral("LabelA9(2)"));
    ASSERT_TRUE(visore->isVisible());
    click(QStringLiteral("Command12"));
    EXPECT_FALSE(visore->isVisible());
    EXPECT_FALSE(marcatore->isVisible());

    // The last module alone sits in the first row; "TUTTI" gives that row to the first module.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_End);  // "0D0111"
    ridisegno();
    ASSERT_EQ(w->righeDisegnate(), std::vector<int>{16});
    click(QStringLiteral("LabelA9(16)"));
    ASSERT_TRUE(visore->isVisible());
    ASSERT_EQ(ctl<QLabel>(QStringLiteral("Label140"))->text(), "Utilizzatore     -->  Luce giardino");
    click(QStringLiteral("Command13"));
    EXPECT_FALSE(visore->isVisible()) << "the first module's lamp is not the one listed";
    EXPECT_FALSE(marcatore->isVisible());

    // A redraw that leaves the row where it stands keeps the viewer open.
    click(QStringLiteral("LabelA9(2)"));
    ASSERT_TRUE(visore->isVisible());
    QTest::keyClick(lista, Qt::Key_Up);  // a module already shown
    ridisegno();
    EXPECT_TRUE(visore->isVisible());
    EXPECT_TRUE(marcatore->isVisible());
}

} // namespace
