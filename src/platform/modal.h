#pragma once
// Showing a window modally: the caller waits in a nested event loop, window events going on,
// until the window is unloaded.

#include "platform/form.h"

#include <functional>

namespace platform {

// Shows `form` application-modal and returns once it is unloaded. It returns at once, showing
// nothing, for nullptr (what Load gives for a window unloaded during its load), for a window no
// longer loaded, and for one whose Form_Load is still running: that one is asked again by a
// second opener while its load waits, and its first opener shows it once the load is over, so
// no window is shown half loaded nor by two openers. `quandoMostrata`, when set, runs as the first event of the wait while the window is
// still loaded: tests drive the window there, so that none blocks.
void MostraModale(Form* form, const std::function<void()>& quandoMostrata = {});

} // namespace platform
