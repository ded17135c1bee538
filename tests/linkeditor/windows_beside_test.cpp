// The link editor writes only over the pair as it read it. Each road is the installer's work in
// the window opened from the home icon, taken alone and with a step beside it between the read
// (the pair chosen, the link's details shown) and the write, standing for another window's save
// that does not ask: a change to a module the write depends on refuses it, naming the module and
// the window, with nothing of it written, and the window saves again once the pair is chosen
// anew; a write to another module leaves the editor's write as it is alone.

#include "window_fixture.h"
#include "moduleeditor/editor_window.h"
#include "linkeditor/form9.h"
#include "shell/help.h"
#include "store/loaded_project.h"
#include "store/texts.h"
#include "store/texts_extra.h"
#include "support/app_state.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kRele;
using editortest::kReleNuovo;

namespace {

// The links and the settings rows: what the editor writes (links, the marks of their modules).
using Righe = QMap<QString, QStringList>;

struct Accanto {
    const char* nome;
    std::function<void(linktest::ProjectBuilder&)> fai;  // none: the road alone
    QString rifiuta;                                      // the module named when the write is refused
};

class LinkEditorBeside : public editortest::FinestraEditor {
protected:
    void SetUp() override {
        FinestraEditor::SetUp();
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
    }
    Righe scritte() const {
        const Righe t = testsupport::tablesOf(file);
        return {{QStringLiteral("associazioni"), t.value(QStringLiteral("associazioni"))}, {QStringLiteral("attive"), t.value(QStringLiteral("attive"))}};
    }
    QStringList shown() const {
        QStringList out;
        for (const auto& m : dialoghi.messages()) out << m.prompt;
        return out;
    }
    static QString cambiato(const QString& codice, const Form9* f) {
        return store::TESTO_EXTRA(store::EXTRA_MODULO_CAMBIATO_ACCANTO).arg(codice, store::NOME_FINESTRA(f));
    }
    // The pair chosen: the entry button of module 0A0111 commanding the hall light of 0B0211
    // (the kitchen light of 0C0371 once that module is gone).
    void coppia(Form9* f) {
        comandoPunto(f, kIngressi + "/1");
        utentePunto(f, ricevente);
    }
    // A save; a link already there is replaced (Yes to the question).
    void salvaSopra(Form9* f) {
        dialoghi.answerNext(platform::vbYes);
        salva(f);
        testsupport::processEvents();
    }
    // The details of the pair's stored link, listed under the light, and its deletion (Yes).
    void dettagli(Form9* f) {
        utentePunto(f, kRele + "/9");
        ASSERT_EQ(testi(f, "LISTA_COMANDANTI").size(), 1);
        clic(f, "LISTA_COMANDANTI", 0, true);
        ASSERT_TRUE(f->control(QStringLiteral("Frame6"))->isVisible());
    }
    void elimina(Form9* f) {
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(f->control(QStringLiteral("Label24(0)")), Qt::LeftButton);
        testsupport::processEvents();
    }

    QString ricevente = kRele + "/9";

    // Runs `passi` with every step beside; `leggi` takes the window to its read, `scrivi` writes.
    // `duranteLaDomanda`: the step is taken while the write's first question is shown, after the
    // write's checks before it.
    void strade(const std::vector<Accanto>& passi, bool linkPrima, const std::function<void(Form9*)>& leggi,
                const std::function<void(Form9*)>& scrivi, bool duranteLaDomanda = false) {
        Righe solo;
        for (const Accanto& a : passi) {
            SCOPED_TRACE(a.nome);
            ricevente = kRele + "/9";
            project = linktest::ProjectBuilder{};
            SetUp();
            if (linkPrima) project.link(kRele + "/1", kIngressi + "/1", QStringLiteral("000000001"));
            Form9* f = apri();
            ASSERT_NE(f, nullptr);
            leggi(f);
            Righe prima;
            const auto passo = [&] {
                if (a.fai) a.fai(project);
                prima = testsupport::tablesOf(file);
            };
            bool fatto = false;
            if (duranteLaDomanda)
                dialoghi.whileShown([&] {
                    if (!fatto) passo();
                    fatto = true;
                });
            else
                passo();
            dialoghi.clear();
            shell::MESSAGGIO_POPUP.clear();
            scrivi(f);
            dialoghi.whileShown({});
            ASSERT_TRUE(!duranteLaDomanda || fatto) << "the write asked nothing";
            if (!a.rifiuta.isEmpty()) {
                EXPECT_EQ(testsupport::tablesOf(file), prima) << "the link editor wrote beside a change";
                EXPECT_EQ(shown().value(shown().size() - 1), cambiato(a.rifiuta, f));
                EXPECT_NE(shell::MESSAGGIO_POPUP.trimmed(), QStringLiteral("OK !"));
                // Still usable: read again as the project is now, the same write goes through.
                ASSERT_EQ(platform::Loaded<Form9>(), f);
                if (!testsupport::queryRows(file, QStringLiteral("SELECT ID FROM nick WHERE codice = ?"), {kRele}).isEmpty()) {
                    leggi(f);
                } else {
                    ricevente = kReleNuovo + "/9";
                    leggi(f);
                }
                dialoghi.clear();
                scrivi(f);
                EXPECT_NE(testsupport::tablesOf(file), prima) << "nothing written once read again";
                for (const QString& m : shown())
                    EXPECT_FALSE(m.startsWith(QStringLiteral("Modulo "))) << m.toStdString();
            } else {
                for (const QString& m : shown())
                    EXPECT_FALSE(m.startsWith(QStringLiteral("Modulo "))) << m.toStdString();
                if (solo.isEmpty()) solo = scritte();
                else EXPECT_EQ(scritte(), solo) << "not as the road alone leaves it";
            }
            f->Unload();
            testsupport::processEvents();
        }
    }
};

// Steps beside.
void rinomina(const QString& codice, const char* nome) {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ? AND campo = '9'"), {QLatin1String(nome), codice});
}
void cancella(const QString& codice) {
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM nick WHERE codice = ?"), {codice});
    store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM attive WHERE Codice = ?"), {codice});
}

const Accanto kSolo{"alone", {}, {}};
const Accanto kAltroModulo{"another module's output renamed", [](linktest::ProjectBuilder&) { rinomina(kReleNuovo, "Forno cucina"); }, {}};
const Accanto kLuceRinominata{"the light renamed", [](linktest::ProjectBuilder&) { rinomina(kRele, "Luce salotto"); }, kRele};
const Accanto kLuceCancellata{"the light's module deleted", [](linktest::ProjectBuilder&) { cancella(kRele); }, kRele};
// Another link reaching the light's module (its other end on a module the editor did not read).
const Accanto kAltroLink{"another link of the light's module",
                         [](linktest::ProjectBuilder& p) { p.link(kRele + "/2", kReleNuovo + "/2", QStringLiteral("000000001")); }, kRele};

// A new link depends on the pair's rows as read; a link added to its modules elsewhere replaces
// nothing it writes, and is left out (the rows compared would differ for that alone).
TEST_F(LinkEditorBeside, ANewLinkIsSavedOnlyOverThePairAsRead) {
    strade({kSolo, kAltroModulo, kLuceRinominata, kLuceCancellata}, false,
           [this](Form9* f) {
               coppia(f);
               primaVia(f);
           },
           [this](Form9* f) { salvaSopra(f); });
}

// A save over the pair's stored link replaces it: the links that reach the pair count too.
TEST_F(LinkEditorBeside, ASaveOverThePairsLinkReplacesItOnlyAsRead) {
    strade({kSolo, kAltroModulo, kLuceRinominata, kAltroLink, kLuceCancellata}, true,
           [this](Form9* f) {
               coppia(f);
               primaVia(f);
           },
           [this](Form9* f) { salvaSopra(f); });
}

// The details' delete depends on the links of the two ends alone: a renamed output is no reason
// to keep the link. The question waits for the installer: a change made beside while it is shown
// refuses the delete as one made before the click does.
TEST_F(LinkEditorBeside, TheDetailsDeleteOnlyTheLinkAsRead) {
    Accanto rinominata = kLuceRinominata;
    rinominata.rifiuta.clear();
    for (const bool durante : {false, true}) {
        SCOPED_TRACE(durante ? "beside while the question is shown" : "beside before the click");
        strade({kSolo, kAltroModulo, rinominata, kAltroLink}, true, [this](Form9* f) { dettagli(f); }, [this](Form9* f) { elimina(f); },
               durante);
    }
}

} // namespace

// A module editor that closes while the link editor is loaded (opened from the home window's
// entry beside it, or on the editor's own road) sends the installer back to the link editor. The
// pair picked before stays picked, with its way, when the editor wrote neither of its modules:
// the save then stores the link as with no editor at all. A pick of one side only stays so, and
// the pair completed afterwards stores that same link. When it wrote one, the pick is cleared
// (no list shows a point the window does not hold), the installer is told which module, and the
// save stores nothing until the pair is picked again.
namespace besideeditor {

struct Caso {
    const char* nome;
    QString modulo;   // the module the editor is opened on and saves
    bool tenuta;      // the pair stays picked
    bool comando = true;  // the commanding side picked before the editor
    bool utente = true;   // the receiving side picked before the editor
};

class EditorClosedBeside : public editortest::FinestraConPopup {
protected:
};

TEST_F(EditorClosedBeside, ThePairStaysPickedUnlessTheEditorChangedOneOfItsModules) {
    const Caso casi[] = {
        {"no editor", {}, true},
        {"an editor on another module", kReleNuovo, true},
        {"an editor on another module, only the commanding side picked", kReleNuovo, true, true, false},
        {"an editor on another module, only the receiving side picked", kReleNuovo, true, false, true},
        {"an editor on the receiving module", kRele, false},
        {"an editor on the commanding module", kIngressi, false},
    };
    QMap<QString, QStringList> soloLink;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        project = linktest::ProjectBuilder{};
        SetUp();
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        if (c.comando) comandoPunto(f, kIngressi + "/1");
        if (c.utente) utentePunto(f, kRele + "/9");
        if (c.comando && c.utente) primaVia(f);
        const int comando = f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex();
        const int utente = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex();
        ASSERT_EQ(comando >= 0, c.comando);
        ASSERT_EQ(utente >= 0, c.utente);
        dialoghi.clear();
        if (!c.modulo.isEmpty()) {
            moduleeditor::MODULI* ed = moduletest::apriEditore(c.modulo);
            ASSERT_NE(ed, nullptr);
            ed->show();
            QTest::mouseClick(ed->control(QStringLiteral("Image1(1)")), Qt::LeftButton);
            testsupport::processEvents();
            ASSERT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr) << "the editor's save did not close it";
        }
        ASSERT_EQ(platform::Loaded<Form9>(), f);
        const auto* comandi = f->control<QComboBox>(QStringLiteral("Combo_COMANDI"));
        const auto* utenti = f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"));
        QStringList detti;
        for (const auto& m : dialoghi.messages()) detti << m.prompt;
        if (c.tenuta) {
            EXPECT_EQ(comandi->currentIndex(), comando);
            EXPECT_EQ(utenti->currentIndex(), utente);
            EXPECT_EQ(detti, QStringList{});
        } else {
            EXPECT_EQ(comandi->currentIndex(), -1);
            EXPECT_EQ(utenti->currentIndex(), -1);
            EXPECT_EQ(detti.value(detti.size() - 1),
                      store::TESTO_EXTRA(store::EXTRA_COPPIA_CAMBIATA).arg(c.modulo, store::TESTOL[25].simplified()));
        }
        if (c.tenuta && !(c.comando && c.utente)) {
            // The pick goes on from the side kept.
            if (!c.comando) comandoPunto(f, kIngressi + "/1");
            if (!c.utente) utentePunto(f, kRele + "/9");
            primaVia(f);
        }
        const QStringList prima = testsupport::tablesOf(file).value(QStringLiteral("associazioni"));
        salva(f);
        testsupport::processEvents();
        const QStringList dopo = testsupport::tablesOf(file).value(QStringLiteral("associazioni"));
        if (c.tenuta) {
            if (soloLink.isEmpty()) soloLink.insert(QStringLiteral("associazioni"), dopo);
            EXPECT_EQ(dopo, soloLink.value(QStringLiteral("associazioni"))) << "not the link the pair alone stores";
            EXPECT_NE(dopo, prima);
        } else {
            EXPECT_EQ(dopo, prima) << "a link saved for a pair the window no longer shows";
            EXPECT_FALSE(popup.isEmpty()) << "the save said nothing of the pair not picked";
        }
        f->Unload();
        testsupport::processEvents();
    }
}

// The editor deletes one module of the pair: the other point is still in its list, found again
// by its row, but the pair it belonged to is gone. Neither side stays picked, in the lists or
// behind them: a point then picked on the side whose module went makes no pair with the point
// found again, and no save writes one.
TEST_F(EditorClosedBeside, APairFoundAgainOnOneSideOnlyIsClearedWhole) {
    const QString kCantina = QStringLiteral("0A0211");
    const struct {
        const char* nome;
        QString cancellato;   // the module the editor deletes
        QString ritrovato;    // the pair's point still listed
        bool utenteRitrovato; // on the user side
        QString ripresa;      // picked afterwards, alone, on the side whose module went
    } casi[] = {
        {"the receiving module deleted", kRele, kIngressi + "/1", false, kReleNuovo + "/9"},
        {"the commanding module deleted", kIngressi, kRele + "/9", true, kCantina + "/1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        project = linktest::ProjectBuilder{};
        SetUp();
        project.module(kCantina, QStringLiteral("Cantina"));
        project.point({kCantina, "1", "INPUT", "Pulsante cantina", "P"});
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        comandoPunto(f, kIngressi + "/1");
        utentePunto(f, kRele + "/9");
        primaVia(f);
        ASSERT_TRUE(viaOfferta(f));
        dialoghi.clear();
        moduleeditor::MODULI* ed = moduletest::apriEditore(c.cancellato);
        ASSERT_NE(ed, nullptr);
        ed->show();
        dialoghi.answerNext(platform::vbYes);
        QTest::mouseClick(ed->control(QStringLiteral("Image1(2)")), Qt::LeftButton);
        testsupport::processEvents();
        ASSERT_EQ(platform::Loaded<moduleeditor::MODULI>(), nullptr) << "the editor's delete did not close it";
        ASSERT_TRUE(testsupport::queryRows(file, QStringLiteral("SELECT ID FROM attive WHERE Codice = ?"), {c.cancellato}).isEmpty());
        ASSERT_EQ(platform::Loaded<Form9>(), f);
        EXPECT_GE(c.utenteRitrovato ? utilizzatore(c.ritrovato) : comando(c.ritrovato), 0) << "the point kept is not listed";
        QStringList detti;
        for (const auto& m : dialoghi.messages()) detti << m.prompt;
        EXPECT_EQ(detti.value(detti.size() - 1),
                  store::TESTO_EXTRA(store::EXTRA_COPPIA_CAMBIATA).arg(c.cancellato, store::TESTOL[25].simplified()));
        EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_COMANDI"))->currentIndex(), -1);
        EXPECT_EQ(f->control<QComboBox>(QStringLiteral("Combo_UTILIZZATORI"))->currentIndex(), -1);
        EXPECT_FALSE(viaOfferta(f));
        const auto prima = testsupport::tablesOf(file);
        popup.clear();
        salva(f);
        testsupport::processEvents();
        EXPECT_TRUE(testsupport::tablesOf(file) == prima) << "a link saved for a pair the window no longer shows";
        EXPECT_FALSE(popup.isEmpty()) << "the save said nothing of the pair not picked";
        // The other side picked anew, alone: the point found again is no half of a pair.
        if (c.utenteRitrovato) comandoPunto(f, c.ripresa);
        else utentePunto(f, c.ripresa);
        testsupport::processEvents();
        EXPECT_FALSE(viaOfferta(f)) << "a way offered with one side picked";
        if (viaOfferta(f)) primaVia(f);
        popup.clear();
        salva(f);
        testsupport::processEvents();
        EXPECT_TRUE(testsupport::tablesOf(file) == prima) << "a link saved with the point found again, which was not picked";
        EXPECT_FALSE(popup.isEmpty());
        f->Unload();
        testsupport::processEvents();
    }
}

} // namespace besideeditor
