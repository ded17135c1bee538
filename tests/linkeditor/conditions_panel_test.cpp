/*
 * Tests the "solo se" conditions: the stored field is read as 24 rows of codes and the panel's
 * ticks are written back. On a module of generation "NUO" the panel shows 24 rows in two columns,
 * with names from the nick table. Otherwise it shows 8 rows and a polarity choice stored in
 * CONDIZIONI_SE_ATTIVE. Clicking Command_condizioni once opens the panel and a second click
 * applies and closes it. Opening the blink panel instead closes it without applying.
 */
#include "linkeditor/blink_panel.h"
#include "linkeditor/conditions_panel.h"
#include "linkeditor/events_panel.h"
#include "panel_fixture.h"
#include "store/project_db.h"
#include "support/project_fixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

// An 8-character field is padded with zeros to 24 characters. "100" and an empty field both read
// as 24 zeros. A 24-character field is kept, and so is a 10-character field.
TEST(ConditionRules, StoredFieldsReadAsTwentyFourRows) {
    struct Caso {
        const char* stored;
        const char* letto;
    };
    const Caso casi[] = {
        {"10000001", "100000010000000000000000"},
        {"100", "000000000000000000000000"},
        {"", "000000000000000000000000"},
        {"121000000000000000000002", "121000000000000000000002"},
        {"1200000000", "1200000000"},  // any other length stays as it is
    };
    for (const Caso& c : casi) EXPECT_EQ(NORMALIZZA_SOLO_SE(QLatin1String(c.stored)), QLatin1String(c.letto)) << c.stored;

    // Index 0 is not read, and indices 1 to 24 become the 24 characters. The unknown 'x' at 5 is
    // written as '0', so only row 1 ('1') and row 24 ('2') survive.
    std::vector<QChar> codici(25, QLatin1Char('0'));
    codici[1] = QLatin1Char('1');
    codici[24] = QLatin1Char('2');
    codici[5] = QLatin1Char('x');
    EXPECT_EQ(CODIFICA_SOLO_SE(codici), QStringLiteral("100000000000000000000002"));
    // A single '2' in the last row is enough to count as a condition.
    EXPECT_TRUE(CI_SONO_CONDIZIONI(QStringLiteral("000000000000000000000002")));
    EXPECT_FALSE(CI_SONO_CONDIZIONI(QStringLiteral("000000000000000000000000")));
}

class ConditionsPanel : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        testsupport::freshDataRoot();
        testsupport::openNewProject(QStringLiteral("Casa"));
        // A module whose outputs 1 to 3 (points 9 to 11) are named; 32 points in all.
        for (int campo = 1; campo <= 32; ++campo) {
            const QString nome = campo >= 9 && campo <= 11 ? QStringLiteral("Luce %1").arg(campo - 8) : QString();
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, nick) VALUES (?, 1, '0A1B11', ?, ?)"),
                                       {campo, QString::number(campo), nome});
        }
        CODICE_UTILIZZATORE = QStringLiteral("0A1B11");
        // The blink panel shares the coordinator, and the last test uses it to show that opening
        // one panel closes the other.
        lampeggio = new PannelloLampeggio(coordinatore);
        pannello = new PannelloCondizioni(coordinatore);
        pannello->show();
    }
    void TearDown() override {
        delete pannello;
        delete lampeggio;
        PanelTest::TearDown();
    }
    QString riassunto() const { return find<QLabel>(pannello, QStringLiteral("Label1B"))->text(); }
    CoordinatorePannelli coordinatore;
    PannelloLampeggio* lampeggio = nullptr;
    PannelloCondizioni* pannello = nullptr;
};

TEST_F(ConditionsPanel, NewerModuleRowsCarryTheirNamesAndBothColumns) {
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    links::LINK_SOLO_SE = QStringLiteral("00000000");
    // A module editor open beside keeps the module it was handed.
    store::MODULO_CORRENTE = QStringLiteral("004911");
    store::TIPO_MODULO = QStringLiteral("11");
    // The first click opens the panel, and tag "1" marks it as open. The module globals set before
    // it must come back unchanged.
    pannello->Command_condizioni_Click();
    EXPECT_EQ(tag(pannello, "Command_condizioni"), QStringLiteral("1"));
    EXPECT_TRUE(pannello->cornice()->isVisible());
    EXPECT_FALSE(find<QWidget>(pannello, QStringLiteral("Frame18"))->isVisibleTo(pannello));
    for (int i = 1; i <= 24; ++i) {
        EXPECT_TRUE(pannello->Check40(i)->isVisibleTo(pannello) && pannello->Check20(i)->isVisibleTo(pannello)) << i;
        EXPECT_EQ(pannello->Label8(i)->text(), i <= 3 ? QStringLiteral("Luce %1").arg(i) : QStringLiteral("- - - ")) << i;
        // Only named rows can be ticked in the first column. Unnamed rows show "- - - ".
        EXPECT_EQ(pannello->Check40(i)->isEnabled(), i <= 3) << i;
        EXPECT_FALSE(pannello->Check40(i)->isChecked() || pannello->Check20(i)->isChecked()) << i;
    }
    EXPECT_EQ(store::MODULO_CORRENTE, QStringLiteral("004911"));
    EXPECT_EQ(store::TIPO_MODULO, QStringLiteral("11"));

    // Output 1 must be on, output 3 off; a row never yields both codes.
    QTest::mouseClick(pannello->Check20(1), Qt::LeftButton);
    QTest::mouseClick(pannello->Check40(1), Qt::LeftButton);
    EXPECT_FALSE(pannello->Check20(1)->isChecked());
    QTest::mouseClick(pannello->Check20(3), Qt::LeftButton);
    EXPECT_EQ(riassunto(), QStringLiteral("Ci sono condizioni per eseguire il comando"));
    screenshot(pannello, QStringLiteral("conditions_panel_named_outputs"));
    pannello->Command_condizioni_Click();
    EXPECT_EQ(links::LINK_SOLO_SE, QStringLiteral("102000000000000000000000"));
    EXPECT_FALSE(pannello->cornice()->isVisible());

    // The stored field comes back on the next opening, the last row included.
    links::LINK_SOLO_SE = QStringLiteral("000000000000000000000002");
    pannello->Command_condizioni_Click();
    EXPECT_TRUE(pannello->Check20(24)->isChecked());
    EXPECT_FALSE(pannello->Check40(1)->isChecked());
    pannello->Command_condizioni_Click();
    EXPECT_EQ(links::LINK_SOLO_SE, QStringLiteral("000000000000000000000002"));
}

TEST_F(ConditionsPanel, OlderModuleShowsEightRowsAndThePolarityChoice) {
    // GENERAZIONE_PUNTO is not set to "NUO" here, so only 8 rows show. The value -1 selects
    // Option100, and the 8-character field ticks rows 1 and 8.
    links::LINK_SOLO_SE = QStringLiteral("10000001");
    CONDIZIONI_SE_ATTIVE = -1;
    pannello->Command_condizioni_Click();
    EXPECT_TRUE(find<QWidget>(pannello, QStringLiteral("Frame18"))->isVisibleTo(pannello));
    EXPECT_TRUE(find<QRadioButton>(pannello, QStringLiteral("Option100"))->isChecked());
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(pannello->Check40(i)->isVisibleTo(pannello), i <= 8) << i;
        EXPECT_FALSE(pannello->Check20(i)->isVisibleTo(pannello)) << i;
        EXPECT_EQ(pannello->Check40(i)->isChecked(), i == 1 || i == 8) << i;
    }
    find<QRadioButton>(pannello, QStringLiteral("Option200"))->setChecked(true);
    pannello->Command_condizioni_Click();
    // Applying writes the padded 24-character field, and choosing Option200 stores 0.
    EXPECT_EQ(links::LINK_SOLO_SE, QStringLiteral("100000010000000000000000"));
    EXPECT_EQ(CONDIZIONI_SE_ATTIVE, 0);

    // Option100 chosen on an older module still decides when a newer module's panel is applied.
    find<QRadioButton>(pannello, QStringLiteral("Option100"))->setChecked(true);
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    // Open and apply. Frame18 is hidden now, yet Option100 still sets -1.
    pannello->Command_condizioni_Click();
    pannello->Command_condizioni_Click();
    EXPECT_EQ(CONDIZIONI_SE_ATTIVE, -1);
}

TEST_F(ConditionsPanel, NothingTickedKeepsTheSummaryAndLeavingDoesNotApply) {
    store::GENERAZIONE_PUNTO = QStringLiteral("NUO");
    links::LINK_SOLO_SE = QStringLiteral("100");  // too short: read as no condition
    pannello->Command_condizioni_Click();
    for (int i = 1; i <= 24; ++i) EXPECT_FALSE(pannello->Check40(i)->isChecked()) << i;
    // Applying with nothing ticked writes 24 zeros, and the summary says there is no condition.
    pannello->Command_condizioni_Click();
    EXPECT_EQ(links::LINK_SOLO_SE, QString(24, QLatin1Char('0')));
    EXPECT_EQ(riassunto(), QStringLiteral("Nessuna condizione per eseguire il comando"));

    links::LINK_SOLO_SE = QStringLiteral("010000000000000000000000");
    pannello->Command_condizioni_Click();
    QTest::mouseClick(pannello->Check40(3), Qt::LeftButton);
    // The blink panel's button closes this panel without applying. The tag is cleared,
    // LINK_SOLO_SE keeps row 2, and the click on row 3 is lost when the panel is reopened.
    lampeggio->Command_lampeggia_Click();  // opening another panel drops the change
    EXPECT_EQ(tag(pannello, "Command_condizioni"), QString());
    EXPECT_FALSE(pannello->cornice()->isVisible());
    EXPECT_EQ(links::LINK_SOLO_SE, QStringLiteral("010000000000000000000000"));
    pannello->Command_condizioni_Click();
    EXPECT_FALSE(pannello->Check40(3)->isChecked());
    EXPECT_TRUE(pannello->Check40(2)->isChecked());
}

} // namespace
