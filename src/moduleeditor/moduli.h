#pragma once
// The module editor window MODULI: one bus module of the project, laid out by its type from the
// catalogue, with its inputs and outputs panel, flags, variators and maths functions, saved,
// replaced or deleted from its button bar. Every opening builds a fresh window; it shows itself
// at the end of its load and sets shell::EDITOR_APERTO 0 when it is unloaded.

#include "moduleeditor/panel_input_values.h"
#include "moduleeditor/panel_interlock.h"
#include "moduleeditor/panel_parameters.h"
#include "moduleeditor/save_rules.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QPointer>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;
class QSlider;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace shell {
class HELP;
}

namespace moduleeditor {

class ProveDalVivo;

class MODULI : public platform::Form {
    Q_OBJECT
public:
    MODULI();

    void Form_Load() override;
    void Form_Activate() override;
    // No close box: the window closes through its own buttons only.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // The buttons of the bar, 1..9.
    void Image1_Click(int Index);
    void NASCONDI_PANNELLI_MODULO();
    void IMPOSTA_ICONE_MODULO();
    void CARICA_INGRESSI();
    void CARICA_USCITE();
    void SOSTITUISCI_FINESTRA();
    // Buttons 6 and 7: the variators with the maths functions, the flags.
    void MOSTRA_PANNELLO_VARIATORI();
    void MOSTRA_PANNELLO_FLAG();
    void Timer3_Timer();
    void LabelMon_Click();  // the service window, on this module
    void ELIMINA_MODULO_FINESTRA();
    // Button 5: the logic-group editor over the module's name boxes, then the logic label's colour.
    void APRI_LOGICHE_MODULO();
    // The lists as the installer drops them down: false when refused (the list stays closed).
    bool Combo1_DropDown(int n);
    bool Combo2_DropDown(int k);
    // What the boxes and lists hold now, for the save.
    FotoFinestra FOTO() const;

    // The setting panels: parameters and options (button 4), the values of an input (Image5),
    // the interlock and event values of an output (Image8), card codes and zones of the rows.
    void MOSTRA_PANNELLO_TIPO();
    void Label9_Click();
    void Label5_Click();
    void Check2_Click();
    void Check6_Click();
    void Text4_Change(int Index);
    void Text4_KeyPress(int Index, int& KeyAscii);
    void Image5_Click(int Index);
    void DISPONI_VALORI_INGRESSO();
    void Label16_Click();
    void Check3_Click(int Index);
    void Command2_Click(int Index);
    void Text10_Change(int Index);
    void Text10_KeyPress(int Index, int& KeyAscii);
    void Image8_Click(int k);
    void Label36_Click(int Index);
    void Combo3_Click();
    void Slider2_Scroll();
    void Slider3_Scroll();
    void Text9_KeyPress(int n, int& KeyAscii);
    void Text9_Change(int n);
    void Timer2_Timer();
    void Text8_Click(int r);
    void Combo4_Click();
    void Command1_Click(int Index);  // a zone "+": the zone list, then the zone picker refilled

    // The live tests of the module's points (double-clicks on the name boxes, Slider4, Label22).
    ProveDalVivo* prove() const { return prove_; }
    // The module this window was loaded on and shows: it saves, replaces and deletes that one,
    // whatever the shared module code says meanwhile.
    const QString& codice() const { return caricato_.codice; }
    const QString& tipo() const { return caricato_.tipo; }

signals:
    // The module was replaced: from now on the project holds it under `nuovo`.
    void sostituito(const QString& nuovo);

public:
    // Guards against handlers run by code setting a control.
    QString CARICAMENTO_FINESTRA;
    QString SALTA_CLICK_TIPO;
    // True once an input-type list was opened; false again after a refusal.
    bool ELENCO_TIPO_APERTO = false;
    // -1 two seconds after the load: leaving an input name repaints it from then on.
    int FINESTRA_PRONTA = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    ModuloCaricato caricato_;                 // the module it was loaded on
    QString modoWizard_;                      // the wizard kind it was loaded under (the shutter preset's)
    // Its module's rows as the load read them: a save, replace or delete goes ahead only while
    // no other window has changed them since (the window's own saves record them again).
    store::LetturaModuli letti_;
    bool ancoraComeLetto();
    // What the window showed at the end of its load and the points the links reached then (the
    // ones it marks): a save takes the links again and judges a point linked since as the window
    // judges a marked one at once.
    CollegatiAlCarico alCarico_;
    // Before a write (or the zone list, which writes): true while the project open is the one
    // the window was loaded on; otherwise the outputs a live test left on are switched off and
    // the window closes, saying why (store::ProgettoCaricato::ancoraAperto).
    bool ancoraSulProgetto();
    void costruisci();
    void costruisciPannelli();
    void VALORIBASE_PARAMETRI();
    void DEFOULT_OPZIONI();
    void mostraParametri();
    void mostraValoriIngresso();
    void cambioTipoIngresso(int n);
    void scegliTipoIngresso(int n, const QString& testo);
    void icone();
    void applicaScheda();
    void riempiListe();
    void DISPONI_ICONE_MODULO();
    bool guardiaNome();
    void passiDiChiusura();
    void collegaGateway();
    void PRESET_TAPPARELLE();
    void chiudi();
    void testoZona(QLineEdit* box, const QString& proj);
    void Text1_Change(int k);
    void Combo2_Click(int k);
    void Combo1_Click(int n);
    void Combo1_Scelto(int n);
    void Combo2_Scelto(int k);
    void Combo1_GotFocus(int n);
    bool ingressoCollegato(int n) const;
    // Input k as the coupling of its output would leave it, an unnamed plain button: whether that
    // changes it; whether a link held it at the load (the load leaves such an input as the file
    // holds it); and the refusal of an edit that would, while a link is sent from the input now
    // (true when refused, the link named; the window may be gone by then).
    bool cambiaIngresso(int k) const;
    bool tenutoAlCarico(int k) const;
    bool cascataRifiutata(int k);
    // Name boxes Text1(1..24) and Text2(1..8).
    void collegaNome(QLineEdit* box);
    // The names of virtual inputs Text6(1..8) and calculation points Text7(1..8) keep one rule of
    // the name boxes: a linked one is not emptied.
    void collegaNomePunto(QLineEdit* box);
    bool nomeCollegatoSvuotato(QLineEdit* box);
    void piuZona(int i, QWidget* riga);
    int rigaUscita(const QObject* box) const;
    int rigaIngresso(const QObject* box) const;
    QString nomeSalvato(const QLineEdit* box) const;
    void Nome_KeyPress(QLineEdit* box, int& KeyAscii);
    void Nome_Change(QLineEdit* box);
    void Nome_Edited(QLineEdit* box);
    void Nome_GotFocus(QLineEdit* box);
    void Nome_LostFocus(QLineEdit* box);
    // The focus rules of the name boxes and the input-type lists, from the window's event filter.
    void focusNomiEListe(QObject* watched, QEvent* event);
    void Text3_Change();
    void Timer1_Timer();
    void Timer4_Timer();

    std::array<QLineEdit*, 9> Text2_{};
    std::array<QLineEdit*, 17> Text8_{};
    std::array<QComboBox*, 9> Combo1_{};
    std::array<QComboBox*, 9> Combo2_{};
    std::array<QLineEdit*, 25> Text1_{};
    std::array<QLineEdit*, 9> Text6_{};
    std::array<QLineEdit*, 9> Text7_{};
    std::array<QLineEdit*, 9> Text9_{};
    std::array<QGroupBox*, 17> Frame10_{};
    std::array<QGroupBox*, 9> Frame_virtuali_{};
    std::array<QGroupBox*, 8> Frame_matematico_{};
    QLabel* Label1_3_ = nullptr;  // the double maths functions' caption
    std::array<QFrame*, 9> Frame_ingressi_{};
    std::array<QFrame*, 9> Frame_out_{};
    std::array<QLabel*, 9> LabelIn_{};
    std::array<QLabel*, 9> LabelOut_{};
    std::array<QFrame*, 9> Shape1_{};
    std::array<platform::ClickLabel*, 17> Image5_{};
    std::array<platform::ClickLabel*, 9> Image8_{};
    std::array<platform::ClickLabel*, 10> Image1_{};
    std::array<QLabel*, 10> Label2_{};
    std::array<QString, 9> TESTO_TIPO_INGRESSO;
    std::array<int, 9> ULTIMA_FUNZIONE{-1, -1, -1, -1, -1, -1, -1, -1, -1};  // last position of Combo2(k)
    QFrame* Frame1_ = nullptr;
    QFrame* Frame2_ = nullptr;
    QFrame* Frame3_ = nullptr;
    QFrame* Frame4_ = nullptr;
    QFrame* Frame5_ = nullptr;
    QFrame* Frame16_ = nullptr;
    QFrame* Frame_bottoni_ = nullptr;
    QLineEdit* Text24_ = nullptr;
    QLineEdit* Text25_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    platform::TextBox* Text3_ = nullptr;
    platform::ClickLabel* Label15_ = nullptr;
    // The replace panel's hint, for as long as this window shows it.
    QPointer<shell::HELP> aiutoSostituzione_;
    void MOSTRA_AIUTO_SOSTITUZIONE();
    void CHIUDI_AIUTO_SOSTITUZIONE();
    QLabel* Label7_ = nullptr;
    platform::ClickLabel* LabelMon_ = nullptr;
    std::array<QPushButton*, 17> Command1_{};
    QLabel* Label8_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* Timer4_ = nullptr;
    ProveDalVivo* prove_ = nullptr;
    QTimer* Timer6_ = nullptr;
    bool chiusa_ = false;

    // The setting panels.
    PannelloParametri parametri_;
    PannelloValoriIngresso valori_;
    PannelloUscita uscita_;
    int BLOCCO_EVENTI = 0;
    int RIGA_ZONA = 0;
    double SCALA_UNITA = 1;
    int SCOSTAMENTO_UNITA = 0;
    QFrame* Frame6_ = nullptr;
    QFrame* Frame7_ = nullptr;
    QFrame* Frame8_ = nullptr;
    QFrame* Frame9_ = nullptr;
    QFrame* Frame11_ = nullptr;
    QFrame* Frame12_ = nullptr;
    QFrame* Frame14_ = nullptr;
    std::array<QLabel*, 7> Label4_{};
    std::array<QLabel*, 7> Label41_{};
    std::array<QLabel*, 7> Label42_{};
    std::array<platform::TextBox*, 7> Text4_{};
    std::array<QRadioButton*, 5> Option_{};
    QCheckBox* Check2_ = nullptr;
    QCheckBox* Check6_ = nullptr;
    std::array<QCheckBox*, 8> Check5_{};
    QLabel* Label12_ = nullptr;
    std::array<QLabel*, 7> Label17_{};
    std::array<QLabel*, 7> Label18_{};
    std::array<platform::TextBox*, 7> Text10_{};
    std::array<QCheckBox*, 8> Check3_{};
    std::array<platform::ClickLabel*, 2> Command2_{};
    std::array<QCheckBox*, 17> Check4_{};
    QSlider* Slider2_ = nullptr;
    QSlider* Slider3_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLabel* Label20_ = nullptr;
    QLabel* Label21_ = nullptr;
    QLabel* Label23_ = nullptr;
    QLabel* Label24_ = nullptr;
    QLabel* Label25_ = nullptr;
    QComboBox* Combo3_ = nullptr;
    QComboBox* Combo4_ = nullptr;
    QTimer* Timer2_ = nullptr;
};

} // namespace moduleeditor
