/*
 * Tests the link editor's events panel. The first test covers the unit table, which turns a value
 * typed in a unit into a byte code and back. The panel tests run on a fixture that builds a blink
 * panel and an events panel on one shared coordinator. Each test sets the link globals, opens the
 * panel with Command_eventi_Click, works its boxes, then clicks the same button to close it. The
 * ON and OFF codes it stored are then read from links::LINK_MODO_COL and links::LINK_VACC.
 */
#include "linkeditor/blink_panel.h"
#include "linkeditor/events_panel.h"
#include "linkeditor/threshold_panel.h"
#include "panel_fixture.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

TEST(EventUnits, ValuesAndCodesInEachUnit) {
    struct Caso {
        const char* unita;
        double valore;
        int codice;  // 0: none (field unchanged)
    };
    // Read together, the cases place "%" 0..100 on codes 9..251, so 50 gives 9 + 242 × 50 / 100 =
    // 130. A value below a range, such as 0 bytes or -100 °C, still gives 9, while one above it,
    // such as 252 bytes or 101 %, gives no code.
    const Caso casi[] = {
        {"Valore del Byte", 251, 251}, {"Valore del Byte", 9, 9},   {"Valore del Byte", 0, 9},
        {"Valore del Byte", 252, 0},   {"%", 50, 130},              {"%", 100, 251},
        {"%", 0, 9},                   {"%", 101, 0},               {"C°amb", 20, 129},
        {"C°amb", -10, 9},             {"C°amb", -100, 9},          {"W a 220 v", 1000, 49},
        {"W a 380 v", 43, 10},         {"C°est", 0, 49},            {"C°ind", 120, 169},
    };
    for (const Caso& c : casi) {
        const VoceUnita* v = CERCA_UNITA(UNITA_EVENTI(), QString::fromUtf8(c.unita));
        ASSERT_NE(v, nullptr) << c.unita;
        // value_or(0) lets a missing code compare equal to the table's 0.
        const auto codice = CODICE_DA_VALORE(c.valore, v->unita);
        EXPECT_EQ(codice.value_or(0), c.codice) << c.unita << " " << c.valore;
    }
    const UnitaMisura percento = CERCA_UNITA(UNITA_EVENTI(), QStringLiteral("%"))->unita;
    EXPECT_EQ(VALORE_MOSTRATO(251, percento), 100);
    EXPECT_EQ(VALORE_MOSTRATO(9, percento), 0);
    // Going back, (8 − 9) × 100 / 242 ≈ −0.41, which the expectation takes to −1 rather than
    // toward zero.
    EXPECT_EQ(VALORE_MOSTRATO(8, percento), -1);  // rounded down
    EXPECT_EQ(VOCI(UNITA_EVENTI()), (QStringList{QStringLiteral("Valore del Byte"), QStringLiteral("%"), QStringLiteral("C°amb"),
                                                 QStringLiteral("C°est"), QStringLiteral("C°ind"), QStringLiteral("W a 220 v"),
                                                 QStringLiteral("W a 380 v")}));
}

class EventsPanel : public PanelTest {
protected:
    // The blink panel is built first and deleted last, and the coordinator they share is a fixture
    // member that outlives both.
    void SetUp() override {
        PanelTest::SetUp();
        lampeggio = new PannelloLampeggio(coordinatore);
        pannello = new PannelloEventi(coordinatore);
        pannello->show();
    }
    void TearDown() override {
        delete pannello;
        delete lampeggio;
        PanelTest::TearDown();
    }
    platform::TextBox* on() const { return find<platform::TextBox>(pannello, QStringLiteral("Text23A")); }
    platform::TextBox* off() const { return find<platform::TextBox>(pannello, QStringLiteral("Text23B")); }
    QComboBox* unita() const { return find<QComboBox>(pannello, QStringLiteral("Combo4")); }
    // Combo4_Click is called directly after the text is set, as a user's choice would run it.
    void scegli(const QString& voce) {
        unita()->setCurrentText(voce);
        pannello->Combo4_Click();
    }
    QString riassunto() const { return find<QLabel>(pannello, QStringLiteral("Label1C"))->text(); }
    CoordinatorePannelli coordinatore;
    PannelloLampeggio* lampeggio = nullptr;
    PannelloEventi* pannello = nullptr;
};

TEST_F(EventsPanel, ALinkWithoutEventsOpensWithBothProposed) {
    links::LINK_MODO = QStringLiteral("000000003");
    links::LINK_MODO_COL = QStringLiteral("77");
    pannello->Command_eventi_Click();
    // The button's tag holds "1" while the panel is open and is emptied once it closes.
    EXPECT_EQ(tag(pannello, "Command_eventi"), QStringLiteral("1"));
    EXPECT_TRUE(pannello->Check5()->isChecked() && pannello->Check6()->isChecked());
    EXPECT_EQ(on()->text(), QStringLiteral("251"));
    EXPECT_EQ(off()->text(), QStringLiteral("9"));
    EXPECT_FALSE(on()->isVisibleTo(pannello));  // older module: the values stay hidden
    pannello->Command_eventi_Click();
    EXPECT_EQ(links::LINK_MODO_COL, QStringLiteral("251"));
    EXPECT_EQ(links::LINK_VACC, QStringLiteral("9"));
    EXPECT_EQ(riassunto(), QStringLiteral("Genera un evento se cambia stato"));

    // Leaving by the blink panel keeps both ticks (the save reads them).
    pannello->Command_eventi_Click();
    // Opening the blink panel closes the events panel too, clearing its tag without unticking
    // either box.
    lampeggio->Command_lampeggia_Click();
    EXPECT_EQ(tag(pannello, "Command_eventi"), QString());
    EXPECT_TRUE(pannello->Check5()->isChecked() && pannello->Check6()->isChecked());

    // An older link with its OFF flag and a stored OFF value of 0 comes back as 9.
    links::LINK_MODO = QStringLiteral("000100001");
    links::LINK_VACC = QStringLiteral("0");
    // With only the fourth mode digit set, Check5 comes ticked and Check6 does not. Closing still
    // rewrites the stored 0 as 9 and fills ON with 251.
    pannello->Command_eventi_Click();
    EXPECT_TRUE(pannello->Check5()->isChecked());
    EXPECT_FALSE(pannello->Check6()->isChecked());
    EXPECT_FALSE(on()->isEnabled());
    pannello->Command_eventi_Click();
    EXPECT_EQ(links::LINK_VACC, QStringLiteral("9"));
    EXPECT_EQ(links::LINK_MODO_COL, QStringLiteral("251"));
}

TEST_F(EventsPanel, NewerRelayTypesItsValuesInAUnit) {
    // The "NUO" generation with a relay user makes the value boxes visible and unit-aware, unlike
    // the older module of the previous test.
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    links::LINK_MODO = QStringLiteral("000110001");
    links::LINK_MODO_COL = QStringLiteral("251");
    links::LINK_VACC = QStringLiteral("9");
    pannello->Command_eventi_Click();
    EXPECT_TRUE(on()->isVisibleTo(pannello));
    EXPECT_EQ(unita()->currentText(), QStringLiteral("Valore del Byte"));
    // Switching to "%" converts the opening codes 251 and 9 into 100 and 0.
    scegli(QStringLiteral("%"));
    EXPECT_EQ(on()->text(), QStringLiteral("100"));
    EXPECT_EQ(off()->text(), QStringLiteral("0"));
    EXPECT_EQ(find<QLabel>(pannello, QStringLiteral("Label7A"))->text(), QStringLiteral("%"));
    on()->clear();
    testsupport::typeText(on(), QStringLiteral("50"));
    screenshot(pannello, QStringLiteral("events_panel_percent"));

    // A value typed, then another unit: both boxes come back from the values read at opening.
    scegli(QStringLiteral("C°amb"));
    EXPECT_EQ(on()->text(), QStringLiteral("50"));  // 251 reads 50.5 °C, shown rounded down
    // -10 °C is what code 9 reads in "C°amb", as in the unit table.
    EXPECT_EQ(off()->text(), QStringLiteral("-10"));
    scegli(QStringLiteral("%"));
    on()->clear();
    testsupport::typeText(on(), QStringLiteral("50"));
    off()->setText(QStringLiteral("500"));  // above the maximum of the unit
    EXPECT_EQ(off()->text(), QStringLiteral("100"));
    // Saving turns the typed 50 % into 130 and the clamped 100 % into 251, the same pairs the unit
    // table expects.
    pannello->Command_eventi_Click();
    EXPECT_EQ(links::LINK_MODO_COL, QStringLiteral("130"));
    EXPECT_EQ(links::LINK_VACC, QStringLiteral("251"));

    // The unit restarts in bytes at every opening.
    pannello->Command_eventi_Click();
    EXPECT_EQ(unita()->currentText(), QStringLiteral("Valore del Byte"));
    // The box shows the last saved code in bytes, not the percentage typed before.
    EXPECT_EQ(on()->text(), QStringLiteral("130"));
}

TEST_F(EventsPanel, NewerNonRelayOutputsGenerateNoValue) {
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("DIMMER");
    // A newer dimmer with only the fifth mode digit set hides the value boxes but keeps Check6
    // visible.
    links::LINK_MODO = QStringLiteral("000010001");
    links::LINK_MODO_COL = QStringLiteral("200");
    pannello->Command_eventi_Click();
    EXPECT_FALSE(on()->isVisibleTo(pannello));
    EXPECT_TRUE(pannello->Check6()->isVisibleTo(pannello));
    pannello->Command_eventi_Click();
    // A non-relay output generates no value, so both codes are written as 0 even though 200 was
    // stored.
    EXPECT_EQ(links::LINK_MODO_COL, QStringLiteral("0"));
    EXPECT_EQ(links::LINK_VACC, QStringLiteral("0"));
}

TEST_F(EventsPanel, AUnitChosenOnTheGraphDoesNotChangeTheEventScale) {
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    PannelloSoglie soglie;
    links::LINK_MODO = QStringLiteral("000110001");
    links::LINK_MODO_COL = QStringLiteral("251");
    links::LINK_VACC = QStringLiteral("9");
    pannello->Command_eventi_Click();
    scegli(QStringLiteral("%"));
    on()->clear();
    testsupport::typeText(on(), QStringLiteral("50"));
    // The installer looks at the graph in watts while the events panel is open.
    auto* grafico = find<QComboBox>(&soglie, QStringLiteral("Combo7"));
    grafico->setCurrentText(QStringLiteral("W a 220 v"));
    soglie.Combo7_Click();
    // The threshold panel reports its unit as "W a 220V", spelled differently from the combo entry
    // it was chosen from.
    EXPECT_EQ(soglie.unita().testo, QStringLiteral("W a 220V"));
    // Each panel keeps its own unit, so the events panel and its label stay on "%".
    EXPECT_EQ(pannello->unita().testo, QStringLiteral("%"));
    EXPECT_EQ(find<QLabel>(pannello, QStringLiteral("Label7A"))->text(), QStringLiteral("%"));
    pannello->Command_eventi_Click();
    EXPECT_EQ(links::LINK_MODO_COL, QStringLiteral("130"));  // 50 % (in watts it would be 11)
}

} // namespace
