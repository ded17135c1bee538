// CPU time of the program's waits: a wait keeps the window system going while it lasts but
// must leave the processor to everything else. Compare the "CPU" column with the "Time" column.

#include "platform/waits.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

static void BM_WaitOneSecond(benchmark::State& state) {
    QTimer ticking;  // a window's timer going on during the wait
    ticking.start(50);
    for (auto _ : state) platform::waitMs(1000);
}
BENCHMARK(BM_WaitOneSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
