// The climate and clone windows write only over the modules as they read them. The climate
// window reads a function's modules when the function is chosen, and an output's when it is
// picked; the clone window reads the templates when the type is chosen and the new numbers as
// they are typed. Each write is taken alone and with a step beside it: a plain write standing for
// another window's save that does not ask, or the module editor opened on a module read from the
// entry panel, saved or left open. A change to a module read refuses the write, naming the module
// and the window, with nothing of it written, and the window writes once it has read again; a
// change to the row of an entry the climate window picked (the function, a point, an output)
// names the entry instead; an editor holding the module is to be finished first; a write to
// another module leaves the window's write as it is alone.

#include "clona_fixture.h"

#include "climate/clona.h"
#include "climate/z_clima.h"
#include "shell/form3.h"
#include "store/loaded_project.h"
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

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using platform::Loaded;

namespace {

const QString kPid = QStringLiteral("00A175");     // the function's module
const QString kSonde = QStringLiteral("00B150");   // the sensor
const QString kManopola = QStringLiteral("00E150");  // the knob, on a module of its own: each point's module is checked
const QString kAltro = QStringLiteral("00C111");   // a module the function does not reach
const QString kValvole = QStringLiteral("00D111");  // the module of an output picked in the window

enum class Esito {
    ComeSolo,   // stored as alone
    Cambiato,   // refused: the module changed beside
    VoceCambiata,  // refused: the row of an entry picked changed beside
    DaFinire,   // refused: an editor holds the module
};

class ClimaBeside : public ::testing::Test {
protected:
    void TearDown() override { testsupport::resetRunState(); }

    void progetto() {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        const auto dopo = [this](const char* tabella) {
            return testsupport::queryRows(file, QStringLiteral("Select coalesce(max(ID), 0) From %1").arg(QLatin1String(tabella))).value(0).toInt();
        };
        int id = dopo("attive");
        for (const QString& m : {kPid, kSonde, kManopola, kAltro, kValvole})
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, 'm', '')"), {++id, m});
        const struct {
            QString codice;
            int campo;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {
            {kPid, 35, "CALCOLO_PID", "", "Clima giorno"},
            {kSonde, 1, "INPUT", "U", "Sonda soggiorno"},
            {kManopola, 2, "INPUT", "B", "Manopola soggiorno"},
            {kAltro, 9, "RELE", "", "Luce scala"},
            {kValvole, 9, "RELE", "", "Valvola"},
            {kValvole, 10, "RELE", "", "Valvola bagno"},
        };
        id = dopo("nick");
        for (const auto& p : punti)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                       {++id, p.codice, p.campo, p.campo > 8 && p.campo <= 16 ? p.campo - 8 : p.campo, QLatin1String(p.tipo),
                                        QLatin1String(p.ing), QLatin1String(p.nome)});
        dialogs.clear();
    }

    climate::Z_CLIMA* apri() {
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        return Loaded<climate::Z_CLIMA>();
    }
    static void scegli(climate::Z_CLIMA* w, const char* combo, int i) {
        auto* c = w->control<QComboBox>(QLatin1String(combo));
        c->setCurrentIndex(-1);
        testsupport::scegliConFrecce(c, i);
    }
    // The function chosen (read), then its knob and sensor picked.
    static void funzione(climate::Z_CLIMA* w) {
        scegli(w, "Combo_PID", 0);
        scegli(w, "Combo_impostatori", 0);
        scegli(w, "Combo_misuratori", 1);
    }
    static void salva(climate::Z_CLIMA* w) { QTest::mouseClick(w->control(QStringLiteral("Image7")), Qt::LeftButton); }
    void cancellaTutta(climate::Z_CLIMA* w) {
        dialogs.answerNext(platform::vbYes);
        QTest::mouseDClick(w->control(QStringLiteral("Label8")), Qt::LeftButton);
    }

    // The rows the window writes: the function's links and notes, the marks of its modules.
    QMap<QString, QStringList> scritte() const {
        QMap<QString, QStringList> t = testsupport::tablesOf(file), out;
        for (const char* n : {"associazioni", "attive"}) out[QLatin1String(n)] = t.value(QLatin1String(n));
        out[QStringLiteral("pid")] = testsupport::queryRows(file, QStringLiteral("SELECT * FROM nick WHERE codice = ?"), {kPid});
        return out;
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }

    struct Accanto {
        const char* nome;
        std::function<void()> fai;  // none: alone
        Esito esito;
        QString modulo = kPid;  // named by the refusal
        QString voce = {};      // the entry named, when its row changed
    };
    // Each step beside, on a fresh project: `prepara` before the window opens, `leggi` the
    // function chosen, the step, then `scrivi`; `propri` are the write's own steps beside.
    void strade(const std::function<void(climate::Z_CLIMA*)>& prepara, const std::function<void(climate::Z_CLIMA*)>& leggi,
                const std::function<void(climate::Z_CLIMA*)>& scrivi, const std::vector<Accanto>& propri = {}) {
        std::vector<Accanto> passi{
            {"alone", {}, Esito::ComeSolo},
            {"another module renamed",
             [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Scala' WHERE codice = ?"), {kAltro}); },
             Esito::ComeSolo},
            {"the function's module renamed",
             [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Clima notte' WHERE codice = ?"), {kPid}); },
             Esito::VoceCambiata, kPid, QStringLiteral("Clima giorno")},
            {"the function's module's settings saved",
             [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Termostato' WHERE Codice = ?"), {kPid}); },
             Esito::Cambiato},
            {"the function's module renamed and saved in its editor",
             [this] {
                 ASSERT_TRUE(testsupport::besideAnOpenEditor(home, kPid, [] {
                     auto* m = Loaded<moduleeditor::MODULI>();
                     ASSERT_NE(m, nullptr);
                     m->control<QLineEdit>(QStringLiteral("Text24"))->setText(QStringLiteral("Termostato"));
                     m->Image1_Click(1);
                 }));
                 ASSERT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT nome FROM attive WHERE Codice = ?"), {kPid}),
                           QStringList{"Termostato"});
             },
             Esito::Cambiato},
            {"an editor open on the function's module", {}, Esito::DaFinire},
        };
        passi.insert(passi.end(), propri.begin(), propri.end());
        QMap<QString, QStringList> solo;
        for (const Accanto& a : passi) {
            SCOPED_TRACE(a.nome);
            progetto();
            climate::Z_CLIMA* w = apri();
            ASSERT_NE(w, nullptr);
            prepara(w);
            leggi(w);
            if (a.fai) a.fai();
            // With the editor open, what the file holds while it shows is compared (its opening
            // and leaving are its own).
            QMap<QString, QStringList> prima, dopo;
            QStringList messaggi;
            const auto scrittura = [&] {
                prima = testsupport::tablesOf(file);
                dialogs.clear();
                scrivi(w);
                testsupport::processEvents();
                dopo = testsupport::tablesOf(file);
                messaggi = shown();
            };
            if (a.esito == Esito::DaFinire)
                ASSERT_TRUE(testsupport::besideAnOpenEditor(home, a.modulo, scrittura));
            else
                scrittura();
            ASSERT_EQ(Loaded<climate::Z_CLIMA>(), w);
            if (a.esito == Esito::ComeSolo) {
                for (const QString& m : messaggi) EXPECT_FALSE(m.startsWith(QStringLiteral("Modulo "))) << m.toStdString();
                if (solo.isEmpty()) solo = scritte();
                else EXPECT_EQ(scritte(), solo) << "not as the road alone leaves it";
            } else {
                EXPECT_EQ(dopo, prima) << "the climate window wrote beside a change";
                EXPECT_EQ(messaggi.value(messaggi.size() - 1),
                          a.esito == Esito::Cambiato
                              ? store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(a.modulo, store::NOME_FINESTRA(w))
                          : a.esito == Esito::VoceCambiata
                              ? store::TESTO_EXTRA(store::EXTRA_PID_VOCE_CAMBIATA).arg(a.voce, store::NOME_FINESTRA(w))
                              : store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(a.modulo));
                // Still usable: the function chosen again is written as the project is now.
                prima = testsupport::tablesOf(file);
                leggi(w);
                dialogs.clear();
                scrivi(w);
                EXPECT_NE(testsupport::tablesOf(file), prima) << "nothing written once chosen again";
                for (const QString& m : shown()) EXPECT_FALSE(m.startsWith(QStringLiteral("Modulo "))) << m.toStdString();
            }
            w->Unload();
            testsupport::processEvents();
        }
    }

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

// The sensor's input given a kind no measuring point has, and the knob renamed: plain writes to
// the module of each point picked, the two points being on modules of their own.
void sensorePulsante() {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET Ing = 'P' WHERE codice = ? AND campo = '1'"), {kSonde});
}
void manopolaRinominata() {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Manopola sala' WHERE codice = ? AND campo = '2'"), {kManopola});
}
// The settings of the points' module saved: neither point's row changes.
void sondeImpostate() {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Sonde' WHERE Codice = ?"), {kSonde});
}
// The settings of the knob's own module saved: the knob's row does not change.
void manopolaImpostata() {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Manopole' WHERE Codice = ?"), {kManopola});
}

// A new function: its points picked and saved. The save builds the function's links from the
// points picked: a change to their module since the pick refuses it, naming the point when its
// own row changed.
TEST_F(ClimaBeside, TheSaveWritesOnlyOverTheFunctionAsRead) {
    strade([](climate::Z_CLIMA*) {}, funzione, salva,
           {{"the sensor's input given another kind", sensorePulsante, Esito::VoceCambiata, kSonde,
             QStringLiteral("Sonda soggiorno")},
            {"the knob renamed", manopolaRinominata, Esito::VoceCambiata, kManopola, QStringLiteral("Manopola soggiorno")},
            {"the points' module's settings saved", sondeImpostate, Esito::Cambiato, kSonde},
            {"the knob's module's settings saved", manopolaImpostata, Esito::Cambiato, kManopola}});
}

// A new function: its points picked, then an output, and saved. The output's module is recorded
// when the output is picked, apart from the function's: a change to it since refuses the save,
// naming the module, and a change to the output's own row names the output.
TEST_F(ClimaBeside, TheSaveWritesOnlyOverTheOutputsAsPicked) {
    const auto conUscita = [](climate::Z_CLIMA* w) {
        funzione(w);
        auto* offerta = w->control<QComboBox>(QStringLiteral("Combo2"));
        // Renamed beside, it is picked again by the name it bears now.
        int voce = offerta->findText(QStringLiteral("Valvola"));
        if (voce < 0) voce = offerta->findText(QStringLiteral("Valvola sala"));
        ASSERT_GE(voce, 0);
        // A click on it: the arrows would add each output they pass.
        offerta->setCurrentIndex(voce);
        emit offerta->activated(voce);
        ASSERT_EQ(w->control<QListWidget>(QStringLiteral("LISTA_UTILIZZATORI"))->count(), 1);
    };
    strade([](climate::Z_CLIMA*) {}, conUscita, salva,
           {{"the output's module's settings saved",
             [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET nome = 'Valvole' WHERE Codice = ?"), {kValvole}); },
             Esito::Cambiato, kValvole},
            {"another output of its module renamed",
             [] {
                 store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Valvola cucina' WHERE codice = ? AND campo = '10'"),
                                            {kValvole});
             },
             Esito::Cambiato, kValvole},
            {"the output renamed",
             [] {
                 store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Valvola sala' WHERE codice = ? AND campo = '9'"),
                                            {kValvole});
             },
             Esito::VoceCambiata, kValvole, QStringLiteral("Valvola")}});
}

// A saved function chosen again and deleted whole.
TEST_F(ClimaBeside, TheWholeDeleteTakesOnlyTheFunctionAsRead) {
    strade(
        [](climate::Z_CLIMA* w) {
            funzione(w);
            salva(w);
        },
        [](climate::Z_CLIMA* w) { scegli(w, "Combo_PID", 0); },
        [this](climate::Z_CLIMA* w) { cancellaTutta(w); },
        // The delete takes the function's rows whatever its points are now.
        {{"the sensor's input given another kind", sensorePulsante, Esito::ComeSolo},
         {"the knob renamed", manopolaRinominata, Esito::ComeSolo}});
}

// The clone window: the type "Camera tipo" chosen (its templates 0A0111 and 0A0205 read), the
// zone "Camera 003", two free numbers typed, and "Esegui". Beside it: a module outside the set
// renamed; a template renamed; a link added to a template; one of the typed numbers taken by a
// module made beside; the module editor open on a template.
class ClonaBeside : public clonatest::ProgettoClone {
protected:
    QString apri() override {
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Casa"));
        return home ? store::DB_PROGETTO.path() : QString();
    }

    climate::CLONA* finestra() {
        QTest::mouseClick(home->control<QWidget>(QStringLiteral("ImageA9")), Qt::LeftButton);
        climate::CLONA* w = Loaded<climate::CLONA>();
        if (w) w->Form_Activate();  // offscreen, the window system activates nothing
        return w;
    }
    static void scegli(climate::CLONA* w, const char* combo, int voce) {
        auto* c = w->control<QComboBox>(QLatin1String(combo));
        c->setFocus();
        c->setCurrentIndex(-1);
        for (int k = -1; k < voce; ++k) QTest::keyClick(c, Qt::Key_Down);
    }
    // The type and the zone chosen, and the new numbers of the series `serie` ("1A", "2A") typed.
    static void leggi(climate::CLONA* w, const QString& serie) {
        scegli(w, "Combo_TIPI", 0);
        scegli(w, "Combo4", 2);
        for (const auto& [riga, fine] : {std::pair{1, "0111"}, std::pair{2, "0205"}}) {
            auto* b = w->control<QLineEdit>(QStringLiteral("Text1(%1)").arg(riga));
            QTest::mouseClick(b, Qt::LeftButton);
            testsupport::typeText(b, clonatest::digitato(serie + QLatin1String(fine)));
        }
    }
    static void esegui(climate::CLONA* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton); }
    // The clones' rows and every link: what the run writes.
    QMap<QString, QStringList> cloni() {
        QMap<QString, QStringList> out;
        for (const char* t : {"nick", "attive", "logiche_HW"})
            out[QLatin1String(t)] = righe(QStringLiteral("SELECT * FROM %1 WHERE codice LIKE '1A%' ORDER BY ID").arg(QLatin1String(t)));
        out[QStringLiteral("associazioni")] = righe(QStringLiteral("SELECT * FROM associazioni ORDER BY ID"));
        return out;
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }

    shell::Form3* home = nullptr;
};

TEST_F(ClonaBeside, TheRunClonesOnlyTheTemplatesAndNumbersAsRead) {
    struct Accanto {
        const char* nome;
        std::function<void()> fai;  // none: alone
        Esito esito;
        QString modulo;  // named by the refusal
    };
    const std::vector<Accanto> passi{
        {"alone", {}, Esito::ComeSolo, {}},
        {"a module outside the set renamed",
         [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Scale' WHERE codice = ?"), {QLatin1String(kFuori)}); },
         Esito::ComeSolo, {}},
        {"a template renamed",
         [] { store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Plafone' WHERE codice = ? AND campo = '9'"), {QLatin1String(kRele)}); },
         Esito::Cambiato, QLatin1String(kRele)},
        {"a link added to a template", [] { collega(QLatin1String(kDimmer), 2, QLatin1String(kFuori), 3); }, Esito::Cambiato,
         QLatin1String(kDimmer)},
        {"a typed number taken beside",
         [] { store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome) SELECT max(ID) + 1, '1A0205', 'Nuovo' FROM attive")); },
         Esito::Cambiato, QStringLiteral("1A0205")},
        {"an editor open on a template", {}, Esito::DaFinire, QLatin1String(kRele)},
    };
    QMap<QString, QStringList> solo;
    for (const Accanto& a : passi) {
        SCOPED_TRACE(a.nome);
        SetUp();
        collegamenti();
        climate::CLONA* w = finestra();
        ASSERT_NE(w, nullptr);
        leggi(w, QStringLiteral("1A"));
        ASSERT_TRUE(w->codiciCompleti());
        if (a.fai) a.fai();
        QMap<QString, QStringList> prima, dopo;
        QStringList messaggi;
        const auto scrittura = [&] {
            prima = clonatest::tabelle(file);
            dialogs.clear();
            esegui(w);
            testsupport::processEvents();
            dopo = clonatest::tabelle(file);
            messaggi = shown();
        };
        if (a.esito == Esito::DaFinire)
            ASSERT_TRUE(testsupport::besideAnOpenEditor(home, a.modulo, scrittura));
        else
            scrittura();
        ASSERT_EQ(Loaded<climate::CLONA>(), w);
        if (a.esito == Esito::ComeSolo) {
            EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('\n')).toStdString();
            if (solo.isEmpty()) solo = cloni();
            else EXPECT_EQ(cloni(), solo) << "not as the run alone leaves it";
            EXPECT_FALSE(solo.value(QStringLiteral("attive")).isEmpty());
        } else {
            EXPECT_EQ(dopo, prima) << "the clone window wrote beside a change";
            EXPECT_EQ(messaggi.value(messaggi.size() - 1), a.esito == Esito::Cambiato
                                           ? store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(a.modulo, store::NOME_FINESTRA(w))
                                           : store::TESTO_EXTRA(store::EXTRA_EDITORE_MODULO_DA_FINIRE).arg(a.modulo));
            // Still usable: the type chosen again and new numbers typed, the run clones.
            prima = clonatest::tabelle(file);
            leggi(w, QStringLiteral("2A"));
            dialogs.clear();
            esegui(w);
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(righe(QStringLiteral("SELECT count(*) FROM attive WHERE Codice LIKE '2A%'")), QStringList{"2"});
        }
        w->Unload();
        testsupport::processEvents();
    }
}

// What the run takes besides the templates and numbers it records. The zone's label: a zone
// renamed beside the window after its pick gives the clones the name it has at the run, as one
// renamed before the pick does; a zone deleted beside is no zone chosen, and the run is refused
// as with none. The set of the type's templates: a module made a template of the type beside the
// window would be left out of the zone's clones, since the rows shown leave it out; the run is
// refused, naming it. A refused run writes nothing.
TEST_F(ClonaBeside, TheRunTakesTheZoneAndTheTypesTemplatesAsTheyAreAtTheRun) {
    const auto rinomina = [] {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE zone SET nome = 'Studio', num = '006' WHERE ID = 3"));
    };
    const auto nuovoModello = [] {
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET MODO5 = 'Camera tipo' WHERE Codice = ?"), {QLatin1String(kFuori)});
    };
    const auto cambiato = [](climate::CLONA* w) {
        return store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(QLatin1String(kFuori), store::NOME_FINESTRA(w));
    };
    const auto senzaZona = [](climate::CLONA*) { return store::TESTO_EXTRA(store::EXTRA_CLONA_SENZA_ZONA); };
    const struct {
        const char* nome;
        std::function<void()> prima;    // before the window reads the type and the zone
        std::function<void()> accanto;  // after, beside it
        std::function<QString(climate::CLONA*)> rifiuto;  // the refusal's message; none: cloned
    } strade[] = {
        {"the zone renamed before the pick", rinomina, {}, {}},
        {"the zone renamed beside", {}, rinomina, {}},
        // As the zone window deletes it: by its number.
        {"the zone deleted beside", {}, [] { links::Elimina_zona(3); }, senzaZona},
        {"a module made a template of the type beside", {}, nuovoModello, cambiato},
    };
    QMap<QString, QStringList> rinominata;
    for (const auto& s : strade) {
        SCOPED_TRACE(s.nome);
        SetUp();
        collegamenti();
        if (s.prima) s.prima();
        climate::CLONA* w = finestra();
        ASSERT_NE(w, nullptr);
        leggi(w, QStringLiteral("1A"));
        ASSERT_TRUE(w->codiciCompleti());
        if (s.accanto) s.accanto();
        const QMap<QString, QStringList> prima = clonatest::tabelle(file);
        dialogs.clear();
        esegui(w);
        testsupport::processEvents();
        if (s.rifiuto) {
            EXPECT_EQ(clonatest::tabelle(file), prima) << "the clone window wrote beside a change";
            EXPECT_EQ(shown(), QStringList{s.rifiuto(w)});
        } else {
            EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
            const QStringList nomi = righe(QStringLiteral("SELECT nick FROM nick WHERE codice LIKE '1A%' AND nick <> ''"));
            ASSERT_FALSE(nomi.isEmpty());
            for (const QString& n : nomi) EXPECT_TRUE(n.contains(QStringLiteral("Studio 006"))) << n.toStdString();
            if (rinominata.isEmpty()) rinominata = cloni();
            else EXPECT_EQ(cloni(), rinominata) << "not as with the zone renamed before the pick";
        }
        w->Unload();
        testsupport::processEvents();
    }
}

} // namespace
