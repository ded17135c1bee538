// Module records on the generated project (argument: its number of modules; 500 is the large
// project, 50 the one a tenth of its size): saving a 64-point module of the newer generation
// (existing and new), and the pre-programming upgrade of the project.

#include "bench_program.h"

#include "project/module_save.h"
#include "project/preprogramming.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "voice/vocabulary.h"

#include <benchmark/benchmark.h>

namespace {

// Opens the generated project with state.range(0) modules, loads the vocabulary the save uses for
// voice names and records the project's size in the counters.
const benchsupport::ProgettoGenerato& apriProgetto(benchmark::State& state) {
    const auto& g = benchsupport::progettoAperto(static_cast<int>(state.range(0)));
    voice::CARICA_VOCABOLARIO();
    benchsupport::contaDimensione(state, g);
    return g;
}

void BM_SaveExisting64PointModule(benchmark::State& state) {
    apriProgetto(state);
    const QString c = benchsupport::modulo75();
    // The module is read once, outside the timing, so each iteration saves the same loaded 64
    // points; a module of any other size marks the run as failed.
    store::LEGGI_MODULO(c);
    if (store::NUMERO_PUNTI != 64) state.SkipWithError("module not loaded");
    for (auto _ : state) {
        // Point 12 gets a text that changes with the iteration count, so each save writes
        // something different.
        store::NICK_PUNTI[12] = QStringLiteral("Luce %1").arg(state.iterations());
        if (!project::AGGIUNGI_MODIFICA_MODULO(c)) state.SkipWithError("save failed");
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_SaveExisting64PointModule)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_SaveNew64PointModule(benchmark::State& state) {
    apriProgetto(state);
    // Static, so numbers keep rising across both project sizes and no code repeats: the first
    // iteration makes 0x2001, formatted as four uppercase hex digits plus the type, "200175".
    static int numero = 0x2000;  // module numbers after the project's
    for (auto _ : state) {
        // Reading the new code, the default point types and names for points 1 to 16 are set up
        // untimed; only the save is measured.
        state.PauseTiming();
        const QString c = QStringLiteral("%1").arg(++numero, 4, 16, QLatin1Char('0')).toUpper() + QStringLiteral("75");
        store::LEGGI_MODULO(c);
        store::MODULO_CORRENTE = c;
        store::TIPO_MODULO = QStringLiteral("75");
        shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO);
        for (int i = 1; i <= 16; ++i) store::NICK_PUNTI[static_cast<size_t>(i)] = QStringLiteral("Nuovo %1").arg(i);
        state.ResumeTiming();
        if (!project::AGGIUNGI_MODIFICA_MODULO(c)) state.SkipWithError("save failed");
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_SaveNew64PointModule)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_PreprogrammingUpgrade(benchmark::State& state) {
    apriProgetto(state);
    // Each iteration runs the whole upgrade on the opened project.
    for (auto _ : state)
        if (!project::AGGIUNGE_COLONNE()) state.SkipWithError("upgrade failed");
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_PreprogrammingUpgrade)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { store::CHIUDI_DATABASE(); }); }
