// The link store on the generated project (argument: its number of modules; 500 is the large
// project with 10,000 links, 50 the one a tenth of its size): looking a pair of points up,
// reading one link into the record, and adding one link with its strings and marks. Targets:
// under 1 ms for the search and the read, under 5 ms for the add.

#include "bench_program.h"

#include "links/link_record.h"
#include "links/link_store.h"
#include "store/project_db.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// The stored pairs (receiving point, commanding point), in link order.
std::vector<std::pair<QString, QString>> coppie() {
    std::vector<std::pair<QString, QString>> out;
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT identificativoRX, identificativoTX FROM associazioni ORDER BY ID"));
    for (; !rs->Eof(); rs->MoveNext())
        out.emplace_back(rs->Fields(QStringLiteral("identificativoRX")), rs->Fields(QStringLiteral("identificativoTX")));
    return out;
}

void BM_CercaLinkE(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    const auto pairs = coppie();
    size_t l = 0;
    for (auto _ : state) {
        const auto& [rx, tx] = pairs[(l++ * 37) % pairs.size()];
        links::LINK_IDENTIFICATIVO_RX = rx;
        links::LINK_IDENTIFICATIVO_TX = tx;
        links::CERCA_LINK_E();
        if (links::ESITO_CERCA_LINK == QLatin1String("NUOVO")) state.SkipWithError("link not found");
    }
}
BENCHMARK(BM_CercaLinkE)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_LeggiAssociazione(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    const auto pairs = coppie();
    size_t l = 0;
    for (auto _ : state) {
        const auto& [rx, tx] = pairs[(l++ * 53) % pairs.size()];
        links::LINK_IDENTIFICATIVO_RX = rx;
        links::LINK_IDENTIFICATIVO_TX = tx;
        links::LEGGI_ASSOCIAZIONE();
        if (links::ESITO_LEGGI_LINK != QLatin1String("ESISTE_GIA")) state.SkipWithError("link not read");
    }
}
BENCHMARK(BM_LeggiAssociazione)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

// A new link from a gateway channel to a receiving point of the project, as the link editor
// adds it (the receiving module and its links are marked).
void BM_AggiungiLink(benchmark::State& state) {
    benchsupport::contaDimensione(state, benchsupport::progettoAperto(static_cast<int>(state.range(0))));
    const auto pairs = coppie();
    int n = 0;
    for (auto _ : state) {
        const QString rx = pairs[static_cast<size_t>(n * 13) % pairs.size()].first;
        links::azzera_per_link();
        links::LINK_IDENTIFICATIVO_RX = rx;
        links::LINK_OUT_RX = rx.mid(7);
        const QString canale = QString::number(1 + n % 100);
        links::LINK_IDENTIFICATIVO_TX = QStringLiteral("FFFEFF/") + canale;
        links::LINK_IN_TX = canale;
        links::LINK_OPZIONE = QStringLiteral("C");
        links::LINK_MODO = QStringLiteral("000000001");
        links::LINK_ON = QStringLiteral("251");
        ++n;
        QString w = QStringLiteral("0"), o = QStringLiteral("0");
        try {
            links::AGGIUNGI_LINK(w, o);
        } catch (const links::LinkRefused& e) {
            state.SkipWithError(qPrintable(e.text()));
            break;
        }
    }
}
BENCHMARK(BM_AggiungiLink)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { store::CHIUDI_DATABASE(); }); }
