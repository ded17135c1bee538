#pragma once
// Reading a stored code back into durations: the header gives the carrier period and the value
// of every class, each element digit becomes its class value times the period.

#include "infrared/ir_learning.h"

#include <QString>

#include <vector>

namespace infrared {

// The timing list of a code: 640 elements (20 fields of 32 positions), each its duration in
// whole microseconds, at least five digits, followed by ",". A position that is no class digit
// (a missing one, a blank, a lower-case letter) gives "00000,".
QString TEMPI_CODICE(const CODICE_IR& codice);

// The durations of a timing list, split at the commas: a duration of 100000 µs or more takes
// more than six characters and the elements after it stay in step.
std::vector<long long> LEGGI_TEMPI(const QString& tempi);

} // namespace infrared
