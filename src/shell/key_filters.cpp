/*
 * Turns a wait in tenths of a second into milliseconds for the platform wait.
 */
#include "shell/key_filters.h"

#include "platform/waits.h"

#include <cmath>

namespace shell {

// Rounds to the nearest millisecond: n = 2.5 waits 250 ms.
void ATTENDI_DECIMI(double n) { platform::waitMs(static_cast<long long>(std::llround(n * 100.0)), false); }

} // namespace shell
