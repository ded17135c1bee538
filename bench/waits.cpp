// CPU time of the program's waits: a wait keeps the window system going while it lasts but
// must leave the processor to everything else. Compare the "CPU" column with the "Time" column.

#include "platform/serial_line.h"
#include "platform/waits.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

static void BM_WaitOneSecond(benchmark::State& state) {
    QTimer ticking;  // a window's timer going on during the wait
    ticking.start(50);
    for (auto _ : state) platform::waitMs(1000);
}
BENCHMARK(BM_WaitOneSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same wait with a serial line open on a device that went away during the run (the far
// side of a pseudo-terminal closed, as an unplugged adapter does).
static void BM_WaitOneSecondAfterTheDeviceVanished(benchmark::State& state) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    qputenv("YRMA_COM1", ptsname(master));
    platform::SerialLine line;
    line.setCommPort(1);
    if (!line.setPortOpen(true)) {
        state.SkipWithError("the line did not open");
        return;
    }
    ::close(master);
    QTimer ticking;
    ticking.start(50);
    for (auto _ : state) platform::waitMs(1000);
    state.counters["open_after"] = line.PortOpen() ? 1 : 0;
}
BENCHMARK(BM_WaitOneSecondAfterTheDeviceVanished)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
