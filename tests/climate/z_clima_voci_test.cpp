// The climate window's picks are reads. Each of its four lists (the functions and the outputs,
// read at its load; the setting and measuring points, read when a function is chosen) shows
// entries for rows another window may change before the installer picks one, or after, before
// the save. Here two rows swap their names beside the window (another window's save), so that
// the entry the list still shows stands for the row that now bears another name; or the entry's
// row takes another kind and keeps its name, so that the entry's text is all the list shows the
// same. Picked, it is refused at the pick, or at the save when the change comes after it, with
// the entry named, nothing written, the lists read again and the pick dropped; picked again, it
// is the row that bears the name now.

#include "climate/pid_save.h"
#include "climate/z_clima.h"
#include "links/module_removal.h"
#include "shell/form3.h"
#include "store/loaded_project.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts_extra.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/project_fixture.h"
#include "support/start_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>

using platform::Loaded;

namespace {

// The four lists the window picks from, in the order of the installer's road.
enum class Lista { Funzioni, Impostatori, Misuratori, Uscite };

struct Passo {
    Lista lista;
    const char* combo;
    QString voce;      // the entry picked
    QString cambiata;  // the name its row bears after the swap beside
    QString altro;     // the row that bears the entry's name after it: what a new pick takes
    QString nascosto;  // a list of the window that holds the pick once taken
    const char* colonnaTipo;  // the kind another window gives the entry's row, still one the list offers
    const char* tipo;
};

// Each entry's row and the other row of its swap: the function's point (module, its number),
// the knob's and the sensor's (module, input), the output's (module, output).
const Passo kPassi[] = {
    {Lista::Funzioni, "Combo_PID", QStringLiteral("Clima giorno"), QStringLiteral("Clima notte"),
     QStringLiteral("00A275/35"), {}, "tipologia", "CALCOLO_PID2"},
    {Lista::Impostatori, "Combo_impostatori", QStringLiteral("Manopola soggiorno"), QStringLiteral("Manopola bagno"),
     QStringLiteral("00F150/2"), QStringLiteral("LISTA_IMPOSTATORI"), "Ing", "A"},
    {Lista::Misuratori, "Combo_misuratori", QStringLiteral("Sonda soggiorno"), QStringLiteral("Sonda bagno"),
     QStringLiteral("00E152/1"), QStringLiteral("LISTA_MISURATORI"), "Ing", "J"},
    {Lista::Uscite, "Combo2", QStringLiteral("Luce scala"), QStringLiteral("Pompa calore"), QStringLiteral("00C111/2"),
     QStringLiteral("LISTA_UTILIZZATORI"), "tipologia", "RELEV"},
};
// What each entry stands for when nothing changed.
const QString kFunzione = QStringLiteral("00A175/35");
const QString kManopola = QStringLiteral("00B150/2");
const QString kSonda = QStringLiteral("00D152/1");
const QString kUscita = QStringLiteral("00C111/1");

class ClimaVoci : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        home = testsupport::newProjectFromStartWindow(QStringLiteral("Villa"));
        ASSERT_NE(home, nullptr);
        file = store::CARTELLA_PROGETTO + QStringLiteral("/") + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        const auto dopo = [this](const char* tabella) {
            return testsupport::queryRows(file, QStringLiteral("Select coalesce(max(ID), 0) From %1").arg(QLatin1String(tabella)))
                .value(0)
                .toInt();
        };
        int id = dopo("attive");
        for (const char* m : {"00A175", "00A275", "00B150", "00F150", "00C111", "00D152", "00E152"})
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO attive (ID, Codice, nome, Modificato) VALUES (?, ?, 'm', '')"),
                                       {++id, QLatin1String(m)});
        const struct {
            const char* codice;
            int campo;
            int numero;
            const char* tipo;
            const char* ing;
            const char* nome;
        } punti[] = {
            {"00A175", 35, 35, "CALCOLO_PID", "", "Clima giorno"},
            {"00A275", 35, 35, "CALCOLO_PID", "", "Clima sera"},
            {"00B150", 2, 2, "INPUT", "B", "Manopola soggiorno"},
            {"00F150", 2, 2, "INPUT", "B", "Manopola cucina"},
            {"00D152", 1, 1, "INPUT", "U", "Sonda soggiorno"},
            {"00E152", 1, 1, "INPUT", "U", "Sonda cucina"},
            {"00C111", 9, 1, "RELE", "", "Luce scala"},
            {"00C111", 10, 2, "RELE", "", ""},
        };
        id = dopo("nick");
        for (const auto& p : punti)
            store::DB_PROGETTO.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, Ing, nick) "
                                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                                       {++id, QLatin1String(p.codice), p.campo, p.numero, QLatin1String(p.tipo),
                                        QLatin1String(p.ing), QLatin1String(p.nome)});
        dialogs.clear();
    }
    void TearDown() override { testsupport::resetRunState(); }

    // Another window's save: the entry's row takes another name, and the other row the entry's.
    static void scambia(const Passo& p, const QString& punto) {
        const auto rinomina = [](const QString& punto, const QString& nome) {
            const QString codice = punto.left(6);
            const QString numero = punto.mid(7);
            store::DB_PROGETTO.Execute(
                QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ? AND numero_filo = ? AND tipologia <> ''"),
                {nome, codice, numero});
        };
        rinomina(punto, p.cambiata);
        rinomina(p.altro, p.voce);
    }
    // Another window's save: the entry's row takes another kind, its name kept.
    static void cambiaTipo(const Passo& p, const QString& punto) {
        store::DB_PROGETTO.Execute(
            QStringLiteral("UPDATE nick SET %1 = ? WHERE codice = ? AND numero_filo = ? AND tipologia <> ''").arg(QLatin1String(p.colonnaTipo)),
            {QLatin1String(p.tipo), punto.left(6), punto.mid(7)});
    }

    climate::Z_CLIMA* apri() {
        QTest::mouseClick(home->control(QStringLiteral("ImageA7")), Qt::LeftButton);
        return Loaded<climate::Z_CLIMA>();
    }
    // The entry the list shows with text `voce` picked, as a click on it does.
    static void scegli(climate::Z_CLIMA* w, const char* combo, const QString& voce) {
        auto* c = w->control<QComboBox>(QLatin1String(combo));
        ASSERT_NE(c, nullptr) << combo;
        const int i = c->findText(voce);
        ASSERT_GE(i, 0) << combo << " " << voce.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        testsupport::processEvents();
    }
    static QStringList voci(climate::Z_CLIMA* w, const char* combo) {
        QStringList out;
        auto* c = w->control<QComboBox>(QLatin1String(combo));
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static void salva(climate::Z_CLIMA* w) {
        QTest::mouseClick(w->control(QStringLiteral("Image7")), Qt::LeftButton);
        testsupport::processEvents();
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialogs.messages()) out << m.prompt;
        return out;
    }
    // The points the function's rows name: those sending into its point, those its event drives.
    QStringList righe(const QString& funzione) const {
        const QString evento = funzione.left(7) + QStringLiteral("159");
        return testsupport::queryRows(file, QStringLiteral("SELECT DISTINCT identificativoTX FROM associazioni WHERE identificativoRX = ? "
                                                           "ORDER BY identificativoTX"),
                                      {funzione}) +
               testsupport::queryRows(file, QStringLiteral("SELECT identificativoRX FROM associazioni WHERE identificativoTX = ? ORDER BY ID"),
                                      {evento});
    }
    // The window refused the pick of `p`, naming it: nothing written, the list read again (it
    // shows `ora`, the name the row bears now) and the pick not taken.
    void rifiutata(climate::Z_CLIMA* w, const Passo& p, const QString& ora, const QMap<QString, QStringList>& prima) {
        EXPECT_EQ(shown(), QStringList{store::TESTO_EXTRA(store::EXTRA_PID_VOCE_CAMBIATA).arg(p.voce, store::NOME_FINESTRA(w))});
        EXPECT_EQ(testsupport::tablesOf(file), prima) << "written from an entry changed beside";
        EXPECT_TRUE(voci(w, p.combo).contains(ora)) << "the list was not read again";
        if (p.lista == Lista::Funzioni)
            EXPECT_FALSE(w->control<QFrame>(QStringLiteral("Frame21"))->isVisible()) << "the function is still shown";
        else
            EXPECT_EQ(w->control<QListWidget>(p.nascosto)->count(), 0) << "the pick was taken";
    }

    shell::Form3* home = nullptr;
    QString file;
    testsupport::DialogRecorder dialogs;
};

// The road: the function chosen, the knob, the sensor and an output picked, saved. One entry's
// row swaps its name with another row's beside the window, or takes another kind, right before
// the entry is picked or after every pick, before the save. The function then holds, for that
// entry, the row that bears its name at the save, and for the others the rows they stood for all
// along.
TEST_F(ClimaVoci, AnEntryPickedIsTheRowThatBearsItsNameAtThePickAndAtTheSave) {
    // Swapped names or another kind; the change before the entry's pick or before the save.
    const std::pair<bool, bool> strade[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& strada : strade) {
        const bool scambio = strada.first;
        const bool allaScelta = strada.second;
        for (const Passo& cambiato : kPassi) {
            SCOPED_TRACE(cambiato.voce.toStdString() + (scambio ? ": swapped" : ": another kind") +
                         (allaScelta ? " before its pick" : " before the save"));
            SetUp();
            const auto cambia = [scambio](const Passo& p, const QString& punto) { scambio ? scambia(p, punto) : cambiaTipo(p, punto); };
            const QString ora = scambio ? cambiato.cambiata : cambiato.voce;
            const QString punto = cambiato.lista == Lista::Funzioni      ? kFunzione
                                  : cambiato.lista == Lista::Impostatori ? kManopola
                                  : cambiato.lista == Lista::Misuratori  ? kSonda
                                                                         : kUscita;
            climate::Z_CLIMA* w = apri();
            ASSERT_NE(w, nullptr);
            for (const Passo& p : kPassi) {
                if (allaScelta && &p == &cambiato) {
                    cambia(p, punto);
                    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
                    dialogs.clear();
                    scegli(w, p.combo, p.voce);
                    ASSERT_EQ(Loaded<climate::Z_CLIMA>(), w);
                    rifiutata(w, p, ora, prima);
                    dialogs.clear();
                }
                scegli(w, p.combo, p.voce);
                EXPECT_EQ(shown(), QStringList{});
            }
            if (!allaScelta) {
                cambia(cambiato, punto);
                const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
                dialogs.clear();
                salva(w);
                ASSERT_EQ(Loaded<climate::Z_CLIMA>(), w);
                rifiutata(w, cambiato, ora, prima);
                dialogs.clear();
                // Picked again: a function anew takes the whole road again.
                for (const Passo& p : kPassi)
                    if (cambiato.lista == Lista::Funzioni || &p == &cambiato) scegli(w, p.combo, p.voce);
                EXPECT_EQ(shown(), QStringList{});
            }
            salva(w);
            EXPECT_EQ(shown(), QStringList{});
            const auto preso = [&](Lista l, const QString& solo) {
                return scambio && cambiato.lista == l ? kPassi[static_cast<int>(l)].altro : solo;
            };
            const QString funzione = preso(Lista::Funzioni, kFunzione);
            QStringList attese{preso(Lista::Impostatori, kManopola), preso(Lista::Misuratori, kSonda)};
            attese.sort();
            attese << preso(Lista::Uscite, kUscita);
            EXPECT_EQ(righe(funzione), attese);
            if (funzione != kFunzione) {
                EXPECT_EQ(righe(kFunzione), QStringList{}) << "the function renamed beside was written";
            }
            w->Unload();
            testsupport::processEvents();
        }
    }
}

// An output picked for one function leaves with it: another function chosen afterwards is saved
// with its own points and outputs only, whatever became of that output's row or module since.
TEST_F(ClimaVoci, TheOutputsPickedForAFunctionGoWhenAnotherIsChosen) {
    const struct {
        const char* caso;
        const char* accanto;  // another window's write after the second function is chosen
    } casi[] = {
        {"the output renamed", "UPDATE nick SET nick = 'Luce cantina' WHERE codice = '00C111' AND campo = '9'"},
        {"the output's module's settings saved", "UPDATE attive SET nome = 'Relè' WHERE Codice = '00C111'"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        SetUp();
        climate::Z_CLIMA* w = apri();
        ASSERT_NE(w, nullptr);
        for (const Passo& p : kPassi) scegli(w, p.combo, p.voce);
        ASSERT_EQ(w->control<QListWidget>(QStringLiteral("LISTA_UTILIZZATORI"))->count(), 1);
        scegli(w, "Combo_PID", QStringLiteral("Clima sera"));
        scegli(w, "Combo_impostatori", QStringLiteral("Manopola soggiorno"));
        scegli(w, "Combo_misuratori", QStringLiteral("Sonda soggiorno"));
        EXPECT_EQ(w->control<QListWidget>(QStringLiteral("LISTA_UTILIZZATORI"))->count(), 0);
        store::DB_PROGETTO.Execute(QLatin1String(k.accanto));
        dialogs.clear();
        salva(w);
        EXPECT_EQ(shown(), QStringList{});
        EXPECT_EQ(righe(QStringLiteral("00A275/35")), (QStringList{kManopola, kSonda}));
        EXPECT_EQ(righe(kFunzione), QStringList{});
        w->Unload();
        testsupport::processEvents();
    }
}

// A stored function's measuring and setting points are what its links name: chosen, the window
// picks in its lists the entry of the row each link keeps, on the module and at the point the link
// sends from, whatever the names. Both sensors bear one name here and both knobs another, and the
// function was saved with the second of each; the save keeps them. Where no entry is that point
// (its row no longer listed, or the row kept being another point's), nothing is picked there and
// the window says so, naming the point as the link does; the other point is picked all the same.
TEST_F(ClimaVoci, AStoredFunctionsPointsArePickedByWhatTheyAreNeverByTheirNames) {
    const QString sonda = QStringLiteral("00E152/1");
    const QString manopola = QStringLiteral("00F150/2");
    const struct {
        const char* caso;
        const char* accanto;  // a write before the window opens; none: the function as saved
        bool misuratore;      // picked; otherwise named as not found
        bool impostatore;
    } casi[] = {
        {"as saved", nullptr, true, true},
        {"the links spell the modules in small letters", "UPDATE associazioni SET identificativoTX = lower(identificativoTX)", true, true},
        {"the rows spell them in small letters", "UPDATE nick SET codice = lower(codice) WHERE codice IN ('00E152', '00F150')", true,
         true},
        {"the links keep no row", "UPDATE associazioni SET notee = ''", true, true},
        {"the sensor no longer a measuring point", "UPDATE nick SET Ing = 'P' WHERE codice = '00E152'", false, true},
        {"the knob no longer a setting point", "UPDATE nick SET Ing = 'P' WHERE codice = '00F150'", true, false},
        {"the reading links keep the other sensor's row",
         "UPDATE associazioni SET notee = (SELECT ID FROM nick WHERE codice = '00D152') WHERE identificativoTX = '00E152/1'", false,
         true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        SetUp();
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Sonda' WHERE codice IN ('00D152', '00E152')"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Manopola' WHERE codice IN ('00B150', '00F150')"));
        const auto id = [this](const QString& punto) {
            return testsupport::queryRows(file, QStringLiteral("SELECT ID FROM nick WHERE codice = ? COLLATE NOCASE AND numero_filo = ? AND tipologia <> ''"),
                                          {punto.left(6), punto.mid(7)})
                .value(0)
                .toInt();
        };
        climate::SalvataggioPid s;
        s.funzione = {kFunzione.left(6), 35, QString::number(id(kFunzione)), QStringLiteral("Clima giorno")};
        s.lettura = id(sonda);
        s.impostazione = id(manopola);
        s.estate = climate::insiemeEstateNuovo();
        s.inverno = climate::insiemeInvernoNuovo();
        s.uscite.set(0, 0, QStringLiteral("0"));
        ASSERT_EQ(climate::SALVA_FUNZIONE_PID(s).esito, climate::EsitoPid::Salvato);
        if (k.accanto) store::DB_PROGETTO.Execute(QLatin1String(k.accanto));

        climate::Z_CLIMA* w = apri();
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        scegli(w, "Combo_PID", QStringLiteral("Clima giorno"));
        ASSERT_EQ(Loaded<climate::Z_CLIMA>(), w);
        QStringList assenti;
        for (const auto& [combo, lista, punto, preso] :
             {std::tuple{"Combo_misuratori", "LISTA_MISURATORI", sonda, k.misuratore},
              std::tuple{"Combo_impostatori", "LISTA_IMPOSTATORI", manopola, k.impostatore}}) {
            auto* c = w->control<QComboBox>(QLatin1String(combo));
            if (preso) {
                EXPECT_EQ(c->currentData().toInt(), id(punto)) << combo;
                EXPECT_EQ(w->control<QListWidget>(QLatin1String(lista))->count(), 1) << lista;
            } else {
                EXPECT_EQ(c->currentIndex(), -1) << combo << " picked " << c->currentText().toStdString();
                EXPECT_EQ(w->control<QListWidget>(QLatin1String(lista))->count(), 0) << lista;
                assenti << punto;
            }
        }
        EXPECT_EQ(shown(), assenti.isEmpty() ? QStringList{}
                                             : QStringList{store::TESTO_EXTRA(store::EXTRA_PID_PUNTI_NON_TROVATI)
                                                               .arg(QStringLiteral("Clima giorno"), assenti.join(QStringLiteral(", ")))});
        EXPECT_EQ(w->control<QLabel>(QStringLiteral("Image7"))->isVisible(), assenti.isEmpty());
        if (assenti.isEmpty()) {
            dialogs.clear();
            salva(w);
            EXPECT_EQ(shown(), QStringList{});
            EXPECT_EQ(testsupport::queryRows(file, QStringLiteral("SELECT DISTINCT upper(identificativoTX) || ' ' || notee FROM associazioni "
                                                                  "WHERE identificativoRX = ? ORDER BY 1"),
                                             {kFunzione}),
                      (QStringList{sonda + QLatin1Char(' ') + QString::number(id(sonda)),
                                   manopola + QLatin1Char(' ') + QString::number(id(manopola))}));
        }
        w->Unload();
        testsupport::processEvents();
    }
}

// A function whose module another window deleted after the list was read: chosen, it is refused
// and named, the list read again without it; nothing of it can be picked or written.
TEST_F(ClimaVoci, AFunctionDeletedBesideIsRefusedAtItsChoice) {
    climate::Z_CLIMA* w = apri();
    ASSERT_NE(w, nullptr);
    store::DB_PROGETTO.Transaction([] {
        store::ResocontoCancellazione r;
        ASSERT_TRUE(links::ELIMINA_MODULO_DAL_PROGETTO(QStringLiteral("00A175"), r));
    });
    const QMap<QString, QStringList> prima = testsupport::tablesOf(file);
    dialogs.clear();
    scegli(w, "Combo_PID", QStringLiteral("Clima giorno"));
    ASSERT_EQ(Loaded<climate::Z_CLIMA>(), w);
    EXPECT_EQ(shown(), QStringList{store::TESTO_EXTRA(store::EXTRA_PID_VOCE_CAMBIATA).arg(QStringLiteral("Clima giorno"),
                                                                                           store::NOME_FINESTRA(w))});
    EXPECT_EQ(voci(w, "Combo_PID"), QStringList{QStringLiteral("Clima sera")});
    EXPECT_FALSE(w->control<QFrame>(QStringLiteral("Frame21"))->isVisible());
    EXPECT_EQ(testsupport::tablesOf(file), prima);
}

} // namespace
