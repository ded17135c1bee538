// One acknowledged frame through the serial bus interface, against the simulated bus peer on a
// pseudo-terminal: the frame completed, written on the line, and the wait until the receive
// path has seen the peer's "OK". The programming run sends one such frame per module or link
// and phase and waits up to 150 ms for each answer; this is the tool's own share of it (a
// pseudo-terminal has no baud rate, the bus adds its 19200 baud).

#include "bench_program.h"

#include "buslink/bus_port.h"
#include "buslink/frame.h"
#include "platform/form.h"
#include "simbus/bus_peer.h"
#include "shell/mdiform1.h"
#include "store/texts.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Processes events (sleeping while there are none) until the acknowledgement or the time limit.
bool attendiOk(int limiteMs) {
    QEventLoop loop;
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(limiteMs);
    while (buslink::RISPOSTA_OK != QLatin1String("OK") && limite.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return buslink::RISPOSTA_OK == QLatin1String("OK");
}

void BM_AcknowledgedFrame(benchmark::State& state) {
    testsupport::PseudoTerminal pty;
    if (!pty.valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    testsupport::BusPeer peer(pty);
    testsupport::mapComPorts(5, pty.slavePath());
    store::ITALIANO();
    platform::Load<shell::MDIForm1>();
    platform::SerialLine& linea = *buslink::LINEA_BUS_SERIALE;
    linea.setCommPort(5);
    linea.setSettings(QStringLiteral("19200,N,8,1"));
    if (!linea.setPortOpen(true)) {
        state.SkipWithError("the interface's port did not open");
        return;
    }
    buslink::PORTA_BUS = 5;
    int n = 0;
    for (auto _ : state) {
        // A link's programming string to module 0051, as the programming run sends it.
        buslink::FRAME_DA_INVIARE = QStringLiteral("(10051%1AB0C00000000]").arg(n++ % 256, 2, 16, QLatin1Char('0')).toUpper();
        buslink::AGGIUNGI_CHECKSUM();
        buslink::INVIA_SUL_BUS();
        if (!attendiOk(1000)) {
            state.SkipWithError("no acknowledgement");
            break;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    linea.setPortOpen(false);
    buslink::PORTA_BUS = 0;
    testsupport::unmapComPorts();
}
BENCHMARK(BM_AcknowledgedFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, [] { platform::Unload<shell::MDIForm1>(); }); }
