// The catalogues the link editor builds from the project (when it opens, after a save or a
// delete, when a module filter changes; a keystroke in a name filter narrows them in memory), on
// the generated project (argument: its number of modules; 500 is the large project, 50 the one a
// tenth of its size): the user list and the three command passes together, the comparator's
// sources with the free gateway channels, and the PID lists. Target: under 50 ms each on the
// large project, and a large/tenth ratio under 12 (no worse than linear).

#include "bench_program.h"

#include "linkeditor/editor_state.h"
#include "links/analog_sources.h"
#include "links/gateway_channels.h"
#include "links/point_catalogues.h"

#include <benchmark/benchmark.h>

namespace {

void apri(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    // The link editor is open, its filter boxes empty: every entry is listed.
    linkeditor::EDITOR_LINK_APERTO = QStringLiteral("SI");
}

void BM_CataloghiDelEditor(benchmark::State& state) {
    apri(state);
    links::FiltriCatalogo aperto;
    aperto.editorAperto = true;
    for (auto _ : state) {
        links::CARICA_PUNTI_UTILIZZATORI(aperto);
        links::CARICA_PUNTI_TRASMITTENTI(aperto);
        links::CARICA_PUNTI_TRASMITTENTI_ESTESI(aperto);
        links::EVENTI_SPECIALI(aperto);
    }
    if (links::PUNTI_UTILIZZATORI.empty() || links::PUNTI_TRASMITTENTI.empty()) state.SkipWithError("a catalogue is empty");
    state.counters["users"] = links::PUNTI_UTILIZZATORI.size();
    state.counters["commands"] = links::PUNTI_TRASMITTENTI.size();
}
BENCHMARK(BM_CataloghiDelEditor)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_SorgentiComparatore(benchmark::State& state) {
    apri(state);
    for (auto _ : state) {
        links::ELENCO_ANALOGICI();
        links::CARICA_CANALI_VGW();
    }
    state.counters["entries"] = static_cast<double>(links::SORGENTI_COMPARATORE.size());
    // Of which the measuring inputs and analog events, without the free gateway channels.
    links::ELENCO_ANALOGICI();
    state.counters["analog"] = static_cast<double>(links::SORGENTI_COMPARATORE.size());
}
BENCHMARK(BM_SorgentiComparatore)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ElenchiPid(benchmark::State& state) {
    apri(state);
    for (auto _ : state) links::ELENCO_ANALOGICI_PER_PID();
    if (links::IMPOSTATORI_PID.empty()) state.SkipWithError("no setting point listed");
    state.counters["reading"] = static_cast<double>(links::MISURATORI_PID.size());
    state.counters["setting"] = static_cast<double>(links::IMPOSTATORI_PID.size());
}
BENCHMARK(BM_ElenchiPid)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
