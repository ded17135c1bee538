// The random installer's road taken twice on copies of one generated project: in one window alone,
// and with another window's steps between its own (the link editor, the home window's entry
// panel and a module editor, the wizards, the climate window). The steps beside are taken alone
// on a third copy. Where they wrote nothing the two files of the road must be equal; where they
// wrote, what each window wrote alone must be in the combined file, or that window was refused
// there with a message and its write left out (monkey::besideFaults). Each seed draws the two
// kinds of window, their steps and how they interleave; every box is answered with its first
// answer, so a seed takes the same road every time. YRMA_MONKEY_SEED runs one seed of any kind
// pair, YRMA_MONKEY_DEBUG prints each run's events.

#include "generator/large_project.h"
#include "monkey/monkey.h"
#include "monkey/project_checks.h"

#include "buslink/frame.h"
#include "climate/z_clima.h"
#include "linkeditor/form9.h"
#include "links/module_lists.h"
#include "links/point_catalogues.h"
#include "links/wizard_objects.h"
#include "logic/associa.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "programming/run_state.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/keys.h"
#include "support/project_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using platform::Load;
using platform::Loaded;

namespace {

// The kinds of window a road or the steps beside it are taken in.
enum class Finestra { Editor, LinkEditor, Scenario, Shutter, Climate };
const char* nomeDi(Finestra f) {
    switch (f) {
    case Finestra::Editor: return "module editor";
    case Finestra::LinkEditor: return "link editor";
    case Finestra::Scenario: return "scenario wizard";
    case Finestra::Shutter: return "shutter wizard";
    case Finestra::Climate: return "climate window";
    }
    return "";
}

// The seeds CI runs, each with the kinds of its road and of the steps beside it. A pair whose
// combined file shows a fault still being mended stays out of this list until its mend lands.
struct Caso {
    quint32 seed;
    Finestra strada, accanto;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.seed << ' ' << nomeDi(c.strada) << " beside " << nomeDi(c.accanto); }

const Caso kCasi[] = {
    {1, Finestra::Editor, Finestra::LinkEditor},   {2, Finestra::LinkEditor, Finestra::Editor},
    {3, Finestra::Climate, Finestra::Editor},      {4, Finestra::Editor, Finestra::Climate},
    {5, Finestra::LinkEditor, Finestra::Climate},  {6, Finestra::Climate, Finestra::LinkEditor},
    {7, Finestra::Scenario, Finestra::Climate},    {8, Finestra::Shutter, Finestra::LinkEditor},
    {9, Finestra::Editor, Finestra::Scenario},     {10, Finestra::LinkEditor, Finestra::Scenario},
    {11, Finestra::Scenario, Finestra::Editor},    {12, Finestra::Shutter, Finestra::Editor},
    // Seeds whose verdict once hung on the machine's speed: a module editor opened from the home
    // window closing while the link editor was loaded reloaded the editor's pair away.
    {41, Finestra::Editor, Finestra::LinkEditor},  {41, Finestra::LinkEditor, Finestra::Editor},
    {62, Finestra::Editor, Finestra::LinkEditor},  {62, Finestra::LinkEditor, Finestra::Editor},
    {63, Finestra::Editor, Finestra::LinkEditor},  {63, Finestra::LinkEditor, Finestra::Editor},
};

// A step of a window: its name in the log, its own drawn number (so that a step does the same
// whatever came before it) and what it does with it.
struct Passo {
    QString nome;
    bool strada = false;
    int indice = 0;                 // among its own side's steps
    quint32 numero = 0;
    std::function<bool()> pronto;   // the step can be taken: its window on show, no modal window
    std::function<void(quint32)> fai;
};


template <class T>
T* inMostra() {
    T* w = Loaded<T>();
    return w && w->isLoaded() && w->isVisible() ? w : nullptr;
}

bool senzaModale() { return !QApplication::activeModalWidget(); }
template <class T>
bool inMostraSenzaModale() {
    return inMostra<T>() && senzaModale();
}

bool clicca(QWidget* w, const QString& nome) {
    auto* c = w ? w->findChild<QWidget*>(nome) : nullptr;
    if (!c || !c->isVisible() || !c->isEnabled()) return false;
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    return true;
}

// On the box of a check box, not its text.
void spunta(QWidget* c) {
    if (c && c->isVisible()) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

// An entry of a list as the arrow keys reach it.
void scegli(QWidget* finestra, const char* lista, quint32 numero) {
    auto* c = finestra ? finestra->findChild<QComboBox*>(QLatin1String(lista)) : nullptr;
    if (!c || !c->isVisible() || c->count() == 0) return;
    testsupport::scegliConFrecce(c, static_cast<int>(numero % static_cast<quint32>(c->count())));
}

// The points named in the generated project, by their row's ID: their module's code and their
// name there. These are the only points the link editor's picks take: a point one of the runs
// names was unnamed there and comes into the lists only with that run, so a road taken with the
// other window would pick among other points than alone.
struct PuntoNominato {
    QString codice, nome;
};
QHash<QString, PuntoNominato> puntiNominati;

// The names the open project's points have now, by their row's ID.
QHash<QString, QString> nomiOra() {
    QHash<QString, QString> nomi;
    if (!store::DB_PROGETTO.isOpen()) return nomi;
    for (const QString& r : testsupport::queryRows(store::DB_PROGETTO.path(), QStringLiteral("SELECT ID || '|' || coalesce(nick, '') FROM nick"))) {
        const qsizetype sbarra = r.indexOf(QLatin1Char('|'));
        nomi.insert(r.left(sbarra), r.mid(sbarra + 1));
    }
    return nomi;
}

// The entry `k` of a catalogue is one of those points: its row on its module, under its name there
// or its name now. An entry of a logic group or a message module may carry a row's ID of the same
// module, under a text of its own.
bool puntoNominato(const links::CatalogoPunti& catalogo, int k, const QHash<QString, QString>& nomi) {
    if (k < 0 || k >= catalogo.size() || catalogo[k].intestazione) return false;
    const auto i = puntiNominati.constFind(catalogo(0, k));
    if (i == puntiNominati.constEnd() || i->codice != catalogo(6, k).toUpper()) return false;
    const QString& testo = catalogo[k].testo;
    const QString ora = nomi.value(catalogo(0, k));
    return testo.contains(i->nome) || (!ora.isEmpty() && testo.contains(ora));
}

// A point of the link editor's list `lista` as the installer picks it from the open list. The point is drawn by what it is (its row, its module and the
// number its entry carries), never by its place nor by its name of the moment: a name given
// beside moves a point in the list, and the road taken with the other window must pick what it
// picked alone.
void scegliPunto(const char* lista, const links::CatalogoPunti& catalogo, quint32 numero) {
    auto* f = inMostra<linkeditor::Form9>();
    auto* c = f ? f->findChild<QComboBox*>(QLatin1String(lista)) : nullptr;
    if (!c || !c->isVisible() || QApplication::activeModalWidget()) return;
    const QHash<QString, QString> nomi = nomiOra();
    int i = -1;
    quint64 migliore = 0;
    for (int k = 0; k < c->count() && k < catalogo.size(); ++k) {
        if (!puntoNominato(catalogo, k, nomi)) continue;
        const quint64 peso = monkey::peso(catalogo(0, k) + QLatin1Char('/') + catalogo(6, k).toUpper() + QLatin1Char('/') + catalogo(2, k), numero);
        if (i < 0 || peso > migliore) i = k, migliore = peso;
    }
    if (i < 0) return;
    // The list opened and the entry taken: one pick. Reached with the arrow keys, every entry
    // passed on the way would be picked in turn and judged with the other side's point, and where
    // the way starts hangs on what the list showed before.
    c->showPopup();
    QAbstractItemView* vista = c->view();
    if (!inMostra<linkeditor::Form9>() || !vista || !vista->isVisible() || QApplication::activeModalWidget()) return;
    const QModelIndex voce = vista->model()->index(i, c->modelColumn(), c->rootModelIndex());
    // Inside the open list the arrow keys only move its mark; Enter takes the entry marked.
    vista->setCurrentIndex(voce);
    vista->scrollTo(voce);
    QTest::keyClick(vista, Qt::Key_Return);
    if (vista->isVisible()) c->hidePopup();
}

// Whether the link editor's lists show the project as the file holds it now: each list shows its
// catalogue, and every entry of a named point carries its row's name of the moment. A module
// editor's save renames points; until the editor's close has built the lists again, a pick would
// be drawn from the names before it.
bool listeComeIlFile() {
    auto* f = inMostra<linkeditor::Form9>();
    if (!f) return true;
    const QHash<QString, QString> nomi = nomiOra();
    const std::pair<const char*, const links::CatalogoPunti*> liste[] = {{"Combo_COMANDI", &links::PUNTI_TRASMITTENTI},
                                                                          {"Combo_UTILIZZATORI", &links::PUNTI_UTILIZZATORI}};
    for (const auto& [nome, catalogo] : liste) {
        auto* c = f->findChild<QComboBox*>(QLatin1String(nome));
        if (!c || c->count() != catalogo->size()) return false;
        for (int k = 0; k < catalogo->size(); ++k) {
            if (c->itemText(k) != (*catalogo)[k].testo) return false;
            if (puntoNominato(*catalogo, k, nomi) && !(*catalogo)[k].testo.contains(nomi.value((*catalogo)(0, k)))) return false;
        }
    }
    return true;
}

// A row of a wizard's list ticked as the installer ticks it: drawn by what the row is (`chiave`,
// a module or a module's point) among the rows it can still tick, not by its place, for a name
// given beside moves rows in the list; then the page arrows until its box shows, and a click on
// the box. A row already ticked is left alone: the installer ticks another rather than untick it.
void spuntaRiga(QWidget* finestra, int righe, const std::function<QCheckBox*(int)>& casella,
                const std::function<QString(int)>& chiave, quint32 numero) {
    if (!finestra || QApplication::activeModalWidget()) return;
    int scelta = 0;
    quint64 migliore = 0;
    for (int i = 1; i <= righe; ++i) {
        QCheckBox* c = casella(i);
        if (!c || !c->isEnabled() || c->isChecked()) continue;
        const quint64 peso = monkey::peso(chiave(i), numero);
        if (scelta == 0 || peso > migliore) scelta = i, migliore = peso;
    }
    if (scelta == 0) return;
    const auto inVista = [&] {
        QCheckBox* c = casella(scelta);
        return c && c->isVisible();
    };
    for (const char* freccia : {"Image5", "Image4"})
        for (int k = 0; k < 10 && !inVista() && !QApplication::activeModalWidget(); ++k)
            if (!clicca(finestra, QLatin1String(freccia))) break;
    if (!QApplication::activeModalWidget() && inVista()) spunta(casella(scelta));
}

// The home window, gone back to from the link editor through its home icon as the installer
// does (the editor hides the home window while it is open); null when neither is on show.
QWidget* casa() {
    if (QApplication::activeModalWidget()) return nullptr;
    if (auto* h = inMostra<shell::Form3>()) return h;
    clicca(inMostra<linkeditor::Form9>(), QStringLiteral("Image9"));
    return QApplication::activeModalWidget() ? nullptr : inMostra<shell::Form3>();
}
bool casaRaggiungibile() { return senzaModale() && (inMostra<shell::Form3>() || inMostra<linkeditor::Form9>()); }

// Whether what the last step set going has settled: no window in its load, the home window's
// entry not about to open its editor (its timer armed, or the code typed and no editor yet), the
// link editor not held by a way's pause and its lists built again after what was stored.
constexpr qint64 kAssestamentoMs = 60000;
bool assestato() {
    for (platform::Form* w : platform::Form::loadedForms())
        if (w->isLoading()) return false;
    if (auto* h = Loaded<shell::Form3>()) {
        if (auto* t = h->findChild<QTimer*>(QStringLiteral("Timer2")); t && t->isActive()) return false;
        auto* box = h->findChild<QLineEdit*>(QStringLiteral("Text3"));
        if (box && box->isVisible() && !box->text().isEmpty() && !Loaded<moduleeditor::MODULI>()) return false;
    }
    if (auto* f = inMostra<linkeditor::Form9>(); f && !f->isEnabled()) return false;
    return listeComeIlFile();
}

class BesideMonkey : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        testsupport::freshDataRoot();
        benchsupport::OpzioniProgetto o;
        o.moduli = 20;
        o.linkPerModulo = 4;
        o.parolePerModulo = 1;
        o.moduliPerOggettoWizard = 10;
        o.moduliPerZona = 10;
        o.moduliPerGruppoFasi = 0;
        generato = benchsupport::creaProgetto(QStringLiteral("Monkey"), o).file;
        ASSERT_EQ(monkey::projectFaults(generato), QStringList{});
        for (const QString& codice : testsupport::queryRows(generato, QStringLiteral("SELECT Codice FROM attive ORDER BY ID")))
            moduli << codice.left(6).toUpper();
        puntiNominati.clear();
        for (const QString& r : testsupport::queryRows(generato, QStringLiteral("SELECT ID || '|' || upper(codice) || '|' || nick FROM nick WHERE trim(coalesce(nick, '')) <> ''"))) {
            const QStringList campi = r.split(QLatin1Char('|'));
            puntiNominati.insert(campi.value(0), {campi.value(1), campi.mid(2).join(QLatin1Char('|'))});
        }
    }
    void TearDown() override {
        testsupport::DialogRecorder quiet;
        shell::setPopupDriver({});
        logic::setAssociaDriver({});
        testsupport::resetRunState();
        programming::AZZERA_STATO_PROGRAMMAZIONE();
    }

    // A copy of the generated project as the project `nome`.
    QString copia(const QString& nome) {
        const QString cartella = platform::progettiDir() + QLatin1Char('/') + nome;
        QDir().mkpath(cartella);
        const QString file = cartella + QLatin1Char('/') + nome + QStringLiteral(".KRJ");
        EXPECT_TRUE(QFile::copy(generato, file));
        return file;
    }

    // A module code as the home window's entry takes it: numbers from 0051 on carry their check code.
    static QString digitato(const QString& codice) {
        bool ok = false;
        const int numero = codice.left(4).toInt(&ok, 16);
        return codice + (ok && numero >= 0x51 ? buslink::CODICE_CONTROLLO_SERIALE(codice) : QString());
    }
    QStringList moduliDelTipo(std::initializer_list<const char*> tipi) const {
        QStringList l;
        for (const QString& m : moduli)
            for (const char* t : tipi)
                if (m.mid(4, 2) == QLatin1String(t)) l << m;
        return l;
    }

    // The steps of a window of kind `f`, drawn from `rng`; `proprio` tells the road's from the
    // steps beside.
    std::vector<Passo> passiDi(Finestra f, std::mt19937& rng, bool proprio) {
        std::vector<Passo> p;
        std::function<bool()> pronto = casaRaggiungibile;
        const auto passo = [&](const QString& nome, std::function<void(quint32)> fai) {
            p.push_back({nome, proprio, static_cast<int>(p.size()), static_cast<quint32>(rng()), pronto, std::move(fai)});
        };
        const QString segno = proprio ? QStringLiteral("R") : QStringLiteral("B");
        switch (f) {
        case Finestra::Editor: {
            const QStringList rele = moduliDelTipo({"11", "12", "15", "75", "71"});
            const QString modulo = rele[static_cast<int>(rng() % rele.size())];
            passo(QStringLiteral("open %1 from the entry panel").arg(modulo), [modulo](quint32) {
                if (QApplication::activeModalWidget() || Loaded<moduleeditor::MODULI>()) return;
                auto* h = casa();
                if (!h) return;
                clicca(h, QStringLiteral("Image3"));
                auto* box = h->findChild<QLineEdit*>(QStringLiteral("Text3"));
                if (!box || !box->isVisible()) return;
                box->setFocus();
                QTest::keyClick(box, Qt::Key_End);
                for (int k = 0; k < 24 && !box->text().isEmpty(); ++k) QTest::keyClick(box, Qt::Key_Backspace);
                testsupport::typeText(box, digitato(modulo));
            });
            pronto = inMostraSenzaModale<moduleeditor::MODULI>;
            for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k)
                passo(QStringLiteral("rename a point in the editor"), [segno](quint32 r) {
                    auto* ed = inMostra<moduleeditor::MODULI>();
                    if (!ed || QApplication::activeModalWidget()) return;
                    QList<QLineEdit*> nomi;
                    for (int i = 1; i <= 16; ++i)
                        if (auto* t = ed->findChild<QLineEdit*>(QStringLiteral("Text2(%1)").arg(i)); t && t->isVisible() && t->isEnabled()) nomi << t;
                    if (nomi.isEmpty()) return;
                    QLineEdit* t = nomi[static_cast<int>(r % nomi.size())];
                    t->setFocus();
                    t->selectAll();
                    QTest::keyClick(t, Qt::Key_Delete);
                    testsupport::typeText(t, QStringLiteral("%1 %2").arg(segno).arg(r % 1000));
                });
            passo(QStringLiteral("save in the editor"), [](quint32) {
                auto* ed = inMostra<moduleeditor::MODULI>();
                if (ed && !QApplication::activeModalWidget()) clicca(ed, QStringLiteral("Image1(1)"));
            });
            break;
        }
        case Finestra::LinkEditor: {
            for (int k = 0, n = 1 + static_cast<int>(rng() % 2); k < n; ++k) {
                // A link's picks in order, each with its own number. When a step finds the editor
                // closed (a step beside went back to the home window) the installer opens it again
                // and picks again what it had picked before going on.
                const quint32 numeri[] = {static_cast<quint32>(rng()), static_cast<quint32>(rng()), static_cast<quint32>(rng())};
                pronto = casaRaggiungibile;
                passo(QStringLiteral("the link editor from its icon"), [](quint32) {
                    if (inMostra<linkeditor::Form9>() || QApplication::activeModalWidget()) return;
                    clicca(inMostra<shell::Form3>(), QStringLiteral("Image7"));
                });
                const std::function<void(quint32)> scelte[] = {
                    [](quint32 r) { scegliPunto("Combo_COMANDI", links::PUNTI_TRASMITTENTI, r); },
                    [](quint32 r) { scegliPunto("Combo_UTILIZZATORI", links::PUNTI_UTILIZZATORI, r); },
                    [](quint32 r) {
                        auto* f = inMostra<linkeditor::Form9>();
                        if (!f || QApplication::activeModalWidget()) return;
                        QList<QWidget*> vie;
                        for (int j = 1; j <= 9; ++j)
                            if (auto* o = f->findChild<QWidget*>(QStringLiteral("Option1(%1)").arg(j)); o && o->isVisible() && o->isEnabled()) vie << o;
                        if (vie.isEmpty()) return;
                        QWidget* via = vie[static_cast<int>(r % static_cast<quint32>(vie.size()))];
                        QTest::mouseClick(via, Qt::LeftButton, {}, QPoint(5, via->height() / 2));
                    },
                    [](quint32) {
                        if (!QApplication::activeModalWidget()) clicca(inMostra<linkeditor::Form9>(), QStringLiteral("Image7"));
                    },
                };
                const char* nomi[] = {"a commanding point", "a receiving point", "a way", "save in the link editor"};
                for (int s = 0; s < 4; ++s)
                    passo(QLatin1String(nomi[s]), [s, scelte, numeri](quint32) {
                        if (QApplication::activeModalWidget()) return;
                        if (!inMostra<linkeditor::Form9>()) {
                            clicca(inMostra<shell::Form3>(), QStringLiteral("Image7"));
                            for (int prima = 0; prima < s && inMostra<linkeditor::Form9>() && !QApplication::activeModalWidget(); ++prima)
                                scelte[prima](numeri[prima]);
                        }
                        if (inMostra<linkeditor::Form9>() && !QApplication::activeModalWidget()) scelte[s](s < 3 ? numeri[s] : 0);
                    });
            }
            break;
        }
        case Finestra::Scenario: {
            const QString nome = QStringLiteral("%1 Sera %2").arg(segno).arg(rng() % 100);
            // The scenarios' icon: the generated project holds scenarios and no path, and a new
            // path would find no free host.
            passo(QStringLiteral("the scenario wizard from its icon"), [](quint32) {
                if (inMostra<logic::SCENARI>() || QApplication::activeModalWidget()) return;
                clicca(casa(), QStringLiteral("ImageA5"));
            });
            pronto = inMostraSenzaModale<logic::SCENARI>;
            // A new one needs a free output 13 to 16 to host it, and the generated project names
            // them all: where the window lists some, the installer picks one to change, by its
            // name, and types a name only into an empty list.
            passo(QStringLiteral("one of the list or a name, on to the outputs"), [nome](quint32 r) {
                auto* s = inMostra<logic::SCENARI>();
                auto* box = s ? s->findChild<QLineEdit*>(QStringLiteral("Text3")) : nullptr;
                auto* lista = s ? s->findChild<QListWidget*>(QStringLiteral("List1")) : nullptr;
                if (!box || !box->isVisible() || !lista || QApplication::activeModalWidget()) return;
                QListWidgetItem* voce = nullptr;
                quint64 migliore = 0;
                for (int k = 0; k < lista->count(); ++k)
                    if (const quint64 peso = monkey::peso(lista->item(k)->text(), r); !voce || peso > migliore) voce = lista->item(k), migliore = peso;
                if (voce && lista->isVisible()) {
                    lista->scrollToItem(voce);
                    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voce).center());
                } else {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Delete);
                    testsupport::typeText(box, nome);
                }
                if (!QApplication::activeModalWidget()) clicca(s, QStringLiteral("Command_AVANTI"));
            });
            for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k)
                passo(QStringLiteral("an output ticked"), [](quint32 r) {
                    auto* s = inMostra<logic::SCENARI>();
                    if (!s) return;
                    // On (Check3) or off (Check2); a row ticked either way is taken.
                    const auto casella = [s](const QString& nome, int i) { return s->findChild<QCheckBox*>(QStringLiteral("%1(%2)").arg(nome).arg(i)); };
                    // A path shows no off tick beside its rows' on ticks.
                    bool senzaSpento = false;
                    for (int i = 1; i <= s->righe() && !senzaSpento; ++i)
                        if (QCheckBox *on = casella(QStringLiteral("Check3"), i), *off = casella(QStringLiteral("Check2"), i); on && off)
                            senzaSpento = on->isVisible() && off->isHidden();
                    const QString quale = r % 3 || senzaSpento ? QStringLiteral("Check3") : QStringLiteral("Check2");
                    const auto& elenco = links::MODULI_SCENARI;
                    spuntaRiga(
                        s, std::min(s->righe(), static_cast<int>(elenco.size()) - 1),
                        [&](int i) -> QCheckBox* {
                            QCheckBox* on = casella(QStringLiteral("Check3"), i);
                            QCheckBox* off = casella(QStringLiteral("Check2"), i);
                            if (!on || !off || on->isChecked() || off->isChecked() || !on->isEnabled()) return nullptr;
                            return casella(quale, i);
                        },
                        [&](int i) { return elenco[static_cast<size_t>(i)][2].toUpper() + QLatin1Char('/') + elenco[static_cast<size_t>(i)][1]; }, r);
                });
            passo(QStringLiteral("save in the scenario wizard"), [](quint32) {
                if (!QApplication::activeModalWidget()) clicca(inMostra<logic::SCENARI>(), QStringLiteral("Command_AVANTI"));
            });
            break;
        }
        case Finestra::Shutter: {
            passo(QStringLiteral("the shutter wizard from its icon"), [](quint32 r) {
                if (inMostra<logic::TAPP>() || QApplication::activeModalWidget()) return;
                clicca(casa(), r % 2 ? QStringLiteral("ImageA1") : QStringLiteral("Image15"));
            });
            pronto = inMostraSenzaModale<logic::TAPP>;
            passo(QStringLiteral("on to the modules"), [](quint32) { clicca(inMostra<logic::TAPP>(), QStringLiteral("Command5(1)")); });
            for (int k = 0, n = 1 + static_cast<int>(rng() % 2); k < n; ++k)
                passo(QStringLiteral("a module ticked"), [](quint32 r) {
                    auto* t = inMostra<logic::TAPP>();
                    if (!t) return;
                    // A module with no name is refused a tick with a message: the installer ticks named ones.
                    const auto casella = [t](int i) -> QCheckBox* {
                        auto* c = t->findChild<QCheckBox*>(QStringLiteral("Check_T(%1)").arg(i));
                        return c && c->text() != QLatin1String(" ?") ? c : nullptr;
                    };
                    spuntaRiga(t, t->RIGHE_LISTA, casella, [casella](int i) { return casella(i)->property("Tag").toString(); }, r);
                });
            for (int k = 0; k < 3; ++k)
                passo(QStringLiteral("on, through the phases"), [](quint32) {
                    if (!QApplication::activeModalWidget()) clicca(inMostra<logic::TAPP>(), QStringLiteral("Command5(1)"));
                });
            break;
        }
        case Finestra::Climate: {
            passo(QStringLiteral("the climate window from its icon"), [](quint32) {
                if (inMostra<climate::Z_CLIMA>() || QApplication::activeModalWidget()) return;
                clicca(casa(), QStringLiteral("ImageA7"));
            });
            pronto = inMostraSenzaModale<climate::Z_CLIMA>;
            passo(QStringLiteral("a function"), [](quint32 r) { scegli(inMostra<climate::Z_CLIMA>(), "Combo_PID", r); });
            passo(QStringLiteral("a reading point"), [](quint32 r) { scegli(inMostra<climate::Z_CLIMA>(), "Combo_misuratori", r); });
            passo(QStringLiteral("a setting point"), [](quint32 r) { scegli(inMostra<climate::Z_CLIMA>(), "Combo_impostatori", r); });
            passo(QStringLiteral("save in the climate window"), [](quint32) {
                if (!QApplication::activeModalWidget()) clicca(inMostra<climate::Z_CLIMA>(), QStringLiteral("Image7"));
            });
            break;
        }
        }
        return p;
    }

    // What a run leaves: its project file and the messages shown during each side's steps.
    struct Esito {
        QString file;
        QStringList messaggiStrada, messaggiAccanto;
        QSet<QString> presi;  // the steps taken, "R3" the road's fourth, "B0" the first beside
    };

    // Opens the project file `file` from the start window and takes `passi` one an event, each
    // once the events of the one before have come (a window's opening timer), then closes
    // every window.
    Esito corri(const QString& nome, const QString& file, const std::vector<Passo>& passi, quint32 seed) {
        testsupport::resetRunState();
        monkey::Monkey m(seed);
        m.dialogs().answerFirst(true);
        m.setQuietWindDown(true);
        Esito e;
        bool lato = true;
        // The common popup and the logic groups closed as they show. A popup is a window's word
        // to the installer as a message box is (the link editor says there why it saves nothing):
        // it counts among the messages of the side whose step showed it.
        shell::setPopupDriver([&](shell::HELP& h) {
            m.note(QStringLiteral("modal %1 (%2) closed: %3").arg(monkey::describe(&h), shell::MODO_POPUP, shell::MESSAGGIO_POPUP.simplified().left(60)));
            (lato ? e.messaggiStrada : e.messaggiAccanto) << shell::MESSAGGIO_POPUP.simplified();
            h.close();
        });
        logic::setAssociaDriver([&m](logic::ASSOCIA& a) {
            m.note(QStringLiteral("modal %1 closed").arg(monkey::describe(&a)));
            a.close();
        });
        // The wizards' confirmation of the outputs they take goes ahead, as the installer's O.K.
        links::setConfermaWizz([](const links::ConfermaPopup&) {});
        platform::releaseInstanceLock();
        platform::resetRunEnded();
        auto* start = Load<shell::Form1>();
        start->show();
        m.dialogs().presetOpen(file);
        start->Image1_Click(0);
        EXPECT_NE(inMostra<shell::Form3>(), nullptr) << nome.toStdString() << ": the project did not open";
        e.file = store::DB_PROGETTO.path();
        size_t prossimo = 0;
        int visti = 0;
        const auto annota = [&] {
            const auto& mm = m.dialogs().messages();
            for (; visti < mm.size(); ++visti) (lato ? e.messaggiStrada : e.messaggiAccanto) << mm[visti].prompt;
        };
        QElapsedTimer attesa;
        attesa.start();
        m.setScript([&]() -> int {
            annota();
            if (prossimo >= passi.size()) return -1;
            // The next step waits until what the step before set going has settled, however long
            // that takes on this machine: the same seed must take the same road on a fast machine
            // and under the sanitizers. The bound only keeps a run that never settles from
            // hanging; the wind-down then tells of it.
            if (!assestato() && attesa.elapsed() < kAssestamentoMs) return 0;
            if (attesa.elapsed() < 30) return 0;
            const Passo& p = passi[prossimo++];
            lato = p.strada;
            m.note(QStringLiteral("%1: %2").arg(QLatin1String(p.strada ? "road" : "beside"), p.nome));
            attesa.restart();
            if (!p.pronto()) {
                m.note(QStringLiteral("  its window is not on show: not taken"));
                return 1;
            }
            e.presi.insert(QStringLiteral("%1%2").arg(QLatin1String(p.strada ? "R" : "B")).arg(p.indice));
            p.fai(p.numero);
            QStringList mostrate;
            for (platform::Form* w : platform::Form::loadedForms())
                if (w->isVisible()) mostrate << w->objectName();
            m.note(QStringLiteral("  on show: %1").arg(mostrate.join(QStringLiteral(", "))));
            return 1;
        });
        const bool tornato = m.run(static_cast<int>(passi.size()) + 1, 120000);
        annota();
        EXPECT_TRUE(tornato) << nome.toStdString() << ": the run did not come back from its waits\n" << m.report().toStdString();
        EXPECT_EQ(m.escaped().join(QStringLiteral("\n\n")), QString()) << nome.toStdString();
        if (store::DB_PROGETTO.isOpen()) e.file = store::DB_PROGETTO.path();
        if (qEnvironmentVariableIsSet("YRMA_MONKEY_DEBUG")) std::fprintf(stderr, "%s\n%s\n", qPrintable(nome), qPrintable(m.report()));
        testsupport::resetRunState();
        shell::setPopupDriver({});
        logic::setAssociaDriver({});
        return e;
    }

    // The messages of `insieme` not among those of `solo`, each as often as it is more.
    static QStringList nuovi(QStringList insieme, const QStringList& solo) {
        for (const QString& s : solo) insieme.removeOne(s);
        return insieme;
    }

    QString generato;
    QStringList moduli;
};

TEST_P(BesideMonkey, TheRoadsWritesAndTheStepsBesideBothShow) {
    Caso c = GetParam();
    const QByteArray scelto = qgetenv("YRMA_MONKEY_SEED");
    if (bool ok = false; !scelto.isEmpty()) {
        const quint32 s = scelto.toUInt(&ok);
        if (ok) c.seed = s;
    }
    std::fprintf(stderr, "monkey beside: seed %u, %s beside %s (YRMA_MONKEY_SEED)\n", c.seed, nomeDi(c.strada), nomeDi(c.accanto));
    std::mt19937 rngStrada(c.seed * 2654435761u + 1), rngAccanto(c.seed * 2654435761u + 2), rngIntreccio(c.seed * 2654435761u + 3);
    const std::vector<Passo> strada = passiDi(c.strada, rngStrada, true);
    const std::vector<Passo> accanto = passiDi(c.accanto, rngAccanto, false);
    std::vector<Passo> insieme;
    for (size_t i = 0, j = 0; i < strada.size() || j < accanto.size();)
        insieme.push_back(j >= accanto.size() || (i < strada.size() && rngIntreccio() % 2) ? strada[i++] : accanto[j++]);

    const Esito nulla = corri(QStringLiteral("nothing"), copia(QStringLiteral("Nulla")), {}, c.seed);
    const Esito sola = corri(QStringLiteral("the road alone"), copia(QStringLiteral("Strada")), strada, c.seed);
    const Esito fianco = corri(QStringLiteral("the steps beside alone"), copia(QStringLiteral("Accanto")), accanto, c.seed);
    const Esito entrambi = corri(QStringLiteral("the road with the steps beside"), copia(QStringLiteral("Insieme")), insieme, c.seed);

    monkey::Accanto f;
    f.original = nulla.file;
    f.road = sola.file;
    f.beside = fianco.file;
    f.combined = entrambi.file;
    const QStringList rifiutiStrada = nuovi(entrambi.messaggiStrada, sola.messaggiStrada);
    const QStringList rifiutiAccanto = nuovi(entrambi.messaggiAccanto, fianco.messaggiAccanto);
    // A step taken alone that could not be taken beside the other window (its window gave the
    // home window's place to the other one) leaves that side's road unfinished: like a refused
    // one, its writes are not asked for.
    QStringList mancati;
    for (const QString& preso : sola.presi + fianco.presi)
        if (!entrambi.presi.contains(preso)) mancati << preso;
    f.roadRefused = !rifiutiStrada.isEmpty() || mancati.join(QString()).contains(QLatin1Char('R'));
    f.besideRefused = !rifiutiAccanto.isEmpty() || mancati.join(QString()).contains(QLatin1Char('B'));
    QStringList passi;
    for (const Passo& p : insieme) passi << QLatin1String(p.strada ? "road: " : "beside: ") + p.nome;
    const auto scrisse = [&](const QString& file) { return testsupport::tablesOf(file) != testsupport::tablesOf(nulla.file); };
    std::fprintf(stderr, "monkey beside: the road %s, the steps beside %s, both %s; taken alone, not beside: %s\n",
                 scrisse(sola.file) ? "wrote" : "wrote nothing", scrisse(fianco.file) ? "wrote" : "wrote nothing",
                 scrisse(entrambi.file) ? "wrote" : "wrote nothing", mancati.isEmpty() ? "none" : qPrintable(mancati.join(QLatin1Char(' '))));
    const QStringList faults = monkey::besideFaults(f);
    EXPECT_EQ(faults, QStringList{}) << "seed " << c.seed << ", " << nomeDi(c.strada) << " beside " << nomeDi(c.accanto) << "\nsteps:\n  "
                                     << passi.join(QStringLiteral("\n  ")).toStdString() << "\nmessages new to the road: "
                                     << rifiutiStrada.join(QStringLiteral(" | ")).toStdString()
                                     << "\nmessages new to the steps beside: " << rifiutiAccanto.join(QStringLiteral(" | ")).toStdString()
                                     << "\nsteps taken alone, not beside: " << mancati.join(QLatin1Char(' ')).toStdString();
    // Each file is sound on its own too.
    for (const QString& file : {sola.file, fianco.file, entrambi.file}) EXPECT_EQ(monkey::projectFaults(file), QStringList{}) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BesideMonkey, ::testing::ValuesIn(kCasi), [](const ::testing::TestParamInfo<Caso>& i) {
    // A seed run on more than one pair is named by its pair too.
    int volte = 0;
    for (const Caso& c : kCasi) volte += c.seed == i.param.seed;
    if (volte == 1) return QStringLiteral("Seed%1").arg(i.param.seed).toStdString();
    const auto parola = [](Finestra f) {
        switch (f) {
        case Finestra::Editor: return "Editor";
        case Finestra::LinkEditor: return "LinkEditor";
        case Finestra::Scenario: return "Scenario";
        case Finestra::Shutter: return "Shutter";
        case Finestra::Climate: return "Climate";
        }
        return "";
    };
    return QStringLiteral("Seed%1_%2Beside%3").arg(i.param.seed).arg(QLatin1String(parola(i.param.strada)), QLatin1String(parola(i.param.accanto))).toStdString();
});

} // namespace
