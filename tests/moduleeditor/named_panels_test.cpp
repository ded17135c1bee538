// The module editor's flag, variator and maths panels, its captions in the language chosen at
// start, and the replace panel with its popup, driven by clicks and keys on a real project. Each
// panel is grabbed into the build folder for a person to look at.

#include "buslink/frame.h"
#include "moduleeditor/editor_project.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/help.h"
#include "shell/module_search.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/keys.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using moduleeditor::MODULI;
using store::TESTOL;

namespace {

// Drives the module editor window on a real project by clicking its toolbar images and typing into
// named controls. It then checks which captioned frames show, their titles, where the hint popup
// sits, and what ends up in the nick table after saving. The fixture adds typing, grabbing and
// frame-checking helpers on top of the editor-project base, whose open, click, ctl, rows and one
// calls are used throughout. Cases unload the window or wait for it to close and then flush
// events, so the next case opens a fresh editor; grabbed images go to a panels folder under the
// build directory.
class PannelliNominati : public moduletest::EditorSuProgetto {
protected:
    // Builds a control-array name such as Frame10(3) from its base and index.
    static QString n(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }
    // Selecting all first makes the typed text replace whatever the box held rather than append to
    // it.
    void typeInto(MODULI* m, const QString& name, const QString& text) {
        auto* box = ctl<QLineEdit>(m, name);
        box->setFocus();
        box->selectAll();
        testsupport::typeText(box, text);
    }
    // The window's image, with the popup drawn where it stands over it when there is one.
    static void grab(QWidget* w, const char* file, QWidget* sopra = nullptr) {
        const QString dir = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/panels");
        // mkpath creates the folder and any missing parents, so the save does not fail on a fresh
        // build tree.
        QDir().mkpath(dir);
        QPixmap pm = w->grab();
        if (sopra) {
            QPainter p(&pm);
            // The popup is a separate window, so its own image is painted at its offset from the
            // window; any part lying outside the window's image is clipped.
            p.drawPixmap(sopra->pos() - w->pos(), sopra->grab());
        }
        EXPECT_TRUE(pm.save(dir + QLatin1Char('/') + QLatin1String(file)));
    }
    // A captioned frame of the window and the box it must hold.
    void riquadro(MODULI* m, const QString& frame, const QString& titolo, const QString& box, bool visibile) {
        // An ASSERT_ inside a void helper returns only from this helper, so a missing frame or box
        // stops these checks while the calling test goes on.
        SCOPED_TRACE(frame.toStdString());
        auto* f = ctl<QGroupBox>(m, frame);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->title(), titolo);
        EXPECT_EQ(f->isVisible(), visibile);
        QWidget* b = ctl(m, box);
        ASSERT_NE(b, nullptr);
        // The box must be a direct child of the frame, not just somewhere inside it.
        EXPECT_EQ(b->parentWidget(), f) << box.toStdString();
        EXPECT_EQ(b->isVisible(), visibile);
    }
};

TEST_F(PannelliNominati, FlagsVariatorsAndMathsFunctionsAreCaptionedBoxesThatSave) {
    const QString codice = QStringLiteral("012375");
    MODULI* m = open(codice);

    // Image1(7) shows the flag page: Frame3 appears alongside the buttons and Frame2 is hidden.
    click(m, QStringLiteral("Image1(7)"));
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame3"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame_bottoni"))->isVisible());
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame2"))->isVisible());
    // Flag f sits in Frame10(f) and is edited in Text1(8+f), so Text1(12) typed below is flag 4.
    for (int f = 1; f <= 16; ++f) riquadro(m, n("Frame10", f), QStringLiteral("Flag %1").arg(f), n("Text1", 8 + f), true);
    typeInto(m, QStringLiteral("Text1(12)"), QStringLiteral("Notte"));
    grab(m, "moduli_flag.png");

    click(m, QStringLiteral("Image1(6)"));
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame3"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame16"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame4"))->isVisible());
    // Only seven variators are shown; the eighth frame exists but must stay hidden.
    for (int v = 1; v <= 8; ++v) riquadro(m, n("Frame_virtuali", v), QStringLiteral("Variatore %1").arg(v), n("Text6", v), v <= 7);
    for (int i = 0; i <= 7; ++i)
        riquadro(m, n("Frame_matematico", i), QStringLiteral("Funzione Matematica %1").arg(i + 1), n("Text7", i + 1), true);
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label1(3)"))->text(), "FUNZIONI   MATEMATICHE DOPPIE");
    EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label1(9)"))->text(), "FUNZIONI   MATEMATICHE SINGOLE");
    EXPECT_TRUE(ctl(m, QStringLiteral("Label1(3)"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Label1(9)"))->isVisible());
    typeInto(m, QStringLiteral("Text6(2)"), QStringLiteral("Luce tavolo"));
    typeInto(m, QStringLiteral("Text7(1)"), QStringLiteral("Media sale"));
    typeInto(m, QStringLiteral("Text7(3)"), QStringLiteral("Soglia vento"));
    grab(m, "moduli_variatori.png");

    click(m, QStringLiteral("Image1(8)"));
    EXPECT_FALSE(ctl(m, QStringLiteral("Frame16"))->isVisible());
    EXPECT_TRUE(ctl(m, QStringLiteral("Frame1"))->isVisible());
    // Image1(1) saves and may delete the window, so the QPointer lets the wait of up to 2000 ms
    // treat deletion and hiding alike.
    QPointer<MODULI> p = m;
    click(m, QStringLiteral("Image1(1)"));
    EXPECT_TRUE(platform::waitUntil(2000, [&] { return p.isNull() || !p->isVisible(); }));
    // Adding 0 to campo makes both the match and the order numeric; the result ties flag 4 to
    // field 20, variator 2 to 34, and maths functions 1 and 3 to 43 and 45.
    EXPECT_EQ(rows(QStringLiteral("SELECT campo || '=' || nick FROM nick WHERE codice = ? AND 0+campo IN (20, 34, 43, 45) "
                                  "ORDER BY 0+campo"),
                   {codice}),
              (QStringList{"20=Notte", "34=Luce tavolo", "43=Media sale", "45=Soglia vento"}));
}

// The module code decides which maths frames the variator page shows: the first two maths frames
// follow one flag together with the double caption, the other six follow the other with the single
// caption, and the seven variators show in every case.
TEST_F(PannelliNominati, TheVariatorButtonShowsWhatTheTypeHas) {
    struct Case {
        const char* code;
        bool matematiche;  // Frame4
        bool doppie;       // Frame_matematico(0), (1) and Label1(3)
    } cases[] = {{"012365", true, false}, {"012367", false, false}, {"012371", true, true}, {"012399", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QPointer<MODULI> m = open(QString::fromLatin1(c.code));
        click(m, QStringLiteral("Image1(6)"));
        EXPECT_TRUE(ctl(m, QStringLiteral("Frame16"))->isVisible());
        for (int v = 1; v <= 8; ++v) EXPECT_EQ(ctl(m, n("Frame_virtuali", v))->isVisible(), v <= 7) << v;
        EXPECT_EQ(ctl(m, QStringLiteral("Frame4"))->isVisible(), c.matematiche);
        for (int i = 0; i <= 1; ++i) EXPECT_EQ(ctl(m, n("Frame_matematico", i))->isVisible(), c.doppie) << i;
        EXPECT_EQ(ctl(m, QStringLiteral("Label1(3)"))->isVisible(), c.doppie);
        for (int i = 2; i <= 7; ++i) EXPECT_EQ(ctl(m, n("Frame_matematico", i))->isVisible(), c.matematiche) << i;
        EXPECT_EQ(ctl(m, QStringLiteral("Label1(9)"))->isVisible(), c.matematiche);
        if (QLatin1String(c.code) == QLatin1String("012365")) grab(m, "moduli_variatori_65.png");
        m->Unload();
        testsupport::processEvents();
    }
}

// Captions the window takes from the text table follow the language picked at start.
TEST_F(PannelliNominati, CaptionsFromTheTextTableFollowTheLanguage) {
    const struct {
        const char* name;
        int testo;
    } captions[] = {{"Label13", 357}, {"Label11", 358}, {"Label26", 420}, {"Label27", 421}, {"Label28", 422}, {"Label3", 30}};
    for (bool francese : {false, true}) {
        SCOPED_TRACE(francese ? "FRA" : "ITA");
        // The language is global state read when the window opens, so each case opens a fresh
        // window after switching.
        francese ? store::FRANCESE() : store::ITALIANO();
        QPointer<MODULI> m = open(QStringLiteral("012311"));
        for (const auto& c : captions)
            EXPECT_EQ(ctl<QLabel>(m, QString::fromLatin1(c.name))->text(), TESTOL[static_cast<size_t>(c.testo)]) << c.name;
        EXPECT_TRUE(ctl(m, QStringLiteral("Label13"))->isVisible());
        if (francese) grab(m, "moduli_fra.png");
        m->Unload();
        testsupport::processEvents();
    }
}

// The replace panel shows its hint in the common popup, which goes at the first key, at "EXIT",
// once the module is replaced, and with the window.
TEST_F(PannelliNominati, TheReplacePanelShowsItsHintUntilTheInstallerActs) {
    const QString codice = QStringLiteral("512311");
    // The success case later expects 16 nick rows under the new code, copied from what is set up
    // here on the old one.
    addPoints(codice, 1, 1, 16, QStringLiteral("Luce"));
    addSettings(codice, 1);
    // The new code is the six digits followed by their serial check code, the complete number the
    // installer would type.
    const QString nuovo = QStringLiteral("612311") + buslink::CODICE_CONTROLLO_SERIALE(QStringLiteral("612311"));
    struct Case {
        const char* road;
        std::function<void(MODULI*)> act;
        bool replaced;
    } cases[] = {
        {"a key", [](MODULI* m) { testsupport::typeText(m->control(QStringLiteral("Text3")), QStringLiteral("6")); }, false},
        {"EXIT", [](MODULI* m) { QTest::mouseClick(m->control(QStringLiteral("Label15")), Qt::LeftButton); }, false},
        {"the window unloaded", [](MODULI* m) { m->Unload(); }, false},
        {"a whole number", [nuovo](MODULI* m) { testsupport::typeText(m->control(QStringLiteral("Text3")), nuovo.toLower()); }, true},
    };
    // The popup's position is checked against these globals plus fixed offsets of 5000 and 4000,
    // with a slack of 15.
    store::POSIZIONE_SINISTRA = 1200;
    store::POSIZIONE_ALTO = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        dialogs.clear();
        QPointer<MODULI> m = open(codice);
        click(m, QStringLiteral("Image1(3)"));
        ASSERT_TRUE(ctl(m, QStringLiteral("Frame5"))->isVisible());
        EXPECT_FALSE(ctl(m, QStringLiteral("Frame_bottoni"))->isVisible());
        EXPECT_EQ(ctl<QLabel>(m, QStringLiteral("Label3"))->text(), TESTOL[30]);
        // Opening the replace panel must focus Text3, so typed keys reach the number box.
        EXPECT_EQ(m->focusWidget(), ctl(m, QStringLiteral("Text3")));
        QPointer<shell::HELP> h = platform::Loaded<shell::HELP>();
        ASSERT_FALSE(h.isNull());
        EXPECT_TRUE(h->isVisible());
        auto* testo = h->control<QLabel>(QStringLiteral("Label1"));
        EXPECT_EQ(testo->text(), TESTOL[92]);
        EXPECT_EQ(testo->font().pointSizeF(), 10);
        EXPECT_NEAR(h->Left(), 1200 + 5000, 15);
        EXPECT_NEAR(h->Top(), 600 + 4000, 15);
        // The hint is a popup, not a waiting message, so nothing is recorded in dialogs while it
        // shows.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << "the hint does not wait";
        if (c.replaced) grab(m, "moduli_sostituzione.png", h);

        c.act(m);
        testsupport::processEvents();
        // However the case acts, the help popup must be gone, either deleted or no longer loaded.
        EXPECT_TRUE(h.isNull() || !h->isLoaded());
        EXPECT_EQ(platform::Loaded<shell::HELP>(), nullptr);
        // Typing the full number, even in lowercase, completes the replace: the editor closes,
        // exactly one message with text 42 is shown, and the rows appear under the new code.
        if (c.replaced) {
            EXPECT_TRUE(m.isNull() || !m->isLoaded());
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[42]);
            EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM nick WHERE codice = '612311'")), "16");
        } else if (!m.isNull() && m->isLoaded()) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            m->Unload();
        }
        testsupport::processEvents();
    }
}

} // namespace
