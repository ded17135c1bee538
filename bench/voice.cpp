// Voice on the generated project with voice commands on its named outputs (argument: the number
// of such points; 5,000 on the large project, 500 on the one a tenth of its size): rebuilding
// the voice command table as every programming run does (target: under 1 s for 5,000), filling
// the voice names window (under 300 ms for 5,000), and filling the vocabulary editor's word
// list (argument: the number of words; under 100 ms for 5,000).

#include "bench_program.h"

#include "platform/form.h"
#include "shell/help.h"
#include "shell/vocale.h"
#include "store/texts.h"
#include "voice/vocabulary.h"
#include "voice/voice_table.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kComandi = 5000;

// The project for `comandi` voice commands: the generator's mix at 850 modules (the smallest
// with 5,000 outputs of the kinds the voice names window lists), and at 85 for 500. Both are
// made before the first is measured.
const benchsupport::ProgettoGenerato& apri(int comandi) {
    static std::map<int, benchsupport::ProgettoGenerato> fatti;
    static int aperto = 0;
    if (fatti.empty()) {
        for (const int c : {kComandi / 10, kComandi}) {
            benchsupport::OpzioniProgetto o;
            o.moduli = c == kComandi ? 850 : 85;
            o.comandiVocali = c;
            store::CHIUDI_DATABASE();
            fatti.emplace(c, benchsupport::creaProgetto(QStringLiteral("Voce %1").arg(c), o));
        }
    }
    const benchsupport::ProgettoGenerato& g = fatti.at(comandi);
    if (aperto != comandi) {
        store::CHIUDI_DATABASE();
        store::NOME_PROGETTO = QStringLiteral("Voce %1").arg(comandi);
        store::CARTELLA_PROGETTO = g.file.section(QLatin1Char('/'), 0, -2);
        store::APRI_DATABASE(QString());
        aperto = comandi;
    }
    return g;
}

void BM_RicostruisciVocali(benchmark::State& state) {
    const auto& g = apri(static_cast<int>(state.range(0)));
    benchsupport::contaDimensione(state, g);
    int righe = 0;
    for (auto _ : state) {
        const voice::EsitoVocali e = voice::RICOSTRUISCI_VOCALI();
        if (!e.riuscito) state.SkipWithError(qPrintable(e.errore));
        righe = e.righe;
    }
    state.counters["voice_points"] = g.comandiVocali;
    state.counters["rows"] = righe;
}
BENCHMARK(BM_RicostruisciVocali)->Arg(kComandi / 10)->Arg(kComandi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RiempiVocale(benchmark::State& state) {
    const auto& g = apri(static_cast<int>(state.range(0)));
    benchsupport::contaDimensione(state, g);
    int righe = 0;
    for (auto _ : state) {
        shell::VOCALE* w = platform::Load<shell::VOCALE>();
        righe = w->control<QTableWidget>(QStringLiteral("MSFlexGrid1"))->rowCount() - 1;
        state.PauseTiming();
        platform::Unload<shell::VOCALE>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["listed"] = righe;
}
BENCHMARK(BM_RiempiVocale)->Arg(kComandi / 10)->Arg(kComandi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ElencoVocabolario(benchmark::State& state) {
    // The base pack and the project's own words together, marked as the load marks them.
    const int n = static_cast<int>(state.range(0));
    voice::VOCABOLARIO_ARRAY.assign(static_cast<size_t>(std::max(n + 1, voice::kVocaboliMinimi)), voice::Vocabolo{});
    const char* marche[] = {"VOCABOLO_BASE", "VOCABOLO_PERSONALIZZATO", "VOCABOLO_PRIVATO"};
    for (int i = 1; i <= n; ++i) {
        voice::Vocabolo& v = voice::VOCABOLARIO_ARRAY[static_cast<size_t>(i)];
        v[0] = QStringLiteral("parola%1").arg((i * 7919) % n);
        v[1] = QStringLiteral("luogo");
        v[8] = QString::fromLatin1(marche[i % 3]);
    }
    voice::NUMERO_VOCABOLI = n;
    int voci = 0;
    for (auto _ : state) {
        shell::MESSAGGIO_POPUP = QStringLiteral("  ");
        shell::MODO_POPUP = QStringLiteral("EditaVOCABOLI");
        shell::HELP* h = shell::POPUP();
        voci = h->control<QListWidget>(QStringLiteral("List3"))->count();
        state.PauseTiming();
        platform::Unload<shell::HELP>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["words"] = voci;
}
BENCHMARK(BM_ElencoVocabolario)->Arg(kComandi / 10)->Arg(kComandi)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    store::ITALIANO();
    return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE);
}
