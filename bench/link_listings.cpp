// Link listings on a project of 500 modules of 16 points (points 9 to 16 named outputs) and
// 10,000 links of the common kinds, and on one a tenth of that size (50 modules, 1,000 links):
// the commanders of every named output, as the gateway tables' rebuild asks for them (target:
// under 1 s in all), and the description of what drives one output (target: under 2 ms, not
// growing with the project).

#include "bench_program.h"
#include "large_project.h"

#include "links/link_listings.h"
#include "links/link_record.h"
#include "links/output_commanders.h"
#include "store/project_open.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Progetto {
    QString cartella;
    QString nome;
    QStringList uscite;  // every named output: module code + "/" + output number
};

QString codice(int m) { return QStringLiteral("%1%2").arg(0x5100 + m, 4, 16, QLatin1Char('0')).arg(QStringLiteral("0A")).toUpper(); }

// The kinds of command of an installation, each with the event codes it uses.
struct Tipo {
    const char* opzione;
    int primo, quanti;
};
constexpr Tipo kTipi[] = {{"P", 1, 8}, {"P", 1, 8}, {"P", 1, 8}, {"P", 1, 8}, {"T", 9, 8}, {"E", 17, 8},
                          {"A", 17, 8}, {"ES", 26, 8}, {"EP", 252, 1}, {"a", 1, 8}};

// The generator's modules with their points 9 to 16 as relay outputs numbered 1 to 8, and links
// from inputs and events of one module to the outputs of another.
Progetto crea(int moduli) {
    const int link = moduli * 20;
    const QString nome = QStringLiteral("Elenchi%1").arg(moduli);
    benchsupport::creaProgettoGrande(nome, moduli, 0, 0);
    Progetto p{store::CARTELLA_PROGETTO, nome, {}};
    store::APRI_DATABASE(QString());
    platform::Database& db = store::DB_PROGETTO;
    db.Transaction([&] {
        db.Execute(QStringLiteral("UPDATE nick SET tipologia = 'RELE', Usc = 'R', numero_filo = 0 + campo - 8 WHERE 0 + campo >= 9"));
        for (int l = 0; l < link; ++l) {
            const int rx = 1 + l % moduli, tx = 1 + (l * 7 + 3) % moduli;
            const int uscita = (l / moduli) % 8 + 1;
            const Tipo& t = kTipi[l % std::size(kTipi)];
            const int evento = t.primo + (l / 3) % t.quanti;
            db.Execute(QStringLiteral("INSERT INTO associazioni (ID, PROG, identificativoRX, OUT_RX, identificativoTX, IN_TX, opzione, "
                                      "modo_, on_, off_, tempo_on1, tempo_on2, Solo_se, settimana, PROG1, PROG2) VALUES "
                                      "(?, '', ?, ?, ?, ?, ?, ?, '251', '9', '0', '10', ?, '00000000', '', '')"),
                       {l + 1, codice(rx) + QLatin1Char('/') + QString::number(uscita), QString::number(uscita),
                        codice(tx) + QLatin1Char('/') + QString::number(evento), QString::number(evento), QString::fromLatin1(t.opzione),
                        l % 5 == 0 ? QStringLiteral("000110001") : QStringLiteral("000000001"), QString(24, QLatin1Char('0'))});
        }
    });
    auto rs = db.OpenRecordset(QStringLiteral("Select codice, numero_filo From nick WHERE nick <> '' AND 0 + campo >= 9 Order by ID"));
    for (; !rs->Eof(); rs->MoveNext()) p.uscite << rs->Fields(0).toString() + QLatin1Char('/') + rs->Fields(1).toString();
    return p;
}

constexpr int kModuli = 500;

// The project of `moduli` modules opened as the program opens it. Both projects are made before
// the first is measured, so that each is measured in the same state of the program's memory.
const Progetto& apri(int moduli) {
    static std::map<int, Progetto> fatti;
    static int aperto = 0;
    if (fatti.empty())
        for (const int m : {kModuli / 10, kModuli}) fatti.emplace(m, crea(m));
    const auto it = fatti.find(moduli);
    if (aperto != moduli) {
        store::CARTELLA_PROGETTO = it->second.cartella;
        store::NOME_PROGETTO = it->second.nome;
        store::APRI_DATABASE(QString());
        aperto = moduli;
    }
    return it->second;
}

void BM_ChiLoComandaPerOgniUscita(benchmark::State& state) {
    const Progetto& p = apri(static_cast<int>(state.range(0)));
    qint64 righe = 0;
    for (auto _ : state) {
        righe = 0;
        for (const QString& u : p.uscite) {
            links::LEGGI_CHI_LO_COMANDA(u);
            righe += static_cast<qint64>(links::COMANDATI_COMANDANTI.size()) - 1;
        }
    }
    state.counters["outputs"] = static_cast<double>(p.uscite.size());
    state.counters["rows"] = static_cast<double>(righe);
}
BENCHMARK(BM_ChiLoComandaPerOgniUscita)->Arg(kModuli / 10)->Arg(kModuli)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssociatiAUnaUscita(benchmark::State& state) {
    const Progetto& p = apri(static_cast<int>(state.range(0)));
    qsizetype i = 0;
    qint64 righe = 0;
    for (auto _ : state) {
        links::LINK_IDENTIFICATIVO_RX = p.uscite[(i++ * 37) % p.uscite.size()];
        links::LEGGI_ASSOCIATI_A_UTILIZZATORE(QStringLiteral("form9"));
        righe += links::COMANDANTI_UTILIZZATORE[0][0].toInt();
    }
    state.counters["rows_per_output"] = static_cast<double>(righe) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssociatiAUnaUscita)->Arg(kModuli / 10)->Arg(kModuli)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, store::CHIUDI_DATABASE); }
