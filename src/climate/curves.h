#pragma once
// The characteristic curve of a PID function: the output level (9 to 251) for each delta
// (measured minus set point, -255 to +255) from its mode, GAIN and SHIFT; the loading of a
// season's stored setting into the curve controls; and the search of where the curve meets an
// output's OFF, ON and LIMITE levels. No widgets: the window shows what these compute.

#include <QString>
#include <array>

namespace climate {

// Entry i belongs to delta i - 255; entries 511 and 512 are never written.
using TabellaCurva = std::array<float, 513>;

// The six modes of the mode list, in list order.
struct ModoCurva {
    const char* voce;          // the entry of the mode list
    const char* codice;        // stored mode code
    const char* gainDefault;   // GAIN set when the mode is chosen
    const char* shiftDefault;  // SHIFT set when the mode is chosen
};
const std::array<ModoCurva, 6>& MODI_CURVA();
// Position of the code in the mode list, -1 for a code that is none of the six.
int posizioneModo(const QString& codice);

// Each fills entries 0 to 510 from `gain` (1 to 21) and `shift` (0 to 256): a whole number from 9
// to 251 each, computed exactly.
TabellaCurva CALCOLA_CURVA_LIN(int gain, int shift);
TabellaCurva CALCOLA_CURVA_QUADR(int gain, int shift);
TabellaCurva CALCOLA_CURVA_RADIX(int gain, int shift);
TabellaCurva CALCOLA_CURVA_LIN_INVERSA(int gain, int shift);
TabellaCurva CALCOLA_CURVA_QUADR_INVERSA(int gain, int shift);
TabellaCurva CALCOLA_CURVA_RADIX_INVERSA(int gain, int shift);
// The routine of the code; false, leaving the table as it is, for any other code.
bool calcolaCurva(const QString& codice, int gain, int shift, TabellaCurva& tabella);

// What CARICA_MODO_CURVA puts into the curve controls from a season's stored setting.
struct ControlliCurva {
    int posizioneModo = -1;  // mode list position; -1 leaves the list as it is
    int slider4 = 0;         // SHIFT / 4, 0 to 64
    int slider2 = 1;         // GAIN, 1 to 21
    unsigned colore = 0;     // background of the graph: 0xFFFFFF summer, 0xD0FFFF winter
};
// Stored SHIFT and GAIN are rounded to the slider steps with halves to the even one (130 gives
// 32, 134 gives 34) and held to the sliders' ranges; a text that is not a number loads as the
// mode's default (the linear mode's for an unknown code).
ControlliCurva CARICA_MODO_CURVA(const QString& shift, const QString& gain, const QString& modo,
                                 bool inverno);

// The arm the threshold search falls back on: "A_DX", "A_SX" or empty.
QString braccioCurva(const QString& modoCurva, bool inverno);

// Where the curve meets one output's levels.
struct SoglieTrovate {
    int indiceOff = 0;
    int indiceOn = 0;
    int indiceLimite = 0;
    QString braccio;
    QString deltaOff() const { return QString::number(indiceOff - 255); }
    QString deltaOn() const { return QString::number(indiceOn - 255); }
    QString deltaLimite() const { return QString::number(indiceLimite - 255); }
};
// The search over entries 1 to 510 (entry 0 is never examined); an index 0 means not found.
SoglieTrovate CERCA_SOGLIE_CURVA(const TabellaCurva& tabella, const QString& modoCurva,
                                 bool inverno, int off, int on, int limite);
// Caption of an output's " Delta " label: "Valore = ", the value, a line break, the output's
// point identifier.
QString didascaliaSoglia(int valore, const QString& identificativo);

} // namespace climate
