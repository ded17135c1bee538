// The link editor's main road on the generated project (argument: its number of modules; 500 is
// the large project, 50 the one a tenth of its size): the window opened with both point lists
// filled (target under 300 ms), a keystroke in the command side's name filter with the lists
// reloaded and shown (under 100 ms, and at most twice the catalogues' own rebuild measured here
// with the same filter), and a save that replaces a stored link, marks it, reloads the lists and
// chooses both points again (under 150 ms).

#include "bench_program.h"

#include "linkeditor/editor_globals.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/form9.h"
#include "links/link_record.h"
#include "links/point_catalogues.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "shell/help.h"
#include "store/project_db.h"
#include "store/texts.h"

#include <benchmark/benchmark.h>

namespace {

using linkeditor::Form9;

Form9* editorAperto(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    // The ways are offered by their captions, which come from the text table.
    store::ITALIANO();
    if (Form9* f = platform::Loaded<Form9>()) f->Unload();
    Form9* f = platform::Load<Form9>();
    f->CARICA_COMBO();
    return f;
}

void BM_AperturaEditor(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        if (Form9* f = platform::Loaded<Form9>()) f->Unload();
        Form9* f = platform::Load<Form9>();
        f->show();
        f->CARICA_COMBO();
    }
    state.counters["commands"] = links::PUNTI_TRASMITTENTI.size();
    state.counters["users"] = links::PUNTI_UTILIZZATORI.size();
}
BENCHMARK(BM_AperturaEditor)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

// Two keystrokes a round: "l" typed, then taken back.
void BM_TastoNelFiltro(benchmark::State& state) {
    Form9* f = editorAperto(state);
    auto* box = f->control<platform::TextBox>(QStringLiteral("Text8"));
    for (auto _ : state) {
        box->setText(QStringLiteral("l"));
        box->setText(QString());
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_TastoNelFiltro)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

// The same two rebuilds of the command side by the catalogues alone.
void BM_RicostruzioneCataloghi(benchmark::State& state) {
    editorAperto(state);
    for (auto _ : state) {
        for (const char* filtro : {"l", ""}) {
            linkeditor::FILTRO_INCLUDI_COMANDI = QLatin1String(filtro);
            links::CARICA_PUNTI_TRASMITTENTI();
            links::CARICA_PUNTI_TRASMITTENTI_ESTESI();
            links::EVENTI_SPECIALI();
        }
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_RicostruzioneCataloghi)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

// Answers Yes to the replace question.
class Conferma : public benchsupport::SilentDialogs {
public:
    int messageBox(const QString&, int, const QString&) override { return platform::vbYes; }
};

void BM_SalvaConSostituzione(benchmark::State& state) {
    Form9* f = editorAperto(state);
    // The first stored link whose two points are both in the lists.
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select identificativoTX, identificativoRX From associazioni Order by ID"));
    int c = -1, u = -1;
    for (; !rs->Eof() && (c < 0 || u < 0); rs->MoveNext()) {
        const QString tx = rs->Fields(QStringLiteral("identificativoTX"));
        const QString rx = rs->Fields(QStringLiteral("identificativoRX"));
        c = u = -1;
        for (int i = 0; i < links::PUNTI_TRASMITTENTI.size() && c < 0; ++i)
            if (links::PUNTI_TRASMITTENTI(6, i) + QLatin1Char('/') + links::PUNTI_TRASMITTENTI(2, i) == tx &&
                links::PUNTI_TRASMITTENTI(5, i) == QLatin1String("INPUT"))
                c = i;
        for (int i = 0; i < links::PUNTI_UTILIZZATORI.size() && u < 0; ++i)
            if (links::PUNTI_UTILIZZATORI(6, i) + QLatin1Char('/') + links::PUNTI_UTILIZZATORI(2, i) == rx &&
                links::PUNTI_UTILIZZATORI(3, i).startsWith(QLatin1String("RELE")))
                u = i;
    }
    if (c < 0 || u < 0) {
        state.SkipWithError("no stored link between listed points");
        return;
    }
    Conferma si;
    platform::setDialogProvider(&si);
    // A popup that would wait for the installer is closed at once.
    shell::setPopupDriver([](shell::HELP& h) { h.Unload(); });
    linkeditor::ControlloreEditor& e = f->controllore();
    e.Combo_COMANDI_Click(c);
    e.Combo_UTILIZZATORI_Click(u);
    int vie = 0;
    for (int j = 1; j <= 9; ++j)
        if (e.disposizione.visibile[static_cast<size_t>(j)]) vie = j;
    if (vie == 0) {
        platform::setDialogProvider(&benchsupport::dialogs());
        state.SkipWithError("the pair offers no way");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        e.Option1_Click(vie);
        state.ResumeTiming();
        f->Image7_Click();
    }
    platform::setDialogProvider(&benchsupport::dialogs());
    shell::setPopupDriver({});
    if (e.sceltaComandi < 0 || e.sceltaUtilizzatori < 0) state.SkipWithError("the points were not chosen again");
    if (linkeditor::SALVATAGGIO_ANNULLATO == QLatin1String("SI")) state.SkipWithError("the save was refused");
}
BENCHMARK(BM_SalvaConSostituzione)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
