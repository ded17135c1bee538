/*
 * Tests the screen scaling. SCALA_VALORE rounds a single value, ADATTA_FORM scales a window and
 * its controls by the shared width and height percentages, and the calibration window CENTRAGGIO,
 * opened from the start window, sets those percentages and the reference sizes. Each fixture test
 * resets the run state first, because the percentages and references are globals that every window
 * reads. A Sample window gives known design places in twips to compare against after scaling.
 */
#include "platform/form.h"
#include "platform/widgets.h"
#include "shell/screen.h"
#include "shell/form1.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using platform::Load;
using platform::Loaded;
using platform::placeTwips;
using platform::toTwips;

namespace {

// A small main window with the kinds of control the scaling treats apart.
class Sample : public platform::Form {
public:
    // The design size 22752 x 11600 twips is the one the tests scale from, and the references are
    // set as multiples of it. The label's font of 9.6 points shows the rounding of font sizes. The
    // button sits inside a frame, so its place is relative to the frame.
    Sample() {
        setObjectName(QStringLiteral("Sample"));
        setFixedSize(platform::tw(22752), platform::tw(11600));
        label = new QLabel(QStringLiteral("Etichetta"), this);
        label->setObjectName(QStringLiteral("Label1"));
        QFont f = label->font();
        f.setPointSizeF(9.6);
        label->setFont(f);
        placeTwips(label, 1200, 600, 3000, 300);
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1"));
        placeTwips(combo, 3000, 1500, 4500, 360);
        frame = new platform::Panel(QStringLiteral("Frame1"), this, Qt::gray);
        placeTwips(frame, 6000, 3000, 6000, 3000);
        inner = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("OK"), frame);
        placeTwips(inner, 600, 600, 1500, 450);
        QFont bf = inner->font();
        bf.setPointSizeF(12);
        inner->setFont(bf);
    }
    QLabel* label;
    QComboBox* combo;
    platform::Panel* frame;
    QWidget* inner;
};

class Scaling : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetRunState(); testsupport::freshDataRoot(); }
    void TearDown() override { testsupport::resetRunState(); }
};

// Rows trace each rounding step. 3001 x 0.5 = 1500.5 gives 1500 and 3003 x 0.5 = 1501.5 gives
// 1502, the even neighbours. 9.6 is rounded to 10 before the factor, so at 1.5 it gives 15, not
// 14.4. 2.5 gives 2 and 3.5 gives 4.
TEST(ScaleValue, RoundsTheValueReadThenTheProductHalvesToEven) {
    struct Case { double value, factor, expected; };
    const Case cases[] = {
        {1000, 0.5, 500}, {3001, 0.5, 1500}, {3003, 0.5, 1502}, {9.6, 1.0, 10}, {7.8, 1.0, 8},
        {2.5, 1.0, 2}, {3.5, 1.0, 4}, {12, 1.5, 18}, {9.6, 1.5, 15}, {333, 1.5, 500}, {0, 1.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::SCALA_VALORE(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
}

TEST_F(Scaling, WindowsTakeTheCalibratedSizeAndTheirControlsScale) {
    // Left, width and font follow the width factor; top and height the height factor. Screens
    // of another shape than the design's give the two factors apart.
    struct Case { double width, height; };
    // The last two cases give unequal factors, so a mix-up of the two axes shows.
    for (const Case c : {Case{50, 50}, Case{150, 150}, Case{150, 50}, Case{50, 125}}) {
        Sample w;
        const int comboHeight = w.combo->height();
        shell::PERCENTUALE_LARGHEZZA = c.width;
        shell::PERCENTUALE_ALTEZZA = c.height;
        shell::LARGHEZZA_RIFERIMENTO = 22752 * c.width / 100;
        shell::ALTEZZA_RIFERIMENTO = 11600 * c.height / 100;
        shell::ADATTA_FORM(&w);
        const double kx = c.width / 100, ky = c.height / 100;
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The window takes the reference size, which was set to the design size times the
        // percentage.
        EXPECT_EQ(w.width(), platform::tw(22752 * kx));
        EXPECT_EQ(w.height(), platform::tw(11600 * ky));
        // A tolerance of 15 twips allows for the conversion to whole pixels.
        EXPECT_NEAR(toTwips(w.label->x()), 1200 * kx, 15);
        EXPECT_NEAR(toTwips(w.label->y()), 600 * ky, 15);
        EXPECT_NEAR(toTwips(w.label->width()), 3000 * kx, 15);
        EXPECT_NEAR(toTwips(w.label->height()), 300 * ky, 15);
        // The label's 9.6 goes through SCALA_VALORE with the width factor. At 0.5 this is 10 x 0.5
        // = 5.
        EXPECT_EQ(w.label->font().pointSizeF(), shell::SCALA_VALORE(9.6, kx));
        EXPECT_NEAR(toTwips(w.combo->x()), 3000 * kx, 15);
        EXPECT_NEAR(toTwips(w.combo->y()), 1500 * ky, 15);
        EXPECT_NEAR(toTwips(w.combo->width()), 4500 * kx, 15);
        EXPECT_EQ(w.combo->height(), comboHeight) << "a combo box keeps the height of its font";
        // Inside a frame the place is scaled in the frame's own coordinates.
        EXPECT_NEAR(toTwips(w.inner->x()), 600 * kx, 15);
        EXPECT_NEAR(toTwips(w.inner->y()), 600 * ky, 15);
        EXPECT_NEAR(toTwips(w.inner->width()), 1500 * kx, 15);
        EXPECT_NEAR(toTwips(w.inner->height()), 450 * ky, 15);
        // The button's whole size of 12 points gives an exact product at each tested width factor:
        // 6 or 18.
        EXPECT_EQ(w.inner->font().pointSizeF(), 12 * kx);
        EXPECT_NEAR(toTwips(w.frame->x()), 6000 * kx, 15);
        EXPECT_NEAR(toTwips(w.frame->height()), 3000 * ky, 15);
    }
}

// At equal factors of 100 the places stay pixel for pixel, and only the fractional 9.6 font
// becomes 10.
TEST_F(Scaling, AtAHundredPercentOnlyTheFontSizesBecomeWhole) {
    Sample w;
    const QRect before = w.label->geometry();
    shell::PERCENTUALE_LARGHEZZA = shell::PERCENTUALE_ALTEZZA = 100;
    shell::LARGHEZZA_RIFERIMENTO = 22752;
    shell::ALTEZZA_RIFERIMENTO = 11600;
    shell::ADATTA_FORM(&w);
    EXPECT_EQ(w.label->geometry(), before);
    EXPECT_EQ(w.label->font().pointSizeF(), 10);
}

// The references are both zero here because the fixture reset them.
TEST_F(Scaling, ANeverTakenReferenceLeavesTheWindowSize) {
    Sample w;
    const QSize before = w.size();
    shell::PERCENTUALE_LARGHEZZA = shell::PERCENTUALE_ALTEZZA = 100;
    shell::ADATTA_FORM(&w);  // both references still 0
    EXPECT_EQ(w.size(), before);
}

// The calibration is opened from Image2. Pressing Command1 before any Timer1 tick takes the
// references from the window's size at the press: 11376 x 5800 twips, half the design, gives both
// percentages near 50.
TEST_F(Scaling, CalibrationPressedBeforeItsFirstTickTakesTheSizeAtThePress) {
    testsupport::DialogRecorder dialogs;
    shell::Form1* start = Load<shell::Form1>();
    start->show();
    start->Image2_Click();
    auto* cal = Loaded<shell::CENTRAGGIO>();
    ASSERT_NE(cal, nullptr);
    cal->Form_Activate();
    // The calibration window opens 10000 twips wide on its first activation.
    EXPECT_NEAR(toTwips(cal->width()), 10000, 15);
    cal->resize(platform::tw(11376), platform::tw(5800));
    QTest::mouseClick(cal->control(QStringLiteral("Command1")), Qt::LeftButton);  // no tick yet
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::CENTRAGGIO>(), nullptr);
    EXPECT_NEAR(shell::LARGHEZZA_RIFERIMENTO, 11376, 15);
    EXPECT_NEAR(shell::ALTEZZA_RIFERIMENTO, 5800, 15);
    EXPECT_NEAR(shell::PERCENTUALE_LARGHEZZA, 50, 0.1);
    EXPECT_NEAR(shell::PERCENTUALE_ALTEZZA, 50, 0.2);
    EXPECT_TRUE(start->isVisible());

    // Once per run: the start window's calibration image does nothing more.
    start->Image2_Click();
    EXPECT_EQ(Loaded<shell::CENTRAGGIO>(), nullptr);
    EXPECT_TRUE(start->isVisible());
}

// Closing the calibration without its button shows the start window again and leaves the width
// percentage at 100. ADATTA_SCHERMO stays at -1, the value opening the calibration sets.
TEST_F(Scaling, CalibrationClosedWithoutItsButtonBringsTheStartWindowBack) {
    testsupport::DialogRecorder dialogs;
    shell::Form1* start = Load<shell::Form1>();
    start->show();
    start->Image2_Click();
    EXPECT_FALSE(start->isVisible());
    Loaded<shell::CENTRAGGIO>()->close();
    testsupport::processEvents();
    EXPECT_EQ(Loaded<shell::CENTRAGGIO>(), nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(shell::PERCENTUALE_LARGHEZZA, 100);
    EXPECT_EQ(shell::ADATTA_SCHERMO, -1);
}

} // namespace
