/*
 * Holds the three unit lists as function-local statics, each built once on its first call and
 * returned by reference, together with the arithmetic that turns a bus count into a shown value
 * and back. voce packs one entry. The events panel uses VALORE_MOSTRATO and CODICE_DA_VALORE, and
 * the graph uses LETTURA_GRAFICO, CONTEGGIO_DA_LETTURA and LETTURA_MASSIMA.
 */
#include "linkeditor/units.h"

#include <cmath>

namespace linkeditor {

namespace {

VoceUnita voce(const char16_t* testoVoce, double scala, int offset, int secondo, const char16_t* testo, int massimo,
               int minimo, const char* granulosita = "") {
    return {QString::fromUtf16(testoVoce),
            {scala, offset, secondo, massimo, minimo, QString::fromUtf16(testo)},
            QString::fromLatin1(granulosita)};
}

} // namespace

const std::vector<VoceUnita>& UNITA_EVENTI() {
    static const std::vector<VoceUnita> lista = {
        voce(u"Valore del Byte", 1, 0, 0, u"U", 251, 9),
        voce(u"%", 0.414, 9, 0, u"%", 100, 0),
        voce(u"C°amb", 0.25, 49, 0, u"C°amb", 50, -10),
        voce(u"C°est", 0.5, 49, 0, u"C°est", 101, -20),
        voce(u"C°ind", 1, 49, 0, u"C°ind", 120, -40),
        voce(u"W a 220 v", 25, 9, 0, u"W a 220V", 6050, 0),
        voce(u"W a 380 v", 43, 9, 0, u"W a 380V", 10406, 0),
    };
    return lista;
}

// The graph leaves the maximum and minimum of a unit alone; they are not used there.
const std::vector<VoceUnita>& UNITA_GRAFICO() {
    static const std::vector<VoceUnita> lista = {
        voce(u"Valore del Byte", 1, 0, 0, u"U", 251, 9),
        voce(u"%", 0.414, 9, 0, u"%", 251, 9),
        voce(u"C°amb", 0.25, 49, 0, u"C°amb", 251, 9),
        voce(u"C°ind", 0.5, 49, 0, u"C°ind", 251, 9),
        voce(u"C°est", 1, 49, 0, u"C°est", 251, 9),
        voce(u"W a 220 v", 25, 9, 0, u"W a 220V", 251, 9),
        voce(u"W a 380 v", 43, 9, 0, u"W a 380V", 251, 9),
        voce(u"Hum Rel", 0.73242, 0, 38, u"Hum Rel", 251, 9),
    };
    return lista;
}

const std::vector<VoceUnita>& UNITA_REGOLAZIONE() {
    static const std::vector<VoceUnita> lista = {
        voce(u"Valore del Byte", 1, 0, 0, u"U", 251, 9, "2"),
        voce(u"%", 0.414, 9, 0, u"%", 251, 9, "1"),
        voce(u"C°amb", 0.25, 49, 0, u"C°amb", 251, 9, "0.5"),
        voce(u"C°est", 0.5, 49, 0, u"C°est", 251, 9, "1"),
        voce(u"C°ind", 1, 49, 0, u"C°ind", 251, 9, "2"),
        voce(u"W a 220 v", 25, 9, 0, u"W a 220V", 251, 9, "50"),
        voce(u"W a 380 v", 43, 9, 0, u"W a 380V", 251, 9, "86"),
    };
    return lista;
}

QStringList VOCI(const std::vector<VoceUnita>& lista) {
    QStringList v;
    for (const VoceUnita& u : lista) v << u.voce;
    return v;
}

// Returns the first entry whose text matches exactly; the pointer refers into a static list, so it
// stays valid for the life of the program.
const VoceUnita* CERCA_UNITA(const std::vector<VoceUnita>& lista, const QString& voce) {
    for (const VoceUnita& u : lista)
        if (u.voce == voce) return &u;
    return nullptr;
}

QString TESTO_NUMERO(double v) {
    if (v == 0) return QStringLiteral("0");  // never "-0"
    return QString::number(v, 'g', 15);
}

double ARROTONDA_PARI(double x) { return std::nearbyint(x); }

long long VALORE_MOSTRATO(int codice, const UnitaMisura& u) {
    // Example with "%": count 100 gives floor(91 × 0.414) = floor(37.674) = 37.
    return static_cast<long long>(std::floor((codice - u.offset) * u.scala));
}

std::optional<int> CODICE_DA_VALORE(double valore, const UnitaMisura& u) {
    // Scans upward and stops at the first count whose unfloored value reaches the typed one:
    // typing 37 in "%" skips 98 (36.846) and returns 99 (37.26). Any value at or below what count
    // 9 shows returns 9.
    for (int v = 9; v <= 251; ++v)
        if (!(valore > (v - u.offset) * u.scala)) return v;
    return std::nullopt;
}

double LETTURA_GRAFICO(int conteggio, const UnitaMisura& u) {
    return (conteggio - u.offset) * u.scala - u.secondoOffset;
}

int CONTEGGIO_DA_LETTURA(double lettura, const UnitaMisura& u) {
    // A zero scale is read as 1 so the division never divides by zero. Example with "Hum Rel":
    // reading 50 gives (50 + 38) / 0.73242 ≈ 120.15, so count 120, which reads back as about
    // 49.89.
    const double scala = u.scala == 0 ? 1 : u.scala;
    return static_cast<int>(ARROTONDA_PARI((lettura + u.secondoOffset) / scala + u.offset));
}

// With "%" this is 246 × 0.414 = 101.844.
double LETTURA_MASSIMA(const UnitaMisura& u) { return (255 - u.offset) * u.scala; }

} // namespace linkeditor
