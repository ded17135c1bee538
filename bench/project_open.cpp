// The whole versioned open of a large project (new version, backup, upgrade, gateway channels,
// vocabulary, preferences, home window), against a plain copy of the same file.
// The "ratio" counter is the open's time over the plain copy's time of the same iterations; the
// plain copy is QFile::copy, which waits for the copy to reach the disk, as the open does before
// the previous file goes to OLD. "copy_ms" is the plain copy's mean time.

#include "bench_program.h"
#include "large_project.h"

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/voice.h"
#include "shell/form3.h"
#include "store/project_files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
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

void BM_VersionedOpenOfALargeProject(benchmark::State& state) {
    const QString first = benchsupport::creaProgettoGrande(QStringLiteral("Grande"), 500, 10000, 2000);
    // The first open adds the channels and the preferences; the measured ones are the everyday opens.
    store::APRI_NUOVA_VERSIONE();
    platform::Unload<shell::Form3>();
    settle();
    double openTotal = 0, copyTotal = 0;
    for (auto _ : state) {
        const QString current = store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ");
        state.PauseTiming();
        store::CHIUDI_DATABASE();
        const QString copy = store::CARTELLA_PROGETTO + QStringLiteral("/copia.KRJ");
        QFile::remove(copy);
        const auto c0 = std::chrono::steady_clock::now();
        QFile::copy(current, copy);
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
    state.counters["file_MB"] = static_cast<double>(QFile(store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ")).size()) / 1e6;
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_VersionedOpenOfALargeProject)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
