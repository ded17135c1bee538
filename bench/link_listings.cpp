// Link listings on the generated project (argument: its number of modules; 500 is the large
// project with 10,000 links, 50 the one a tenth of its size): the commanders of every named
// output, as the gateway tables' rebuild asks for them (target: under 1 s in all), and the
// description of what drives one output (target: under 2 ms, not growing with the project).

#include "bench_program.h"

#include "links/link_listings.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "store/project_db.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Progetto {
    QStringList uscite;  // every named output: module code + "/" + output number
};

constexpr int kModuli = 500;

// The project of `moduli` modules opened as the program opens it, with its named outputs (the
// points 9 and up of the modules that have outputs, message modules and calculation points left
// out). Both projects are made before the first is measured, so that each is measured in the
// same state of the program's memory.
const Progetto& apri(int moduli) {
    static std::map<int, Progetto> fatti;
    if (fatti.empty())
        for (const int m : {kModuli / 10, kModuli}) benchsupport::progettoAperto(m);
    benchsupport::progettoAperto(moduli);
    Progetto& p = fatti[moduli];
    if (p.uscite.isEmpty()) {
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
            "Select codice, numero_filo From nick WHERE nick <> '' AND 0 + campo >= 9 AND codice <> 'FFFEFF' "
            "AND substr(codice,5,2) <> '2E' AND tipologia <> 'CALCOLO' Order by ID"));
        for (; !rs->Eof(); rs->MoveNext()) p.uscite << rs->Fields(0).toString() + QLatin1Char('/') + rs->Fields(1).toString();
    }
    return p;
}

void BM_ChiLoComandaPerOgniUscita(benchmark::State& state) {
    const Progetto& p = apri(static_cast<int>(state.range(0)));
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    qint64 righe = 0;
    for (auto _ : state) {
        righe = 0;
        for (const QString& u : p.uscite) {
            links::LEGGI_CHI_LO_COMANDA(u);
            righe += static_cast<qint64>(links::COMANDATI_COMANDANTI.size()) - 1;
        }
    }
    state.counters["outputs"] = static_cast<double>(p.uscite.size());
    state.counters["rows"] = static_cast<double>(righe);
}
BENCHMARK(BM_ChiLoComandaPerOgniUscita)->Arg(kModuli / 10)->Arg(kModuli)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssociatiAUnaUscita(benchmark::State& state) {
    const Progetto& p = apri(static_cast<int>(state.range(0)));
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    qsizetype i = 0;
    qint64 righe = 0;
    for (auto _ : state) {
        links::LINK_IDENTIFICATIVO_RX = p.uscite[(i++ * 37) % p.uscite.size()];
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
        righe += links::COMANDANTI_UTILIZZATORE[0][0].toInt();
    }
    state.counters["rows_per_output"] = static_cast<double>(righe) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssociatiAUnaUscita)->Arg(kModuli / 10)->Arg(kModuli)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
