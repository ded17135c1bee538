#pragma once
// Processor time used by the whole test process, for checks that a wait sleeps instead of
// spinning. Header-only, so benchmarks may use it too.

#include <time.h>

namespace testsupport {

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace testsupport
