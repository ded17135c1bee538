// Infrared learning: the head's stream through the reader, the classing and encoding of a
// 1000-entry capture with its progress labels, the graph of 1000 entries, the decoding of a
// model's 1000 stored codes, and the library's queries on 3,000 and 30,000 rows.

#include "bench_program.h"

#include "infrared/form_sniffa.h"
#include "infrared/ir_decoder.h"
#include "infrared/ir_graph.h"
#include "infrared/ir_library.h"
#include "platform/paths.h"
#include "simbus/ir_devices.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include <map>

namespace {

// A capture that fills the list: 500 pulses over four mark and seven gap lengths in pairs one
// cycle apart, so every candidate of the classing runs (11 passes over the 1000 positions).
QByteArray flussoPieno() {
    const int marche[5] = {21, 22, 60, 61, 100};
    const int pause[7] = {21, 64, 170, 300, 600, 900, 1500};
    std::vector<QPair<int, int>> p;
    for (int i = 0; i < 500; ++i) p.push_back({marche[i % 5], pause[i % 7] + (i / 7) % 2});
    return testsupport::FLUSSO_TESTINA(210, p);
}

infrared::Form_sniffa* finestra() {
    static infrared::Form_sniffa* w = [] {
        QDir().mkpath(platform::datiDir());
        if (!QFile::exists(infrared::FILE_LIBRERIA())) testsupport::creaLibreriaIr(infrared::FILE_LIBRERIA(), {});
        auto* f = platform::Load<infrared::Form_sniffa>();
        f->show();
        return f;
    }();
    return w;
}

void catturaNellaFinestra(infrared::Form_sniffa* w, const QByteArray& flusso) {
    w->apprendimento().arma();
    for (char c : flusso) w->MSComm2_OnComm(quint8(c));
}

} // namespace

// The reader alone, a byte at a time; the head sends 11,520 bytes a second.
static void BM_LetturaFlusso(benchmark::State& state) {
    QByteArray flusso;
    while (flusso.size() < 1 << 20) flusso += flussoPieno();
    infrared::ApprendimentoIr a;
    for (auto _ : state) {
        a.arma();
        for (char c : flusso) a.ricevi(quint8(c));
        benchmark::DoNotOptimize(a.NUMERO_VOCI_IR);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * flusso.size());
}
BENCHMARK(BM_LetturaFlusso)->Unit(benchmark::kMillisecond);

// The same through the window's handler of the head's bytes, which restarts its timer each time.
static void BM_LetturaFlussoNellaFinestra(benchmark::State& state) {
    const QByteArray flusso = flussoPieno();
    auto* w = finestra();
    for (auto _ : state) catturaNellaFinestra(w, flusso);
    w->apprendimento().disarma();
    state.SetBytesProcessed(int64_t(state.iterations()) * flusso.size());
}
BENCHMARK(BM_LetturaFlussoNellaFinestra)->Unit(benchmark::kMillisecond);

// The end of a 1000-entry capture in the window: lists, read graph, classing with its progress
// labels, encoding, averaged graph; against the classing and encoding alone, without progress.
static void BM_FineCattura1000(benchmark::State& state) {
    const QByteArray flusso = flussoPieno();
    auto* w = finestra();
    double finestraMs = 0, nudoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        catturaNellaFinestra(w, flusso);
        infrared::ApprendimentoIr nudo;
        nudo.arma();
        for (char c : flusso) nudo.ricevi(quint8(c));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        w->Timer1_Timer();
        finestraMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        nudo.fineCattura();
        nudoMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["window_ms"] = finestraMs / n;
    state.counters["core_ms"] = nudoMs / n;
    state.counters["ratio"] = finestraMs / nudoMs;
    state.counters["entries"] = w->apprendimento().NUMERO_VOCI_IR;
    state.counters["final_progress"] = w->control<QLabel>(QStringLiteral("Label14"))->text().toDouble();
}
BENCHMARK(BM_FineCattura1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The read graph of 1000 entries drawn again and painted.
static void BM_Grafico1000(benchmark::State& state) {
    auto* w = finestra();
    catturaNellaFinestra(w, flussoPieno());
    w->Timer1_Timer();
    for (auto _ : state) {
        w->grafici()->svuota(QStringLiteral("Shape1"));
        w->GRAFICO();
        benchmark::DoNotOptimize(w->grafici()->grab());  // painted whole, offscreen
    }
    state.counters["bars"] = double(w->grafici()->barre(QStringLiteral("Shape1")).size());
}
BENCHMARK(BM_Grafico1000)->Unit(benchmark::kMillisecond);

namespace {

// A library of `righe` rows: 10 codes to a model, 20 models to a brand; the model "M7" of the
// brand "B3" holds `codiciModello` more.
QString libreria(int righe, int codiciModello = 0) {
    static std::map<std::pair<int, int>, QString> fatte;
    const auto chiave = std::make_pair(righe, codiciModello);
    if (auto it = fatte.find(chiave); it != fatte.end()) return it->second;
    infrared::ApprendimentoIr a;
    a.arma();
    for (char c : flussoPieno().left(600)) a.ricevi(quint8(c));
    a.fineCattura();
    const auto codice = a.codice();
    const QList<QString> seq(codice.begin(), codice.end());
    std::vector<testsupport::RigaLibreriaIr> r;
    const QString funzioni[5] = {QStringLiteral("Imposta t° risca"), QStringLiteral("Imposta t° raffr"), QStringLiteral("Selezione"),
                                 QStringLiteral("Canali"), QStringLiteral("Regolazione")};
    for (int i = 0; i < righe; ++i) {
        const int modello = i / 10;
        r.push_back({i + 1, QStringLiteral("B%1").arg(modello / 20), QStringLiteral("M%1").arg(modello % 20), QStringLiteral("4"),
                     funzioni[i % 5], QString::number(i % 10 + 1), QStringLiteral("N%1").arg(i % 7), seq});
    }
    for (int i = 0; i < codiciModello; ++i)
        r.push_back({righe + i + 1, QStringLiteral("B3"), QStringLiteral("M7"), QStringLiteral("1"), funzioni[0],
                     QString::number(5 + i % 31), QString(), seq});
    QDir().mkpath(platform::datiDir());
    const QString file = platform::datiDir() + QStringLiteral("/libreria_%1_%2.DB").arg(righe).arg(codiciModello);
    QFile::remove(file);
    testsupport::creaLibreriaIr(file, r);
    return fatte[chiave] = file;
}

} // namespace

// The model's 1000 stored codes read and decoded into timing lists, as TEST does.
static void BM_DecodificaModello1000(benchmark::State& state) {
    infrared::LibreriaIr lib;
    lib.apri(libreria(3000, 1000));
    size_t n = 0;
    for (auto _ : state) {
        QStringList tempi;
        for (const auto& r : lib.codiciModello(QStringLiteral("B3"), QStringLiteral("M7"))) tempi << infrared::TEMPI_CODICE(r.codice);
        n = size_t(tempi.size());
        benchmark::DoNotOptimize(tempi);
    }
    state.counters["codes"] = double(n);
}
BENCHMARK(BM_DecodificaModello1000)->Unit(benchmark::kMillisecond);

// The brand, model, function and code queries on libraries of 3,000 and 30,000 rows; the larger
// run gives each one's ratio to the smaller.
static void BM_InterrogazioniLibreria(benchmark::State& state) {
    static std::map<std::string, double> piccola;
    const int righe = int(state.range(0));
    infrared::LibreriaIr lib;
    lib.apri(libreria(righe));
    const QString marca = QStringLiteral("B3"), modello = QStringLiteral("M7"), attivita = QStringLiteral("Selezione");
    std::map<std::string, double> ms;
    auto misura = [&](const char* nome, auto&& f) {
        QElapsedTimer t;
        t.start();
        f();
        ms[nome] += double(t.nsecsElapsed()) / 1e6;
    };
    // Once before timing: the library read from disk into the connection's cache.
    lib.marche();
    lib.righeModello(marca, modello);
    for (auto _ : state) {
        misura("brands_ms", [&] { benchmark::DoNotOptimize(lib.marche()); });
        misura("models_ms", [&] { benchmark::DoNotOptimize(lib.modelli(marca)); });
        misura("functions_ms", [&] { benchmark::DoNotOptimize(infrared::LibreriaIr::funzioni(lib.righeModello(marca, modello))); });
        misura("codes_ms", [&] {
            QString tipo;
            benchmark::DoNotOptimize(lib.CARICA_CODICI_LIBRERIA(marca, modello, attivita, tipo));
        });
    }
    for (auto& [nome, v] : ms) {
        v /= double(state.iterations());
        state.counters[nome] = v;
        if (righe == 3000) piccola[nome] = v;
        else if (piccola.count(nome)) state.counters["ratio_" + nome.substr(0, nome.size() - 3)] = v / piccola[nome];
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_InterrogazioniLibreria)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<infrared::Form_sniffa>(); });
}
