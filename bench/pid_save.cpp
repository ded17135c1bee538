// Saving a PID function of 8 outputs and 12 activators (6 into each season's flag) into the
// generated project (argument: its modules; 500 is the large one, 10,000 links, 50 a tenth).
// Each iteration saves the same function again, which deletes and rewrites all its rows, as
// the climate window's save icon does. At the end the ratio of the two sizes' times is printed.

#include "bench_program.h"

#include "climate/pid_save.h"
#include "store/project_db.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

std::map<int, double> secondiPerSalvataggio;

// The function on a module of the project, with points and outputs taken from its live modules.
climate::SalvataggioPid funzioneDiProva() {
    climate::SalvataggioPid s;
    // Calculation points take rows on the newer modules only.
    s.funzione = {benchsupport::modulo75(), 35, QStringLiteral("0"), QStringLiteral("Clima prova")};
    auto ingressi = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, codice, numero_filo From nick WHERE tipologia = 'INPUT' AND substr(codice,5,2) NOT LIKE 'FF' Order by ID LIMIT 14"));
    s.lettura = ingressi->Fields(0).toString().toInt();
    ingressi->MoveNext();
    s.impostazione = ingressi->Fields(0).toString().toInt();
    s.estate = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("01")};
    s.inverno = {QStringLiteral("128"), QStringLiteral("11"), QStringLiteral("08")};
    for (int a = 1; a <= 12 && !ingressi->Eof(); ++a) {
        ingressi->MoveNext();
        if (ingressi->Eof()) break;
        links::ListaTesti& lista = a <= 6 ? s.attivatoriEstate : s.attivatoriInverno;
        const int k = a <= 6 ? a : a - 6;
        const QString flag = a <= 6 ? QStringLiteral("23") : QStringLiteral("24");
        lista.set(k, 3, s.funzione.codice + QLatin1Char('/') + flag);
        lista.set(k, 4, flag);
        lista.set(k, 5, QStringLiteral("1"));
        lista.set(k, 6, QStringLiteral("0"));
        lista.set(k, 7, QStringLiteral("000000001"));
        lista.set(k, 8, QStringLiteral("00000000"));
        lista.set(k, 22, ingressi->Fields(1).toString() + QLatin1Char('/') + ingressi->Fields(2).toString());
        lista.set(k, 23, QStringLiteral("P"));
        lista.set(0, 0, QString::number(k));
    }
    auto uscite = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select codice, CAST(campo AS INTEGER) - 8, nick From nick WHERE tipologia = 'RELE' AND substr(codice,5,2) = '11' AND CAST(campo AS INTEGER) BETWEEN 9 AND 16 Order by ID LIMIT 8"));
    for (int u = 1; !uscite->Eof(); ++u, uscite->MoveNext()) {
        s.uscite.set(u, 2, uscite->Fields(2));
        s.uscite.set(u, 3, uscite->Fields(0).toString() + QLatin1Char('/') + uscite->Fields(1).toString());
        s.uscite.set(u, 4, uscite->Fields(1));
        s.uscite.set(u, 5, QString::number(120 + 10 * u));
        s.uscite.set(u, 6, QString::number(100 + 10 * u));
        s.uscite.set(u, 7, QStringLiteral("000000001"));
        s.uscite.set(u, 8, QStringLiteral("00000000"));
        for (int c = 10; c <= 15; ++c) s.uscite.set(u, c, QStringLiteral("0"));
        s.uscite.set(u, 17, QStringLiteral("000"));
        s.uscite.set(u, 21, QStringLiteral("251"));
        s.uscite.set(0, 0, QString::number(u));
    }
    return s;
}

void BM_SavePidFunction(benchmark::State& state) {
    const int moduli = static_cast<int>(state.range(0));
    const auto& g = benchsupport::progettoAperto(moduli);
    const climate::SalvataggioPid s = funzioneDiProva();
    double secondi = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const climate::RisultatoPid r = climate::SALVA_FUNZIONE_PID(s);
        secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.esito != climate::EsitoPid::Salvato) {
            state.SkipWithError(qPrintable(r.messaggio));
            return;
        }
    }
    secondiPerSalvataggio[moduli] = secondi / static_cast<double>(state.iterations());
    benchsupport::contaDimensione(state, g);
    state.counters["outputs"] = s.uscite(0, 0).toInt();
    state.counters["activators"] = s.attivatoriEstate(0, 0).toInt() + s.attivatoriInverno(0, 0).toInt();
}
BENCHMARK(BM_SavePidFunction)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] {
        store::CHIUDI_DATABASE();
        if (secondiPerSalvataggio.count(500) && secondiPerSalvataggio.count(50) && secondiPerSalvataggio[50] > 0)
            std::printf("save into 500 modules / save into 50 modules: %.2f\n",
                        secondiPerSalvataggio[500] / secondiPerSalvataggio[50]);
    });
}
