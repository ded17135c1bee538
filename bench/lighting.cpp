// The effect editor at the rate of mouse events: a redraw of both ramps with a step of 1 (255
// bars each way, painted), a move over the colour field (levels, the field's colour, the three
// live frames built and written to a pseudo-terminal, the pauses left out), and the processor
// time of the pause before each live frame, which must sleep, not spin.

#include "buslink/bus_port.h"
#include "lighting/avanzate.h"
#include "lighting/lighting_core.h"
#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "links/link_record.h"
#include "platform/serial_line.h"
#include "simbus/bus_peer.h"
#include "store/texts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

lighting::AVANZATE* editor(const char* tipologia, int opzione) {
    platform::Unload<lighting::AVANZATE>();
    QCoreApplication::processEvents();
    linkeditor::TIPOLOGIA_UTILIZZATORE = QString::fromLatin1(tipologia);
    linkeditor::TIPO_OPZIONE_LINK = opzione;
    links::LINK_IDENTIFICATIVO_RX = QStringLiteral("12AB05/1");
    links::LINK_OUT_RX = QStringLiteral("1");
    const links::CanaleRgb ripido = {"0", "1", "1", "255", "1", "1", "0", "0", "00000000", "00000000", "0"};
    links::CANALE_RGB_1 = links::CANALE_RGB_2 = links::CANALE_RGB_3 = ripido;
    lighting::AVANZATE* w = platform::Load<lighting::AVANZATE>();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// A clock whose pauses take no time: the move is measured without its 30 ms of pauses.
class SenzaPause : public lighting::Orologio {
public:
    std::chrono::steady_clock::time_point ora() override { return t; }
    void dormi(std::chrono::nanoseconds quanto) override { t += quanto; }
    std::chrono::steady_clock::time_point t{};
};

} // namespace

static void BM_RampRedrawStepOne(benchmark::State& state) {
    lighting::AVANZATE* w = editor("B_LUCE", 1);
    auto* su = w->control<lighting::RampaFrame>(QStringLiteral("Frame3"));
    auto* giu = w->control<lighting::RampaFrame>(QStringLiteral("Frame1"));
    for (auto _ : state) {
        w->AGGIORNA_GRAFICO_RAMPE(0);
        su->repaint();
        giu->repaint();
    }
    state.counters["bars_up"] = static_cast<double>(su->disegnata().barre.size());
    state.counters["bars_down"] = static_cast<double>(giu->disegnata().barre.size());
    platform::Unload<lighting::AVANZATE>();
}
BENCHMARK(BM_RampRedrawStepOne)->Unit(benchmark::kMillisecond);

static void BM_ColourFieldMove(benchmark::State& state) {
    testsupport::PseudoTerminal pty;
    testsupport::BusPeer peer(pty);
    qputenv("YRMA_COM5", pty.slavePath().toLocal8Bit());
    platform::SerialLine line;
    line.setCommPort(5);
    if (!line.setPortOpen(true)) {
        state.SkipWithError("the line did not open");
        return;
    }
    buslink::LINEA_BUS_SERIALE = &line;
    SenzaPause orologio;
    lighting::setOrologio(&orologio);
    lighting::AVANZATE* w = editor("RGB", 3);
    long long mossa = 0;
    for (auto _ : state) {
        ++mossa;
        w->Picture1_MouseMove(static_cast<double>(100 + mossa % 1600), static_cast<double>(100 + (mossa * 7) % 1600));
        if (mossa % 64 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();  // the line written out, the peer reading it
            state.ResumeTiming();
        }
    }
    QCoreApplication::processEvents();
    state.counters["frames_read"] = static_cast<double>(peer.frames().size());
    lighting::setOrologio(nullptr);
    platform::Unload<lighting::AVANZATE>();
    QCoreApplication::processEvents();
    buslink::LINEA_BUS_SERIALE = nullptr;
}
BENCHMARK(BM_ColourFieldMove)->Unit(benchmark::kMicrosecond);

static void BM_PauseBeforeALevelFrame(benchmark::State& state) {
    double cpu = 0;
    for (auto _ : state) {
        const double prima = threadCpuSeconds();
        lighting::PAUSA_LIVELLO(lighting::orologioDiSistema());
        cpu += threadCpuSeconds() - prima;
    }
    state.counters["cpu_share_pct"] = 100.0 * cpu / (static_cast<double>(state.iterations()) * 0.010);
}
BENCHMARK(BM_PauseBeforeALevelFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    store::ITALIANO();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
