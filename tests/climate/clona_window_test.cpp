// The cloning window from the home window's icon to the clones in the file and back: the type
// and zone choices, the typed numbers and their refusals, "Esegui", and a cloned zone's delete.

#include "clona_fixture.h"

#include "climate/clona.h"
#include "climate/zone.h"
#include "links/clone_lists.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/keys.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using climate::CLONA;
using clonatest::digitato;

namespace {

class ClonaWindow : public clonatest::ProgettoClone {
protected:
    QString apri() override {
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        if (!home) throw std::runtime_error("the project did not open");
        return store::DB_PROGETTO.path();
    }
    void SetUp() override {
        ProgettoClone::SetUp();
        collegamenti();
        dialogs.clear();
    }

    CLONA* apriClona() {
        QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
        CLONA* w = platform::Loaded<CLONA>();
        if (w) w->Form_Activate();  // offscreen, the window system activates nothing
        return w;
    }
    static QComboBox* combo(CLONA* w, const char* n) { return w->control<QComboBox>(QString::fromLatin1(n)); }
    static QLineEdit* casella(CLONA* w, int i) { return w->control<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    static QString testo(CLONA* w, const QString& n) { return w->control<QLabel>(n)->text(); }
    static bool visibile(CLONA* w, const QString& n) { return w->control<QWidget>(n)->isVisible(); }
    static int banda(CLONA* w) { return w->control<QWidget>(QStringLiteral("Frame4"))->width(); }
    // Picks entry `voce` of a drop-down list with the arrow keys, as the installer does.
    static void scegli(QComboBox* c, int voce) {
        c->setFocus();
        if (c->currentIndex() >= voce) c->setCurrentIndex(-1);
        // As many presses as the entry lies below the one shown: a handler may refill the list.
        for (int k = c->currentIndex(); k < voce; ++k) QTest::keyClick(c, Qt::Key_Down);
    }
    static void digita(CLONA* w, int i, const QString& t) {
        QLineEdit* b = casella(w, i);
        QTest::mouseClick(b, Qt::LeftButton);
        testsupport::typeText(b, t);
    }
    static bool verde(CLONA* w, int i) { return casella(w, i)->palette().color(QPalette::Base) == QColor(0, 255, 0); }
    QStringList messaggi() {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt + " / " + m.title;
        return out;
    }

    shell::Form3* home = nullptr;
};

TEST_F(ClonaWindow, FromTheHomeIconToTheClonesAndBack) {
    CLONA* w = apriClona();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Window CLONA");
    EXPECT_EQ(banda(w), platform::tw(6000));
    EXPECT_FALSE(visibile(w, "Frame1"));
    EXPECT_FALSE(visibile(w, "Frame2"));
    ASSERT_EQ(combo(w, "Combo_TIPI")->count(), 1);
    EXPECT_EQ(combo(w, "Combo_TIPI")->itemText(0), "Camera tipo");
    EXPECT_EQ(testo(w, "Label8"), "Seleziona Clonabile");

    // The type: one row per template, the others hidden.
    scegli(combo(w, "Combo_TIPI"), 0);
    EXPECT_TRUE(visibile(w, "Frame1"));
    EXPECT_TRUE(visibile(w, "Label10"));
    EXPECT_EQ(banda(w), platform::tw(12000));
    EXPECT_EQ(testo(w, "Label6(1)"), "n° 1");
    EXPECT_EQ(testo(w, "Label1(1)"), "0A0111  Luci camera");
    EXPECT_EQ(testo(w, "Label3(1)"), "KX-11");
    EXPECT_EQ(testo(w, "Label3(2)"), "KX-05");
    EXPECT_FALSE(visibile(w, "Label1(3)"));
    EXPECT_FALSE(visibile(w, "Text1(3)"));
    EXPECT_EQ(testo(w, "Label10"), "      Zone  già clonate");

    // The zone: "Nessuna" hides the boxes, a zone shows them.
    EXPECT_EQ(combo(w, "Combo4")->itemText(2), "Camera 003 ");
    scegli(combo(w, "Combo4"), 0);
    EXPECT_FALSE(visibile(w, "Frame2"));
    scegli(combo(w, "Combo4"), 2);
    EXPECT_TRUE(visibile(w, "Frame2"));
    EXPECT_EQ(w->zonaScelta(), "3");
    EXPECT_EQ(w->etichettaZona(), "Camera 003");
    EXPECT_EQ(casella(w, 1)->text(), "INSERISCI CODICE");

    // Typed numbers: refused ones are emptied with their message, the other row keeps its state.
    const struct {
        int riga;
        QString testo;
        QString messaggio;  // empty: accepted
    } digitati[] = {
        {1, digitato("1A0105"), store::TESTOL[40] + " / "},
        {1, QStringLiteral("1A011100"), store::TESTOL[50] + " / " + store::TESTOL[49]},
        {1, digitato("0A0211"), store::TESTOL[41] + " / " + store::TESTOL[49]},
        {1, digitato("1A0111"), {}},
        {2, digitato("1A0105"), store::TESTOL[41] + " / " + store::TESTOL[49]},  // row 1's number
        {2, digitato("1A0205"), {}},
    };
    for (const auto& d : digitati) {
        SCOPED_TRACE(d.testo.toStdString());
        dialogs.clear();
        digita(w, d.riga, d.testo);
        if (d.messaggio.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << messaggi().join('\n').toStdString();
            EXPECT_EQ(casella(w, d.riga)->text(), d.testo);
            EXPECT_TRUE(verde(w, d.riga));
            EXPECT_EQ(links::MODELLI_CLONE(10, d.riga), d.testo.left(6));
        } else {
            EXPECT_EQ(messaggi(), QStringList{d.messaggio});
            EXPECT_EQ(casella(w, d.riga)->text(), "");
            EXPECT_FALSE(verde(w, d.riga));
        }
        if (d.riga == 2) {
            EXPECT_TRUE(verde(w, 1));
        }
    }
    // A ninth key is refused; "Esegui" is shown once every row is accepted.
    QTest::keyClick(casella(w, 2), Qt::Key_A);
    EXPECT_EQ(casella(w, 2)->text(), digitato("1A0205"));
    EXPECT_TRUE(w->codiciCompleti());
    EXPECT_EQ(banda(w), platform::tw(18000));
    const QString dir = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/clona.png")));

    dialogs.clear();
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_EQ(w->control<QPushButton>(QStringLiteral("Command2"))->text(), "Esegui");
    EXPECT_EQ(righe(QStringLiteral("SELECT Codice FROM attive WHERE ID_clone = '3' ORDER BY Codice")), (QStringList{"1A0111", "1A0205"}));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"15"});
    EXPECT_EQ(casella(w, 1)->text(), "INSERISCI CODICE");
    EXPECT_FALSE(verde(w, 1));
    EXPECT_FALSE(visibile(w, "Frame2"));
    EXPECT_EQ(w->etichettaZona(), "");
    EXPECT_EQ(banda(w), platform::tw(12000));
    EXPECT_EQ(testo(w, "Label10"), "      Zone  già clonate\nCamera 003");
    EXPECT_EQ(combo(w, "Combo4")->itemText(2), "Camera 003 *");

    // The cloned zone again: No keeps its clones and lets it be cloned once more.
    dialogs.answerNext(platform::vbNo);
    scegli(combo(w, "Combo4"), 2);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith("Zona clonata già esistente"));
    EXPECT_TRUE(dialogs.messages()[0].title.contains("A T T E N Z I O N E"));
    EXPECT_TRUE(visibile(w, "Frame2"));
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"2"});
    // Yes, then Cancel: still kept.
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbCancel);
    scegli(combo(w, "Combo4"), 2);
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone = '3'")), QStringList{"2"});
    // Yes, then OK: the clones and their links go, the mark is cleared.
    dialogs.clear();
    dialogs.answerNext(platform::vbYes);
    dialogs.answerNext(platform::vbOK);
    scegli(combo(w, "Combo4"), 2);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].prompt, "Confermi eliminazione ?");
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone <> ''")), QStringList{"0"});
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM associazioni")), QStringList{"8"});
    EXPECT_FALSE(visibile(w, "Frame2"));
    EXPECT_EQ(combo(w, "Combo4")->itemText(2), "Camera 003 ");
    EXPECT_EQ(testo(w, "Label10"), "      Zone  già clonate");

    // The close icon unloads the window.
    QTest::mouseClick(w->control<QWidget>(QStringLiteral("Image9")), Qt::LeftButton);
    EXPECT_TRUE(platform::waitUntil(2000, [] { return platform::Loaded<CLONA>() == nullptr; }));
}

TEST_F(ClonaWindow, PastedNumbersTechnicianModeAndAnotherTypeStartingAfresh) {
    store::MODO_PRIVILEGIATO = QStringLiteral("SI");
    // A second base with one template, so that the type can be changed.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET MODO5 = 'Scale' WHERE Codice = '0C0111'"));
    CLONA* w = apriClona();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(combo(w, "Combo_TIPI")->count(), 2);
    scegli(combo(w, "Combo_TIPI"), 0);
    scegli(combo(w, "Combo4"), 3);
    EXPECT_EQ(w->etichettaZona(), "Bagno 004");

    // A paste that is no number is emptied with a message; small letters are raised.
    dialogs.clear();
    casella(w, 1)->setText(QStringLiteral("1A01-1ZZ"));
    EXPECT_EQ(casella(w, 1)->text(), "");
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_CLONA_CODICE_NON_VALIDO) + " / " + store::TESTOL[49]});
    dialogs.clear();
    casella(w, 1)->setText(QStringLiteral("1a0111zz").left(6) + "00");
    EXPECT_EQ(casella(w, 1)->text(), "1A011100");  // technician mode: any check pair
    EXPECT_TRUE(verde(w, 1));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    digita(w, 2, QStringLiteral("1A0205AB"));
    EXPECT_TRUE(w->codiciCompleti());

    // Another type: its rows start empty and the zone must be chosen again.
    scegli(combo(w, "Combo_TIPI"), 1);
    EXPECT_EQ(testo(w, "Label1(1)"), "0C0111  Rele scale");
    EXPECT_FALSE(visibile(w, "Text1(2)"));
    EXPECT_FALSE(w->rigaAccettata(1));
    EXPECT_FALSE(w->codiciCompleti());
    EXPECT_FALSE(visibile(w, "Frame2"));
    EXPECT_EQ(links::MODELLI_CLONE(10, 1), "");
    EXPECT_EQ(banda(w), platform::tw(12000));
}

} // namespace

namespace {

TEST_F(ClonaWindow, ATypeWithMoreTemplatesThanRowsIsRefusedWhenChosen) {
    for (int i = 0; i < 21; ++i)
        store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, MODO5, Modificato) VALUES (?, ?, ?, 'Molti', '')"),
                                   {500 + i, QStringLiteral("%1").arg(0x6000 + i, 4, 16, QLatin1Char('0')).toUpper() + "11",
                                    QStringLiteral("M%1").arg(i)});
    CLONA* w = apriClona();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(combo(w, "Combo_TIPI")->itemText(1), "Molti");
    dialogs.clear();
    scegli(combo(w, "Combo_TIPI"), 1);
    EXPECT_EQ(messaggi(), QStringList{store::TESTO_EXTRA(store::EXTRA_CLONA_TROPPI_MODELLI).arg(21).arg(20) + " / " + store::TESTOL[49]});
    EXPECT_FALSE(visibile(w, "Frame1"));
    EXPECT_FALSE(visibile(w, "Text1(1)"));
    EXPECT_EQ(links::MODELLI_CLONE(0, 0), "0");
    EXPECT_EQ(banda(w), platform::tw(6000));
    // The other type still opens its rows.
    scegli(combo(w, "Combo_TIPI"), 0);
    EXPECT_TRUE(visibile(w, "Label1(2)"));
}

} // namespace

namespace {

// Hiding the boxes (by "Nessuna" or the zone window's "+") hides "Esegui" with them: the run would
// otherwise clone into a zone no longer shown as chosen, with an empty zone label in every name.
TEST_F(ClonaWindow, EseguiGoesWithTheBoxesWhenTheZoneIsDropped) {
    CLONA* w = apriClona();
    ASSERT_NE(w, nullptr);
    scegli(combo(w, "Combo_TIPI"), 0);
    scegli(combo(w, "Combo4"), 2);
    digita(w, 1, digitato("1A0111"));
    digita(w, 2, digitato("1A0205"));
    ASSERT_TRUE(w->codiciCompleti());

    scegli(combo(w, "Combo4"), 0);  // "Nessuna"
    EXPECT_FALSE(visibile(w, "Frame2"));
    EXPECT_FALSE(w->codiciCompleti());
    EXPECT_EQ(banda(w), platform::tw(12000));
    w->Command2_Click();
    EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE ID_clone <> ''")), QStringList{"0"});

    // The zone chosen again: the rows kept their numbers, "Esegui" is back.
    scegli(combo(w, "Combo4"), 2);
    EXPECT_TRUE(visibile(w, "Frame2"));
    EXPECT_TRUE(w->codiciCompleti());
    EXPECT_EQ(banda(w), platform::tw(18000));

    // The zone window's "+" hides the boxes, and "Esegui" with them, until a zone is chosen again.
    climate::setZoneDriver([](climate::Zone& z) { z.close(); });
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    climate::setZoneDriver({});
    EXPECT_FALSE(visibile(w, "Frame2"));
    EXPECT_FALSE(w->codiciCompleti());
    EXPECT_EQ(banda(w), platform::tw(12000));
}

} // namespace
