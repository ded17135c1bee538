/*
 * Turns the editor's box texts into clamped values, level-view text, ramp bar geometry, colours
 * and slider levels, and builds the bus frames the lighting windows send. Box readers come in two
 * kinds: leggiHex for level boxes in hexadecimal view, leggiDecimale otherwise, and valoreBox
 * chooses between them by column. The ramp builders share numeroBarre and barreVuote, so both
 * ramps lay out bars the same way. The live level pause goes through the replaceable Orologio, so
 * tests can drive it without real sleeping.
 */
#include "lighting/lighting_core.h"

#include "buslink/frame.h"
#include "conversions/conversions.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace lighting {

namespace {

// Leading hexadecimal digits (blanks before them skipped), as an unsigned number.
long long leggiHex(const QString& testo) {
    // Reads at most 12 digits, which keeps the value far below the long long limit, and stops at
    // the first non-hex character: " e5x" gives 229, and an empty or blank text gives 0.
    qsizetype i = 0;
    while (i < testo.size() && testo[i] == QLatin1Char(' ')) ++i;
    long long v = 0;
    int cifre = 0;
    for (; i < testo.size() && cifre < 12; ++i, ++cifre) {
        const char16_t c = testo[i].toUpper().unicode();
        const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + d;
    }
    return v;
}

long long leggiDecimale(const QString& testo) {
    const double v = conversions::VALORE_NUMERICO(testo);
    // The negated test also catches NaN, which becomes the lower bound; both bounds keep the cast
    // to long long in range.
    if (!(v > -1e12)) return -1000000000000LL;
    if (v > 1e12) return 1000000000000LL;
    return static_cast<long long>(std::nearbyint(v));
}

// Two uppercase digits for 0..255, with a leading zero: 10 gives "0A".
QString hex2(int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

long long valoreBox(const QString& testo, int colonna, bool esadecimale) {
    return esadecimale && colonnaLivello(colonna) ? leggiHex(testo) : leggiDecimale(testo);
}

// The 255 ceiling is checked first for every column, so in hexadecimal view the level box "1A0"
// (416) becomes "FF", while a time box holding "0" becomes "1".
QString LIMITA_LIVELLO(const QString& testo, int colonna, bool esadecimale) {
    const bool hex = esadecimale && colonnaLivello(colonna);
    const long long v = valoreBox(testo, colonna, esadecimale);
    if (v > 255) return hex ? QStringLiteral("FF") : QStringLiteral("255");
    if (colonnaTempoPasso(colonna)) {
        if (v < 1) return QStringLiteral("1");
        return testo;
    }
    if (v < 0) return hex ? QStringLiteral("00") : QStringLiteral("0");
    return testo;
}

// Clamped to 0..255 both ways: "300" becomes "FF", and "7" becomes " 7"; going back, leggiHex
// skips that leading blank, so " 7" gives "7".
QString CONVERTI_BASE_LIVELLO(const QString& testo, bool versoEsadecimale) {
    if (testo.trimmed().isEmpty()) return testo;
    if (versoEsadecimale) {
        const long long v = std::clamp<long long>(leggiDecimale(testo), 0, 255);
        const QString h = QString::number(v, 16).toUpper();
        return h.size() == 1 ? QLatin1Char(' ') + h : h;
    }
    return QString::number(std::clamp<long long>(leggiHex(testo), 0, 255));
}

// std::nearbyint uses the default rounding mode, in which 2.5 gives 2 and 3.5 gives 4.
int arrotondaPari(double v) { return static_cast<int>(std::nearbyint(v)); }

namespace {

// Counts ceil(dislivello / passo), at least 1: 100 with step 30 counts 0, 30, 60, 90, giving 4
// bars. passo must be at least 1 or the loop never ends, so callers pass it through passoValido
// first.
int numeroBarre(int dislivello, int passo) {
    int n = 0;
    for (int c = 0; c < dislivello; c += passo) ++n;
    return n == 0 ? 1 : n;
}

int passoValido(int passo) { return std::clamp(passo, 1, 255); }

// Every bar except the last is 1.2 times the slot, so it overlaps its right neighbour; for n = 4
// the slot is 575, lefts are 0, 575, 1150, 1725 and widths 690, 690, 690, 575.
std::vector<Barra> barreVuote(int n) {
    std::vector<Barra> b(static_cast<size_t>(n));
    const int w = arrotondaPari(2300.0 / n);
    for (int j = 1; j <= n; ++j) {
        Barra& x = b[static_cast<size_t>(j - 1)];
        x.left = (j - 1) * w;
        x.width = j == n ? w : arrotondaPari(1.2 * w);
    }
    return b;
}

} // namespace

// Computed in float: 75500 ms gives m = 1 and s = 15.5, shown as " 1'  15.5''" with up to 7
// significant digits.
QString ETICHETTA_DURATA(double durataMs, const QLocale& locale) {
    const float d = static_cast<float>(durataMs);
    const int m = static_cast<int>(std::floor(d / 60000.0f));
    const float s = (d - static_cast<float>(m) * 60000.0f) / 1000.0f;
    return QStringLiteral(" %1'  %2''").arg(m).arg(locale.toString(static_cast<double>(s), 'g', 7));
}

// Heights are level times 5 twips, so 255 fits the 1280 frame. Start 0, max 100, step 30 gives
// bars 150, 300, 450, 500, and with tempo 20 the duration is 4 x 20 x 10 = 800 ms.
Rampa RAMPA_SALITA(int start, int max, int min, int passo, int tempo, bool loop, const QLocale& locale) {
    passo = passoValido(passo);
    int start5 = 5 * start;
    const int max5 = 5 * max;
    if (loop) start5 = 5 * min;
    Rampa r;
    r.barre = barreVuote(numeroBarre((max5 - start5) / 5, passo));
    for (size_t k = 1; k <= r.barre.size(); ++k)
        r.barre[k - 1].height = std::min(static_cast<int>(k) * passo * 5 + start5, max5);
    r.durataMs = static_cast<double>(r.barre.size()) * tempo * 10.0;
    r.etichetta = ETICHETTA_DURATA(r.durataMs, locale);
    return r;
}

// Heights floor at 0, not at MIN: max 100, min 0, step 30 gives 350, 200, 50, 0.
Rampa RAMPA_DISCESA(int max, int min, int passo, int tempo, const QLocale& locale) {
    passo = passoValido(passo);
    const int max5 = 5 * max;
    const int min5 = 5 * min;
    Rampa r;
    r.barre = barreVuote(numeroBarre((max5 - min5) / 5, passo));
    for (size_t k = 1; k <= r.barre.size(); ++k)
        r.barre[k - 1].height = std::max(max5 - static_cast<int>(k) * passo * 5, 0);
    r.durataMs = static_cast<double>(r.barre.size()) * tempo * 10.0;
    r.etichetta = ETICHETTA_DURATA(r.durataMs, locale);
    return r;
}

// Red grows with x and green is 512 minus red; once y passes blue 255, red and green both drop by
// the excess. For example, y = 1000 gives blue 300, so red and green lose 45 before every
// component is clamped to 0..255.
Colore COLORE_CAMPO(double x, double y) {
    int r = static_cast<int>(std::floor((x - 100.0) / 3.0));
    int g = 512 - r;
    const int b0 = static_cast<int>(std::floor((y - 100.0) / 3.0));
    if (b0 > 255) {
        g -= b0 - 255;
        r -= b0 - 255;
    }
    return {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b0, 0, 255)};
}

// The slider value is -100 x max component / 255: a max of 128 gives -50.196, rounded to -50, and
// the scale is -255/128.
Potenza IMPOSTA_CURSORE_POTENZA(Colore base) {
    int m = std::max({base.r, base.g, base.b});
    if (m <= 0) {
        base = {1, 1, 1};
        m = 1;
    }
    Potenza p;
    p.base = base;
    p.valore = arrotondaPari(-100.0 / (255.0 / m));
    if (p.valore == 0) p.valore = 0;  // no "-0"
    p.scala = -255.0 / m;
    return p;
}

// Each level is trunc(|valore x scala| x component / 100): base 255, 128, 0 at scale -1 and value
// -50 gives 127, 64, 0.
std::optional<Colore> LIVELLI_CURSORE(const Potenza& p, int valore, bool rgb) {
    const double potenza = std::fabs(valore * p.scala);
    auto livello = [&](int componente) { return static_cast<long long>(std::trunc(potenza * componente / 100.0)); };
    const long long r = livello(p.base.r);
    const long long g = rgb ? livello(p.base.g) : r;
    const long long b = rgb ? livello(p.base.b) : r;
    if (r > 255 || g > 255 || b > 255) return std::nullopt;
    return Colore{static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

const std::array<Effetto, 7>& EFFETTI() {
    // A function-local static, built on the first call; each row is ten 3-character fields
    // separated by single blanks, as campoEffetto reads them.
    static const std::array<Effetto, 7> t = {{
        {"Strobo veloce",
         {"000 001 255 255 010 255 000 000 0si 0no", "000 001 255 255 010 255 000 000 0si 0no",
          "000 001 255 255 010 255 000 000 0si 0no"}},
        {"Strobo lenta",
         {"000 001 255 255 030 255 000 000 0si 0no", "000 001 255 255 030 255 000 000 0si 0no",
          "000 001 255 255 030 255 000 000 0si 0no"}},
        {"Psyco",
         {"000 001 255 255 020 255 000 000 0si 0no", "000 001 255 255 040 255 000 000 0si 0no",
          "000 001 255 255 120 255 000 000 0si 0no"}},
        {"Strobo colori",
         {"000 170 010 255 079 007 040 000 0si 0no", "000 063 010 255 057 022 040 000 0si 0no",
          "000 140 010 255 200 041 040 000 0si 0no"}},
        {"Dissolvenza lenta",
         {"000 045 001 255 030 001 001 000 0si 0si", "000 080 001 255 045 001 001 000 0si 0si",
          "000 021 001 255 010 001 001 000 0si 0si"}},
        {"Dissolvenza media",
         {"000 025 001 255 030 001 001 000 0si 0si", "000 030 001 255 045 001 001 000 0si 0si",
          "000 011 001 255 010 001 001 000 0si 0si"}},
        {"Dissolvenza veloce",
         {"000 005 001 255 003 001 001 000 0si 0si", "000 008 001 255 005 001 001 000 0si 0si",
          "000 003 001 255 010 001 001 000 0si 0si"}},
    }};
    return t;
}

// Field f starts at 4(f-1): field 1 is characters 0..2, field 10 is characters 36..38.
QString campoEffetto(const char* riga, int f) { return QString::fromLatin1(riga).mid(4 * (f - 1), 3); }

QString FRAME_LIVELLO(const QString& modulo, int canale, int livello) {
    // Module "A1B2", channel 3, level 200 gives the body "3A1B203C8]". A module shorter than 4
    // characters is used as it is.
    if (canale < 1 || canale > 9 || livello < 0 || livello > 255) return {};
    const QString corpo = QLatin1Char('3') + modulo.left(4) + QLatin1Char('0') + QString::number(canale) + hex2(livello) +
                          QLatin1Char(']');
    return QLatin1Char('(') + buslink::CHECKSUM_DI(corpo) + corpo + QChar(0);
}

namespace {

class OrologioSistema : public Orologio {
public:
    std::chrono::steady_clock::time_point ora() override { return std::chrono::steady_clock::now(); }
    void dormi(std::chrono::nanoseconds quanto) override { std::this_thread::sleep_for(quanto); }
};

// Not owned here: whatever setOrologio installs must outlive its use, and nullptr falls back to
// the system clock.
Orologio* orologioAttuale = nullptr;

} // namespace

Orologio& orologioDiSistema() {
    static OrologioSistema o;
    return o;
}
void setOrologio(Orologio* o) { orologioAttuale = o; }
Orologio& orologio() { return orologioAttuale ? *orologioAttuale : orologioDiSistema(); }

void PAUSA_LIVELLO(Orologio& o) {
    // A sleep may end early on a signal: sleep again until the deadline has passed.
    const auto fine = o.ora() + kPausaLivello;
    // Each sleep asks only for the time still left, so the total pause is at least 10 ms and does
    // not add up full periods.
    for (auto adesso = o.ora(); adesso < fine; adesso = o.ora()) o.dormi(fine - adesso);
}

// The value is written in decimal, so 12 gives "(3FFE0FF12]"; unlike FRAME_LIVELLO, these gateway
// frames carry no checksum.
QString FRAME_DALI_SCANSIONE(int valore) { return QStringLiteral("(3FFE0FF%1]").arg(valore); }
QString FRAME_DALI_CONTEGGIO() { return QStringLiteral("(4FFE00000]"); }
// Lamp n uses cell 32 + n, so lamp 1 is cell 33; "F0" lights it and "00" darkens it.
QString FRAME_DALI_LAMPADA(int lampada, bool accesa) {
    return QStringLiteral("(3FFE0") + conversions::DECIMALE_A_HEX2(QString::number(32 + lampada)) +
           (accesa ? QStringLiteral("F0") : QStringLiteral("00")) + QLatin1Char(']');
}

std::optional<int> CONTEGGIO_DALI(const QString& frame) {
    if (frame.size() < 12 || frame.mid(3, 7) != QLatin1String("8FFE0FE")) return std::nullopt;
    // A reply garbled on the line would renumber the lamps and drop every link: only a whole one
    // counts.
    if (!buslink::VERIFICA_CHECKSUM(frame).isEmpty()) return std::nullopt;
    bool ok = false;
    // The count is the two hex characters after "FE": "1A" gives 26.
    const int n = frame.mid(10, 2).toInt(&ok, 16);
    if (!ok) return std::nullopt;
    return n;
}

} // namespace lighting
