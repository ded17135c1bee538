/*
 * Tests a link's blink pattern, first as packing rules and then through the panel. The rules pack
 * 32 steps into stgiu/stsu/tgiu/tsu, with the first step in the top bit, and pack the first 16
 * steps into on1/on2 with off1/off2. A steady pattern packs to zeros or to 0/0/1/1, not to all
 * ones. The panel reads these link bytes when Command_lampeggia opens it, lets steps be clicked,
 * and writes them back on the next click according to GENERAZIONE_PUNTO and the user type. Opening
 * another panel through the shared coordinator, or ticking Check9, closes it without writing.
 */
#include "linkeditor/blink_panel.h"
#include "linkeditor/conditions_panel.h"
#include "linkeditor/events_panel.h"
#include "panel_fixture.h"

#include <QLabel>
#include <QTest>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

PassiLampeggio tuttiAlti() {
    PassiLampeggio p;
    p.fill(true);
    return p;
}

TEST(BlinkRules, StepsPackMostSignificantFirst) {
    PassiLampeggio base{};
    // The repeating high, high, low, low gives 11001100 in every byte, which is 204.
    for (size_t k = 0; k < 32; ++k) base[k] = k % 4 < 2;
    PassiLampeggio primoBasso = tuttiAlti();
    primoBasso[0] = false;
    PassiLampeggio ultimoBasso = tuttiAlti();
    ultimoBasso[31] = false;
    PassiLampeggio nascostoBasso = tuttiAlti();
    nascostoBasso[20] = false;

    struct Caso {
        const char* nome;
        PassiLampeggio passi;
        const char* b32;  // stgiu/stsu/tgiu/tsu
        const char* b16;  // on1/on2/off1/off2
        bool lampeggia32, lampeggia16;
    };
    // Step 1 low clears the first byte's top bit, 255 to 127. Step 32 is the last byte's low bit,
    // giving 254. Step 21 is the fifth bit of the third byte, so 255 - 8 = 247. The 16-step
    // packing ignores steps 17 to 32, so those cases stay at the steady 0/0/1/1 and LAMPEGGIA with
    // 16 is false. All low packs to zeros but still counts as blinking.
    const Caso casi[] = {
        {"steady", tuttiAlti(), "0/0/0/0", "0/0/1/1", false, false},
        {"basic blink", base, "204/204/204/204", "204/204/0/0", true, true},
        {"step 1 low", primoBasso, "127/255/255/255", "127/255/0/0", true, true},
        {"step 32 low", ultimoBasso, "255/255/255/254", "0/0/1/1", true, false},
        {"step 21 low", nascostoBasso, "255/255/247/255", "0/0/1/1", true, false},
        {"all low", PassiLampeggio{}, "0/0/0/0", "0/0/0/0", true, true},
    };
    for (const Caso& c : casi) {
        const Lampeggio32 b = PACCHETTA_32(c.passi);
        EXPECT_EQ(b.stgiu + '/' + b.stsu + '/' + b.tgiu + '/' + b.tsu, QLatin1String(c.b32)) << c.nome;
        const Lampeggio16 v = PACCHETTA_16(c.passi);
        EXPECT_EQ(v.on1 + '/' + v.on2 + '/' + v.off1 + '/' + v.off2, QLatin1String(c.b16)) << c.nome;
        EXPECT_EQ(LAMPEGGIA(c.passi, 32), c.lampeggia32) << c.nome;
        EXPECT_EQ(LAMPEGGIA(c.passi, 16), c.lampeggia16) << c.nome;
    }
    // Drawing reads the low eight bits of a stored byte, the first step from the top bit.
    PassiLampeggio p{};
    // 0x81 is 10000001 and is drawn from index 8, so indices 8 and 15 go high and index 9 stays
    // low; packing the same eight steps gives 0x81 back.
    PASSI_DEL_BYTE(0x181, p, 8);
    EXPECT_EQ(BYTE_DEI_PASSI(p, 8), 0x81);
    EXPECT_TRUE(p[8] && p[15] && !p[9]);
}

class BlinkPanel : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        pannello = new PannelloLampeggio(coordinatore);
        condizioni = new PannelloCondizioni(coordinatore);
        pannello->show();
    }
    void TearDown() override {
        delete condizioni;
        delete pannello;
        PanelTest::TearDown();
    }
    QString nuovi() const {
        using namespace links;
        return LINK_STGIU + '/' + LINK_STSU + '/' + LINK_TGIU + '/' + LINK_TSU;
    }
    QString vecchi() const {
        using namespace links;
        return LINK_TEMPO_ON1 + '/' + LINK_TEMPO_ON2 + '/' + LINK_TEMPO_OFF1 + '/' + LINK_TEMPO_OFF2;
    }
    // Counts the step images shown in the panel: 32 for the four-byte pattern, 16 for the two-byte
    // one.
    int visibili() const {
        int n = 0;
        for (int k = 0; k < 32; ++k) n += find<QWidget>(pannello, QStringLiteral("Image6(%1)").arg(k))->isVisibleTo(pannello);
        return n;
    }
    QString riassunto() const { return find<QLabel>(pannello, QStringLiteral("Label1A"))->text(); }
    // A click flips one step, so two clicks on the same step leave it as it was.
    void clicca(int k) {
        QTest::mouseClick(find<QWidget>(pannello, QStringLiteral("Image6(%1)").arg(k)), Qt::LeftButton);
    }
    CoordinatorePannelli coordinatore;
    PannelloLampeggio* pannello = nullptr;
    PannelloCondizioni* condizioni = nullptr;
};

TEST_F(BlinkPanel, NewerModuleOpensASteadyCycleAndAppliesItBackAsZeros) {
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("0");
    QTest::mouseClick(find<QPushButton>(pannello, QStringLiteral("Command_lampeggia")), Qt::LeftButton);
    EXPECT_EQ(tag(pannello, "Command_lampeggia"), QStringLiteral("1"));
    EXPECT_TRUE(pannello->cornice()->isVisibleTo(pannello));
    EXPECT_EQ(pannello->PASSI_LAMPEGGIO, 32);
    EXPECT_EQ(visibili(), 32);
    // Opening turns the stored all-zero steady pattern into 255 in all four link bytes and draws
    // every step high.
    EXPECT_EQ(nuovi(), QStringLiteral("255/255/255/255"));
    EXPECT_EQ(find<QLabel>(pannello, QStringLiteral("Label1"))->text(), store::TESTOL[465]);
    for (int k = 0; k < 32; ++k) EXPECT_TRUE(pannello->passoAlto(k)) << k;

    // Closing on a steady pattern writes the zeros back.
    pannello->Command_lampeggia_Click();
    EXPECT_EQ(tag(pannello, "Command_lampeggia"), QString());
    EXPECT_FALSE(pannello->cornice()->isVisibleTo(pannello));
    EXPECT_EQ(nuovi(), QStringLiteral("0/0/0/0"));
    EXPECT_EQ(riassunto(), QStringLiteral("Nessun lampeggio"));

    // Left by opening the conditions panel: not applied, the steady "255" stays.
    pannello->Command_lampeggia_Click();
    // The step clicked low makes the pattern blink, but nothing is written until the next
    // Command_lampeggia click; switching panels drops the drawing and keeps the 255s that opening
    // wrote.
    clicca(0);
    EXPECT_EQ(riassunto(), QStringLiteral("Con lampeggio"));
    condizioni->Command_condizioni_Click();
    EXPECT_EQ(tag(pannello, "Command_lampeggia"), QString());
    EXPECT_FALSE(pannello->cornice()->isVisibleTo(pannello));
    EXPECT_EQ(nuovi(), QStringLiteral("255/255/255/255"));
}

TEST_F(BlinkPanel, DrawnPatternsAreStoredByGeneration) {
    struct Caso {
        const char* generazione;
        const char* tipo;
        std::vector<int> bassi;  // steps clicked low after "FISSO"
        bool base;               // "LAMPEGGIO BASE" instead
        const char* nuovi;
        const char* vecchi;
        const char* riassunto;
    };
    const Caso casi[] = {
        {"NUO", "RELE", {}, true, "204/204/204/204", "9/9/9/9", "Con lampeggio"},
        {"NUO", "SPIA", {0}, false, "127/255/255/255", "9/9/9/9", "Con lampeggio"},
        {"NUO", "RELE", {31}, false, "255/255/255/254", "9/9/9/9", "Con lampeggio"},
        {"NUO", "RELE", {}, false, "0/0/0/0", "9/9/9/9", "Nessun lampeggio"},
        {"", "SPIA", {}, true, "7/7/7/7", "204/204/0/0", "Con lampeggio"},
        {"", "SPIA", {}, false, "7/7/7/7", "0/0/1/1", "Nessun lampeggio"},
        {"", "SPIA", {15}, false, "7/7/7/7", "255/254/0/0", "Con lampeggio"},
        // an older relay (type 0B): the panel stores nothing, the times stay
        {"", "RELE", {3}, false, "7/7/7/7", "9/9/9/9", "Con lampeggio"},
    };
    // With NUO only the four new bytes are written and the 9s stay. With no generation, an
    // indicator writes only on1/on2/off1/off2 and the 7s stay; for example, index 15 low gives
    // 255/254/0/0.
    for (const Caso& c : casi) {
        store::GENERAZIONE_PUNTO = QLatin1String(c.generazione);
        TIPOLOGIA_UTILIZZATORE = QLatin1String(c.tipo);
        links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("7");
        links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON2 = links::LINK_TEMPO_OFF1 = links::LINK_TEMPO_OFF2 = QStringLiteral("9");
        // Clearing both resets the panel, so the click that follows opens it from the 7s and 9s
        // just stored.
        pannello->impostaLampeggio(false);
        pannello->impostaRiassunto(false);
        pannello->Command_lampeggia_Click();
        if (c.base) {
            pannello->Command2_Click();
        } else {
            pannello->Command3_Click();
            for (int k : c.bassi) clicca(k);
        }
        pannello->Command_lampeggia_Click();
        EXPECT_EQ(nuovi(), QLatin1String(c.nuovi)) << c.generazione << " " << c.tipo;
        EXPECT_EQ(vecchi(), QLatin1String(c.vecchi)) << c.generazione << " " << c.tipo;
        EXPECT_EQ(riassunto(), QLatin1String(c.riassunto)) << c.generazione << " " << c.tipo;
    }
    EXPECT_EQ(find<QLabel>(pannello, QStringLiteral("Label1A"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(BlinkPanel, SixteenStepsDrawFromTheFirstTimeAndHiddenStepsStayAsTheyWere) {
    // An older relay of type 0B: 16 steps from tempo_on1 and tempo_on2.
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("RELE");
    links::LINK_TEMPO_ON1 = QStringLiteral("240");
    links::LINK_TEMPO_ON2 = QStringLiteral("15");
    pannello->Command_lampeggia_Click();
    EXPECT_EQ(pannello->PASSI_LAMPEGGIO, 16);
    EXPECT_EQ(visibili(), 16);
    // 240 is 11110000 and 15 is 00001111, so indices 0 to 3 and 12 to 15 are high and 4 to 11 are
    // low.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(pannello->passoAlto(k), k < 4 || k >= 12) << k;
    // Closing on this older relay writes nothing, so tempo_on1 keeps 240.
    pannello->Command_lampeggia_Click();
    EXPECT_EQ(links::LINK_TEMPO_ON1, QStringLiteral("240"));

    // A 32-step panel after a 16-step one shows all 32 steps again; a low step 21 stays drawn.
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    links::LINK_STGIU = links::LINK_STSU = links::LINK_TSU = QStringLiteral("255");
    links::LINK_TGIU = QStringLiteral("247");
    pannello->Command_lampeggia_Click();
    EXPECT_EQ(visibili(), 32);
    EXPECT_FALSE(pannello->passoAlto(20));
    pannello->Command_lampeggia_Click();

    // Back to 16 steps on an indicator whose pattern is all high: the hidden low step 21 still
    // makes a step click read "Con lampeggio"; applying counts the 16 shown steps only.
    store::GENERAZIONE_PUNTO.clear();
    TIPOLOGIA_UTILIZZATORE = QStringLiteral("SPIA");
    links::LINK_TEMPO_ON1 = links::LINK_TEMPO_ON2 = QStringLiteral("0");
    // Opening rewrites the stored 0 in tempo_on1 as 255 and draws all 16 shown steps high.
    pannello->Command_lampeggia_Click();
    EXPECT_EQ(links::LINK_TEMPO_ON1, QStringLiteral("255"));  // an indicator's steady pattern is drawn as 255
    EXPECT_EQ(find<QLabel>(pannello, QStringLiteral("Label1"))->text(), store::TESTOL[466]);
    clicca(2);
    clicca(2);
    EXPECT_EQ(riassunto(), QStringLiteral("Con lampeggio"));
    pannello->Command_lampeggia_Click();
    // With all 16 shown steps high, the applied pattern is the steady 0/0/1/1.
    EXPECT_EQ(vecchi(), QStringLiteral("0/0/1/1"));
    EXPECT_EQ(riassunto(), QStringLiteral("Nessun lampeggio"));
}

TEST_F(BlinkPanel, PlainBlinkBoxClosesEveryPanelWithoutApplying) {
    PannelloEventi eventi(coordinatore);
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("255");
    pannello->Command_lampeggia_Click();
    pannello->Command2_Click();
    // Ticking Check9 closes the panel without writing: the bytes keep the 255s from opening, not
    // the 204s of LAMPEGGIO BASE, yet the summary reads Con lampeggio while the box stays ticked.
    pannello->Check9()->setChecked(true);
    EXPECT_EQ(tag(pannello, "Command_lampeggia"), QString());
    EXPECT_FALSE(pannello->cornice()->isVisibleTo(pannello));
    EXPECT_EQ(nuovi(), QStringLiteral("255/255/255/255"));
    EXPECT_EQ(riassunto(), QStringLiteral("Con lampeggio"));
    pannello->Check9()->setChecked(false);
    EXPECT_EQ(riassunto(), QStringLiteral("Nessun lampeggio"));

    // Opening the events panel clears the box and closes the blink panel.
    pannello->Check9()->setChecked(true);
    pannello->Command_lampeggia_Click();
    EXPECT_FALSE(pannello->Check9()->isChecked());
    eventi.Command_eventi_Click();
    EXPECT_EQ(tag(pannello, "Command_lampeggia"), QString());
    EXPECT_EQ(tag(&eventi, "Command_eventi"), QStringLiteral("1"));
    EXPECT_FALSE(pannello->cornice()->isVisibleTo(pannello));
}

TEST_F(BlinkPanel, SimulationFollowsTheSteps) {
    auto* lampada = find<QWidget>(pannello, QStringLiteral("Image1"));
    // Before any opening only the first step is simulated.
    pannello->Command2_Click();
    for (int i = 0; i < 5; ++i) {
        pannello->Timer100_Timer();
        EXPECT_FALSE(lampada->isHidden());
    }
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    // 204 in every byte repeats high, high, low, low over all 32 steps.
    links::LINK_STGIU = links::LINK_STSU = links::LINK_TGIU = links::LINK_TSU = QStringLiteral("204");
    pannello->Command_lampeggia_Click();
    std::vector<bool> visti;
    for (int i = 0; i < 34; ++i) {
        pannello->Timer100_Timer();
        visti.push_back(!lampada->isHidden());
    }
    // Tick i shows the step at index (i + 1) mod 32, so tick 0 shows index 1 (high), tick 1 shows
    // index 2 (low), tick 31 wraps to index 0 (high) and tick 33 shows index 2 (low).
    for (size_t i = 0; i < visti.size(); ++i) EXPECT_EQ(visti[i], ((i + 1) % 32) % 4 < 2) << i;
    screenshot(pannello, QStringLiteral("blink_panel_pattern"));
}

} // namespace
