// Cloning a zone on the generated projects (the large one of 500 modules and a tenth of it): 20
// modules of one type marked as templates of one base, "Esegui" writing their clones and every
// link that touches them into a zone as one change, and the delete of that zone's clones.
// Targets: "Esegui" under 3 s on the large project and at most twice the same run on the tenth;
// the delete under 1 s.

#include "bench_program.h"

#include "buslink/frame.h"
#include "climate/clona_piano.h"
#include "links/clone_lists.h"
#include "links/zones.h"
#include "store/project_db.h"

#include <QMap>
#include <benchmark/benchmark.h>

namespace {

constexpr int kModelli = 20;

struct Preparato {
    std::vector<climate::ModelloClone> modelli;
    climate::ZonaClone zona;
    int link = 0;
};

// The project of the size with 20 templates marked once: the modules of its most common type
// (any modules when no type has 20), a free number each for its clone, and its first zone.
const Preparato& prepara(benchmark::State& state) {
    static QMap<int, Preparato> fatti;
    const int moduli = static_cast<int>(state.range(0));
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(moduli));
    if (fatti.contains(moduli)) return fatti[moduli];
    Preparato& p = fatti[moduli];
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral(
        "SELECT substr(Codice,5,2) AS t, count(*) AS n FROM attive WHERE substr(Codice,5,2) NOT IN ('FF','28') GROUP BY t ORDER BY n DESC"));
    const bool unTipo = !rs->Eof() && rs->Fields(QStringLiteral("n")).toString().toInt() >= kModelli;
    const QString tipo = unTipo ? rs->Fields(QStringLiteral("t")).toString() : QString();
    auto scelti = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("SELECT Codice, nome FROM attive WHERE (? = '' OR substr(Codice,5,2) = ?) AND substr(Codice,5,2) NOT IN ('FF','28') "
                       "AND Codice IN (SELECT codice FROM nick) ORDER BY Codice LIMIT ?"),
        {tipo, tipo, kModelli});
    int k = 0;
    for (; !scelti->Eof(); scelti->MoveNext(), ++k) {
        const QString codice = scelti->Fields(QStringLiteral("Codice"));
        store::DB_PROGETTO.Execute(QStringLiteral("UPDATE attive SET MODO5 = 'Banco' WHERE Codice = ?"), {codice});
        const QString nuovo = QStringLiteral("%1").arg(0x7A00 + k, 4, 16, QLatin1Char('0')).toUpper() + codice.mid(4, 2);
        p.modelli.push_back({codice, scelti->Fields(QStringLiteral("nome")), nuovo + buslink::CODICE_CONTROLLO_SERIALE(nuovo)});
    }
    links::CARICA_ARRAY_ZONE();
    p.zona = {links::ZONE_ARRAY(1, 0), links::ZONE_ARRAY(1, 1) + QLatin1Char(' ') + links::ZONE_ARRAY(1, 2)};
    QString codici;
    for (const auto& m : p.modelli) codici += m.codice;
    links::CERCA_ASS(codici);
    p.link = links::LINK_TRA_MODELLI(0, 0).toInt();
    return p;
}

void conta(benchmark::State& state, const Preparato& p) {
    state.counters["templates"] = static_cast<double>(p.modelli.size());
    state.counters["template_links"] = p.link;
}

void BM_EseguiClone(benchmark::State& state) {
    const Preparato& p = prepara(state);
    conta(state, p);
    for (auto _ : state) {
        if (!climate::CLONA_ZONA(p.modelli, p.zona, false)) state.SkipWithError("the clone was not made");
        state.PauseTiming();
        if (!climate::CANCELLA_ZONA_CLONATA(p.zona.id)) state.SkipWithError("the clones were not deleted");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EseguiClone)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CancellaZonaClonata(benchmark::State& state) {
    const Preparato& p = prepara(state);
    conta(state, p);
    for (auto _ : state) {
        state.PauseTiming();
        if (!climate::CLONA_ZONA(p.modelli, p.zona, false)) state.SkipWithError("the clone was not made");
        state.ResumeTiming();
        if (!climate::CANCELLA_ZONA_CLONATA(p.zona.id)) state.SkipWithError("the clones were not deleted");
    }
}
BENCHMARK(BM_CancellaZonaClonata)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
