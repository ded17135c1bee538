// Module records on a large project: saving a 64-point module (existing and new) into a project
// of 500 modules of 64 points, and the pre-programming upgrade of that project.

#include "bench_program.h"
#include "large_project.h"

#include "links/gateway_channels.h"
#include "platform/dialogs.h"
#include "platform/voice.h"
#include "store/module_buffer.h"
#include "store/module_save.h"
#include "store/preprogramming.h"
#include "voice/vocabulary.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kModuli = 500;
constexpr int kPunti = 64;

void apriProgetto() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    benchsupport::creaProgettoGrande(QStringLiteral("Grande"), kModuli, 5000, 500, kPunti);
    store::APRI_DATABASE(QString());
    links::CONTROLLA_PRESENZA_VGW();
    voice::CARICA_VOCABOLARIO();
}

QString codice(int m) { return QStringLiteral("%1%2").arg(0x5100 + m, 4, 16, QLatin1Char('0')).arg(QStringLiteral("0A")).toUpper(); }

void BM_SaveExisting64PointModule(benchmark::State& state) {
    apriProgetto();
    const QString c = codice(kModuli / 2);
    store::LEGGI_MODULO(c);
    if (store::NUMERO_PUNTI != kPunti) state.SkipWithError("module not loaded");
    for (auto _ : state) {
        store::NICK_PUNTI[12] = QStringLiteral("Luce %1").arg(state.iterations());
        if (!store::AGGIUNGI_MODIFICA_MODULO(c)) state.SkipWithError("save failed");
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_SaveExisting64PointModule)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_SaveNew64PointModule(benchmark::State& state) {
    apriProgetto();
    int m = 0x800;  // codes after the project's modules
    for (auto _ : state) {
        state.PauseTiming();
        const QString c = codice(++m);
        store::LEGGI_MODULO(c);
        store::NUMERO_PUNTI = kPunti;
        for (int i = 1; i <= kPunti; ++i) {
            const auto k = static_cast<size_t>(i);
            store::CODICE_PUNTI[k] = c;
            store::CAMPO_PUNTI[k] = QString::number(i);
            store::NUMERO_FILO_PUNTI[k] = QString::number(i <= 16 ? i : i - 8);
            store::TIPOLOGIA_PUNTI[k] = i <= 8 ? QStringLiteral("INPUT") : QStringLiteral("RELE");
            store::NICK_PUNTI[k] = QStringLiteral("Nuovo %1").arg(i);
        }
        state.ResumeTiming();
        if (!store::AGGIUNGI_MODIFICA_MODULO(c)) state.SkipWithError("save failed");
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_SaveNew64PointModule)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_PreprogrammingUpgrade(benchmark::State& state) {
    apriProgetto();
    for (auto _ : state)
        if (!store::AGGIUNGE_COLONNE()) state.SkipWithError("upgrade failed");
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_PreprogrammingUpgrade)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, []{ store::CHIUDI_DATABASE(); }); }
