// The whole versioned open of the generated project (new version copied through SQLite and
// checked, backup, upgrade, gateway channels, vocabulary, preferences, home window), against a
// plain copy of the same file; the large project (argument 500, the number of modules) and one a
// tenth of its size (50).
// The "ratio" counter is the open's time over the plain copy's time of the same iterations; the
// plain copy is QFile::copy, which waits for the copy to reach the disk, as the open does before
// the previous file goes to OLD. "copy_ms" is the plain copy's mean time.

#include "bench_program.h"

#include "platform/form.h"
#include "shell/form3.h"
#include "store/project_files.h"
#include "store/project_open.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

QString fileCorrente() { return store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ"); }

void BM_VersionedOpen(benchmark::State& state) {
    benchsupport::OpzioniProgetto o;
    o.moduli = static_cast<int>(state.range(0));
    store::CHIUDI_DATABASE();
    const benchsupport::ProgettoGenerato g = benchsupport::creaProgetto(QStringLiteral("Apertura %1").arg(o.moduli), o);
    store::NOME_PROGETTO = QStringLiteral("Apertura %1").arg(o.moduli);
    // The first open adds the preferences; the measured ones are the everyday opens.
    store::APRI_NUOVA_VERSIONE();
    platform::Unload<shell::Form3>();
    settle();
    double openTotal = 0, copyTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store::CHIUDI_DATABASE();
        const QString copy = store::CARTELLA_PROGETTO + QStringLiteral("/copia.KRJ");
        QFile::remove(copy);
        const auto c0 = std::chrono::steady_clock::now();
        QFile::copy(fileCorrente(), copy);
        copyTotal += seconds(std::chrono::steady_clock::now() - c0);
        QFile::remove(copy);
        state.ResumeTiming();

        const auto o0 = std::chrono::steady_clock::now();
        store::APRI_NUOVA_VERSIONE();
        openTotal += seconds(std::chrono::steady_clock::now() - o0);

        state.PauseTiming();
        if (!platform::Loaded<shell::Form3>()) state.SkipWithError("the open did not reach the home window");
        platform::Unload<shell::Form3>();
        settle();
        state.ResumeTiming();
    }
    state.counters["ratio"] = copyTotal > 0 ? openTotal / copyTotal : 0;
    state.counters["copy_ms"] = 1000 * copyTotal / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFile(fileCorrente()).size()) / 1e6;
    state.counters["messages"] = benchsupport::dialogs().shown;
    benchsupport::contaDimensione(state, g);
    store::CHIUDI_DATABASE();
}
BENCHMARK(BM_VersionedOpen)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
