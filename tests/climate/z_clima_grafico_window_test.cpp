// The climate window's graph driven with the mouse and the keys on a saved function of three
// outputs: an output chosen by its markers, its " Delta " labels, the unit list behind every
// value shown, the ruler, the cursor value, the focus parking, the command list and the widths of
// the function list while it is dropped down.

#include "buslink/bus_port.h"
#include "climate/curve_graph.h"
#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Loaded;

namespace {

class ClimaGrafico : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        const auto ultimo = [this](const char* t) {
            return testsupport::queryRows(file, QStringLiteral("Select coalesce(max(ID), 0) From %1").arg(QLatin1String(t))).value(0).toInt();
        };
        int id = ultimo("attive");
        for (const char* m : {"00A175", "00B150"})
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, 'm', '')"),
                                       {++id, QString::fromLatin1(m)});
        const struct {
            const char* codice;
            int campo;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {{"00A175", 35, "CALCOLO_PID", "", "Clima giorno"},
                     {"00B150", 1, "INPUT", "J", "Sonda soggiorno"},  // a room temperature: "C°amb"
                     {"00B150", 2, "INPUT", "B", "Manopola soggiorno"},
                     {"00C111", 9, "RELE", "", "Valvola giorno"},
                     {"00D111", 9, "RELE", "", "Valvola notte"},
                     {"00E111", 9, "RELE", "", "Pompa"},
                     {"00F111", 9, "DIMMER", "", "Serranda"}};
        id = ultimo("nick");
        const int primo = id + 1;
        for (const auto& p : punti)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                       {++id, QString::fromLatin1(p.codice), p.campo, p.campo == 9 ? 1 : p.campo,
                                        QString::fromLatin1(p.tipo), QString::fromLatin1(p.ing), QString::fromLatin1(p.nome)});
        climate::SalvataggioPid s;
        s.funzione = {QStringLiteral("00A175"), 35, QString::number(primo), QStringLiteral("Clima giorno")};
        s.lettura = primo + 1;
        s.impostazione = primo + 2;
        // Linear, GAIN 11, SHIFT 128: deltas 0 to 6 give 128, 135, 143, 150, 158, 165, 173.
        s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
        s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
        const struct {
            const char* modulo;
            const char* nome;
            const char* on;
            const char* off;
        } uscite[] = {{"00C111", "Valvola giorno", "160", "140"}, {"00D111", "Valvola notte", "173", "165"},
                      {"00E111", "Pompa", "230", "200"}};
        for (int u = 1; u <= 3; ++u) {
            const auto& x = uscite[u - 1];
            s.uscite.set(u, 1, QString::number(primo + 2 + u));
            s.uscite.set(u, 2, QString::fromLatin1(x.nome));
            s.uscite.set(u, 3, QString::fromLatin1(x.modulo) + QStringLiteral("/1"));
            s.uscite.set(u, 4, QStringLiteral("1"));
            s.uscite.set(u, 5, QString::fromLatin1(x.on));
            s.uscite.set(u, 6, QString::fromLatin1(x.off));
            s.uscite.set(u, 7, QStringLiteral("000000001"));
            s.uscite.set(u, 17, QStringLiteral("000"));
            s.uscite.set(u, 21, QStringLiteral("251"));
        }
        s.uscite.set(0, 0, QStringLiteral("3"));
        ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);
        dialogs.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }

    climate::Z_CLIMA* apri() {
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        climate::Z_CLIMA* w = Loaded<climate::Z_CLIMA>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Opens the window with the function chosen with the keys.
    climate::Z_CLIMA* apriFunzione() {
        climate::Z_CLIMA* w = apri();
        if (w == nullptr) return nullptr;
        testsupport::scegliConFrecce(c<QComboBox>(w, "Combo_PID"), 0);
        return w;
    }
    template <class W = QWidget>
    static W* c(climate::Z_CLIMA* w, const char* nome) {
        W* x = w->control<W>(QString::fromUtf8(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    static void scegliUnita(climate::Z_CLIMA* w, const char* voce) {
        auto* unita = c<QComboBox>(w, "Combo7");
        const int i = unita->findText(QString::fromUtf8(voce));
        ASSERT_GE(i, 0) << voce;
        testsupport::scegliConFrecce(unita, i);
    }
    static QPoint inPixel(double xTwips, double yTwips) {
        return QPoint(static_cast<int>(xTwips / platform::kTwipsPerPixel), static_cast<int>(yTwips / platform::kTwipsPerPixel));
    }
    static void muovi(QWidget* sopra, double xTwips, double yTwips) {
        const QPointF p(xTwips / platform::kTwipsPerPixel, yTwips / platform::kTwipsPerPixel);
        QMouseEvent e(QEvent::MouseMove, p, sopra->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(sopra, &e);
    }

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ClimaGrafico, AnOutputIsChosenByItsMarkersAndShowsItsDeltaLabels) {
    climate::Z_CLIMA* w = apriFunzione();
    ASSERT_NE(w, nullptr);
    climate::GraficoCurva* g = w->grafico();
    ASSERT_EQ(g->uscite().size(), 3u);
    auto* frame3 = c<QFrame>(w, "Frame3");
    EXPECT_FALSE(frame3->isVisible());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(c(w, QStringLiteral("Label6(%1)").arg(k).toUtf8().constData())->isVisible()) << k;

    // The name of the second output, then its bar: the first press selects, the second deselects.
    const climate::MarcatoriRiga seconda = g->marcatori(2);
    QTest::mouseClick(g, Qt::LeftButton, {}, inPixel(seconda.nome.left() + 60, seconda.nome.center().y()));
    ASSERT_TRUE(frame3->isVisible());
    EXPECT_EQ(g->selezionata(), 2);
    EXPECT_EQ(c<QLabel>(w, "LabelSELEZIONE")->text(), "Utilizzatore  selezionato    Valvola notte");
    EXPECT_EQ(c<QLineEdit>(w, "Text44")->text(), "165");
    EXPECT_EQ(c<QLineEdit>(w, "Text5")->text(), "173");
    auto* off = c<QLabel>(w, "Label6(2)");
    auto* on = c<QLabel>(w, "Label7(2)");
    ASSERT_TRUE(off->isVisible());
    ASSERT_TRUE(on->isVisible());
    EXPECT_EQ(off->text(), "Valore = 165\r\n00D111/1");
    EXPECT_EQ(on->text(), "Valore = 173\r\n00D111/1");
    // Above their crossings: delta 5 and delta 6 at zoom 2.
    EXPECT_EQ(off->geometry().topLeft(), QPoint(platform::tw(6630 + 5 * 52 - 1350), platform::tw(4500 - 14 * 165 - 500)));
    EXPECT_EQ(on->geometry().topLeft(), QPoint(platform::tw(6630 + 6 * 52 - 1350), platform::tw(4500 - 14 * 173 - 500)));
    EXPECT_FALSE(c(w, "Label6(1)")->isVisible());
    EXPECT_FALSE(c(w, "Label7(3)")->isVisible());

    const QRectF barra = g->marcatori(2).barra;
    QTest::mouseClick(g, Qt::LeftButton, {}, inPixel(barra.right() - 30 < 13000 ? barra.right() - 30 : 13000, barra.center().y()));
    EXPECT_FALSE(frame3->isVisible());
    EXPECT_EQ(g->selezionata(), 0);
    EXPECT_FALSE(off->isVisible());

    // Any button on the first output's markers selects it.
    const QRectF banda = g->marcatori(1).banda;
    ASSERT_GT(banda.width(), 60);
    QTest::mouseClick(g, Qt::RightButton, {}, inPixel(banda.center().x(), banda.center().y()));
    EXPECT_TRUE(frame3->isVisible());
    EXPECT_EQ(g->selezionata(), 1);
    EXPECT_EQ(c<QLineEdit>(w, "Text5")->text(), "160");
    EXPECT_TRUE(c(w, "Label6(1)")->isVisible());
    EXPECT_FALSE(c(w, "Label6(2)")->isVisible());

    // A press on the curve, away from every row, selects nothing else.
    QTest::mouseClick(g, Qt::LeftButton, {}, inPixel(3000, 3000));
    EXPECT_EQ(g->selezionata(), 1);

    // A level output added: a bar from its OFF to its ON crossing, no band; a press on it
    // closes the frame, since a level output is never edited there.
    auto* offerta = c<QComboBox>(w, "Combo2");
    const int serranda = offerta->findText(QStringLiteral("Serranda"));
    ASSERT_GE(serranda, 0);
    testsupport::scegliConFrecce(offerta, serranda);
    ASSERT_EQ(g->uscite().size(), 4u);
    ASSERT_TRUE(g->uscite()[3].livello);
    const climate::MarcatoriRiga livello = g->marcatori(4);
    EXPECT_TRUE(livello.banda.isEmpty());
    EXPECT_EQ(livello.barra.left(), std::min(g->xLinea(4, 1), g->xLinea(4, 2)));
    EXPECT_EQ(livello.barra.right(), std::max(g->xLinea(4, 1), g->xLinea(4, 2)));
    QTest::mouseClick(g, Qt::LeftButton, {}, inPixel(livello.nome.left() + 60, livello.nome.center().y()));
    EXPECT_EQ(g->selezionata(), 0);
    EXPECT_FALSE(frame3->isVisible());
    EXPECT_FALSE(c(w, "Label6(4)")->isVisible());
    QTest::mouseClick(g, Qt::LeftButton, {}, inPixel(banda.center().x(), banda.center().y()));
    EXPECT_EQ(g->selezionata(), 1);
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/clima_grafico.png");
    EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
}

TEST_F(ClimaGrafico, TheUnitListDrivesTheDeltasAndTheValuesShown) {
    climate::Z_CLIMA* w = apriFunzione();
    ASSERT_NE(w, nullptr);
    // Loaded with a room temperature sensor: its unit, chosen for the whole window.
    auto* unita = c<QComboBox>(w, "Combo7");
    EXPECT_EQ(unita->currentText(), "C°amb");
    EXPECT_EQ(c<QLineEdit>(w, "Text6(0)")->text(), "20  C°amb");
    EXPECT_EQ(c<QLabel>(w, "Label11")->text(), "Non pervenuto");  // no set point received

    auto* utilizzatori = c<QListWidget>(w, "LISTA_UTILIZZATORI");
    QTest::mouseClick(utilizzatori->viewport(), Qt::LeftButton, {}, utilizzatori->visualItemRect(utilizzatori->item(0)).center());
    auto* deltaOff = c<QLabel>(w, "Label14(3)");
    auto* deltaOn = c<QLabel>(w, "Label14(4)");
    // OFF 140 and ON 160 fall back to the last steps below them: deltas 1 and 4.
    const struct {
        const char* voce;
        const char* off;
        const char* on;
        const char* test;
    } casi[] = {{"C°amb", "0.25", "1", "20  C°amb"},
                {"Valore del Byte", "1", "4", "129  U"},
                {"%", "0.41", "1.65", "49.68  %"},
                {"W a 380 v", "43", "172", "5160  W a 380V"},
                {"% Hum Rel", "0.73", "2.92", "56.78218  % Hum Rel"}};
    for (const auto& u : casi) {
        scegliUnita(w, u.voce);
        EXPECT_EQ(deltaOff->text(), u.off) << u.voce;
        EXPECT_EQ(deltaOn->text(), u.on) << u.voce;
        EXPECT_EQ(c<QLineEdit>(w, "Text6(1)")->text(), u.test) << u.voce;
    }
    // A text typed that is none of the eight changes nothing.
    unita->setEditText(QStringLiteral("Kelvin"));
    w->Combo7_Click();
    EXPECT_EQ(deltaOn->text(), "2.92");

    // The whole curve: OFF goes to the end of the left arm's stretch at 9, delta -16; the
    // percentage shows it rounded down, not towards 0.
    scegliUnita(w, "%");
    QTest::mouseClick(c<QRadioButton>(w, "Option1(0)"), Qt::LeftButton);
    EXPECT_EQ(c<QLineEdit>(w, "Text44")->text(), "9");
    EXPECT_EQ(deltaOff->text(), "-6.63");
}

TEST_F(ClimaGrafico, TheRulerReadsAboveTheSetPointAndThePointerOverTheGraphHidesIt) {
    climate::Z_CLIMA* w = apriFunzione();
    ASSERT_NE(w, nullptr);
    climate::GraficoCurva* g = w->grafico();
    auto* righello = c<QLabel>(w, "Label23");
    auto* valore = c<QLabel>(w, "Label24");

    // No set point known yet: the mark follows, the value is empty.
    muovi(righello, 6634, 200);
    EXPECT_TRUE(valore->isVisible());
    EXPECT_EQ(valore->text(), "");
    ASSERT_TRUE(g->xRighello().has_value());
    EXPECT_EQ(*g->xRighello(), 6734);

    // The setting point sends 129 (the monitor follows it even while off); zoom 2 at the opening.
    w->CONTROLLI(QStringLiteral("(00800B10281]"), QString());
    const struct {
        const char* voce;
        double x;
        const char* testo;
        bool grigio;
    } casi[] = {{"C°amb", 6634, "20 C°", false},
                {"C°est", 6634, "41 C°", false},
                {"Valore del Byte", 6634, "131 U", false},
                {"W a 220 v", 6634, "3050 W a 220V", false},
                {"% Hum Rel", 6634, "57.3 %", false},
                {"% Hum Rel", 9300, "95.3 %", true}};
    for (const auto& r : casi) {
        scegliUnita(w, r.voce);
        muovi(righello, r.x, 200);
        EXPECT_EQ(valore->text(), QString::fromUtf8(r.testo)) << r.voce;
        EXPECT_EQ(valore->styleSheet().contains(QStringLiteral("808080")), r.grigio) << r.voce;
        EXPECT_EQ(valore->geometry().left(), platform::tw(r.x + 100 - 240)) << r.voce;
    }
    // Down on the graph: mark and value go.
    muovi(g, 6634, 3000);
    EXPECT_FALSE(valore->isVisible());
    EXPECT_FALSE(g->xRighello().has_value());
}

TEST_F(ClimaGrafico, TheCursorValueFollowsThePointerInTheUnitOnlyWhileTheMonitorIsOn) {
    climate::Z_CLIMA* w = apriFunzione();
    ASSERT_NE(w, nullptr);
    climate::GraficoCurva* g = w->grafico();
    auto* cursore = c<QLabel>(w, "Label16");
    muovi(g, 3000, 2000);
    EXPECT_FALSE(cursore->isVisible()) << "monitor off";

    buslink::PORTA_BUS = 5;  // a port chosen: the monitor switches on without asking for one
    QTest::mouseClick(c<QLabel>(w, "LabelMon"), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    const struct {
        const char* voce;
        double y;
        const char* valore;
    } casi[] = {{"C°amb", 2000, "32"},   {"C°amb", 984, "50"},     {"C°amb", 4380, "-10"},
                {"Valore del Byte", 2000, "179"}, {"% Hum Rel", 2000, "93"}, {"C°ind", 2000, "130"}};
    for (const auto& k : casi) {
        scegliUnita(w, k.voce);
        muovi(g, 3000, k.y);
        EXPECT_TRUE(cursore->isVisible()) << k.voce;
        EXPECT_EQ(cursore->text(), k.valore) << k.voce << " y " << k.y;
    }
    QTest::mouseClick(c<QLabel>(w, "LabelMon"), Qt::LeftButton);
    muovi(g, 3000, 2000);
    EXPECT_FALSE(cursore->isVisible());
}

TEST_F(ClimaGrafico, TheFocusLeavesAPickedListTheCommandsAreListedAndTheFunctionListWidensWhileOpen) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    // The command points, listed but not for choosing.
    auto* comandi = c<QComboBox>(w, "Combo_COMANDI");
    EXPECT_FALSE(comandi->isEnabled());
    EXPECT_GE(comandi->findText(QStringLiteral("Sonda soggiorno"), Qt::MatchContains), 0);

    // Opened with the keyboard: wide while dropped down, narrow again once a function is taken.
    auto* pid = c<QComboBox>(w, "Combo_PID");
    const int stretta = pid->width();
    EXPECT_EQ(stretta, platform::tw(1116));
    pid->setFocus();
    QTest::keyClick(pid, Qt::Key_F4);
    QTRY_VERIFY_WITH_TIMEOUT(pid->view()->isVisible(), 5000);
    EXPECT_EQ(pid->width(), platform::tw(9000));
    EXPECT_GT(c(w, "Frame4")->width(), pid->width());
    QTest::keyClick(pid->view(), Qt::Key_Down);
    QTest::keyClick(pid->view(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!pid->view()->isVisible(), 5000);
    EXPECT_EQ(pid->width(), stretta);
    EXPECT_EQ(c(w, "Frame4")->width(), platform::tw(1212));
    ASSERT_TRUE(c(w, "Frame21")->isVisible());

    // A list used with the keys gives the focus up to the parking box shortly after.
    auto* parcheggio = c<QLineEdit>(w, "Textfocus");
    auto* timer = w->findChild<QTimer*>(QStringLiteral("Timer_focus"));
    ASSERT_NE(timer, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);  // the function's loading has parked it
    EXPECT_EQ(w->focusWidget(), parcheggio);
    auto* misuratori = c<QComboBox>(w, "Combo_misuratori");
    misuratori->setFocus();
    platform::waitMs(300);
    EXPECT_EQ(w->focusWidget(), misuratori) << "no timer left running";
    QTest::keyClick(misuratori, Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(w->focusWidget(), parcheggio, 5000);
    EXPECT_FALSE(w->rect().intersects(parcheggio->geometry())) << "it lies outside the window's visible area";
}

TEST_F(ClimaGrafico, TheReminderPopupsAreLargeAndTheSavesOkLarger) {
    climate::Z_CLIMA* w = apriFunzione();
    ASSERT_NE(w, nullptr);
    buslink::PORTA_BUS = 5;
    QTest::mouseClick(c<QLabel>(w, "LabelMon"), Qt::LeftButton);
    ASSERT_TRUE(w->monitorAcceso());
    // A measured value before any set point: the reminder.
    w->CONTROLLI(QStringLiteral("(00800B10185]"), QString());
    shell::HELP* popup = Loaded<shell::HELP>();
    ASSERT_NE(popup, nullptr);
    auto* testo = popup->control<QLabel>(QStringLiteral("Label1"));
    EXPECT_TRUE(testo->text().startsWith(QStringLiteral("Il monitor non ha ancora ricevuto")));
    EXPECT_EQ(testo->font().pointSizeF(), 15);

    QTRY_VERIFY_WITH_TIMEOUT(Loaded<shell::HELP>() == nullptr, 5000);  // it closes by itself
    QTest::mouseClick(c<QLabel>(w, "Image7"), Qt::LeftButton);
    popup = Loaded<shell::HELP>();
    ASSERT_NE(popup, nullptr);
    testo = popup->control<QLabel>(QStringLiteral("Label1"));
    EXPECT_TRUE(testo->text().endsWith(QStringLiteral("OK !")));
    EXPECT_EQ(testo->font().pointSizeF(), 30);
}

} // namespace
