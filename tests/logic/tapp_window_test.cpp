// The roller-shutter wizard window offscreen: its phases, paging, ticks, the code label that
// opens the module editor, the time boxes, the drag ordering and its band rule.

#include "label_drag.h"
#include "links/data_fixture.h"
#include "links/module_lists.h"
#include "logic/shutter_generation.h"
#include "logic/tapp.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "store/texts.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using logic::TAPP;

namespace {

TEST(ShutterOrder, LabelsAreTakenByBandsOfTheirTops) {
    const struct {
        std::vector<int> tops;
        std::vector<int> ordine;
    } cases[] = {
        {{785, 1070, 1355}, {1, 2, 3}},
        {{785, 1070, -10}, {3, 1, 2}},      // dragged to the top edge of the drop area
        {{785, 1070, 775}, {1, 3, 2}},      // same band as the first: index order
        {{785, 1070, 0}, {3, 1, 2}},
        {{785, 1070, 701}, {1, 3, 2}},
        {{785, 1070, 700}, {3, 1, 2}},
        {{18000, 1070, 785}, {3, 2, 1}},    // below the last band: last, not lost
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(logic::ORDINA_PER_BANDE(c.tops), c.ordine);
}

class TappWindow : public linktest::DataProject {
protected:
    void SetUp() override {
        DataProject::SetUp();
        links::MODO_WIZARD = QStringLiteral("TAPP_71");
    }
    TAPP* apri() {
        TAPP* t = platform::Load<TAPP>();
        return t;
    }
    template <class W = QWidget>
    W* ctl(TAPP* t, const QString& name) {
        W* w = t->control<W>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* casella(TAPP* t, int i) { return ctl<QCheckBox>(t, QStringLiteral("Check_T(%1)").arg(i)); }
    // The visible list rows, by their code labels, top to bottom.
    QStringList righeVisibili(TAPP* t) {
        QStringList out;
        for (int i = 1; i <= t->RIGHE_LISTA; ++i) {
            auto* l = t->control<QLabel>(QStringLiteral("Label1(%1)").arg(i));
            if (l && !l->isHidden()) out << l->text().mid(5);
        }
        return out;
    }
    // Three modules ticked and the window on its order phase.
    TAPP* ordineDiTre() {
        moduli(3);
        TAPP* t = apri();
        t->Command5_Click(1);
        for (int i = 1; i <= 3; ++i) casella(t, i)->click();
        t->Command5_Click(1);
        return t;
    }
    // The execution order as the modules' last digits, "1,2,3".
    static QString ordineEsecuzione(TAPP* t) {
        QStringList out;
        for (size_t k = 1; k < t->ORDINE_ESECUZIONE.size(); ++k) out << t->ORDINE_ESECUZIONE[k][0].mid(8, 1);
        return out.join(',');
    }
    void moduli(int quanti, const char* tipo = "71") {
        for (int i = 1; i <= quanti; ++i)
            module(QStringLiteral("%1").arg(0xA0 + i, 4, 16, QLatin1Char('0')).toUpper() + QLatin1String(tipo),
                   QStringLiteral("Tapparella %1").arg(i));
    }
    testsupport::DialogRecorder dialogs;
};

TEST_F(TappWindow, TwentyRowsAPageWithTicksCountedAcrossPages) {
    moduli(21);
    TAPP* t = apri();
    EXPECT_TRUE(ctl<QPushButton>(t, "Command5(1)")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(t, "Command5(0)")->isEnabled());
    t->Command5_Click(1);
    EXPECT_EQ(t->FASE_CORRENTE, 1);
    EXPECT_EQ(t->RIGHE_LISTA, 21);
    EXPECT_EQ(righeVisibili(t).size(), 20);
    EXPECT_EQ(righeVisibili(t).front(), "00A171");
    EXPECT_FALSE(ctl(t, "Image5")->isHidden());
    EXPECT_TRUE(ctl(t, "Image4")->isHidden());
    EXPECT_EQ(ctl<QLabel>(t, "Label4")->text(), "Pagina  1");
    casella(t, 2)->click();

    t->Image5_Click();
    EXPECT_EQ(righeVisibili(t), QStringList{"00B571"});
    EXPECT_TRUE(ctl(t, "Image5")->isHidden());
    EXPECT_FALSE(ctl(t, "Image4")->isHidden());
    EXPECT_EQ(ctl<QLabel>(t, "Label4")->text(), "Pagina  2");
    casella(t, 21)->click();

    t->Image4_Click();
    EXPECT_EQ(righeVisibili(t).size(), 20);
    EXPECT_FALSE(ctl(t, "Image5")->isHidden());
    EXPECT_TRUE(ctl(t, "Image4")->isHidden());

    t->Command5_Click(1);
    EXPECT_EQ(t->MODULI_SCELTI, 2);
    ASSERT_EQ(t->ORDINE_ESECUZIONE.size(), 3u);
    EXPECT_EQ(t->ORDINE_ESECUZIONE[1][0] + "|" + t->ORDINE_ESECUZIONE[2][0], "Cod  00A271|Cod  00B571");
    EXPECT_EQ(t->ORDINE_ESECUZIONE[2][1], "Tapparella 21");
    // From phase 2 on the page arrows and label are gone, so no list row is laid over the order.
    for (const char* n : {"Image4", "Image5", "Label4"}) EXPECT_TRUE(ctl(t, n)->isHidden()) << n;
    EXPECT_TRUE(righeVisibili(t).isEmpty());
}

TEST_F(TappWindow, NothingTickedGoesBackAndAnEmptyProjectClosesTheWindow) {
    moduli(2);
    TAPP* t = apri();
    t->Command5_Click(1);
    t->Command5_Click(1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[328]);
    EXPECT_EQ(t->FASE_CORRENTE, 1);
    EXPECT_EQ(righeVisibili(t).size(), 2);
    t->Unload();
    testsupport::processEvents();

    for (const char* modo : {"TAPP", "TAPP_71"}) {
        dialogs.clear();
        links::MODO_WIZARD = QString::fromLatin1(modo);
        if (QLatin1String(modo) == QLatin1String("TAPP_71")) store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive"));
        QPointer<TAPP> w = apri();
        w->Command5_Click(1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        const bool kx11 = QLatin1String(modo) == QLatin1String("TAPP");
        EXPECT_EQ(dialogs.messages()[0].prompt,
                  kx11 ? store::TESTOL[326] + "\r\n" + store::TESTOL[327]
                       : QStringLiteral("Non ci sono moduli KX71 in questo progetto\r\nI' utility tapparelle è applicabile solo ai moduli KX71"));
        EXPECT_EQ(dialogs.messages()[0].title, kx11 ? store::TESTOL[263] : QStringLiteral("          A V V I S O "));
        EXPECT_TRUE(platform::waitUntil(3000, [&] { return w.isNull() || !w->isLoaded(); }));
    }
}

TEST_F(TappWindow, AModuleWithoutANameIsRefusedUntilNamedThroughItsCodeLabel) {
    moduli(1);
    module(QStringLiteral("00C071"), QString());
    point(QStringLiteral("00C071"), 1, QStringLiteral("INPUT"), QString(), {{"n_ins", 2}});
    TAPP* t = apri();
    t->Command5_Click(1);
    QCheckBox* senza = casella(t, 2);
    EXPECT_EQ(senza->text(), " ?");
    senza->click();
    EXPECT_FALSE(senza->isChecked());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTOL[325]);

    // The installer names the module in the editor the code label opens, and saves it.
    bool editorVisto = false;
    QTimer::singleShot(50, [&] {
        auto* ed = platform::Loaded<moduleeditor::MODULI>();
        if (!ed) return;
        editorVisto = true;
        EXPECT_TRUE(t->isHidden());
        EXPECT_FALSE(t->control<QPushButton>("Command5(1)")->isEnabled());
        auto* nome = ed->control<QLineEdit>(QStringLiteral("Text24"));
        nome->setText(QStringLiteral("Camino"));
        ed->Image1_Click(1);
    });
    t->Label1_Click(2);
    EXPECT_TRUE(editorVisto);
    EXPECT_FALSE(t->isHidden());
    EXPECT_EQ(rows("SELECT nome FROM attive WHERE Codice = '00C071'"), QStringList{"Camino"});
    EXPECT_EQ(senza->text(), "Camino");
    senza->click();
    EXPECT_TRUE(senza->isChecked());
    EXPECT_EQ(casella(t, 1)->text(), "Tapparella 1") << "rows keep their places";
}

TEST_F(TappWindow, TimeBoxesTakeDigitsWithinTheirLimits) {
    moduli(1);
    TAPP* t = apri();
    t->Command5_Click(1);
    casella(t, 1)->click();
    t->Command5_Click(1);
    t->Command5_Click(1);
    auto* motore = ctl<QLineEdit>(t, "Text1");
    auto* ritardo = ctl<QLineEdit>(t, "Text2");
    EXPECT_EQ(motore->text() + "|" + ritardo->text(), "35|1");
    const struct {
        QLineEdit* box;
        const char* digitato;
        const char* resta;
    } cases[] = {{motore, "300", "255"}, {ritardo, "75", "60"}, {motore, "4x2", "42"}, {ritardo, "a-9", "9"}};
    for (const auto& c : cases) {
        c.box->clear();
        testsupport::typeText(c.box, QString::fromLatin1(c.digitato));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.resta)) << c.digitato;
    }
    // A pasted text that is not all digits leaves the box as it was.
    motore->setText(QStringLiteral("12"));
    motore->setText(QStringLiteral("1 2"));
    EXPECT_EQ(motore->text(), "12");
}

TEST_F(TappWindow, DraggingOrdersTheLabelsAndGoingBackDropsTheOrder) {
    TAPP* t = ordineDiTre();
    auto ordine = [t] { return ordineEsecuzione(t); };
    EXPECT_EQ(ordine(), "1,2,3");
    t->Label10_MouseDown(3, 1, 0, 100, 0);
    t->Image6_DragDrop(3, 200, 0);
    EXPECT_EQ(ordine(), "3,1,2");
    t->Label10_MouseDown(3, 1, 0, 100, 10);
    t->Image6_DragDrop(3, 200, 1050 + 10);  // its top at 1050, in the band of the first label (now at 1070)
    EXPECT_EQ(ordine(), "1,3,2") << "after the first drop the labels stood at 785 (3), 1070 (1) and 1355 (2)";

    // A label let go outside the drop area comes back in front of it.
    t->Label10_MouseDown(1, 1, 0, 100, 10);
    t->Label10_DragEnd(1);
    const QObjectList figli = t->control("Label10(1)")->parent()->children();
    EXPECT_GT(figli.indexOf(t->control("Label10(1)")), figli.indexOf(t->control("Image6")));

    t->Command5_Click(1);
    EXPECT_EQ(t->FASE_CORRENTE, 3);
    t->Command5_Click(0);
    EXPECT_EQ(t->FASE_CORRENTE, 2);
    EXPECT_EQ(ordine(), "1,2,3");
}

// The installer's own drag, pressed, carried and let go with the mouse: the label follows the
// pointer, and the drop takes the order by bands of the labels' tops, measured where the label
// was let go. Let go beside or below the drop area, the label goes back to its place, the order
// stays, and the labels can be grabbed again.
TEST_F(TappWindow, TheMouseDragsTheLabelsIntoTheirOrder) {
    TAPP* t = ordineDiTre();
    auto ordine = [t] { return ordineEsecuzione(t); };
    auto etichetta = [t](int k) { return t->control(QStringLiteral("Label10(%1)").arg(k)); };
    const struct {
        const char* what;
        int label;
        double top, left;
        const char* ordine;
    } cases[] = {
        {"the third with its top on the drop area's top edge", 3, 690, -1, "3,1,2"},
        {"the third just above the first, in the first one's band", 3, 775, -1, "1,3,2"},
        {"the first below the last", 1, 1500, -1, "2,3,1"},
        {"the second let go beside the drop area", 2, 700, 1500, "1,2,3"},
        {"the second let go below the drop area", 2, 7500, -1, "1,2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Phase 3 and back lays the labels out again in list order.
        t->Command5_Click(1);
        t->Command5_Click(0);
        ASSERT_EQ(ordine(), "1,2,3");
        logictest::trascinaEtichetta(t, c.label, c.top, c.left);
        EXPECT_EQ(ordine(), c.ordine);
        // Every label stands on the line of its place in the order.
        const QStringList posti = QString::fromLatin1(c.ordine).split(',');
        for (int p = 0; p < posti.size(); ++p)
            EXPECT_EQ(etichetta(posti[p].toInt())->pos(), QPoint(platform::tw(3360), platform::tw(500 + 285 * (p + 1)))) << p;
        const QObjectList figli = etichetta(1)->parent()->children();
        for (int k = 1; k <= 3; ++k) EXPECT_GT(figli.indexOf(etichetta(k)), figli.indexOf(t->control("Image6"))) << k;
    }
    // After a drop beside the area, the same label is grabbed again and dropped first.
    logictest::trascinaEtichetta(t, 2, 690);
    EXPECT_EQ(ordine(), "2,1,3");
}

} // namespace
