// "Start Tutto" on a project of 100 modules (numbered from 0051 up) and 2,000 links, plain,
// extended and to dimmers, and on the phase-rich project of 10,000 points and 5,000 links,
// against the simulated bus on a pseudo-terminal that answers each frame at once but holds its
// "OK" back by the wire time of the frame and the answer at 19200 baud. The run's speed is set
// by the waits the modules need; what the tool adds on top of them is measured from the peer's
// records and the run's own waits:
// - floor: per acknowledged frame its wire time and answer, plus every wait the run asks for
//   (each frame's pause, the wait after each display text, the 5 s reset pause, the 500 ms waits
//   between steps, 100 ms per keep-alive, the closing); total / floor should stay at most 1.02;
// - latency: from each "OK" written to the next frame received, less that frame's pause (median
//   under 1 ms, 99th percentile under 5 ms); no gap shorter than its pause;
// - the time the tool spends outside any wait, by step, and its largest stretches (printed);
// - processor time while the run waits: a run against a silent bus, and the reset pause alone.

#include "bench_program.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "generator/large_project.h"
#include "links/module_lists.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/waits.h"
#include "programming/corsa.h"
#include "programming/form4.h"
#include "programming/run_state.h"
#include "project/project_files.h"
#include "shell/mdiform1.h"
#include "simbus/bus_peer.h"
#include "store/project_open.h"
#include "store/texts.h"
#include "support/cpu_time.h"

#include <QElapsedTimer>
#include <cstdio>
#include <map>
#include <algorithm>
#include <tuple>
#include <utility>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The project, the serial interface on a pseudo-terminal and the programming window.
class Banco {
public:
    Banco(const QString& nome, const benchsupport::OpzioniProgetto& o) {
        descrizione_ = benchsupport::creaProgetto(nome, o).descrizione();
        store::NOME_PROGETTO = nome;
        store::CARTELLA_PROGETTO = platform::progettiDir() + QLatin1Char('/') + nome;
        store::APRI_DATABASE(QString());
        store::ITALIANO();
        platform::Load<shell::MDIForm1>();
        peer_ = std::make_unique<testsupport::BusPeer>(pty_);
        testsupport::mapComPorts(5, pty_.slavePath());
        platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
        linea.setCommPort(5);
        ok_ = pty_.valid() && linea.setPortOpen(true);
        buslink::PORTA_BUS = 5;
        finestra_ = platform::Load<programming::Form4>();
    }
    Banco(const QString& nome, int moduli, int linkPerModulo) : Banco(nome, opzioni(moduli, linkPerModulo)) {}
    ~Banco() {
        platform::Unload<programming::Form4>();
        buslink::LINEA_BUS_SERIALE->setPortOpen(false);
        buslink::PORTA_BUS = 0;
        store::CHIUDI_DATABASE();
        testsupport::unmapComPorts();
    }
    bool ok() const { return ok_; }
    testsupport::BusPeer& peer() { return *peer_; }
    programming::Form4& finestra() { return *finestra_; }
    const QString& descrizione() const { return descrizione_; }

private:
    static benchsupport::OpzioniProgetto opzioni(int moduli, int linkPerModulo) {
        benchsupport::OpzioniProgetto o;
        o.moduli = moduli;
        o.linkPerModulo = linkPerModulo;
        return o;
    }
    testsupport::PseudoTerminal pty_;
    std::unique_ptr<testsupport::BusPeer> peer_;
    programming::Form4* finestra_ = nullptr;
    QString descrizione_;
    bool ok_ = false;
};

// The run's real waits, each noted with its length, the phase label and the frame it follows:
// the floor is the sum of what the run asks to wait, and the time between two waits is what
// the tool itself spends between frames.
class AtteseMisurate : public programming::AtteseCorsa {
public:
    struct Attesa {
        bool ok = false;       // a wait for the acknowledgement (else a pause)
        bool risposta = false; // the acknowledgement came
        int ms = 0;
        QString fase;
        QString frame;
        qint64 inizioNs = 0, fineNs = 0;
        qint64 peerInizioUs = 0, peerFineUs = 0;  // the same times on the peer's clock
    };
    AtteseMisurate(programming::VistaCorsa& vista, const testsupport::BusPeer& peer) : vista_(vista), peer_(peer) { orologio_.start(); }
    Risposta attendiOk(int ms, Istante nonPrima) override {
        Attesa a = nota(true, ms);
        const Risposta r = reali_.attendiOk(ms, nonPrima);
        a.risposta = r.ok;
        a.fineNs = orologio_.nsecsElapsed();
        a.peerFineUs = peer_.nowUs();
        attese.push_back(a);
        return r;
    }
    void pausa(int ms) override {
        Attesa a = nota(false, ms);
        reali_.pausa(ms);
        a.fineNs = orologio_.nsecsElapsed();
        attese.push_back(a);
    }
    void pausaCon(int ms, const std::function<void()>& lavoro) override {
        Attesa a = nota(false, ms);
        reali_.pausaCon(ms, lavoro);
        a.fineNs = orologio_.nsecsElapsed();
        attese.push_back(a);
    }
    std::vector<Attesa> attese;

private:
    Attesa nota(bool ok, int ms) {
        Attesa a;
        a.ok = ok;
        a.ms = ms;
        a.fase = vista_.fase().trimmed();
        a.frame = buslink::FRAME_DA_INVIARE.left(24);
        a.inizioNs = orologio_.nsecsElapsed();
        a.peerInizioUs = peer_.nowUs();
        return a;
    }
    programming::VistaCorsa& vista_;
    const testsupport::BusPeer& peer_;
    programming::AtteseReali reali_;
    QElapsedTimer orologio_;
};

// One "Start Tutto": elapsed seconds and processor seconds.
std::pair<double, double> startTutto(Banco& banco) {
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = testsupport::processCpuSeconds();
    banco.finestra().Image1_Click();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9, testsupport::processCpuSeconds() - cpu0};
}

bool broadcast(const testsupport::PeerFrame& f) { return f.address == QLatin1String("0000"); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Every wait for an "OK" that ended without one, with the waits around it and what the peer
// took and answered meanwhile (its clock), so that a frame left unacknowledged can be told from a
// late "OK" or a frame the peer could not read.
void stampaAtteseSenzaRisposta(const std::vector<AtteseMisurate::Attesa>& attese, const testsupport::BusPeer& peer) {
    constexpr qint64 kIntornoUs = 400000;
    for (size_t i = 0; i < attese.size(); ++i) {
        const auto& a = attese[i];
        if (!a.ok || a.risposta) continue;
        std::fprintf(stderr, "no \"OK\" in wait %zu (%s):\n", i, qPrintable(a.fase));
        for (size_t j = i >= 3 ? i - 3 : 0; j < std::min(attese.size(), i + 4); ++j) {
            const auto& b = attese[j];
            std::fprintf(stderr, "  %s %4d ms, %8.3f ms long, peer clock %lld to %lld us, %s%s\n", b.ok ? "ok   " : "pause", b.ms,
                         static_cast<double>(b.fineNs - b.inizioNs) / 1e6, static_cast<long long>(b.peerInizioUs),
                         static_cast<long long>(b.peerFineUs), qPrintable(b.frame), b.ok && !b.risposta ? "  (no answer)" : "");
        }
        const auto vicino = [&](qint64 us) { return us > a.peerInizioUs - kIntornoUs && us < a.peerFineUs + kIntornoUs; };
        for (const auto& f : peer.frames())
            if (vicino(f.atUs)) std::fprintf(stderr, "  peer took at %lld us%s: %s\n", static_cast<long long>(f.atUs), f.checksumOk ? "" : " (bad checksum)", qPrintable(f.text));
        for (const auto& t : peer.texts())
            if (vicino(t.atUs)) std::fprintf(stderr, "  peer took text at %lld us: %s\n", static_cast<long long>(t.atUs), qPrintable(t.text));
        for (qint64 o : peer.okWrittenUs())
            if (vicino(o)) std::fprintf(stderr, "  peer wrote \"OK\" at %lld us\n", static_cast<long long>(o));
    }
}

// One "Start Tutto" against the peer answering at once, each "OK" held back by the wire time.
// Floor: per acknowledged frame the wire time of frame and reply, plus every wait the run asks
// for (each frame's pause, the wait after a display text, keep-alives, the reset pause, the waits
// between steps, the closing); an event frame, which nothing answers, adds no wait. Latency:
// from each "OK" written to the next frame received, less that frame's pause, where nothing
// else lies between them. The largest stretches the tool spent outside any wait are printed
// with their step, so the excess can be located.
void misuraStartTutto(benchmark::State& state, Banco& banco) {
    banco.peer().setWireTime(true);
    AtteseMisurate misure(banco.finestra(), banco.peer());
    banco.finestra().corsa().setAttese(&misure);
    double totale = 0, cpu = 0;
    for (auto _ : state) {
        banco.peer().clearFrames();
        misure.attese.clear();
        std::tie(totale, cpu) = startTutto(banco);
    }
    banco.finestra().corsa().setAttese(nullptr);

    // The acknowledged frames as the peer took them, one for each wait for an "OK".
    std::vector<const testsupport::PeerFrame*> conRisposta;
    for (const auto& f : banco.peer().frames())
        if (!broadcast(f) && f.kind != QLatin1Char('8')) conRisposta.push_back(&f);
    const auto& attese = misure.attese;
    double pavimento = 0;
    size_t k = 0;
    for (const auto& a : attese) {
        if (!a.ok) {
            pavimento += a.ms / 1000.0;
            continue;
        }
        if (a.risposta && k < conRisposta.size())
            pavimento += static_cast<double>(testsupport::BusPeer::wireTimeUs(static_cast<int>(conRisposta[k]->text.size()) + 3 + 2)) / 1e6;
        ++k;
    }
    const bool allineati = k == conRisposta.size();

    // Latency and the shortest gap, for consecutive acknowledged frames with one pause between.
    // Each frame's "OK" is the first written after the peer took it (the peer answers no
    // broadcast, as no module does).
    std::vector<double> latenze;
    double minimo = 1e9;
    const auto& okScritti = banco.peer().okWrittenUs();
    qsizetype ok = 0;
    size_t inviato = 0;  // the wait's frame among the acknowledged
    for (size_t i = 0; allineati && i < attese.size(); ++i) {
        if (!attese[i].ok) continue;
        const size_t frame = inviato++;
        if (!attese[i].risposta || i + 2 >= attese.size() || attese[i + 1].ok || !attese[i + 2].ok) continue;
        if (frame + 1 >= conRisposta.size()) continue;
        while (ok < okScritti.size() && okScritti[ok] < conRisposta[frame]->atUs) ++ok;
        if (ok >= okScritti.size()) break;
        const double gap = static_cast<double>(conRisposta[frame + 1]->atUs - okScritti[ok]) / 1000.0 - attese[i + 1].ms;
        minimo = std::min(minimo, gap);
        latenze.push_back(gap);
    }

    // Where the time beyond the floor went: the tool's own work outside any wait, the waits for
    // "OK" beyond the wire time, the pauses beyond their length.
    double fuori = 0, oltreOk = 0, oltrePausa = 0;
    k = 0;
    for (size_t i = 0; i < attese.size(); ++i) {
        const auto& a = attese[i];
        const double durata = static_cast<double>(a.fineNs - a.inizioNs) / 1e9;
        if (i > 0) fuori += static_cast<double>(a.inizioNs - attese[i - 1].fineNs) / 1e9;
        if (!a.ok) {
            oltrePausa += durata - a.ms / 1000.0;
            continue;
        }
        if (a.risposta && k < conRisposta.size())
            oltreOk += durata - static_cast<double>(testsupport::BusPeer::wireTimeUs(static_cast<int>(conRisposta[k]->text.size()) + 3 + 2)) / 1e6;
        ++k;
    }
    state.counters["outside_waits_s"] = fuori;
    state.counters["ok_beyond_wire_s"] = oltreOk;
    state.counters["pause_beyond_length_s"] = oltrePausa;

    // Time spent outside any wait, by step, and the largest single stretches.
    std::map<QString, double> perFase;
    std::vector<std::pair<double, QString>> tratti;
    for (size_t i = 1; i < attese.size(); ++i) {
        const double ms = static_cast<double>(attese[i].inizioNs - attese[i - 1].fineNs) / 1e6;
        perFase[attese[i].fase] += ms;
        tratti.push_back({ms, attese[i].fase + QStringLiteral(" before ") + attese[i].frame + QStringLiteral(" after ") + attese[i - 1].frame});
    }
    std::sort(tratti.begin(), tratti.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "%s: time outside waits by step (ms):\n", qPrintable(banco.descrizione()));
    for (const auto& [fase, ms] : perFase) std::fprintf(stderr, "  %-32s %9.1f\n", qPrintable(fase.isEmpty() ? QStringLiteral("-") : fase), ms);
    std::fprintf(stderr, "largest stretches outside waits (ms):\n");
    for (size_t i = 0; i < std::min<size_t>(12, tratti.size()); ++i)
        std::fprintf(stderr, "  %8.1f  %s\n", tratti[i].first, qPrintable(tratti[i].second));

    stampaAtteseSenzaRisposta(attese, banco.peer());
    const QString senzaRisposta = banco.finestra().testoSenzaRisposta().trimmed();
    if (!senzaRisposta.isEmpty()) std::fprintf(stderr, "not acknowledged or not sendable:\n%s\n", qPrintable(senzaRisposta));
    int frames = 0;
    for (const auto& f : banco.peer().frames()) frames += !broadcast(f);
    state.counters["frames"] = frames;
    state.counters["texts"] = static_cast<double>(banco.peer().texts().size());
    state.counters["unanswered"] = programming::CONTA_SENZA_RISPOSTA;
    state.counters["total_s"] = totale;
    state.counters["floor_s"] = pavimento;
    state.counters["total_over_floor"] = totale / pavimento;
    state.counters["latency_median_ms"] = percentile(latenze, 0.5);
    state.counters["latency_p99_ms"] = percentile(latenze, 0.99);
    state.counters["shortest_gap_less_pause_ms"] = minimo;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
    if (!allineati) state.SkipWithError("the acknowledged frames the peer took do not match the run's waits");
    state.SetLabel(banco.descrizione().toStdString());
}

void BM_StartTutto(benchmark::State& state) {
    static int n = 0;
    Banco banco(QStringLiteral("Banco%1").arg(++n), 100, 20);
    if (!banco.ok()) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    misuraStartTutto(state, banco);
}
BENCHMARK(BM_StartTutto)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same on the project that gives every phase something to send, at 10,000 points and 5,000
// links: texts on displays and a slave, card readers, settings, interlocks and input
// configuration, logic groups, touch pads, DALI channels, a LAN interface module with the
// special links of every named output, gateway events. Several minutes.
void BM_StartTuttoPhaseRich(benchmark::State& state) {
    static int n = 0;
    Banco banco(QStringLiteral("Ricco%1").arg(++n), benchsupport::OpzioniProgetto::ricco());
    if (!banco.ok()) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    misuraStartTutto(state, banco);
    // Each loader of the work table alone on the same project, as a full run calls it (the
    // longest of three calls): each should stay under 100 ms.
    programming::CorsaProgrammazione& corsa = banco.finestra().corsa();
    programming::MODO_PROGRAMMAZIONE = QStringLiteral("P_totale");
    using C = programming::CorsaProgrammazione;
    const std::pair<const char*, void (C::*)()> caricatori[] = {
        {"attive", &C::CARICA_ARRAY_attive},          {"attive_bis", &C::CARICA_ARRAY_attive_bis},
        {"nomi_punti", &C::CARICA_NOMI_PUNTI},        {"collegamenti", &C::CARICA_COLLEGAMENTI},
        {"virtuali", &C::CARICA_COLLEGAMENTI_VIRTUALI}, {"testi_punti", &C::CARICA_TESTI_PUNTI},
        {"logiche_hw", &C::CARICA_LOGICHE_HW},
    };
    for (const auto& [nome, caricatore] : caricatori) {
        double peggiore = 0;
        for (int volta = 0; volta < 3; ++volta) {
            QElapsedTimer t;
            t.start();
            (corsa.*caricatore)();
            peggiore = std::max(peggiore, static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        state.counters[std::string("loader_ms_") + nome] = peggiore;
    }
    programming::AZZERA_STATO_PROGRAMMAZIONE();
}
BENCHMARK(BM_StartTuttoPhaseRich)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_StartTuttoSilentBus(benchmark::State& state) {
    static int n = 0;
    Banco banco(QStringLiteral("Muto%1").arg(++n), 10, 2);
    if (!banco.ok()) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    banco.peer().setAckMode(testsupport::BusPeer::AckMode::Never);
    double totale = 0, cpu = 0;
    for (auto _ : state) std::tie(totale, cpu) = startTutto(banco);
    state.counters["total_s"] = totale;
    state.counters["unanswered"] = programming::CONTA_SENZA_RISPOSTA;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
}
BENCHMARK(BM_StartTuttoSilentBus)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The reset pause alone: 5 s of waiting while events go on.
void BM_ResetPause(benchmark::State& state) {
    double cpu = 0, totale = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = testsupport::processCpuSeconds();
        platform::waitPrecise(std::chrono::milliseconds(5000));
        cpu = testsupport::processCpuSeconds() - cpu0;
        totale = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
    state.counters["overshoot_us"] = (totale - 5.0) * 1e6;
    state.counters["cpu_percent"] = 100.0 * cpu / totale;
}
BENCHMARK(BM_ResetPause)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<shell::MDIForm1>(); });
}
