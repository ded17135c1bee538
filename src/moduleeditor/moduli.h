#pragma once
// The module editor window MODULI: one bus module of the project, laid out by its type from the
// catalogue, with its inputs and outputs panel, flags, variators and maths functions, saved,
// replaced or deleted from its button bar. Every opening builds a fresh window; it shows itself
// at the end of its load and sets shell::EDITOR_APERTO 0 when it is unloaded.

#include "moduleeditor/save_rules.h"
#include "platform/form.h"

#include <QString>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace moduleeditor {

class MODULI : public platform::Form {
    Q_OBJECT
public:
    MODULI();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    // The buttons of the bar, 1..9.
    void Image1_Click(int Index);
    void NASCONDI_PANNELLI_MODULO();
    void IMPOSTA_ICONE_MODULO();
    void CARICA_INGRESSI();
    void CARICA_USCITE();
    void SOSTITUISCI_FINESTRA();
    void ELIMINA_MODULO_FINESTRA();
    // What the boxes and lists hold now, for the save.
    FotoFinestra FOTO() const;

    // Guards against handlers run by code setting a control.
    QString CARICAMENTO_FINESTRA;
    QString SALTA_CLICK_TIPO;

private:
    void costruisci();
    void applicaScheda();
    void riempiListe();
    void DISPONI_ICONE_MODULO();
    bool guardiaNome();
    void passiDiChiusura();
    void chiudi();
    void testoZona(QLineEdit* box, const QString& proj);
    void Text1_Change(int k);
    void Text1_Edited(int k);
    void Combo2_Click(int k);
    void Combo1_Click(int n);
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
    QLabel* Label7_ = nullptr;
    QLabel* Label8_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer4_ = nullptr;
    bool chiusa_ = false;
};

} // namespace moduleeditor
