// The module editor's panels and rules work on the type of the module the editor was loaded on.
// The link editor open beside it names another module as the current one when the installer
// picks one of its user points; whatever the editor does afterwards (its parameters and options,
// the values of an input, the interlock of an output, a card code, an output name cleared, a
// linked input's list, the variators panel), what it says and what its save then stores must be
// what the same road gives without that pick. Every road is
// driven as the installer drives it: the code typed at home, the link editor opened from its
// icon, the editor's icons and boxes clicked and typed into.

#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "store/merge_fixture.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using moduleeditor::MODULI;
using platform::Loaded;
using testsupport::Passi;

namespace {

const QString kDimmer = QStringLiteral("00C116");  // a dimmer module of the project
const QString kRele = QStringLiteral("00B111");    // a relay module of the project
const QString kLettoreCollegato = QStringLiteral("004C1A");  // a badge reader, new, whose input 1 is linked

class PanelsOwnType : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        platform::Database& db = store::DB_PROGETTO;
        mergetest::addModule(db, kRele, 1, 1, 16, QStringLiteral("Rele"));
        mergetest::addSettings(db, kRele, 1, QStringLiteral("Quadro"));
        mergetest::addModule(db, kDimmer, 2, 17, 16, QStringLiteral("Dimmer"));
        mergetest::addSettings(db, kDimmer, 2, QStringLiteral("Salotto"));
        // Input 1 of the badge reader the table makes already drives output 1 of the relay module.
        db.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, modo_) "
                                  "VALUES (1, '', ?, '1', ?, '1', 'A', '100000000')"),
                   {kRele + QStringLiteral("/1"), kLettoreCollegato + QStringLiteral("/1")});
        home->Form_Activate();
        dialogs.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }

    template <class W = QWidget>
    static W* in(QWidget* w, const QString& nome) {
        W* c = w ? w->findChild<W*>(nome) : nullptr;
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    // A click on a control the installer sees; on a check box or an option button, on its mark.
    static void clic(QWidget* w, const QString& nome) {
        QWidget* c = in(w, nome);
        if (!c) return;
        EXPECT_TRUE(c->isVisible()) << nome.toStdString() << " is not shown";
        if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
        else
            QTest::mouseClick(c, Qt::LeftButton);
    }
    static void scrivi(QWidget* w, const QString& nome, const QString& testo) {
        QWidget* c = in(w, nome);
        if (!c) return;
        EXPECT_TRUE(c->isVisible()) << nome.toStdString() << " is not shown";
        testsupport::typeText(c, testo);
    }
    // A name box emptied with the backspace key.
    static void cancella(QWidget* w, const QString& nome) {
        auto* box = in<QLineEdit>(w, nome);
        if (!box) return;
        box->setFocus();
        box->end(false);
        for (int i = 0; i < 40 && !box->text().isEmpty(); ++i) QTest::keyClick(box, Qt::Key_Backspace);
    }
    void typeModule(const QString& codice) { testsupport::typeModule(home, codice); }
    linkeditor::Form9* linkEditor() { return testsupport::linkEditorFromHome(home); }
    static void pickReceiver(linkeditor::Form9* f, const QString& codice) { testsupport::pickReceiver(f, codice); }
    // What the project holds of a module: its points and its settings, without row IDs.
    QStringList rowsOf(const QString& codice) const {
        QStringList r = testsupport::queryRows(casa,
                                               QStringLiteral("SELECT campo, tipologia, Ing, Usc, Spec, Proj, Ris, _and, reciproci, S1, S2, "
                                                              "S3, S4, S5, S6, nick, testo FROM nick WHERE codice = ? ORDER BY 0 + campo"),
                                               {codice});
        r << testsupport::queryRows(casa,
                                    QStringLiteral("SELECT SET1, SET2, SET3, SET4, SET5, SET6, SET7, SET8, MODO1, MODO2, SIC, MODO4, MODO5, "
                                                   "nome FROM attive WHERE Codice = ?"),
                                    {codice});
        return r;
    }
    QStringList column(const QString& codice, const char* colonna, int da, int a) const {
        return testsupport::queryRows(
            casa, QStringLiteral("SELECT %1 FROM nick WHERE codice = ? AND 0 + campo BETWEEN ? AND ? ORDER BY 0 + campo").arg(QLatin1String(colonna)),
            {codice, da, a});
    }
    QString setting(const QString& codice, const char* colonna) const {
        const QStringList r =
            testsupport::queryRows(casa, QStringLiteral("SELECT %1 FROM attive WHERE Codice = ?").arg(QLatin1String(colonna)), {codice});
        return r.value(0);
    }

    struct Strada {
        const char* nome;
        QString codice;  // the new module the editor is opened on, typed at home
        QString altro;   // the module whose user point the link editor picks beside it
        std::function<void(MODULI*)> prima;  // before the pick: the names
        std::function<void(MODULI*)> dopo;   // after it: the panels
        std::function<void()> atteso;        // what the save stored, either way
    };

    // Opens the editor on the road's module from the home entry panel, names it "Prova", takes the
    // road's first steps, opens the link editor and (with `scelta`) picks a user point of the
    // other module there, takes the road's other steps and saves. Gives back the stored rows and
    // the messages shown.
    QStringList percorri(const Strada& s, bool scelta) {
        Passi passi;
        passi.quando(testsupport::inMostra<MODULI>,
                     [&] {
                         MODULI* m = Loaded<MODULI>();
                         testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Prova"));
                         if (s.prima) s.prima(m);
                         linkeditor::Form9* f = linkEditor();
                         ASSERT_NE(f, nullptr);
                         if (scelta) {
                             pickReceiver(f, s.altro);
                             // The shared code and type name the other module, as any other
                             // opener's hand-over would leave them, while the editor works on.
                             store::MODULO_CORRENTE = s.altro;
                             store::TIPO_MODULO = s.altro.mid(4, 2);
                         }
                         if (s.dopo) s.dopo(m);
                         clic(m, QStringLiteral("Image1(1)"));
                     })
            .quando([] { return true; },
                    [&] {
                        testsupport::processEvents();
                        if (MODULI* m = Loaded<MODULI>()) {
                            QStringList detti;
                            for (const auto& d : dialogs.messages()) detti << d.prompt;
                            ADD_FAILURE() << "the editor's save was refused: " << detti.join(QLatin1Char('\n')).toStdString();
                            m->Unload();
                        }
                    });
        dialogs.clear();
        typeModule(s.codice);
        EXPECT_TRUE(platform::waitUntil(30000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();
        QStringList righe = rowsOf(s.codice);
        EXPECT_FALSE(righe.isEmpty()) << "nothing stored";
        for (const auto& d : dialogs.messages()) righe << QStringLiteral("message: ") + d.prompt;
        if (s.atteso) s.atteso();

        // The module goes, so that the road can be taken again on the same code; the link
        // editor goes and the home window comes back.
        if (auto* f = Loaded<linkeditor::Form9>()) f->Unload();
        testsupport::processEvents();
        for (const char* t : {"nick", "attive", "logiche_HW"})
            store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM %1 WHERE codice = ?").arg(QLatin1String(t)), {s.codice});
        home = platform::Load<shell::Form3>();
        home->show();
        home->Form_Activate();
        if (QWidget* pannello = home->findChild<QWidget*>(QStringLiteral("Frame5"))) pannello->hide();
        dialogs.clear();
        return righe;
    }

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
};

TEST_F(PanelsOwnType, ThePanelsAndTheSaveTakeTheEditorsOwnTypeWhateverTheLinkEditorPicks) {
    const Strada strade[] = {
        // The parameters' O.K. lays the kinds of the outputs out by the type.
        {"relay, parameters O.K. with a dimmer picked",
         QStringLiteral("004211"),
         kDimmer,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(4)"));
             clic(m, QStringLiteral("Label9"));
         },
         [&] {
             EXPECT_EQ(column(QStringLiteral("004211"), "tipologia", 9, 11), (QStringList{"RELE", "RELE", "RELEV"}));
         }},
        {"dimmer set to RGB with a relay picked",
         QStringLiteral("004416"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(4)"));
             clic(m, QStringLiteral("Option2"));
             clic(m, QStringLiteral("Label9"));
         },
         [&] {
             EXPECT_EQ(column(QStringLiteral("004416"), "tipologia", 9, 11), (QStringList{"RGB", "RGB", "RGB"}));
         }},
        // Input 5 of a relay module is output 5's variator: the output's name cleared takes the
        // variator away.
        {"relay, an output name cleared",
         QStringLiteral("004311"),
         kDimmer,
         [&](MODULI* m) {
             scrivi(m, QStringLiteral("Text1(5)"), QStringLiteral("Luce cinque"));
             auto* funzione = in<QComboBox>(m, QStringLiteral("Combo2(5)"));
             testsupport::scegliConFrecce(funzione, funzione->findText(store::TESTOL[65]));
             EXPECT_EQ(in<QLineEdit>(m, QStringLiteral("Text2(5)"))->text(), QStringLiteral("Variatore_Luce cinque"));
         },
         [&](MODULI* m) { cancella(m, QStringLiteral("Text1(5)")); },
         [&] {
             EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT nick, Ing FROM nick WHERE codice = '004311' AND campo = '5'")),
                       QStringList{"|P"});
             EXPECT_EQ(column(QStringLiteral("004311"), "Usc", 13, 13), QStringList{""});
         }},
        // Output 1's interlock: output 2 (ticked by default) unticked.
        {"relay, an output's interlock",
         QStringLiteral("004511"),
         kDimmer,
         [&](MODULI* m) {
             scrivi(m, QStringLiteral("Text1(1)"), QStringLiteral("Luce uno"));
             scrivi(m, QStringLiteral("Text1(2)"), QStringLiteral("Luce due"));
         },
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image8(1)"));
             clic(m, QStringLiteral("Check4(10)"));
             clic(m, QStringLiteral("Label36(0)"));
         },
         [&] { EXPECT_EQ(column(QStringLiteral("004511"), "reciproci", 9, 9), QStringList{""}); }},
        // The badge reader's presence interval is stored as its value alone.
        {"badge reader, a parameter",
         QStringLiteral("00461A"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(4)"));
             scrivi(m, QStringLiteral("Text4(0)"), QStringLiteral("5"));
             clic(m, QStringLiteral("Label9"));
         },
         [&] { EXPECT_EQ(setting(QStringLiteral("00461A"), "SET1"), QStringLiteral("  5")); }},
        // The probe's negative offset.
        {"temperature probe, offset negative",
         QStringLiteral("004752"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(4)"));
             scrivi(m, QStringLiteral("Text4(2)"), QStringLiteral("5"));
             clic(m, QStringLiteral("Check2"));
             clic(m, QStringLiteral("Label9"));
         },
         [&] { EXPECT_EQ(setting(QStringLiteral("004752"), "SET3"), QStringLiteral("13301")); }},
        // The hotel display's options panel and its word.
        {"hotel display, an option",
         QStringLiteral("004899"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(4)"));
             clic(m, QStringLiteral("Check5(1)"));
             clic(m, QStringLiteral("Label5"));
         },
         [&] { EXPECT_EQ(setting(QStringLiteral("004899"), "SET5"), QStringLiteral("  17C")); }},
        // The access control's input takes a code of four characters.
        {"access control, a card code",
         QStringLiteral("00490C"),
         kRele,
         {},
         [&](MODULI* m) { scrivi(m, QStringLiteral("Text9(1)"), QStringLiteral("ab12")); },
         [&] { EXPECT_EQ(column(QStringLiteral("00490C"), "testo", 1, 1), QStringList{"AB12"}); }},
        // The display with switches: the values of input 1 have the offset row of the display.
        {"display with switches, an input's values",
         QStringLiteral("004A2B"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image5(1)"));
             EXPECT_TRUE(m->control<QLabel>(QStringLiteral("Label12"))->text().startsWith(QStringLiteral("004A2B/1")))
                 << m->control<QLabel>(QStringLiteral("Label12"))->text().toStdString();
             auto* box = m->control<QLineEdit>(QStringLiteral("Text10(6)"));
             EXPECT_TRUE(box->isVisible()) << "the offset row is not shown";
             box->selectAll();
             testsupport::typeText(box, QStringLiteral("7"));
             clic(m, QStringLiteral("Label16"));
         },
         [&] { EXPECT_EQ(column(QStringLiteral("004A2B"), "S6", 1, 1), QStringList{"-7"}); }},
        // A linked input of a badge reader keeps its list open to its cards.
        {"badge reader, a card chosen in a linked input's list",
         kLettoreCollegato,
         kRele,
         {},
         [&](MODULI* m) {
             scrivi(m, QStringLiteral("Text9(1)"), QStringLiteral("abcdef"));
             auto* carte = in<QComboBox>(m, QStringLiteral("Combo1(1)"));
             const int voce = carte->findText(QStringLiteral("ABCDEF"));
             ASSERT_GE(voce, 1);
             testsupport::scegliConFrecce(carte, voce);
             EXPECT_EQ(carte->currentIndex(), voce);
         },
         [&] { EXPECT_EQ(column(kLettoreCollegato, "testo", 1, 1), QStringList{"ABCDEF"}); }},
        // The variators panel: a type-65 module has only the single maths functions.
        {"type 65, a maths function",
         QStringLiteral("004B65"),
         kRele,
         {},
         [&](MODULI* m) {
             clic(m, QStringLiteral("Image1(6)"));
             for (const char* doppia : {"Text7(1)", "Text7(2)"})
                 EXPECT_FALSE(in(m, QLatin1String(doppia))->isVisible()) << doppia << ": a double maths function is offered";
             scrivi(m, QStringLiteral("Text7(3)"), QStringLiteral("Somma"));
         },
         [&] { EXPECT_EQ(column(QStringLiteral("004B65"), "nick", 45, 45), QStringList{"Somma"}); }},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        const QStringList altroPrima = rowsOf(s.altro);
        QStringList senza, con;
        {
            SCOPED_TRACE("without the pick");
            senza = percorri(s, false);
        }
        {
            SCOPED_TRACE("with the pick beside");
            con = percorri(s, true);
        }
        EXPECT_EQ(con, senza);
        EXPECT_EQ(rowsOf(s.altro), altroPrima) << "the picked module changed";
    }
}

} // namespace
