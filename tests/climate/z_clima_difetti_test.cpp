// The climate window on a project the link editor's tests also use, driven with clicks and keys:
// the threshold search after the season switch, activator rows in another letter case, the whole
// delete of a function never saved, a save after the module editor deleted a module, a function
// whose rows spell its module in small letters, the link editor's list of commanders left as it
// was, the curve stored as the sliders show it, pasted event values and a time shown again.

#include "../linkeditor/window_fixture.h"

#include "climate/curve_graph.h"
#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "links/output_commanders.h"
#include "moduleeditor/replace_delete.h"
#include "shell/help.h"
#include "store/module_buffer.h"
#include "store/texts_extra.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <utility>

using platform::Loaded;

namespace {

using editortest::kIngressi;
using editortest::kRele;
using editortest::kReleNuovo;

const QString kPid = QStringLiteral("00A175");  // the module of the calculation points

class ClimaDifetti : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Transaction([this] {
            project.module(kPid, QStringLiteral("Clima"));
            project.point({kPid, "35", "CALCOLO_PID", "Clima sala"});
            project.point({kPid, "37", "CALCOLO_PID", "Clima notte"});
        });
        dialoghi.clear();
    }

    // PID 35 saved with the sensor 0A0111/3 (a byte: deltas read as they are) and the switch
    // 0A0111/4, summer linear and winter linear inverse, GAIN 11, SHIFT 128, and `uscite`.
    void salvaFunzione(const links::ListaTesti& uscite = {}) {
        climate::SalvataggioPid s;
        s.funzione = {kPid, 35, project.pointId(kPid + "/35"), QStringLiteral("Clima sala")};
        s.lettura = project.pointId(kIngressi + "/3").toInt();
        s.impostazione = project.pointId(kIngressi + "/4").toInt();
        s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
        s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
        s.uscite = uscite;
        if (s.uscite(0, 0).isEmpty()) s.uscite.set(0, 0, QStringLiteral("0"));
        ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);
    }
    // Output entry `u` on point 9 (output 1) of `modulo`, with its levels and mode string.
    void uscita(links::ListaTesti& l, int u, const QString& modulo, const char* nome, const char* on, const char* off,
                const char* modo = "000000001") {
        l.set(u, 1, project.pointId(modulo + "/9"));
        l.set(u, 2, QString::fromLatin1(nome));
        l.set(u, 3, modulo + QStringLiteral("/1"));
        l.set(u, 4, QStringLiteral("1"));
        l.set(u, 5, QString::fromLatin1(on));
        l.set(u, 6, QString::fromLatin1(off));
        l.set(u, 7, QString::fromLatin1(modo));
        l.set(u, 8, QStringLiteral("00000000"));
        for (int c = 10; c <= 15; ++c) l.set(u, c, QStringLiteral("0"));
        l.set(u, 16, QStringLiteral("00000000"));
        l.set(u, 17, QStringLiteral("001"));
        l.set(u, 18, QStringLiteral("251"));
        l.set(u, 19, QStringLiteral("9"));
        l.set(u, 21, QStringLiteral("251"));
        l.set(0, 0, QString::number(u));
    }

    climate::Z_CLIMA* apriClima() {
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        climate::Z_CLIMA* w = Loaded<climate::Z_CLIMA>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    template <class W>
    static W* c(climate::Z_CLIMA* w, const QString& nome) {
        W* x = w->control<W>(nome);
        EXPECT_NE(x, nullptr) << nome.toStdString();
        return x;
    }
    // Chooses the function named `nome` with the arrow keys, from no entry chosen.
    static void scegliFunzione(climate::Z_CLIMA* w, const char* nome) {
        auto* pid = c<QComboBox>(w, QStringLiteral("Combo_PID"));
        const int voce = pid->findText(QString::fromLatin1(nome));
        ASSERT_GE(voce, 0) << nome;
        pid->setCurrentIndex(-1);
        pid->setFocus();
        while (pid->currentIndex() < voce) QTest::keyClick(pid, Qt::Key_Down);
    }
    static void clicRiga(QListWidget* l, int riga, bool doppio = false) {
        ASSERT_LT(riga, l->count());
        const QPoint p = l->visualItemRect(l->item(riga)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        if (doppio) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    }
    // Pastes `testo` over the box's whole text through its context menu, as a right click does.
    static void incolla(QLineEdit* box, const QString& testo) {
        QGuiApplication::clipboard()->setText(testo);
        box->setFocus();
        box->selectAll();
        const QPoint p(5, 5);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, box->mapToGlobal(p));
        QCoreApplication::sendEvent(box, &e);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* incolla = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) incolla = a;
        ASSERT_NE(incolla, nullptr);
        ASSERT_TRUE(incolla->isEnabled());
        incolla->trigger();
        menu->close();
    }
};

// The season switch keeps the mode code of the summer set for the threshold search: winter's
// curve falls, the search's arm is the left one, and ON 140 sits at delta -2 with value 143.
// The + of ON and a preset go on from there.
TEST_F(ClimaDifetti, AfterTheSeasonSwitchAnOutputsCrossingsAreSearchedWithTheSummerModeCode) {
    links::ListaTesti u;
    uscita(u, 1, kRele, "Luce sala", "140", "128");
    salvaFunzione(u);
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    scegliFunzione(w, "Clima sala");
    EXPECT_EQ(c<QComboBox>(w, QStringLiteral("Combo7"))->currentText(), "Valore del Byte");
    auto* utilizzatori = c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"));
    clicRiga(utilizzatori, 0);
    auto* deltaOn = c<QLabel>(w, QStringLiteral("Label14(4)"));
    EXPECT_EQ(deltaOn->text(), "1");  // summer: the last level below 140, 135 at delta 1

    QTest::mouseClick(c<QPushButton>(w, QStringLiteral("Command3")), Qt::LeftButton);
    ASSERT_TRUE(w->stagioneInverno());
    EXPECT_EQ(c<QComboBox>(w, QStringLiteral("Combo1"))->currentIndex(), 3);  // the winter curve is shown
    EXPECT_EQ(w->grafico()->uscite().at(0).soglie.indiceOn, 253);
    EXPECT_EQ(deltaOn->text(), "-2");
    EXPECT_TRUE(c<QLabel>(w, QStringLiteral("Label7(1)"))->text().startsWith(QStringLiteral("Valore = 143\r\n")))
        << c<QLabel>(w, QStringLiteral("Label7(1)"))->text().toStdString();
    const QString foto = QStringLiteral(QT_TESTCASE_BUILDDIR "/clima_inverno.png");
    EXPECT_TRUE(w->grab().save(foto)) << foto.toStdString();

    // ON + goes to the next level of the falling curve to the left, 150 at delta -3.
    auto* on = c<QLineEdit>(w, QStringLiteral("Text5"));
    EXPECT_EQ(on->text(), "140");
    QTest::mouseClick(c<QPushButton>(w, QStringLiteral("Command1(2)")), Qt::LeftButton);
    EXPECT_EQ(on->text(), "150");
    EXPECT_EQ(deltaOn->text(), "-3");
    // "All'equilibrio" puts OFF and ON on delta 0, where the winter curve is 128.
    QTest::mouseClick(c<QRadioButton>(w, QStringLiteral("Option1(2)")), Qt::LeftButton);
    EXPECT_EQ(on->text(), "128");
    EXPECT_EQ(c<QLineEdit>(w, QStringLiteral("Text44"))->text(), "128");
    EXPECT_EQ(deltaOn->text(), "0");
}

// Rows into the enabling flag spelt "0a0111"-style by a merge are read as activators; the save
// replaces exactly those rows, and a removed one goes alone.
TEST_F(ClimaDifetti, ActivatorRowsSpeltInAnotherLetterCaseAreRewrittenAndRemovedAsTheyWereRead) {
    salvaFunzione();
    for (const char* tx : {"0A0111/1", "0A0111/2"})
        insertLink({{"ID", QString::number(100 + tx[7] - '0')},
                    {"identificativoRX", QStringLiteral("00a175/23")},
                    {"OUT_RX", QStringLiteral("23")},
                    {"identificativoTX", QString::fromLatin1(tx)},
                    {"IN_TX", QString::fromLatin1(tx).mid(7)},
                    {"opzione", QStringLiteral("P")},
                    {"modo_", QStringLiteral("000000001")},
                    {"Solo_se", QStringLiteral("00000000")},
                    {"giorno", QStringLiteral("000")},
                    {"settimana", QStringLiteral("00000000")}});
    const QString nelFlag =
        QStringLiteral("Select identificativoTX From associazioni WHERE identificativoRX = '00A175/23' COLLATE NOCASE Order by ID");
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    scegliFunzione(w, "Clima sala");
    auto* estate = c<QListWidget>(w, QStringLiteral("LISTA_ATTIVATORI(0)"));
    ASSERT_EQ(estate->count(), 2);
    QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
    EXPECT_TRUE(dialoghi.messages().isEmpty());
    EXPECT_EQ(rows(nelFlag), (QStringList{"0A0111/1", "0A0111/2"}));

    scegliFunzione(w, "Clima sala");
    ASSERT_EQ(estate->count(), 2);
    dialoghi.answerNext(platform::vbYes);
    clicRiga(estate, 0, true);
    EXPECT_EQ(rows(nelFlag), QStringList{"0A0111/2"});
}

// A function that was never saved shows no activators: deleting it whole leaves the rows the
// link editor made into its flag, which the window never listed.
TEST_F(ClimaDifetti, TheWholeDeleteOfAFunctionNeverSavedLeavesTheRowsIntoItsFlag) {
    const int pulsante = project.link(kPid + "/17", kIngressi + "/1", QStringLiteral("000000001"));
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    scegliFunzione(w, "Clima notte");
    ASSERT_TRUE(c<QFrame>(w, QStringLiteral("Frame21"))->isVisible());
    EXPECT_EQ(c<QListWidget>(w, QStringLiteral("LISTA_ATTIVATORI(0)"))->count(), 0);
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseDClick(c<QLabel>(w, QStringLiteral("Label8")), Qt::LeftButton);
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("Select ID, identificativoTX From associazioni")),
              QStringList{QString::number(pulsante) + "|0A0111/1"});
}

// The module editor deletes the function's module, an output's, or an activator's of either
// season while the window shows the function: the save writes nothing, says why, and the
// function list is read again; the function chosen again lists what is left and saves it.
TEST_F(ClimaDifetti, ASaveAfterTheModuleEditorDeletedAModuleOfTheFunctionWritesNothing) {
    const QString kPulsanti = QStringLiteral("00F114");
    const QString kPulsantiNotte = QStringLiteral("00F214");
    const struct {
        const char* caso;
        QString modulo;
        int funzioni;  // entries of the function list afterwards
    } casi[] = {{"the function's module", kPid, 1},
                {"an output's module", kRele, 2},
                {"a summer activator's module", kPulsanti, 2},
                {"a winter activator's module", kPulsantiNotte, 2}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        TearDown();
        SetUp();
        project.module(kPulsanti, QStringLiteral("Pulsanti"));
        project.point({kPulsanti, "1", "INPUT", "Estate", "P"});
        project.module(kPulsantiNotte, QStringLiteral("Pulsanti notte"));
        project.point({kPulsantiNotte, "1", "INPUT", "Notte", "P"});
        links::ListaTesti u;
        uscita(u, 1, kRele, "Luce sala", "150", "128");
        uscita(u, 2, kReleNuovo, "Luce cucina", "160", "128");
        salvaFunzione(u);
        // Made in the link editor: summer 00F114/1 into flag 23, winter 00F214/1 into flag 24.
        int id = 100;
        for (const auto& [tx, flag] : {std::pair{kPulsanti, 23}, std::pair{kPulsantiNotte, 24}})
            insertLink({{"ID", QString::number(++id)},
                        {"identificativoRX", kPid + QLatin1Char('/') + QString::number(flag)},
                        {"OUT_RX", QString::number(flag)},
                        {"identificativoTX", tx + QStringLiteral("/1")},
                        {"IN_TX", QStringLiteral("1")},
                        {"opzione", QStringLiteral("P")},
                        {"modo_", QStringLiteral("000000001")},
                        {"on_", QStringLiteral("1")},
                        {"off_", QStringLiteral("0")},
                        {"Solo_se", QStringLiteral("00000000")},
                        {"giorno", QStringLiteral("000")},
                        {"settimana", QStringLiteral("00000000")}});
        climate::Z_CLIMA* w = apriClima();
        ASSERT_NE(w, nullptr);
        scegliFunzione(w, "Clima sala");
        auto* utilizzatori = c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"));
        auto* estate = c<QListWidget>(w, QStringLiteral("LISTA_ATTIVATORI(0)"));
        auto* inverno = c<QListWidget>(w, QStringLiteral("LISTA_ATTIVATORI(1)"));
        ASSERT_EQ(utilizzatori->count(), 2);
        ASSERT_EQ(estate->count(), 1);
        ASSERT_EQ(inverno->count(), 1);

        store::MODULO_CORRENTE = k.modulo;
        ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(store::MODULO_CORRENTE));
        const QStringList prima = links();
        const QString delModulo = QStringLiteral("Select ID From associazioni WHERE substr(identificativoRX,1,6) = ? "
                                                 "COLLATE NOCASE OR substr(identificativoTX,1,6) = ? COLLATE NOCASE");
        shell::MESSAGGIO_POPUP.clear();
        QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
        ASSERT_EQ(dialoghi.messages().size(), 1);
        EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_PID_MODULO_CANCELLATO));
        EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), "OK !");
        EXPECT_EQ(links(), prima);
        EXPECT_TRUE(rows(delModulo, {k.modulo, k.modulo}).isEmpty());
        EXPECT_FALSE(c<QFrame>(w, QStringLiteral("Frame21"))->isVisible());
        EXPECT_EQ(c<QComboBox>(w, QStringLiteral("Combo_PID"))->count(), k.funzioni);

        if (k.funzioni == 2) {
            // Chosen again, the function lists what the delete left and saves it.
            scegliFunzione(w, "Clima sala");
            EXPECT_EQ(utilizzatori->count(), k.modulo == kRele ? 1 : 2);
            EXPECT_EQ(estate->count(), k.modulo == kPulsanti ? 0 : 1);
            EXPECT_EQ(inverno->count(), k.modulo == kPulsantiNotte ? 0 : 1);
            QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
            EXPECT_EQ(dialoghi.messages().size(), 1);
            EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), "OK !");
            EXPECT_TRUE(rows(delModulo, {k.modulo, k.modulo}).isEmpty());
        }
        w->Unload();
        testsupport::processEvents();
    }
}

// A merge copies the function's rows with its module spelt "00a175" while its point stays
// "00A175": choosing the function shows its points, output and activator all the same, and the
// save (points picked again as an installer might) or the whole delete replaces or removes every
// one of its rows, nothing left beside them, the module marked for programming.
TEST_F(ClimaDifetti, AFunctionWhoseRowsSpellItsModuleInSmallLettersLoadsWholeAndIsReplacedWhole) {
    const struct {
        const char* caso;
        bool cancella;  // the whole delete instead of the save
        int righe, uscite, attivatori;  // rows into the point, sent by the event, into flag 23
    } casi[] = {{"an unchanged save", false, 4, 1, 1}, {"the whole delete", true, 0, 0, 0}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        TearDown();
        SetUp();
        links::ListaTesti u;
        uscita(u, 1, kRele, "Luce sala", "150", "128");
        salvaFunzione(u);
        insertLink({{"ID", QStringLiteral("101")},
                    {"identificativoRX", kPid + QStringLiteral("/23")},
                    {"OUT_RX", QStringLiteral("23")},
                    {"identificativoTX", kIngressi + QStringLiteral("/1")},
                    {"IN_TX", QStringLiteral("1")},
                    {"opzione", QStringLiteral("P")},
                    {"modo_", QStringLiteral("000000001")},
                    {"Solo_se", QStringLiteral("00000000")},
                    {"giorno", QStringLiteral("000")},
                    {"settimana", QStringLiteral("00000000")}});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET identificativoRX = replace(identificativoRX, ?, ?), "
                                                  "identificativoTX = replace(identificativoTX, ?, ?), PROG = ''"),
                                   {kPid, kPid.toLower(), kPid, kPid.toLower()});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        ASSERT_EQ(rows(QStringLiteral("Select ID From associazioni WHERE identificativoRX = '00a175/35'")).size(), 4);

        climate::Z_CLIMA* w = apriClima();
        ASSERT_NE(w, nullptr);
        scegliFunzione(w, "Clima sala");
        auto* misuratori = c<QComboBox>(w, QStringLiteral("Combo_misuratori"));
        auto* impostatori = c<QComboBox>(w, QStringLiteral("Combo_impostatori"));
        const int sonda = project.pointId(kIngressi + "/3").toInt();
        const int bistabile = project.pointId(kIngressi + "/4").toInt();
        EXPECT_EQ(misuratori->currentData().toInt(), sonda);
        EXPECT_EQ(impostatori->currentData().toInt(), bistabile);
        EXPECT_EQ(c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"))->count(), 1);
        EXPECT_EQ(c<QListWidget>(w, QStringLiteral("LISTA_ATTIVATORI(0)"))->count(), 1);

        if (k.cancella) {
            dialoghi.answerNext(platform::vbYes);
            QTest::mouseDClick(c<QLabel>(w, QStringLiteral("Label8")), Qt::LeftButton);
        } else {
            testsupport::scegliConFrecce(misuratori, misuratori->findData(sonda));
            testsupport::scegliConFrecce(impostatori, impostatori->findData(bistabile));
            QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
            EXPECT_TRUE(dialoghi.messages().isEmpty());
        }
        EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni WHERE identificativoRX = '00A175/35' COLLATE NOCASE")).size(),
                  k.righe);
        EXPECT_EQ(rows(QStringLiteral("Select identificativoRX From associazioni WHERE identificativoTX = '00A175/159' "
                                      "COLLATE NOCASE")),
                  k.uscite ? QStringList{kRele + "/1"} : QStringList{});
        EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni WHERE identificativoRX = '00A175/23' COLLATE NOCASE")).size(),
                  k.attivatori);
        EXPECT_EQ(rows(QStringLiteral("Select count(*) From associazioni")), QStringList{QString::number(k.righe + k.uscite + k.attivatori)});
        EXPECT_EQ(rows(QStringLiteral("Select Modificato From attive WHERE Codice = ?"), {kPid}), QStringList{"Pg"});
        w->Unload();
        testsupport::processEvents();
    }
}

// The link editor lists what drives "Luce sala"; choosing a function in the climate window reads
// the rows into the function's point, and the editor's click on the listed push-button still
// goes to the push-button, not to the function's sensor.
TEST_F(ClimaDifetti, ChoosingAFunctionLeavesTheLinkEditorsListOfCommandersAsItWas) {
    project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
    salvaFunzione();
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    linkeditor::Form9* f = apri();
    ASSERT_NE(f, nullptr);
    utentePunto(f, kRele + "/9");
    ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);

    scegliFunzione(w, "Clima sala");
    ASSERT_EQ(c<QComboBox>(w, QStringLiteral("Combo_misuratori"))->currentText(), "Sonda luce");

    clic(f, "LISTA_COMANDANTI", 0);
    EXPECT_EQ(f->control<QLabel>(QStringLiteral("Label26(0)"))->text(), kIngressi + "/1");
    EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(), comando(kIngressi + "/1"));
}

// SHIFT and GAIN stored as no slider step (empty, or between two steps) are stored as the
// sliders show them, for the season shown.
TEST_F(ClimaDifetti, TheSaveStoresTheCurveAsTheSlidersShowIt) {
    const struct {
        bool inverno;
        const char* shift;
        const char* gain;
        int slider4;
        int slider2;
        const char* salvato;  // vspe|vpart of the season's two rows
    } casi[] = {{false, "", "11", 32, 11, "128|11"},    {false, "130", "11", 32, 11, "128|11"},
                {false, "134", "", 34, 11, "136|11"},   {true, "", "11", 32, 11, "128|11"},
                {true, "130", "12.5", 32, 12, "128|12"}};
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.inverno ? "winter " : "summer ") + k.shift + "/" + k.gain);
        TearDown();
        SetUp();
        salvaFunzione();
        const QString stagione = k.inverno ? QStringLiteral("'000000000000000000000001'") : QStringLiteral("'000000000000000000000010', '00000000'");
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET vspe = ?, vpart = ? WHERE Solo_se IN (%1)").arg(stagione),
                                   {QString::fromLatin1(k.shift), QString::fromLatin1(k.gain)});
        climate::Z_CLIMA* w = apriClima();
        ASSERT_NE(w, nullptr);
        scegliFunzione(w, "Clima sala");
        if (k.inverno) QTest::mouseClick(c<QPushButton>(w, QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_EQ(c<QSlider>(w, QStringLiteral("Slider4"))->value(), k.slider4);
        EXPECT_EQ(c<QSlider>(w, QStringLiteral("Slider2"))->value(), k.slider2);
        QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
        EXPECT_TRUE(dialoghi.messages().isEmpty());
        EXPECT_EQ(rows(QStringLiteral("Select vspe, vpart From associazioni WHERE Solo_se IN (%1) Order by ID").arg(stagione)),
                  (QStringList{QString::fromLatin1(k.salvato), QString::fromLatin1(k.salvato)}));
        w->Unload();
        testsupport::processEvents();
    }
}

// A paste into an event value box is judged as in the time boxes: a text with other than digits
// is refused with a message and the box gets its text back; digits are taken.
TEST_F(ClimaDifetti, APasteIntoAnEventValueBoxIsRefusedUnlessItIsDigits) {
    links::ListaTesti u;
    uscita(u, 1, kReleNuovo, "Luce cucina", "150", "128", "000110001");
    u.set(1, 18, QStringLiteral("200"));
    u.set(1, 20, QStringLiteral("N"));
    salvaFunzione(u);
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    scegliFunzione(w, "Clima sala");
    auto* onEvento = c<QLineEdit>(w, QStringLiteral("Text33(1)"));
    ASSERT_TRUE(onEvento->isVisible());
    ASSERT_EQ(onEvento->text(), "200");

    incolla(onEvento, QStringLiteral("200x"));
    EXPECT_EQ(onEvento->text(), "200");
    ASSERT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(dialoghi.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_NOME_NON_AMMESSO));
    QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
    const QString valori = QStringLiteral("Select modo_col, vacc From associazioni WHERE IN_TX = '159'");
    EXPECT_EQ(rows(valori), QStringList{"200|9"});

    scegliFunzione(w, "Clima sala");
    dialoghi.clear();
    incolla(c<QLineEdit>(w, QStringLiteral("Text22(1)")), QStringLiteral("30"));
    EXPECT_TRUE(dialoghi.messages().isEmpty());
    QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
    EXPECT_EQ(rows(valori), QStringList{"200|30"});
}

// A stored time of a newer module's output that its four boxes cannot spell exactly (1/44) stays
// as stored when a box is typed into and brought back to what it showed; a real change is coded.
TEST_F(ClimaDifetti, ATimeBroughtBackToWhatItShowedKeepsItsStoredPair) {
    links::ListaTesti u;
    uscita(u, 1, kReleNuovo, "Luce cucina", "150", "128");
    u.set(1, 10, QStringLiteral("1"));
    u.set(1, 11, QStringLiteral("44"));
    u.set(1, 12, QStringLiteral("1"));
    u.set(1, 13, QStringLiteral("44"));
    u.set(1, 20, QStringLiteral("N"));
    salvaFunzione(u);
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    scegliFunzione(w, "Clima sala");
    clicRiga(c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI")), 0);
    ASSERT_TRUE(c<QFrame>(w, QStringLiteral("Frame3"))->isVisible());

    auto* ore = c<QLineEdit>(w, QStringLiteral("Text1(0)"));
    const QString mostrato = ore->text();
    ore->setFocus();
    ore->end(false);
    QTest::keyClick(ore, Qt::Key_5);
    QTest::keyClick(ore, Qt::Key_Backspace);
    EXPECT_EQ(ore->text(), mostrato);
    // Row 1 gets a real change: one more minute.
    auto* minuti = c<QLineEdit>(w, QStringLiteral("Text2(1)"));
    const int piuUno = minuti->text().toInt() + 1;
    minuti->setFocus();
    minuti->selectAll();
    QTest::keyClicks(minuti, QString::number(piuUno));
    QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
    const QStringList tempi =
        rows(QStringLiteral("Select tempo_on1, tempo_on2, tempo_off1, tempo_off2 From associazioni WHERE IN_TX = '159'"));
    ASSERT_EQ(tempi.size(), 1);
    EXPECT_TRUE(tempi[0].startsWith(QStringLiteral("1|44|"))) << tempi[0].toStdString();
    EXPECT_FALSE(tempi[0].endsWith(QStringLiteral("|1|44"))) << tempi[0].toStdString();
}

// The link editor makes, from "Clima sala" (its event 00A175/159), a comparator into "Luce sala"
// with "Soglia luce" as level setter and a plain link into "Luce cucina". The climate window then
// saves the function, never saved before, and saves it again once chosen anew: each time "OK !",
// the comparator's two rows as they were, the plain link listed as the function's output and
// stored with every column as the link editor made it. Changed meanwhile elsewhere, the plain
// link is not overwritten: the save writes nothing and says so. The whole delete takes the plain
// link and leaves the comparator whole.
TEST_F(ClimaDifetti, TheLinksTheLinkEditorMadeFromTheFunctionsPointStayWholeThroughItsSaves) {
    project.point({kIngressi, "5", "INPUT", "Soglia luce", "A"});
    // As the module editor stores a calculation point: the link editor offers it as a command.
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET tipologia = 'CALCOLO', campo = '43' WHERE ID = ?"),
                               {project.pointId(kPid + "/35")});
    // The climate window open beside the link editor, no function chosen.
    climate::Z_CLIMA* w = apriClima();
    ASSERT_NE(w, nullptr);
    linkeditor::Form9* f = apri();
    ASSERT_NE(f, nullptr);
    comandoPunto(f, kPid + "/35");
    utentePunto(f, kRele + "/9");
    ASSERT_TRUE(viaComparatore(f));
    const int soglia = f->control<QComboBox>(QStringLiteral("Combo2"))->findData(project.pointId(kIngressi + "/5").toInt());
    ASSERT_GE(soglia, 0);
    scegli(f, "Combo2", soglia);
    salva(f);
    comandoPunto(f, kPid + "/35");
    utentePunto(f, kReleNuovo + "/9");
    primaVia(f);
    salva(f);
    ASSERT_TRUE(dialoghi.messages().isEmpty());
    ASSERT_EQ(rows(QStringLiteral("Select identificativoTX || ' > ' || identificativoRX From associazioni Order by ID")),
              (QStringList{"00A175/159 > 0B0211/1", "0A0111/5 > 0B0211/1", "00A175/159 > 0C0371/1"}));
    const QString comparatore = QStringLiteral("Select * From associazioni WHERE identificativoRX = '0B0211/1' Order by ID");
    const QString semplice = QStringLiteral(
        "Select identificativoTX, IN_TX, opzione, modo_, on_, off_, tempo_on1, tempo_on2, tempo_off1, tempo_off2, "
        "tempo_asp1, tempo_asp2, notee, Solo_se, minuto, ora, giorno, settimana, dato13, stgiu, stsu, tgiu, tsu, modo_col, "
        "vacc, vspe, vpart, NOME_VOCALE, num_wizard, opzione_wizard, selezione, SPEC_9, SPEC_10 "
        "From associazioni WHERE identificativoRX = '0C0371/1'");
    const QStringList righeComparatore = rows(comparatore);
    const QStringList righeSemplice = rows(semplice);
    ASSERT_EQ(righeSemplice.size(), 1);

    auto* misuratori = c<QComboBox>(w, QStringLiteral("Combo_misuratori"));
    auto* impostatori = c<QComboBox>(w, QStringLiteral("Combo_impostatori"));
    auto* utilizzatori = c<QListWidget>(w, QStringLiteral("LISTA_UTILIZZATORI"));
    const int sonda = project.pointId(kIngressi + "/3").toInt();
    const int bistabile = project.pointId(kIngressi + "/4").toInt();
    for (const char* giro : {"the first save", "saved again"}) {
        SCOPED_TRACE(giro);
        scegliFunzione(w, "Clima sala");
        EXPECT_EQ(utilizzatori->count(), 1);
        EXPECT_EQ(utilizzatori->count() > 0 ? utilizzatori->item(0)->text() : QString(), "Luce cucina");
        testsupport::scegliConFrecce(misuratori, misuratori->findData(sonda));
        testsupport::scegliConFrecce(impostatori, impostatori->findData(bistabile));
        shell::MESSAGGIO_POPUP.clear();
        QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
        EXPECT_TRUE(dialoghi.messages().isEmpty());
        EXPECT_EQ(shell::MESSAGGIO_POPUP.trimmed(), "OK !");
        EXPECT_EQ(rows(QStringLiteral("Select ID From associazioni WHERE identificativoRX = '00A175/35'")).size(), 4);
        EXPECT_EQ(rows(comparatore), righeComparatore);
        EXPECT_EQ(rows(semplice), righeSemplice);
    }

    scegliFunzione(w, "Clima sala");
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE associazioni SET stgiu = '7' WHERE identificativoRX = '0C0371/1'"));
    const QStringList cambiate = links();
    QTest::mouseClick(c<QLabel>(w, QStringLiteral("Image7")), Qt::LeftButton);
    EXPECT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(links(), cambiate);

    scegliFunzione(w, "Clima sala");
    dialoghi.clear();
    dialoghi.answerNext(platform::vbYes);
    QTest::mouseDClick(c<QLabel>(w, QStringLiteral("Label8")), Qt::LeftButton);
    EXPECT_EQ(dialoghi.messages().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("Select identificativoTX || ' > ' || identificativoRX From associazioni Order by ID")),
              (QStringList{"00A175/159 > 0B0211/1", "0A0111/5 > 0B0211/1"}));
    EXPECT_EQ(rows(comparatore), righeComparatore);
}

} // namespace
