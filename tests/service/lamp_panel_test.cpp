// The lamp table in the open window: rows per scroll value, lamps per module type, the module
// choice, input lamps following the bus, the name tip and the row mark, driven by real events.

#include "service_fixture.h"

#include "store/texts.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using service::SERVICE;

namespace {

// Returns primo to ultimo inclusive, and an empty vector when primo > ultimo.
std::vector<int> da(int primo, int ultimo) {
    std::vector<int> v;
    for (int m = primo; m <= ultimo; ++m) v.push_back(m);
    return v;
}

class LampPanel : public servicetest::ServiceProject {
protected:
    // The lamps of module row m shown on screen, by number.
    std::vector<int> lampadeVisibili(int m) {
        // Lamps 1 to 32 of row m are checked by control name. A control that does not exist is
        // skipped, as for rows that were never drawn.
        std::vector<int> k;
        for (int i = 1; i <= 32; ++i) {
            auto* l = w->control<QLabel>(QStringLiteral("LabelA%1(%2)").arg(i).arg(m));
            if (l && l->isVisible()) k.push_back(i);
        }
        return k;
    }
    void apriSpie() {
        // The project window is opened first, then Command2 brings up the lamp table.
        open();
        click(QStringLiteral("Command2"));
    }
};

TEST_F(LampPanel, ThirtyModulesScrollTwoHundredUnitsAModule) {
    // Codes are the module number as four upper-case hex digits plus type "11": module 3 gives
    // "000311".
    for (int m = 1; m <= 30; ++m) modulo(QStringLiteral("%1").arg(m, 4, 16, QLatin1Char('0')).toUpper() + "11", QStringLiteral("Quadro %1").arg(m));
    apriSpie();
    // Row 0 of MODULI_SPIE holds the module count, so module rows start at 1.
    EXPECT_EQ(w->MODULI_SPIE()[0][0], "30");
    EXPECT_EQ(w->righeDisegnate(), da(1, 25)) << "the window opens with every module chosen";
    // Row n's top is 300 n - 240 twips.
    EXPECT_EQ(ctl(QStringLiteral("Label_COD(1)"))->y(), platform::tw(60));
    // Row 25's top is 300 * 25 - 240 = 7260 twips.
    EXPECT_EQ(ctl(QStringLiteral("LabelA9(25)"))->y(), platform::tw(300 * 25 - 240));
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label_COD(3)"))->text(), " 000311  KX 11");
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label7(3)"))->text(), "Quadro 3");
    EXPECT_EQ(w->control<QWidget>(QStringLiteral("Label_COD(26)")), nullptr) << "no controls for rows off screen";

    auto* barra = ctl<QScrollBar>(QStringLiteral("VScroll1"));
    const struct { int valore; std::vector<int> righe; } casi[] = {
        {399, da(1, 25)}, {400, da(2, 26)}, {599, da(2, 26)}, {1200, da(6, 30)}, {1399, da(6, 30)},
        {1400, da(7, 30)}, {6000, {30}}, {0, da(1, 25)},
    };
    // The first row drawn is the bar value divided by 200, rounded down, and never below 1. At
    // most 25 rows are drawn. For example, 1399 gives row 6 and rows 6 to 30; 1400 gives row 7,
    // which leaves only 24 rows (7 to 30); 6000 gives row 30 alone.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        barra->setValue(c.valore);
        ridisegno();
        EXPECT_EQ(w->righeDisegnate(), c.righe);
    }
    // A page down from the keyboard moves 25 modules on.
    barra->setFocus();
    // The bar was left at 0 by the last case, so one page down takes INIZIO_SPIE to 25 and only
    // rows 25 to 30 remain.
    QTest::keyClick(barra, Qt::Key_PageDown);
    ridisegno();
    EXPECT_EQ(w->INIZIO_SPIE(), 25);
    EXPECT_EQ(w->righeDisegnate(), da(25, 30));
}

TEST_F(LampPanel, AllChosenAfterAScrollPutsTheBarBackAtTheTop) {
    for (int m = 1; m <= 30; ++m) modulo(QStringLiteral("%1").arg(m, 4, 16, QLatin1Char('0')).toUpper() + "11", QStringLiteral("Quadro %1").arg(m));
    apriSpie();
    auto* barra = ctl<QScrollBar>(QStringLiteral("VScroll1"));
    barra->setValue(1200);
    ridisegno();
    ASSERT_EQ(w->righeDisegnate(), da(6, 30));
    // "TUTTI" must redraw from row 1 and also put the bar back to 0. Without the reset, the key
    // steps below would start from 1200 instead of the top.
    click(QStringLiteral("Command13"));  // "TUTTI"
    ASSERT_EQ(w->righeDisegnate(), da(1, 25));
    EXPECT_EQ(barra->value(), 0) << "the bar tells where the table stands";
    // The next steps go on from the top, not from where the bar was left.
    barra->setFocus();
    // Two arrow steps from 0 bring row 2 to the top. From 1200 they would have given row 6 or
    // later.
    QTest::keyClick(barra, Qt::Key_Down);
    QTest::keyClick(barra, Qt::Key_Down);
    ridisegno();
    EXPECT_EQ(w->righeDisegnate(), da(2, 26));
}

TEST_F(LampPanel, LampsFollowTheModuleType) {
    modulo("000116", "Tapparelle");
    modulo("00027B", "Termostato");
    modulo("000373", "Attuatore");
    modulo("000450", "Sonda");
    modulo("000599", "Sconosciuto");
    modulo("00061A", "Pulsantiera");
    apriSpie();
    std::vector<int> rele8 = da(9, 16), flag = da(17, 32);
    // The lamps follow the type, the last two hex digits of the code. Type 16 shows 1 to 4 and 9
    // to 11. Type 7B shows 1 to 6 and the flags. Type 73 shows 1 to 5, the relays and the flags.
    // Type 50 shows lamp 1 only. Type 1A shows 1 to 16. Type 99 shows none.
    const struct { int m; std::vector<int> lampade; } casi[] = {
        {1, {1, 2, 3, 4, 9, 10, 11}},
        {2, [&] { auto v = da(1, 6); v.insert(v.end(), flag.begin(), flag.end()); return v; }()},
        {3, [&] { auto v = da(1, 5); v.insert(v.end(), rele8.begin(), rele8.end()); v.insert(v.end(), flag.begin(), flag.end()); return v; }()},
        {4, {1}},
        {5, {}},
        {6, da(1, 16)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(lampadeVisibili(c.m), c.lampade);
        EXPECT_TRUE(ctl(QStringLiteral("Label_COD(%1)").arg(c.m))->isVisible()) << "code and name even without lamps";
    }
    // Header index is the lamp number minus one: lamp 9, relay 1, is "R1"; lamp 32, flag 16, is
    // "F16".
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("LabelB1(8)"))->text(), "R1");
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("LabelB1(31)"))->text(), "F16");
}

TEST_F(LampPanel, EmptyThenOneModuleChosenFromTheList) {
    modulo("0B0175", "Cucina");
    modulo("0C0116", "Sala");
    modulo("1A0173", "Bagno");
    apriSpie();
    auto* lista = ctl<QComboBox>(QStringLiteral("Combo1"));
    // The list holds "Aggiungi modulo" plus one entry per module. Each entry's data is its module
    // row.
    EXPECT_EQ(lista->count(), 4);
    EXPECT_EQ(lista->itemText(0), "Aggiungi modulo");
    EXPECT_EQ(lista->itemData(2).toInt(), 2);

    click(QStringLiteral("Command12"));  // "VUOTA"
    EXPECT_TRUE(w->righeDisegnate().empty());
    lista->setFocus();
    // One step down from the heading chooses the first module. The choice is drawn by a timer, not
    // at once, so ridisegno is needed before checking.
    QTest::keyClick(lista, Qt::Key_Down);  // "0B0175"
    EXPECT_TRUE(w->timer1()->isActive()) << "drawn 50 ms later";
    ridisegno();
    EXPECT_EQ(w->righeDisegnate(), std::vector<int>{1});
    // A module chosen alone takes the first screen row, top 300 * 1 - 240 = 60 twips, whatever its
    // number.
    EXPECT_EQ(ctl(QStringLiteral("Label_COD(1)"))->y(), platform::tw(60));

    click(QStringLiteral("Command13"));  // "TUTTI"
    EXPECT_EQ(w->righeDisegnate(), da(1, 3));
}

TEST_F(LampPanel, AnEmptyProjectOpensWithNoRows) {
    apriSpie();
    EXPECT_EQ(w->MODULI_SPIE()[0][0], "0");
    auto* lista = ctl<QComboBox>(QStringLiteral("Combo1"));
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->itemText(0), "Aggiungi modulo");
    EXPECT_TRUE(w->righeDisegnate().empty());
    // An event for a module not in the project has no row to light and must not fail.
    feed(evento("0B01", 3, 251));  // nobody to light
    click(QStringLiteral("Command13"));
    EXPECT_TRUE(w->righeDisegnate().empty());
}

TEST_F(LampPanel, InputLampsShowTheLastValueOfEachEvent) {
    modulo("0B0175", "Cucina");
    for (int m = 2; m <= 30; ++m) modulo(QStringLiteral("%1").arg(m + 0x0B00, 4, 16, QLatin1Char('0')).toUpper() + "11", "Altro");
    apriSpie();
    // The colour follows the value: 251 gives red, 9 gives green, and 5 gives black. A lamp not
    // yet reached by any event stays grey.
    const QColor grigio(192, 192, 192), verde(192, 255, 192), rosso(255, 192, 192), nero(0, 0, 0);
    auto* lampada3 = ctl<QLabel>(QStringLiteral("LabelA3(1)"));
    EXPECT_EQ(lampada3->palette().color(QPalette::Window), grigio);
    // After the third case, every later frame must leave lamp 3 at "5" and black. This holds for
    // another input, another or unknown sender, a kind other than 8, or a payload one digit too
    // long.
    const struct { const char* nome; QByteArray frame; QString testo; QColor colore; } casi[] = {
        {"pressed", evento("0B01", 3, 251), "251", rosso},
        {"released", evento("0B01", 3, 9), "9", verde},
        {"below", evento("0B01", 3, 5), "5", nero},
        {"held input 12 changes nothing", evento("0B01", 12, 200), "5", nero},
        {"another sender", evento("0B02", 3, 200), "5", nero},
        {"a sender not in the project", evento("7777", 3, 200), "5", nero},
        {"not a kind-8 frame", testsupport::BusPeer::frameWithChecksum('(', "90B0103FB]").toLatin1(), "5", nero},
        {"too long", testsupport::BusPeer::frameWithChecksum('(', "80B0103FB0]").toLatin1(), "5", nero},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        feed(c.frame);
        EXPECT_EQ(lampada3->text(), c.testo);
        EXPECT_EQ(lampada3->palette().color(QPalette::Window), c.colore);
    }
    // A row off screen keeps its lamps' state and shows it once drawn.
    feed(evento("0B1E", 2, 251));
    EXPECT_EQ(w->spia(30, 2).testo, "251");
    ctl<QScrollBar>(QStringLiteral("VScroll1"))->setValue(29 * 200);
    ridisegno();
    auto* lampada = ctl<QLabel>(QStringLiteral("LabelA2(30)"));
    EXPECT_EQ(lampada->text(), "251");
    EXPECT_EQ(lampada->palette().color(QPalette::Window), rosso);
    // The monitor's pause does not hold the lamps back.
    click(QStringLiteral("Command17"));
    feed(evento("0B1E", 2, 9));
    EXPECT_EQ(lampada->text(), "9");
}

TEST_F(LampPanel, AnInputLampClickShowsItsNameForTwoAndAHalfSeconds) {
    modulo("0B0175", "Cucina", {{1, "Pulsante porta"}});
    apriSpie();
    auto* tip = ctl<QLabel>(QStringLiteral("Label12"));
    auto* lampada2 = ctl<QLabel>(QStringLiteral("LabelA2(1)"));
    // Lamp 2 has no name, so the click shows no tip, draws no border and starts no timer.
    click(QStringLiteral("LabelA2(1)"));  // no name: nothing
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(lampada2->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(w->timer2()->isActive());

    auto* lampada1 = ctl<QLabel>(QStringLiteral("LabelA1(1)"));
    click(QStringLiteral("LabelA1(1)"));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), "Pulsante porta");
    EXPECT_EQ(tip->y(), lampada1->y());
    // The tip is placed on the lamp's line, 350 twips to its right, and timer2 hides it after 2500
    // ms.
    EXPECT_EQ(tip->x(), lampada1->x() + platform::tw(350));
    EXPECT_EQ(lampada1->frameShape(), QFrame::Box);
    EXPECT_EQ(w->timer2()->interval(), 2500);
    // The wait of 4000 ms leaves room past the 2500 ms timer. When the tip goes, the lamp's border
    // goes with it.
    EXPECT_TRUE(platform::waitUntil(4000, [&] { return !tip->isVisible(); }));
    EXPECT_EQ(lampada1->frameShape(), QFrame::NoFrame);
}

TEST_F(LampPanel, TheTipsEndTakesTheBorderOffARowEmptiedMeanwhile) {
    modulo("0B0175", "Cucina", {{1, "Pulsante porta"}});
    modulo("0C0175", "Sala");
    apriSpie();
    click(QStringLiteral("LabelA1(1)"));
    auto* lampada = ctl<QLabel>(QStringLiteral("LabelA1(1)"));
    ASSERT_EQ(lampada->frameShape(), QFrame::Box);
    click(QStringLiteral("Command12"));  // "VUOTA" before the tip ends
    // The tip's end must clear the border in the row's stored state, spia(1, 1).bordo, even though
    // the row's controls were gone when it ended. Otherwise, choosing the row again would redraw
    // the old border.
    EXPECT_TRUE(platform::waitUntil(4000, [this] { return !w->timer2()->isActive(); }));
    // Chosen again, the row shows its lamp without the border of a tip long gone.
    auto* lista = ctl<QComboBox>(QStringLiteral("Combo1"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);  // "0B0175"
    ridisegno();
    ASSERT_EQ(w->righeDisegnate(), std::vector<int>{1});
    EXPECT_FALSE(w->spia(1, 1).bordo);
    EXPECT_EQ(lampada->frameShape(), QFrame::NoFrame);
}

TEST_F(LampPanel, ANameTipGoesWhenTheTableMovesItsRowAway) {
    modulo("0B0175", "Cucina", {{1, "Pulsante porta"}});
    modulo("0C0175", "Sala", {{1, "Pulsante sala"}});
    modulo("0D0175", "Bagno", {{1, "Pulsante bagno"}});
    apriSpie();
    auto* tip = ctl<QLabel>(QStringLiteral("Label12"));
    auto* lista = ctl<QComboBox>(QStringLiteral("Combo1"));

    // Scrolled on: the first row now belongs to the second module, whose lamp is not the one named.
    click(QStringLiteral("LabelA1(1)"));
    ASSERT_TRUE(tip->isVisible());
    // A bar value of 400 gives rows 2 and 3. The screen row that held the named lamp now shows
    // module 2, so the tip goes and the border flag of module 1 is cleared.
    ctl<QScrollBar>(QStringLiteral("VScroll1"))->setValue(400);
    ridisegno();
    ASSERT_EQ(w->righeDisegnate(), da(2, 3));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(w->spia(1, 1).bordo);

    // One module alone in the first row, then "TUTTI" moves it down to its own place.
    click(QStringLiteral("Command12"));
    lista->setFocus();
    // The list keeps its focus, and End picks the last module, number 3. It is drawn alone in the
    // first screen row, yet its controls are still named by module number: LabelA1(3).
    QTest::keyClick(lista, Qt::Key_End);  // "0D0175"
    ridisegno();
    ASSERT_EQ(w->righeDisegnate(), std::vector<int>{3});
    click(QStringLiteral("LabelA1(3)"));
    ASSERT_EQ(tip->text(), "Pulsante bagno");
    ASSERT_TRUE(tip->isVisible());
    // "TUTTI" moves module 3 down to its own third row, so the tip and the border, tied to the old
    // place, are both removed.
    click(QStringLiteral("Command13"));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("LabelA1(3)"))->frameShape(), QFrame::NoFrame);

    // A redraw that leaves the row where it stands keeps the tip.
    click(QStringLiteral("LabelA1(1)"));
    // Module 2 is already on screen, so choosing it again moves no row and the tip of lamp 1
    // stays.
    QTest::keyClick(lista, Qt::Key_Up);  // "0C0175", already shown
    ridisegno();
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(LampPanel, ACodeClickMarksTheRowAndASecondUnmarksIt) {
    modulo("0B0175", "Cucina");
    apriSpie();
    auto* codice = ctl<QLabel>(QStringLiteral("Label_COD(1)"));
    EXPECT_FALSE(codice->autoFillBackground());
    // Each click on the code toggles the row mark: a light green fill, then none.
    click(QStringLiteral("Label_COD(1)"));
    EXPECT_TRUE(codice->autoFillBackground());
    EXPECT_EQ(codice->palette().color(QPalette::Window), QColor(128, 255, 128));
    click(QStringLiteral("Label_COD(1)"));
    EXPECT_FALSE(codice->autoFillBackground());
}

} // namespace

TEST_F(LampPanel, AShortMessageSetsTheRelayLampsOfEveryRowOfItsSender) {
    // Two rows share the sender's address; one more was stored in lower case; one is another module.
    modulo("2B2A75", "Quadro");
    modulo("2B2A11", "Quadro vecchio");
    modulo("2B2B75", "Altro");
    modulo("2c2c75", "Scritto minuscolo");
    apriSpie();
    const QColor rosso(255, 0, 0), grigio(192, 192, 192);
    // The row is looked up by the stored code, from 1 because row 0 holds the count. It returns -1
    // when no row has that code.
    auto riga = [this](const char* codice) {
        for (size_t m = 1; m < w->MODULI_SPIE().size(); ++m)
            if (w->MODULI_SPIE()[m][0] == QLatin1String(codice)) return static_cast<int>(m);
        return -1;
    };
    const struct {
        const char* mittente;
        int rele;
        std::vector<const char*> righe;  // the rows that take the relay byte
    } casi[] = {
        {"2B2A", 0x81, {"2B2A75", "2B2A11"}},
        {"2B2A", 0x02, {"2B2A75", "2B2A11"}},
        {"2C2C", 0x01, {"2c2c75"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.mittente);
        // The short message is "(00", the sender, the relay byte in two upper-case hex digits, and
        // "}". 0x81 gives "(002B2A81}".
        feed((QStringLiteral("(00%1%2}").arg(QLatin1String(c.mittente)).arg(c.rele, 2, 16, QLatin1Char('0')).toUpper()).toLatin1());
        for (const char* codice : c.righe) {
            const int m = riga(codice);
            ASSERT_GT(m, 0) << codice;
            // Bit n-1 of the byte drives relay lamp 8 + n. 0x81 lights relays 1 and 8. The next
            // byte, 0x02, lights relay 2 and turns relays 1 and 8 grey again, so each message sets
            // all eight.
            for (int n = 1; n <= 8; ++n)
                EXPECT_EQ(w->spia(m, 8 + n).colore, ((c.rele >> (n - 1)) & 1) ? rosso : grigio) << codice << " relay " << n;
            // The row on screen shows it.
            EXPECT_EQ(ctl<QLabel>(QStringLiteral("LabelA%1(%2)").arg(8 + 1).arg(m))->palette().color(QPalette::Window),
                      (c.rele & 1) ? rosso : grigio) << codice;
        }
    }
    // The other module's row was not touched.
    ASSERT_GT(riga("2B2B75"), 0);
    // 2B2B differs from 2B2A only in the address, and its relay lamp stays grey.
    EXPECT_EQ(w->spia(riga("2B2B75"), 9).colore, grigio);
    // The row stored in lower case follows its input events too.
    feed(evento("2C2C", 3, 251));
    EXPECT_EQ(w->spia(riga("2c2c75"), 3).testo, "251");
}
