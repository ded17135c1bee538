/*
 * Checks the time panel, whose three rows of hour, minute, second and tenth boxes hold the link's
 * ON, OFF and ASP times. Each time is kept in the links globals as two decimal byte strings.
 * Typing into a row recomputes only that row's two bytes, and boxes with no room in the chosen
 * scale, NORMALE or ESTESO, are greyed and emptied. MOSTRA_TEMPO_ON goes the other way and fills
 * the boxes from the stored bytes without changing them. The last two tests cover the blink
 * pattern an older indicator keeps in its first time, shown through a linked blink panel, and the
 * retrigger labels, whose effect depends on store::GENERAZIONE_PUNTO.
 */
#include "linkeditor/blink_panel.h"
#include "linkeditor/time_panel.h"
#include "panel_fixture.h"
#include "support/keys.h"

#include <QLabel>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

class TimePanel : public PanelTest {
protected:
    // Columns 1 to 4 are the hour, minute, second and tenth boxes, as scrivi fills them.
    platform::TextBox* box(int c, int r) { return pannello.casella(c, r); }
    void scrivi(int r, const char* h, const char* m, const char* s, const char* d) {
        box(1, r)->setText(QLatin1String(h));
        box(2, r)->setText(QLatin1String(m));
        box(3, r)->setText(QLatin1String(s));
        box(4, r)->setText(QLatin1String(d));
    }
    static QString campi(int r) {
        using namespace links;
        // Row 0 maps to the ON fields, row 1 to OFF and row 2 to ASP. A row's value is the first
        // byte times 256 plus the second.
        const QString* f[3][2] = {{&LINK_TEMPO_ON1, &LINK_TEMPO_ON2}, {&LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2},
                                  {&LINK_TEMPO_ASP1, &LINK_TEMPO_ASP2}};
        return *f[r][0] + QLatin1Char('/') + *f[r][1];
    }
    QString riga(int r) {
        return box(1, r)->text() + QLatin1Char(' ') + box(2, r)->text() + QLatin1Char(' ') + box(3, r)->text() +
               QLatin1Char(' ') + box(4, r)->text();
    }
    // Held by value, so each test starts with a new panel.
    PannelloTempi pannello;
};

TEST_F(TimePanel, TypedRowsWriteTheirBytesAndGreyTheBoxesWithoutRoom) {
    pannello.impostaScala(QStringLiteral("ESTESO"));
    scrivi(0, "0", "0", "30", "0");
    // 1/4 is 1 × 256 + 4 = 260.
    EXPECT_EQ(campi(0), QStringLiteral("1/4"));
    EXPECT_FALSE(box(4, 0)->isEnabled());  // above 255 there is no room for tenths
    EXPECT_TRUE(box(4, 0)->text().isEmpty());
    EXPECT_TRUE(box(3, 0)->isEnabled());

    scrivi(1, "7", "1", "20", "");
    EXPECT_EQ(campi(1), QStringLiteral("99/166"));  // 25510 kept although the seconds box was emptied
    EXPECT_FALSE(box(3, 1)->isEnabled());
    EXPECT_TRUE(box(3, 1)->text().isEmpty());
    // A greyed box is disabled and also gets a light grey base colour.
    EXPECT_EQ(box(3, 1)->palette().color(QPalette::Base), QColor(224, 224, 224));
    testsupport::typeText(box(1, 1), QStringLiteral("x"));  // dropped by the key filter
    EXPECT_EQ(box(1, 1)->text(), QStringLiteral("7"));
    box(2, 1)->setText(QStringLiteral("01"));  // a later change of the row counts the emptied box as 0
    EXPECT_EQ(campi(1), QStringLiteral("99/146"));  // 25490
    EXPECT_TRUE(box(3, 1)->isEnabled());

    // Limits: too long is emptied, above the limit becomes the limit, and the row follows.
    scrivi(2, "0", "0", "0", "");
    testsupport::typeText(box(4, 2), QStringLiteral("12"));
    // Typed key by key, 1 is kept, and then 12, above the tenths limit, becomes 9; the row's low
    // byte follows.
    EXPECT_EQ(box(4, 2)->text(), QStringLiteral("9"));
    EXPECT_EQ(campi(2), QStringLiteral("0/9"));
}

TEST_F(TimePanel, BoxLimitsFollowTheScale) {
    pannello.impostaScala(QStringLiteral("NORMALE"));
    scrivi(0, "17", "59", "59", "");
    // In NORMALE the bytes count whole seconds: 17 h 59 m 59 s is 64799 = 253 × 256 + 31.
    EXPECT_EQ(campi(0), QStringLiteral("253/31"));
    box(1, 0)->setText(QStringLiteral("18"));
    // 18 is above the NORMALE hours limit and is cut to 17, so the bytes do not change.
    EXPECT_EQ(box(1, 0)->text(), QStringLiteral("17"));
    EXPECT_EQ(campi(0), QStringLiteral("253/31"));
    box(2, 0)->setText(QStringLiteral("123"));
    // Three digits are too long for the minutes box, so it is emptied and counts as 0 in the row.
    EXPECT_EQ(box(2, 0)->text(), QString());
    EXPECT_EQ(campi(0), QStringLiteral("239/75"));  // 17 h 0 m 59 s

    pannello.impostaScala(QStringLiteral("ESTESO"));
    box(1, 1)->setText(QStringLiteral("501"));
    box(2, 1)->setText(QStringLiteral("60"));
    // In ESTESO 501 hours is cut to 500 and 60 minutes to 59, and the seconds and tenths boxes are
    // greyed and emptied.
    EXPECT_EQ(riga(1), QStringLiteral("500 59  "));  // no room left for seconds and tenths
    EXPECT_EQ(campi(1), QStringLiteral("243/76"));

    // Nothing moves while the guard is up.
    BLOCCO_TEMPI = true;
    box(1, 2)->setText(QStringLiteral("3"));
    // The guard is a global, so it is lowered before the checks to keep it out of later tests.
    BLOCCO_TEMPI = false;
    EXPECT_EQ(campi(2), QStringLiteral("/"));
}

TEST_F(TimePanel, ShowingAStoredLinkKeepsItsCounts) {
    struct Caso {
        const char* modo;
        const char* alto;
        const char* basso;
        const char* righe;
        bool secondi, decimi;  // enabled
    };
    // In ESTESO, 32825 (128 × 256 + 57) shows 10 hours with seconds and tenths greyed. In NORMALE,
    // 28830 (112 × 256 + 158) is 8 h 0 m 30 s.
    const Caso casi[] = {
        {"ESTESO", "1", "4", "0 0 30 ", true, false},           // 260 shows 30 s (tenths greyed) and stays 260
        {"ESTESO", "0", "255", "0 0 25 5", true, true},
        {"ESTESO", "128", "57", "10 0  ", false, false},        // 32825
        {"ESTESO", "255", "255", "555 10  ", false, false},     // beyond the hours limit, shown as stored
        {"NORMALE", "112", "158", "8 0 30 0", true, true},      // 28830
        {"NORMALE", "0", "0", "0 0 0 0", true, true},
    };
    for (const Caso& c : casi) {
        pannello.impostaScala(QLatin1String(c.modo));
        links::LINK_TEMPO_ON1 = links::LINK_TEMPO_OFF1 = links::LINK_TEMPO_ASP1 = QLatin1String(c.alto);
        links::LINK_TEMPO_ON2 = links::LINK_TEMPO_OFF2 = links::LINK_TEMPO_ASP2 = QLatin1String(c.basso);
        for (int r = 0; r < 3; ++r) {
            // The boxes are enabled again in each case so the states checked come from
            // MOSTRA_TEMPO_ON alone.
            box(3, r)->setEnabled(true);
            box(4, r)->setEnabled(true);
        }
        // Fills all three rows from the same stored bytes, and campi confirms that none are
        // written back.
        pannello.MOSTRA_TEMPO_ON();
        const QString atteso = QLatin1String(c.alto) + QLatin1Char('/') + QLatin1String(c.basso);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(riga(r), QLatin1String(c.righe)) << c.modo << " " << c.alto << "/" << c.basso << " row " << r;
            EXPECT_EQ(campi(r), atteso) << c.modo << " row " << r;
            EXPECT_EQ(box(3, r)->isEnabled(), c.secondi) << c.alto << "/" << c.basso;
            EXPECT_EQ(box(4, r)->isEnabled(), c.decimi) << c.alto << "/" << c.basso;
        }
    }
    // The installer's edit of a row recomputes that row only.
    pannello.impostaScala(QStringLiteral("ESTESO"));
    links::LINK_TEMPO_ON1 = links::LINK_TEMPO_OFF1 = QStringLiteral("1");
    links::LINK_TEMPO_ON2 = links::LINK_TEMPO_OFF2 = QStringLiteral("4");
    pannello.MOSTRA_TEMPO_ON();
    box(3, 1)->setText(QStringLiteral("31"));
    EXPECT_EQ(campi(1), QStringLiteral("1/5"));  // 31 s: 261
    EXPECT_EQ(campi(0), QStringLiteral("1/4"));
}

TEST_F(TimePanel, OlderIndicatorKeepsItsBlinkPatternInTheFirstTime) {
    CoordinatorePannelli coordinatore;
    PannelloLampeggio lampeggio(coordinatore);
    // Links the blink panel so MOSTRA_TEMPO can set its summary and blink state.
    pannello.collegaLampeggio(&lampeggio);
    auto* riassunto = find<QLabel>(&lampeggio, QStringLiteral("Label1A"));
    struct Caso {
        const char* on1;
        const char* on2;
        const char* off2;
        const char* dopo;  // on1/on2/off2 afterwards
        bool lampeggia;
    };
    const Caso casi[] = {
        {"0", "0", "0", "0/0/255", false},
        {"0", "12", "3", "204/204/3", false},
        {"0", "12", "0", "0/12/0", true},
        {"255", "255", "0", "255/255/0", false},
        {"204", "204", "0", "204/204/0", true},
    };
    for (const Caso& c : casi) {
        // Summary and blink are reset in each case so each result comes from MOSTRA_TEMPO alone.
        lampeggio.impostaRiassunto(false);
        lampeggio.impostaLampeggio(false);
        links::LINK_TEMPO_ON1 = QLatin1String(c.on1);
        links::LINK_TEMPO_ON2 = QLatin1String(c.on2);
        links::LINK_TEMPO_OFF2 = QLatin1String(c.off2);
        // May rewrite ON1, ON2 and OFF2: 0/12/3 becomes 204/204/3 with no blink, while 0/12/0 is
        // kept and blinks.
        pannello.MOSTRA_TEMPO();
        EXPECT_EQ(links::LINK_TEMPO_ON1 + QLatin1Char('/') + links::LINK_TEMPO_ON2 + QLatin1Char('/') + links::LINK_TEMPO_OFF2,
                  QLatin1String(c.dopo)) << c.on1 << "/" << c.on2 << "/" << c.off2;
        EXPECT_EQ(riassunto->text(), c.lampeggia ? QStringLiteral("Con lampeggio") : QStringLiteral("Nessun lampeggio")) << c.on2;
        EXPECT_EQ(lampeggio.lampeggiante(), c.lampeggia) << c.on2;
    }
}

TEST_F(TimePanel, RetriggerLabelsAreOneStateOnOlderModulesAndThreeOnNewerOnes) {
    auto* l13 = find<platform::ClickLabel>(&pannello, QStringLiteral("Label13"));
    auto* l15 = find<platform::ClickLabel>(&pannello, QStringLiteral("Label15"));
    // Before GENERAZIONE_PUNTO is set to NUO, Label15 clears retrigger on all three rows and
    // Label13 sets it on all three.
    pannello.Label15_Click();
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(pannello.ricaricabile(r)) << r;
    EXPECT_EQ(l13->text(), QStringLiteral("T non Ricaricabile"));
    EXPECT_EQ(l13->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    pannello.Label13_Click();
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(pannello.ricaricabile(r)) << r;

    // With NUO the same click clears row 1 only and leaves rows 0 and 2 retriggerable, and Label13
    // turns red.
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    pannello.Label15_Click();
    EXPECT_TRUE(pannello.ricaricabile(0));
    EXPECT_FALSE(pannello.ricaricabile(1));
    EXPECT_TRUE(pannello.ricaricabile(2));
    EXPECT_EQ(l15->text(), QStringLiteral("T non Ricaricabile"));
    EXPECT_EQ(l13->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
