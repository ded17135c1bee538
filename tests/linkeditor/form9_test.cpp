// The link editor window offscreen, opened from the home window of a small project: the lists
// and their filters, a pair of points and its ways, a way's panels, times typed and the save.

#include "window_fixture.h"
#include "linkeditor/form9.h"
#include "links/module_lists.h"
#include "platform/waits.h"
#include "platform/widgets.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kRele;
using editortest::kReleNuovo;
using platform::Loaded;

namespace {

// Adds two helpers to the editor fixture: one picks a command and user pair by point identifier,
// the other reads a list's entries exactly as the window shows them.
class EditorWindow : public editortest::FinestraEditor {
protected:
    // Chooses both points in the window's lists, command point first; the user entry, -1 when
    // either point is not listed.
    int coppia(Form9* f, const QString& tx, const QString& rx) const {
        // Both indexes start at -1. A point absent from its list stays negative, so the method
        // returns before either combo is touched and the window's selection is left as it was.
        int c = -1, u = -1;
        // Field 0 of each list entry is compared with the project's row id for the point. If a
        // point were listed twice, the last match would win.
        for (int i = 0; i < links::PUNTI_TRASMITTENTI.size(); ++i)
            if (links::PUNTI_TRASMITTENTI(0, i) == project.pointId(tx)) c = i;
        for (int i = 0; i < links::PUNTI_UTILIZZATORI.size(); ++i)
            if (links::PUNTI_UTILIZZATORI(0, i) == project.pointId(rx)) u = i;
        if (c < 0 || u < 0) return -1;
        scegli(f, "Combo_COMANDI", c);
        scegli(f, "Combo_UTILIZZATORI", u);
        // The user index is returned so a test can check, after the save reloads the lists, that
        // the user combo is back on the same entry.
        return u;
    }
    // Copies every item text in order, so two calls can be compared with == to show a filter was
    // fully undone.
    static QStringList voci(Form9* f, const char* lista) {
        QStringList t;
        auto* c = f->control<QComboBox>(QLatin1String(lista));
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
        return t;
    }
};

TEST_F(EditorWindow, TheHomeIconOpensTheEditorAndItsFiltersNarrowTheLists) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // While the editor is open, the home window is unloaded, not just hidden.
    EXPECT_EQ(Loaded<shell::Form3>(), nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("WINDOW 4  Project  Casa    moduli presenti  %1").arg(links::NUMERO_MODULI));
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label25"))->text(), store::TESTOL[62]);
    // EDITOR_LINK_APERTO is "SI" while the editor is open and is emptied again when it closes, as
    // checked at the end of this test.
    EXPECT_EQ(EDITOR_LINK_APERTO, QStringLiteral("SI"));
    // This is the unfiltered list, taken before any filter, and used as the baseline once both
    // filters are cleared.
    const QStringList utenti = voci(f, "Combo_UTILIZZATORI");
    EXPECT_TRUE(utenti.contains(QStringLiteral("Luce sala"), Qt::CaseInsensitive) ||
                !utenti.filter(QStringLiteral("Luce sala")).isEmpty());

    // Include and exclude by name.
    testsupport::typeText(f->control(QStringLiteral("Text16")), QStringLiteral("sala"));
    // Every entry left must contain "sala" in any letter case. The streamed text names the
    // offending entry on failure.
    for (const QString& t : voci(f, "Combo_UTILIZZATORI")) EXPECT_TRUE(t.contains("sala", Qt::CaseInsensitive)) << t.toStdString();
    testsupport::typeText(f->control(QStringLiteral("Text160")), QStringLiteral("spia"));
    for (const QString& t : voci(f, "Combo_UTILIZZATORI")) EXPECT_FALSE(t.contains("spia", Qt::CaseInsensitive));
    // Both filter boxes are cleared, and the user list must then equal the baseline exactly, order
    // included.
    f->control<QLineEdit>(QStringLiteral("Text160"))->clear();
    f->control<QLineEdit>(QStringLiteral("Text16"))->clear();
    EXPECT_EQ(voci(f, "Combo_UTILIZZATORI"), utenti);

    // A module code typed in lower case, then text pasted that is no module number.
    auto* t18 = f->control<QLineEdit>(QStringLiteral("Text18"));
    // The lower-case code comes out upper-cased, both in the box and in FILTRO_RICERCA.
    testsupport::typeText(t18, QStringLiteral("0a01"));
    EXPECT_EQ(t18->text(), QStringLiteral("0A01"));
    EXPECT_EQ(FILTRO_RICERCA, QStringLiteral("0A01"));
    // Text set directly that is not a module code is refused. The box and FILTRO_RICERCA both keep
    // "0A01".
    t18->setText(QStringLiteral("0A'; DROP"));
    EXPECT_EQ(t18->text(), QStringLiteral("0A01"));
    EXPECT_EQ(FILTRO_RICERCA, QStringLiteral("0A01"));

    // Coupled name filters, then uncoupled: both emptied.
    QTest::mouseClick(f->control(QStringLiteral("Image10")), Qt::LeftButton);
    // The first click on Image10 couples the two name filters, and Shape24 shows that they are
    // coupled.
    EXPECT_TRUE(f->control(QStringLiteral("Shape24"))->isVisible());
    testsupport::typeText(f->control(QStringLiteral("Text8")), QStringLiteral("luce"));
    // While coupled, text typed into Text8 is mirrored into the user filter Text16, which then
    // narrows the user list.
    EXPECT_EQ(f->control<QLineEdit>(QStringLiteral("Text16"))->text(), QStringLiteral("luce"));
    for (const QString& t : voci(f, "Combo_UTILIZZATORI")) EXPECT_TRUE(t.contains("luce", Qt::CaseInsensitive));
    // A second click uncouples the filters. That empties the user filter and also clears
    // FILTRO_RICERCA, which was set earlier by the module code.
    QTest::mouseClick(f->control(QStringLiteral("Image10")), Qt::LeftButton);
    EXPECT_FALSE(f->control(QStringLiteral("Shape24"))->isVisible());
    EXPECT_TRUE(f->control<QLineEdit>(QStringLiteral("Text16"))->text().isEmpty());
    EXPECT_TRUE(FILTRO_RICERCA.isEmpty());

    // Closing brings the home window back.
    QTest::mouseClick(f->control(QStringLiteral("Image9")), Qt::LeftButton);
    // The short wait lets the close and the reload of the home window run before the checks.
    platform::waitMs(10);
    EXPECT_EQ(Loaded<Form9>(), nullptr);
    ASSERT_NE(Loaded<shell::Form3>(), nullptr);
    EXPECT_TRUE(Loaded<shell::Form3>()->isVisible());
    EXPECT_TRUE(EDITOR_LINK_APERTO.isEmpty());
}

TEST_F(EditorWindow, APairItsWaysItsPanelsAndTheSave) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    // The command is input point 1 and the user is point 9 of the new relay. A result of -1 would
    // mean one of them is not listed.
    const int u = coppia(f, kIngressi + "/1", kReleNuovo + "/9");
    ASSERT_GE(u, 0);
    EXPECT_TRUE(f->control(QStringLiteral("Frame4"))->isVisible());
    auto* via2 = f->control<QRadioButton>(QStringLiteral("Option1(2)"));
    ASSERT_TRUE(via2->isVisible());
    EXPECT_FALSE(via2->text().isEmpty());
    // The label shows output 1 of the new relay, although point 9 was the one picked.
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(1)"))->text(), kReleNuovo + "/1");
    foto(f, "form9_pair.png");

    // The click lands near the left edge at mid-height, not at the button's centre.
    QTest::mouseClick(via2, Qt::LeftButton, {}, QPoint(5, via2->height() / 2));
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->control(QStringLiteral("Frame9"))->isVisible());
    EXPECT_TRUE(f->control(QStringLiteral("Frame_TIMER"))->isVisible());
    // LINK_DA_CONFERMARE turns "SI" once a way is chosen, and goes back to "NO" after the save
    // below.
    EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
    // The lampeggio property is sampled, then sampled again 600 ms later. A change shows the save
    // icon is blinking.
    const QVariant prima = f->control(QStringLiteral("Image7"))->property("lampeggio");
    platform::waitMs(600);
    EXPECT_NE(f->control(QStringLiteral("Image7"))->property("lampeggio"), prima) << "the save icon blinks";
    // Seven tenths on the extended scale of the newer module.
    testsupport::typeText(f->control(QStringLiteral("Text4(0)")), QStringLiteral("7"));
    // The typed "7" becomes LINK_TEMPO_ON2, which is the 7 in the tempo_on2 column of the saved
    // row.
    EXPECT_EQ(links::LINK_TEMPO_ON2, QStringLiteral("7"));
    foto(f, "form9_way_panels.png");

    // Opening a list with the change unsaved asks first; No keeps the way and its panels.
    dialoghi.answerNext(platform::vbNo);
    // The No answer is queued first. Opening and closing the popup is enough to raise the
    // unsaved-change question.
    auto* lista = f->control<QComboBox>(QStringLiteral("Combo_COMANDI"));
    lista->showPopup();
    lista->hidePopup();
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_TRUE(dialoghi.messages()[0].prompt.startsWith(store::TESTOL[261]));
    EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("SI"));
    EXPECT_TRUE(f->control(QStringLiteral("Frame9"))->isVisible());

    QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
    // Exactly one row is saved. The 7 is the typed time; the other columns come from the pair and
    // the chosen way.
    EXPECT_EQ(rows(QStringLiteral("Select identificativoRX, identificativoTX, modo_, on_, off_, tempo_on1, tempo_on2, settimana "
                                  "From associazioni")),
              QStringList{"0C0371/1|0A0111/1|000000012|251|8|0|7|11100000"});
    EXPECT_EQ(LINK_DA_CONFERMARE, QStringLiteral("NO"));
    // After the save, the user combo is back on the entry coppia picked.
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), u);
    EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
}

TEST_F(EditorWindow, ADimmerOutputAsksHowToCommandItFirst) {
    Form9* f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_GE(coppia(f, kIngressi + "/1", editortest::kDimmer + "/9"), 0);
    // For a dimmer user, Frame3 asks how to command it before the ways panel, Frame4, is shown.
    EXPECT_TRUE(f->control(QStringLiteral("Frame3"))->isVisible());
    EXPECT_FALSE(f->control(QStringLiteral("Frame4"))->isVisible());
    auto* via = f->control<QRadioButton>(QStringLiteral("Option3(2)"));
    ASSERT_TRUE(via->isVisible());
    EXPECT_EQ(via->text(), QStringLiteral("Dimmera al valore memorizzato o spegni"));
    // Option3(4) is not offered for this pair.
    EXPECT_FALSE(f->control(QStringLiteral("Option3(4)"))->isVisible());
    QTest::mouseClick(via, Qt::LeftButton, {}, QPoint(5, via->height() / 2));
    // The choice is recorded in MODO_VARIATORE and CODICE_VARIATORE. Frame3 then gives way to the
    // ways panel.
    EXPECT_EQ(MODO_VARIATORE, QStringLiteral("C"));
    EXPECT_EQ(CODICE_VARIATORE, QStringLiteral("007"));
    EXPECT_FALSE(f->control(QStringLiteral("Frame3"))->isVisible());
    EXPECT_TRUE(f->control(QStringLiteral("Frame4"))->isVisible());
}

} // namespace
