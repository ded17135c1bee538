#include "climate/pid_tempi.h"

#include "buslink/conversions.h"

#include <cmath>

namespace climate {

namespace {

double numero(const QString& t) { return buslink::VALORE_NUMERICO(t); }

// Writes character `pos` (from 0) of a flag string, padding it with "0" as needed.
void scrivi(QString& s, int pos, QChar c) {
    while (s.size() <= pos) s += QLatin1Char('0');
    s[pos] = c;
}

} // namespace

int CODIFICA_TEMPI(const QString& modoTempi, const QString& ore, const QString& minuti, const QString& secondi,
                   const QString& decimi) {
    const double h = numero(ore), m = numero(minuti), s = numero(secondi), d = numero(decimi);
    double t = 0;
    if (modoTempi == QLatin1String("ESTESO")) {
        t = h * 36000 + m * 600 + s * 10 + d;
        if (t > 255) t = std::floor((t - 255 + 10) / 10) + 255;
        if (t > 32767) t = std::floor((t - 32767 + 18) / 60) + 32767;
    } else if (modoTempi == QLatin1String("NORMALE")) {
        t = h * 3600 + m * 60 + s;
    }
    return static_cast<int>(t);
}

std::pair<QString, QString> coppiaByte(int valore) {
    const int alto = valore / 256;
    return {QString::number(alto), QString::number(valore - alto * 256)};
}

QString limitaCasella(CasellaTempo casella, const QString& modoTempi, const QString& testo) {
    const bool ore = casella == CasellaTempo::Ore;
    if (testo.size() > (ore ? 3 : 2)) return QString();
    int limite = 9;
    if (ore) limite = modoTempi == QLatin1String("ESTESO") ? 500 : 17;
    else if (casella != CasellaTempo::Decimi) limite = 59;
    return numero(testo) > limite ? QString::number(limite) : testo;
}

bool flagR(bool nuovaGenerazione, const QString& modo, const QString& settimana, int k) {
    return nuovaGenerazione ? settimana.mid(k, 1) == QLatin1String("1") : modo.mid(6, 1) == QLatin1String("1");
}

void cambiaFlagR(bool nuovaGenerazione, QString& modo, QString& settimana, int k) {
    const QChar nuovo = flagR(nuovaGenerazione, modo, settimana, k) ? QLatin1Char('0') : QLatin1Char('1');
    if (nuovaGenerazione)
        scrivi(settimana, k, nuovo);
    else
        scrivi(modo, 6, nuovo);
}

} // namespace climate
