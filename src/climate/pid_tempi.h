#pragma once
// The three times of a PID function's output as typed in hours, minutes, seconds and tenths and
// stored as byte pairs: the encoding the modules read, the limits of the boxes and the "R" flags.
// The coding is the selected output's own ("ESTESO" for a newer module, "NORMALE" otherwise).

#include <QString>
#include <utility>

namespace climate {

// The value the modules read for a typed time. "ESTESO": tenths up to 255, then steps of one
// second, above 32767 steps of one minute; "NORMALE": seconds, the tenths not read; any other
// coding 0. Empty or non-numeric boxes count 0.
int CODIFICA_TEMPI(const QString& modoTempi, const QString& ore, const QString& minuti, const QString& secondi,
                   const QString& decimi);
// High and low byte of a stored value, as decimal text.
std::pair<QString, QString> coppiaByte(int valore);

enum class CasellaTempo { Ore, Minuti, Secondi, Decimi };
// What a time box keeps of a typed text: too long a text is emptied, a value above the limit
// (hours 500 "ESTESO" or 17 "NORMALE", minutes and seconds 59, tenths 9) becomes the limit.
QString limitaCasella(CasellaTempo casella, const QString& modoTempi, const QString& testo);

// The "R" flag of time row k (0 to 2) of an output: character 7 of its mode string (one flag for
// all three) on an older module, character k + 1 of its week string on a newer one.
bool flagR(bool nuovaGenerazione, const QString& modo, const QString& settimana, int k);
// Toggles the flag of row k, in the string that holds it.
void cambiaFlagR(bool nuovaGenerazione, QString& modo, QString& settimana, int k);

} // namespace climate
