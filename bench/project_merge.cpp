// The project merge (argument: the other project's modules; 120 is the merge the figures are
// taken on, 12 the one a tenth of its size): that project's modules and wizard objects written
// into the generated project of 500 modules, as one write. Every iteration merges into a fresh
// copy of the 500-module project. At the end the ratio of the two sizes' times is printed.

#include "bench_program.h"

#include "platform/database.h"
#include "project/project_merge.h"
#include "store/project_db.h"
#include "support/cpu_time.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

constexpr int kModuliProgetto = 500;

struct Sorgente {
    QString file;
    int punti = 0;
    int oggetti = 0;
};

// The other project: the generator's mix of `moduli` modules, numbered after the large
// project's (a number that one holds would leave the module out), with 200 wizard objects for 120
// modules (20 for 12), each on a host point of its own as the generator gives them, so that the
// merge adds every module and has to place every object.
const Sorgente& sorgente(int moduli) {
    static std::map<int, Sorgente> fatte;
    auto it = fatte.find(moduli);
    if (it != fatte.end()) return it->second;
    store::CHIUDI_DATABASE();
    benchsupport::OpzioniProgetto o;
    o.moduli = moduli;
    o.primoNumero = benchsupport::OpzioniProgetto{}.primoNumero + kModuliProgetto;
    o.oggettiWizard = moduli * 200 / 120;
    const auto g = benchsupport::creaProgetto(QStringLiteral("Da unire %1").arg(moduli), o);
    return fatte.emplace(moduli, Sorgente{g.file, g.punti, g.oggettiWizard}).first->second;
}

std::map<int, double> secondiPerUnione;

void BM_MergeProject(benchmark::State& state) {
    const int moduli = static_cast<int>(state.range(0));
    const Sorgente& s = sorgente(moduli);
    const auto& g = benchsupport::progettoAperto(kModuliProgetto);  // made once, its indexes in the file
    const QString copia = QFileInfo(g.file).absolutePath() + QStringLiteral("/Copia.KRJ");
    platform::Database altro;
    const QString rifiuto = project::APRI_PROGETTO_DA_UNIRE(s.file, altro);
    if (!rifiuto.isEmpty()) {
        state.SkipWithError(qPrintable(rifiuto));
        return;
    }
    project::EsitoUnione esito;
    double secondi = 0;
    double processore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store::CHIUDI_DATABASE();
        QFile::remove(copia);
        if (!QFile::copy(g.file, copia)) state.SkipWithError("copy failed");
        store::DB_PROGETTO.OpenDatabase(copia);
        const double cpu0 = testsupport::processCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        esito = project::UNISCI_NICK_E_WIZZ(altro);
        state.PauseTiming();
        secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        processore += testsupport::processCpuSeconds() - cpu0;
        state.ResumeTiming();
    }
    secondiPerUnione[moduli] = secondi / static_cast<double>(state.iterations());
    state.counters["modules"] = moduli;
    state.counters["points"] = s.punti;
    state.counters["merged"] = esito.moduli;
    state.counters["left_out"] = static_cast<double>(esito.oltreIlLimite.size() + esito.troppiPunti.size() + esito.rifiutati.size() +
                                                           esito.numeroInUso.size());
    state.counters["source_objects"] = s.oggetti;
    state.counters["wizard_objects"] = esito.oggettiWizard;
    state.counters["wizard_left_out"] = static_cast<double>(esito.oggettiNonCollocati.size());
    state.counters["cpu_ms"] = processore * 1000 / static_cast<double>(state.iterations());
    state.counters["messages"] = benchsupport::dialogs().shown;
    store::CHIUDI_DATABASE();
}
BENCHMARK(BM_MergeProject)->Arg(120)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] {
        store::CHIUDI_DATABASE();
        if (secondiPerUnione.count(120) && secondiPerUnione.count(12) && secondiPerUnione[12] > 0)
            std::printf("merge of 120 modules / merge of 12 modules: %.2f\n", secondiPerUnione[120] / secondiPerUnione[12]);
    });
}
