#pragma once
// Bringing the program back to the state of a fresh run between tests, and the hooks that keep
// a test process alive where the program would end its run.

#include "support/printers.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace testsupport {

// Thrown where the program ends its run at once (a second copy refused).
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

// Installs the end handler above, a silent voice factory and a run-ended handler that only
// records. Called once by the test main.
void installTestHooks();

// Unloads every window, releases the project and the instance lock, and sets every shared
// start-up variable back to its value at program start.
void resetRunState();

// Lets deferred deletions and posted events run.
void processEvents();

// Runs `during` as an event of a nested event loop, as events arrive while a modal dialog or a
// wait of the program is up, and lets that loop run the deferred deletions `during` caused
// before it returns: what a window unloaded there would meet.
void duringModalWait(const std::function<void()>& during);

// A fresh, empty data root for the current test (the folder is made).
QString freshDataRoot();

// A fresh run with its own data root, the Italian texts and the main frame loaded, which holds
// the serial line and the LAN link: where the bus link tests start.
void startWithMainFrame();

} // namespace testsupport
