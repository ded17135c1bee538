// A pick is a read, at the pick itself. The link editor's point lists are read when it opens;
// another window's save (standing here as the rows it writes) may since have renamed the point of
// an entry, given its name to another point or deleted its module. Picking that entry, on either
// side and with the other side already picked, takes nothing from it: no way is offered, the
// installer is told which entry changed, and both lists are read again from the file. And when
// the file cannot be read at the pick (a column the list's build reads is not there), the entry
// is not taken either, and the lists on show keep the entries they had, so that once the file
// reads again the same entry is picked and saved.

#include "window_fixture.h"
#include "moduleeditor/replace_delete.h"
#include "platform/database.h"
#include "shell/help.h"
#include "store/texts.h"
#include "store/texts_extra.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <optional>

using namespace linkeditor;
using editortest::kIngressi;
using editortest::kRele;
using editortest::kReleNuovo;

namespace {

class SceltaLetta : public editortest::FinestraConPopup {
protected:
    // A project of its own for each row of a table.
    void daCapo() {
        project = linktest::ProjectBuilder{};
        SetUp();
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET Modificato = ''"));
        popup.clear();
    }

    static const links::CatalogoPunti& lista(bool utente) { return utente ? links::PUNTI_UTILIZZATORI : links::PUNTI_TRASMITTENTI; }
    static QComboBox* combo(Form9* f, bool utente) {
        return f->control<QComboBox>(QLatin1String(utente ? "Combo_UTILIZZATORI" : "Combo_COMANDI"));
    }
    // The entry of the list on show whose row is the point `codeCampo`.
    int voceDi(bool utente, const QString& codeCampo) const { return utente ? utilizzatore(codeCampo) : comando(codeCampo); }
    void scegliPunto(Form9* f, bool utente, const QString& codeCampo) {
        if (utente) utentePunto(f, codeCampo);
        else comandoPunto(f, codeCampo);
        testsupport::processEvents();
    }
    // The texts the window's list shows, as its model holds them.
    static QStringList mostrate(Form9* f, bool utente) {
        QStringList t;
        const QComboBox* c = combo(f, utente);
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
        return t;
    }
    QStringList detti() const {
        QStringList out;
        for (const auto& m : dialoghi.messages()) out << m.prompt;
        return out;
    }
    QStringList collegamenti() const { return links(QStringLiteral("identificativoTX || ' > ' || identificativoRX")); }
};

// Steps beside, each on the point `punto` whose entry the installer picks afterwards.
void rinomina(const QString& codeCampo, const QString& nome) {
    store::DB_PROGETTO.Execute(QStringLiteral("UPDATE nick SET nick = ? WHERE codice = ? AND campo = ?"),
                               {nome, codeCampo.section(QLatin1Char('/'), 0, 0), codeCampo.section(QLatin1Char('/'), 1)});
}

struct Lato {
    const char* nome;
    bool utente;        // the side whose entry changes beside
    QString punto;      // that entry's point
    QString altro;      // the other side's point, picked first
    QString donatore;   // a point of the entry's side that can take its name
};

const Lato kLati[] = {
    {"the command list", false, kIngressi + "/1", kRele + "/9", kIngressi + "/2"},
    {"the user list", true, kRele + "/9", kIngressi + "/1", kReleNuovo + "/9"},
};

struct Passo {
    const char* nome;
    void (*fai)(const Lato&, const QString& nome);  // none: the road alone
    // What the list read again offers in the entry's place: this text on this row; none when
    // nothing of the point is listed any more.
    std::optional<QString> testo;
    bool rigaDelDonatore = false;
};

const Passo kPassi[] = {
    {"alone", nullptr, std::nullopt},
    {"its point renamed", [](const Lato& l, const QString&) { rinomina(l.punto, QStringLiteral("Nome nuovo")); },
     QStringLiteral("Nome nuovo")},
    {"its name given to another point",
     [](const Lato& l, const QString& nome) {
         rinomina(l.punto, QStringLiteral("Nome vecchio"));
         rinomina(l.donatore, nome);
     },
     QString(), true},
    {"its module deleted",
     [](const Lato& l, const QString&) { ASSERT_TRUE(moduleeditor::ELIMINA_MODULO_E_LINK(l.punto.left(6))); }, std::nullopt},
};

TEST_F(SceltaLetta, AnEntryChangedBesideIsRefusedAtThePickOnEitherSide) {
    for (const Lato& l : kLati) {
        for (const Passo& p : kPassi) {
            SCOPED_TRACE(std::string(l.nome) + ", " + p.nome);
            daCapo();
            Form9* f = apri();
            ASSERT_NE(f, nullptr);
            scegliPunto(f, !l.utente, l.altro);
            ASSERT_GE(combo(f, !l.utente)->currentIndex(), 0);
            const int i = voceDi(l.utente, l.punto);
            ASSERT_GE(i, 0);
            const links::VocePunto vecchia = lista(l.utente)[i];
            const QString nome = vecchia.testo.trimmed();
            if (p.fai) p.fai(l, nome);
            if (HasFatalFailure()) return;
            const auto prima = testsupport::tablesOf(file);
            dialoghi.clear();
            combo(f, l.utente)->setCurrentIndex(i);
            emit combo(f, l.utente)->activated(i);
            testsupport::processEvents();
            ASSERT_EQ(platform::Loaded<Form9>(), f);
            if (!p.fai) {
                EXPECT_EQ(detti(), QStringList{});
                EXPECT_EQ(combo(f, l.utente)->currentIndex(), i);
                EXPECT_TRUE(viaOfferta(f)) << "the pair alone is offered no way";
                primaVia(f);
                salva(f);
                testsupport::processEvents();
                EXPECT_EQ(collegamenti(), QStringList{kIngressi + "/1 > " + kRele + "/1"});
                f->Unload();
                continue;
            }
            // Refused at the pick: named, nothing picked on either side, no way to save.
            EXPECT_EQ(detti(), QStringList{store::TESTO_EXTRA(store::EXTRA_VOCE_CAMBIATA).arg(nome, store::TESTOL[25].simplified())});
            EXPECT_EQ(combo(f, l.utente)->currentIndex(), -1);
            EXPECT_EQ(combo(f, !l.utente)->currentIndex(), -1);
            EXPECT_FALSE(viaOfferta(f)) << "a way offered for an entry the file no longer holds";
            EXPECT_FALSE(f->control(QStringLiteral("Frame4"))->isVisible());
            // Read again: the entry as it was is gone, what the file holds now is offered.
            for (const links::VocePunto& v : lista(l.utente).voci()) EXPECT_FALSE(v == vecchia) << "the list was not read again";
            if (p.testo) {
                const QString atteso = p.testo->isEmpty() ? nome : *p.testo;
                const QString riga = project.pointId(p.rigaDelDonatore ? l.donatore : l.punto);
                int trovate = 0;
                for (const links::VocePunto& v : lista(l.utente).voci())
                    if (!v.intestazione && v.testo.trimmed() == atteso) {
                        ++trovate;
                        EXPECT_EQ(v.colonne[0], riga) << atteso.toStdString();
                    }
                EXPECT_EQ(trovate, 1) << atteso.toStdString();
            } else {
                for (const links::VocePunto& v : lista(l.utente).voci())
                    EXPECT_NE(v.colonne[0], project.pointId(l.punto)) << "a point of the deleted module still listed";
            }
            EXPECT_EQ(mostrate(f, l.utente), lista(l.utente).testi());
            // Nothing to save.
            salva(f);
            testsupport::processEvents();
            EXPECT_TRUE(testsupport::tablesOf(file) == prima) << "the link editor wrote after a refused pick";
            EXPECT_FALSE(popup.isEmpty()) << "the save said nothing of the pair not picked";
            f->Unload();
            testsupport::processEvents();
        }
    }
}

// A column of a table the side's build reads, renamed by another program on the file while the
// editor is open, and named back.
struct Guasto {
    const char* nome;
    bool utente;
    const char* tabella;
    const char* colonna;
};

void rinominaColonna(const QString& file, const char* tabella, const QString& da, const QString& a) {
    platform::Database altro;
    altro.OpenDatabase(file);
    altro.Execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(QLatin1String(tabella), da, a));
    altro.Close();
}

TEST_F(SceltaLetta, AListWhoseBuildFailsAtThePickKeepsItsEntriesAndTakesNothing) {
    const Guasto guasti[] = {
        // Its last step: the inputs and events are in the list again before it fails.
        {"the command list, at the logic groups", false, "logiche_HW", "NOME1"},
        // Its first read.
        {"the user list, at the points", true, "nick", "numero_filo"},
    };
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(g.nome);
        daCapo();
        project.logic(kIngressi, {QStringLiteral("Gruppo scale"), {}, {}, {}});
        const QString punto = g.utente ? kRele + "/9" : kIngressi + "/1";
        const QString altro = g.utente ? kIngressi + "/1" : kRele + "/9";
        Form9* f = apri();
        ASSERT_NE(f, nullptr);
        scegliPunto(f, !g.utente, altro);
        const int altroScelto = combo(f, !g.utente)->currentIndex();
        ASSERT_GE(altroScelto, 0);
        const QStringList prima = lista(g.utente).testi();
        ASSERT_TRUE(g.utente || prima.filter(QStringLiteral("Gruppo scale")).size() == 2) << prima.join('|').toStdString();
        const auto tabelle = testsupport::tablesOf(file);
        const QString colonna = QLatin1String(g.colonna);
        const QString spostata = colonna + QStringLiteral("_altrove");
        rinominaColonna(file, g.tabella, colonna, spostata);
        const int i = voceDi(g.utente, punto);
        ASSERT_GE(i, 0);
        // Picked, and picked again while the file still fails: what a failed build left behind
        // answers neither.
        for (const char* volta : {"first pick", "second pick"}) {
            SCOPED_TRACE(volta);
            dialoghi.clear();
            EXPECT_NO_THROW({
                combo(f, g.utente)->setCurrentIndex(i);
                emit combo(f, g.utente)->activated(i);
                testsupport::processEvents();
            });
            ASSERT_EQ(platform::Loaded<Form9>(), f);
            // Not taken, and said why; the list on show is the one the installer picked from.
            EXPECT_EQ(combo(f, g.utente)->currentIndex(), -1);
            EXPECT_FALSE(viaOfferta(f));
            ASSERT_EQ(detti().size(), 1) << detti().join('|').toStdString();
            EXPECT_TRUE(detti().front().contains(colonna)) << detti().front().toStdString();
            EXPECT_EQ(lista(g.utente).testi(), prima) << "the list on show lost its entries";
            EXPECT_EQ(mostrate(f, g.utente), prima);
            EXPECT_EQ(combo(f, !g.utente)->currentIndex(), altroScelto);
        }
        // The file reads again: the same entry is picked and its link saved.
        rinominaColonna(file, g.tabella, spostata, colonna);
        ASSERT_EQ(testsupport::tablesOf(file), tabelle);
        dialoghi.clear();
        scegliPunto(f, g.utente, punto);
        EXPECT_EQ(detti(), QStringList{});
        EXPECT_EQ(combo(f, g.utente)->currentIndex(), i);
        ASSERT_TRUE(viaOfferta(f));
        primaVia(f);
        salva(f);
        testsupport::processEvents();
        EXPECT_EQ(collegamenti(), QStringList{kIngressi + "/1 > " + kRele + "/1"});
        f->Unload();
        testsupport::processEvents();
    }
}

} // namespace
