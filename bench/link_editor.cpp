// The link editor's main road on the generated project (argument: its number of modules; 500 is
// the large project, 50 the one a tenth of its size): the window opened with both point lists
// filled (target under 300 ms); a keystroke in the command side's name filter, the lists narrowed
// and shown (target under 16 ms, one display frame, on the large project, and on the large
// project no more than 10 times what it takes on a tenth: the tenth runs first and the large
// project's row prints the ratio), beside the catalogues' own rebuild from the project for the
// same keystrokes; the same keystrokes with the name filters coupled, so both lists are narrowed;
// and a save that replaces a stored link, marks it, reloads the lists and chooses both points
// again (under 150 ms).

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

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <map>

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

// The keystrokes of a round: "luc" typed into a name box, then taken back one key at a time.
struct Tasto {
    Qt::Key tasto;
    const char* testo;
};
constexpr Tasto kTasti[] = {{Qt::Key_L, "l"}, {Qt::Key_U, "u"},        {Qt::Key_C, "c"},
                            {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}};
// The command side's name filter after each keystroke of the round.
const char* const kFiltri[] = {"l", "lu", "luc", "lu", "l", ""};

// A key pressed and released in a box, as the installer types it.
void premi(QWidget* box, const Tasto& t) {
    const QString testo = t.tasto == Qt::Key_Backspace ? QString() : QString::fromLatin1(t.testo);
    QKeyEvent giu(QEvent::KeyPress, t.tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(box, &giu);
    QKeyEvent su(QEvent::KeyRelease, t.tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(box, &su);
}

// One keystroke an iteration into Text8; `collegati`: with the name filters coupled, so the user
// side takes the same text. Prints the slowest keystroke and, for the large project, the ratio
// of its mean keystroke to the tenth's measured before it in the same run.
void tastiNelFiltro(benchmark::State& state, bool collegati) {
    static std::map<bool, double> decimo;
    Form9* f = editorAperto(state);
    if (collegati) f->Image10_Click();
    const double comandi = links::PUNTI_TRASMITTENTI.size(), utenti = links::PUNTI_UTILIZZATORI.size();
    auto* box = f->control<platform::TextBox>(QStringLiteral("Text8"));
    size_t k = 0;
    double totale = 0, piuLento = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        premi(box, kTasti[k++ % std::size(kTasti)]);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        totale += ms;
        piuLento = std::max(piuLento, ms);
    }
    if (box->text() != QLatin1String(kFiltri[(k + std::size(kFiltri) - 1) % std::size(kFiltri)]))
        state.SkipWithError("the box does not hold what was typed");
    box->clear();
    const double media = totale / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["mean_ms"] = media;
    state.counters["slowest_ms"] = piuLento;
    state.counters["commands"] = comandi;
    state.counters["users"] = utenti;
    if (state.range(0) == 50) decimo[collegati] = media;
    else if (decimo.count(collegati)) state.counters["ratio_to_tenth"] = media / decimo[collegati];
}

void BM_TastoNelFiltro(benchmark::State& state) { tastiNelFiltro(state, false); }
BENCHMARK(BM_TastoNelFiltro)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The catalogues' own rebuild of the command side from the project, one for each keystroke of
// the same round: what a keystroke cost when it rebuilt the list.
void BM_RicostruzioneCataloghi(benchmark::State& state) {
    editorAperto(state);
    links::FiltriCatalogo filtri;
    filtri.editorAperto = true;
    size_t k = 0;
    for (auto _ : state) {
        filtri.includi = QLatin1String(kFiltri[k++ % std::size(kFiltri)]);
        links::CARICA_PUNTI_TRASMITTENTI(filtri);
        links::CARICA_PUNTI_TRASMITTENTI_ESTESI(filtri);
        links::EVENTI_SPECIALI(filtri);
    }
}
BENCHMARK(BM_RicostruzioneCataloghi)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TastoNeiFiltriCollegati(benchmark::State& state) { tastiNelFiltro(state, true); }
BENCHMARK(BM_TastoNeiFiltriCollegati)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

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
