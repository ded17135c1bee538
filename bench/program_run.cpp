// "Start Tutto" on a project of 100 modules (numbered from 0051 up) and 2,000 links, plain,
// extended and to dimmers, against the simulated bus on a pseudo-terminal that answers each
// frame at once but holds its "OK" back by the wire time of the frame and the answer at 19200
// baud. The run's speed is set by the waits the modules need; what the tool adds on top of
// them is measured from the peer's own records:
// - floor: per acknowledged frame its wire time and answer plus its 10 ms pause, and the fixed
//   waits (the 5 s reset pause, the 500 ms waits between steps, 100 ms per keep-alive, the
//   closing); total / floor should stay at most 1.02;
// - latency: from each "OK" written to the next frame received, less the 10 ms pause (median
//   under 1 ms, 99th percentile under 5 ms); no gap shorter than its pause;
// - processor time while the run waits: a run against a silent bus, and the reset pause alone.

#include "bench_program.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "generator/large_project.h"
#include "links/module_lists.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "programming/form4.h"
#include "programming/run_state.h"
#include "simbus/bus_peer.h"
#include "store/mdiform1.h"
#include "store/project_files.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/cpu_time.h"

#include <QElapsedTimer>
#include <algorithm>
#include <tuple>
#include <utility>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The project, the serial interface on a pseudo-terminal and the programming window.
class Banco {
public:
    Banco(const QString& nome, int moduli, int linkPerModulo) {
        benchsupport::OpzioniProgetto o;
        o.moduli = moduli;
        o.linkPerModulo = linkPerModulo;
        descrizione_ = benchsupport::creaProgetto(nome, o).descrizione();
        store::NOME_PROGETTO = nome;
        store::CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + nome;
        store::APRI_DATABASE(QString());
        store::ITALIANO();
        platform::Load<store::MDIForm1>();
        peer_ = std::make_unique<testsupport::BusPeer>(pty_);
        testsupport::mapComPorts(5, pty_.slavePath());
        platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
        linea.setCommPort(5);
        ok_ = pty_.valid() && linea.setPortOpen(true);
        buslink::PORTA_BUS = 5;
        finestra_ = platform::Load<programming::Form4>();
    }
    ~Banco() {
        platform::Unload<programming::Form4>();
        buslink::LINEA_BUS_SERIALE->setPortOpen(false);
        buslink::PORTA_BUS = 0;
        store::CHIUDI_DATABASE();
        testsupport::unmapComPorts();
    }
    bool ok() const { return ok_; }
    testsupport::BusPeer& peer() { return *peer_; }
    programming::Form4& finestra() { return *finestra_; }
    const QString& descrizione() const { return descrizione_; }

private:
    testsupport::PseudoTerminal pty_;
    std::unique_ptr<testsupport::BusPeer> peer_;
    programming::Form4* finestra_ = nullptr;
    QString descrizione_;
    bool ok_ = false;
};

// One "Start Tutto": elapsed seconds and processor seconds.
std::pair<double, double> startTutto(Banco& banco) {
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = testsupport::processCpuSeconds();
    banco.finestra().Image1_Click();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9, testsupport::processCpuSeconds() - cpu0};
}

bool broadcast(const testsupport::PeerFrame& f) { return f.address == QLatin1String("0000"); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_StartTutto(benchmark::State& state) {
    static int n = 0;
    Banco banco(QStringLiteral("Banco%1").arg(++n), 100, 20);
    if (!banco.ok()) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    banco.peer().setWireTime(true);
    double totale = 0, cpu = 0;
    for (auto _ : state) {
        banco.peer().clearFrames();
        std::tie(totale, cpu) = startTutto(banco);
    }
    const auto& frames = banco.peer().frames();
    const auto& ok = banco.peer().okWrittenUs();
    // The floor from what the peer saw.
    double pavimento = 0;
    int dati = 0, mantenimenti = 0;
    for (const auto& f : frames) {
        if (broadcast(f)) {
            mantenimenti += f.kind == QLatin1Char('6') && f.payload == QLatin1String("0055");
            continue;
        }
        ++dati;
        pavimento += static_cast<double>(testsupport::BusPeer::wireTimeUs(static_cast<int>(f.text.size()) + 3 + 2)) / 1e6 + 0.010;
    }
    pavimento += 5.0 + 5 * 0.5 + 0.1 * mantenimenti + 0.2;
    // From each "OK" to the next frame received, less the frame's pause; the fixed waits
    // (between steps, the reset pause) are left out of the latency.
    std::vector<double> latenze;
    double minimo = 1e9;
    size_t j = 0;
    for (qint64 t : ok) {
        while (j < static_cast<size_t>(frames.size()) && frames[static_cast<qsizetype>(j)].atUs <= t) ++j;
        if (j >= static_cast<size_t>(frames.size())) break;
        const double gap = static_cast<double>(frames[static_cast<qsizetype>(j)].atUs - t) / 1000.0 - 10.0;
        minimo = std::min(minimo, gap);
        if (gap < 400) latenze.push_back(gap);
    }
    state.counters["frames"] = dati;
    state.counters["unanswered"] = programming::CONTA_SENZA_RISPOSTA;
    state.counters["total_s"] = totale;
    state.counters["floor_s"] = pavimento;
    state.counters["total_over_floor"] = totale / pavimento;
    state.counters["latency_median_ms"] = percentile(latenze, 0.5);
    state.counters["latency_p99_ms"] = percentile(latenze, 0.99);
    state.counters["shortest_gap_less_pause_ms"] = minimo;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
    state.SetLabel(banco.descrizione().toStdString());
}
BENCHMARK(BM_StartTutto)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_StartTuttoSilentBus(benchmark::State& state) {
    static int n = 0;
    Banco banco(QStringLiteral("Muto%1").arg(++n), 10, 2);
    if (!banco.ok()) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    banco.peer().setAckMode(testsupport::BusPeer::AckMode::Never);
    double totale = 0, cpu = 0;
    for (auto _ : state) std::tie(totale, cpu) = startTutto(banco);
    state.counters["total_s"] = totale;
    state.counters["unanswered"] = programming::CONTA_SENZA_RISPOSTA;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
}
BENCHMARK(BM_StartTuttoSilentBus)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The reset pause alone: 5 s of waiting while events go on.
void BM_ResetPause(benchmark::State& state) {
    double cpu = 0, totale = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = testsupport::processCpuSeconds();
        platform::waitPrecise(std::chrono::milliseconds(5000));
        cpu = testsupport::processCpuSeconds() - cpu0;
        totale = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
    state.counters["overshoot_us"] = (totale - 5.0) * 1e6;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
}
BENCHMARK(BM_ResetPause)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<store::MDIForm1>(); });
}
