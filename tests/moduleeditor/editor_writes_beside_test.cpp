// A window writes only over what is still as it read it. An editor holds its module's rows from
// its load to its save; the scenario and path wizard holds its output list from step 2 and the
// picked object's host from its pick. Each road is taken on a fresh project twice: alone, and
// with another window's step beside. The write a road checks must either store as it does alone
// or be refused with its message and write nothing; where the step beside was refused, the file
// ends as the road alone leaves it.

#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "links/wizard_objects.h"
#include "logic/scenari.h"
#include "logic/stored_module.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/waits.h"
#include "shell/form3.h"
#include "shell/module_search.h"
#include "store/merge_fixture.h"
#include "store/project_db.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/home_roads.h"
#include "support/keys.h"
#include "support/project_fixture.h"
#include "support/start_window.h"
#include "support/steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using platform::Loaded;
using testsupport::Passi;

namespace {

const QString kModulo = QStringLiteral("004911");    // relay module, outputs 1 and 2 named: hosts the wizard's objects
const QString kScala = QStringLiteral("00C211");     // relay module whose input 1 commands in the link editor
const QString kPannello = QStringLiteral("00481E");  // luminous panel of the message editor
const QString kTastiera = QStringLiteral("00D10C");  // keypad: its input 1 commands through its key event (200 + 1)

// What a road leaves behind.
struct Esito {
    QStringList messaggi;                   // shown by the write the road checks
    bool invariato = true;                  // that write left the file as it was
    bool editoreRimasto = false;            // an editor was still open when its work was done
    QMap<QString, QStringList> fine;        // the stored rows at the end
    QStringList suo;                        // the editor's module at the end
};

enum class Confronto {
    Tutto,   // the step beside was refused: the file ends as the road alone leaves it
    Modulo,  // the step beside wrote elsewhere: the editor's module ends as alone
    Niente,  // the step beside wrote into what is compared
};

class EditorWritesBeside : public ::testing::Test {
protected:
    void TearDown() override {
        links::setConfermaWizz({});
        testsupport::resetRunState();
    }

    void progetto() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        ASSERT_NE(home, nullptr);
        casa = store::DB_PROGETTO.path();
        logictest::moduloSalvato(kModulo, QStringLiteral("Cucina"));
        logictest::moduloSalvato(kScala, QStringLiteral("Scala"));
        logictest::moduloSalvato(kTastiera, QStringLiteral("Tastiera"));
        platform::Database& db = store::DB_PROGETTO;
        const auto dopo = [&](const char* tabella) {
            return testsupport::queryRows(casa, QStringLiteral("SELECT coalesce(max(ID), 0) FROM %1").arg(QLatin1String(tabella))).value(0).toInt();
        };
        mergetest::addModule(db, kPannello, dopo("attive") + 1, dopo("nick") + 1, 8, QStringLiteral("Messaggio"));
        mergetest::addSettings(db, kPannello, dopo("attive") + 1, QStringLiteral("Hall"));
        db.Execute(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '9' THEN 'Luce 1' WHEN '10' THEN 'Luce 2' ELSE '' END WHERE codice = ?"),
                   {kModulo});
        db.Execute(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '1' THEN 'Pulsante scala' ELSE '' END WHERE codice = ?"), {kScala});
        db.Execute(QStringLiteral("UPDATE nick SET nick = CASE campo WHEN '1' THEN 'Tasto ingresso' ELSE '' END WHERE codice = ?"), {kTastiera});
        db.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        home->Form_Activate();
        dialogs.clear();
    }

    // The stored rows a road is judged on.
    QMap<QString, QStringList> righe() const {
        QMap<QString, QStringList> t = testsupport::tablesOf(casa), out;
        for (const char* n : {"nick", "attive", "logiche_HW", "associazioni", "wizz"}) out[QLatin1String(n)] = t.value(QLatin1String(n));
        return out;
    }
    QStringList modulo(const QString& codice) const {
        QStringList r;
        for (const char* t : {"nick", "attive"})
            r << testsupport::queryRows(casa, QStringLiteral("SELECT * FROM %1 WHERE codice = ? ORDER BY ID").arg(QLatin1String(t)), {codice});
        return r;
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    // The write the road checks: what it showed and whether the file stayed as it was.
    void scritto(Esito& e, const std::function<void()>& scrivi) {
        const auto prima = testsupport::tablesOf(casa);
        dialogs.clear();
        scrivi();
        testsupport::processEvents();
        e.messaggi = shown();
        e.invariato = testsupport::tablesOf(casa) == prima;
    }

    static void clic(QWidget* w, const QString& nome) {
        QWidget* c = w ? w->findChild<QWidget*>(nome) : nullptr;
        ASSERT_NE(c, nullptr) << nome.toStdString();
        QTest::mouseClick(c, Qt::LeftButton);
    }
    static void casella(QWidget* c) {
        ASSERT_NE(c, nullptr);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
    }
    static void sopra(QWidget* box, const QString& testo) {
        auto* l = qobject_cast<QLineEdit*>(box);
        ASSERT_NE(l, nullptr);
        l->setFocus();
        l->selectAll();
        testsupport::typeText(l, testo);
    }

    // The editor of `codice` opened from the entry panel; `lavoro` runs once it shows, as an event
    // of its own. An editor still open afterwards (its write refused) is noted and unloaded, so
    // that the home window's wait ends.
    void conEditore(const QString& codice, Esito& e, const std::function<void()>& lavoro) {
        ASSERT_TRUE(testsupport::besideAnOpenEditor(home, codice, lavoro, &e.editoreRimasto));
    }

    // --- The scenario and path wizard, from its home icon ---
    void nuovoOggetto(const char* icona, const char* nome) {
        clic(home, QLatin1String(icona));
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        testsupport::typeText(s->control(QStringLiteral("Text3")), QString::fromLatin1(nome));
        clic(s, QStringLiteral("Command_AVANTI"));
    }
    // ON ticked on the row of output `uscita`.
    void acceso(const char* uscita) {
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        for (int i = 1; i <= s->righe(); ++i)
            if (s->control<QCheckBox>(QStringLiteral("Check3(%1)").arg(i))->text().trimmed() == QLatin1String(uscita))
                return casella(s->control(QStringLiteral("Check3(%1)").arg(i)));
        ADD_FAILURE() << "no row " << uscita;
    }
    void salvaOggetto() {
        ASSERT_NE(Loaded<logic::SCENARI>(), nullptr);
        clic(Loaded<logic::SCENARI>(), QStringLiteral("Command_AVANTI"));
    }
    void oggetto(const char* icona, const char* nome, const char* uscita) {
        nuovoOggetto(icona, nome);
        acceso(uscita);
        salvaOggetto();
    }
    static void chiudiWizard() {
        if (auto* s = Loaded<logic::SCENARI>()) clic(s, QStringLiteral("Label19"));
        testsupport::processEvents();
    }
    // Step 1's object `nome` picked and deleted.
    void cancellaOggetto(const char* nome) {
        clic(home, QStringLiteral("ImageA5"));
        logic::SCENARI* s = Loaded<logic::SCENARI>();
        ASSERT_NE(s, nullptr);
        auto* lista = s->control<QListWidget>(QStringLiteral("List1"));
        const auto trovati = lista->findItems(QLatin1String(nome), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(trovati.front()).center());
        clic(s, QStringLiteral("Command_CANCELLA"));
    }

    // --- The module editor ---
    // Output 2 renamed and the module saved.
    static void rinominaESalva() {
        auto* m = Loaded<moduleeditor::MODULI>();
        ASSERT_NE(m, nullptr);
        sopra(m->control(QStringLiteral("Text1(2)")), QStringLiteral("Lampada"));
        clic(m, QStringLiteral("Image1(1)"));
    }
    // A road that writes into a module's rows and asks nobody.
    static void scritturaDiretta(const QString& codice, const char* campo) {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sera', nome_wizard = 'Sera', num_wizard = '7' "
                                                  "WHERE codice = ? AND campo = ?"),
                                   {codice, QLatin1String(campo)});
    }
    // A link from the commanding point named `comando` to output `uscita` of module `ricevente`,
    // saved in the link editor from its home icon.
    void collega(const QString& comando, const QString& ricevente, int uscita) {
        linkeditor::Form9* f = testsupport::linkEditorFromHome(home);
        ASSERT_NE(f, nullptr);
        const links::CatalogoPunti& c = links::PUNTI_TRASMITTENTI;
        int trasmittente = -1;
        for (int i = 0; i < c.size() && trasmittente < 0; ++i)
            if (c(1, i).trimmed() == comando) trasmittente = i;
        ASSERT_GE(trasmittente, 0) << comando.toStdString();
        auto* combo = f->control<QComboBox>(QStringLiteral("Combo_COMANDI"));
        combo->setCurrentIndex(trasmittente);
        emit combo->activated(trasmittente);
        const links::CatalogoPunti& u = links::PUNTI_UTILIZZATORI;
        int utilizzatore = -1;
        for (int i = 0; i < u.size() && utilizzatore < 0; ++i)
            if (u(6, i) == ricevente && u(2, i).toInt() == uscita) utilizzatore = i;
        ASSERT_GE(utilizzatore, 0) << ricevente.toStdString() << "/" << uscita;
        auto* utilizzatori = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
        utilizzatori->setCurrentIndex(utilizzatore);
        emit utilizzatori->activated(utilizzatore);
        bool via = false;
        for (int j = 1; j <= 9 && !via; ++j) {
            auto* o = f->control<QRadioButton>(QStringLiteral("Option1(%1)").arg(j));
            if (!o->isVisible()) continue;
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, o->height() / 2));
            via = true;
        }
        ASSERT_TRUE(via) << "no way offered";
        clic(f, QStringLiteral("Image7"));
        testsupport::processEvents();
        EXPECT_EQ(testsupport::queryRows(casa, QStringLiteral("SELECT count(*) FROM associazioni WHERE identificativoRX = ?"),
                                         {ricevente + QStringLiteral("/%1").arg(uscita)}),
                  QStringList{"1"})
            << "the link editor stored no link to " << ricevente.toStdString() << "/" << uscita << ": "
            << shown().join(QLatin1Char('\n')).toStdString();
        f->Unload();
    }
    // A link from the stair button to output 1 of the editor's module.
    void collegamento() { collega(QStringLiteral("Pulsante scala"), kModulo, 1); }

    static QString finisciPrima(const QString& codice) {
        return store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(codice);
    }
    static QString cambiato(const QString& codice, const QString& finestra) {
        return store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(codice, finestra);
    }
    static QString wizard() { return store::TESTOL[506].simplified() + QStringLiteral(" / ") + store::TESTOL[507].simplified(); }

    shell::Form3* home = nullptr;
    QString casa;
    testsupport::DialogRecorder dialogs;
};

TEST_F(EditorWritesBeside, AWriteBesideAnotherWindowGoesAheadOnlyOnWhatItRead) {
    progetto();  // the texts of the messages come with the project's language
    ASSERT_FALSE(HasFatalFailure());
    const QString editore = store::TESTO_EXTRA(store::EXTRA_NOME_FINESTRA_EDITOR_MODULO);
    const QString messaggi = store::TESTO_EXTRA(store::EXTRA_NOME_FINESTRA_EDITOR_MESSAGGI);
    const QString conferma = store::TESTOL[91];  // the delete's question, answered yes
    struct Strada {
        const char* nome;
        std::function<void(bool accanto, Esito&)> prendi;
        QStringList daSolo;      // what the checked write shows alone
        QString rifiuto;         // what it shows beside, after that
        bool editoreResta;       // beside, the editor is left open by its refused write
        Confronto confronto;
    };
    const std::vector<Strada> strade = {
        {"scenario saved from the wizard beside the editor on its host module; in the editor output 2 renamed, "
         "saved; then a scenario on output 2",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) scritto(e, [&] { oggetto("ImageA5", "Sera", "Luce 1"); });
                 rinominaESalva();
             });
             chiudiWizard();
             oggetto("ImageA5", "Notte", "Lampada");
             chiudiWizard();
         },
         {}, finisciPrima(kModulo), false, Confronto::Tutto},
        {"path saved from the wizard beside the editor on its host module",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) scritto(e, [&] { oggetto("ImageA6", "Corridoio", "Luce 1"); });
                 rinominaESalva();
             });
             chiudiWizard();
             oggetto("ImageA6", "Notte", "Lampada");
             chiudiWizard();
         },
         {}, finisciPrima(kModulo), false, Confronto::Tutto},
        {"scenario deleted in the wizard beside the editor on its host module",
         [&](bool accanto, Esito& e) {
             oggetto("ImageA5", "Sera", "Luce 1");
             chiudiWizard();
             conEditore(kModulo, e, [&] {
                 if (accanto) scritto(e, [&] { cancellaOggetto("Sera"); });
                 rinominaESalva();
             });
             chiudiWizard();
         },
         {}, finisciPrima(kModulo), false, Confronto::Tutto},
        {"wizard's save after its output's module was deleted in the editor beside",
         [&](bool accanto, Esito& e) {
             nuovoOggetto("ImageA5", "Sera");
             acceso("Luce 1");
             if (accanto)
                 conEditore(kModulo, e, [&] {
                     if (auto* m = Loaded<moduleeditor::MODULI>()) clic(m, QStringLiteral("Image1(2)"));
                 });
             scritto(e, [&] { salvaOggetto(); });
             chiudiWizard();
         },
         {}, cambiato(kModulo, wizard()), false, Confronto::Niente},
        {"editor's save after a road that asks nobody wrote into its module",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) scritturaDiretta(kModulo, "13");
                 scritto(e, [&] { rinominaESalva(); });
             });
         },
         {}, cambiato(kModulo, editore), true, Confronto::Niente},
        {"editor's delete after a road that asks nobody wrote into its module",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) scritturaDiretta(kModulo, "13");
                 scritto(e, [&] { clic(Loaded<moduleeditor::MODULI>(), QStringLiteral("Image1(2)")); });
             });
         },
         {conferma}, cambiato(kModulo, editore), true, Confronto::Niente},
        {"message editor's save after a road that asks nobody wrote into its module",
         [&](bool accanto, Esito& e) {
             conEditore(kPannello, e, [&] {
                 if (accanto) scritturaDiretta(kPannello, "1");
                 auto* f = Loaded<moduleeditor::Form11>();
                 ASSERT_NE(f, nullptr);
                 sopra(f->control(QStringLiteral("Text4")), QStringLiteral("Ingresso"));
                 scritto(e, [&] { clic(f, QStringLiteral("Image1(0)")); });
             });
         },
         {}, cambiato(kPannello, messaggi), true, Confronto::Niente},
        {"message editor's delete after a road that asks nobody wrote into its module",
         [&](bool accanto, Esito& e) {
             conEditore(kPannello, e, [&] {
                 if (accanto) scritturaDiretta(kPannello, "1");
                 scritto(e, [&] { clic(Loaded<moduleeditor::Form11>(), QStringLiteral("Image1(1)")); });
             });
         },
         {conferma}, cambiato(kPannello, messaggi), true, Confronto::Niente},
        // A point linked beside the editor since its load is judged at the save as the editor
        // judges at once a point linked when it opened: the links are read again at the write.
        {"the module's push button linked as a command in the link editor beside the editor; in the editor its type set to "
         "a switch, saved",
         [&](bool accanto, Esito& e) {
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Pulsante cucina' WHERE codice = ? AND campo = '1'"),
                                        {kModulo});
             conEditore(kModulo, e, [&] {
                 if (accanto) collega(QStringLiteral("Pulsante cucina"), kModulo, 2);
                 const QPointer<moduleeditor::MODULI> m = Loaded<moduleeditor::MODULI>();
                 ASSERT_NE(m, nullptr);
                 auto* tipo = m->control<QComboBox>(QStringLiteral("Combo1(1)"));
                 const int interruttore = tipo->findText(store::TESTOL[70]);
                 ASSERT_GE(interruttore, 0);
                 tipo->setCurrentIndex(interruttore);
                 emit tipo->activated(interruttore);
                 scritto(e, [&] { clic(m, QStringLiteral("Image1(1)")); });
                 if (m) {
                     EXPECT_EQ(tipo->currentText(), store::TESTOL[70]) << "the window as the installer left it";
                 }
             });
         },
         {}, store::TESTOL[319], true, Confronto::Niente},
        {"the module's output 1 linked as a receiver in the link editor beside the editor; in the editor its name emptied, saved",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) collegamento();
                 const QPointer<moduleeditor::MODULI> m = Loaded<moduleeditor::MODULI>();
                 ASSERT_NE(m, nullptr);
                 auto* nome = m->control<QLineEdit>(QStringLiteral("Text1(1)"));
                 nome->setFocus();
                 nome->selectAll();
                 QTest::keyClick(nome, Qt::Key_Backspace);
                 ASSERT_TRUE(nome->text().isEmpty());
                 scritto(e, [&] { clic(m, QStringLiteral("Image1(1)")); });
                 if (m) {
                     EXPECT_TRUE(nome->text().isEmpty()) << "the window as the installer left it";
                 }
             });
         },
         {}, store::TESTOL[124], true, Confronto::Niente},
        // A keypad's input commands through its key event: linked so, it is a linked input, both
        // when the editor loads and when it saves.
        {"a keypad's input 1 linked as a command in the link editor before its editor opens; in the editor its name emptied",
         [&](bool accanto, Esito& e) {
             if (accanto) {
                 collega(QStringLiteral("Tasto ingresso"), kModulo, 2);
                 // Back to the home window, as the link editor's home icon brings it.
                 home = platform::Load<shell::Form3>();
                 home->show();
                 home->Form_Activate();
             }
             conEditore(kTastiera, e, [&] {
                 const QPointer<moduleeditor::MODULI> m = Loaded<moduleeditor::MODULI>();
                 ASSERT_NE(m, nullptr);
                 auto* nome = m->control<QLineEdit>(QStringLiteral("Text2(1)"));
                 scritto(e, [&] {
                     nome->setFocus();
                     nome->selectAll();
                     QTest::keyClick(nome, Qt::Key_Backspace);
                 });
                 EXPECT_EQ(nome->text(), accanto ? QStringLiteral("Tasto ingresso") : QString()) << "the name as the editor left it";
                 clic(m, QStringLiteral("Image1(1)"));
             });
         },
         {}, store::TESTOL[124], false, Confronto::Niente},
        {"a keypad's input 1 linked as a command in the link editor beside its editor; in the editor its name emptied, saved",
         [&](bool accanto, Esito& e) {
             conEditore(kTastiera, e, [&] {
                 if (accanto) collega(QStringLiteral("Tasto ingresso"), kModulo, 2);
                 const QPointer<moduleeditor::MODULI> m = Loaded<moduleeditor::MODULI>();
                 ASSERT_NE(m, nullptr);
                 auto* nome = m->control<QLineEdit>(QStringLiteral("Text2(1)"));
                 nome->setFocus();
                 nome->selectAll();
                 QTest::keyClick(nome, Qt::Key_Backspace);
                 ASSERT_TRUE(nome->text().isEmpty());
                 scritto(e, [&] { clic(m, QStringLiteral("Image1(1)")); });
             });
         },
         {}, store::TESTOL[124], true, Confronto::Niente},
        {"link saved in the link editor beside the editor on its receiving module",
         [&](bool accanto, Esito& e) {
             conEditore(kModulo, e, [&] {
                 if (accanto) collegamento();
                 scritto(e, [&] { rinominaESalva(); });
             });
         },
         {}, QString(), false, Confronto::Modulo},
    };
    for (const Strada& s : strade) {
        SCOPED_TRACE(s.nome);
        Esito da[2];
        for (const bool accanto : {false, true}) {
            SCOPED_TRACE(accanto ? "with the step beside" : "alone");
            progetto();
            if (HasFatalFailure()) return;
            Esito& e = da[accanto];
            s.prendi(accanto, e);
            if (HasFatalFailure()) return;
            testsupport::processEvents();
            e.fine = righe();
            e.suo = modulo(kModulo);
        }
        const Esito &solo = da[0], &accanto = da[1];
        EXPECT_FALSE(solo.editoreRimasto);
        EXPECT_EQ(solo.messaggi, s.daSolo);
        QStringList attesi = s.daSolo;
        if (!s.rifiuto.isEmpty()) attesi << s.rifiuto;
        EXPECT_EQ(accanto.messaggi, attesi);
        if (!s.rifiuto.isEmpty()) {
            EXPECT_TRUE(accanto.invariato) << "the refused write wrote";
        }
        EXPECT_EQ(accanto.editoreRimasto, s.editoreResta);
        if (s.confronto == Confronto::Tutto) {
            for (auto t = solo.fine.begin(); t != solo.fine.end(); ++t)
                EXPECT_EQ(accanto.fine.value(t.key()), t.value()) << "table " << t.key().toStdString();
        }
        if (s.confronto == Confronto::Modulo) {
            EXPECT_EQ(accanto.suo, solo.suo) << "the editor's module";
        }
    }
}

} // namespace
