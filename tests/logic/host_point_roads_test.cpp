// A scenario or path made in the wizard lives on a host point of one of its modules (points 13 to
// 16): the object's row names the point, the point carries the object's name and marks, and the
// object's links leave from the point's virtual input. Each road here is taken on fresh projects
// with and without the step that writes the host module (the module editor's save) or brings
// another project's objects (the merge), as the installer takes them, one window at a time. What
// the wizard stores afterwards must come out the same: the links, each live object with its host
// point, and the names and marks of points 13 to 16. A deleted object's point is free again, and
// each object sits alone on its point.

#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/stored_module.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "shell/form3.h"
#include "shell/merge.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Loaded;

const QString kQuadro = QStringLiteral("00B111");  // relay module, outputs 9 and 10 named: hosts the objects
const QString kScala = QStringLiteral("00C211");   // another module of each project

// Its helpers are public, so that the tables of roads can take them.
class PuntoOspite : public ::testing::Test {
public:
    void TearDown() override {
        links::setConfermaWizz({});
        testsupport::resetRunState();
    }

    // A new project made from the start window, in technician mode (where the merge is reached),
    // with kScala and, when asked, kQuadro; a fresh data root unless `stessaRadice`.
    void progetto(const char* nome, bool conQuadro, bool stessaRadice = false) {
        testsupport::resetRunState();
        if (!stessaRadice) testsupport::freshDataRoot();
        qputenv("YRMA_TECNICO", "1");
        links::setConfermaWizz([this](const links::ConfermaPopup& p) { conferme << p.messaggio.trimmed(); });
        home = testsupport::newProjectFromStartWindow(QString::fromLatin1(nome));
        ASSERT_NE(home, nullptr);
        file = store::DB_PROGETTO.path();
        logictest::moduloSalvato(kScala, QStringLiteral("Scala"));
        esegui(QStringLiteral("UPDATE nick SET nick = '' WHERE codice = ?"), kScala);
        if (conQuadro) {
            logictest::moduloSalvato(kQuadro, QStringLiteral("Quadro"));
            esegui(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '9' THEN 'Luce 9' WHEN '10' THEN 'Luce 10' ELSE '' END "
                                  "WHERE codice = ?"),
                   kQuadro);
        }
        esegui(QStringLiteral("UPDATE attive SET Modificato = ''"));
        home->Form_Activate();
        dialogs.clear();
        conferme.clear();
    }
    static void esegui(const QString& sql, const QString& codice) { store::DB_PROGETTO.Execute(sql, {codice}); }
    static void esegui(const QString& sql) { store::DB_PROGETTO.Execute(sql); }

    // What ties the objects to their points: every link (by the object it belongs to), each live
    // object with its host point, and points 13 to 16 of kQuadro with their name, wizard name and
    // the object their number marks.
    QStringList legami() const {
        QStringList r;
        r << testsupport::queryRows(file, QStringLiteral("SELECT 'link ' || a.identificativoTX || '>' || a.identificativoRX || ' ' || "
                                                         "coalesce(w.nome, a.num_wizard, '') FROM associazioni a "
                                                         "LEFT JOIN wizz w ON w.ID = a.num_wizard ORDER BY 1"));
        r << testsupport::queryRows(file, QStringLiteral("SELECT 'object ' || nome || ' on ' || allocato || '/' || (ris2 + 8) "
                                                         "FROM wizz WHERE stato IS NOT 'K' ORDER BY nome"));
        r << testsupport::queryRows(file,
                                    QStringLiteral("SELECT 'point ' || n.campo || ' ' || coalesce(n.nick, '') || '|' || "
                                                   "coalesce(n.nome_wizard, '') || '|' || "
                                                   "coalesce(w.nome || CASE WHEN w.stato = 'K' THEN ' (deleted)' ELSE '' END, n.num_wizard, '') "
                                                   "FROM nick n LEFT JOIN wizz w ON w.ID = n.num_wizard "
                                                   "WHERE n.codice = ? AND CAST(n.campo AS INTEGER) BETWEEN 13 AND 16 ORDER BY CAST(n.campo AS INTEGER)"),
                                    {kQuadro});
        return r;
    }
    QStringList mostrati() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }

    static void clic(QWidget* w, const QString& nome) {
        QWidget* c = w ? w->findChild<QWidget*>(nome) : nullptr;
        ASSERT_NE(c, nullptr) << nome.toStdString();
        QTest::mouseClick(c, Qt::LeftButton);
    }

    // --- The scenario and path wizard, from its home icon ("ImageA5" scenarios, "ImageA6" paths) ---
    // Object `nome` with output `uscita` ON, saved; the wizard closed.
    void oggetto(const char* icona, const QString& nome, const char* uscita) {
        clic(home, QLatin1String(icona));
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        testsupport::typeText(s->control(QStringLiteral("Text3")), nome);
        clic(s, QStringLiteral("Command_AVANTI"));
        bool spuntato = false;
        for (int i = 1; i <= s->righe() && !spuntato; ++i) {
            QWidget* c = s->control(QStringLiteral("Check3(%1)").arg(i));
            if (s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i))->text().trimmed() != QLatin1String(uscita)) continue;
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            spuntato = true;
        }
        ASSERT_TRUE(spuntato) << "no row " << uscita;
        clic(s, QStringLiteral("Command_AVANTI"));
        chiudiWizard();
    }
    // Step 1's object `nome` picked and deleted; the wizard closed.
    void cancella(const char* icona, const QString& nome) {
        clic(home, QLatin1String(icona));
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        auto* lista = s->control<QListWidget>(QStringLiteral("List1"));
        const auto trovati = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati.front()).center());
        clic(s, QStringLiteral("Command_CANCELLA"));
        chiudiWizard();
    }
    static void chiudiWizard() {
        if (auto* s = Loaded<logic::SCENARI>()) clic(s, QStringLiteral("Label19"));
        testsupport::processEvents();
    }

    // --- The module editor, from the entry panel: kQuadro's output 10 renamed, saved ---
    void rinominaNellEditor() {
        bool rimasto = false;
        ASSERT_TRUE(testsupport::besideAnOpenEditor(
            home, kQuadro,
            [] {
                auto* m = Loaded<moduleeditor::MODULI>();
                ASSERT_NE(m, nullptr);
                auto* nome = m->control<QLineEdit>(QStringLiteral("Text1(2)"));
                ASSERT_NE(nome, nullptr);
                nome->setFocus();
                nome->selectAll();
                testsupport::typeText(nome, QStringLiteral("Lampada"));
                clic(m, QStringLiteral("Image1(1)"));
            },
            &rimasto));
        EXPECT_FALSE(rimasto) << "the editor's save was refused";
    }

    // --- The merge, from the home window's "MERGE" button: project `altro`, "NICK E ASSOCIAZIONI" ---
    void unisci(const QString& altro) {
        dialogs.pickNext(altro);
        clic(home, QStringLiteral("Command_MERGE"));
        shell::MERGE* w = Loaded<shell::MERGE>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->haSorgente());
        clic(w, QStringLiteral("Command2"));
        testsupport::processEvents();
        EXPECT_EQ(Loaded<shell::MERGE>(), nullptr);
        dopoUnione = legami();
    }
    // kQuadro's point 14 named "Extra" and the key kScala/1 linked to it (its output 6), stored as
    // the link editor stores it.
    static void extra() {
        esegui(QStringLiteral("UPDATE nick SET nick = 'Extra' WHERE codice = ? AND campo = '14'"), kQuadro);
        esegui(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoTX, IN_TX, identificativoRX, OUT_RX, num_wizard) "
                              "SELECT coalesce(max(ID), 0) + 1, '', ? || '/1', '1', '00B111/6', '6', '' FROM associazioni"),
               kScala);
    }

    // The other project "Fonte", made first with kQuadro and, when asked, its scenario "Sera" on
    // output 9; its file.
    QString fonte(bool conSera) {
        progetto("Fonte", true);
        if (conSera) oggetto("ImageA5", QStringLiteral("Sera"), "Luce 9");
        return file;
    }

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
    QStringList conferme;      // the deletions' popups, trimmed
    QStringList dopoUnione;    // legami() right after the merge
};

// Four rounds of an object saved on output 9, its host module saved in the editor (output 10
// renamed) and the object deleted; then "Notte" on output 10. Without the editor's save Notte
// takes point 13 again and the other points stay free; with it, the same.
TEST_F(PuntoOspite, AModuleSavedInItsEditorLeavesItsObjectsPointsToTheWizard) {
    const struct {
        const char* icona;
        const char* tipo;
    } tipi[] = {{"ImageA5", "scenarios"}, {"ImageA6", "paths"}};
    for (const auto& t : tipi) {
        SCOPED_TRACE(t.tipo);
        QStringList legamiDa[2], mostratiDa[2], confermeDa[2];
        for (const bool editore : {false, true}) {
            SCOPED_TRACE(editore ? "with the editor's save" : "without it");
            progetto("Villa", true);
            if (HasFatalFailure()) return;
            for (int giro = 1; giro <= 4; ++giro) {
                const QString nome = QStringLiteral("Sera %1").arg(giro);
                oggetto(t.icona, nome, "Luce 9");
                if (editore) rinominaNellEditor();
                cancella(t.icona, nome);
                if (HasFatalFailure()) return;
            }
            oggetto(t.icona, QStringLiteral("Notte"), editore ? "Lampada" : "Luce 10");
            if (HasFatalFailure()) return;
            legamiDa[editore] = legami();
            mostratiDa[editore] = mostrati();
            confermeDa[editore] = conferme;
        }
        EXPECT_EQ(legamiDa[0], (QStringList{"link 00B111/21>00B111/2 Notte", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte",
                                            "point 14 ||", "point 15 ||", "point 16 ||"}));
        EXPECT_EQ(legamiDa[1], legamiDa[0]);
        EXPECT_EQ(mostratiDa[0], QStringList{});
        EXPECT_EQ(mostratiDa[1], mostratiDa[0]);
        EXPECT_EQ(confermeDa[0], QStringList(4, QStringLiteral("OK !")));
        EXPECT_EQ(confermeDa[1], confermeDa[0]);
    }
}

// Another project "Fonte" merged into "Villa" (both with relay module kQuadro, or Villa without
// it), then the wizard in Villa. The merge leaves Villa's objects on their points, gives each
// object it brings a free point of its module that carries it, and deleting a brought object
// frees that point: the wizard stores afterwards what it stores without the merge's object.
TEST_F(PuntoOspite, AfterAMergeEveryObjectSitsAloneOnAPointThatCarriesIt) {
    const QString fatta = store::TESTO_EXTRA(store::EXTRA_UNIONE_FATTA);
    struct Strada {
        const char* nome;
        // The road in Villa, with (true) or without the step that brings an object.
        void (*prendi)(PuntoOspite&, bool passo);
        QStringList dopoUnione;     // with the step, right after the merge
        QStringList legami;         // at the end, either way
        QStringList conferme;       // the deletions' popups with the step
        QString unioneConPasso;     // the merge's message with the step (the only message)
        QString unioneSenzaPasso;   // and without (empty: no merge)
    };
    const Strada strade[] = {
        {"(a) Fonte's scenario Sera on its own point 13; merged; Sera deleted",
         [](PuntoOspite& io, bool passo) {
             const QString altro = passo ? io.fonte(true) : QString();
             io.progetto("Villa", true, passo);
             io.oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
             if (!passo) return;
             io.unisci(altro);
             io.cancella("ImageA5", QStringLiteral("Sera"));
         },
         {"link 00B111/21>00B111/2 Notte", "object Notte on 00B111/13", "object Sera on 00B111/14", "point 13 Notte|Notte|Notte",
          "point 14 Sera|Sera|Sera", "point 15 ||", "point 16 ||"},
         {"link 00B111/21>00B111/2 Notte", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte", "point 14 ||", "point 15 ||",
          "point 16 ||"},
         {"OK !"},
         fatta.arg(2).arg(1),
         QString()},
        {"(b) Fonte without scenarios merged; Alba saved",
         [](PuntoOspite& io, bool passo) {
             const QString altro = passo ? io.fonte(false) : QString();
             io.progetto("Villa", true, passo);
             io.oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
             if (passo) io.unisci(altro);
             io.oggetto("ImageA5", QStringLiteral("Alba"), "Luce 9");
         },
         {"link 00B111/21>00B111/2 Notte", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte", "point 14 ||", "point 15 ||",
          "point 16 ||"},
         {"link 00B111/21>00B111/2 Notte", "link 00B111/22>00B111/1 Alba", "object Alba on 00B111/14", "object Notte on 00B111/13",
          "point 13 Notte|Notte|Notte", "point 14 Alba|Alba|Alba", "point 15 ||", "point 16 ||"},
         {},
         fatta.arg(2).arg(0),
         QString()},
        // Villa's point 14, named "Extra", is reached by a key that Fonte knows nothing of: the
        // merge keeps its name, places no object there, and the wizard passes it over.
        {"(d) Villa's point 14 Extra with a key linked; Fonte's Sera on its own point 13; merged; Sera deleted",
         [](PuntoOspite& io, bool passo) {
             const QString altro = passo ? io.fonte(true) : QString();
             io.progetto("Villa", true, passo);
             extra();
             io.oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
             if (!passo) return;
             io.unisci(altro);
             io.cancella("ImageA5", QStringLiteral("Sera"));
         },
         {"link 00B111/21>00B111/2 Notte", "link 00C211/1>00B111/6 ", "object Notte on 00B111/13", "object Sera on 00B111/15",
          "point 13 Notte|Notte|Notte", "point 14 Extra||", "point 15 Sera|Sera|Sera", "point 16 ||"},
         {"link 00B111/21>00B111/2 Notte", "link 00C211/1>00B111/6 ", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte",
          "point 14 Extra||", "point 15 ||", "point 16 ||"},
         {"OK !"},
         fatta.arg(2).arg(1),
         QString()},
        {"(e) Villa's point 14 Extra with a key linked; Fonte without scenarios merged; Alba saved",
         [](PuntoOspite& io, bool passo) {
             const QString altro = passo ? io.fonte(false) : QString();
             io.progetto("Villa", true, passo);
             extra();
             io.oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
             if (passo) io.unisci(altro);
             io.oggetto("ImageA5", QStringLiteral("Alba"), "Luce 9");
         },
         {"link 00B111/21>00B111/2 Notte", "link 00C211/1>00B111/6 ", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte",
          "point 14 Extra||", "point 15 ||", "point 16 ||"},
         {"link 00B111/21>00B111/2 Notte", "link 00B111/23>00B111/1 Alba", "link 00C211/1>00B111/6 ", "object Alba on 00B111/15",
          "object Notte on 00B111/13", "point 13 Notte|Notte|Notte", "point 14 Extra||", "point 15 Alba|Alba|Alba", "point 16 ||"},
         {},
         fatta.arg(2).arg(0),
         QString()},
        {"(c) Fonte with Sera merged into a Villa without the module; Sera deleted; Notte saved",
         [](PuntoOspite& io, bool passo) {
             const QString altro = io.fonte(passo);
             io.progetto("Villa", false, true);
             io.unisci(altro);
             if (passo) io.cancella("ImageA5", QStringLiteral("Sera"));
             io.oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
         },
         {"object Sera on 00B111/13", "point 13 Sera|Sera|Sera", "point 14 ||", "point 15 ||", "point 16 ||"},
         {"link 00B111/21>00B111/2 Notte", "object Notte on 00B111/13", "point 13 Notte|Notte|Notte", "point 14 ||", "point 15 ||",
          "point 16 ||"},
         {"OK !"},
         fatta.arg(2).arg(1),
         fatta.arg(2).arg(0)},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        QStringList legamiDa[2];
        for (const bool passo : {false, true}) {
            SCOPED_TRACE(passo ? "with the step" : "without it");
            s.prendi(*this, passo);
            if (HasFatalFailure()) return;
            legamiDa[passo] = legami();
            const QString unione = passo ? s.unioneConPasso : s.unioneSenzaPasso;
            EXPECT_EQ(mostrati(), unione.isEmpty() ? QStringList{} : QStringList{unione});
            if (passo) {
                EXPECT_EQ(dopoUnione, s.dopoUnione);
                EXPECT_EQ(conferme, s.conferme);
            }
        }
        EXPECT_EQ(legamiDa[0], s.legami);
        EXPECT_EQ(legamiDa[1], legamiDa[0]);
    }
}

// The module editor refuses to empty the name of a point a scenario is hosted on, as it refuses
// a linked point's, and keeps the name it had: the wizard's next object takes another point.
// Without the refusal both objects' links would leave from one virtual input.
TEST_F(PuntoOspite, TheEditorKeepsTheNameOfAPointAnObjectIsHostedOn) {
    progetto("Villa", true);
    oggetto("ImageA5", QStringLiteral("Notte"), "Luce 10");
    ASSERT_FALSE(HasFatalFailure());
    bool rimasto = false;
    ASSERT_TRUE(testsupport::besideAnOpenEditor(
        home, kQuadro,
        [] {
            auto* m = Loaded<moduleeditor::MODULI>();
            ASSERT_NE(m, nullptr);
            auto* nome = m->control<QLineEdit>(QStringLiteral("Text1(5)"));
            ASSERT_NE(nome, nullptr);
            ASSERT_EQ(nome->text(), "Notte");
            nome->setFocus();
            nome->selectAll();
            QTest::keyClick(nome, Qt::Key_Backspace);
            EXPECT_EQ(nome->text(), "Notte");
            clic(m, QStringLiteral("Image1(1)"));
        },
        &rimasto));
    EXPECT_FALSE(rimasto) << "the editor's save was refused";
    EXPECT_EQ(mostrati(), QStringList{store::TESTOL[124]});
    oggetto("ImageA5", QStringLiteral("Alba"), "Luce 9");
    // The editor stores an output's name with the one blank it appends to every output name.
    EXPECT_EQ(legami(), (QStringList{"link 00B111/21>00B111/2 Notte", "link 00B111/22>00B111/1 Alba", "object Alba on 00B111/14",
                                     "object Notte on 00B111/13", "point 13 Notte |Notte|Notte", "point 14 Alba|Alba|Alba", "point 15 ||",
                                     "point 16 ||"}));
}

} // namespace
