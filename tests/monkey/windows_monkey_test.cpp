// A random installer on every window: thousands of real input events on a generated project,
// with the simulated bus on a pseudo-terminal, message boxes and modal windows answered at
// random; afterwards every project file must still be whole and consistent. One test per window,
// so they run side by side; YRMA_MONKEY_SEED and YRMA_MONKEY_EVENTS repeat or lengthen a run,
// YRMA_MONKEY_CHECK_EVERY looks at the project more often (every 50 events by default) to find
// the event that broke it; YRMA_MONKEY_DEBUG prints the last events and each project file's
// modules of a run that passed; YRMA_MONKEY_TRACE prints every event as it is sent, with the
// time and the number of nested waits, for a run that hangs.

#include "generator/large_project.h"
#include "monkey/monkey.h"
#include "monkey/project_checks.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/lan_link.h"
#include "buslink/receive.h"
#include "climate/clona.h"
#include "climate/z_clima.h"
#include "climate/zone.h"
#include "infrared/form_ir.h"
#include "infrared/form_sniffa.h"
#include "infrared/ir_library.h"
#include "infrared/ir_ports.h"
#include "lighting/avanzate.h"
#include "lighting/dali.h"
#include "linkeditor/form9.h"
#include "links/point_catalogues.h"
#include "logic/associa.h"
#include "logic/logic_groups.h"
#include "logic/plcscenari.h"
#include "logic/scenari.h"
#include "logic/tapp.h"
#include "moduleeditor/form11.h"
#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "programming/form18.h"
#include "programming/form4.h"
#include "programming/run_state.h"
#include "service/grafico.h"
#include "service/service_window.h"
#include "shell/form1.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/mdiform1.h"
#include "shell/merge.h"
#include "shell/screen.h"
#include "shell/seriale.h"
#include "shell/vocale.h"
#include "simbus/bus_peer.h"
#include "simbus/ir_devices.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/keys.h"
#include "support/printer_recorder.h"
#include "support/printers.h"
#include "support/project_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using platform::Load;
using platform::Loaded;

namespace {

// Short enough for the sanitizer pass of CI; YRMA_MONKEY_EVENTS gives a longer run.
constexpr int kEventi = 2000;

template <class T>
QWidget* inMostra() {
    T* w = Loaded<T>();
    return w && w->isLoaded() && w->isVisible() ? w : nullptr;
}

class WindowsMonkey : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetRunState();
        root = testsupport::freshDataRoot();
        benchsupport::OpzioniProgetto o;
        o.moduli = 20;
        o.linkPerModulo = 8;
        o.parolePerModulo = 2;
        o.moduliPerOggettoWizard = 10;
        o.moduliPerZona = 10;
        // No phase groups: with a LAN module among them a full programming run sends its special
        // links for every numbered output and lasts minutes, far beyond what a random run can wait
        // for. The module save leaving their numbers alone is tested in the store and bench tests.
        o.moduliPerGruppoFasi = 0;
        o.percentualeDaProgrammare = 30;
        progetto = benchsupport::creaProgetto(QStringLiteral("Monkey"), o);
        // The generated project is sound to begin with: the checks below judge what the run did.
        ASSERT_EQ(monkey::projectFaults(progetto.file), QStringList{});

        for (const QString& codice : testsupport::queryRows(progetto.file, QStringLiteral("SELECT Codice FROM attive ORDER BY ID"))) {
            moduli << codice.left(6).toUpper();
            numeriGenerati << codice.left(4).toUpper();
            hints << digitato(codice.left(6));
        }
        for (const QString& nome : testsupport::queryRows(progetto.file, QStringLiteral("SELECT DISTINCT nick FROM nick WHERE nick <> '' LIMIT 12")))
            nomi << nome;
        hints << nomi << QStringLiteral("0099FF") << QStringLiteral("0051") << QStringLiteral("Monkey");
        progetti[QStringLiteral("Monkey")] = {0x14, true};

        pty = std::make_unique<testsupport::PseudoTerminal>();
        ASSERT_TRUE(pty->valid());
        peer = std::make_unique<testsupport::BusPeer>(*pty);
        // Answers come after the frame has crossed the line, as on a real bus: the run sets
        // aside an "OK" that arrives sooner than its frame could have been read.
        peer->setWireTime(true);
        for (const QString& m : moduli) peer->addModule(m.left(4), m.mid(4, 2));
        testsupport::mapComPorts(1, pty->slavePath());
        printer.printerWritesTo(root + QStringLiteral("/stampa.pdf"));
    }

    void TearDown() override {
        qunsetenv("YRMA_TECNICO");
        testsupport::DialogRecorder quiet;  // nothing left may wait on a real dialog
        shell::setPopupDriver({});
        logic::setAssociaDriver({});
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        testsupport::resetRunState();
        programming::AZZERA_STATO_PROGRAMMAZIONE();
        infrared::TEMPI_IR() = {};
        testina.reset();
        ricevitore.reset();
        ptyTesta.reset();
        ptyRicevitore.reset();
        peer.reset();
        pty.reset();
        testsupport::unmapComPorts();
    }

    // A module code as the home window's entry takes it: numbers from 0051 on carry their check code.
    static QString digitato(const QString& codice) {
        bool ok = false;
        const int numero = codice.left(4).toInt(&ok, 16);
        return codice + (ok && numero >= 0x51 ? buslink::CODICE_CONTROLLO_SERIALE(codice) : QString());
    }

    // The project open (its folder's name), registered with a range of its own for new modules:
    // 12 numbers from 0x14, 0x24, 0x34 or 0x44 on (module numbers start at 0x14, the generated
    // ones at 0x51), none for a fifth project.
    QString progettoAperto() {
        if (!store::DB_PROGETTO.isOpen()) return {};
        const QString nome = cartellaDi(store::DB_PROGETTO.path());
        if (!progetti.count(nome)) {
            const int n = static_cast<int>(progetti.size());
            progetti[nome] = {n < 4 ? 0x14 + 0x10 * n : 0, false};
        }
        return nome;
    }
    // New modules worth adding in the project `nome`, one of each kind the windows under test
    // need (a relay module, a dimmer, a message module, a DALI gateway, an infrared emitter).
    QStringList nuovi(const QString& nome) const {
        QStringList l;
        const auto p = progetti.find(nome);
        if (p == progetti.end() || p->second.base == 0) return l;
        const char* tipi[] = {"11", "16", "1E", "4E", "07"};
        for (int k = 0; k < 5; ++k) l << QStringLiteral("00%1").arg(p->second.base + k, 2, 16, QLatin1Char('0')).toUpper() + QLatin1String(tipi[k]);
        return l;
    }
    // What the installer types: the generated project's module codes only while it is open, so
    // that a module of it found in another project was written there by a window.
    QStringList hintsCorrenti() {
        const QString nome = progettoAperto();
        const auto p = progetti.find(nome);
        return (p != progetti.end() && p->second.generato ? hints : nomi) + (nuoviModuli ? nuovi(nome) : QStringList());
    }
    // The module numbers that must not show up in the project `nome`: the other projects' ranges
    // and, for a project the generator did not make, the generated modules' numbers.
    QStringList numeriAltrui(const QString& nome) const {
        QStringList l;
        const auto p = progetti.find(nome);
        for (const auto& [altro, dati] : progetti)
            if (altro != nome && dati.base != 0)
                for (int k = 0; k < 12; ++k) l << QStringLiteral("00%1").arg(dati.base + k, 2, 16, QLatin1Char('0')).toUpper();
        if (p == progetti.end() || !p->second.generato) l << numeriGenerati;
        return l;
    }
    QStringList elencoProgetti() const {
        QStringList l;
        for (const auto& [nome, dati] : progetti) l << nome;
        return l;
    }
    // The project a file belongs to: its folder under the projects folder.
    static QString cartellaDi(const QString& file) {
        return QDir(platform::progettiDir()).relativeFilePath(file).section(QLatin1Char('/'), 0, 0);
    }

    // The LAN boxes take no input and "Connetti" reaches only the loopback: a typed address could
    // name a host outside this machine.
    static bool versoLaRete(QWidget* w) {
        if (!w) return false;
        const QString n = monkey::describe(w);
        static const QStringList caselle{QStringLiteral("SERIALE/Text1"), QStringLiteral("SERIALE/Text2"), QStringLiteral("SERVICE/Text7"),
                                         QStringLiteral("SERVICE/Text8")};
        if (caselle.contains(n)) return true;
        const auto locale = [w](const char* casella) {
            auto* e = w->window()->findChild<QLineEdit*>(QLatin1String(casella));
            QHostAddress a;
            return e && a.setAddress(e->text().trimmed()) && a.isLoopback();
        };
        if (n == QLatin1String("SERIALE/Command8")) return !locale("Text1");
        if (n == QLatin1String("SERVICE/Command22")) return !locale("Text7");
        return false;
    }

    // A real click on a named control of `w` on show; false when it is not there or not shown.
    static bool clicca(QWidget* w, const QString& nome) {
        auto* c = w ? w->findChild<QWidget*>(nome) : nullptr;
        if (!c || !c->isVisible()) return false;
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        return true;
    }
    // A code typed into the home window's entry panel, as the installer adds or opens a module.
    void digitaModulo(const QString& codice) {
        shell::Form3* h = casa();
        if (!h || QApplication::activeModalWidget()) return;
        clicca(h, QStringLiteral("Image3"));
        auto* box = h->control<QLineEdit>(QStringLiteral("Text3"));
        if (!box || !box->isVisible()) return;
        box->clear();
        testsupport::typeText(box, codice);
    }
    // The new module of kind `tipo` of the project open.
    QString nuovoDelTipo(const QString& tipo) {
        for (const QString& c : nuovi(progettoAperto()))
            if (c.mid(4, 2) == tipo) return c;
        return {};
    }

    // A module editor is loaded (on show or waiting behind another window): the module editor
    // or the message editor. The code of its module as its label shows it, else empty.
    static bool editoreCaricato() { return Loaded<moduleeditor::MODULI>() || Loaded<moduleeditor::Form11>(); }
    static QString moduloDellEditore() {
        QWidget* e = Loaded<moduleeditor::MODULI>();
        const char* etichetta = "Label7";
        if (!e) {
            e = Loaded<moduleeditor::Form11>();
            etichetta = "Label16";
        }
        auto* l = e ? e->findChild<QLabel*>(QLatin1String(etichetta)) : nullptr;
        return l ? l->text().left(6).toUpper() : QString();
    }
    // Beside a loaded module editor, the link editor (opened from its home icon when it is not on
    // show) picks a receiving point of another module, any of its list: the entry's first letter
    // typed on the list jumps near it, the arrow keys go the rest of the way, each entry passed a
    // pick of its own.
    void utilizzatoreAccanto() {
        if (QApplication::activeModalWidget() || !editoreCaricato()) return;
        auto* f = static_cast<linkeditor::Form9*>(inMostra<linkeditor::Form9>());
        if (!f) {
            QWidget* h = inMostra<shell::Form3>();
            if (!h) {
                scimmia->note(QStringLiteral("the home window is not on show"));
                return;
            }
            clicca(h, QStringLiteral("Image7"));
            f = static_cast<linkeditor::Form9*>(inMostra<linkeditor::Form9>());
        }
        if (!f || QApplication::activeModalWidget() || !editoreCaricato()) {
            scimmia->note(QStringLiteral("the link editor is not on show"));
            return;
        }
        auto* lista = f->findChild<QComboBox*>(QStringLiteral("Combo_UTILIZZATORI"));
        if (!lista || !lista->isVisible()) {
            scimmia->note(QStringLiteral("the link editor's receiving points are not on show"));
            return;
        }
        const QString proprio = moduloDellEditore();
        const links::CatalogoPunti& c = links::PUNTI_UTILIZZATORI;
        // A type first, then an entry of it: the few dimmers and shutter modules among the many
        // relay modules get their share.
        std::map<QString, std::vector<int>> perTipo;
        for (int i = 0; i < lista->count() && i < c.size(); ++i)
            if (const QString m = c(6, i).left(6).toUpper(); m.size() == 6 && m != proprio) perTipo[m.mid(4, 2)].push_back(i);
        if (perTipo.empty()) return;
        auto tipo = perTipo.begin();
        std::advance(tipo, static_cast<long>(scimmia->rng()() % perTipo.size()));
        const int i = tipo->second[scimmia->rng()() % tipo->second.size()];
        const QString testo = lista->itemText(i);
        scimmia->note(QStringLiteral("pick %1 in the link editor beside the editor of %2").arg(testo, proprio));
        lista->setFocus();
        if (!testo.isEmpty() && testo.at(0).isLetterOrNumber()) testsupport::typeText(lista, testo.left(1));
        if (inMostra<linkeditor::Form9>() && lista->isVisible() && !QApplication::activeModalWidget()) testsupport::scegliConFrecce(lista, i);
    }
    // Beside a loaded module editor, the code of a module of the project typed into the home
    // window's entry panel, what it held rubbed out first with the backspace key: with its check
    // code (a road to another module, which the loaded editor refuses) or without it.
    void codiceAccanto(bool conControllo) {
        if (QApplication::activeModalWidget() || !editoreCaricato()) return;
        auto* h = static_cast<shell::Form3*>(inMostra<shell::Form3>());
        if (!h) {
            scimmia->note(QStringLiteral("the home window is not on show"));
            return;
        }
        const QString nome = progettoAperto();
        const auto p = progetti.find(nome);
        const QStringList codici = p != progetti.end() && p->second.generato ? moduli : nuovi(nome);
        if (codici.isEmpty()) return;
        const QString codice = codici[static_cast<int>(scimmia->rng()() % codici.size())];
        clicca(h, QStringLiteral("Image3"));
        auto* box = h->control<QLineEdit>(QStringLiteral("Text3"));
        if (!box || !box->isVisible() || QApplication::activeModalWidget()) return;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        for (int k = 0; k < 24 && !box->text().isEmpty(); ++k) QTest::keyClick(box, Qt::Key_Backspace);
        testsupport::typeText(box, conControllo ? digitato(codice) : codice);
    }
    // The roads of another window's step beside a loaded module editor, and the editor's own
    // steps that apply its module's type after it (its options panel's O.K.) and store it (a
    // save): among a few thousand random events on a window of a hundred controls they would
    // seldom follow one another. The logic window, modal, is the logic groups' run's own.
    void stradeAccantoAllEditore() {
        strade.push_back({QStringLiteral("the link editor beside the editor"), [this] { utilizzatoreAccanto(); }});
        strade.push_back({QStringLiteral("a code with its check code beside the editor"), [this] { codiceAccanto(true); }});
        strade.push_back({QStringLiteral("a code without its check code beside the editor"), [this] { codiceAccanto(false); }});
        strade.push_back({QStringLiteral("the editor's options, O.K."), [this] {
                              if (QApplication::activeModalWidget()) return;
                              auto* ed = inMostra<moduleeditor::MODULI>();
                              if (!ed || !clicca(ed, QStringLiteral("Image1(4)")) || !inMostra<moduleeditor::MODULI>()) return;
                              clicca(ed, QStringLiteral("Label9"));
                              // Then, at times, the save that stores what the options applied.
                              if (scimmia->rng()() % 2) salvaQuelloInMostra();
                          }});
        strade.push_back({QStringLiteral("save"), [this] { salvaQuelloInMostra(); }});
        percentualeStrade = 5;
    }

    // The installer names a point and saves in the module editor, names and saves the message
    // editor's module, or saves the DALI window.
    void salvaQuelloInMostra() {
        if (QApplication::activeModalWidget()) return;
        if (auto* ed = inMostra<moduleeditor::MODULI>()) {
            for (const char* casella : {"Text24", "Text2(1)"})
                if (auto* t = ed->findChild<QLineEdit*>(QLatin1String(casella)); t && t->isVisible() && t->text().isEmpty())
                    testsupport::typeText(t, QStringLiteral("Nome %1").arg(scimmia->rng()() % 100));
            // A panel that holds the icons' place is left through its O.K. first, as the installer does.
            auto* salva = ed->findChild<QWidget*>(QStringLiteral("Image1(1)"));
            for (const char* ok : {"Label9", "Label5", "Label16", "Label36(0)", "Label36(1)"})
                if (salva && !salva->isVisible() && inMostra<moduleeditor::MODULI>() && !QApplication::activeModalWidget())
                    clicca(ed, QLatin1String(ok));
            if (inMostra<moduleeditor::MODULI>() && !QApplication::activeModalWidget()) clicca(ed, QStringLiteral("Image1(1)"));
        } else if (auto* messaggi = inMostra<moduleeditor::Form11>()) {
            if (auto* t = messaggi->findChild<QLineEdit*>(QStringLiteral("Text4")); t && t->isVisible() && t->text().isEmpty())
                testsupport::typeText(t, QStringLiteral("Nome %1").arg(scimmia->rng()() % 100));
            if (inMostra<moduleeditor::Form11>()) clicca(messaggi, QStringLiteral("Image1(0)"));
        } else if (auto* dali = inMostra<lighting::DALI>()) {
            clicca(dali, QStringLiteral("Image7"));
        }
    }

    // Back to the start window from the home window, then another project: a new one (up to
    // three in a run) or one already there, opened through Open Project. Whatever windows of the
    // project were loaded stay as the installer left them.
    void cambiaProgetto() {
        if (QApplication::activeModalWidget()) return;
        auto* h = Loaded<shell::Form3>();
        if (!h || !h->isVisible() || !clicca(h, QStringLiteral("Image1"))) return;
        shell::Form1* start = Loaded<shell::Form1>();
        if ((!start || !start->isVisible()) && scimmia->rng()() % 2) {
            // Refused while windows of the project are loaded: the installer closes the ones the
            // message names and goes back again, so that another project does open in some runs
            // with whatever windows stay loaded.
            for (platform::Form* f : platform::Form::loadedForms())
                if (shell::MDIForm1::finestreDelProgetto().contains(f->objectName()) && !qobject_cast<shell::Form3*>(f) &&
                    !qobject_cast<programming::Form18*>(f)) {
                    scimmia->note(QStringLiteral("unload %1 to go back").arg(monkey::describe(f)));
                    f->Unload();
                }
            if (QApplication::activeModalWidget()) return;
            h = Loaded<shell::Form3>();
            if (!h || !h->isVisible() || !clicca(h, QStringLiteral("Image1"))) return;
            start = Loaded<shell::Form1>();
        }
        if (!start || !start->isVisible()) return;
        const QString lasciato = progettoAperto();
        if (nuoviProgetti < 3 && scimmia->rng()() % 2) {
            const QString nome = QStringLiteral("Altro%1").arg(++nuoviProgetti);
            scimmia->note(QStringLiteral("new project %1").arg(nome));
            if (!clicca(start, QStringLiteral("Image1(1)"))) return;
            testsupport::typeText(start->control<QWidget>(QStringLiteral("Text2")), nome + QStringLiteral("\r"));
            progettoAperto();
            return;
        }
        // The newest version of another project.
        std::map<QString, QString> ultimi;
        for (const QString& f : monkey::projectFiles(platform::progettiDir()))
            if (!f.contains(QLatin1String("/OLD/")) && !f.contains(QLatin1String("ULTIMA"))) ultimi[cartellaDi(f)] = f;
        ultimi.erase(lasciato);
        if (ultimi.empty()) return;
        auto scelto = ultimi.begin();
        std::advance(scelto, static_cast<long>(scimmia->rng()() % ultimi.size()));
        scimmia->note(QStringLiteral("open project %1").arg(scelto->second));
        scimmia->dialogs().presetOpen(scelto->second);
        clicca(start, QStringLiteral("Image1(0)"));
        progettoAperto();
    }

    // The program as it starts: the start window (which loads the main frame).
    void avvia() {
        platform::releaseInstanceLock();
        platform::resetRunEnded();
        Load<shell::Form1>()->show();
    }

    // The project file to open: the newest version in the project's own folder.
    QString versioneCorrente() const {
        QStringList files;
        for (const QString& f : monkey::projectFiles(platform::progettiDir()))
            if (!f.contains(QLatin1String("/OLD")) && !f.contains(QLatin1String("ULTIMA")) && f.contains(QLatin1String("/Monkey/"))) files << f;
        return files.isEmpty() ? progetto.file : files.last();
    }

    // The home window of the generated project on show, reached as the installer does: the start
    // window's Open Project. None while another window holds the home window's place.
    shell::Form3* casa() {
        if (auto* h = Loaded<shell::Form3>()) return h->isVisible() ? h : nullptr;
        if (platform::Form::loadedForms().isEmpty()) avvia();
        shell::Form1* start = Loaded<shell::Form1>();
        if (!start || QApplication::activeModalWidget()) return nullptr;
        start->show();
        scimmia->dialogs().presetOpen(versioneCorrente());
        start->Image1_Click(0);
        auto* h = Loaded<shell::Form3>();
        return h && h->isVisible() ? h : nullptr;
    }

    // The bus interface found, as the port window's search finds it.
    void porta() {
        for (int attempt = 0; attempt < 3 && buslink::PORTA_BUS != 1; ++attempt) Load<shell::SERIALE>()->Command4_Click();
    }

    // A module of the project typed into the home window's entry: its editor opens. Only the
    // generated project holds these modules: typed into another, one would be a new module the
    // installer added there, which the check of other projects' rows could not tell from a write
    // by a window loaded on the generated project.
    void apriModulo(const std::function<bool(const QString&)>& adatto) {
        shell::Form3* h = casa();
        if (!h) return;
        const auto p = progetti.find(progettoAperto());
        if (p == progetti.end() || !p->second.generato) return;
        QStringList scelti;
        for (int i = 0; i < moduli.size(); ++i)
            if (adatto(moduli[i].mid(4, 2))) scelti << hints[i];
        if (scelti.isEmpty()) return;
        h->Image3_Click();
        auto* box = h->control<QLineEdit>(QStringLiteral("Text3"));
        box->clear();
        testsupport::typeText(box, scelti[static_cast<int>(scimmia->rng()() % scelti.size())]);
    }

    static bool perModuli(const QString& tipo) {
        return tipo != QLatin1String("1E") && tipo != QLatin1String("2E") && tipo != QLatin1String("3E") && tipo != QLatin1String("4E");
    }

    // Runs the installer on the window `current` gives, `open` bringing it back whenever it closed.
    void corsa(const QString& nome, std::function<QWidget*()> current, std::function<void()> open) {
        const monkey::Settings s = monkey::settingsFor(nome, kEventi);
        std::fprintf(stderr, "monkey %s: seed %u, %d events (YRMA_MONKEY_SEED, YRMA_MONKEY_EVENTS)\n", qPrintable(nome), s.seed, s.events);
        monkey::Monkey m(s.seed);
        scimmia = &m;
        m.setHints([this] { return hintsCorrenti(); });
        for (const Strada& r : strade) m.addRoad(r.nome, r.via);
        m.setRoadChance(percentualeStrade);
        m.setSkip([this](monkey::Action, QWidget* w) {
            if (senzaProgrammazione && w) {
                // The programming run is the programming window's own test; elsewhere it would
                // take most of the run's time.
                const QString n = monkey::describe(w);
                if (n == QLatin1String("Form3/Image8") || n == QLatin1String("Form3/Label1(4)")) return true;
            }
            return versoLaRete(w);
        });
        m.dialogs().offerFiles([this] { return fileOfferti.isEmpty() ? monkey::projectFiles(platform::progettiDir()) : fileOfferti; });
        m.dialogs().saveIn(root);
        // The common popup and the logic groups answered at random: left to the installer's
        // events, closed, or one of their controls clicked at once.
        const auto guida = [this, &m](QWidget& w) {
            if (popupAgliEventi && popupAgliEventi(w)) {
                m.note(QStringLiteral("modal %1 left to the events").arg(monkey::describe(&w)));
                return;
            }
            switch (m.rng()() % 3) {
            case 0: m.note(QStringLiteral("modal %1 left to the events").arg(monkey::describe(&w))); break;
            case 1:
                m.note(QStringLiteral("modal %1 closed").arg(monkey::describe(&w)));
                w.close();
                break;
            default: {
                QList<QWidget*> c;
                for (QWidget* x : w.findChildren<QWidget*>())
                    if (x->isVisible() && (qobject_cast<QAbstractButton*>(x) || qobject_cast<QLabel*>(x))) c << x;
                if (c.isEmpty()) break;
                QWidget* x = c[static_cast<int>(m.rng()() % c.size())];
                m.note(QStringLiteral("modal: click %1").arg(monkey::describe(x)));
                QTest::mouseClick(x, Qt::LeftButton);
            }
            }
        };
        shell::setPopupDriver([guida](shell::HELP& h) { guida(h); });
        logic::setAssociaDriver([guida](logic::ASSOCIA& a) { guida(a); });
        m.setCheck(
            [this, &m] {
                if (!store::DB_PROGETTO.isOpen()) return QStringList();
                const QString file = store::DB_PROGETTO.path();
                QStringList faults = monkey::projectFaults(file);
                const QStringList altrui = monkey::rowsOfModules(file, numeriAltrui(cartellaDi(file)));
                // No window writes into a project other than the one it was loaded on.
                if (!altrui.isEmpty()) faults << QStringLiteral("rows of another project: ") + altrui.join(QStringLiteral(", "));
                return faults;
            },
                   qEnvironmentVariableIntValue("YRMA_MONKEY_CHECK_EVERY") > 0 ? qEnvironmentVariableIntValue("YRMA_MONKEY_CHECK_EVERY") : 50);
        m.setWindow(std::move(current), [this, open] {
            if (platform::Form::loadedForms().isEmpty()) avvia();
            open();
        });

        // A programming run begun by one of the last events must have time to end: on this
        // project its LAN module's special links alone are some thousand acknowledged frames.
        const bool tornato = m.run(s.events, 240000);
        EXPECT_TRUE(tornato) << "the run did not come back from its waits\n" << m.report().toStdString();
        // The program closed as at its end, its questions still answered at random.
        testsupport::resetRunState();
        EXPECT_EQ(m.escaped().join(QStringLiteral("\n\n")), QString()) << "seed " << s.seed;
        shell::setPopupDriver({});
        logic::setAssociaDriver({});
        for (const QString& file : monkey::projectFiles(platform::progettiDir())) {
            EXPECT_EQ(monkey::projectFaults(file), QStringList{}) << file.toStdString() << "\n" << m.report().toStdString();
            if (qEnvironmentVariableIsSet("YRMA_MONKEY_DEBUG"))
                std::fprintf(stderr, "DEBUG %s: %s\n", qPrintable(file),
                             qPrintable(testsupport::queryRows(file, QStringLiteral("SELECT group_concat(Codice) FROM attive")).join(QLatin1Char(' '))));
            // No window writes into a project other than the one it was loaded on.
            const QStringList altrui = monkey::rowsOfModules(file, numeriAltrui(cartellaDi(file)));
            EXPECT_EQ(altrui, QStringList{}) << file.toStdString() << " holds rows of another project\n" << m.report().toStdString();
        }
        if (qEnvironmentVariableIsSet("YRMA_MONKEY_DEBUG")) std::fprintf(stderr, "%s\n", qPrintable(m.report()));
        std::fprintf(stderr, "monkey %s: %d events sent, %d with the window on show; roads: %s; projects: %s\n", qPrintable(nome), m.sent(),
                     m.sentOnWindow(), qPrintable(m.roadsTaken()), qPrintable(QStringList(elencoProgetti()).join(QStringLiteral(", "))));
        scimmia = nullptr;
    }

    QString root;
    benchsupport::ProgettoGenerato progetto;
    QStringList moduli;  // codes (number and type) in the project's order
    QStringList hints;   // the same as typed into the home window, then names
    QStringList nomi;    // the names alone
    QStringList numeriGenerati;  // the generated project's module numbers
    // The projects of the run by folder: the first of the 12 numbers the installer adds new
    // modules on (0: none), and whether the generator made it (it holds numeriGenerati).
    struct Progetto {
        int base = 0;
        bool generato = false;
    };
    std::map<QString, Progetto> progetti;
    int nuoviProgetti = 0;
    // The test's own roads, taken at `percentualeStrade` of the events.
    struct Strada {
        QString nome;
        std::function<void()> via;
    };
    std::vector<Strada> strade;
    int percentualeStrade = 0;
    QStringList fileOfferti;  // when set, all the open-file dialog offers
    bool senzaProgrammazione = false;  // the home window's "Programma impianto" is not clicked
    bool nuoviModuli = false;          // the project's new modules are among the texts typed
    // Modal windows of the common popup or the logic groups left to the random events as they show.
    std::function<bool(QWidget&)> popupAgliEventi;
    // The learning head and the infrared receiver, for the learning window.
    std::unique_ptr<testsupport::PseudoTerminal> ptyTesta, ptyRicevitore;
    std::unique_ptr<testsupport::DispositivoIr> testina, ricevitore;
    std::unique_ptr<testsupport::PseudoTerminal> pty;
    std::unique_ptr<testsupport::BusPeer> peer;
    testsupport::PrinterRecorder printer;
    monkey::Monkey* scimmia = nullptr;
};

TEST_F(WindowsMonkey, StartWindow) {
    corsa(QStringLiteral("Form1"), inMostra<shell::Form1>, [this] {
        if (Loaded<shell::Form1>()) Loaded<shell::Form1>()->show();
        else if (auto* h = casa()) h->Image1_Click();
    });
}

TEST_F(WindowsMonkey, HomeWindow) {
    corsa(QStringLiteral("Form3"), inMostra<shell::Form3>, [this] { casa(); });
}

TEST_F(WindowsMonkey, LinkEditor) {
    corsa(QStringLiteral("Form9"), inMostra<linkeditor::Form9>, [this] {
        if (auto* h = casa()) h->Image7_Click();
    });
}

// The module editors, with the link editor's pick and the home window's entry panel taken beside
// them.
TEST_F(WindowsMonkey, ModuleEditor) {
    stradeAccantoAllEditore();
    corsa(QStringLiteral("MODULI"), inMostra<moduleeditor::MODULI>, [this] { apriModulo(perModuli); });
}

TEST_F(WindowsMonkey, MessageEditor) {
    stradeAccantoAllEditore();
    corsa(QStringLiteral("Form11"), inMostra<moduleeditor::Form11>, [this] {
        apriModulo([](const QString& t) { return t == QLatin1String("1E") || t == QLatin1String("2E") || t == QLatin1String("3E"); });
    });
}

// The logic groups of the module editor's module, with the steps beside the editor taken too.
TEST_F(WindowsMonkey, LogicGroups) {
    stradeAccantoAllEditore();
    corsa(QStringLiteral("ASSOCIA"), inMostra<logic::ASSOCIA>, [this] {
        auto* editor = Loaded<moduleeditor::MODULI>();
        if (editor && editor->isVisible() && logic::TIPO_CON_LOGICHE(editor->tipo())) editor->Image1_Click(5);
        else if (!editor) apriModulo(logic::TIPO_CON_LOGICHE);
    });
}

TEST_F(WindowsMonkey, LadderView) {
    corsa(QStringLiteral("PLCSCENARI"), inMostra<logic::PLCSCENARI>, [this] {
        if (!Loaded<linkeditor::Form9>()) {
            if (auto* h = casa()) h->Image7_Click();
        }
        if (Loaded<linkeditor::Form9>()) logic::MOSTRA_PLCSCENARI();
    });
}

TEST_F(WindowsMonkey, ShutterWizard) {
    corsa(QStringLiteral("TAPP"), inMostra<logic::TAPP>, [this] {
        if (auto* h = casa()) (scimmia->rng()() % 2 ? h->ImageA1_Click() : h->Image15_Click());
    });
}

TEST_F(WindowsMonkey, ScenarioWizard) {
    corsa(QStringLiteral("SCENARI"), inMostra<logic::SCENARI>, [this] {
        if (auto* h = casa()) (scimmia->rng()() % 2 ? h->ImageA5_Click() : h->ImageA6_Click());
    });
}

TEST_F(WindowsMonkey, ProgrammingWindow) {
    corsa(QStringLiteral("Form4"), inMostra<programming::Form4>, [this] {
        if (auto* h = casa()) {
            porta();
            h->Image8_Click();
        }
    });
}

TEST_F(WindowsMonkey, ReportWindow) {
    corsa(QStringLiteral("Form18"), inMostra<programming::Form18>, [this] {
        if (auto* h = casa()) h->Image31_Click(1 + static_cast<int>(scimmia->rng()() % 3));
    });
}

TEST_F(WindowsMonkey, PortWindow) {
    corsa(QStringLiteral("SERIALE"), inMostra<shell::SERIALE>, [this] {
        if (casa()) shell::MOSTRA_SERIALE();
    });
}

TEST_F(WindowsMonkey, CommonPopup) {
    corsa(QStringLiteral("HELP"), inMostra<shell::HELP>, [this] {
        if (auto* h = casa()) h->Image11_Click();
    });
}

TEST_F(WindowsMonkey, ByteGraph) {
    corsa(QStringLiteral("GRAFICO"), inMostra<service::GRAFICO>, [this] {
        if (casa()) Load<service::GRAFICO>()->show();
    });
}

TEST_F(WindowsMonkey, Calibration) {
    corsa(QStringLiteral("CENTRAGGIO"), inMostra<shell::CENTRAGGIO>, [this] {
        if (auto* start = Loaded<shell::Form1>()) {
            shell::ADATTA_SCHERMO = 0;
            start->Image2_Click();
        } else if (auto* h = casa()) {
            h->Image1_Click();
        }
    });
}

TEST_F(WindowsMonkey, EffectEditor) {
    corsa(QStringLiteral("AVANZATE"), inMostra<lighting::AVANZATE>, [this] {
        if (casa()) lighting::MOSTRA_AVANZATE();
    });
}

// The service window, each of its panels in turn: a road clicks one of the bar's buttons.
TEST_F(WindowsMonkey, ServiceWindow) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    for (const char* pannello : {"Command8", "Command1", "Command2", "Command6", "Command5", "Command7", "Command3", "Command25"})
        strade.push_back({QStringLiteral("service panel %1").arg(QLatin1String(pannello)),
                          [pannello] { clicca(inMostra<service::SERVICE>(), QLatin1String(pannello)); }});
    percentualeStrade = 4;
    corsa(QStringLiteral("SERVICE"), inMostra<service::SERVICE>, [this] {
        if (auto* h = casa()) {
            porta();
            clicca(h, QStringLiteral("ImageA4"));
            if (auto* s = inMostra<service::SERVICE>()) clicca(s, QStringLiteral("Command8"));
        }
    });
}

// The service window of a technician on the LAN: the bus is the simulated one on a loopback TCP
// server, reached through the port window's LAN connection; no serial interface is there, so the
// replica of the LAN onto a serial port asks for its port (a pseudo-terminal is COM2). Roads: the
// LAN panel's "Connetti" with the loopback address and the bus's port typed, its "CHIUDI ", the
// reconnect watchdog, the replica, the byte graph, and the bar's panels, so that they talk over
// the LAN, and a cell of a module's EEPROM read over it.
TEST_F(WindowsMonkey, ServiceLan) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    qputenv("YRMA_TECNICO", "1");
    testsupport::BusPeer rete;
    rete.setWireTime(true);
    for (const QString& m : moduli) rete.addModule(m.left(4), m.mid(4, 2));
    const QString porta = QString::number(rete.port());
    testsupport::PseudoTerminal ptyReplica;
    ASSERT_TRUE(ptyReplica.valid());
    // The serial side of the replica: it takes the copied bytes and answers them as a bus would,
    // but it is no bus interface (the port window's search finds none).
    testsupport::BusPeer replica(ptyReplica);
    replica.setAnswersProbe(false);
    testsupport::mapComPorts(2, ptyReplica.slavePath());
    const auto digita = [](QWidget* finestra, const char* casella, const QString& testo) {
        auto* box = finestra ? finestra->findChild<QLineEdit*>(QLatin1String(casella)) : nullptr;
        if (!box) return;
        box->clear();
        testsupport::typeText(box, testo);
    };
    strade.push_back({QStringLiteral("LAN Connetti"), [digita, porta] {
                          auto* s = inMostra<service::SERVICE>();
                          auto* connetti = s ? s->findChild<QWidget*>(QStringLiteral("Command22")) : nullptr;
                          if (!connetti || !connetti->isVisible()) return;
                          digita(s, "Text7", QStringLiteral("127.0.0.1"));
                          digita(s, "Text8", porta);
                          clicca(s, QStringLiteral("Command22"));
                      }});
    for (const char* comando : {"Command23", "Check7", "Check8", "Command4"})
        strade.push_back({QStringLiteral("LAN panel %1").arg(QLatin1String(comando)),
                          [comando] { clicca(inMostra<service::SERVICE>(), QLatin1String(comando)); }});
    strade.push_back({QStringLiteral("a panel of the bar"), [this] {
                          static const char* pannelli[] = {"Command8", "Command1", "Command2", "Command6", "Command5", "Command7", "Command3", "Command25"};
                          clicca(inMostra<service::SERVICE>(), QLatin1String(pannelli[scimmia->rng()() % std::size(pannelli)]));
                      }});
    // A cell of a module of the project read through the EEPROM panel: a frame over the LAN
    // that the bus answers.
    strade.push_back({QStringLiteral("an EEPROM cell of a module"), [this, digita] {
                          auto* s = inMostra<service::SERVICE>();
                          if (!s || !clicca(s, QStringLiteral("Command7")) || !inMostra<service::SERVICE>()) return;
                          digita(s, "Text1", numeriGenerati[static_cast<int>(scimmia->rng()() % numeriGenerati.size())]);
                          digita(s, "Text2", QStringLiteral("%1").arg(scimmia->rng()() % 256, 2, 16, QLatin1Char('0')).toUpper());
                          clicca(s, QStringLiteral("Command11"));
                      }});
    percentualeStrade = 4;
    corsa(QStringLiteral("SERVICE LAN"), inMostra<service::SERVICE>, [this, digita, porta] {
        // The replica's question answered with its pseudo-terminal's port too.
        scimmia->dialogs().offerInputs({QStringLiteral("2")});
        auto* h = casa();
        if (!h) return;
        if (buslink::PORTA_BUS == 0) {
            // The port window's LAN connection, as the technician makes it before the service window.
            auto* p = Load<shell::SERIALE>();
            digita(p, "Text1", QStringLiteral("127.0.0.1"));
            digita(p, "Text2", porta);
            p->Command8_Click();
        }
        if (!inMostra<shell::Form3>() || buslink::PORTA_BUS == 0) return;
        clicca(h, QStringLiteral("ImageA4"));
        if (auto* s = inMostra<service::SERVICE>()) clicca(s, QStringLiteral("Command8"));
    });
    // The service window is reached over the LAN only.
    EXPECT_GT(rete.connectionsAccepted(), 0);
    std::fprintf(stderr, "monkey SERVICE LAN: %d connections to the bus, %lld frames from the tool; %lld bytes copied to the replica's port\n",
                 rete.connectionsAccepted(), static_cast<long long>(rete.frames().size()), static_cast<long long>(replica.received().size()));
}

// The climate window and its PID monitor: a road picks a function of the list and switches
// the monitor on or off.
TEST_F(WindowsMonkey, ClimateWindow) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    strade.push_back({QStringLiteral("a function, then the monitor"), [this] {
                          auto* w = inMostra<climate::Z_CLIMA>();
                          auto* lista = w ? w->findChild<QComboBox*>(QStringLiteral("Combo_PID")) : nullptr;
                          if (!lista || !lista->isVisible() || lista->count() == 0) return;
                          lista->setFocus();
                          lista->setCurrentIndex(static_cast<int>(scimmia->rng()() % lista->count()) - 1);
                          QTest::keyClick(lista, Qt::Key_Down);
                          if (inMostra<climate::Z_CLIMA>()) clicca(w, QStringLiteral("LabelMon"));
                      }});
    percentualeStrade = 3;
    corsa(QStringLiteral("Z_CLIMA"), inMostra<climate::Z_CLIMA>, [this] {
        if (casa()) porta();
        if (auto* h = casa()) clicca(h, QStringLiteral("ImageA7"));
    });
}

// Zone cloning and, from its "+", the zone list.
TEST_F(WindowsMonkey, Cloning) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    strade.push_back({QStringLiteral("the zone list"), [] { clicca(inMostra<climate::CLONA>(), QStringLiteral("Command1(0)")); }});
    percentualeStrade = 3;
    corsa(QStringLiteral("CLONA"), [] { return inMostra<climate::Zone>() ? inMostra<climate::Zone>() : inMostra<climate::CLONA>(); },
          [this] {
              if (auto* h = casa()) clicca(h, QStringLiteral("ImageA9"));
          });
}

// The infrared learning window with a learning head and a receiver on pseudo-terminals: the
// head sends a remote control's key whenever the window holds its line open.
TEST_F(WindowsMonkey, InfraredLearning) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    ptyTesta = std::make_unique<testsupport::PseudoTerminal>();
    ptyRicevitore = std::make_unique<testsupport::PseudoTerminal>();
    ASSERT_TRUE(ptyTesta->valid() && ptyRicevitore->valid());
    testsupport::mapComPorts({{1, pty->slavePath()}, {3, ptyTesta->slavePath()}, {8, ptyRicevitore->slavePath()}});
    testina = std::make_unique<testsupport::DispositivoIr>(*ptyTesta);
    ricevitore = std::make_unique<testsupport::DispositivoIr>(*ptyRicevitore);
    infrared::TEMPI_IR() = {150, 300, 60};
    QDir().mkpath(platform::datiDir());
    testsupport::creaLibreriaIr(infrared::FILE_LIBRERIA(), {{1, "Nord", "CN20", "1", "Imposta", "22", "22 gradi", {}},
                                                             {2, "Nord", "CN20", "4", "Selezione", "1", "Uno", {}}});
    const auto tasto = [](quint32 dati) {
        std::vector<QPair<int, int>> p{{342, 171}};
        for (int i = 0; i < 32; ++i) p.push_back({21, (dati >> i) & 1 ? 64 : 21});
        p.push_back({21, 0});
        return testsupport::FLUSSO_TESTINA(210, p);
    };
    strade.push_back({QStringLiteral("a key on the learning head"), [this, tasto] {
                          if (testina->finito()) testina->invia(tasto(static_cast<quint32>(scimmia->rng()())));
                      }});
    strade.push_back({QStringLiteral("a key at the receiver"), [this, tasto] {
                          if (ricevitore->finito()) ricevitore->invia(tasto(static_cast<quint32>(scimmia->rng()())));
                      }});
    percentualeStrade = 5;
    corsa(QStringLiteral("Form_sniffa"), inMostra<infrared::Form_sniffa>, [this] {
        if (auto* h = casa()) clicca(h, QStringLiteral("ImageA3"));
    });
}

// The emitters' codes window: a library to choose from, and a road that adds an emitter module.
TEST_F(WindowsMonkey, InfraredCodes) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    QDir().mkpath(platform::datiDir());
    testsupport::creaLibreriaIr(infrared::FILE_LIBRERIA(), {{1, "Nord", "CN20", "1", "Imposta t\u00b0 risca", "22", "22 gradi", {}},
                                                             {2, "Nord", "CN20", "1", "Imposta t\u00b0 risca", "23", "23 gradi", {}},
                                                             {3, "Nord", "CN30", "2", "Imposta t\u00b0 raffr", "251", "Acceso", {}},
                                                             {4, "Sud", "S1", "4", "Selezione", "1", "Uno", {}}});
    strade.push_back({QStringLiteral("a new emitter"), [this] { digitaModulo(nuovoDelTipo(QStringLiteral("07"))); }});
    strade.push_back({QStringLiteral("save"), [this] { salvaQuelloInMostra(); }});
    percentualeStrade = 3;
    corsa(QStringLiteral("Form_IR"), inMostra<infrared::Form_IR>, [this] {
        if (auto* h = casa()) clicca(h, QStringLiteral("ImageA2"));
    });
}

// The DALI window, on the new gateway of the project's own range.
TEST_F(WindowsMonkey, DaliWindow) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    corsa(QStringLiteral("DALI"), inMostra<lighting::DALI>, [this] {
        if (casa()) porta();
        digitaModulo(nuovoDelTipo(QStringLiteral("4E")));
    });
}

// The voice names grid.
TEST_F(WindowsMonkey, VoiceGrid) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    corsa(QStringLiteral("VOCALE"), inMostra<shell::VOCALE>, [this] {
        if (auto* h = casa()) clicca(h, QStringLiteral("Image16"));
    });
}

// The vocabulary editor: the common popup in its word-editing mode.
TEST_F(WindowsMonkey, VocabularyEditor) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    popupAgliEventi = [](QWidget&) { return shell::MODO_POPUP == QLatin1String("EditaVOCABOLI"); };
    corsa(QStringLiteral("EditaVOCABOLI"),
          []() -> QWidget* { return shell::MODO_POPUP == QLatin1String("EditaVOCABOLI") ? inMostra<shell::HELP>() : nullptr; },
          [this] {
              if (auto* h = casa()) clicca(h, QStringLiteral("Image12"));
          });
}

// The home window's bus scan panel, with every module of the project answering on the bus.
TEST_F(WindowsMonkey, ScanPanel) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    corsa(QStringLiteral("Scansione"),
          []() -> QWidget* {
              auto* h = inMostra<shell::Form3>();
              auto* pannello = h ? h->findChild<QWidget*>(QStringLiteral("Frame5")) : nullptr;
              return pannello && pannello->isVisible() ? h : nullptr;
          },
          [this] {
              if (casa()) porta();
              if (auto* h = casa()) clicca(h, QStringLiteral("ImageA8"));
          });
}

// The merge in technician mode, with a second project to merge: made by the generator as the
// first one was (the same modules, so that no two types meet on one number).
TEST_F(WindowsMonkey, Merge) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    benchsupport::OpzioniProgetto o;
    o.moduli = 20;
    o.linkPerModulo = 4;
    o.parolePerModulo = 1;
    o.moduliPerOggettoWizard = 10;
    o.moduliPerZona = 10;
    o.moduliPerGruppoFasi = 0;
    const QString sorgente = benchsupport::creaProgetto(QStringLiteral("Sorgente"), o).file;
    progetti[QStringLiteral("Sorgente")] = {0, true};
    qputenv("YRMA_TECNICO", "1");
    fileOfferti = {sorgente};
    corsa(QStringLiteral("MERGE"), inMostra<shell::MERGE>, [this, sorgente] {
        if (auto* h = casa()) {
            scimmia->dialogs().presetOpen(sorgente);
            clicca(h, scimmia->rng()() % 2 ? QStringLiteral("Command_MERGE") : QStringLiteral("Command_MERGE_IR"));
        }
    });
}

// Back to the start window and another project opened or made while windows of the project are
// loaded; they are then used on as the installer left them. Every project file must hold only
// its own rows.
TEST_F(WindowsMonkey, ProjectSwitch) {
    senzaProgrammazione = true;
    nuoviModuli = true;
    const std::vector<std::function<void()>> finestre = {
        [this] { apriModulo(perModuli); },
        [this] { digitaModulo(nuovoDelTipo(QStringLiteral("11"))); },
        [this] {
            if (casa()) porta();
            digitaModulo(nuovoDelTipo(QStringLiteral("4E")));
        },
        [this] { clicca(casa(), QStringLiteral("Image7")); },
        [this] { clicca(casa(), QStringLiteral("ImageA7")); },
        [this] { clicca(casa(), QStringLiteral("ImageA9")); },
        [this] { clicca(casa(), QStringLiteral("Image16")); },
        [this] { clicca(casa(), QStringLiteral("ImageA5")); },
    };
    const auto apri = [this, finestre] { finestre[scimmia->rng()() % finestre.size()](); };
    strade.push_back({QStringLiteral("another project"), [this] { cambiaProgetto(); }});
    strade.push_back({QStringLiteral("a window of the project"), apri});
    // The installer names a point and saves in the module editor, or saves the DALI window.
    strade.push_back({QStringLiteral("save"), [this] { salvaQuelloInMostra(); }});
    percentualeStrade = 6;
    corsa(QStringLiteral("ProjectSwitch"),
          []() -> QWidget* {
              for (platform::Form* f : platform::Form::loadedForms())
                  if (f->isVisible() && !qobject_cast<shell::Form1*>(f) && !qobject_cast<shell::Form3*>(f)) return f;
              return nullptr;
          },
          apri);
}

} // namespace
