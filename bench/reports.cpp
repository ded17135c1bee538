// The printed reports on the generated project (second argument: its number of modules; 500 is
// the large project with 10,000 links, 50 the one a tenth of its size; first argument: the
// report, 0 links by command point, 1 links by user point, 2 modules). Targets on the large
// project: each link list built in under 1 s, a report's first page shown (list and page) in
// under 1.5 s, and every page printed to a PDF file at under 20 s for 100 pages.

#include "bench_program.h"

#include "platform/form.h"
#include "platform/printing.h"
#include "programming/form18.h"
#include "programming/print_lists.h"
#include "programming/report_pages.h"
#include "shell/mdiform1.h"
#include "store/project_db.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using programming::Form18;
using programming::TipoReport;

constexpr int kModuli = 500;

// Every printer writes into one PDF file in the run's data root.
class StampantePdf final : public platform::PrinterProvider {
public:
    std::unique_ptr<platform::PrintJob> defaultPrinter(const QString& documento) override {
        return platform::pdfPrintJob(percorso(), documento);
    }
    std::unique_ptr<platform::PrintJob> pdfFile(const QString& path, const QString& documento) override {
        return platform::pdfPrintJob(path, documento);
    }
    static QString percorso() { return qEnvironmentVariable("YRMA_DRIVE") + QStringLiteral("/report.pdf"); }
};

struct Report {
    TipoReport tipo;
    std::vector<programming::RigaStampa> (*lista)();
    void (Form18::*stampa)();
};
const Report kReport[] = {
    {TipoReport::PerComando, programming::LISTA_PER_STAMPA_comandi, &Form18::STAMPA_1},
    {TipoReport::PerUtilizzatore, programming::LISTA_PER_STAMPA_utilizzatore, &Form18::STAMPA_2},
    {TipoReport::Moduli, programming::LISTA_PER_STAMPA_MODULI, &Form18::STAMPA_5},
};

const Report& apri(benchmark::State& state) {
    // Both projects are made before the first is measured, so that each is measured in the same
    // state of the program's memory.
    static const bool fatti = [] {
        for (const int m : {kModuli / 10, kModuli}) benchsupport::progettoAperto(m);
        return true;
    }();
    (void)fatti;
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(1))));
    return kReport[state.range(0)];
}

Form18* finestra() {
    Form18* f = platform::Load<Form18>();
    f->show();
    return f;
}

void BM_ListaPerStampa(benchmark::State& state) {
    const Report& r = apri(state);
    size_t righe = 0;
    for (auto _ : state) righe = r.lista().size();
    if (righe == 0) state.SkipWithError("empty list");
    state.counters["rows"] = static_cast<double>(righe);
}
BENCHMARK(BM_ListaPerStampa)->ArgsProduct({{0, 1, 2}, {kModuli / 10, kModuli}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrimaPagina(benchmark::State& state) {
    const Report& r = apri(state);
    Form18* f = finestra();
    for (auto _ : state) {
        (f->*r.stampa)();
        f->repaint();  // the page drawn, as the installer sees it
    }
    if (f->righe().empty()) state.SkipWithError("empty report");
    state.counters["rows"] = static_cast<double>(f->righe().size());
    state.counters["pages"] = static_cast<double>(programming::INIZI_PAGINE(f->righe(), r.tipo).size());
}
BENCHMARK(BM_PrimaPagina)->ArgsProduct({{0, 1, 2}, {kModuli / 10, kModuli}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StampaTutto(benchmark::State& state) {
    const Report& r = apri(state);
    StampantePdf stampante;
    platform::setPrinterProvider(&stampante);
    Form18* f = finestra();
    (f->*r.stampa)();
    const auto pagine = static_cast<double>(programming::INIZI_PAGINE(f->righe(), r.tipo).size());
    const int messaggi = benchsupport::dialogs().shown;
    QElapsedTimer tempo;
    tempo.start();
    for (auto _ : state) {
        QFile::remove(StampantePdf::percorso());
        f->Command3_Click();
    }
    const double secondi = static_cast<double>(tempo.nsecsElapsed()) / 1e9;
    platform::setPrinterProvider(nullptr);
    if (benchsupport::dialogs().shown != messaggi || !QFile::exists(StampantePdf::percorso())) state.SkipWithError("not printed");
    state.counters["pages"] = pagine;
    state.counters["s_per_100_pages"] = secondi / static_cast<double>(state.iterations()) * 100.0 / pagine;
    state.counters["pdf_MB"] = static_cast<double>(QFile(StampantePdf::percorso()).size()) / 1e6;
}
BENCHMARK(BM_StampaTutto)->ArgsProduct({{0, 1, 2}, {kModuli / 10, kModuli}})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void chiudi() {
    platform::Unload<Form18>();
    if (auto* frame = platform::Loaded<shell::MDIForm1>()) frame->hide();
    store::CHIUDI_DATABASE();
}

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, chiudi); }
