// A scenario or path made in the wizard lives on a host point of one of its modules (points 13 to
// 16): the object's row names the point, the point carries the object's name and marks, and the
// object's links leave from the point's virtual input. Each road here is taken on fresh projects
// with and without the step that writes the host module (the module editor's save), as the
// installer takes it, one window at a time. What the wizard stores afterwards must come out the
// same: the links, each live object with its host point, and the names and marks of points 13 to
// 16. A deleted object's point is free again, and each object sits alone on its point.

#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/stored_module.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "shell/form3.h"
#include "store/project_db.h"
#include "store/startup_state.h"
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

    // A new project made from the start window, in technician mode, with kScala and, when asked,
    // kQuadro; a fresh data root unless `stessaRadice`.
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

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
    QStringList conferme;      // the deletions' popups, trimmed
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

} // namespace
