#pragma once
// The service window: the installer's bus workbench. One modeless window whose bar on the left
// shows one panel at a time; while it is loaded the receive path hands it every frame.
// The panels' rules are in the widget-free files beside this one.

#include "buslink/receive.h"
#include "service/service_analysis.h"
#include "service/service_eeprom.h"
#include "platform/form.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QGroupBox;
class QRadioButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QTableWidget;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace service {

class RigheRiquadro;

class SERVICE : public platform::Form {
    Q_OBJECT
public:
    SERVICE();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The receive path's entry for each complete frame while the window is loaded.
    void STRINGAperSERVICE(const buslink::ReceivedFrame& frame);
    // Hides every panel, restores the window's width and left edge, stops the energy polling.
    void NASCONDI_PANNELLI();

    // The bus monitor: decodes one frame into the panel (always shows it as the last received).
    void DECODIFICA_MONITOR_BUS(const QString& frame);

    // Traffic pane p (0..3): appends the lines that arrived in its kind's list since its last refresh.
    void AGGIORNA_RIQUADRO(int p);

    // The lamp table: redraws the rows from INIZIO_SPIE; an event frame's input lamps.
    void DISEGNA_TABELLA_SPIE();
    void NASCONDI_TABELLA_SPIE();
    void AGGIORNA_SPIE_INGRESSI(const QString& frame);
    // The command viewer: the project's links into point k (9..32) of module row m.
    void MOSTRA_CHI_COMANDA_USCITA(int m, int k);
    void PREPARA_GRIGLIA_COMANDI();

    // The module analysis: the reply decoder, the short messages (the receive path's later
    // dispatch target), the lamp reset and the 500 ms pause between requests.
    void LEGGI_RISPOSTE_ANALISI(const QString& frame);
    void SERVIS_DUE(const buslink::ReceivedFrame& frame);
    void AZZERA_SPIE_ANALISI();
    void ATTENDI_TRA_RICHIESTE();
    const QString& MODULO_IN_ANALISI() const { return analisi_.modulo; }
    Serie SERIE_IN_ANALISI() const { return serieAnalisi_; }
    int PASSO_ANALISI() const { return analisi_.passo; }
    bool analisiInCorso() const { return analisiInCorso_; }
    // The EEPROM panel: a cell's reply shown and logged.
    void LEGGI_RISPOSTA_EEPROM(const QString& frame);
    QTimer* timer3() const { return Timer3; }

    // The window's own copy of the module list taken at load: [0][0] the count, then per module
    // m its fields as the module list holds them (0 code, 1 name, 2 the table's mark "V", p + 5
    // the name of point p).
    static constexpr int kCampiModulo = 71;
    using ModuloSpie = std::array<QString, kCampiModulo>;
    const std::vector<ModuloSpie>& MODULI_SPIE() const { return MODULI_SPIE_; }
    int INIZIO_SPIE() const { return INIZIO_SPIE_; }
    // What a lamp shows, whether its row is on screen or not.
    struct StatoSpia {
        QString testo;
        QColor colore;
        bool bordo = false;
    };
    const StatoSpia& spia(int m, int k) const { return spie_[static_cast<size_t>(m)][static_cast<size_t>(k)]; }
    // The module rows drawn, top to bottom.
    std::vector<int> righeDisegnate() const;
    QTimer* timer1() const { return Timer1; }
    QTimer* timer2() const { return Timer2; }
    QTimer* timer4() const { return Timer4; }
    QTimer* timer5() const { return Timer5; }

public slots:
    void Command8_Click();  // "MONITOR DI LINEA BUS"
    void Command2_Click();  // "SPIE"
    void Command6_Click();  // "TRAFFICO"
    void Image9_Click();    // close icon
    void Check4_Click();    // sender filter on or off
    void Check5_Click();    // input filter on or off
    void Command16_Click(); // "Reset": empties the history
    void Command17_Click(); // "STOP" / "START"
    void Option1_Click();   // panel height
    void Timer4_Timer();    // blink of the filter boxes
    void Timer5_Timer();    // traffic panes and LAN state
    void Command18_Click(); // "CLEAR"
    void Command20_Click(); // "PAUSA"
    void Command21_Click(); // "PLAY"
    void Combo1_Click();    // a module added to the lamp table
    void Command13_Click(); // "TUTTI"
    void Command12_Click(); // "VUOTA"
    void VScroll1_Scroll();
    void Timer1_Timer();    // the lamp table's delayed redraw
    void Timer2_Timer();    // end of the lamp name tip
    void Label_COD_Click(int m);
    void LabelA_Click(int k, int m); // lamp k (1..32) of module row m
    void MSFlexGrid1_Click();
    void Command22_Click(); // "Connetti"
    void Command23_Click(); // "CHIUDI "
    void Check7_Click();    // the LAN watchdog
    void Check8_Click();    // the LAN traffic copied onto the serial bus
    void Command4_Click();  // "GRAFICO"
    void Command1_Click();  // "ANALISI    CENTRALINA"
    void Text33_Change();
    void Command50_Click(); // "ANALIZZA"
    void Command52_Click(); // "FAI MESSAGGIO BREVE"
    void Check3_Click();
    void Command11_Click(); // "LEGGI EEPROM"
    void Command14_Click(); // "SCRIVI EEPROM"
    void Command15_Click(); // "LEGGI  TUTTA EEPROM" / "INTERROMPI   LETTURA EEPROM"
    void Command7_Click();  // "EEPROM"
    void Timer3_Timer();

private:
    QFrame* pannello(const char* nome, double left, double top, double width, double height);

    QFrame* Shape_sinistra;
    QPushButton* Command8;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command6;
    QPushButton* Command5;
    QPushButton* Command7;
    QPushButton* Command3;
    QPushButton* Command4;
    QCheckBox* Check8;
    QPushButton* Command25;
    QFrame* Frame14;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command22;
    QPushButton* Command23;
    QCheckBox* Check7;
    QLabel* Label32;
    platform::ClickLabel* Image9;

    QFrame* Frame1;
    QFrame* Frame2;
    QFrame* Frame5;
    QFrame* Frame6;
    QFrame* Frame7;
    QFrame* Frame8;
    QFrame* Frame10;
    QFrame* Frame12;
    QFrame* Frame16;
    QFrame* Frame100;
    QScrollBar* VScroll1;
    QFrame* Shape1;
    QLabel* Label22;
    // The monitor panel.
    void costruisciMonitor();
    void filtroCambiato();
    void svuotaMonitor(bool ancheValori);
    std::array<QGroupBox*, 5> Frame3{};
    std::array<QLabel*, 5> Label1{};
    std::array<QCheckBox*, 6> Check1{};  // 1..5
    QCheckBox* Check4;
    QCheckBox* Check5;
    platform::TextBox* Text5;
    platform::TextBox* Text6;
    std::array<QLabel*, 20> Label9{};
    QFrame* Frame13;
    QFrame* Shape2;
    QPushButton* Command16;
    QPushButton* Command17;
    QRadioButton* Option1_0;
    QRadioButton* Option1_2;
    bool prossimoRosso_ = true;
    // The traffic panes.
    void costruisciTraffico();
    void apriTraffico();
    void tipoAperto(int p);
    std::array<QComboBox*, 4> Combo2{};
    std::array<QListView*, 4> RichTextBox{};
    std::array<RigheRiquadro*, 4> righeRiquadro{};
    std::array<std::array<QLineEdit*, 5>, 4> Text80{};
    std::array<double, 4> PROSSIMA_RIGA{1, 1, 1, 1};
    QPushButton* Command18;
    QPushButton* Command20;
    QPushButton* Command21;
    QLabel* Label25_0;
    QLabel* Label25_2;

    // The lamp table.
    void costruisciSpie();
    void copiaModuli();
    void mostraSpia(int m, int k);
    struct RigaSpie {
        int modulo = 0;  // 0: the slot is free
        platform::ClickLabel* cod = nullptr;
        QLabel* nome = nullptr;
        std::array<platform::ClickLabel*, 33> lampade{};  // 1..32
    };
    // Gives the row slot module m (0: none), touching only what differs.
    void mostraRiga(RigaSpie& riga, int m);
    // The row slot drawing module m, or -1.
    int rigaDelModulo(int m) const;
    std::vector<ModuloSpie> MODULI_SPIE_;
    std::vector<std::array<StatoSpia, 33>> spie_;
    std::vector<char> codiceEvidenziato_;
    QHash<QString, std::vector<int>> moduliDelMittente_;
    std::array<RigaSpie, 25> righe_{};
    int INIZIO_SPIE_ = 0;
    int ultimoScorrimento_ = 0;
    QComboBox* Combo1;
    QPushButton* Command13;
    QPushButton* Command12;
    QLabel* Label12;
    int suggerimentoModulo_ = 0;  // the module whose input name the tip shows
    // The command viewer.
    void costruisciComandi();
    QLabel* Label140;
    QTableWidget* MSFlexGrid1;
    int visoreModulo_ = -1;
    int visorePunto_ = -1;
    // The LAN panel and the replica.
    void costruisciLan();
    void registraStatoLan();
    // The analysis panel.
    void costruisciAnalisi();
    void applicaAnalisi(const EffettoAnalisi& e);
    // Sends one frame of a service panel through the common sender; false, and the installer
    // told why, when it was not written.
    bool inviaServizio(const QString& frame);
    void prossimaLetturaLogica();
    platform::TextBox* Text33;
    QPushButton* Command50;
    QPushButton* Command52;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QLabel* Label33;
    std::array<QLabel*, 4> Label20{};
    std::array<QLabel*, 8> Label2{};
    std::array<QLabel*, 8> Label3{};
    std::array<QLabel*, 8> Label4{};
    std::array<QLabel*, 18> Label5{};
    std::array<QFrame*, 8> ShapeRELE{};
    std::array<QFrame*, 8> ShapeLOGICA{};
    std::array<QFrame*, 16> ShapeFLAG{};
    StatoAnalisi analisi_;
    Serie serieAnalisi_ = Serie::Sconosciuta;
    QString versioneFw_;
    bool analisiInCorso_ = false;
    int generazioneAnalisi_ = 0;  // moved on by every change of Text33: a running sequence stops
    std::vector<RichiestaAnalisi> codaLogica_;  // logic reads after a short message
    QTimer* TimerLogica;
    // The EEPROM panel.
    void costruisciEeprom();
    void svuotaValoreEeprom(bool ancheValore);
    // True, after saying so, while the full reading runs: a single read or write waits for its stop.
    bool letturaEepromInCorso();
    platform::TextBox* Text1;
    platform::TextBox* Text2;
    platform::TextBox* Text3;
    QLabel* Label18;
    QLabel* Label19;
    QPlainTextEdit* Text4;
    QPushButton* Command11;
    QPushButton* Command14;
    QPushButton* Command15;
    QTimer* Timer3;
    LetturaCompleta lettura_;

    // The direct-command panel.
public slots:
    void Command3_Click();   // "COMANDO DIRETTO"
    void Command10_Click();  // "OK": the direct command
private:
    void costruisciComandoDiretto();
    std::array<platform::TextBox*, 8> Text10{};  // module, OUT, VALORE, CH 3, CH 4, RAMPA, TEMPO ON, TEMPO OFF
    QPushButton* Command10;

    // The string panel.
public slots:
    void Command5_Click();   // "INVIO STRINGHE"
    void Command40_Click();  // "INVIA STRINGA": the composed frame
    void Text22_Change(int index);
    void Command30_Click();  // "INVIA STRINGA": the free text
private:
    void costruisciStringhe();
    std::array<QLineEdit*, 6> Text22{};
    QPushButton* Command40;
    QLineEdit* Text11;
    QCheckBox* Check6;
    QPushButton* Command30;

    // The energy panel: the three meters polled one cell a second, their readings as bars and
    // figures, and the free bar of Text15.
public slots:
    void Command25_Click(); // "ENERGIA"
    void Timer6_Timer();
    void Text15_Change();
public:
    int PASSO_ENERGIA() const { return passoEnergia_; }
    QTimer* timer6() const { return Timer6; }  // tests shorten its 1 s pace here
private:
    void costruisciEnergia();
    // A cell reply placed in the slot of the step in force when its meter sent it (panel shown).
    void aggiornaEnergia(const RispostaEeprom& r);
    // The first meter box (0..2) that does not hold 4 hexadecimal digits, told to the installer; -1 when none.
    int contatoreNonValido();
    std::array<platform::TextBox*, 3> Text13{};
    std::array<QProgressBar*, 10> ProgressBar1{};
    std::array<QLabel*, 9> Label29{};
    platform::TextBox* Text15;
    int passoEnergia_ = 0;

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer4;
    QTimer* Timer5;
    QTimer* Timer6;
};

// Opens the service window as every opener does: with no bus port chosen the port window first,
// modally, and nothing more when there is still none. The window shown, or nullptr.
SERVICE* APRI_SERVICE();

} // namespace service
