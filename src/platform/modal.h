#pragma once
// Showing a window modally: the caller waits in a nested event loop, window events going on,
// until the window is unloaded.

#include "platform/form.h"

#include <functional>

namespace platform {

// Shows `form` application-modal and returns once it is unloaded (at once when it is no longer
// loaded). `quandoMostrata`, when set, runs as the first event of the wait while the window is
// still loaded: tests drive the window there, so that none blocks.
void MostraModale(Form* form, const std::function<void()>& quandoMostrata = {});

} // namespace platform
