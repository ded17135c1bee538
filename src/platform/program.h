#pragma once
// What the program knows of itself: its version, technician mode, and how a run ends at once.

#include <QString>

namespace platform {

int versionMajor();
int versionMinor();
int versionRevision();

// Technician mode is switched on by the command-line option --tecnico or by the environment
// variable YRMA_TECNICO=1.
bool technicianModeRequested();
void setCommandLine(int argc, char** argv);

// Ends the run at once, as when a second copy of the program is refused. Tests replace the
// ending with one of their own.
[[noreturn]] void End();
void setEndHandler(void (*handler)());

// Another copy of the program running for the same user and data root. The first copy holds a
// lock file in the data root for its whole run; the check takes the lock when it is free.
bool anotherCopyRunning();
QString instanceLockPath();
void releaseInstanceLock();

} // namespace platform
