// The module editor window on the generated project (argument: its number of modules; 500 is
// the large project, 50 the one a tenth of its size), on a 64-point module of the newer
// generation: opening the window until it is shown, and saving it from the window (duplicate
// test over the project included) beside the store's own save of the same module.

#include "bench_program.h"

#include "moduleeditor/moduli.h"
#include "platform/form.h"
#include "project/module_save.h"
#include "shell/module_search.h"
#include "store/module_buffer.h"
#include "store/project_db.h"
#include "store/startup_state.h"
#include "store/texts.h"
#include "voice/vocabulary.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

const benchsupport::ProgettoGenerato& apriProgetto(benchmark::State& state) {
    const auto& g = benchsupport::progettoAperto(static_cast<int>(state.range(0)));
    voice::CARICA_VOCABOLARIO();
    store::ITALIANO();
    benchsupport::contaDimensione(state, g);
    return g;
}

moduleeditor::MODULI* apriEditor(const QString& codice) {
    store::MODULO_CORRENTE = codice;
    store::TIPO_MODULO = codice.mid(4, 2);
    return platform::Load<moduleeditor::MODULI>();
}

// Lets the window that was unloaded go before the next one is built.
void rilascia() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_OpenEditorOn64PointModule(benchmark::State& state) {
    apriProgetto(state);
    const QString c = benchsupport::modulo75();
    for (auto _ : state) {
        moduleeditor::MODULI* m = apriEditor(c);
        if (!m->isVisible() || store::NUMERO_PUNTI != 64) state.SkipWithError("editor not shown");
        state.PauseTiming();
        m->Unload();
        rilascia();
        state.ResumeTiming();
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_OpenEditorOn64PointModule)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_SaveFromEditorWindow(benchmark::State& state) {
    apriProgetto(state);
    const QString c = benchsupport::modulo75();
    for (auto _ : state) {
        state.PauseTiming();
        moduleeditor::MODULI* m = apriEditor(c);
        m->control<QLineEdit>(QStringLiteral("Text1(4)"))->setText(QStringLiteral("Luce banco %1").arg(state.iterations()));
        state.ResumeTiming();
        m->Image1_Click(1);
        state.PauseTiming();
        if (shell::EDITOR_APERTO != 0 || store::APERTURA_CONSENTITA == QLatin1String("NO")) state.SkipWithError("not saved");
        rilascia();
        state.ResumeTiming();
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_SaveFromEditorWindow)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

// The same module written by the store alone: what the window's save adds is the duplicate test
// and the voice names.
void BM_StoreSaveOfTheSameModule(benchmark::State& state) {
    apriProgetto(state);
    const QString c = benchsupport::modulo75();
    store::MODULO_CORRENTE = c;
    store::TIPO_MODULO = c.mid(4, 2);
    store::LEGGI_MODULO(c);
    for (auto _ : state) {
        store::NICK_PUNTI[12] = QStringLiteral("Luce banco store %1 ").arg(state.iterations());
        if (!project::AGGIUNGI_MODIFICA_MODULO(c)) state.SkipWithError("save failed");
    }
    state.counters["messages"] = benchsupport::dialogs().shown;
}
BENCHMARK(BM_StoreSaveOfTheSameModule)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { store::CHIUDI_DATABASE(); }); }
