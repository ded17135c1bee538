// The loaders of the programming run's work table and the phases' frame lists on the generated
// projects (a tenth and the large one): each loader should stay under 100 ms, and no list takes
// time that a run would notice. Loaders and lists run between waits, never inside one, so their
// time adds to the run's whole length one for one.

#include "bench_program.h"

#include "platform/form.h"
#include "programming/corsa.h"
#include "programming/form4.h"
#include "programming/phase_plan.h"
#include "programming/run_state.h"
#include "project/project_files.h"
#include "shell/mdiform1.h"
#include "store/project_db.h"
#include "support/cpu_time.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <benchmark/benchmark.h>

namespace {

using namespace programming;

constexpr int kModuli = 500;

// The window opens its own connection on the project open at its load: a new one per project.
Form4& finestra(int moduli) {
    static int aperta = 0;
    if (!platform::Loaded<shell::MDIForm1>()) platform::Load<shell::MDIForm1>();
    if (aperta != moduli) {
        platform::Unload<Form4>();
        QCoreApplication::processEvents();
        aperta = moduli;
    }
    Form4* f = platform::Loaded<Form4>();
    return f ? *f : *platform::Load<Form4>();
}

struct Passo {
    const char* nome;
    void (CorsaProgrammazione::*caricatore)();
    std::function<Piano()> piano;
};

const Passo kPassi[] = {
    {"moduli", &CorsaProgrammazione::CARICA_ARRAY_attive, [] { return PIANO_TIPOLOGIE_INGRESSI(); }},
    {"moduli_bis", &CorsaProgrammazione::CARICA_ARRAY_attive_bis, [] { return PIANO_AVVISO_PRESENZA(); }},
    {"punti", &CorsaProgrammazione::CARICA_NOMI_PUNTI, [] { return PIANO_PARAMETRI_SINGOLI(); }},
    {"punti_reciproci", &CorsaProgrammazione::CARICA_NOMI_PUNTI, [] { return PIANO_RECIPROCI(store::DB_PROGETTO); }},
    {"punti_ingressi", &CorsaProgrammazione::CARICA_NOMI_PUNTI, [] { return PIANO_CONFIGURAZIONE_INGRESSI(); }},
    {"testi", &CorsaProgrammazione::CARICA_TESTI_PUNTI, [] { return PIANO_CARD(); }},
    {"collegamenti", &CorsaProgrammazione::CARICA_COLLEGAMENTI, [] { return PIANO_GESTURE_2A_3A(store::DB_PROGETTO); }},
    {"logiche", &CorsaProgrammazione::CARICA_LOGICHE_HW, [] { return PIANO_GRUPPI(); }},
    {"eventi", nullptr, [] { return PIANO_ASSOCIAZIONI(store::DB_PROGETTO); }},
};

// One loader and the list of the phase that reads what it loaded, in the run's partial mode
// (the one that consults the marks).
void BM_CaricaEPiano(benchmark::State& state) {
    const auto& progetto = benchsupport::progettoAperto(static_cast<int>(state.range(1)));
    const Passo& p = kPassi[state.range(0)];
    CorsaProgrammazione& corsa = finestra(static_cast<int>(state.range(1))).corsa();
    MODO_PROGRAMMAZIONE = QStringLiteral("P_parziale");
    corsa.ELENCA_MODULI_MODIFICATI();
    double caricaNs = 0, pianoNs = 0, caricaCpu = 0, pianoCpu = 0, azioni = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double cpu = testsupport::processCpuSeconds();
        if (p.caricatore) (corsa.*p.caricatore)();
        caricaNs += static_cast<double>(t.nsecsElapsed());
        caricaCpu += testsupport::processCpuSeconds() - cpu;
        t.restart();
        cpu = testsupport::processCpuSeconds();
        const Piano piano = p.piano();
        pianoNs += static_cast<double>(t.nsecsElapsed());
        pianoCpu += testsupport::processCpuSeconds() - cpu;
        azioni = static_cast<double>(piano.azioni().size());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["loader_ms"] = caricaNs / n / 1e6;
    state.counters["loader_cpu_ms"] = caricaCpu / n * 1e3;
    state.counters["plan_ms"] = pianoNs / n / 1e6;
    state.counters["plan_cpu_ms"] = pianoCpu / n * 1e3;
    state.counters["rows"] = RIGHE_FASE;
    state.counters["actions"] = azioni;
    benchsupport::contaDimensione(state, progetto);
    state.SetLabel(p.nome);
}
BENCHMARK(BM_CaricaEPiano)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kPassi)) - 1, 1), {kModuli / 10, kModuli}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void chiudi() {
    platform::Unload<Form4>();
    store::CHIUDI_DATABASE();
}

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, chiudi); }
