// The climate and cloning windows' lists on the generated project (argument: its number of
// modules; 500 is the large project, 50 the one a tenth of its size): the output list, the PID
// list, and the links among a template set of 20 modules. Target: under 20 ms each on the large
// project, and a large/tenth ratio under 12.

#include "bench_program.h"

#include "links/climate_lists.h"
#include "links/clone_lists.h"
#include "store/project_db.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTemplates = 20;

void apri(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
}

void BM_CaricaListaOut(benchmark::State& state) {
    apri(state);
    for (auto _ : state) links::CARICA_LISTA_OUT();
    if (links::LISTA_OUT(0, 0).toInt() == 0) state.SkipWithError("no outputs listed");
    state.counters["outputs"] = links::LISTA_OUT(0, 0).toInt();
}
BENCHMARK(BM_CaricaListaOut)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CaricaListaPid(benchmark::State& state) {
    apri(state);
    size_t items = 0;
    for (auto _ : state) items = links::CARICA_LISTA_PID().size();
    if (links::LISTA_PID(0, 0).isEmpty()) state.SkipWithError("no PID listed");
    state.counters["pids"] = static_cast<double>(items);
}
BENCHMARK(BM_CaricaListaPid)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CercaAss(benchmark::State& state) {
    apri(state);
    // Modules spread over the project, as an installer picks the templates of a building.
    QString codici;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT Codice FROM attive ORDER BY ID"));
    const int moduli = rs->RecordCount();
    for (int m = 1; m <= kTemplates; ++m) {
        rs->setAbsolutePosition(m * moduli / kTemplates - 1);
        codici += rs->Fields(QStringLiteral("Codice")).toString();
    }
    rs.reset();
    for (auto _ : state) links::CERCA_ASS(codici);
    if (links::LINK_TRA_MODELLI(0, 0).toInt() == 0) state.SkipWithError("no link among the templates");
    state.counters["links"] = links::LINK_TRA_MODELLI(0, 0).toInt();
}
BENCHMARK(BM_CercaAss)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
