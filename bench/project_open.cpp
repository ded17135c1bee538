// The whole versioned open of the generated project (new version copied through SQLite and
// checked, backup, upgrade, gateway channels, vocabulary, preferences, home window), against a
// plain copy of the same file; the large project (argument 500, the number of modules) and one a
// tenth of its size (50).
// The "ratio" counter is the open's time over the plain copy's time of the same iterations; the
// plain copy is QFile::copy, which waits for the copy to reach the disk, as the open does before
// the previous file goes to OLD. "copy_ms" is the plain copy's mean time.
// "ratio_checked" is the open's time over what the open cannot do without, measured in the same
// iterations: a copy of the same file synced to disk (platform::DurableCopy, as the open makes
// its backup) followed by SQLite's full integrity check of it ("checked_ms"). Goal: at most 1.25.
// "cpu_ratio_checked" is the same ratio in processor time of the whole process (every thread),
// which a machine shared with other work changes far less than the elapsed times.

#include "bench_program.h"

#include "platform/file_copy.h"
#include "platform/form.h"
#include "project/project_files.h"
#include "shell/form3.h"
#include "store/project_open.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
double processore() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

QString fileCorrente() { return store::CARTELLA_PROGETTO + QLatin1Char('/') + store::NOME_PROGETTO + QStringLiteral(".KRJ"); }

// SQLite's full integrity check of `file`, on a connection of its own; false unless it says "ok".
bool integrita(const QString& file) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_step(st) == SQLITE_ROW &&
         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QByteArrayLiteral("ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

void BM_VersionedOpen(benchmark::State& state) {
    benchsupport::OpzioniProgetto o;
    o.moduli = static_cast<int>(state.range(0));
    store::CHIUDI_DATABASE();
    const benchsupport::ProgettoGenerato g = benchsupport::creaProgetto(QStringLiteral("Apertura %1").arg(o.moduli), o);
    store::NOME_PROGETTO = QStringLiteral("Apertura %1").arg(o.moduli);
    // The first open adds the preferences; the measured ones are the everyday opens.
    project::APRI_NUOVA_VERSIONE();
    platform::Unload<shell::Form3>();
    settle();
    double openTotal = 0, copyTotal = 0, checkedTotal = 0, openCpu = 0, checkedCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store::CHIUDI_DATABASE();
        const QString copy = store::CARTELLA_PROGETTO + QStringLiteral("/copia.KRJ");
        QFile::remove(copy);
        const auto c0 = std::chrono::steady_clock::now();
        QFile::copy(fileCorrente(), copy);
        copyTotal += seconds(std::chrono::steady_clock::now() - c0);
        QFile::remove(copy);
        const auto s0 = std::chrono::steady_clock::now();
        const double sc0 = processore();
        {
            platform::DurableCopy durevole;
            if (!durevole.start(fileCorrente(), copy) || !durevole.finish()) state.SkipWithError("the synced copy failed");
        }
        if (!integrita(copy)) state.SkipWithError("the copy did not pass the integrity check");
        checkedTotal += seconds(std::chrono::steady_clock::now() - s0);
        checkedCpu += processore() - sc0;
        QFile::remove(copy);
        state.ResumeTiming();

        const auto o0 = std::chrono::steady_clock::now();
        const double oc0 = processore();
        project::APRI_NUOVA_VERSIONE();
        openTotal += seconds(std::chrono::steady_clock::now() - o0);
        openCpu += processore() - oc0;

        state.PauseTiming();
        if (!platform::Loaded<shell::Form3>()) state.SkipWithError("the open did not reach the home window");
        platform::Unload<shell::Form3>();
        settle();
        state.ResumeTiming();
    }
    state.counters["ratio"] = copyTotal > 0 ? openTotal / copyTotal : 0;
    state.counters["copy_ms"] = 1000 * copyTotal / static_cast<double>(state.iterations());
    state.counters["ratio_checked"] = checkedTotal > 0 ? openTotal / checkedTotal : 0;
    state.counters["checked_ms"] = 1000 * checkedTotal / static_cast<double>(state.iterations());
    state.counters["cpu_ratio_checked"] = checkedCpu > 0 ? openCpu / checkedCpu : 0;
    state.counters["open_cpu_ms"] = 1000 * openCpu / static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFile(fileCorrente()).size()) / 1e6;
    state.counters["messages"] = benchsupport::dialogs().shown;
    benchsupport::contaDimensione(state, g);
    store::CHIUDI_DATABASE();
}
BENCHMARK(BM_VersionedOpen)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
