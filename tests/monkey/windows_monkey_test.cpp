// A random installer on every window: thousands of real input events on a generated project,
// with the simulated bus on a pseudo-terminal, message boxes and modal windows answered at
// random; afterwards every project file must still be whole and consistent. One test per window,
// so they run side by side; YRMA_MONKEY_SEED and YRMA_MONKEY_EVENTS repeat or lengthen a run,
// YRMA_MONKEY_CHECK_EVERY looks at the project more often (every 50 events by default) to find
// the event that broke it.

#include "generator/large_project.h"
#include "monkey/monkey.h"
#include "monkey/project_checks.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "buslink/grafico.h"
#include "buslink/receive.h"
#include "buslink/seriale.h"
#include "lighting/avanzate.h"
#include "linkeditor/form9.h"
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
#include "shell/form3.h"
#include "shell/help.h"
#include "shell/screen.h"
#include "simbus/bus_peer.h"
#include "store/form1.h"
#include "store/mdiform1.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "support/app_state.h"
#include "support/keys.h"
#include "support/printer_recorder.h"
#include "support/printers.h"
#include "support/project_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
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
            bool ok = false;
            const int numero = codice.left(4).toInt(&ok, 16);
            hints << codice.left(6) + (ok && numero >= 0x51 ? buslink::CODICE_CONTROLLO_SERIALE(codice.left(6)) : QString());
        }
        for (const QString& nome : testsupport::queryRows(progetto.file, QStringLiteral("SELECT DISTINCT nick FROM nick WHERE nick <> '' LIMIT 12")))
            hints << nome;
        hints << QStringLiteral("0099FF") << QStringLiteral("0051") << QStringLiteral("Monkey");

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
        testsupport::DialogRecorder quiet;  // nothing left may wait on a real dialog
        shell::setPopupDriver({});
        logic::setAssociaDriver({});
        buslink::PROGRAMMAZIONE_IN_CORSO.clear();
        testsupport::resetRunState();
        programming::AZZERA_STATO_PROGRAMMAZIONE();
        peer.reset();
        pty.reset();
        testsupport::unmapComPorts();
    }

    // The program as it starts: the start window (which loads the main frame).
    void avvia() {
        platform::releaseInstanceLock();
        platform::resetRunEnded();
        Load<store::Form1>()->show();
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
        store::Form1* start = Loaded<store::Form1>();
        if (!start || QApplication::activeModalWidget()) return nullptr;
        start->show();
        scimmia->dialogs().presetOpen(versioneCorrente());
        start->Image1_Click(0);
        auto* h = Loaded<shell::Form3>();
        return h && h->isVisible() ? h : nullptr;
    }

    // The bus interface found, as the port window's search finds it.
    void porta() {
        for (int attempt = 0; attempt < 3 && buslink::PORTA_BUS != 1; ++attempt) Load<buslink::SERIALE>()->Command4_Click();
    }

    // A module of the project typed into the home window's entry: its editor opens.
    void apriModulo(const std::function<bool(const QString&)>& adatto) {
        shell::Form3* h = casa();
        if (!h) return;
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
        m.setHints(hints);
        m.dialogs().offerFiles([this] { return monkey::projectFiles(platform::progettiDir()); });
        m.dialogs().saveIn(root);
        // The common popup and the logic groups answered at random: left to the installer's
        // events, closed, or one of their controls clicked at once.
        const auto guida = [&m](QWidget& w) {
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
        m.setCheck([] { return store::DB_PROGETTO.isOpen() ? monkey::projectFaults(store::DB_PROGETTO.path()) : QStringList(); },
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
        for (const QString& file : monkey::projectFiles(platform::progettiDir()))
            EXPECT_EQ(monkey::projectFaults(file), QStringList{}) << file.toStdString() << "\n" << m.report().toStdString();
        std::fprintf(stderr, "monkey %s: %d events sent\n", qPrintable(nome), m.sent());
        scimmia = nullptr;
    }

    QString root;
    benchsupport::ProgettoGenerato progetto;
    QStringList moduli;  // codes (number and type) in the project's order
    QStringList hints;   // the same as typed into the home window, then names
    std::unique_ptr<testsupport::PseudoTerminal> pty;
    std::unique_ptr<testsupport::BusPeer> peer;
    testsupport::PrinterRecorder printer;
    monkey::Monkey* scimmia = nullptr;
};

TEST_F(WindowsMonkey, StartWindow) {
    corsa(QStringLiteral("Form1"), inMostra<store::Form1>, [this] {
        if (Loaded<store::Form1>()) Loaded<store::Form1>()->show();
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

TEST_F(WindowsMonkey, ModuleEditor) {
    corsa(QStringLiteral("MODULI"), inMostra<moduleeditor::MODULI>, [this] { apriModulo(perModuli); });
}

TEST_F(WindowsMonkey, MessageEditor) {
    corsa(QStringLiteral("Form11"), inMostra<moduleeditor::Form11>, [this] {
        apriModulo([](const QString& t) { return t == QLatin1String("1E") || t == QLatin1String("2E") || t == QLatin1String("3E"); });
    });
}

TEST_F(WindowsMonkey, LogicGroups) {
    corsa(QStringLiteral("ASSOCIA"), inMostra<logic::ASSOCIA>, [this] {
        auto* editor = Loaded<moduleeditor::MODULI>();
        if (editor && editor->isVisible() && logic::TIPO_CON_LOGICHE(store::TIPO_MODULO)) editor->Image1_Click(5);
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
    corsa(QStringLiteral("SERIALE"), inMostra<buslink::SERIALE>, [this] {
        if (casa()) buslink::MOSTRA_SERIALE();
    });
}

TEST_F(WindowsMonkey, CommonPopup) {
    corsa(QStringLiteral("HELP"), inMostra<shell::HELP>, [this] {
        if (auto* h = casa()) h->Image11_Click();
    });
}

TEST_F(WindowsMonkey, ByteGraph) {
    corsa(QStringLiteral("GRAFICO"), inMostra<buslink::GRAFICO>, [this] {
        if (casa()) Load<buslink::GRAFICO>()->show();
    });
}

TEST_F(WindowsMonkey, Calibration) {
    corsa(QStringLiteral("CENTRAGGIO"), inMostra<shell::CENTRAGGIO>, [this] {
        if (auto* start = Loaded<store::Form1>()) {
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

} // namespace
