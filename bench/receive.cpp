// Characters per second through the receive path, with the traffic a bus carries: events and
// replies of modules, acknowledgements, short messages and line noise. At 19200 baud the bus
// brings 1920 characters a second; the figure to look at is "items_per_second".

#include "buslink/receive.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>

static QByteArray busTraffic() {
    std::mt19937 rng(7);
    QByteArray out;
    const char* frames[] = {"(2381234011F]", "(2C81234FE33]", "(1F31234EC05]", "(20B12340000]",
                            "(27C12340102030405060708]", "(2F412347000]", "(AB12345F}", "(29A12340000]"};
    while (out.size() < 1 << 20) {
        const unsigned pick = rng() % 10;
        if (pick < 6) out += frames[rng() % 8];
        else if (pick < 8) out += "OK";
        else for (int i = 0; i < 12; ++i) out += static_cast<char>(rng() % 256);  // noise
    }
    return out;
}

static void BM_DatiRicevuti(benchmark::State& state) {
    buslink::resetReceivePath();
    buslink::MONITOR_SERVICE = QStringLiteral("SI");
    buslink::SCANSIONE_IN_CORSO = QStringLiteral("SI");
    int frames = 0;
    buslink::setFrameHandler(buslink::FrameTarget::ServiceMonitor, [&](const buslink::ReceivedFrame&) { ++frames; });
    buslink::setFrameHandler(buslink::FrameTarget::BusScan, [&](const buslink::ReceivedFrame& f) {
        benchmark::DoNotOptimize(f.stringa.size());
    });
    const QByteArray traffic = busTraffic();
    for (auto _ : state) {
        for (const char c : traffic) buslink::DATI_RICEVUTI(static_cast<unsigned char>(c));
    }
    state.SetItemsProcessed(state.iterations() * traffic.size());
    state.counters["frames"] = frames;
    buslink::resetReceivePath();
}
BENCHMARK(BM_DatiRicevuti)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
