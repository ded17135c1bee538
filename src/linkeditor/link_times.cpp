/*
 * Converts link times between the hours, minutes, seconds and tenths held in the editor's boxes, a
 * single 16-bit count, and the two byte texts that are stored. CONTEGGIO_TEMPO and BYTE_DEL_TEMPO
 * lead toward storage, while CONTEGGIO_DA_BYTE and SCOMPONI_CONTEGGIO lead back to the display.
 * The box functions clamp each typed box before the count is computed from it.
 */
#include "linkeditor/link_times.h"

#include "conversions/conversions.h"

#include <algorithm>
#include <cmath>

namespace linkeditor {

namespace {
bool esteso(const QString& modo) { return modo == QLatin1String("ESTESO"); }
bool normale(const QString& modo) { return modo == QLatin1String("NORMALE"); }
} // namespace

int CONTEGGIO_TEMPO(double ore, double minuti, double secondi, double decimi, const QString& modoTempi) {
    double t = 0;
    if (esteso(modoTempi)) {
        t = 36000 * ore + 600 * minuti + 10 * secondi + decimi;
        // Above 255, each further step counts ten units: 300 units give 255 + floor((300 - 255 +
        // 10) / 10) = 260.
        if (t > 255) t = 255 + std::floor((t - 255 + 10) / 10);
        // Above 32767, the remaining steps are divided by 60, with the offset of 18 rounding them.
        if (t > 32767) t = 32767 + std::floor((t - 32767 + 18) / 60);
    } else if (normale(modoTempi)) {
        t = 3600 * ore + 60 * minuti + secondi;
    }
    // The module keeps 16 bits: a row typed past what the scale holds (hours shown from a
    // stored count above the box limit, for one) stops at the largest count.
    return static_cast<int>(std::clamp(std::floor(t), 0.0, 65535.0));
}

ByteTempo BYTE_DEL_TEMPO(int conteggio) {
    // Clamping first keeps the high byte within 0 to 255.
    const int v = std::clamp(conteggio, 0, 65535);
    return {QString::number(v / 256), QString::number(v % 256)};
}

int CONTEGGIO_DA_BYTE(const QString& alto, const QString& basso) {
    return static_cast<int>(256 * conversions::VALORE_NUMERICO(alto) + conversions::VALORE_NUMERICO(basso));
}

PartiTempo SCOMPONI_CONTEGGIO(int conteggio, const QString& modoTempi) {
    double v = conteggio;
    // SCOMPONI_TEMPO reports through the shared conversions::ORE to DECIMI, so the parts are read
    // right after the call.
    conversions::SCOMPONI_TEMPO(v, modoTempi);
    return {conversions::ORE, conversions::MINUTI, conversions::SECONDI, conversions::DECIMI};
}

bool SECONDI_SPENTI(int conteggio, const QString& modoTempi) { return esteso(modoTempi) && conteggio > 25500; }
bool DECIMI_SPENTI(int conteggio, const QString& modoTempi) { return esteso(modoTempi) && conteggio > 255; }

QString LIMITA_CASELLA_TEMPO(CasellaTempo casella, const QString& testo, const QString& modoTempi) {
    const int lunghezza = casella == CASELLA_ORE ? 3 : 2;
    // Text longer than its box (three characters for hours, two for the others) is emptied, not
    // shortened.
    if (testo.size() > lunghezza) return QString();
    int limite = -1;
    switch (casella) {
    case CASELLA_ORE:
        // "600" typed in an extended hours box becomes "500"; on an unknown scale the hours box
        // has no limit.
        if (esteso(modoTempi)) limite = 500;
        else if (normale(modoTempi)) limite = 17;
        break;
    case CASELLA_MINUTI:
    case CASELLA_SECONDI: limite = 59; break;
    case CASELLA_DECIMI: limite = 9; break;
    }
    const double v = conversions::VALORE_NUMERICO(testo);
    if (limite >= 0 && v > limite) return QString::number(limite);
    if (v < 0) return QStringLiteral("0");
    return testo;
}

double LEGGI_CASELLA_TEMPO(const QString& testo) {
    // The value is floored and then raised to 0: "7.9" gives 7, "-2" gives 0.
    return std::max(0.0, std::floor(conversions::VALORE_NUMERICO(testo)));
}

} // namespace linkeditor
