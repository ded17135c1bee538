#pragma once
// The home window of an open project: its module search lists, the entry of a new module by
// its serial number, and the icons that open the tool windows.

#include "platform/form.h"

#include <QString>

class QComboBox;
class QLabel;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class TextBox;
}

namespace shell {

// "Progetto  =  " + project name + "             moduli    " + module count; the editors and
// wizards put it in front of their own titles.
extern QString INTESTAZIONE_FINESTRA;

class Form3 : public platform::Form {
    Q_OBJECT
public:
    Form3();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Opens the editor of MODULO_CORRENTE / TIPO_MODULO_SCELTO and returns once it has closed.
    void APRI_FORM();
    // The radio-gateway check of a radio module type (33, 34, 35): false, after telling the
    // installer, when the project (links::MODULI_ARRAY) has no radio gateway.
    static bool VERIFICA_MODULO_RADIO();

    // The icons not yet wired to their windows (those windows come later).
    static QStringList iconeDisabilitate();

public slots:
    void Image1_Click();   // back to the start window
    void Image3_Click();   // "Aggiungi": the module-entry panel
    void Image6_Click();   // "Modifica": the search panel
    void Image7_Click();   // the link editor
    void Image8_Click();   // "Programma impianto": the programming window
    void ImageA5_Click();  // the scenario wizard
    void ImageA6_Click();  // the path wizard
    void ImageA1_Click();  // the roller-shutter wizard, KX11 modules
    void Image15_Click();  // the roller-shutter wizard, KX71 modules
    void Image11_Click();  // preferences
    void Image13_Click();  // closes the module-entry panel
    void Image14_Click();  // closes the search panel
    void Image31_Click(int Index);  // the reports: 1 links by command, 2 by user point, 3 modules
    void Label1_Click(int Index);
    void Combo1_Click();
    void Combo2_Click();
    void Combo4_Click();
    void Text3_KeyPress(int& KeyAscii);
    void Text3_Change();
    void Timer2_Timer();
    void Timer3_Timer();

private:
    void ELENCA();                 // module lists and caption, as at every activation
    void PANNELLI_E_DIDASCALIE();  // panels and captions, once at load
    void APRI_EDITOR_DEL_TIPO();
    platform::ClickLabel* icona(QWidget* band, const QString& name, const QString& captionName, int style, double left);

    platform::Panel* frame2_;
    platform::Panel* frame3_;
    platform::Panel* frame5_;
    platform::TextBox* text3_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QComboBox* combo4_;
    QLabel* label23_;
    QTimer* timer2_;
    QTimer* timer3_;
    int layoutScaled_ = 0;  // -1 once scaled for the calibrated screen in this load
};

} // namespace shell
