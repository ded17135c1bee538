// The conversion of an older project file into a new project, whole (the old file opened, the
// project made, links and modules converted in one transaction), on an old project of 300
// modules (4,800 point rows) and 10,000 old link rows (argument 300), and one a tenth of that
// size (30) in the same run. The old file is a fixture read through the old-file interface, as
// the tests read it. Goal: under 3 s on the large one, and a large/tenth ratio under 12 (no worse
// than linear).

#include "bench_program.h"

#include "platform/paths.h"
#include "project/old_conversion.h"
#include "project/project_files.h"
#include "support/old_file_fixture.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QStringList kColonneLink = {"ID",        "identificativoRX", "numero_uscita", "identificativoTX", "numero_ingresso",
                                  "opzione",   "modo_",            "note",          "on_",              "off_",
                                  "tempo_on1", "tempo_on2",        "tempo_off1",    "tempo_off2",       "dato13",
                                  "and",       "minuto",           "ora",           "giorno",           "settimana",
                                  "nick_ricevente"};
const QStringList kColonneNick = {"ID",       "nick_numerico", "codice",   "campo",    "numero_filo",
                                  "tipologia", "nick",         "note",     "modo",     "connesso",
                                  "riserva",  "riserva2",      "riserva3", "riserva4", "dati_aggiuntivi1"};

// Old module types in the mix of an older installation; 16 point rows each.
const char* const kTipi[] = {"11", "12", "15", "14", "49", "48", "16", "17", "0B", "1A"};

QString codice(int m) { return QStringLiteral("%1").arg(0x51 + m, 4, 16, QLatin1Char('0')).toUpper() + QLatin1String(kTipi[m % 10]); }

// The old file of `moduli` modules and `righeLink` link rows.
QString vecchioProgetto(const QString& path, int moduli, int righeLink) {
    std::vector<QVariantList> nick;
    int id = 1;
    for (int m = 0; m < moduli; ++m) {
        for (int j = 1; j <= 16; ++j) {
            const bool ingresso = j <= 8;
            nick.push_back({QString::number(id++), QString::number(m + 1), codice(m), QString::number(j),
                            QString::number(ingresso ? j : j - 8), ingresso ? QStringLiteral("INPUT") : QStringLiteral("RELE"),
                            QStringLiteral("Punto %1 %2").arg(m).arg(j), j == 1 ? QStringLiteral("Quadro %1").arg(m) : QString(),
                            ingresso ? QStringLiteral("P0000000") + (j == 2 ? QStringLiteral("1000000000000000") : QString())
                                     : QStringLiteral("00000000"),
                            QString(), j == 2 ? QStringLiteral("Gruppo") : QString(), ingresso ? QStringLiteral("012000345") : QString(),
                            j == 1 ? QStringLiteral("XXXXXXXX005100000") : j == 2 ? QStringLiteral("11") + QString(46, QLatin1Char('0')) : QString(),
                            QVariant(), QVariant()});
        }
    }
    std::vector<QVariantList> link;
    for (int k = 0; k < righeLink / 2; ++k) {
        const int rx = k % moduli, tx = (k / 8 + 1 + k % 7) % moduli;
        const QString uscita = QString::number(1 + k % 8);
        link.push_back({QString::number(2 * k + 1), codice(rx) + QLatin1Char('/') + uscita, uscita,
                        codice(tx) + QLatin1Char('/') + QString::number(1 + k % 8), QString::number(1 + k % 8), QStringLiteral("P"),
                        QStringLiteral("00000000%1").arg(1 + k % 4), QString(), QStringLiteral("251"), QStringLiteral("8"),
                        QStringLiteral("0"), QString::number(k % 60), QStringLiteral("0"), QStringLiteral("0"),
                        k % 5 == 0 ? QStringLiteral("005000") : QString(), QStringLiteral("00000000"), QString(), QString(),
                        QString(), QStringLiteral("11100000"), QStringLiteral("Luce %1").arg(k)});
        link.push_back({QString::number(2 * k + 2), QString(), QString(), QString(), QString(), QString(), QStringLiteral("00000001"),
                        QString(), QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("5"),
                        QStringLiteral("10"), QStringLiteral("10"), QString(), QString(), QStringLiteral("/050"), QString(), QString(),
                        QString(), QString()});
    }
    testsupport::writeOldFixture(path, {{QStringLiteral("associazioni"), kColonneLink, link}, {QStringLiteral("nick"), kColonneNick, nick}});
    return path;
}

void BM_ConversioneVecchioFormato(benchmark::State& state) {
    const int moduli = static_cast<int>(state.range(0));
    const int righeLink = moduli * 10000 / 300;
    testsupport::OldFileFixtures fixtures;
    QDir().mkpath(platform::progettiDir());
    const QString cartella = platform::yrmaDir() + QStringLiteral("/Vecchi");
    QDir().mkpath(cartella);
    const QString nome = QStringLiteral("Vecchio %1").arg(moduli);
    const QString old = vecchioProgetto(cartella + QLatin1Char('/') + nome + QStringLiteral(".mdb"), moduli, righeLink);
    const int messaggi = benchsupport::dialogs().shown;
    for (auto _ : state) {
        store::PERCORSO_FILE_SCELTO = old;
        store::NOME_PROGETTO = nome;
        if (!project::CONVERTI_PROGETTO_VECCHIO(nullptr)) state.SkipWithError("the conversion failed");
        state.PauseTiming();
        QDir(platform::progettiDir() + QLatin1Char('/') + nome).removeRecursively();
        QFile::rename(old + QStringLiteral("_OLD"), old);
        state.ResumeTiming();
    }
    // One message per conversion: the closing one.
    if (benchsupport::dialogs().shown - messaggi != static_cast<int>(state.iterations())) state.SkipWithError("a conversion showed a failure");
    state.counters["modules"] = moduli;
    state.counters["point_rows"] = 16 * moduli;
    state.counters["link_rows"] = righeLink;
}
BENCHMARK(BM_ConversioneVecchioFormato)->Arg(300)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
