// A whole bus scan from the home window at the real pace, against the simulated bus peer on a
// pseudo-terminal that answers at once: how long it takes against the pace it is built on (257
// ticks of 100 ms and 13 pauses of 0.15 s after the quiet broadcasts, 27.65 s), and the
// processor time the tool spends meanwhile, as a share of one core.

#include "bench_program.h"

#include "support/cpu_time.h"
#include "buslink/bus_port.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "shell/bus_scan.h"
#include "shell/form3.h"
#include "shell/help.h"
#include "simbus/bus_peer.h"
#include "shell/mdiform1.h"
#include "store/texts.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr double kPasso = (257 * 100 + 13 * 150) / 1000.0;

void BM_WholeScan(benchmark::State& state) {
    testsupport::PseudoTerminal pty;
    if (!pty.valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    testsupport::BusPeer peer(pty);
    peer.stampOnArrival();
    for (const char* m : {"0100", "0014", "0033", "0080", "00FE"}) peer.addModule(QString::fromLatin1(m), QStringLiteral("11"));
    testsupport::mapComPorts(5, pty.slavePath());
    store::ITALIANO();
    const benchsupport::ProgettoGenerato& g = benchsupport::progettoAperto(static_cast<int>(state.range(0)));
    platform::Load<shell::MDIForm1>();
    platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
    linea.setCommPort(5);
    if (!linea.setPortOpen(true)) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    buslink::PORTA_BUS = 5;
    shell::Form3* home = platform::Load<shell::Form3>();
    home->show();
    shell::setTempiScansione({});

    double cpuFine = 0;
    qint64 fineUs = 0;
    // The evaluation asks about the modules the project lacks: "Non inserirli".
    shell::setPopupDriver([&](shell::HELP& h) {
        cpuFine = testsupport::processCpuSeconds();
        fineUs = peer.nowUs();
        h.control<QPushButton>(QStringLiteral("Command3"))->click();
    });
    double pareti = 0;
    double cpu = 0;
    for (auto _ : state) {
        peer.clearFrames();
        cpuFine = 0;
        const double cpuInizio = testsupport::processCpuSeconds();
        const qint64 inizioUs = peer.nowUs();
        home->SCANSIONE_ONeOFF();
        if (!platform::waitUntil(60000, [] { return shell::STATO_SCANSIONE.isEmpty(); }) || cpuFine == 0 ||
            peer.frames().isEmpty() || peer.frames().last().text != QStringLiteral("(366000000AA]")) {
            state.SkipWithError("the scan did not end");
            break;
        }
        // Up to the closing broadcast on the line; the tool's time up to the evaluation it starts.
        const double secondi = static_cast<double>(peer.frames().last().atUs - inizioUs) / 1e6;
        state.SetIterationTime(secondi);
        pareti += secondi;
        cpu += (cpuFine - cpuInizio) / (static_cast<double>(fineUs - inizioUs) / 1e6);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["wall_s"] = pareti / n;
        state.counters["pace_s"] = kPasso;
        state.counters["over_pace_percent"] = (pareti / n / kPasso - 1) * 100;
        state.counters["cpu_percent_of_one_core"] = cpu / n * 100;
    }
    benchsupport::contaDimensione(state, g);
    shell::setPopupDriver({});
    platform::Unload<shell::Form3>();
    linea.setPortOpen(false);
    buslink::PORTA_BUS = 0;
    testsupport::unmapComPorts();
}
BENCHMARK(BM_WholeScan)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<shell::MDIForm1>(); }); }
