// The service window on the generated projects: the receive path with the window open and its
// handlers registered against the bare path in the same run (a 19200-baud bus carries under 150
// frames a second), a traffic pane appending 10,000 lines, opening the window on 50 and 500
// modules, a lamp-table redraw on both; and the analysis and full EEPROM reading against the
// simulated bus peer at their real pace, with the processor time the tool spends meanwhile.

#include "bench_program.h"

#include "support/cpu_time.h"
#include "buslink/bus_port.h"
#include "buslink/receive.h"
#include "links/module_lists.h"
#include "platform/form.h"
#include "platform/program.h"
#include "platform/serial_line.h"
#include "platform/waits.h"
#include "shell/mdiform1.h"
#include "service/service_window.h"
#include "simbus/bus_peer.h"
#include "store/texts.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <random>

namespace {

// The modules' event frames, with short messages and a state request among them, as a busy bus
// brings them; `frames` counts the complete frames in it.
QByteArray trafficoBus(int& frames) {
    std::mt19937 rng(11);
    QStringList codici;
    for (int m = 1; m <= links::NUMERO_MODULI; ++m) codici << links::MODULI_ARRAY(m, 0, 0).left(4);
    if (codici.isEmpty()) codici << QStringLiteral("0B01");
    QByteArray out;
    frames = 0;
    while (out.size() < 1 << 20) {
        const QString& codice = codici.at(static_cast<qsizetype>(rng() % static_cast<unsigned>(codici.size())));
        const unsigned scelta = rng() % 10;
        QString corpo;
        if (scelta < 7) {
            corpo = QStringLiteral("8%1%2%3]").arg(codice).arg(rng() % 9 + 1, 2, 16, QLatin1Char('0')).arg(rng() % 256, 2, 16, QLatin1Char('0'));
        } else if (scelta < 9) {
            out += QStringLiteral("(00%1%2}").arg(codice).arg(rng() % 256, 2, 16, QLatin1Char('0')).toUpper().toLatin1();
            ++frames;
            continue;
        } else {
            corpo = QStringLiteral("B%100]").arg(codice);
        }
        out += testsupport::BusPeer::frameWithChecksum('(', corpo.toUpper()).toLatin1();
        ++frames;
    }
    return out;
}

void apriProgetto(int moduli) {
    store::ITALIANO();
    benchsupport::progettoAperto(moduli);
    links::ELENCO_MODULI();
    buslink::PORTA_BUS = 3;
    buslink::resetReceivePath();
    buslink::CREA_LISTE_TRAFFICO();
}

std::map<std::string, double> secondiPerIterazione;

void riceve(benchmark::State& state, bool finestra) {
    apriProgetto(500);
    service::SERVICE* w = finestra ? platform::Load<service::SERVICE>() : nullptr;
    int frames = 0;
    const QByteArray traffico = trafficoBus(frames);
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        for (const char c : traffico) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    const double secondi = static_cast<double>(t.nsecsElapsed()) / 1e9 / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames_per_s"] = frames / secondi;
    secondiPerIterazione[finestra ? "aperta" : "nuda"] = secondi;
    if (finestra && secondiPerIterazione.count("nuda"))
        state.counters["ratio_to_bare"] = secondi / secondiPerIterazione["nuda"];
    if (w) platform::Unload<service::SERVICE>();
    buslink::resetReceivePath();
}

void BM_ReceiveBare(benchmark::State& state) { riceve(state, false); }
void BM_ReceiveWithServiceOpen(benchmark::State& state) { riceve(state, true); }
BENCHMARK(BM_ReceiveBare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveWithServiceOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 new normal messages appended to the first pane at one refresh, with the traffic panel
// on screen; the repaint that follows is measured apart.
void BM_PaneRefresh10000(benchmark::State& state) {
    apriProgetto(500);
    service::SERVICE* w = platform::Load<service::SERVICE>();
    w->show();
    w->Command6_Click();
    QCoreApplication::processEvents();
    w->timer5()->stop();
    const QByteArray riga = testsupport::BusPeer::frameWithChecksum('(', QStringLiteral("80B0103FB]")).toLatin1();
    double ns = 0, nsDipinto = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            for (const char c : riga) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
        state.ResumeTiming();
        t.start();
        w->AGGIORNA_RIQUADRO(0);
        ns += static_cast<double>(t.nsecsElapsed());
        w->timer5()->stop();
        QCoreApplication::processEvents();  // the repaint of the pane
        nsDipinto += static_cast<double>(t.nsecsElapsed());
    }
    state.counters["lines"] = 10000;
    state.counters["ms"] = ns / 1e6 / static_cast<double>(state.iterations());
    state.counters["ms_painted"] = nsDipinto / 1e6 / static_cast<double>(state.iterations());
    platform::Unload<service::SERVICE>();
}
BENCHMARK(BM_PaneRefresh10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenWindow(benchmark::State& state) {
    const int moduli = static_cast<int>(state.range(0));
    apriProgetto(moduli);
    QElapsedTimer t;
    qint64 ns = 0;
    for (auto _ : state) {
        t.start();
        platform::Load<service::SERVICE>();
        ns += t.nsecsElapsed();
        state.PauseTiming();
        platform::Unload<service::SERVICE>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double secondi = static_cast<double>(ns) / 1e9 / static_cast<double>(state.iterations());
    const std::string chiave = "apri" + std::to_string(moduli);
    secondiPerIterazione[chiave] = secondi;
    state.counters["ms"] = secondi * 1000;
    if (moduli == 500 && secondiPerIterazione.count("apri50")) state.counters["ratio_500_50"] = secondi / secondiPerIterazione["apri50"];
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(moduli));
}
BENCHMARK(BM_OpenWindow)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LampRedraw(benchmark::State& state) {
    const int moduli = static_cast<int>(state.range(0));
    apriProgetto(moduli);
    service::SERVICE* w = platform::Load<service::SERVICE>();
    w->show();
    w->Command2_Click();
    // Each redraw follows a scroll of a page: every row on screen shows another module.
    auto* barra = w->control<QScrollBar>(QStringLiteral("VScroll1"));
    bool giu = false;
    double ns = 0, nsDipinto = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        giu = !giu;
        barra->setValue(giu ? 25 * 200 : 0);
        w->timer1()->stop();
        t.start();
        w->DISEGNA_TABELLA_SPIE();
        ns += static_cast<double>(t.nsecsElapsed());
        QCoreApplication::processEvents();  // the repaint of what changed
        nsDipinto += static_cast<double>(t.nsecsElapsed());
    }
    state.counters["ms_painted"] = nsDipinto / 1e6 / static_cast<double>(state.iterations());
    const double secondi = ns / 1e9 / static_cast<double>(state.iterations());
    const std::string chiave = "spie" + std::to_string(moduli);
    secondiPerIterazione[chiave] = secondi;
    state.counters["ms"] = secondi * 1000;
    if (moduli == 500 && secondiPerIterazione.count("spie50")) state.counters["ratio_500_50"] = secondi / secondiPerIterazione["spie50"];
    platform::Unload<service::SERVICE>();
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(moduli));
}
BENCHMARK(BM_LampRedraw)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// An analysis of a new-series module of the project with "+ FLAG" and "+ LOGICA" ticked (13
// requests, 500 ms apart), then the first 10 cells of a full EEPROM reading (one every 2 s, the
// first 2 s after the click), against the peer on a pseudo-terminal that answers at once. The
// processor time of the whole run over its wall time, as a share of one core.
constexpr int kRichiesteAnalisi = 13;
constexpr int kCelle = 10;
constexpr double kPasso = (kRichiesteAnalisi - 1) * 0.5 + kCelle * 2.0;

void BM_AnalysisAndFullReadingAtPace(benchmark::State& state) {
    testsupport::PseudoTerminal pty;
    if (!pty.valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    apriProgetto(static_cast<int>(state.range(0)));
    const QString modulo = benchsupport::modulo75().left(4);
    if (modulo.isEmpty()) {
        state.SkipWithError("the project has no module of type 75");
        return;
    }
    testsupport::BusPeer peer(pty);
    peer.stampOnArrival();
    peer.addModule(modulo, QStringLiteral("75"));
    peer.setEeprom(modulo, QStringLiteral("69"), QStringLiteral("21"));
    peer.setStateReply(modulo, QStringLiteral("00"), QStringLiteral("0102030405060708" "05"));
    peer.setStateReply(modulo, QStringLiteral("01"), QStringLiteral("0180"));
    peer.setStateReply(modulo, QStringLiteral("04"), QStringLiteral("8101"));
    testsupport::mapComPorts(5, pty.slavePath());
    platform::Load<shell::MDIForm1>();
    platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
    linea.setCommPort(5);
    if (!linea.setPortOpen(true)) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    buslink::PORTA_BUS = 5;
    service::SERVICE* w = platform::Load<service::SERVICE>();
    w->show();
    w->Command1_Click();
    auto* Text4 = w->control<QPlainTextEdit>(QStringLiteral("Text4"));
    double pareti = 0;
    double cpu = 0;
    for (auto _ : state) {
        w->control<QLineEdit>(QStringLiteral("Text33"))->setText(modulo);
        w->control<QCheckBox>(QStringLiteral("Check2"))->setChecked(true);
        w->control<QCheckBox>(QStringLiteral("Check3"))->setChecked(true);
        w->control<QLineEdit>(QStringLiteral("Text1"))->setText(modulo);
        peer.clearFrames();
        const double cpuInizio = testsupport::processCpuSeconds();
        QElapsedTimer t;
        t.start();
        w->Command50_Click();  // returns when the sequence has sent its last request
        if (peer.frames().size() < kRichiesteAnalisi &&
            !peer.waitForFrames(kRichiesteAnalisi, 3000)) {
            state.SkipWithError("the analysis did not send its requests");
            break;
        }
        w->Command7_Click();
        w->Command15_Click();
        const bool letta = platform::waitUntil(static_cast<int>(kCelle * 2000 + 5000), [&] {
            return Text4->toPlainText().count(QLatin1Char('\n')) >= kCelle;
        });
        const double secondi = static_cast<double>(t.nsecsElapsed()) / 1e9;
        const double cpuFine = testsupport::processCpuSeconds();
        w->Command15_Click();  // stops the reading
        if (!letta) {
            state.SkipWithError("the full reading did not log its first cells");
            break;
        }
        state.SetIterationTime(secondi);
        pareti += secondi;
        cpu += (cpuFine - cpuInizio) / secondi;
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["wall_s"] = pareti / n;
        state.counters["pace_s"] = kPasso;
        state.counters["cpu_percent_of_one_core"] = cpu / n * 100;
    }
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    platform::Unload<service::SERVICE>();
    linea.setPortOpen(false);
    buslink::PORTA_BUS = 0;
    testsupport::unmapComPorts();
}
BENCHMARK(BM_AnalysisAndFullReadingAtPace)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] {
        platform::Unload<shell::MDIForm1>();
        store::CHIUDI_DATABASE();
        platform::releaseInstanceLock();  // taken by the main frame, in the data root that goes now
    });
}
