#pragma once
// The roller-shutter wizard TAPP: four phases. 1 lists the modules of the variant (KX11 for
// kind "TAPP", KX71 for "TAPP_71", taken from links::MODO_WIZARD when the window loads and kept
// until it closes) as the project holds them when the phase opens, twenty a page, each with a
// check box and a code label that opens the module editor (the list is read again when it
// closes; a module whose point a scenario or path lives on, and that any order would take, is
// refused at its tick); 2 turns the ticked modules into labels dragged into the execution order; 3 asks for
// the motor time and the sequence delay; 4 runs the generation (logic/shutter_generation.h),
// only while every module of the order is still as it was listed. The window keeps its own
// paging and order; nothing survives it.

#include "logic/shutter_generation.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QPoint>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class TextBox;
}

namespace logic {

class TAPP : public platform::Form {
    Q_OBJECT
public:
    TAPP();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    // The kind the window was loaded on: "TAPP" or "TAPP_71".
    const QString& modo() const { return modo_; }

    // Window state.
    int FASE_CORRENTE = 0;
    int FASE_MASSIMA = 4;
    int RIGHE_LISTA = 0;
    int MODULI_SCELTI = 0;
    // Row k (from 1): ("Cod  " + code, name) of the k-th module of the execution order.
    std::vector<std::array<QString, 2>> ORDINE_ESECUZIONE;
    int SCARTO_PRESA = 0;
    bool FINESTRA_ADATTATA = false;
    int CONTATORE_LINK = 0;
    int PAGINA_NUMERO = 1;
    int PAGINA_PRIMA_RIGA = 1;
    int PAGINA_RIGHE = 20;
    std::vector<int> PAGINA_INIZI;

    void AZZERA_FINESTRA();
    void MOSTRA_FASE();
    void FASE1_SCEGLI_MODULI();
    void FASE2_ORDINA_MODULI();
    void FASE3_TEMPI();
    void FASE4_ELABORA();
    void MOSTRA_PAGINA_MODULI();

public slots:
    void Command5_Click(int Index);
    void Check_T_Click(int Index);
    void Label1_Click(int Index);
    // Y in twips within the label where it was grabbed.
    void Label10_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // X, Y in twips where the dragged label `source` was let go on the drop area, measured in the
    // frame that holds the drop area and the labels: the label's top becomes Y less its grab.
    void Image6_DragDrop(int source, double X, double Y);
    // A drag that ended outside the drop area.
    void Label10_DragEnd(int Index);
    void Image4_Click();
    void Image5_Click();
    void Image7_Click();
    void Label19_Click();
    void Text1_Change();
    void Text2_Change();
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Timer2_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    store::LetturaModuli elencati_;           // the listed modules, as their rows stood when listed
    QCheckBox* nuovaCasella(int i);
    platform::ClickLabel* nuovaEtichetta(const QString& base, int i);
    void scaricaRighe();
    void elencaModuli(const QStringList& spunte);
    void disponi(QWidget* w, double left, double top) const;
    void ordineDaEtichette();
    void bottoniAttivi(bool attivi);
    void correggiNumero(platform::TextBox* box, QString& ultimo, int massimo);
    const std::vector<std::array<QString, 2>>& elenco() const;

    platform::Panel* frame21_ = nullptr;
    std::vector<QCheckBox*> Check_T_;
    std::vector<platform::ClickLabel*> Label1_;
    std::vector<platform::ClickLabel*> Label10_;
    std::vector<int> topEtichette_;  // tops of the order labels in twips, as placed or dropped
    std::vector<bool> posta_;  // the placed mark of each order label, while a drop is handled
    QLabel* Image6_ = nullptr;
    std::array<QPushButton*, 2> Command5_{};
    platform::TextBox* Text1_ = nullptr;
    platform::TextBox* Text2_ = nullptr;
    QString testo1_, testo2_;  // last accepted texts of the time boxes
    QLabel* Label2_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label193_ = nullptr;
    platform::ClickLabel* Image4_ = nullptr;
    platform::ClickLabel* Image5_ = nullptr;
    platform::ClickLabel* Image7_ = nullptr;
    platform::ClickLabel* Label19_ = nullptr;
    QTimer* Timer2_ = nullptr;
    int trascinata_ = 0;  // index of the order label being dragged, 0 none
    QPoint partenza_;     // where the dragged label stood when it was grabbed
    bool attesa_ = false; // waiting for the module editor or the generation
    QString modo_;
};

} // namespace logic
