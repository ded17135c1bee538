// The assignment window offscreen, driven with real clicks and keys: a library file and a project
// whose emitters were made through the module editor.

#include "buslink/frame.h"
#include "infrared/form_ir.h"
#include "infrared/ir_ports.h"
#include "infrared/ir_project.h"
#include "ir_project_fixture.h"
#include "moduleeditor/editor_state.h"
#include "moduleeditor/moduli.h"
#include "moduleeditor/opening.h"
#include "moduleeditor/replace_delete.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "simbus/bus_peer.h"
#include "simbus/pty.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace infrared;
using irtest::Libro;
using store::TESTOL;

namespace {

const QString kRisc = QStringLiteral("Imposta t° risca");
const QString kRaffr = QStringLiteral("Imposta t° raffr");

class FinestraIr : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startWithMainFrame();
        file = testsupport::openNewProject(QStringLiteral("Casa"));
        MARCA_SCELTA.clear();
        MODELLO_SCELTO.clear();
        CODICI_LIBRERIA.clear();
        EMETTITORE_CORRENTE.clear();
    }
    void TearDown() override {
        CODICI_LIBRERIA.clear();
        testsupport::resetRunState();
    }
    void libreria() {
        irtest::creaLibreria({
            {1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"},
            {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"},
            {3, "Nord", "CN20", "4", "Selezione", "1", "Uno"},
            {4, "Nord", "CN30", "2", kRaffr, "251", "Acceso"},
            {5, "Sud", "S1", "1", kRisc, "20", "Venti"},
        });
    }
    // Runs `act` on the module editor once it shows itself, while its opener waits.
    void quandoEditor(std::function<void(moduleeditor::MODULI*)> act) {
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, act] {
            auto* ed = platform::Loaded<moduleeditor::MODULI>();
            if (!ed || !ed->isVisible()) return;
            t->stop();
            t->deleteLater();
            act(ed);
        });
        t->start();
    }
    // An emitter module made as the installer makes one: through the module editor.
    void emettitore(const QString& codice, const QString& nome) {
        quandoEditor([nome](moduleeditor::MODULI* m) {
            m->control<QLineEdit>(QStringLiteral("Text24"))->setText(nome);
            m->Image1_Click(1);
        });
        moduleeditor::APRI_EDITOR_IN_ATTESA(codice);
        testsupport::processEvents();
    }
    Form_IR* apri() {
        auto* f = platform::Load<Form_IR>();
        f->show();
        return f;
    }
    template <class W = QWidget>
    W* c(const char* nome) {
        auto* w = platform::Loaded<Form_IR>()->control<W>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    QString testo(const char* label) { return c<QLabel>(label)->text(); }
    bool visibile(const char* nome) { return c(nome)->isVisible(); }
    void clic(const char* nome) { QTest::mouseClick(c(nome), Qt::LeftButton); }
    void scegliEmettitore(const QString& codice) {
        auto* l = c<QListWidget>("List_EMETTITORI");
        const auto trovati = l->findItems(codice, Qt::MatchStartsWith);
        ASSERT_EQ(trovati.size(), 1);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trovati[0]).center());
    }
    // A pick in a drop-down list with the keyboard: down from the entry shown to `voce`.
    void scegli(const char* lista, const QString& voce) {
        auto* combo = c<QComboBox>(lista);
        const int i = combo->findText(voce);
        ASSERT_GE(i, 0) << voce.toStdString();
        while (combo->currentIndex() != i) QTest::keyClick(combo, combo->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
    }
    QStringList voci(const char* lista) {
        QStringList l;
        auto* combo = c<QComboBox>(lista);
        for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
        return l;
    }
    QStringList colonna(int k) {
        QStringList l;
        auto* g = c<QTableWidget>("MSFlexGrid1");
        for (int r = 0; r < g->rowCount(); ++r) l << (g->item(r, k) ? g->item(r, k)->text() : QString());
        return l;
    }
    QStringList righe(const QString& colonne) {
        return testsupport::queryRows(file, QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM MESSAGGI_IR ORDER BY ID"));
    }
    QString nomePunto(const QString& codice, int campo) {
        const QStringList r = testsupport::queryRows(file, QStringLiteral("SELECT nick FROM nick WHERE codice = ? AND campo = ?"),
                                                     {codice, QString::number(campo)});
        return r.isEmpty() ? QStringLiteral("<none>") : r.front();
    }
    // The add chain up to the function pick.
    void finoAllaFunzione(const QString& marca, const QString& modello, const QString& funzione) {
        clic("Command4");
        scegli("Combo_MARCA", marca);
        scegli("Combo_MODELLO", modello);
        scegli("Combo_TIPO", funzione);
    }
    void salvaLaPrimaImmagine(const char* nome) {
        platform::Loaded<Form_IR>()->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(nome));
    }

    QString file;
    testsupport::DialogRecorder dialogs;
};

TEST_F(FinestraIr, WithoutTheLibraryFileItSaysSoAndListsNoEmitter) {
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    dialogs.clear();
    apri();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Need Data File "));
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(c<QListWidget>("List_EMETTITORI")->count(), 0);
    EXPECT_EQ(testo("Label15"), TESTOL[408]);
    for (const char* b : {"Command1", "Command2", "Command4", "Command7", "Frame1", "MSFlexGrid1", "Label19"}) EXPECT_FALSE(visibile(b)) << b;
    clic("Image7");
    testsupport::processEvents();
    EXPECT_FALSE(platform::Loaded<Form_IR>());
}

TEST_F(FinestraIr, AProjectWithoutEmittersSaysNoneWasFound) {
    libreria();
    emettitore(QStringLiteral("5A1011"), QStringLiteral("Luci"));
    apri();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(c<QListWidget>("List_EMETTITORI")->count(), 0);
    EXPECT_EQ(testo("Label15"), TESTOL[409]);
    EXPECT_EQ(testo("Label20"), TESTOL[414]);
    EXPECT_EQ(c<QPushButton>("Command4")->text(), TESTOL[416]);
}

TEST_F(FinestraIr, AHeatingSetPointIsAddedAfterTheModuleEditorNamedItsOutput) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    emettitore(QStringLiteral("4B1007"), QStringLiteral("Camera"));
    apri();
    auto* lista = c<QListWidget>("List_EMETTITORI");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("4B1007  Camera"));
    scegliEmettitore(QStringLiteral("5A3C07"));
    EXPECT_EQ(EMETTITORE_CORRENTE, QStringLiteral("5A3C07"));
    EXPECT_EQ(platform::Loaded<Form_IR>()->NOME_EMETTITORE, QStringLiteral("Soggiorno"));
    EXPECT_TRUE(visibile("MSFlexGrid1"));
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 0) << "an emitter without codes";
    EXPECT_TRUE(visibile("Command4") && visibile("Command7"));
    EXPECT_EQ(testo("Label19"), TESTOL[405]);
    EXPECT_EQ(testo("Label15"), TESTOL[407]);

    clic("Command4");
    EXPECT_TRUE(visibile("Frame1"));
    EXPECT_FALSE(visibile("MSFlexGrid1"));
    EXPECT_FALSE(c("Combo_MODELLO")->isEnabled());
    EXPECT_TRUE(visibile("Command1"));
    EXPECT_FALSE(visibile("Command4") || visibile("Command7") || visibile("Command2"));
    EXPECT_EQ(voci("Combo_MARCA"), (QStringList{"Nord", "Sud"}));
    EXPECT_EQ(testo("Label15"), TESTOL[410]);

    scegli("Combo_MARCA", QStringLiteral("Nord"));
    EXPECT_EQ(testo("Label19"), TESTOL[404] + QStringLiteral("Nord"));
    EXPECT_EQ(testo("Label15"), QStringLiteral("Nord") + TESTOL[411]);
    EXPECT_EQ(voci("Combo_MODELLO"), (QStringList{"CN20", "CN30"}));
    EXPECT_TRUE(c("Combo_MODELLO")->isEnabled());
    EXPECT_FALSE(c("Combo_TIPO")->isEnabled());
    EXPECT_EQ(colonna(1), (QStringList{"CN20", "CN20", "CN20", "CN30"}));

    scegli("Combo_MODELLO", QStringLiteral("CN20"));
    EXPECT_EQ(voci("Combo_TIPO"), (QStringList{kRisc, "Selezione"}));
    EXPECT_EQ(testo("Label19"), TESTOL[406] + QStringLiteral("Nord  ------CN20"));
    EXPECT_EQ(testo("Label15"), QStringLiteral("Nord  ------  CN20") + TESTOL[412]);
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 3);

    scegli("Combo_TIPO", kRisc);
    EXPECT_TRUE(visibile("Command1") && visibile("Command2"));
    EXPECT_EQ(colonna(4), (QStringList{"22 gradi", "23 gradi"}));
    EXPECT_EQ(testo("Label15"), TESTOL[413] + QStringLiteral("5A3C07  ?"));
    salvaLaPrimaImmagine("form_ir_aggiunta.png");
    // A click in the grid moves the current cell to the function column.
    auto* g = c<QTableWidget>("MSFlexGrid1");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 2);

    // The editor opens on output 1 with the proposed name; the window waits hidden.
    QString proposto;
    bool finestraNascosta = false;
    quandoEditor([&](moduleeditor::MODULI* m) {
        proposto = m->control<QLineEdit>(QStringLiteral("Text1(1)"))->text();
        finestraNascosta = !platform::Loaded<Form_IR>()->isVisible();
        m->Image1_Click(1);
    });
    clic("Command2");
    EXPECT_EQ(proposto, QStringLiteral("Soggiorno  ") + kRisc);
    EXPECT_TRUE(finestraNascosta);
    EXPECT_TRUE(nomePunto(QStringLiteral("5A3C07"), 9).startsWith(QStringLiteral("Soggiorno  ") + kRisc));
    EXPECT_TRUE(moduleeditor::NOME_PUNTO_PROPOSTO.isEmpty());
    EXPECT_EQ(righe(QStringLiteral("ID, RIF_DB, CODICE, FILTRO, PUNTATORE, NAME1")),
              (QStringList{"1|1|5A3C07|1|22|22 gradi", "2|2|5A3C07|1|23|23 gradi"}));
    // Ready for the next function: the brand list again, the grid hidden.
    EXPECT_TRUE(platform::Loaded<Form_IR>()->isVisible());
    EXPECT_TRUE(visibile("Frame1"));
    EXPECT_FALSE(visibile("MSFlexGrid1"));
    EXPECT_EQ(voci("Combo_MARCA"), (QStringList{"Nord", "Sud"}));

    // The same function again: the editor opens on output 2, no code is added. The proposed
    // name is output 1's, which the editor refuses twice: the installer changes it.
    finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), kRisc);
    quandoEditor([&](moduleeditor::MODULI* m) {
        auto* nome = m->control<QLineEdit>(QStringLiteral("Text1(2)"));
        proposto = nome->text();
        nome->setText(proposto + QStringLiteral(" bis"));
        m->Image1_Click(1);
    });
    clic("Command2");
    EXPECT_EQ(proposto, QStringLiteral("Soggiorno  ") + kRisc);
    EXPECT_EQ(righe(QStringLiteral("ID")).size(), 2);

    // A selection function cannot be given to an emitter: the installer is told, nothing added.
    dialogs.clear();
    finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), QStringLiteral("Selezione"));
    clic("Command2");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, store::TESTO_EXTRA(store::EXTRA_IR_TIPO_NON_AGGIUNGIBILE));
    EXPECT_EQ(righe(QStringLiteral("ID")).size(), 2);

    // The next function still takes the number after the highest: 2, on output 2.
    finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN30"), kRaffr);
    quandoEditor([&](moduleeditor::MODULI* m) {
        proposto = m->control<QLineEdit>(QStringLiteral("Text1(2)"))->text();
        m->Image1_Click(1);
    });
    clic("Command2");
    EXPECT_EQ(proposto, QStringLiteral("Soggiorno  ") + kRaffr);
    EXPECT_EQ(righe(QStringLiteral("FILTRO, SEQ4")).last(), QStringLiteral("2|00000000000402FB"));

    clic("Command1");
    for (const char* b : {"Command1", "Command2", "Command4", "Command7", "Frame1"}) EXPECT_FALSE(visibile(b)) << b;
    EXPECT_EQ(testo("Label15"), TESTOL[408]);
    scegliEmettitore(QStringLiteral("4B1007"));
    scegliEmettitore(QStringLiteral("5A3C07"));
    EXPECT_EQ(colonna(3), (QStringList{"1", "1", "2"}));
    salvaLaPrimaImmagine("form_ir_emettitore.png");
}

TEST_F(FinestraIr, TheDeleteQuestionAnsweredNoKeepsTheCodesYesEmptiesTheGrid) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    EMETTITORE_CORRENTE = QStringLiteral("4B1007");
    irtest::carica({{5, "Sud", "S1", "1", kRisc, "20", "Venti"}});
    AGGIUNGI_FUNZIONE(kRisc);  // another emitter's code stays whatever is answered
    EMETTITORE_CORRENTE = QStringLiteral("5A3C07");
    irtest::carica({{1, "Nord", "CN20", "1", kRisc, "22", "22 gradi"}, {2, "Nord", "CN20", "1", kRisc, "23", "23 gradi"}});
    AGGIUNGI_FUNZIONE(kRisc);
    apri();
    scegliEmettitore(QStringLiteral("5A3C07"));
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 2);
    dialogs.clear();
    dialogs.answerNext(platform::vbNo);
    clic("Command7");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].prompt, TESTOL[323]);
    EXPECT_EQ(dialogs.messages()[0].title, TESTOL[324]);
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::vbYesNo);
    EXPECT_EQ(righe(QStringLiteral("ID")).size(), 3);
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 2);
    dialogs.answerNext(platform::vbYes);
    clic("Command7");
    EXPECT_EQ(righe(QStringLiteral("CODICE")), QStringList{"4B1007"});
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 0);
    EXPECT_TRUE(visibile("MSFlexGrid1"));
}

// The window writes the emitter's codes only as it read them when the emitter was chosen: its
// delete empties them, its add opens the module editor on the emitter and adds the library's codes.
// Beside the window, between the pick and the write: another emitter's codes changed, which leaves
// the write as it is alone; the emitter renamed, or its codes changed, by a road that does not ask,
// which refuses it naming the emitter and the window, nothing written; the module editor open on
// the emitter, which is to be finished first. Refused, the window stays open with the codes shown,
// and opened again it writes.
class FinestraIrAccanto : public FinestraIr {
protected:
    const QString kEmettitore = QStringLiteral("5A3C07");
    const QString kAltro = QStringLiteral("4B1007");
    enum class Esito { ComeSolo, Cambiato, DaFinire };

    QStringList codiciDi(const QString& codice) {
        return testsupport::queryRows(file, QStringLiteral("SELECT CODICE, NAME1 FROM MESSAGGI_IR WHERE CODICE = ?"), {codice});
    }
    // `scrivi` runs the write on the emitter chosen, `solo` judges what it stored.
    void strade(const std::function<void()>& scrivi, const std::function<void()>& solo) {
        const struct {
            const char* nome;
            const char* sql;  // the step beside by a plain write
            Esito esito;
        } passi[] = {
            {"alone", nullptr, Esito::ComeSolo},
            {"another emitter's codes changed", "UPDATE MESSAGGI_IR SET NAME1 = 'Ventuno' WHERE CODICE = '4B1007'", Esito::ComeSolo},
            {"the emitter renamed", "UPDATE attive SET nome = 'Salotto' WHERE Codice = '5A3C07'", Esito::Cambiato},
            {"the emitter's codes changed", "UPDATE MESSAGGI_IR SET NAME1 = '24 gradi' WHERE CODICE = '5A3C07'", Esito::Cambiato},
            {"an editor open on the emitter", nullptr, Esito::DaFinire},
        };
        for (const auto& p : passi) {
            SCOPED_TRACE(p.nome);
            TearDown();
            SetUp();
            libreria();
            emettitore(kEmettitore, QStringLiteral("Soggiorno"));
            EMETTITORE_CORRENTE = kAltro;
            irtest::carica({{5, "Sud", "S1", "1", kRisc, "20", "Venti"}});
            AGGIUNGI_FUNZIONE(kRisc);
            EMETTITORE_CORRENTE = kEmettitore;
            irtest::carica({{3, "Nord", "CN20", "4", "Selezione", "1", "Uno"}});
            AGGIUNGI_FUNZIONE(QStringLiteral("Selezione"));
            Form_IR* f = apri();
            scegliEmettitore(kEmettitore);
            if (p.sql) store::DB_PROGETTO.Execute(QString::fromLatin1(p.sql));
            QMap<QString, QStringList> prima, dopo;
            QStringList detti;
            const auto scrittura = [&] {
                prima = testsupport::tablesOf(file);
                dialogs.clear();
                scrivi();
                dopo = testsupport::tablesOf(file);
                for (const auto& m : dialogs.messages()) detti << m.prompt;
            };
            if (p.esito == Esito::DaFinire) {
                quandoEditor([&](moduleeditor::MODULI* ed) {
                    const QPointer<moduleeditor::MODULI> aperto(ed);
                    scrittura();
                    if (aperto) aperto->Unload();
                });
                moduleeditor::APRI_EDITOR_IN_ATTESA(kEmettitore);
                testsupport::processEvents();
            } else {
                scrittura();
            }
            ASSERT_EQ(platform::Loaded<Form_IR>(), f);
            if (p.esito == Esito::ComeSolo) {
                for (const QString& d : detti) EXPECT_FALSE(d.startsWith(QStringLiteral("Modulo "))) << d.toStdString();
                solo();
                EXPECT_EQ(codiciDi(kAltro).size(), 1) << "another emitter's code stays";
                continue;
            }
            EXPECT_EQ(dopo, prima) << "the window wrote beside a change";
            EXPECT_EQ(detti.value(detti.size() - 1),
                      p.esito == Esito::Cambiato ? store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(kEmettitore, store::NOME_FINESTRA(f))
                                                 : store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(kEmettitore));
            // Left and opened again, as the refusal says, the window writes.
            clic("Image7");
            testsupport::processEvents();
            ASSERT_EQ(platform::Loaded<Form_IR>(), nullptr);
            apri();
            scegliEmettitore(kEmettitore);
            detti.clear();
            scrittura();
            for (const QString& d : detti) EXPECT_FALSE(d.startsWith(QStringLiteral("Modulo "))) << d.toStdString();
            solo();
        }
    }
};

TEST_F(FinestraIrAccanto, TheDeleteEmptiesOnlyTheCodesAsRead) {
    strade(
        [this] {
            dialogs.answerNext(platform::vbYes);
            clic("Command7");
        },
        [this] { EXPECT_TRUE(codiciDi(kEmettitore).isEmpty()); });
}

TEST_F(FinestraIrAccanto, TheAddWritesOnlyOverTheEmitterAsRead) {
    strade(
        [this] {
            finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), kRisc);
            // The editor the add opens is saved; a refused add opens none, and nothing is left
            // waiting for one.
            QTimer salva;
            salva.setInterval(10);
            QObject::connect(&salva, &QTimer::timeout, [&salva] {
                auto* ed = platform::Loaded<moduleeditor::MODULI>();
                if (!ed || !ed->isVisible()) return;
                salva.stop();
                ed->Image1_Click(1);
            });
            salva.start();
            clic("Command2");
        },
        [this] {
            const QStringList codici = codiciDi(kEmettitore);
            EXPECT_EQ(codici.size(), 3) << codici.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(codici.contains(QStringLiteral("5A3C07|22 gradi")));
        });
}

TEST_F(FinestraIr, AnotherEmitterChosenWhileAddingTakesTheLoadedCodes) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    emettitore(QStringLiteral("4B1007"), QStringLiteral("Camera"));
    apri();
    scegliEmettitore(QStringLiteral("5A3C07"));
    finoAllaFunzione(QStringLiteral("Sud"), QStringLiteral("S1"), kRisc);
    scegliEmettitore(QStringLiteral("4B1007"));
    EXPECT_TRUE(visibile("Command1") && visibile("Command2")) << "the add buttons stay";
    EXPECT_FALSE(visibile("Frame1"));
    EXPECT_EQ(testo("Label15"), TESTOL[407]);
    QString proposto;
    quandoEditor([&](moduleeditor::MODULI* m) {
        proposto = m->control<QLineEdit>(QStringLiteral("Text1(1)"))->text();
        m->Image1_Click(1);
    });
    clic("Command2");
    EXPECT_EQ(proposto, QStringLiteral("Camera  ") + kRisc);
    EXPECT_EQ(righe(QStringLiteral("CODICE, RIF_DB, FILTRO")), QStringList{"4B1007|5|1"});
}

// "Si aggiungi" opens the emitter's editor and waits for it; the codes go under what became of
// the emitter there, never the code it had: saved or left, its own; replaced, the new code;
// deleted, none is added and the installer is told. Each road on a fresh project.
TEST_F(FinestraIr, TheAddFollowsTheEmitterThroughItsOwnEditor) {
    const QString kSuo = QStringLiteral("5A3C07");
    const QString kNuovo = QStringLiteral("5B3C07");
    const auto codici = [](const QString& codice) {
        return QStringList{codice + QStringLiteral("|1|22"), codice + QStringLiteral("|1|23")};
    };
    const struct {
        const char* nome;
        std::function<void(moduleeditor::MODULI*)> editore;
        QStringList righe;  // the codes stored afterwards
        std::function<QStringList()> detti;  // every message, read once the texts are loaded
        QString emettitore;  // the window's emitter afterwards; empty: none
    } strade[] = {
        {"saved", [](moduleeditor::MODULI* m) { m->Image1_Click(1); }, codici(kSuo), [] { return QStringList{}; }, kSuo},
        {"left without a save",
         [this](moduleeditor::MODULI* m) {
             dialogs.answerNext(platform::vbYes);
             m->Image1_Click(9);
         },
         codici(kSuo), [] { return QStringList{TESTOL[63]}; }, kSuo},
        {"replaced by 5B3C07",
         [kNuovo](moduleeditor::MODULI* m) {
             m->Image1_Click(3);
             m->control<QLineEdit>(QStringLiteral("Text3"))->setText(kNuovo + buslink::CODICE_CONTROLLO_SERIALE(kNuovo));
         },
         codici(kNuovo), [] { return QStringList{TESTOL[42]}; }, kNuovo},
        {"deleted",
         [this](moduleeditor::MODULI* m) {
             dialogs.answerNext(platform::vbYes);
             m->Image1_Click(2);
         },
         {}, [kSuo] { return QStringList{TESTOL[91], store::TESTO_EXTRA(store::EXTRA_IR_EMETTITORE_CANCELLATO).arg(kSuo)}; }, {}},
    };
    for (const auto& s : strade) {
        SCOPED_TRACE(s.nome);
        TearDown();
        SetUp();
        libreria();
        emettitore(kSuo, QStringLiteral("Soggiorno"));
        apri();
        scegliEmettitore(kSuo);
        finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), kRisc);
        dialogs.clear();
        quandoEditor(s.editore);
        clic("Command2");
        testsupport::processEvents();
        ASSERT_NE(platform::Loaded<Form_IR>(), nullptr);
        EXPECT_EQ(righe(QStringLiteral("CODICE, FILTRO, PUNTATORE")), s.righe);
        QStringList detti;
        for (const auto& m : dialogs.messages()) detti << m.prompt;
        EXPECT_EQ(detti, s.detti());
        EXPECT_EQ(EMETTITORE_CORRENTE, s.emettitore);
        // The list shows the emitters the project holds now.
        auto* lista = c<QListWidget>("List_EMETTITORI");
        QStringList elencati;
        for (int i = 0; i < lista->count(); ++i) elencati << lista->item(i)->text().left(6);
        EXPECT_EQ(elencati, s.emettitore.isEmpty() ? QStringList{} : QStringList{s.emettitore});
    }
}

// The emitters are listed when the window loads. One deleted after its pick gets no codes and
// loses none: each write names it and the window, writes nothing and opens no editor.
TEST_F(FinestraIr, AnEmitterDeletedSinceItsPickIsNotWritten) {
    const QString kSuo = QStringLiteral("5A3C07");
    libreria();
    emettitore(kSuo, QStringLiteral("Soggiorno"));
    EMETTITORE_CORRENTE = kSuo;
    irtest::carica({{5, "Sud", "S1", "1", kRisc, "20", "Venti"}});
    AGGIUNGI_FUNZIONE(kRisc);
    Form_IR* f = apri();
    scegliEmettitore(kSuo);
    ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(kSuo));
    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
    const struct {
        const char* nome;
        std::function<void()> scrivi;
    } scritture[] = {
        {"the add", [this] {
             finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), kRisc);
             clic("Command2");
         }},
        {"the delete", [this] {
             dialogs.answerNext(platform::vbYes);
             clic("Command7");
         }},
    };
    for (const auto& w : scritture) {
        SCOPED_TRACE(w.nome);
        bool editore = false;
        QTimer chiudi;
        chiudi.setInterval(10);
        QObject::connect(&chiudi, &QTimer::timeout, [&] {
            auto* ed = platform::Loaded<moduleeditor::MODULI>();
            if (!ed || !ed->isVisible()) return;
            editore = true;
            chiudi.stop();
            ed->Image1_Click(1);
        });
        chiudi.start();
        dialogs.clear();
        w.scrivi();
        testsupport::processEvents();
        EXPECT_FALSE(editore) << "an editor opened on the deleted emitter";
        EXPECT_EQ(testsupport::tablesOf(file), prima);
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last().prompt,
                  store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(kSuo, store::NOME_FINESTRA(f)));
    }
}

// An emitter is picked by its entry, "code  name", from the list read at the load. Changed beside
// the window between the load and the pick, by roads that ask nothing and open no window (renamed,
// deleted, or deleted and entered again on its code under another name), the entry is not taken:
// the window names it, reads its list again and writes nothing; no emitter is chosen. Picked again
// from the list as it is now, the emitter's output gets the name the emitter has, never the one
// the old entry showed.
TEST_F(FinestraIr, AnEmitterIsTakenOnlyAsTheFileHoldsItsEntry) {
    const QString kSuo = QStringLiteral("5A3C07");
    const struct {
        const char* nome;
        std::function<void()> accanto;
        QString elencato;  // the emitter's entry in the list read again; empty: none
        bool aggiungi;     // picked again, a function is added through its editor
    } strade[] = {
        {"renamed", [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Cucina' WHERE Codice = '5A3C07'")); },
         kSuo + QStringLiteral("  Cucina"), true},
        {"deleted", [kSuo] { ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(kSuo)); }, {}, false},
        {"deleted and entered again under another name",
         [kSuo] {
             ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(kSuo));
             store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) VALUES (50, '5A3C07', 'Cucina')"));
         },
         kSuo + QStringLiteral("  Cucina"), false},
    };
    for (const auto& s : strade) {
        SCOPED_TRACE(s.nome);
        TearDown();
        SetUp();
        libreria();
        emettitore(kSuo, QStringLiteral("Soggiorno"));
        Form_IR* f = apri();
        const QString finestra = store::NOME_FINESTRA(f);
        s.accanto();
        ASSERT_FALSE(HasFatalFailure());
        const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
        dialogs.clear();
        scegliEmettitore(kSuo);
        QStringList detti;
        for (const auto& m : dialogs.messages()) detti << m.prompt;
        EXPECT_EQ(detti, QStringList{store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(kSuo + QStringLiteral("  Soggiorno"), finestra)});
        EXPECT_TRUE(EMETTITORE_CORRENTE.isEmpty()) << EMETTITORE_CORRENTE.toStdString();
        EXPECT_FALSE(visibile("Command4") || visibile("Command7")) << "an emitter is chosen";
        EXPECT_EQ(testsupport::tablesOf(file), prima);
        auto* lista = c<QListWidget>("List_EMETTITORI");
        QStringList elencati;
        for (int i = 0; i < lista->count(); ++i) elencati << lista->item(i)->text();
        EXPECT_EQ(elencati, s.elencato.isEmpty() ? QStringList{} : QStringList{s.elencato});
        if (!s.aggiungi) continue;
        // Picked again: the add proposes, and the editor stores, the emitter's name of now.
        dialogs.clear();
        scegliEmettitore(kSuo);
        EXPECT_EQ(EMETTITORE_CORRENTE, kSuo);
        finoAllaFunzione(QStringLiteral("Nord"), QStringLiteral("CN20"), kRisc);
        quandoEditor([](moduleeditor::MODULI* m) { m->Image1_Click(1); });
        clic("Command2");
        testsupport::processEvents();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_TRUE(nomePunto(kSuo, 9).startsWith(QStringLiteral("Cucina  ") + kRisc)) << nomePunto(kSuo, 9).toStdString();
    }
}

// The learning window sets the brand and model it shows in values it shares with this window
// (MARCA_SCELTA, MODELLO_SCELTO). Picked there between this window's picks, they change nothing
// here: the models, the functions and the codes are those of the brand and model picked here.
TEST_F(FinestraIr, TheLearningWindowsPicksBetweenThisWindowsPicksChangeNothingHere) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    QStringList visto[2];
    for (const bool accanto : {false, true}) {
        SCOPED_TRACE(accanto ? "with the learning window's picks between" : "alone");
        const auto altraFinestra = [&](const char* marca, const char* modello) {
            if (!accanto) return;
            MARCA_SCELTA = QLatin1String(marca);
            MODELLO_SCELTO = QLatin1String(modello);
        };
        apri();
        scegliEmettitore(QStringLiteral("5A3C07"));
        clic("Command4");
        scegli("Combo_MARCA", QStringLiteral("Nord"));
        altraFinestra("Sud", "");
        scegli("Combo_MODELLO", QStringLiteral("CN20"));
        visto[accanto] << voci("Combo_TIPO") << testo("Label19");
        altraFinestra("Sud", "S1");
        scegli("Combo_TIPO", kRisc);
        visto[accanto] << colonna(0) << colonna(4) << testo("Label15");
        platform::Loaded<Form_IR>()->Unload();
    }
    EXPECT_EQ(visto[0], (QStringList{kRisc, "Selezione", TESTOL[406] + QStringLiteral("Nord  ------CN20"), "1", "2", "22 gradi", "23 gradi",
                                     TESTOL[413] + QStringLiteral("5A3C07  ?")}));
    EXPECT_EQ(visto[1], visto[0]);
}

TEST_F(FinestraIr, OpeningABrandListRebuildsTheModelsForTheEntryPickedBefore) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    apri();
    scegliEmettitore(QStringLiteral("5A3C07"));
    clic("Command4");
    auto* marca = c<QComboBox>("Combo_MARCA");
    EXPECT_EQ(marca->currentIndex(), -1);
    QTest::mouseClick(marca, Qt::LeftButton);  // opens the list: nothing picked before
    marca->hidePopup();
    EXPECT_TRUE(c("Combo_MODELLO")->isEnabled());
    EXPECT_TRUE(voci("Combo_MODELLO").isEmpty());
    EXPECT_TRUE(visibile("MSFlexGrid1"));
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->rowCount(), 0);
    EXPECT_EQ(c<QTableWidget>("MSFlexGrid1")->columnCount(), 3);
    scegli("Combo_MARCA", QStringLiteral("Sud"));
    scegli("Combo_MODELLO", QStringLiteral("S1"));
    EXPECT_EQ(voci("Combo_TIPO"), QStringList{kRisc});
    // Opening the model list runs its pick again: the function list rebuilt for S1.
    auto* modello = c<QComboBox>("Combo_MODELLO");
    QTest::mouseClick(modello, Qt::LeftButton);
    modello->hidePopup();
    EXPECT_EQ(voci("Combo_TIPO"), QStringList{kRisc});
    EXPECT_EQ(testo("Label19"), TESTOL[406] + QStringLiteral("Sud  ------S1"));
}

TEST_F(FinestraIr, TheHomeWindowOpensItModally) {
    libreria();
    emettitore(QStringLiteral("5A3C07"), QStringLiteral("Soggiorno"));
    auto* home = platform::Load<shell::Form3>();
    home->show();
    auto* icona = home->control(QStringLiteral("ImageA2"));
    ASSERT_TRUE(icona);
    EXPECT_TRUE(icona->isEnabled());
    bool modale = false;
    QTimer::singleShot(50, [&] {
        auto* f = platform::Loaded<Form_IR>();
        ASSERT_TRUE(f);
        modale = f->isVisible() && f->isModal();
        EXPECT_EQ(f->control<QListWidget>(QStringLiteral("List_EMETTITORI"))->count(), 1);
        QTest::mouseClick(f->control(QStringLiteral("Image7")), Qt::LeftButton);
    });
    QTest::mouseClick(icona, Qt::LeftButton);
    EXPECT_TRUE(modale);
    testsupport::processEvents();
    EXPECT_FALSE(platform::Loaded<Form_IR>());
}

TEST_F(FinestraIr, ClosingTheWindowClosesTheLearningHeadsPort) {
    libreria();
    testsupport::PseudoTerminal testa;
    ASSERT_TRUE(testa.valid());
    testsupport::mapComPorts(3, testa.slavePath());
    ASSERT_TRUE(PORTA_IR_CAMPIONATORE);
    PORTA_IR_CAMPIONATORE->setCommPort(3);
    ASSERT_TRUE(PORTA_IR_CAMPIONATORE->setPortOpen(true));
    apri();
    clic("Image7");
    testsupport::processEvents();
    EXPECT_FALSE(platform::Loaded<Form_IR>());
    EXPECT_FALSE(PORTA_IR_CAMPIONATORE->PortOpen());
    PORTA_IR_CAMPIONATORE->Close();
    testsupport::unmapComPorts();
}

} // namespace
