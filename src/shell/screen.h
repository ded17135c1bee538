#pragma once
// Screen calibration and the layout scaling of the main windows.

#include "platform/form.h"

namespace shell {

extern int ADATTA_SCHERMO;               // -1 once calibration was used in this run
extern double PERCENTUALE_LARGHEZZA;     // horizontal scale, percent
extern double PERCENTUALE_ALTEZZA;       // vertical scale, percent
extern double LARGHEZZA_RIFERIMENTO;     // calibrated window width, twips
extern double ALTEZZA_RIFERIMENTO;       // calibrated window height, twips

// Places the window's main panel Frame21 and its left bar Shape_sinistra.
void POSIZIONA_BARRA_SINISTRA(QWidget* window);

// Scales the window and every control on it by the calibrated percentages: the window takes
// the calibrated size, every control its position, size and font scaled (combo boxes keep the
// height their font gives them).
void ADATTA_FORM(QWidget* window);

// One scaled value: the value read is rounded to a whole number, multiplied, and the product
// rounded to the nearest whole number, halves to even (3001 at 50 % gives 1500).
double SCALA_VALORE(double value, double factor);

// The calibration window: the installer drags its corner to the size the windows should have.
class CENTRAGGIO : public platform::Form {
    Q_OBJECT
public:
    CENTRAGGIO();
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
public slots:
    void Timer1_Timer();
    void Command1_Click();
private:
    class QTimer* timer1_;
};

} // namespace shell
