// The upload of an infrared emitter's codes against the simulated bus on a pseudo-terminal that
// answers each frame at once, holding its "OK" back by the wire time of the frame and the answer
// at 19200 baud: 100 codes of 20 element fields (24 data frames each, two slots). The upload's
// pace is set by its fixed waits and the module's answers; what the tool adds is measured from
// the peer's records of the same run:
// - floor: the 10 s pause after the entry frame, 30 ms after each code's separator, and the wire
//   time of every frame and every "OK"; total / floor should stay at most 1.05;
// - each wait for "OK" ends within 2 ms of the answer's last character: from each "OK" written
//   to the next frame the peer receives (median, 99th percentile, largest, how many above 2 ms).

#include "bench_program.h"

#include "buslink/bus_port.h"
#include "infrared/ir_upload.h"
#include "platform/form.h"
#include "platform/waits.h"
#include "simbus/bus_peer.h"
#include "shell/mdiform1.h"
#include "store/texts.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kCodici = 100;
const QString kEmettitore = QStringLiteral("5A3C07");

void scriviCodici() {
    store::DB_PROGETTO.Transaction([] {
        store::DB_PROGETTO.Execute(QStringLiteral("DELETE FROM MESSAGGI_IR WHERE CODICE = ?"), {kEmettitore});
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("SELECT max(ID) AS m FROM MESSAGGI_IR"));
        qint64 id = rs->Fields(QStringLiteral("m")).toString().toLongLong();
        for (int k = 0; k < kCodici; ++k) {
            QString sql = QStringLiteral("INSERT INTO MESSAGGI_IR (ID, CODICE, NAME1, FILTRO");
            QString segni = QStringLiteral("?, ?, ?, ?");
            platform::Bindings v = {++id, kEmettitore, QStringLiteral("Codice %1").arg(k), QString::number(k / 10 + 1)};
            for (int s = 1; s <= 24; ++s) {
                sql += QStringLiteral(", SEQ%1").arg(s);
                segni += QStringLiteral(", ?");
                v.push_back(s <= 4 ? QStringLiteral("0000375400170045") : QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')) +
                                                                          QStringLiteral("8081929A8081929A8081929A808192"));
            }
            store::DB_PROGETTO.Execute(sql + QStringLiteral(") VALUES (") + segni + QLatin1Char(')'), v);
        }
    });
}

double percentile(std::vector<qint64> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))]);
}

void BM_EmitterUpload(benchmark::State& state) {
    testsupport::PseudoTerminal pty;
    if (!pty.valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    testsupport::BusPeer peer(pty);
    peer.setWireTime(true);
    peer.stampOnArrival();
    testsupport::mapComPorts(5, pty.slavePath());
    store::ITALIANO();
    const benchsupport::ProgettoGenerato& g = benchsupport::progettoAperto(static_cast<int>(state.range(0)));
    platform::Load<shell::MDIForm1>();
    platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
    linea.setCommPort(5);
    if (!linea.setPortOpen(true)) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    scriviCodici();

    double totale = 0, pavimento = 0, mediana = 0, p99 = 0, massimo = 0, oltre = 0, senzaRisposta = 0;
    for (auto _ : state) {
        peer.clearFrames();
        QElapsedTimer t;
        t.start();
        const infrared::EsitoProgrammaIr esito = infrared::PROGRAMMA_IR(kEmettitore);
        const double secondi = static_cast<double>(t.nsecsElapsed()) / 1e9;
        platform::waitMs(20);
        const auto& frame = peer.frames();
        const auto& ok = peer.okWrittenUs();
        if (!esito.programmato() || frame.size() != 1 + kCodici * 25 || ok.size() != 1 + kCodici * 24) {
            std::fprintf(stderr, "%s; frames %lld, OKs %lld\n", qPrintable(esito.motivo()), static_cast<long long>(frame.size()),
                         static_cast<long long>(ok.size()));
            state.SkipWithError("the upload did not go through whole");
            break;
        }
        qint64 filo = 0;
        for (const auto& f : frame) filo += testsupport::BusPeer::wireTimeUs(static_cast<int>(f.text.size()) + 3);
        filo += static_cast<qint64>(ok.size()) * testsupport::BusPeer::wireTimeUs(2);
        const double minimo = infrared::PAUSA_INGRESSO_IR() / 1e3 + kCodici * 0.030 + static_cast<double>(filo) / 1e6;
        // Each data frame's "OK" (the first one answers the entry frame) against the next frame.
        std::vector<qint64> ritardi;
        int d = 0;
        for (qsizetype i = 0; i < frame.size(); ++i) {
            if (frame[i].kind != u'H') continue;
            ++d;
            if (i + 1 < frame.size()) ritardi.push_back(frame[i + 1].atUs - ok[d]);
        }
        state.SetIterationTime(secondi);
        totale += secondi;
        pavimento += minimo;
        mediana += percentile(ritardi, 0.5);
        p99 += percentile(ritardi, 0.99);
        massimo += static_cast<double>(*std::max_element(ritardi.begin(), ritardi.end()));
        oltre += static_cast<double>(std::count_if(ritardi.begin(), ritardi.end(), [](qint64 r) { return r > 2000; }));
        senzaRisposta += esito.frameSenzaRisposta;
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && totale > 0) {
        state.counters["total_s"] = totale / n;
        state.counters["floor_s"] = pavimento / n;
        state.counters["total_over_floor"] = totale / pavimento;
        state.counters["ok_to_next_median_us"] = mediana / n;
        state.counters["ok_to_next_p99_us"] = p99 / n;
        state.counters["ok_to_next_max_us"] = massimo / n;
        state.counters["waits_over_2ms"] = oltre / n;
        state.counters["unanswered"] = senzaRisposta / n;
        state.counters["codes"] = kCodici;
    }
    benchsupport::contaDimensione(state, g);
    linea.setPortOpen(false);
    testsupport::unmapComPorts();
}
BENCHMARK(BM_EmitterUpload)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<shell::MDIForm1>(); }); }
