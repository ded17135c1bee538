// The link store on a project of 10,000 links: looking a pair of points up, reading one link into
// the record, and adding one link with its strings and marks. Targets: under 1 ms for the search
// and the read, under 5 ms for the add.

#include "bench_program.h"
#include "large_project.h"

#include "links/link_record.h"
#include "links/link_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kModules = 500;
constexpr int kLinks = 10000;

QString moduleCode(int m) { return QStringLiteral("%1").arg(0x5100 + m, 4, 16, QLatin1Char('0')).toUpper() + "11"; }

// Link l goes from input (l % 8) + 1 of one module to output (l / 500) % 16 + 1 of another, so
// every pair is distinct and each module receives about 20 links.
void linkPoints(int l, QString& rx, QString& tx, int& out, int& in) {
    out = (l / kModules) % 16 + 1;
    in = (l / (kModules * 16)) % 8 + 1;
    rx = moduleCode(1 + l % kModules) + "/" + QString::number(out);
    tx = moduleCode(1 + (l * 7 + 3) % kModules) + "/" + QString::number(in);
}

void makeProject() {
    static bool made = false;
    if (made) return;
    made = true;
    benchsupport::creaProgettoGrande(QStringLiteral("Collegamenti"), kModules, 0, 0);
    store::APRI_DATABASE(QString());
    store::DB_PROGETTO.Transaction([] {
        for (int l = 0; l < kLinks; ++l) {
            QString rx, tx;
            int out = 0, in = 0;
            linkPoints(l, rx, tx, out, in);
            store::DB_PROGETTO.Execute(
                QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, "
                               "modo_, on_, off_, tempo_on1, tempo_on2, Solo_se, settimana, PROG1, PROG2) VALUES "
                               "(?, '', ?, ?, ?, ?, 'P', '100000001', '251', '9', '0', '10', ?, '00000000', ?, '')"),
                {l + 1, rx, QString::number(out), tx, QString::number(in), QString(24, QLatin1Char('0')),
                 QStringLiteral("00A10230012000000008000FB0900000000")});
        }
    });
}

void setPair(int l) {
    QString rx, tx;
    int out = 0, in = 0;
    linkPoints(l, rx, tx, out, in);
    links::LINK_IDENTIFICATIVO_RX = rx;
    links::LINK_IDENTIFICATIVO_TX = tx;
}

void BM_CercaLinkE(benchmark::State& state) {
    makeProject();
    int l = 0;
    for (auto _ : state) {
        setPair((l++ * 37) % kLinks);
        links::CERCA_LINK_E();
        if (links::ESITO_CERCA_LINK != QLatin1String("ESISTE_GIA")) state.SkipWithError("link not found");
    }
}
BENCHMARK(BM_CercaLinkE)->Unit(benchmark::kMicrosecond);

void BM_LeggiAssociazione(benchmark::State& state) {
    makeProject();
    int l = 0;
    for (auto _ : state) {
        setPair((l++ * 53) % kLinks);
        links::LEGGI_ASSOCIAZIONE();
        if (links::ESITO_LEGGI_LINK != QLatin1String("ESISTE_GIA")) state.SkipWithError("link not read");
    }
}
BENCHMARK(BM_LeggiAssociazione)->Unit(benchmark::kMicrosecond);

void BM_AggiungiLink(benchmark::State& state) {
    makeProject();
    int n = 0;
    for (auto _ : state) {
        links::azzera_per_link();
        const int m = 1 + (n * 13) % kModules;
        links::LINK_IDENTIFICATIVO_RX = moduleCode(m) + "/20";
        links::LINK_OUT_RX = QStringLiteral("20");
        links::LINK_IDENTIFICATIVO_TX = QStringLiteral("FFFEFF/") + QString::number(1 + n % 255);
        links::LINK_IN_TX = QString::number(1 + n % 255);
        links::LINK_MODO = QStringLiteral("100000001");
        links::LINK_ON = QStringLiteral("251");
        ++n;
        QString w = QStringLiteral("0"), o = QStringLiteral("0");
        links::AGGIUNGI_LINK(w, o);
    }
}
BENCHMARK(BM_AggiungiLink)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
