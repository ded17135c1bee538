// The climate window's curve work: the threshold search of eight outputs with a full redraw of
// the graph (curve, grid and eight marker rows painted into an image of the graph's size), and
// the slowest preset, "All'equilibrio" on a curve whose OFF crossing never reaches delta 0, so
// that it runs all its 512 passes.

#include "bench_program.h"

#include "climate/curve_graph.h"
#include "climate/pid_uscite.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_ThresholdsAndRedraw(benchmark::State& state) {
    climate::TabellaCurva t{};
    climate::calcolaCurva(QStringLiteral("02"), 11, 128, t);
    const climate::CurvaCorrente curva{t, QStringLiteral("02"), false};
    links::ListaTesti u;
    for (int k = 1; k <= 8; ++k) {
        u.set(k, 6, QString::number(100 + 10 * k));
        u.set(k, 5, QString::number(120 + 10 * k));
        u.set(k, 21, QStringLiteral("251"));
    }
    climate::GraficoCurva grafico;
    grafico.resize(893, 494);  // 13390 x 7404 twips
    QImage immagine(grafico.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::vector<climate::RigaUscita> righe;
        for (int k = 1; k <= 8; ++k)
            righe.push_back({QStringLiteral("Uscita %1  00C111/%1").arg(k), climate::soglieUscita(u, k, curva), false,
                             QStringLiteral("00C111/%1").arg(k)});
        grafico.imposta(t, 2, righe, false);
        grafico.render(&immagine);
        benchmark::DoNotOptimize(immagine.bits());
    }
}
BENCHMARK(BM_ThresholdsAndRedraw)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_SlowestPreset(benchmark::State& state) {
    // An inverse curve whose every level lies below 251 would stop early; a flat-topped curve
    // (SHIFT 0, the left arm all at 9) keeps the OFF crossing away from delta 0 for every level.
    climate::TabellaCurva t{};
    climate::calcolaCurva(QStringLiteral("01"), 1, 0, t);
    const climate::CurvaCorrente curva{t, QStringLiteral("01"), false};
    int passiPieni = 0;
    for (auto _ : state) {
        links::ListaTesti u;
        u.set(1, 6, QStringLiteral("9"));
        u.set(1, 5, QStringLiteral("9"));
        u.set(1, 21, QStringLiteral("251"));
        const climate::SoglieTrovate s = climate::presetSoglie(u, 1, 2, curva);
        passiPieni += s.indiceOff != 255 ? 1 : 0;
    }
    state.counters["all_512_passes"] = static_cast<double>(passiPieni) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SlowestPreset)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
