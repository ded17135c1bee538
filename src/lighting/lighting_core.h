#pragma once
// The lighting tools without their windows: what the ramp and effect editor computes from its
// boxes (clamping, the decimal/hexadecimal view of levels, the two ramps as bars, the time each
// ramp takes, the colour of the colour field under the pointer, the levels of the Power %
// slider, the preset effects), the live level frame and the pause before it, and the frames and
// the count reply of the DALI gateway.
//
// Lists always hold decimal text: every reader of a link's channel lists (the link save, the
// programming strings) takes them as decimal, so the hexadecimal view is a view of the level
// boxes only.

#include <QLocale>
#include <QString>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace lighting {

// Box columns of a channel row: 0 START, 1 rise time, 2 rise step, 3 MAX, 4 fall time,
// 5 fall step, 6 MIN, 7 OFF.
inline bool colonnaLivello(int colonna) { return colonna == 0 || colonna == 3 || colonna == 6 || colonna == 7; }
inline bool colonnaTempoPasso(int colonna) { return colonna == 1 || colonna == 2 || colonna == 4 || colonna == 5; }

// The number a box holds: its leading decimal number (0 when none); a level box in hexadecimal
// view is read as hexadecimal. Time and step boxes are decimal in both views.
long long valoreBox(const QString& testo, int colonna, bool esadecimale);

// The clamp of one box value after a change. Levels: above 255 "255" ("FF" in hexadecimal
// view), below 0 "0" ("00"). Times and steps: above 255 "255", below 1 (empty included) "1", in
// both views. Anything else is returned unchanged (leading zeros stay; an empty level box stays
// empty).
QString LIMITA_LIVELLO(const QString& testo, int colonna, bool esadecimale);

// One level box's text across the view switch: to hexadecimal, "229" -> "E5", 10 -> " A"; back
// to decimal, "E5" -> "229". An empty box stays empty.
QString CONVERTI_BASE_LIVELLO(const QString& testo, bool versoEsadecimale);

// Rounding of the drawing: to the nearest whole number, halves to the even one.
int arrotondaPari(double v);

// One bar of a ramp, in twips inside its frame (1280 high; bars stand on the bottom edge).
struct Barra {
    int left = 0;
    int width = 0;
    int height = 0;
    int top() const { return 1280 - height; }
    bool operator==(const Barra&) const = default;
};
struct Rampa {
    std::vector<Barra> barre;
    double durataMs = 0;  // bars x time x 10 ms
    QString etichetta;    // " m'  s''", seconds with the locale's decimal separator
};

// A step below 1 is taken as 1 (the bar count must end), above 255 as 255. Levels are whole
// level units (0..255); `loop` starts the rise from the MIN level.
Rampa RAMPA_SALITA(int start, int max, int min, int passo, int tempo, bool loop, const QLocale& locale);
Rampa RAMPA_DISCESA(int max, int min, int passo, int tempo, const QLocale& locale);
QString ETICHETTA_DURATA(double durataMs, const QLocale& locale);

struct Colore {
    int r = 0, g = 0, b = 0;
    bool operator==(const Colore&) const = default;
};

// The colour field (1800 x 1800 twips) under the pointer at x, y in twips.
Colore COLORE_CAMPO(double x, double y);

// The Power % slider for a base colour: its value (0 to -100) and the power scale; a black
// colour becomes 1, 1, 1 first.
struct Potenza {
    Colore base;
    int valore = 0;
    double scala = -255.0;
};
Potenza IMPOSTA_CURSORE_POTENZA(Colore base);
// The levels a slider value gives: RGB output three, others the first component three times.
// Empty when one would pass 255.
std::optional<Colore> LIVELLI_CURSORE(const Potenza& p, int valore, bool rgb);

// The preset effects: name and three rows of ten 3-character fields.
struct Effetto {
    const char* nome;
    std::array<const char*, 3> righe;
};
const std::array<Effetto, 7>& EFFETTI();
// Field f (1..10) of a preset row.
QString campoEffetto(const char* riga, int f);

// The live level frame of an output channel (one digit, 1..9): "(" checksum "3" module "0"
// channel level "]" NUL. Empty when the channel has no one-digit cell or the level is not 0..255.
QString FRAME_LIVELLO(const QString& modulo, int canale, int livello);

// The pause before each live frame: at least 10 ms on a monotonic clock, holding the thread
// asleep (not spinning and not handling events, so the frames keep their order and spacing).
class Orologio {
public:
    virtual ~Orologio() = default;
    virtual std::chrono::steady_clock::time_point ora() = 0;
    virtual void dormi(std::chrono::nanoseconds quanto) = 0;
};
Orologio& orologioDiSistema();
// The clock the window uses; tests put theirs in (nullptr: the system's).
void setOrologio(Orologio* o);
Orologio& orologio();
inline constexpr std::chrono::milliseconds kPausaLivello{10};
void PAUSA_LIVELLO(Orologio& o);

// DALI gateway, always at bus address FFE0.
inline constexpr int kMaxLampade = 64;
QString FRAME_DALI_SCANSIONE(int valore);     // "(3FFE0FF" + value + "]" (12, then 11)
QString FRAME_DALI_CONTEGGIO();               // "(4FFE00000]"
QString FRAME_DALI_LAMPADA(int lampada, bool accesa);  // "(3FFE0" + cell 32+n + "F0"/"00" + "]"
// The lamp count of a count reply (bracket, right checksum, "8", "FFE0", "FE", count), else nothing.
std::optional<int> CONTEGGIO_DALI(const QString& frame);

} // namespace lighting
