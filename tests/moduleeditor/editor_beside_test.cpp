// An open module editor or message editor works with the module it was loaded on, whatever
// another window beside it does meanwhile with the module code and type it handed over: the link
// editor's pick of another module's point, the home window's entry panel with a code typed
// without its check code, an opening refused because the editor is loaded, a climate function
// saved. Each road is the same installer's work in the editor (its panels, a live test on the
// simulated bus, the logic-group window, the save), once with a step of another window beside it
// and once without: the editor's module, the module the step touched, the frames on the bus and
// the messages shown afterwards must come out the same.

#include "buslink/bus_port.h"
#include "climate/z_clima.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "logic/associa.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "shell/seriale.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "store/merge_fixture.h"
#include "store/project_db.h"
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
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using platform::Loaded;
using testsupport::Passi;

namespace {

const QString kModulo = QStringLiteral("004911");    // the module editor's relay module (type 11)
const QString kPannello = QStringLiteral("00481E");  // the message editor's luminous panel
const QString kDimmer = QStringLiteral("00C116");    // a dimmer: its outputs are picked in the link editor
const QString kRele = QStringLiteral("00B111");      // a relay module whose label the link editor shows
const QString kScala = QStringLiteral("00D111");     // a relay module's code typed at home (not in the project)
const QString kPid = QStringLiteral("00A175");       // the climate function's module
const QString kLuci = QStringLiteral("00F115");      // a relay module of another type: the climate function's output
const QString kSonde = QStringLiteral("00E150");     // the climate function's sensor and knob

// The rows of `a` that `b` lacks, and the reverse: what a failure shows of two modules' rows.
std::string differenza(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& r : a)
        if (!b.contains(r)) out << QStringLiteral("  + ") + r;
    for (const QString& r : b)
        if (!a.contains(r)) out << QStringLiteral("  - ") + r;
    return out.join(QLatin1Char('\n')).toStdString();
}

// A step of another window taken while the editor is open.
struct Accanto {
    const char* nome;
    QString altro;              // the module the step touches
    std::function<void()> fai;  // none: the road without a step beside
};

// What a road leaves behind.
struct Esito {
    QStringList suo;           // the editor's module, row by row
    QStringList altroPrima;    // the other module before the step
    QStringList altroDopo;     // ... right after it
    QStringList altroFine;     // ... once the editor is closed
    QStringList frame;         // what reached the bus after the step
    QStringList messaggi;      // what was shown after the step
};

class EditorBeside : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.valid());
        peer = std::make_unique<testsupport::BusPeer>(pty);
        testsupport::mapComPorts(5, pty.slavePath());
    }
    void TearDown() override {
        testsupport::resetRunState();
        peer.reset();
        testsupport::unmapComPorts();
    }

    // Every road starts from the same project, opened anew through the start window, and the
    // serial interface found on COM5.
    void progetto() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        platform::Database& db = store::DB_PROGETTO;
        // The new project already holds the gateway's rows: these come after them.
        const auto dopo = [&](const char* tabella) {
            return testsupport::queryRows(casa, QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1").arg(QLatin1String(tabella))).value(0).toInt();
        };
        int id = dopo("nick") + 1;
        int att = dopo("attive") + 1;
        const struct {
            QString codice;
            const char* nome;
        } moduli[] = {{kLuci, "Luci scala"}, {kDimmer, "Dimmer"}, {kRele, "Rele"}};
        for (const auto& m : moduli) {
            mergetest::addModule(db, m.codice, att, id, 16, QString::fromLatin1(m.nome));
            mergetest::addSettings(db, m.codice, att++, QString::fromLatin1(m.nome));
            id += 16;
        }
        db.Execute(QStringLiteral("UPDATE nick SET tipologia = 'DIMMER' WHERE codice = ? AND campo IN ('9', '10', '11')"), {kDimmer});
        for (const QString& c : {kPid, kSonde})
            db.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, ?, '')"), {att++, c, QStringLiteral("m")});
        const struct {
            QString codice;
            int campo;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {
            {kPid, 35, "CALCOLO_PID", "", "Clima giorno"},
            {kSonde, 1, "INPUT", "U", "Sonda soggiorno"},
            {kSonde, 2, "INPUT", "B", "Manopola soggiorno"},
        };
        for (const auto& p : punti)
            db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                       {id++, p.codice, p.campo, p.campo, QString::fromLatin1(p.tipo), QString::fromLatin1(p.ing), QString::fromLatin1(p.nome)});
        home->Form_Activate();
        for (int i = 0; i < 5 && buslink::PORTA_BUS == 0; ++i) platform::Load<shell::SERIALE>()->Command4_Click();
        ASSERT_EQ(buslink::PORTA_BUS, 5);
        platform::waitMs(150);
        dialogs.clear();
    }

    template <class W = QWidget>
    static W* in(QWidget* w, const QString& nome) {
        W* c = w ? w->findChild<W*>(nome) : nullptr;
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    static void clic(QWidget* w, const QString& nome) {
        if (QWidget* c = in(w, nome)) QTest::mouseClick(c, Qt::LeftButton);
    }
    static void rubOut(QLineEdit* box) {
        box->setFocus();
        box->end(false);
        while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    }
    // A module's rows of points, settings and logic groups, each value quoted, without the row
    // IDs.
    QStringList righe(const QString& codice) const {
        QStringList r;
        for (const char* t : {"nick", "attive", "logiche_HW"}) {
            QStringList colonne;
            for (const QString& c : testsupport::queryRows(casa, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(t)}))
                if (c.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) colonne << QStringLiteral("quote(\"%1\")").arg(c);
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE codice = ? COLLATE NOCASE ORDER BY ID")
                                    .arg(colonne.join(QStringLiteral(" || '|' || ")), QLatin1String(t));
            for (const QString& riga : testsupport::queryRows(casa, sql, {codice}))
                r << QLatin1String(t) + QLatin1Char(':') + riga;
        }
        return r;
    }
    // The frames that reached the bus, kind, address and data (the broadcasts aside).
    QStringList frame() const {
        QStringList f;
        for (const testsupport::PeerFrame& p : peer->frames())
            if (p.address != QLatin1String("0000")) f << QString(p.kind) + p.address + p.payload;
        return f;
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    void typeModule(const QString& codice) { testsupport::typeModule(home, codice); }
    linkeditor::Form9* linkEditor() { return testsupport::linkEditorFromHome(home); }
    static void pickReceiver(linkeditor::Form9* f, const QString& codice) { testsupport::pickReceiver(f, codice); }
    // The climate window from its home icon: the function of kPid chosen, its knob and sensor
    // picked, an output of relay module kLuci added, saved.
    void climateSave() {
        clic(home, QStringLiteral("ImageA7"));
        climate::Z_CLIMA* w = Loaded<climate::Z_CLIMA>();
        ASSERT_NE(w, nullptr);
        const auto scegli = [&](const char* lista, const char* voce) {
            auto* combo = in<QComboBox>(w, QString::fromLatin1(lista));
            ASSERT_NE(combo, nullptr);
            const int i = combo->findText(QString::fromLatin1(voce));
            ASSERT_GE(i, 0) << voce;
            testsupport::scegliConFrecce(combo, i);
        };
        scegli("Combo_PID", "Clima giorno");
        scegli("Combo_impostatori", "Manopola soggiorno");
        scegli("Combo_misuratori", "Sonda soggiorno");
        scegli("Combo2", "Luci scala 9");
        auto* salva = in<QLabel>(w, QStringLiteral("Image7"));
        ASSERT_TRUE(salva && salva->isVisible());
        QTest::mouseClick(salva, Qt::LeftButton);
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM associazioni WHERE identificativoRX = ?"),
                                         {kLuci + QStringLiteral("/1")}),
                  QStringList{"1"})
            << "the function was not saved with its output";
    }

    // The four steps beside an editor, and the road without one.
    std::vector<Accanto> passiAccanto() {
        return {
            {"no step beside", {}, {}},
            {"link editor's pick of a dimmer output",
             kDimmer,
             [this] {
                 linkeditor::Form9* f = linkEditor();
                 ASSERT_NE(f, nullptr);
                 pickReceiver(f, kDimmer);
             }},
            {"link editor's pick of another relay module's output",
             kRele,
             [this] {
                 linkeditor::Form9* f = linkEditor();
                 ASSERT_NE(f, nullptr);
                 pickReceiver(f, kRele);
             }},
            {"entry panel's code without its check code",
             kScala,
             [this] {
                 // Typed over the code the editor was opened with, selected whole.
                 clic(home, QStringLiteral("Image3"));
                 auto* box = in<QLineEdit>(home, QStringLiteral("Text3"));
                 box->setFocus();
                 box->selectAll();
                 testsupport::typeText(box, kScala);
             }},
            {"link editor's module label, refused",
             kRele,
             [this] {
                 linkeditor::Form9* f = linkEditor();
                 ASSERT_NE(f, nullptr);
                 f->controllore().scrivi(QStringLiteral("Label26(0)"), kRele + QStringLiteral("/1"));
                 clic(f, QStringLiteral("Label26(0)"));
             }},
            {"climate function saved", kPid, [this] { climateSave(); }},
        };
    }

    // An editor loaded from the entry panel on `codice` (saved once first through the editor
    // itself when `memorizzato`): `riempi` is the work before the step, `lavoro` the steps
    // after it, the last of which closes the editor.
    template <class Editor>
    Esito road(const QString& codice, bool memorizzato, const Accanto& accanto, const std::function<void(Editor*)>& riempi,
               const std::function<void(Passi&, bool&)>& lavoro, const char* iconaSalva) {
        Esito e;
        progetto();
        if (::testing::Test::HasFatalFailure()) return e;
        if (memorizzato) {
            Passi prima;
            prima.quando(testsupport::inMostra<Editor>, [&] {
                auto* ed = Loaded<Editor>();
                riempi(ed);
                clic(ed, QLatin1String(iconaSalva));
            });
            typeModule(codice);
            EXPECT_TRUE(platform::waitUntil(20000, [&] { return prima.finiti() && shell::EDITOR_APERTO != -1; }));
            testsupport::processEvents();
            EXPECT_EQ(Loaded<Editor>(), nullptr) << "the first save left the editor open";
        }
        const QString altro = accanto.altro.isEmpty() ? kRele : accanto.altro;
        bool passoFatto = false, finito = false;
        Passi passi;
        passi.quando(testsupport::inMostra<Editor>,
                     [&] {
                         if (!memorizzato) riempi(Loaded<Editor>());
                         e.altroPrima = righe(altro);
                         // As an event of its own: a window the step opens may wait in it.
                         QTimer::singleShot(0, [&] {
                             if (accanto.fai) accanto.fai();
                             // What the step started on a timer has its turn first.
                             platform::waitMs(300);
                             passoFatto = true;
                         });
                     })
            .quando([&] { return passoFatto; },
                    [&] {
                        testsupport::processEvents();
                        e.altroDopo = righe(altro);
                        peer->clearFrames();
                        dialogs.clear();
                        if (!Loaded<Editor>()) ADD_FAILURE() << "the step closed the editor";
                    });
        lavoro(passi, finito);
        // An editor still open (a save refused) goes, so that the home window's wait ends.
        passi.quando([&] { return finito; }, [&] {
            testsupport::processEvents();
            e.messaggi = shown();
            if (auto* ed = Loaded<Editor>()) {
                ADD_FAILURE() << "the editor stayed open: " << shown().join(QLatin1Char('\n')).toStdString();
                ed->Unload();
            }
        });
        typeModule(codice);
        EXPECT_TRUE(platform::waitUntil(30000, [&] { return passi.finiti() && shell::EDITOR_APERTO != -1; }));
        testsupport::processEvents();
        // The switch-off written as the editor closed is read once the line stays quiet.
        for (qsizetype letti = -1; letti != peer->received().size();) {
            letti = peer->received().size();
            platform::waitMs(200);
        }
        e.frame = frame();
        e.suo = righe(codice);
        e.altroFine = righe(altro);
        return e;
    }

    // The roads of one editor: each compared with the road without a step beside.
    template <class Editor>
    void roads(const QString& codice, const std::function<void(Editor*)>& riempi, const std::function<void(Passi&, bool&)>& lavoro,
               const char* iconaSalva, const std::function<void(const Esito&)>& riferimentoSano) {
        for (const bool memorizzato : {false, true}) {
            SCOPED_TRACE(memorizzato ? "stored module" : "new module");
            Esito riferimento;
            for (const Accanto& a : passiAccanto()) {
                SCOPED_TRACE(a.nome);
                const Esito e = road<Editor>(codice, memorizzato, a, riempi, lavoro, iconaSalva);
                if (::testing::Test::HasFatalFailure()) return;
                if (!a.fai) {
                    riferimento = e;
                    riferimentoSano(e);
                    continue;
                }
                EXPECT_TRUE(e.suo == riferimento.suo)
                    << "the editor's module, + with the step, - without it:\n" << differenza(e.suo, riferimento.suo);
                EXPECT_EQ(e.frame, riferimento.frame) << "the frames on the bus";
                EXPECT_EQ(e.messaggi, riferimento.messaggi) << "the messages shown";
                EXPECT_TRUE(e.altroFine == e.altroDopo)
                    << "the editor wrote into " << a.altro.toStdString() << ":\n" << differenza(e.altroFine, e.altroDopo);
                // A climate save writes its function's point; the other steps write nothing.
                if (a.altro != kPid) {
                    EXPECT_TRUE(e.altroDopo == e.altroPrima)
                        << "the step changed " << a.altro.toStdString() << ":\n" << differenza(e.altroDopo, e.altroPrima);
                }
            }
        }
    }

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<testsupport::BusPeer> peer;
};

// The module editor on relay module 004911, named with outputs 1 to 4 and inputs 1 and 4; after
// the step: output 4's name rubbed out (its input's name goes with it on a relay module), the
// settings panel confirmed, output 1's panel with the box of output 2 clicked, a live test of
// output 1, a logic group in the last group the window offers, the save (which switches output 1
// off again as the editor closes).
TEST_F(EditorBeside, TheModuleEditorWorksWithItsOwnModuleWhateverIsDoneBesideIt) {
    const auto riempi = [](moduleeditor::MODULI* m) {
        testsupport::typeText(m->control(QStringLiteral("Text24")), QStringLiteral("Cucina"));
        for (int k = 1; k <= 4; ++k) testsupport::typeText(m->control(QStringLiteral("Text1(%1)").arg(k)), QStringLiteral("Luce %1").arg(k));
        for (int n : {1, 4}) testsupport::typeText(m->control(QStringLiteral("Text2(%1)").arg(n)), QStringLiteral("Tasto %1").arg(n));
    };
    const auto lavoro = [](Passi& passi, bool& finito) {
        passi.quando([] { return true; },
                     [] {
                         auto* m = Loaded<moduleeditor::MODULI>();
                         if (!m) return;
                         rubOut(m->control<QLineEdit>(QStringLiteral("Text1(4)")));
                         clic(m, QStringLiteral("Image1(4)"));
                         clic(m, QStringLiteral("Label9"));
                         // The output panel: what it shows is what the installer clicks.
                         clic(m, QStringLiteral("Image8(1)"));
                         if (auto* due = m->control<QCheckBox>(QStringLiteral("Check4(10)")); due->isVisible() && due->isEnabled())
                             QTest::mouseClick(due, Qt::LeftButton, {}, QPoint(6, due->height() / 2));
                         if (QWidget* ok = m->control(QStringLiteral("Label36(0)")); ok->isVisible()) clic(m, QStringLiteral("Label36(0)"));
                         else if (QWidget* ok1 = m->control(QStringLiteral("Label36(1)")); ok1->isVisible()) clic(m, QStringLiteral("Label36(1)"));
                         QTest::mouseDClick(m->control(QStringLiteral("Text1(1)")), Qt::LeftButton);
                         // The logic window waits in its own loop: opened as an event of its own.
                         QTimer::singleShot(0, m, [m] { clic(m, QStringLiteral("Image1(5)")); });
                     })
            .quando(testsupport::inMostra<logic::ASSOCIA>,
                    [] {
                        auto* a = Loaded<logic::ASSOCIA>();
                        int gruppo = 0;
                        for (int g = 1; g <= 4; ++g)
                            if (a->control(QStringLiteral("Option5(%1)").arg(g))->isVisible()) gruppo = g;
                        if (gruppo > 0) {
                            auto* o = a->control<QRadioButton>(QStringLiteral("Option5(%1)").arg(gruppo));
                            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
                        }
                        if (auto* c = a->control<QCheckBox>(QStringLiteral("Check2(1)")); c->isVisible() && c->isEnabled())
                            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
                        if (QWidget* nome = a->control(QStringLiteral("Text5")); nome->isVisible())
                            testsupport::typeText(nome, QStringLiteral("Notte"));
                        clic(a, QStringLiteral("Label35"));
                    })
            .quando([] { return !Loaded<logic::ASSOCIA>(); },
                    [&finito] {
                        testsupport::processEvents();
                        if (auto* m = Loaded<moduleeditor::MODULI>()) clic(m, QStringLiteral("Image1(1)"));
                        finito = true;
                    });
    };
    const auto sano = [](const Esito& e) {
        // Output 1 of the editor's module switched on by the live test and off by the save.
        EXPECT_EQ(e.frame, (QStringList{QStringLiteral("300496501"), QStringLiteral("300496581")}));
        EXPECT_TRUE(e.messaggi.isEmpty()) << e.messaggi.join(QLatin1Char('\n')).toStdString();
        const QString tutto = e.suo.join(QLatin1Char('\n'));
        EXPECT_TRUE(tutto.contains(QLatin1String("'Notte'")));
        EXPECT_FALSE(tutto.contains(QLatin1String("DIMMER")));
        EXPECT_FALSE(tutto.contains(QLatin1String("Tasto 4")));
    };
    roads<moduleeditor::MODULI>(kModulo, riempi, lavoro, "Image1(1)", sano);
}

// The message editor on luminous panel 00481E, named, message 1 named and written; after the
// step: the message count shown on the panel, a colour and more text for message 1, the
// advertising text, the save.
TEST_F(EditorBeside, TheMessageEditorWorksWithItsOwnModuleWhateverIsDoneBesideIt) {
    const auto testo = [](moduleeditor::Form11* f, const QString& t) {
        auto* ed = f->control<QTextEdit>(QStringLiteral("RichTextBox1"));
        ed->setFocus();
        ed->moveCursor(QTextCursor::End);
        testsupport::typeText(ed, t);
    };
    const auto riempi = [testo](moduleeditor::Form11* f) {
        testsupport::typeText(f->control(QStringLiteral("Text4")), QStringLiteral("Hall"));
        // Over the name the window proposes.
        auto* nome = f->control<QLineEdit>(QStringLiteral("Text1"));
        nome->setFocus();
        nome->selectAll();
        testsupport::typeText(nome, QStringLiteral("Benvenuto"));
        testo(f, QStringLiteral("Ciao"));
    };
    const auto lavoro = [testo](Passi& passi, bool& finito) {
        passi.quando([] { return true; }, [testo, &finito] {
            auto* f = Loaded<moduleeditor::Form11>();
            if (!f) return;
            auto* conta = f->control<QCheckBox>(QStringLiteral("Check1"));
            QTest::mouseClick(conta, Qt::LeftButton, {}, QPoint(6, conta->height() / 2));
            testsupport::scegliConFrecce(f->control<QComboBox>(QStringLiteral("Combo3")), 2);
            testo(f, QStringLiteral(" a tutti"));
            auto* pubblicita = f->control<QCheckBox>(QStringLiteral("Check2"));
            QTest::mouseClick(pubblicita, Qt::LeftButton, {}, QPoint(6, pubblicita->height() / 2));
            testo(f, QStringLiteral("Offerta"));
            clic(f, QStringLiteral("Image1(0)"));
            finito = true;
        });
    };
    const auto sano = [](const Esito& e) {
        EXPECT_TRUE(e.frame.isEmpty()) << e.frame.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(e.messaggi.isEmpty()) << e.messaggi.join(QLatin1Char('\n')).toStdString();
        const QString tutto = e.suo.join(QLatin1Char('\n'));
        for (const char* atteso : {"'Benvenuto'", "Ciao", "a tutti", "Offerta", "'Hall'"})
            EXPECT_TRUE(tutto.contains(QLatin1String(atteso))) << atteso;
    };
    roads<moduleeditor::Form11>(kPannello, riempi, lavoro, "Image1(0)", sano);
}

} // namespace
