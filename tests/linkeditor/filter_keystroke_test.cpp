// The link editor's name filters on a generated project (the benchmarks' realistic mix): after
// every keystroke each point list, its rows and its chosen entry are those a rebuild of the
// catalogues from the project with the same filters gives, also when the project, the module
// filters or the texts changed since the lists were built.

#include "generator/large_project.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "store/project_open.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "support/app_state.h"
#include "support/dialog_recorder.h"
#include "support/keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using linkeditor::Form9;

namespace {

const char* const kComandi = "Combo_COMANDI";
const char* const kUtenti = "Combo_UTILIZZATORI";

// The first difference between two lists of entries, or nothing when they are equal.
template <class A, class B, class F>
std::string differenza(const std::vector<A>& a, const std::vector<B>& b, F&& uguali) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (!uguali(a[i], b[i])) return "entry " + std::to_string(i) + ": \"" + a[i].testo.toStdString() + "\" against \"" + b[i].testo.toStdString() + "\"";
    if (a.size() != b.size()) return std::to_string(a.size()) + " entries against " + std::to_string(b.size());
    return {};
}

class FiltriSulProgettoGenerato : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        store::ITALIANO();
        progetto = benchsupport::creaProgetto(QStringLiteral("Filtri"), benchsupport::OpzioniProgetto::decimo());
        store::NOME_PROGETTO = QStringLiteral("Filtri");
        store::CARTELLA_PROGETTO = progetto.file.section(QLatin1Char('/'), 0, -2);
        store::APRI_DATABASE(QString());
        // A box that would wait for the installer is closed at once.
        shell::setPopupDriver([](shell::HELP& h) { h.Unload(); });
        auto* home = platform::Load<shell::Form3>();
        home->show();
        QTest::mouseClick(home->control(QStringLiteral("Image7")), Qt::LeftButton);
        platform::waitMs(10);
        f = platform::Loaded<Form9>();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        shell::setPopupDriver({});
        testsupport::resetRunState();
    }

    QComboBox* lista(const char* nome) const { return f->control<QComboBox>(QLatin1String(nome)); }
    QLineEdit* casella(const char* nome) const { return f->control<QLineEdit>(QLatin1String(nome)); }

    // The entries a list shows: text and item data.
    std::vector<links::VoceElenco> mostrate(const char* nome) const {
        std::vector<links::VoceElenco> v;
        QComboBox* c = lista(nome);
        for (int i = 0; i < c->count(); ++i) v.push_back({c->itemText(i), c->itemData(i).toInt()});
        return v;
    }

    // What the catalogues give when built again from the project with the filters of the moment
    // (the texts of the editor's boxes), or with the name filters left aside.
    static std::pair<links::CatalogoPunti, links::CatalogoPunti> ricostruite(bool senzaNomi = false) {
        const links::CatalogoPunti comandi = links::PUNTI_TRASMITTENTI, utenti = links::PUNTI_UTILIZZATORI;
        const auto filtri = [senzaNomi](const QString& modulo, const QString& includi, const QString& escludi) {
            links::FiltriCatalogo f;
            f.modulo = modulo;
            f.editorAperto = linkeditor::EDITOR_LINK_APERTO == QLatin1String("SI");
            if (!senzaNomi) {
                f.includi = includi;
                f.escludi = escludi;
            }
            return f;
        };
        const links::FiltriCatalogo lato = filtri(linkeditor::FILTRO_RICERCA, linkeditor::FILTRO_INCLUDI_COMANDI,
                                                  linkeditor::FILTRO_ESCLUDI_COMANDI);
        links::CARICA_PUNTI_TRASMITTENTI(lato);
        links::CARICA_PUNTI_TRASMITTENTI_ESTESI(lato);
        links::EVENTI_SPECIALI(lato);
        links::CARICA_PUNTI_UTILIZZATORI(filtri(linkeditor::FILTRO_MODULO_UTILIZZATORI, linkeditor::FILTRO_INCLUDI_UTILIZZATORI,
                                                linkeditor::FILTRO_ESCLUDI_UTILIZZATORI));
        std::pair r{links::PUNTI_TRASMITTENTI, links::PUNTI_UTILIZZATORI};
        links::PUNTI_TRASMITTENTI = comandi;
        links::PUNTI_UTILIZZATORI = utenti;
        return r;
    }

    // Both lists, their rows and their chosen entries against a rebuild.
    void confronta(const std::string& dove, int sceltaComandi, int sceltaUtenti) {
        const auto [comandi, utenti] = ricostruite();
        const auto stessaVoce = [](const links::VocePunto& a, const links::VocePunto& b) { return a == b; };
        const auto stessoElenco = [](const links::VoceElenco& a, const links::VoceElenco& b) { return a == b; };
        EXPECT_EQ(differenza(links::PUNTI_TRASMITTENTI.voci(), comandi.voci(), stessaVoce), "") << dove << ", command rows";
        EXPECT_EQ(differenza(links::PUNTI_UTILIZZATORI.voci(), utenti.voci(), stessaVoce), "") << dove << ", user rows";
        EXPECT_EQ(differenza(mostrate(kComandi), comandi.elenco(), stessoElenco), "") << dove << ", command list";
        EXPECT_EQ(differenza(mostrate(kUtenti), utenti.elenco(), stessoElenco), "") << dove << ", user list";
        EXPECT_EQ(lista(kComandi)->currentIndex(), sceltaComandi) << dove;
        EXPECT_EQ(f->controllore().sceltaComandi, sceltaComandi) << dove;
        EXPECT_EQ(lista(kUtenti)->currentIndex(), sceltaUtenti) << dove;
        EXPECT_EQ(f->controllore().sceltaUtilizzatori, sceltaUtenti) << dove;
    }

    // Chooses the first entry of a list whose row satisfies `adatta`, as a click on it does.
    int scegli(const char* nome, const links::CatalogoPunti& c, const std::function<bool(const links::VocePunto&)>& adatta) {
        for (int i = 0; i < c.size(); ++i)
            if (!c[i].intestazione && adatta(c[i])) {
                QComboBox* l = lista(nome);
                l->setCurrentIndex(i);
                emit l->activated(i);
                return i;
            }
        return -1;
    }

    QString primo(const QString& sql) const {
        auto rs = store::DB_PROGETTO.OpenRecordset(sql);
        return rs->Eof() ? QString() : rs->Fields(0).toString();
    }

    benchsupport::ProgettoGenerato progetto;
    testsupport::DialogRecorder dialoghi;
    Form9* f = nullptr;
};

TEST_F(FiltriSulProgettoGenerato, EveryKeystrokeShowsWhatARebuildWouldShow) {
    // A name of the project typed in upper case, the code that ends it (its zone and point), an
    // accented letter in upper case (the logic groups' texts hold "é").
    const QString nome = primo(QStringLiteral("SELECT nick FROM nick WHERE tipologia = 'INPUT' AND nick <> '' ORDER BY ID"));
    const QString codice = nome.section(QLatin1Char(' '), -1);
    ASSERT_FALSE(nome.isEmpty());
    ASSERT_TRUE(codice.contains(QLatin1Char('.'))) << nome.toStdString();
    const QString uscita = primo(QStringLiteral("SELECT nick FROM nick WHERE tipologia = 'RELE' AND nick <> '' ORDER BY ID"));
    const QString modulo = primo(QStringLiteral("SELECT substr(codice,1,4) FROM nick WHERE tipologia = 'INPUT' AND nick <> '' ORDER BY ID"));
    ASSERT_EQ(modulo.size(), 4);
    struct Caso {
        const char* descrizione;
        const char* casella;
        QString testo;
        bool trova;  // the whole text leaves entries in its list
        bool collegati = false;
        // Typed first in the command side's module box, then the name filters coupled and
        // uncoupled (which empties the module filter) before the text is typed.
        QString modulo = {};
    };
    const Caso casi[] = {
        {"one letter", "Text8", QStringLiteral("l"), true},
        {"a name", "Text8", nome.toUpper(), true},
        {"a code", "Text8", codice, true},
        {"text matching nothing", "Text8", QStringLiteral("qzjxw"), false},
        {"an accented letter", "Text8", QStringLiteral("É"), true},
        {"an accented letter excluded", "Text80", QStringLiteral("é"), true},
        {"an exclusion", "Text80", QStringLiteral("a"), true},
        {"a user name", "Text16", uscita.toLower(), true},
        {"a user exclusion", "Text160", QStringLiteral("e"), true},
        {"user text matching nothing", "Text16", QStringLiteral("àèù"), false},
        {"coupled filters", "Text8", QStringLiteral("lu"), true, true},
        {"a module number, the filters coupled and uncoupled", "Text8", QStringLiteral("l"), true, false, modulo},
    };
    for (const Caso& c : casi) {
        const std::string caso = c.descrizione;
        // A point chosen on each side: the side refiltered loses it, the other keeps it.
        const int comando = scegli(kComandi, links::PUNTI_TRASMITTENTI, [](const links::VocePunto& v) { return v.colonne[5] == QLatin1String("INPUT"); });
        const int utente = scegli(kUtenti, links::PUNTI_UTILIZZATORI, [](const links::VocePunto& v) { return v.colonne[3] == QLatin1String("RELE"); });
        ASSERT_GE(comando, 0);
        ASSERT_GE(utente, 0);
        ASSERT_EQ(f->controllore().sceltaComandi, comando) << caso;
        ASSERT_EQ(f->controllore().sceltaUtilizzatori, utente) << caso;
        confronta(caso + ", empty boxes", comando, utente);
        if (c.collegati) QTest::mouseClick(f->control(QStringLiteral("Image10")), Qt::LeftButton);
        if (!c.modulo.isEmpty()) {
            testsupport::typeText(casella("Text18"), c.modulo);
            ASSERT_EQ(casella("Text18")->text(), c.modulo) << caso;
            for (int k = 0; k < 2; ++k) QTest::mouseClick(f->control(QStringLiteral("Image10")), Qt::LeftButton);
        }
        const bool latoComandi = QLatin1String(c.casella).startsWith(QLatin1String("Text8"));
        const int sceltaComandi = latoComandi ? -1 : comando;
        // The uncoupling empties the user side's name box too, which leaves no user point chosen.
        const int sceltaUtenti = latoComandi && !c.collegati && c.modulo.isEmpty() ? utente : -1;
        QLineEdit* box = casella(c.casella);
        for (int n = 1; n <= c.testo.size(); ++n) {
            testsupport::typeText(box, c.testo.mid(n - 1, 1));
            ASSERT_EQ(box->text(), c.testo.left(n)) << caso;
            confronta(caso + " \"" + box->text().toStdString() + "\"", sceltaComandi, sceltaUtenti);
        }
        EXPECT_EQ(lista(latoComandi ? kComandi : kUtenti)->count() > 0, c.trova) << caso;
        for (int n = c.testo.size() - 1; n >= 0; --n) {
            QTest::keyClick(box, Qt::Key_Backspace);
            ASSERT_EQ(box->text(), c.testo.left(n)) << caso;
            confronta(caso + " \"" + box->text().toStdString() + "\" after a backspace", sceltaComandi, sceltaUtenti);
        }
        if (c.collegati) QTest::mouseClick(f->control(QStringLiteral("Image10")), Qt::LeftButton);
        for (int n = 0; n < c.modulo.size(); ++n) QTest::keyClick(casella("Text18"), Qt::Key_Backspace);
        ASSERT_TRUE(casella("Text18")->text().isEmpty()) << caso;
    }
}

// Letter case beyond plain letters: a capital accented letter and a letter outside Latin-1,
// typed in small letters in either side's name filters, find the points so named, and every
// keystroke shows what a rebuild shows ("œil" is found only through the capital "Œ").
TEST_F(FiltriSulProgettoGenerato, SmallLettersFindCapitalAccentedAndNonLatin1Names) {
    const QString eclairage = QStringLiteral("Éclairage entrée"), oeil = QStringLiteral("Œil-de-bœuf");
    for (const char* tipo : {"INPUT", "RELE"}) {
        auto rs = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("SELECT ID FROM nick WHERE tipologia = ? AND nick <> '' ORDER BY ID LIMIT 2"), {QLatin1String(tipo)});
        for (const QString& nome : {eclairage, oeil}) {
            ASSERT_FALSE(rs->Eof()) << tipo;
            store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE ID = ?"), {nome, rs->Fields(0).toString()});
            rs->MoveNext();
        }
    }
    f->CARICA_COMBO();
    struct Caso {
        const char* casella;
        QString testo;
        QString nome;
        bool trovato;  // the point named so is listed once the whole text is typed
    };
    const Caso casi[] = {
        {"Text8", QStringLiteral("écl"), eclairage, true},    {"Text8", QStringLiteral("œ"), oeil, true},
        {"Text8", QStringLiteral("œil"), oeil, true},         {"Text16", QStringLiteral("écl"), eclairage, true},
        {"Text16", QStringLiteral("œ"), oeil, true},          {"Text16", QStringLiteral("œil"), oeil, true},
        {"Text80", QStringLiteral("œil"), oeil, false},       {"Text160", QStringLiteral("écl"), eclairage, false},
    };
    for (const Caso& c : casi) {
        const std::string caso = std::string(c.casella) + " \"" + c.testo.toStdString() + "\"";
        const bool latoComandi = QLatin1String(c.casella).startsWith(QLatin1String("Text8"));
        QLineEdit* box = casella(c.casella);
        for (int n = 1; n <= c.testo.size(); ++n) {
            testsupport::typeText(box, c.testo.mid(n - 1, 1));
            ASSERT_EQ(box->text(), c.testo.left(n)) << caso;
            confronta(caso + ", " + std::to_string(n) + " typed", -1, -1);
        }
        bool elencato = false;
        for (const links::VoceElenco& v : mostrate(latoComandi ? kComandi : kUtenti)) elencato = elencato || v.testo.contains(c.nome);
        EXPECT_EQ(elencato, c.trovato) << caso;
        for (int n = 0; n < c.testo.size(); ++n) QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_TRUE(box->text().isEmpty()) << caso;
    }
}

TEST_F(FiltriSulProgettoGenerato, AKeystrokeAfterWhatTheListsReadChangedShowsItAsItIsNow) {
    const QString ingresso = primo(QStringLiteral("SELECT ID FROM nick WHERE tipologia = 'INPUT' AND nick <> '' ORDER BY ID"));
    const QString rele = primo(QStringLiteral("SELECT ID FROM nick WHERE tipologia = 'RELE' AND nick <> '' ORDER BY ID"));
    ASSERT_FALSE(ingresso.isEmpty());
    ASSERT_FALSE(rele.isEmpty());
    struct Caso {
        const char* descrizione;
        std::function<void()> cambia;
    };
    const Caso casi[] = {
        {"a point renamed", [&] {
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Zafferano' WHERE ID = ?"), {ingresso});
             store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = 'Zucca' WHERE ID = ?"), {rele});
         }},
        {"the links that make outputs send events deleted", [] {
             store::DB_PROGETTO.Execute(QStringLiteral(
                 "DELETE FROM associazioni WHERE substr(modo_,4,1) = '1' OR substr(modo_,5,1) = '1'"));
         }},
        {"a point renamed by another connection to the file", [&] {
             platform::Database altra;
             altra.OpenDatabase(store::DB_PROGETTO.path());
             altra.Execute(QStringLiteral("UPDATE nick SET nick = 'Zenzero' WHERE ID = ?"), {ingresso});
         }},
        {"the user side's module number typed in part", [&] { testsupport::typeText(casella("Text17"), QStringLiteral("00")); }},
        {"the texts' language", [] { store::FRANCESE(); }},
    };
    for (const Caso& c : casi) {
        const std::string caso = c.descrizione;
        // The lists built afresh (as when a module window the editor opened closes) and narrowed
        // by a keystroke on each side, then the change.
        f->CARICA_COMBO();
        testsupport::typeText(casella("Text8"), QStringLiteral("z"));
        testsupport::typeText(casella("Text16"), QStringLiteral("z"));
        const auto prima = ricostruite(true);
        c.cambia();
        const auto dopo = ricostruite(true);
        // The change shows in a rebuild: the catalogues built before no longer do.
        EXPECT_TRUE(prima.first.voci() != dopo.first.voci() || prima.second.voci() != dopo.second.voci()) << caso;
        QTest::keyClick(casella("Text8"), Qt::Key_Backspace);
        QTest::keyClick(casella("Text16"), Qt::Key_Backspace);
        confronta(caso + ", boxes emptied", -1, -1);
        testsupport::typeText(casella("Text8"), QStringLiteral("z"));
        testsupport::typeText(casella("Text16"), QStringLiteral("z"));
        confronta(caso + ", \"z\" typed again", -1, -1);
        QTest::keyClick(casella("Text8"), Qt::Key_Backspace);
        QTest::keyClick(casella("Text16"), Qt::Key_Backspace);
        ASSERT_TRUE(casella("Text8")->text().isEmpty() && casella("Text16")->text().isEmpty()) << caso;
    }
}

} // namespace
