/*
 * Drives the regulation panel through its public handlers and checks the text its seven rows show.
 * The fixture creates and shows a fresh PannelloRegolazione for each test. unita picks a unit in
 * Combo3 and then calls Combo3_Click directly, the handler that applies it. Counts go into the
 * Text12 boxes, readings come back from Text21 and defaults from the Label2 captions, each joined
 * with '|' so one comparison covers all seven rows. The slider and the Text22 step box edit only
 * the row selected by a click on its Text21 box.
 */
#include "linkeditor/regulation_panel.h"
#include "panel_fixture.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

using namespace linkeditor;
using paneltest::PanelTest;

class RegulationPanel : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        pannello = new PannelloRegolazione;
        pannello->show();
    }
    void TearDown() override {
        delete pannello;
        PanelTest::TearDown();
    }
    void unita(const char* voce) {
        find<QComboBox>(pannello, QStringLiteral("Combo3"))->setCurrentText(QString::fromUtf8(voce));
        pannello->Combo3_Click();
    }
    void conteggi(const std::vector<const char*>& c) {
        // Expects seven entries, one per row, written in row order.
        for (int i = 0; i < 7; ++i) pannello->Text12(i)->setText(QLatin1String(c[static_cast<size_t>(i)]));
    }
    QString mostrati() const {
        QStringList v;
        for (int i = 0; i < 7; ++i) v << pannello->Text21(i)->text();
        return v.join(QLatin1Char('|'));
    }
    QString predefiniti() const {
        QStringList v;
        // mid(9) drops the first nine characters of each caption, leaving only the default value
        // to compare.
        for (int i = 0; i < 7; ++i) v << pannello->Label2(i)->text().mid(9);
        return v.join(QLatin1Char('|'));
    }
    QSlider* slider() const { return find<QSlider>(pannello, QStringLiteral("Slider6")); }
    platform::TextBox* passo() const { return find<platform::TextBox>(pannello, QStringLiteral("Text22")); }
    PannelloRegolazione* pannello = nullptr;
};

TEST_F(RegulationPanel, RowsShowTheirCountsInTheChosenUnit) {
    conteggi({"100", "100", "10", "2", "251", "30", "0"});
    struct Caso {
        const char* voce;
        const char* mostrati;
        const char* predefiniti;
    };
    // Rows 1 and 2 read the same in every unit. In C°amb rows 0, 4, 5 and 6 fit (count − 49) / 4,
    // so 100 gives 12.75 and 0 gives -12.25, while row 3's count of 2 gives 0.5.
    const Caso casi[] = {
        {"Valore del Byte", "100|100|10|2|251|30|0", "200|100|10|2|251|30|0"},
        {"%", "37|100|10|1|100|8|-4", "79|100|10|1|100|8|0"},
        {"C°amb", "12.75|100|10|0.5|50.5|-4.75|-12.25", "37|100|10|0.5|50|-5|0"},
        {"C°est", "25.5|100|10|1|101|-9.5|-24.5", "75|100|10|1|101|-10|0"},
        {"C°ind", "51|100|10|2|202|-19|-49", "151|100|10|2|202|-19|0"},
        {"W a 220 v", "2275|100|10|50|6050|525|-225", "4775|100|10|50|6050|525|0"},
        {"W a 380 v", "3913|100|10|86|10406|903|-387", "8213|100|10|86|10406|903|0"},
    };
    for (const Caso& c : casi) {
        unita(c.voce);
        // The unit name goes into the failure message so a mismatch names its case.
        EXPECT_EQ(mostrati(), QString::fromUtf8(c.mostrati)) << c.voce;
        EXPECT_EQ(predefiniti(), QString::fromUtf8(c.predefiniti)) << c.voce;
    }
    // A limit that reads 0 shows 1.
    unita("%");
    pannello->Text12(4)->setText(QStringLiteral("9"));
    EXPECT_EQ(pannello->Text21(4)->text(), QStringLiteral("1"));
    unita("C°amb");
    pannello->Text12(0)->setText(QStringLiteral("129"));
    // Count 129 in C°amb gives (129 − 49) / 4 = 20, the same reading LETTURA_GRAFICO gives in the
    // threshold tests.
    EXPECT_EQ(pannello->Text21(0)->text(), QStringLiteral("20"));
    EXPECT_EQ(pannello->unitaTesto(), QStringLiteral("C°amb"));
}

TEST_F(RegulationPanel, TheSliderEditsTheSelectedRow) {
    unita("C°amb");
    conteggi({"129", "100", "10", "2", "251", "30", "0"});
    // No row is selected yet, so the slider stays hidden until a row is clicked.
    EXPECT_FALSE(slider()->isVisible());
    QTest::mouseClick(pannello->Text21(3), Qt::LeftButton);
    EXPECT_TRUE(slider()->isVisible() && passo()->isVisible());
    EXPECT_EQ(pannello->RIGA_SELEZIONATA, 3);
    // The selected row is marked by a red base colour; the other rows keep the pale colour checked
    // at the end.
    EXPECT_EQ(pannello->Text21(3)->palette().color(QPalette::Base), QColor(255, 0, 0));
    slider()->setValue(108);
    EXPECT_EQ(passo()->text(), QStringLiteral("108"));
    // For row 3 position and count differ: position 108 stores 3, shown as 0.75 in C°amb, while
    // the step box echoes the position.
    EXPECT_EQ(pannello->Text12(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(pannello->Text21(3)->text(), QStringLiteral("0.75"));

    struct Caso {
        const char* voce;
        int riga;
        int s;
        const char* conteggio;
    };
    // The mapping from position to count depends on row and unit: row 5 at 9 stores 10, while rows
    // 0 and 4 store the position itself.
    const Caso casi[] = {
        {"C°amb", 5, 9, "10"},   {"C°amb", 0, 200, "200"}, {"Valore del Byte", 3, 9, "1"}, {"%", 3, 251, "243"},
        {"C°ind", 3, 58, "2"},   {"C°est", 3, 58, "1.5"},  {"W a 220 v", 3, 20, "12"},     {"C°amb", 4, 77, "77"},
    };
    const auto seleziona = [&](int r) {
        // A click on the row already selected would hide the slider, so the click is made only for
        // another row or a hidden slider.
        if (pannello->RIGA_SELEZIONATA != r || !slider()->isVisible()) QTest::mouseClick(pannello->Text21(r), Qt::LeftButton);
    };
    const auto muovi = [&](int s) {
        // A QSlider emits valueChanged only on a real change, so an equal value is first moved to
        // 9 or 10 to make the final setValue reach the panel.
        if (slider()->value() == s) slider()->setValue(s == 9 ? 10 : 9);
        slider()->setValue(s);
    };
    for (const Caso& c : casi) {
        unita(c.voce);
        seleziona(c.riga);
        muovi(c.s);
        EXPECT_EQ(pannello->Text12(c.riga)->text(), QLatin1String(c.conteggio)) << c.voce << " row " << c.riga << " at " << c.s;
    }

    // A second click on the selected row puts the slider away; other rows turn pale again.
    QTest::mouseClick(pannello->Text21(4), Qt::LeftButton);
    // Row 4 was the last row selected in the table, so the click above is a second click on it.
    EXPECT_FALSE(slider()->isVisible());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(pannello->Text21(i)->palette().color(QPalette::Base), QColor(255, 255, 192)) << i;
    screenshot(pannello, QStringLiteral("regulation_rows"));
}

TEST_F(RegulationPanel, StepBoxStaysWithinItsLimitsAndTheCountWithinTheSlider) {
    unita("Valore del Byte");
    QTest::mouseClick(pannello->Text21(5), Qt::LeftButton);
    passo()->setText(QStringLiteral("50"));
    EXPECT_EQ(slider()->value(), 50);
    // For row 5 the count is one more than the slider position, as every case below checks.
    EXPECT_EQ(pannello->Text12(5)->text(), QStringLiteral("51"));
    struct Caso {
        const char* digitato;
        const char* testo;
        int slider;
    };
    // The box holds 1 to 255 and the slider stops at 9 and 251. 0, an empty box and an over-long
    // 1234 all become 1 with the slider at its floor, and 300 becomes 255 with the slider at its
    // top.
    const Caso casi[] = {{"0", "1", 9}, {"", "1", 9}, {"300", "255", 251}, {"1234", "1", 9}, {"120", "120", 120}};
    for (const Caso& c : casi) {
        // Each case starts from 77 so that the typed text is always a change.
        passo()->setText(QStringLiteral("77"));
        passo()->setText(QLatin1String(c.digitato));
        EXPECT_EQ(passo()->text(), QLatin1String(c.testo)) << c.digitato;
        EXPECT_EQ(slider()->value(), c.slider) << c.digitato;
        EXPECT_EQ(pannello->Text12(5)->text(), QString::number(c.slider + 1)) << c.digitato;
    }
    testsupport::typeText(passo(), QStringLiteral("x-."));
    // The key filter drops letters, minus and point, so 120 remains.
    EXPECT_EQ(passo()->text(), QStringLiteral("120"));
    const QString prima = pannello->Text21(0)->text();
    testsupport::typeText(pannello->Text21(0), QStringLiteral("99"));
    // The reading boxes take no typed input.
    EXPECT_EQ(pannello->Text21(0)->text(), prima);
}

} // namespace
