// The setting panels of the module editor window offscreen, on a real project: each opened from
// its button or icon, values typed, confirmed, the module saved and opened again. Each panel is
// grabbed into the build folder for a person to look at.

#include "links/zones.h"
#include "moduleeditor/editor_project.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "store/module_buffer.h"
#include "store/module_fixture.h"
#include "store/texts.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using moduleeditor::MODULI;

namespace {

// Fixture built on the editor-on-project base. It adds helpers to type into a box, to save a
// picture of a panel's window, and to save and close the editor.
class PannelliFinestra : public moduletest::EditorSuProgetto {
protected:
    // Replaces a box's text by typing, as the installer does.
    void typeInto(MODULI* m, const QString& name, const QString& text) {
        // Focus plus select-all make the typed keys replace the text through the box's own key
        // filtering, which the checks on limits depend on.
        auto* box = ctl<QLineEdit>(m, name);
        box->setFocus();
        box->selectAll();
        testsupport::typeText(box, text);
    }
    static void grab(QWidget* w, const char* file) {
        // Pictures go to a panels folder under the build folder, and mkpath creates it if it is
        // missing. The grab takes the whole window the widget sits in, not the panel alone.
        const QString dir = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/panels");
        QDir().mkpath(dir);
        EXPECT_TRUE(w->window()->grab().save(dir + QLatin1Char('/') + QLatin1String(file)));
    }
    void save(MODULI* m) {
        // A QPointer becomes null if the editor is deleted on save. This lets the wait below tell
        // a deleted window from a hidden one without touching freed memory.
        QPointer<MODULI> p = m;
        m->Image1_Click(1);
        // Waits up to two seconds for the editor to be gone or hidden. The events processed
        // afterwards let the save finish before the next query.
        EXPECT_TRUE(platform::waitUntil(2000, [&] { return p.isNull() || !p->isVisible(); }));
        testsupport::processEvents();
    }
};

TEST_F(PannelliFinestra, ARelayModulesPanelsAreTypedConfirmedSavedAndShownAgain) {
    const QString codice = QStringLiteral("012311");
    // Seeds a relay module's points and settings, then empties SET1, SET3, SET7, SET8 and every
    // S1. It also gives point 1 the input kind V and points 13 to 16 the RELEV type, so the panels
    // open on known values.
    addPoints(codice, 1, 1, 32, QStringLiteral("Luce"));
    addSettings(codice, 1, QString());
    exec(QStringLiteral("UPDATE attive SET SET1 = '', SET3 = '', SET7 = '', SET8 = '' WHERE Codice = ?"), {codice});
    exec(QStringLiteral("UPDATE nick SET Ing = 'V', S1 = '' WHERE codice = ? AND campo = '1'"), {codice});
    exec(QStringLiteral("UPDATE nick SET S1 = '' WHERE codice = ?"), {codice});
    exec(QStringLiteral("UPDATE nick SET tipologia = 'RELEV' WHERE codice = ? AND 0+campo BETWEEN 13 AND 16"), {codice});

    MODULI* m = open(codice);
    // Parameters: button 4.
    m->Image1_Click(4);
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame7"))->isVisible());
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame_bottoni"))->isVisible());
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(2)"))->text(), "20");
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label41(3)"))->text(), "1/10 Sec.   (default =10 )");
    // 300 is over the box's limit and is cut to 255. The "1x2" typed below loses its letter and
    // gives 12.
    typeInto(m, QStringLiteral("Text4(2)"), QStringLiteral("300"));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(2)"))->text(), "255");
    typeInto(m, QStringLiteral("Text4(2)"), QStringLiteral("30"));
    typeInto(m, QStringLiteral("Text4(1)"), QStringLiteral("1x2"));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(1)"))->text(), "12");
    grab(ctl(m, QStringLiteral("Frame7")), "parametri.png");
    click(m, QStringLiteral("Label9"));
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame7"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame_bottoni"))->isVisible());
    // Confirming with Label9 writes each value with its cell into SET_MODULO: 30 becomes " 30EE"
    // in slot 3, and 12 becomes " 12ED" in slot 2.
    EXPECT_EQ(store::SET_MODULO[3], " 30EE");
    EXPECT_EQ(store::SET_MODULO[2], " 12ED");

    // Values of input 1 (a variator): its icon.
    EXPECT_EQ(ctl(m, QStringLiteral("Image5(1)"))->property("Picture").toString(), "alone");
    click(m, QStringLiteral("Image5(1)"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame9"))->isVisible());
    // The panel title starts with the point's code and number (here 012311/1), followed by
    // TESTOL[359].
    EXPECT_TRUE(ctl<QLabel>(m, QStringLiteral("Label12"))->text().startsWith(codice + QStringLiteral("/1") + store::TESTOL[359]));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text10(1)"))->text(), "10");
    EXPECT_TRUE(ctl(m, QStringLiteral("Text10(3)"))->isVisible());
    EXPECT_FALSE(ctl(m, QStringLiteral("Text10(4)"))->isVisible());
    typeInto(m, QStringLiteral("Text10(1)"), QStringLiteral("7"));
    grab(ctl(m, QStringLiteral("Frame9")), "valori_ingresso.png");
    click(m, QStringLiteral("Label16"));
    // The 7 typed is stored as "  770": the value right-aligned in three characters, then cell 70.
    // Once the input has values, its icon changes from "alone" to "azzurro".
    EXPECT_EQ(store::S1_PUNTI[1], "  770");
    EXPECT_EQ(ctl(m, QStringLiteral("Image5(1)"))->property("Picture").toString(), "azzurro");

    // Interlock and event values of output 1: its icon.
    click(m, QStringLiteral("Image8(1)"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame8"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame14"))->isVisible());
    auto* box2 = ctl<QCheckBox>(m, QStringLiteral("Check4(10)"));
    EXPECT_TRUE(box2->isEnabled());
    // Check4(10) stands for point 10, which is output 2. Its text is "RELE 2 " plus the name of
    // output 2, but only when point 10 has a name; otherwise it is empty.
    EXPECT_EQ(box2->text(), store::NICK_PUNTI[10].isEmpty() ? QString() : QStringLiteral("RELE 2 ") + ctl<QLineEdit>(m, QStringLiteral("Text1(2)"))->text());
    // Check4(9), for point 9 (output 1 itself), is disabled. Check4(13) is not shown at all.
    EXPECT_FALSE(ctl<QCheckBox>(m, QStringLiteral("Check4(9)"))->isEnabled());
    EXPECT_FALSE(ctl(m, QStringLiteral("Check4(13)"))->isVisible());
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label21"))->text(), "(default =251 )");
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label19"))->text(), "251");
    box2->setChecked(true);
    ctl<QSlider>(m, QStringLiteral("Slider2"))->setValue(130);
    auto* unita = ctl<QComboBox>(m, QStringLiteral("Combo3"));
    unita->setCurrentIndex(1);
    // Combo3_Click is called by hand because setCurrentIndex does not run it. Choosing unit index
    // 1 turns Label20 to 0 and Label24 to %.
    m->Combo3_Click();
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label20"))->text(), "0");
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label24"))->text(), "%");
    grab(ctl(m, QStringLiteral("Frame8")), "interblocco_eventi.png");
    click(m, QStringLiteral("Label36(0)"));
    // Ticking output 2 gives point 9 the reciproci word "01000000E8". The 130 of Slider2 goes to
    // S4 as "13000", and S5 stays empty.
    EXPECT_EQ(store::RECIPROCI_PUNTI[9], "01000000E8");
    EXPECT_EQ(store::S4_PUNTI[9], "13000");
    EXPECT_EQ(store::S5_PUNTI[9], "");
    EXPECT_EQ(ctl(m, QStringLiteral("Image8(1)"))->property("Picture").toString(), "azzurro");

    save(m);
    EXPECT_EQ(one(QStringLiteral("SELECT SET2 || '|' || SET3 FROM attive WHERE Codice = ?"), {codice}), "140ED| 30EE");  // the analog interval as the module takes it (+128)
    EXPECT_EQ(one(QStringLiteral("SELECT S1 FROM nick WHERE codice = ? AND campo = '1'"), {codice}), "  770");
    EXPECT_EQ(one(QStringLiteral("SELECT reciproci || '|' || S4 || '|' || S5 FROM nick WHERE codice = ? AND campo = '9'"), {codice}),
              "01000000E8|13000|");

    // Opened again, the editor reads its values back from the project: 30 and 12 in the
    // parameters, input 1 as "  7" with its stored padding, output 2 still ticked, and the slider
    // at 130.
    m = open(codice);
    m->Image1_Click(4);
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(2)"))->text(), "30");
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(1)"))->text(), "12");
    click(m, QStringLiteral("Label9"));
    click(m, QStringLiteral("Image5(1)"));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text10(1)"))->text(), "  7");
    click(m, QStringLiteral("Label16"));
    click(m, QStringLiteral("Image8(1)"));
    EXPECT_TRUE(ctl<QCheckBox>(m, QStringLiteral("Check4(10)"))->isChecked());
    EXPECT_EQ(ctl<QSlider>(m, QStringLiteral("Slider2"))->value(), 130);
    click(m, QStringLiteral("Label36(1)"));
    m->Unload();
}

TEST_F(PannelliFinestra, ValueBoxesTakeDigitsWithinTheirLimitAndRefuseForeignPastes) {
    const QString codice = QStringLiteral("012411");
    addPoints(codice, 1, 1, 32, QStringLiteral("Luce"));
    addSettings(codice, 1, QString());
    exec(QStringLiteral("UPDATE nick SET Ing = 'V', S1 = '', S2 = '', S3 = '' WHERE codice = ? AND campo = '1'"), {codice});
    MODULI* m = open(codice);
    click(m, QStringLiteral("Image5(1)"));
    auto* box = ctl<QLineEdit>(m, QStringLiteral("Text10(1)"));
    box->setFocus();
    box->clear();
    // Each step types one key at the end of the box and gives the text expected after it. 3 then 0
    // give 30; another 0 makes 300, which is cut to 255. A 7 after the capped 255 leaves 7 alone.
    // A letter and a minus sign are refused, keeping 7.
    struct Passo {
        const char* tasto;
        const char* testo;
    } passi[] = {{"3", "3"}, {"0", "30"}, {"0", "255"}, {"7", "7"}, {"a", "7"}, {"-", "7"}};
    for (const Passo& p : passi) {
        box->end(false);
        testsupport::typeText(box, QString::fromLatin1(p.tasto));
        EXPECT_EQ(box->text(), QString::fromLatin1(p.testo)) << p.tasto;
    }
    // setText emits no textEdited, so the signal is sent by hand to make "0" the box's last
    // accepted text. A second 0 typed after it still leaves "0".
    box->setText(QStringLiteral("0"));
    emit box->textEdited(box->text());
    box->end(false);
    testsupport::typeText(box, QStringLiteral("0"));
    EXPECT_EQ(box->text(), "0");
    // A text put in without the keys (a paste from the box's menu) that is not digits only.
    box->setText(QStringLiteral("12"));
    // "12" is set and signalled first, so that it is the text the refused "12e5" falls back to.
    emit box->textEdited(box->text());
    box->setText(QStringLiteral("12e5"));
    emit box->textEdited(box->text());
    EXPECT_EQ(box->text(), "12");
    click(m, QStringLiteral("Label16"));
    // Confirming stores the 12 as " 1270".
    EXPECT_EQ(store::S1_PUNTI[1], " 1270");
    // The icon on output row 1 opens the values of input 1, titled with its own number.
    m->Image5_Click(9);
    EXPECT_TRUE(ctl<QLabel>(m, QStringLiteral("Label12"))->text().startsWith(codice + QStringLiteral("/9") + store::TESTOL[359]));
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text10(1)"))->text(), " 12");
    click(m, QStringLiteral("Label16"));
    // Closing this second opening without a change leaves S1 of point 1 as it was.
    EXPECT_EQ(store::S1_PUNTI[1], " 1270");

    m->Image1_Click(4);
    auto* par = ctl<QLineEdit>(m, QStringLiteral("Text4(0)"));
    par->setText(QStringLiteral("15"));
    emit par->textEdited(par->text());
    // In the parameters panel a leading plus sign is refused too, and the box falls back to 15.
    par->setText(QStringLiteral("+3"));
    emit par->textEdited(par->text());
    EXPECT_EQ(par->text(), "15");
    m->Unload();
}

TEST_F(PannelliFinestra, TheHotelDisplaysOptionsTheZonePickerAndCardCodes) {
    // Two zones are saved and then loaded into the zone array, so the zone picker has entries to
    // list.
    ASSERT_TRUE(links::Salva_zona(QStringLiteral("Hall"), QStringLiteral("4")));
    ASSERT_TRUE(links::Salva_zona(QStringLiteral("Piano"), QStringLiteral("7")));
    links::CARICA_ARRAY_ZONE();
    const QString hotel = QStringLiteral("015599");
    addPoints(hotel, 1, 1, 64, QStringLiteral("Camera"), QStringLiteral("N"));
    addSettings(hotel, 1, QString());
    // The hotel display starts with SET5 holding the bare word 5 and SET3 holding 13531.
    exec(QStringLiteral("UPDATE attive SET SET1 = '', SET3 = '13531', SET5 = '5' WHERE Codice = ?"), {hotel});

    MODULI* m = open(hotel);
    m->Image1_Click(4);
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame6"))->isVisible());
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame7"))->isVisible());
    // The word 5 is 1 + 4, so Check5(1) and Check5(3) are ticked and Check5(2) is not.
    EXPECT_TRUE(ctl<QCheckBox>(m, QStringLiteral("Check5(1)"))->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(m, QStringLiteral("Check5(2)"))->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>(m, QStringLiteral("Check5(3)"))->isChecked());
    // SET3's 13531 shows as 7 with the sign "- ", since 135 is 7 plus 128.
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text4(6)"))->text(), "7");
    EXPECT_TRUE(ctl<QCheckBox>(m, QStringLiteral("Check6"))->isChecked());
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label42(6)"))->text(), "- ");
    // The bare stored word was given its cell when the window was laid out.
    EXPECT_EQ(store::SET_MODULO[5], "  57C");
    ctl<QCheckBox>(m, QStringLiteral("Check5(7)"))->setChecked(true);
    QTest::mouseClick(ctl(m, QStringLiteral("Check6")), Qt::LeftButton);
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label42(6)"))->text(), "+");
    grab(ctl(m, QStringLiteral("Frame6")), "opzioni_99.png");
    click(m, QStringLiteral("Label5"));
    // Ticking Check5(7) adds 64 to the word, so 5 becomes 69, stored with cell 7C. The "+" sign
    // drops the 128 from SET3, so 135 becomes 7, stored as "  731".
    EXPECT_EQ(store::SET_MODULO[5], " 697C");
    EXPECT_EQ(store::SET_MODULO[3], "  731");

    // Zone of output 2 by its ID, then none.
    QTest::mouseClick(ctl(m, QStringLiteral("Text8(10)")), Qt::LeftButton);
    auto* zone = ctl<QComboBox>(m, QStringLiteral("Combo4"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame12"))->isVisible());
    // With two zones saved, the picker lists three entries.
    ASSERT_EQ(zone->count(), 3);
    grab(ctl(m, QStringLiteral("Frame12")), "zone.png");
    zone->setCurrentIndex(2);
    // Combo4_Click is called by hand after setCurrentIndex. Index 2 becomes point 10's Proj value
    // "2", the box shows ZONE_ARRAY(2, 8), and the picker closes.
    m->Combo4_Click();
    EXPECT_EQ(store::PROJ_PUNTI[10], "2");
    EXPECT_EQ(ctl<QLineEdit>(m, QStringLiteral("Text8(10)"))->text(), links::ZONE_ARRAY(2, 8));
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame12"))->isVisible());
    save(m);
    EXPECT_EQ(one(QStringLiteral("SELECT Proj FROM nick WHERE codice = ? AND campo = '10'"), {hotel}), "2");
    EXPECT_EQ(one(QStringLiteral("SELECT SET3 || '|' || SET5 FROM attive WHERE Codice = ?"), {hotel}), "  731| 697C");

    // A badge reader: codes typed on input 1.
    const QString lettore = QStringLiteral("01661A");
    addPoints(lettore, 2, 100, 16, QStringLiteral("Porta"));
    addSettings(lettore, 2, QString());
    // The badge reader's testo is emptied, so input 1 starts with no card code and shows the
    // placeholder.
    exec(QStringLiteral("UPDATE nick SET testo = '' WHERE codice = ?"), {lettore});
    m = open(lettore);
    auto* codice = ctl<QLineEdit>(m, QStringLiteral("Text9(1)"));
    ASSERT_TRUE(codice->isVisible());
    EXPECT_EQ(codice->text(), "n° CARD");
    codice->setFocus();
    // The typed code is upper-cased and added to the list after its first item. The box is then
    // disabled for a while and must come back enabled, showing the placeholder again, within three
    // seconds.
    testsupport::typeText(codice, QStringLiteral("ab12cd"));
    auto* carte = ctl<QComboBox>(m, QStringLiteral("Combo1(1)"));
    ASSERT_EQ(carte->count(), 2);
    EXPECT_EQ(carte->itemText(1), "AB12CD");
    EXPECT_FALSE(codice->isEnabled());
    grab(ctl(m, QStringLiteral("Frame1")), "codici_carta.png");
    EXPECT_TRUE(platform::waitUntil(3000, [&] { return codice->isEnabled(); }));
    EXPECT_EQ(codice->text(), "n° CARD");
    save(m);
    // The card code reaches testo of point 1 in the same upper-case form shown in the list.
    EXPECT_EQ(one(QStringLiteral("SELECT testo FROM nick WHERE codice = ? AND campo = '1'"), {lettore}), "AB12CD");
}

} // namespace
