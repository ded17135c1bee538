/*
 * Turns the four typed time boxes into the value the modules read, and reads or toggles an
 * output's R flag in the string that holds it for the module's generation.
 */
#include "climate/pid_tempi.h"

#include "linkeditor/link_times.h"

namespace climate {

namespace {

// Writes character `pos` (from 0) of a flag string, padding it with "0" as needed.
void scrivi(QString& s, int pos, QChar c) {
    while (s.size() <= pos) s += QLatin1Char('0');
    // Padding comes first so the index is valid: pos 2 on "1" gives "10", then "100", before the
    // write.
    s[pos] = c;
}

} // namespace

int CODIFICA_TEMPI(const QString& modoTempi, const QString& ore, const QString& minuti, const QString& secondi,
                   const QString& decimi) {
    using linkeditor::LEGGI_CASELLA_TEMPO;
    return linkeditor::CONTEGGIO_TEMPO(LEGGI_CASELLA_TEMPO(ore), LEGGI_CASELLA_TEMPO(minuti), LEGGI_CASELLA_TEMPO(secondi),
                                       LEGGI_CASELLA_TEMPO(decimi), modoTempi);
}

bool flagR(bool nuovaGenerazione, const QString& modo, const QString& settimana, int k) {
    // An older module keeps one flag at index 6 for all rows, so k is ignored there; a string too
    // short to reach the character reads as off.
    return nuovaGenerazione ? settimana.mid(k, 1) == QLatin1String("1") : modo.mid(6, 1) == QLatin1String("1");
}

void cambiaFlagR(bool nuovaGenerazione, QString& modo, QString& settimana, int k) {
    // The flag is read before the write so the new value is the opposite; a missing character
    // counts as off and is written as "1".
    const QChar nuovo = flagR(nuovaGenerazione, modo, settimana, k) ? QLatin1Char('0') : QLatin1Char('1');
    if (nuovaGenerazione)
        scrivi(settimana, k, nuovo);
    else
        scrivi(modo, 6, nuovo);
}

} // namespace climate
