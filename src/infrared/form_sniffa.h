#pragma once
// The learning window: the installer picks the library's brand, model, command type and value,
// presses START and the remote control's key in front of the learning head, looks at the graphs
// and classes, and saves the code into the library. Its receiver panel (TEST) shows what an
// infrared receiver picks up beside the model's stored codes.

#include "infrared/ir_learning.h"
#include "infrared/ir_library.h"

#include "platform/form.h"

#include <QElapsedTimer>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
}

namespace infrared {

class AreaGrafici;

class Form_sniffa : public platform::Form {
    Q_OBJECT
public:
    Form_sniffa();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // ---- public operations -----------------------------------------------------------------
    void PARAGONA();
    void AZZERA();
    void GRAFICO();
    void GRAFICO_MEDIA();
    void GRAFICO_OLD();
    void GRAFICO_RICEVUTO();
    void GRAFICO_MEMORIA(int k);
    void CARICA_CODICI_MEMORIZZATI();

    // The capture of this window, its last outcome and the library it holds.
    ApprendimentoIr& apprendimento() { return apprendimento_; }
    bool libreriaPresente() const { return libreria_.aperta(); }
    // The stored codes decoded by TEST: element 0 holds their number.
    const QStringList& TEMPI_MEMORIZZATI() const { return tempi_; }
    const QStringList& NOMI_MEMORIZZATI() const { return nomi_; }
    int CORREZIONE_RICEVUTO() const { return correzione_; }
    bool mostraTutti() const { return mostraTutti_; }
    AreaGrafici* grafici() const { return frame2_; }
    AreaGrafici* graficiRicevitore() const { return frame3_; }

public slots:
    void Option1_Click(int Index);
    void Command1_Click();  // START
    void Command3_Click();  // R I PROVA
    void Command6_Click();  // ANNULLA
    void Command2_Click();  // SALVA
    void Command4_Click();  // TEST
    void Command5_Click();  // MOSTRA TUTTI
    void Image7_Click();
    void Label_ESCI_Click();
    void Text1_NOME_FUNZIONE_Change();
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change();
    void Timer1_Timer();
    void Combo_MARCA_Click();
    void Combo_MODELLO_Click();
    void Combo_TIPO_Click();
    void Combo_VALORE_Click();
    void MSFlexGrid1_Click();
    // A byte from the learning head (the main frame's port hands it over).
    void MSComm2_OnComm(int byte);

private:
    void DISPONI_RIQUADRI();
    void NASCONDI_COMANDI_ACQUISIZIONE();
    void MOSTRA_INVITO_TIPO();
    void MOSTRA_INVITO_VALORE();
    void CARICA_MARCHE();
    void CARICA_MODELLI();
    void CARICA_TIPI_COMANDO();
    void AGGIUNGI_MARCA();
    void AGGIUNGI_MODELLO();
    // The new name typed in the popup, trimmed; empty when none (or only blanks) was typed.
    QString nomeNuovo(int testo);
    void riempiGriglia(const QStringList& intestazioni, const QList<int>& larghezze, const std::vector<QStringList>& righe);
    void mostraPannelloAcquisizione(bool si);
    void disegnaElenco(const QString& riga, int altoEmissione, int altoPausa, bool colori);
    void avvisoLibreria(const QString& errore);

    ApprendimentoIr apprendimento_;
    LibreriaIr libreria_;
    EsitoCattura esito_ = EsitoCattura::Breve;
    bool catturaFatta_ = false;   // a capture ended since the last START
    QStringList tempi_{QStringLiteral("0")};
    QStringList nomi_{QString()};
    int correzione_ = 0;
    bool mostraTutti_ = false;
    QElapsedTimer ridisegno_;

    platform::Panel* frame21_;
    platform::Shape* shapeSinistra_;
    QRadioButton* option1_[10];
    QComboBox* comboMarca_;
    QComboBox* comboModello_;
    QComboBox* comboTipo_;
    QComboBox* comboValore_;
    QLabel* label10_;
    QLabel* label15_;
    QLabel* label23_;
    QLabel* label24_;
    QLabel* label25_;
    QLabel* label26_;
    QLabel* label27_;
    QTableWidget* grid_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command4_;
    QPushButton* command5_;
    QPushButton* command6_;
    QLineEdit* nomeFunzione_;
    platform::Panel* frame1_;
    platform::Panel* frame5_;
    platform::Panel* frame4_;
    QWidget* contenitore2_;
    AreaGrafici* frame2_;
    AreaGrafici* frame3_;
    QLineEdit* text11_;
    QLineEdit* text2_;
    QLineEdit* text4_;
    QLineEdit* text5_;
    QLineEdit* text13_;
    QLineEdit* text6_[6];
    QLineEdit* text7_[8];
    QLineEdit* text9_[4];
    QLineEdit* text10_[6];
    QPlainTextEdit* text1_;
    QPlainTextEdit* text8_;
    QPlainTextEdit* text12_;
    QPlainTextEdit* text14_;
    QPlainTextEdit* text15_;
    QLabel* label5_;
    QLabel* label12_;
    QLabel* label13_;
    QLabel* label14_;
    QScrollBar* hscroll1_;
    QScrollBar* hscroll2_;
    QScrollBar* hscroll3_;
    QTimer* timer1_;
    platform::ClickLabel* image7_;
};

// Shows the learning window modally from the home window: returns once it has closed.
void MOSTRA_SNIFFA();

} // namespace infrared
