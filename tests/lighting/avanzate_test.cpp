// The ramp and effect editor opened modally on the channel lists of a link, driven by real
// clicks, keys, drags and pastes: the three modes, clamping, the hexadecimal view, presets,
// the ramp graph as drawn, the squares, the slider and the colour field; then the lists OK
// leaves, element by element.

#include "lighting/avanzate.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/modal.h"
#include "platform/widgets.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>

using lighting::AVANZATE;
using lighting::RampaFrame;
using store::TESTOL;

namespace {

// The eleven fields of a new link's channel list: START, rise time, rise step, MAX, fall time,
// fall step, MIN, OFF, the two flag strings and a last field; the editor's rows show the first
// seven of them.
const links::CanaleRgb kNuovo = {"0", "1", "5", "229", "1", "10", "0", "0", "00000000", "00000000", "0"};

// Each test starts from a reset run state, a fresh data root and Italian texts, with all three
// channel lists as a new link's; a test picks its mode with modo before opening the editor with
// apri.
class EffectEditor : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));  // the decimal comma of the durations
        // All three lists start alike, so any field that differs after OK was written by the
        // editor.
        links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = kNuovo;
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/1");
        links::LINK_OUT_RX = QStringLiteral("1");
        links::LINK_NOME_VOCALE = QStringLiteral("Faretti");
    }
    void TearDown() override {
        // The C locale is put back so no later test inherits the decimal comma.
        QLocale::setDefault(QLocale::c());
        testsupport::resetRunState();
    }
    // The identifier is rebuilt from the output, e.g. output "2" gives "12AB05/2", so the output
    // and the identifier never disagree within a test.
    void modo(const char* tipologia, int opzione, const char* uscita = "1") {
        linkeditor::TIPOLOGIA_UTILIZZATORE = QString::fromLatin1(tipologia);
        linkeditor::TIPO_OPZIONE_LINK = opzione;
        links::LINK_OUT_RX = QString::fromLatin1(uscita);
        links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/") + links::LINK_OUT_RX;
    }
    // Opens the editor modally, runs `fai` on it, then clicks OK unless `fai` closed it.
    void apri(const std::function<void(AVANZATE*)>& fai, bool ok = true) {
        AVANZATE* w = platform::Load<AVANZATE>();
        // MostraModale runs the lambda while the editor is shown modally and returns once it is
        // closed.
        platform::MostraModale(w, [&] {
            fai(w);
            // fai may already have closed the editor, and clicking OK on an unloaded window would
            // act on a stale pointer; hence the check.
            if (ok && platform::Loaded<AVANZATE>()) QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        });
        // Whatever fai did, the editor must be unloaded once the modal call returns.
        EXPECT_EQ(platform::Loaded<AVANZATE>(), nullptr);
    }
    static QString testo(AVANZATE* w, int r, int c) { return w->box(r, c)->text(); }
    // Columns 0 to 6 only, START to MIN; the OFF box (column 7) is left out because it is hidden
    // in these modes.
    static QStringList riga(AVANZATE* w, int r) {
        QStringList l;
        for (int c = 0; c < 7; ++c) l << testo(w, r, c);
        return l;
    }
    static void digita(AVANZATE* w, int r, int c, const QString& t) {
        platform::TextBox* b = w->box(r, c);
        b->setFocus();
        b->selectAll();
        // The first key replaces the whole text: a box is never cleared on the way.
        if (t.isEmpty()) QTest::keyClick(b, Qt::Key_Delete);
        else QTest::keyClicks(b, t);
    }
    // ASSERT_NE returns from this helper only, so a missing control fails the test but the caller
    // goes on.
    static void clicca(AVANZATE* w, const char* nome) {
        QWidget* x = w->control<QWidget>(QString::fromLatin1(nome));
        ASSERT_NE(x, nullptr) << nome;
        // A check box takes a click on its box, at its left.
        if (qobject_cast<QCheckBox*>(x)) QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(6, x->height() / 2));
        else QTest::mouseClick(x, Qt::LeftButton);
    }
    static bool spuntata(AVANZATE* w, const char* nome) { return w->control<QCheckBox>(QString::fromLatin1(nome))->isChecked(); }
    testsupport::DialogRecorder dialogs;
};

// A new link in each of the three modes shows the new-link values in every row, no ticks and the
// OFF column hidden; the preset frame shows only outside dimmer mode.
TEST_F(EffectEditor, ANewLinkOpensWithItsResetValuesInEveryModeAndOkKeepsThem) {
    struct Caso {
        const char* tipologia;
        int opzione;
        AVANZATE::Modo modo;
        bool preset;
    } casi[] = {{"RGB", 3, AVANZATE::Modo::Rgb, true}, {"DIMMER", 1, AVANZATE::Modo::Dimmer, false}, {"B_LUCE", 1, AVANZATE::Modo::Semplice, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipologia);
        // Reset before each case, because the previous case's OK wrote the lists.
        links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = kNuovo;
        modo(c.tipologia, c.opzione);
        apri([&](AVANZATE* w) {
            EXPECT_EQ(w->modo(), c.modo);
            for (int r = 1; r <= 3; ++r) EXPECT_EQ(riga(w, r), (QStringList{"0", "1", "5", "229", "1", "10", "0"})) << r;
            for (const char* k : {"Check1", "Check4", "Check5", "Check6", "Check2"}) EXPECT_FALSE(spuntata(w, k)) << k;
            EXPECT_FALSE(w->box(1, 7)->isVisibleTo(w));
            EXPECT_EQ(w->control<QWidget>(QStringLiteral("Frame2"))->isVisibleTo(w), c.preset);
            EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label14"))->text(), QStringLiteral("Nessuno"));
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("     AVANZATE      Projet  ")));
            EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Check3"))->isVisibleTo(w)) << "off line: the bus port is offered";
        });
        // All eleven elements, flags and the last field included, must come back unchanged.
        for (const links::CanaleRgb* l : {&links::CANALE_RGB_1, &links::CANALE_RGB_2, &links::CANALE_RGB_3})
            for (size_t e = 0; e < 11; ++e) EXPECT_EQ((*l)[e], kNuovo[e]) << e;
    }
}

// Dimmer on output 2: channel 2's list is loaded into every row and only row 2 is in sight; OK
// writes the texts back to all three lists.
TEST_F(EffectEditor, DimmerChannelTwoEditsItsOwnListAndShowsOnlyItsRow) {
    modo("DIMMER", 1, "2");
    // The flags here differ from list 1's all-zero ones, so the ticks show where the editor reads
    // them from.
    links::CANALE_RGB_2 = {"3", "7", "9", "200", "4", "6", "20", "", "000000001", "01000001", "X"};
    links::CANALE_RGB_1 = kNuovo;
    apri([&](AVANZATE* w) {
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(riga(w, r), (QStringList{"3", "7", "9", "200", "4", "6", "20"})) << r;
        EXPECT_EQ(w->box(2, 0)->y(), platform::tw(5712));
        auto* frame8 = w->control<QWidget>(QStringLiteral("Frame8"));
        // Rows 1 and 3 sit below the bottom of Frame8, so they cannot be seen.
        for (int r : {1, 3}) EXPECT_GE(w->box(r, 0)->y(), frame8->height()) << "row " << r << " out of sight";
        EXPECT_TRUE(spuntata(w, "Check4")) << "the flags come from the copy in list 1";
        EXPECT_TRUE(spuntata(w, "Check1"));
        EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Picture1"))->isVisibleTo(w));
        // The graph shows the second channel: the row index counts from 0.
        EXPECT_EQ(w->rigaGrafico(), 1);
        digita(w, 2, 3, QStringLiteral("300"));
        EXPECT_EQ(testo(w, 2, 3), QStringLiteral("255"));
        clicca(w, "Check5");
        clicca(w, "Check4");
    });
    // Check5 sets the fourth character of the first flag string ("000000001" becomes "000100001");
    // unticking Check4 clears the second character of the second string ("01000001" becomes
    // "00000001").
    EXPECT_EQ(links::CANALE_RGB_2, (links::CanaleRgb{"3", "7", "9", "255", "4", "6", "20", "", "000100001", "00000001", "X"}));
    // The hidden rows give their texts back; their flags stay those copied at load.
    EXPECT_EQ(links::CANALE_RGB_1, (links::CanaleRgb{"3", "7", "9", "200", "4", "6", "20", "", "000000001", "01000001", "0"}));
    EXPECT_EQ(links::CANALE_RGB_3, (links::CanaleRgb{"3", "7", "9", "200", "4", "6", "20", "", "000000001", "01000001", "0"}));
}

// Output 4 is none of the three channels: every row keeps its own list and place (5712, 6348 and
// 6960 twips), and no tick reaches a flag string.
TEST_F(EffectEditor, DimmerOutputFourCopiesNothingAndSetsNoFlag) {
    modo("DIMMER", 1, "4");
    links::CANALE_RGB_3[3] = QStringLiteral("100");
    apri([&](AVANZATE* w) {
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(w->box(r, 0)->y(), platform::tw(std::array<int, 3>{5712, 6348, 6960}[static_cast<size_t>(r - 1)]));
        EXPECT_EQ(testo(w, 3, 3), QStringLiteral("100"));
        clicca(w, "Check5");
        digita(w, 1, 6, QStringLiteral("12"));
    });
    EXPECT_EQ(links::CANALE_RGB_1[6], QStringLiteral("12"));
    // Row 3's own value comes back, not a copy of row 1.
    EXPECT_EQ(links::CANALE_RGB_3[3], QStringLiteral("100"));
    for (const links::CanaleRgb* l : {&links::CANALE_RGB_1, &links::CANALE_RGB_2, &links::CANALE_RGB_3})
        EXPECT_EQ((*l)[8], QStringLiteral("00000000"));
}

// Plain mode writes the ticks into every list; Check5 and Check6 are the fourth and fifth
// characters of the first string, Check4 and Check1 the second and eighth of the second.
TEST_F(EffectEditor, PlainModeSetsTheFlagsInAllListsAndLengthensShortOnes) {
    modo("B_LUCE", 1);
    links::CANALE_RGB_2[8] = QStringLiteral("01");  // shorter than the characters OK replaces
    links::CANALE_RGB_3[9] = QString();
    apri([&](AVANZATE* w) {
        EXPECT_EQ(w->control<QComboBox>(QStringLiteral("Combo1"))->count(), 0);
        EXPECT_FALSE(w->control<QWidget>(QStringLiteral("Line2(2)"))->isVisibleTo(w));
        for (const char* k : {"Check1", "Check4", "Check5", "Check6"}) clicca(w, k);
    });
    EXPECT_EQ(links::CANALE_RGB_1[8], QStringLiteral("00011000"));
    // "01" is padded with "0" to five characters before the fourth and fifth are set: "01011".
    EXPECT_EQ(links::CANALE_RGB_2[8], QStringLiteral("01011"));
    EXPECT_EQ(links::CANALE_RGB_1[9], QStringLiteral("01000001"));
    // An empty second string is rebuilt whole as "01000001".
    EXPECT_EQ(links::CANALE_RGB_3[9], QStringLiteral("01000001"));
}

// Typed values are clamped to 255, a cleared step becomes 1 while a cleared MAX stays empty, and
// characters other than digits are dropped.
TEST_F(EffectEditor, TypedValuesAreClampedAndPastesTheKeysWouldDropAreRefused) {
    modo("RGB", 3);
    apri([&](AVANZATE* w) {
        digita(w, 1, 3, QStringLiteral("300"));
        EXPECT_EQ(testo(w, 1, 3), QStringLiteral("255"));
        digita(w, 1, 2, QString());
        EXPECT_EQ(testo(w, 1, 2), QStringLiteral("1")) << "a cleared step is 1";
        digita(w, 2, 3, QString());
        EXPECT_EQ(testo(w, 2, 3), QString()) << "a cleared MAX stays empty";
        digita(w, 3, 1, QStringLiteral("4a-5"));
        EXPECT_EQ(testo(w, 3, 1), QStringLiteral("45")) << "keys the box does not take are dropped";
        // A paste brings what the keys would not.
        platform::TextBox* b = w->box(3, 6);
        QApplication::clipboard()->setText(QStringLiteral("7x"));
        b->setFocus();
        b->selectAll();
        b->paste();
        // "7x" holds a character the keys drop, so the paste does not go in and the box reads "0".
        EXPECT_EQ(b->text(), QStringLiteral("0"));
        QApplication::clipboard()->setText(QStringLiteral("42"));
        b->selectAll();
        b->paste();
        EXPECT_EQ(b->text(), QStringLiteral("42"));
    });
    EXPECT_EQ(links::CANALE_RGB_1[3], QStringLiteral("255"));
    EXPECT_EQ(links::CANALE_RGB_2[3], QString());
    EXPECT_EQ(links::CANALE_RGB_3[6], QStringLiteral("42"));
}

// The hexadecimal view shows only the level columns (START, MAX, MIN) in hexadecimal, one-digit
// values padded with a space; times and steps stay decimal, and OK stores decimal whichever view
// is on.
TEST_F(EffectEditor, TheHexadecimalViewShowsLevelsOnlyAndOkStoresDecimal) {
    modo("RGB", 3);
    links::CANALE_RGB_2[6] = QStringLiteral("10");
    apri([&](AVANZATE* w) {
        clicca(w, "Check2");
        EXPECT_TRUE(w->esadecimale());
        // 229 shows as "E5" and 10 as " A"; the other columns are unchanged.
        EXPECT_EQ(riga(w, 2), (QStringList{" 0", "1", "5", "E5", "1", "10", " A"}));
        digita(w, 1, 3, QStringLiteral("c8"));
        // Typed lowercase letters show in uppercase; "C8" is 200, the value OK stores.
        EXPECT_EQ(testo(w, 1, 3), QStringLiteral("C8"));
        digita(w, 1, 2, QStringLiteral("10"));
        EXPECT_EQ(w->control<RampaFrame>(QStringLiteral("Frame3"))->disegnata().barre.size(), 20u) << "200 / step 10, steps read as decimal";
        clicca(w, "Check2");
        EXPECT_EQ(riga(w, 2), (QStringList{"0", "1", "5", "229", "1", "10", "10"}));
        clicca(w, "Check2");  // OK in the hexadecimal view
    });
    EXPECT_EQ(links::CANALE_RGB_1[3], QStringLiteral("200"));
    EXPECT_EQ(links::CANALE_RGB_2[3], QStringLiteral("229"));
    EXPECT_EQ(links::CANALE_RGB_2[6], QStringLiteral("10"));
    EXPECT_EQ(links::CANALE_RGB_1[2], QStringLiteral("10"));
}

// The preset is loaded after a delay of at least 100 ms; loading it turns the hexadecimal view
// off, fills times, steps, MAX and MIN as three-digit texts, keeps START and sets the LOOP and
// fast-off ticks.
TEST_F(EffectEditor, APresetIsAppliedATenthOfASecondAfterTheChoiceInDecimal) {
    modo("RGB", 3);
    links::CANALE_RGB_1[0] = QStringLiteral("7");
    apri([&](AVANZATE* w) {
        auto* combo = w->control<QComboBox>(QStringLiteral("Combo1"));
        ASSERT_EQ(combo->count(), 7);
        EXPECT_EQ(combo->placeholderText(), QStringLiteral("              Seleziona"));
        clicca(w, "Check5");
        clicca(w, "Check2");
        combo->setFocus();
        // The timer starts before the first key, so the elapsed time bounds the delay from the
        // choice.
        QElapsedTimer t;
        t.start();
        // From the placeholder the first Down gives the first preset; the third Down gives the
        // third, so effetto() becomes 3.
        QTest::keyClick(combo, Qt::Key_Down);  // "Strobo veloce"
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);  // "Psyco"
        EXPECT_EQ(testo(w, 1, 4), QStringLiteral("1")) << "not at once";
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->effetto() == 3 && testo(w, 3, 4) == QStringLiteral("120"); }, 2000));
        EXPECT_GE(t.elapsed(), 100);
        EXPECT_FALSE(w->esadecimale());
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label14"))->text(), QStringLiteral("Psyco"));
        // START keeps the 7 set before opening; the other columns are Psyco's, padded to three
        // digits.
        EXPECT_EQ(riga(w, 1), (QStringList{"7", "001", "255", "255", "020", "255", "000"}));
        EXPECT_EQ(testo(w, 2, 4), QStringLiteral("040"));
        EXPECT_TRUE(spuntata(w, "Check4"));
        EXPECT_FALSE(spuntata(w, "Check1"));
        EXPECT_TRUE(spuntata(w, "Check5")) << "the event boxes keep their values";
        EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Shape7"))->isVisibleTo(w));
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);  // "Dissolvenza lenta"
        // Dissolvenza lenta ticks fast off, so this tick shows its load has happened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return spuntata(w, "Check1"); }, 2000));
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(testo(w, r, 6), QStringLiteral("001"));
    });
    EXPECT_EQ(links::CANALE_RGB_3[4], QStringLiteral("010"));
    EXPECT_EQ(links::CANALE_RGB_1[0], QStringLiteral("7"));
    // Both LOOP and fast off set: second and eighth characters.
    EXPECT_EQ(links::CANALE_RGB_1[9], QStringLiteral("01000001"));
}

// French texts: the captions come from the shared text table, and Label15 joins the channel number
// of output 3 with the link's voice name.
TEST_F(EffectEditor, FrenchCaptionsAndTheChannelLabel) {
    store::FRANCESE();
    modo("DIMMER", 1, "3");
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/3");
    apri([&](AVANZATE* w) {
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label9"))->text(), QString());
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label10"))->text(), QString());
        EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("Check1"))->text(), TESTOL[399]);
        EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("Check5"))->text(), TESTOL[397]);
        EXPECT_EQ(w->control<QCheckBox>(QStringLiteral("Check6"))->text(), TESTOL[398]);
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label11"))->text(), TESTOL[400]);
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label15"))->text(), QStringLiteral("Canale 3   Faretti"));
    });
}

// Rise 0 to MAX 229 by step 5 gives 46 bars (45.8 rounded up), fall 229 to 0 by 10 gives 23; at
// time 1 per bar the labels read 0,46 and 0,23 seconds.
TEST_F(EffectEditor, TheRampGraphAsDrawnAndDraggedOver) {
    modo("RGB", 3);
    links::CANALE_RGB_2[6] = QStringLiteral("40");
    apri([&](AVANZATE* w) {
        auto* su = w->control<RampaFrame>(QStringLiteral("Frame3"));
        auto* giu = w->control<RampaFrame>(QStringLiteral("Frame1"));
        ASSERT_EQ(su->disegnata().barre.size(), 46u);
        EXPECT_EQ(su->disegnata().barre[0].width, 60);
        // 1145 is 229 × 5; with LOOP the first bar is (40 + 5) × 5 = 225.
        EXPECT_EQ(su->disegnata().barre.back().height, 1145);
        EXPECT_EQ(giu->disegnata().barre.size(), 23u);
        EXPECT_EQ(giu->disegnata().barre.back().height, 0);
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label12"))->text(), QStringLiteral(" 0'  0,46''"));
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label13"))->text(), QStringLiteral(" 0'  0,23''"));
        // The strip of channel 2: its row's ramps, green borders.
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image1(1)")), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(w->rigaGrafico(), 1);
        EXPECT_EQ(su->bordo(), QColor(Qt::green));
        EXPECT_EQ(giu->disegnata().barre.size(), 19u) << "MAX 229 to MIN 40 by 10";
        // LOOP: the rise starts from MIN 40.
        clicca(w, "Check4");
        EXPECT_TRUE(w->control<QWidget>(QStringLiteral("Shape7"))->isVisibleTo(w));
        EXPECT_EQ(su->disegnata().barre[0].height, 225);
        // A drag over the rise frame: 60 px = 900 twips -> time 100; 7 px = 105 twips -> step 21.
        QTest::mousePress(su, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(su, QPoint(60, 7));
        QTest::mouseRelease(su, Qt::LeftButton, {}, QPoint(60, 7));
        EXPECT_EQ(testo(w, 2, 1), QStringLiteral("100"));
        EXPECT_EQ(testo(w, 2, 2), QStringLiteral("21"));
        // 189 / 21 is 9 bars; 9 × time 100 is 900 hundredths, 9 seconds in Label12.
        EXPECT_EQ(su->disegnata().barre.size(), 9u) << "MIN 40 to MAX 229 by 21";
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Label12"))->text(), QStringLiteral(" 0'  9''"));
        // Over the fall frame, the fall boxes: 15 twips in -> time 1, step 3.
        QTest::mousePress(giu, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(testo(w, 2, 4), QStringLiteral("1"));
        EXPECT_EQ(testo(w, 2, 5), QStringLiteral("3"));
        QTest::mouseRelease(giu, Qt::LeftButton, {}, QPoint(1, 1));
    });
    // The drag changed only channel 2's list; channel 1's rise time is still 1.
    EXPECT_EQ(links::CANALE_RGB_2[1], QStringLiteral("100"));
    EXPECT_EQ(links::CANALE_RGB_1[1], QStringLiteral("1"));
}

// Dimmer squares: square 1 shows MAX 229 as grey and the slider at -90 (229 of 255 is about 90%);
// -50 puts 127 in every row's MAX and Home gives 255.
TEST_F(EffectEditor, SquaresSliderAndColourField) {
    modo("DIMMER", 1, "1");
    apri([&](AVANZATE* w) {
        auto* slider = w->control<QSlider>(QStringLiteral("Slider1"));
        EXPECT_FALSE(slider->isVisibleTo(w));
        EXPECT_EQ(w->coloreQuadrato(1), (lighting::Colore{229, 229, 229}));
        clicca(w, "Picture2(1)");
        EXPECT_EQ(w->quadratoScelto(), 1);
        EXPECT_TRUE(slider->isVisibleTo(w));
        EXPECT_EQ(slider->value(), -90);
        slider->setValue(-50);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(testo(w, r, 3), QStringLiteral("127"));
        // The tooltip gives the power the slider stands at.
        EXPECT_EQ(slider->toolTip(), QStringLiteral("Power  50%"));
        QTest::keyClick(slider, Qt::Key_Home);  // the far end: full power
        EXPECT_EQ(testo(w, 1, 3), QStringLiteral("255"));
        clicca(w, "Text1(0)");
        EXPECT_FALSE(slider->isVisibleTo(w)) << "a click on a box hides it";
        // A black square: base colour 1, 1, 1 and the slider at 0.
        digita(w, 1, 6, QStringLiteral("0"));
        clicca(w, "Picture2(2)");
        EXPECT_EQ(slider->value(), 0);
    });
    // After the slider and the black square, every list's MAX reads 255.
    EXPECT_EQ(links::CANALE_RGB_1[3], QStringLiteral("255"));
    EXPECT_EQ(links::CANALE_RGB_2[3], QStringLiteral("255"));

    // In RGB mode square 1 shows the three MAX values as a colour; pure red at 255 puts the slider
    // at -100.
    modo("RGB", 3);
    links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = kNuovo;
    links::CANALE_RGB_1[3] = QStringLiteral("255");
    links::CANALE_RGB_2[3] = links::CANALE_RGB_3[3] = QStringLiteral("0");
    apri([&](AVANZATE* w) {
        auto* slider = w->control<QSlider>(QStringLiteral("Slider1"));
        auto* campo = w->control<QWidget>(QStringLiteral("Picture1"));
        clicca(w, "Picture2(3)");
        EXPECT_EQ(w->quadratoScelto(), -1) << "no OFF square for an RGB output";
        clicca(w, "Picture2(1)");
        EXPECT_TRUE(campo->isVisibleTo(w));
        EXPECT_FALSE(slider->isVisibleTo(w));
        // The colour field opens 600 twips to the left of square 1.
        EXPECT_EQ(campo->x(), w->control<QWidget>(QStringLiteral("Picture2(1)"))->x() - platform::tw(600));
        EXPECT_EQ(slider->value(), -100);
        slider->setValue(-50);
        EXPECT_EQ(w->coloreQuadrato(1), (lighting::Colore{127, 0, 0}));
        EXPECT_EQ((QStringList{testo(w, 1, 3), testo(w, 2, 3), testo(w, 3, 3)}), (QStringList{"127", "0", "0"}));
        // The colour under the pointer, then a click takes it into the MAX column.
        QTest::mouseMove(campo, QPoint(100, 20));  // 1500, 300 twips
        EXPECT_EQ(w->coloreCampo(), (lighting::Colore{255, 46, 66}));
        QTest::mouseMove(campo, QPoint(20, 60));  // 300, 900 twips
        EXPECT_EQ(w->coloreCampo(), (lighting::Colore{55, 255, 255}));
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(20, 60));
        EXPECT_FALSE(campo->isVisibleTo(w));
        EXPECT_TRUE(slider->isVisibleTo(w));
        // The click takes the colour under the pointer into all three MAX boxes and puts the
        // slider back at full.
        EXPECT_EQ((QStringList{testo(w, 1, 3), testo(w, 2, 3), testo(w, 3, 3)}), (QStringList{"55", "255", "255"}));
        EXPECT_EQ(slider->value(), -100);
        clicca(w, "Picture2(2)");
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Frame8")), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(campo->isVisibleTo(w)) << "a click on the main frame hides the field";
        EXPECT_TRUE(slider->isVisibleTo(w));
        EXPECT_EQ(w->coloreQuadrato(3), w->coloreQuadrato(2)) << "the OFF square follows MIN";
    });
    // List 2 keeps the 255 taken from the colour field.
    EXPECT_EQ(links::CANALE_RGB_2[3], QStringLiteral("255"));
}

// The screenshot of the editor in RGB mode with a preset loaded, for the build folder.
TEST_F(EffectEditor, Screenshot) {
    // CARICA_EFFETTO loads the fourth preset at once, with no delay; the test checks only that the
    // image is saved in the build folder.
    modo("RGB", 3);
    apri([&](AVANZATE* w) {
        w->CARICA_EFFETTO(4);
        QTest::mouseClick(w->control<QWidget>(QStringLiteral("Picture2(1)")), Qt::LeftButton);
        const QString file = QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(QStringLiteral("screenshot_avanzate.png"));
        EXPECT_TRUE(w->grab().save(file));
    });
}

} // namespace
