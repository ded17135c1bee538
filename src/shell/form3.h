#pragma once
// The home window of an open project: its module search lists, the entry of a new module by
// its serial number, and the icons that open the tool windows.

#include "platform/form.h"
#include "shell/bus_scan.h"

#include <QElapsedTimer>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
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
    // The programming window takes the home window's place for as long as it is loaded: whatever
    // asks to show the home window meanwhile (an editor's close, the link editor's back icon, an
    // open) leaves it hidden, so nothing that writes the project, opens another one or sends on
    // the bus is reached from it during a run. The programming window shows it once unloaded.
    void setVisible(bool visible) override;

    // Opens the editor of `codice` (of type TIPO_MODULO_SCELTO) and returns once it has closed;
    // the shared module code and type are set only when the opening goes ahead.
    void APRI_FORM(const QString& codice);
    // Starts a bus scan, or stops the running one (shows the port window first while off line).
    void SCANSIONE_ONeOFF();
    // The radio-gateway check of a radio module type (33, 34, 35): false, after telling the
    // installer, when the project (links::MODULI_ARRAY) has no radio gateway.
    static bool VERIFICA_MODULO_RADIO();
    // The one-module-per-number check of a module about to be opened (store::ALTRO_MODULO_SUL_NUMERO):
    // false, after text 51 and with APERTURA_CONSENTITA "NO", when another live module holds
    // the number of `codice`.
    static bool VERIFICA_NUMERO_LIBERO(const QString& codice);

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
    void Image12_Click();  // the vocabulary editor
    void Image16_Click();  // the voice names window
    void Image13_Click();  // closes the module-entry panel
    void Image14_Click();  // closes the search panel
    void Image31_Click(int Index);  // the reports: 1 links by command, 2 by user point, 3 modules
    void Command_MERGE_Click();     // technician mode: the project merge
    void Command_MERGE_IR_Click();  // the same window
    void ImageA9_Click();           // the zone cloning window
    void Label1_Click(int Index);
    void Combo1_Click();
    void Combo2_Click();
    void Combo4_Click();
    void Text3_KeyPress(int& KeyAscii);
    void Text3_Change();
    void Timer2_Timer();
    void Timer3_Timer();
    // The bus scan: its icon, the panel's start and stop icon, "Esci", the tick.
    void ImageA8_Click();
    void ImageA3_Click();  // infrared learning
    void ImageA2_Click();  // the infrared emitters' codes, modal
    void ImageA4_Click();  // the service window
    void Image2_Click();
    void Command2_Click();
    void Timer1_Timer();

private:
    void ELENCA();                 // module lists and caption, as at every activation
    void PANNELLI_E_DIDASCALIE();  // panels and captions, once at load
    void APRI_EDITOR_DEL_TIPO();
    void costruisciPannelloScansione();
    void AGGIUNGI_MODULO_SCANSIONE(const buslink::ReceivedFrame& frame);
    void ELABORA_SCANSIONE();
    platform::ClickLabel* icona(QWidget* band, const QString& name, const QString& captionName, int style, double left);
    static QLabel* etichetta(QWidget* parent, const QString& name, const QString& text, double l, double t, double w, double h,
                             bool bold = true, double size = 9);

    // The module typed in the entry panel or picked in the search lists, for Timer2 to open. The
    // shared module code and type are set only when it opens: a code being typed, or one refused,
    // moves nothing that an open window reads.
    QString moduloScelto_;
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

    // The scan panel.
    QListWidget* list1_;
    QListWidget* list2_;
    QListWidget* list6_;
    QLabel* label2_;
    QLabel* label4_;
    QLabel* label5_;
    QLabel* label9_;
    QLabel* label22_;
    platform::Shape* shape2_;
    platform::ClickLabel* image2_;
    QTimer* timer1_;
    QElapsedTimer orologio_;  // from the start of the scan: the ticks are timed from it
    CicloScansione ciclo_;
    RaccoltaScansione raccolta_;
    bool valutazione_ = false;  // the result is being evaluated or its modules inserted
};

} // namespace shell
