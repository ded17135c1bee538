#include "infrared/ir_decoder.h"

#include <QList>

#include <cmath>

namespace infrared {

namespace {

// The unsigned number written by the hexadecimal digits at characters da to da + n - 1 (from
// 1), read up to the first character that is not one; 0 when there is none.
long long esadecimale(const QString& t, int da, int n) {
    long long v = 0;
    for (int i = da - 1; i < da - 1 + n && i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else break;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

QString TEMPI_CODICE(const CODICE_IR& codice) {
    const QString& s1 = codice[0];
    const QString& s2 = codice[1];
    const QString& s3 = codice[2];
    const QString& s4 = codice[3];
    const double periodo = double(esadecimale(s1, 5, 2) + esadecimale(s1, 7, 2)) * 1.51 / 8;
    // Class values by element digit: "8" to "B" the marks, "0" to "5" the gaps.
    const std::array<long long, 4> emissioni = {esadecimale(s1, 9, 4), esadecimale(s1, 13, 4),
                                                esadecimale(s2, 1, 4), esadecimale(s2, 5, 4)};
    const std::array<long long, 6> pause = {esadecimale(s3, 1, 4), esadecimale(s3, 5, 4), esadecimale(s3, 9, 4),
                                            esadecimale(s3, 13, 4), esadecimale(s4, 1, 4), esadecimale(s4, 5, 4)};
    auto durata = [&](long long classe) { return (long long)std::floor(periodo * double(classe)); };
    auto testo = [](long long d) { return QStringLiteral("%1,").arg(d, 5, 10, QLatin1Char('0')); };
    // Every element is one of eleven texts: a class's duration, or 0 for anything else.
    std::array<QString, 128> perCifra;
    const QString zero = testo(0);
    perCifra.fill(zero);
    for (int c = 0; c < 4; ++c) perCifra[size_t("89AB"[c])] = testo(durata(emissioni[size_t(c)]));
    for (int c = 0; c < 6; ++c) perCifra[size_t('0' + c)] = testo(durata(pause[size_t(c)]));

    QString tempi;
    tempi.reserve(640 * 6);
    for (size_t f = 4; f < 24; ++f) {
        const QString& campo = codice[f];
        for (int p = 0; p < 32; ++p) {
            const char16_t c = p < campo.size() ? campo.at(p).unicode() : u' ';
            tempi += c < 128 ? perCifra[size_t(c)] : zero;
        }
    }
    return tempi;
}

std::vector<long long> LEGGI_TEMPI(const QString& tempi) {
    std::vector<long long> d;
    const auto parti = QStringView(tempi).split(u',');
    d.reserve(size_t(parti.size()));
    for (qsizetype i = 0; i < parti.size(); ++i) {
        // The comma ends every element: what follows the last one is no element.
        if (i == parti.size() - 1 && parti[i].isEmpty()) break;
        d.push_back(parti[i].toLongLong());
    }
    return d;
}

} // namespace infrared
