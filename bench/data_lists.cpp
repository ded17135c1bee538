// The climate and cloning windows' lists on a large project (500 modules of 16 points, 10,000
// links) and on one a tenth of that size: the output list, the PID list, and the links among a
// template set of 20 modules. Target: under 20 ms each on the large project, and a large/tenth
// ratio under 12.
//
// The project generator gives every point the input kind and no usable link identifiers, so this
// program adds what these lists read: output kinds on points 9 to 16, calculation points 35 to 42
// on every fifth module, and links between real points.

#include "bench_program.h"
#include "large_project.h"

#include "links/climate_lists.h"
#include "links/clone_lists.h"
#include "store/startup_state.h"

#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kLinksPerModule = 20;
constexpr int kTemplates = 20;

QString moduleCode(int m) { return QStringLiteral("%1").arg(0x5100 + m, 4, 16, QLatin1Char('0')).toUpper() + "0A"; }

struct Progetto {
    QString nome;
    QString cartella;
};

void completa(int modules) {
    platform::Database& db = store::DB_PROGETTO;
    db.Transaction([&] {
        // Points 9 to 16 are outputs of eight kinds, half of them kinds the climate window drives.
        db.Execute(QStringLiteral(
            "UPDATE nick SET tipologia = CASE (n_ins + campo) % 8 WHEN 0 THEN 'RELE' WHEN 1 THEN 'RELEV' WHEN 2 THEN 'RELEFn' "
            "WHEN 3 THEN 'DIMMER' WHEN 4 THEN 'RELEF' WHEN 5 THEN 'DIMMER_N' WHEN 6 THEN 'B_LUCE' ELSE 'SPIA' END "
            "WHERE 0 + campo BETWEEN 9 AND 16"));
        int id = modules * 16;
        for (int m = 5; m <= modules; m += 5)
            for (int p = 35; p <= 42; ++p)
                db.Execute(QStringLiteral("INSERT INTO nick (ID, n_ins, codice, campo, numero_filo, tipologia, nick) "
                                          "VALUES (?, ?, ?, ?, ?, 'CALCOLO_PID', ?)"),
                           {++id, m, moduleCode(m), QString::number(p), QString::number(p), QStringLiteral("PID %1.%2").arg(m).arg(p)});
        // Link l: input (l % 8) + 1 of one module drives output (l / modules) % 8 + 1 of another.
        const int links = modules * kLinksPerModule;
        for (int l = 0; l < links; ++l) {
            const int out = (l / modules) % 8 + 1, in = l % 8 + 1;
            db.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, "
                                      "modo_, on_, off_, tempo_on1, tempo_on2, PROG1, PROG2) VALUES "
                                      "(?, '', ?, ?, ?, ?, 'P', '100000001', '251', '9', '0', '10', ?, '')"),
                       {l + 1, moduleCode(1 + l % modules) + "/" + QString::number(out), QString::number(out),
                        moduleCode(1 + (l * 7 + 3) % modules) + "/" + QString::number(in), QString::number(in),
                        QStringLiteral("00A10230012000000008000FB0900000000")});
        }
    });
}

// Opens the project of that many modules, making it the first time.
void apri(int modules) {
    static std::map<int, Progetto> fatti;
    static int aperto = 0;
    if (aperto == modules) return;
    auto it = fatti.find(modules);
    if (it == fatti.end()) {
        benchsupport::creaProgettoGrande(QStringLiteral("Liste%1").arg(modules), modules, 0, 0);
        it = fatti.emplace(modules, Progetto{store::NOME_PROGETTO, store::CARTELLA_PROGETTO}).first;
        store::APRI_DATABASE(QString());
        completa(modules);
    } else {
        store::NOME_PROGETTO = it->second.nome;
        store::CARTELLA_PROGETTO = it->second.cartella;
        store::APRI_DATABASE(QString());
    }
    aperto = modules;
}

void BM_CaricaListaOut(benchmark::State& state) {
    apri(static_cast<int>(state.range(0)));
    for (auto _ : state) links::CARICA_LISTA_OUT();
    if (links::LISTA_OUT(0, 0).toInt() == 0) state.SkipWithError("no outputs listed");
    state.counters["outputs"] = links::LISTA_OUT(0, 0).toInt();
}
BENCHMARK(BM_CaricaListaOut)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CaricaListaPid(benchmark::State& state) {
    apri(static_cast<int>(state.range(0)));
    size_t items = 0;
    for (auto _ : state) items = links::CARICA_LISTA_PID().size();
    if (links::LISTA_PID(0, 0).isEmpty()) state.SkipWithError("no PID listed");
    state.counters["pids"] = static_cast<double>(items);
}
BENCHMARK(BM_CaricaListaPid)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CercaAss(benchmark::State& state) {
    const int modules = static_cast<int>(state.range(0));
    apri(modules);
    QString codici;
    for (int m = 1; m <= kTemplates; ++m) codici += moduleCode(m * modules / kTemplates);
    for (auto _ : state) links::CERCA_ASS(codici);
    if (links::LINK_TRA_MODELLI(0, 0).toInt() == 0) state.SkipWithError("no link among the templates");
    state.counters["links"] = links::LINK_TRA_MODELLI(0, 0).toInt();
}
BENCHMARK(BM_CercaAss)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
