#pragma once
// The three times of a link: one unsigned 16-bit count each, stored as a high and a low byte
// text. Newer modules ("ESTESO") read the count in tenths up to 255, then seconds, then minutes;
// older modules ("NORMALE") read plain seconds.

#include <QString>

namespace linkeditor {

// The count of a time typed as hours, minutes, seconds and tenths on the scale of `modoTempi`;
// 0 for a scale it does not know. Never outside 0 to 65535.
int CONTEGGIO_TEMPO(double ore, double minuti, double secondi, double decimi, const QString& modoTempi);

// A count as its two byte texts ("1" and "4" for 260).
struct ByteTempo {
    QString alto;
    QString basso;
};
ByteTempo BYTE_DEL_TEMPO(int conteggio);
// The count of two stored byte texts (256 x high + low, each read by its leading number).
int CONTEGGIO_DA_BYTE(const QString& alto, const QString& basso);

// The count taken apart as the display shows it (conversions::SCOMPONI_TEMPO).
struct PartiTempo {
    int ore = 0;
    int minuti = 0;
    int secondi = 0;
    int decimi = 0;
};
PartiTempo SCOMPONI_CONTEGGIO(int conteggio, const QString& modoTempi);

// On the extended scale a count above 25500 leaves no room for seconds, one above 255 none for
// tenths: those boxes are greyed and emptied.
bool SECONDI_SPENTI(int conteggio, const QString& modoTempi);
bool DECIMI_SPENTI(int conteggio, const QString& modoTempi);

// The four boxes of a row.
enum CasellaTempo { CASELLA_ORE = 1, CASELLA_MINUTI = 2, CASELLA_SECONDI = 3, CASELLA_DECIMI = 4 };
// The text a box keeps after a change: a text too long is emptied, a value above the box's
// limit becomes the limit, a negative one (pasted) becomes "0"; anything else stays as it is.
QString LIMITA_CASELLA_TEMPO(CasellaTempo casella, const QString& testo, const QString& modoTempi);
// A box as the computation reads it: its leading number, whole, never below 0.
double LEGGI_CASELLA_TEMPO(const QString& testo);

} // namespace linkeditor
