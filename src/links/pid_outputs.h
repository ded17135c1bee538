#pragma once
// The rows a PID function's output event sends to the points it drives. The same event also
// sends the reading or setting rows of other functions that take this one as their point (rows
// into points 35 to 42): those belong to the other functions and are never its outputs.

#include <QString>

namespace links {

// Deletes the output rows of the PID function whose event identifier (module code, "/" and
// number + 124) is `identificativoTX`, letter case aside, sparing the rows into points numbered
// 35 to 42; like the bulk deletions, with each comparator row's partner, and marks every module
// that lost a row, and its remaining links, "Pg". Returns how many rows the event sent that
// were deleted. Run inside the caller's SCRITTURA_UNICA to go with its other writes.
int CANCELLA_USCITE_PID(const QString& identificativoTX);

} // namespace links
