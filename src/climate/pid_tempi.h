#pragma once
// The three times of a PID function's output as typed in hours, minutes, seconds and tenths and
// stored as byte pairs, and their "R" flags. The counting and the box limits are the link
// editor's (linkeditor/link_times.h); the coding is the selected output's own ("ESTESO" for a
// newer module, "NORMALE" otherwise), never the bus link's current one.

#include <QString>

namespace climate {

// The value the modules read for a row of four boxes typed in the output's coding; empty boxes
// count 0, a coding of neither kind gives 0.
int CODIFICA_TEMPI(const QString& modoTempi, const QString& ore, const QString& minuti, const QString& secondi,
                   const QString& decimi);

// The "R" flag of time row k (0 to 2) of an output: character 7 of its mode string (one flag for
// all three) on an older module, character k + 1 of its week string on a newer one.
bool flagR(bool nuovaGenerazione, const QString& modo, const QString& settimana, int k);
// Toggles the flag of row k, in the string that holds it.
void cambiaFlagR(bool nuovaGenerazione, QString& modo, QString& settimana, int k);

} // namespace climate
