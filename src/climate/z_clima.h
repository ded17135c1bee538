#pragma once
// The climate window: the installer picks a PID function, its reading and setting points, its
// curve for each season and sees its outputs and activators; the save rewrites the function's
// rows in one change (climate/pid_save.h), the load reads them (climate/pid_load.h). The window
// keeps its own copy of the function between the two.

#include "climate/curve_graph_monitor.h"
#include "climate/pid_links.h"
#include "climate/pid_uscite.h"
#include "climate/curves.h"
#include "climate/pid_load.h"
#include "climate/pid_monitor.h"
#include "climate/pid_voci.h"
#include "platform/form.h"
#include "store/loaded_project.h"
#include "store/module_changes.h"

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace platform {
class ClickLabel;
class TextBox;
}

namespace climate {

class GraficoCurva;

class Z_CLIMA : public platform::Form {
    Q_OBJECT
public:
    Z_CLIMA();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The function being edited (valid while one is chosen).
    const FunzionePid& funzione() const { return funzione_; }
    bool stagioneInverno() const { return stagioneInverno_; }
    const FunzioneLetta& modello() const { return modello_; }
    GraficoCurva* grafico() const { return Frame19; }
    bool monitorAcceso() const { return monitorPid_; }

    // The monitor: each complete frame from the bus while the window is open (the receive path
    // calls it first among the windows).
    void CONTROLLI(const QString& u, const QString& s);
    // How long an EEPROM read waits for its reply before "no reply" is shown.
    static constexpr int kAttesaEepromMs = 1500;

public slots:
    void Combo_PID_Click();
    void Combo_PID_DropDown();
    void Combo_misuratori_Click();
    void Combo_impostatori_Click();
    void Combo1_Click();
    void Slider4_Change();
    void Slider2_Change();
    void Check2_Click();
    void Command3_Click();
    void Image7_Click();
    void Image9_Click();
    void Label8_DblClick();
    void LISTA_ATTIVATORI_DblClick(int Index);
    void Timer1_Timer();
    void Text8_Change();
    void Combo2_Click();
    void LISTA_UTILIZZATORI_DblClick();
    void LISTA_UTILIZZATORI_Click();
    void CARICA_PARAMETRI_UTILIZZATORE(int slot);
    void Command1_Click(int Index);
    void Option1_Click(int Index);
    void Timer2_Timer();
    void TestoTempo_Change(int riga, int casella);
    void Label18_Click(int Index);
    void Check1_Click(int Index);
    void TestoEvento_Change(int Index, bool on);
    void Frame19_Trascina(int linea, int indice);
    void List_zoom_Scroll(int voce);
    void LabelMon_Click();
    void Command4_Click(int Index);
    void Command5_Click(int Index);
    void Command6_Click(int Index);
    void Command2_Click(int Index);
    void Combo7_Click();
    // The pointer over the graph (twips): hides the ruler, shows the cursor value while the
    // monitor is on.
    void Frame19_MouseMove(double X, double Y);
    void Label23_MouseMove(double X);
    void Timer_focus_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const store::ProgettoCaricato progetto_;  // the project this window was loaded on
    // What the save rewrites was read when the function was chosen: the PID module's rows and
    // links, the rows of its outputs' and activators' modules (an output picked since keeps its own).
    store::LetturaModuli lettura_;
    QStringList moduliLetti_;
    // The modules of the measuring and of the setting point, each recorded when its point is
    // picked: the save builds the function's links from those points as they are then.
    store::LetturaModuli letturaMisuratore_;
    store::LetturaModuli letturaImpostatore_;
    void leggiModulo(const QString& codice, int ambiti);
    // A pick is a read. The rows behind the entries of the window's four lists, each read with
    // its list: the functions and the outputs at the load (and after a save), the measuring and
    // setting points (one reading fills both) when a function is chosen. An entry is taken only
    // while the file still holds its row as the list read it, at the pick and again at the save;
    // otherwise the lists are read again, nothing is written and the entry is named.
    VociLette vociPid_;
    VociLette vociUscite_;
    VociLette vociPunti_;
    struct VoceScelta {
        int id = 0;     // its row, the entry's item data
        QString testo;  // as the list showed it
        RigaVoce riga;  // as the list read it
    };
    std::optional<VoceScelta> funzioneScelta_;
    std::optional<VoceScelta> misuratoreScelto_;
    std::optional<VoceScelta> impostatoreScelto_;
    // The outputs picked since the function was chosen: their place among the function's
    // outputs, and their module recorded at the pick (dropped with the output).
    struct UscitaScelta {
        int posto = 0;
        VoceScelta voce;
        store::LetturaModuli lettura;
    };
    std::vector<UscitaScelta> usciteScelte_;
    // The entry `id` (shown as `testo`) of the list read into `voci`, when the file still holds
    // its row as the list read it.
    static std::optional<VoceScelta> prendi(const VociLette& voci, int id, const QString& testo);
    // Reads the list again: the outputs offered; the measuring and setting points, each pick
    // kept while the new list reads its row as the pick did, else cleared.
    void rileggiUscite();
    void rileggiPunti();
    // Both point lists read, with the rows behind their entries; no pick on either.
    void leggiPunti();
    void togliMisuratore();
    void togliImpostatore();
    // The picks whose rows the file no longer holds as picked: the save writes nothing then. The
    // function alone for its whole delete; the outputs only when the save writes them.
    enum class ElencoVoce { Funzioni, Misuratori, Impostatori, Uscite };
    struct VoceCambiata {
        ElencoVoce elenco;
        QString testo;
        int posto = 0;  // an output's place
    };
    std::vector<VoceCambiata> vociCambiate(bool tutte) const;
    // After a refused save: each changed pick's list read again and the pick dropped.
    void lasciaVociCambiate(const std::vector<VoceCambiata>& cambiate);
    void avvisaVoceCambiata(const QStringList& voci);
    void riempiListaPid();
    void CARICA_FUNZIONE_PID();
    void NUOVA_FUNZIONE_PID();
    void CARICA_MODO_CURVA();
    void mostraSalvataggio();
    // Computes the curve of the season shown, finds each output's crossings and redraws the graph.
    void ridisegna();
    void riempiUtilizzatori();
    // Removing an activator or an output needs both points assigned: says so when one is not.
    bool puntiAssegnati();
    // Fills the output frame from the selected output and the crossings just found.
    void MOSTRA_UTILIZZATORE_SELEZIONATO(const SoglieTrovate& soglie);
    // The curve of the season shown, one level per delta.
    TabellaCurva TABELLA_CURVA{};
    // The mode code the threshold search takes its arm from: the one last chosen in the mode
    // list, or the summer set's when a function is loaded ("01" for a new one). The season switch
    // leaves it: the winter curve is drawn from the winter code, its crossings searched with this.
    QString MODO_CURVA;
    // The curve the outputs' crossings are searched on.
    CurvaCorrente curvaSoglie() const { return {TABELLA_CURVA, MODO_CURVA, stagioneInverno_}; }
    // Shows the selected output's three times and its "R" marks in its own coding.
    void MOSTRA_TEMPI();
    void mostraMarcheR();
    bool nuovaGenerazione() const;
    QString modoTempi_;
    bool bloccoTempi_ = false;
    std::array<std::array<QString, 4>, 3> testiTempi_{};  // each box's text before the last edit
    // What MOSTRA_TEMPI put in each row's four boxes, and the stored pair they were read from.
    struct TempoMostrato {
        std::array<QString, 4> testi;
        QString alto, basso;
    };
    std::array<TempoMostrato, 3> tempiMostrati_{};
    void salva();
    ImpostazioneCurva& insiemeCorrente() { return stagioneInverno_ ? modello_.inverno : modello_.estate; }

    FunzionePid funzione_;
    FunzioneLetta modello_;
    bool stagioneInverno_ = false;
    bool bloccoCombo_ = false;
    int uscitaDaEliminare_ = 0;
    int attivatoreEstateDaEliminare_ = 0;
    int attivatoreInvernoDaEliminare_ = 0;
    int uscitaSelezionata_ = 0;

    QFrame* Frame4;
    QComboBox* Combo_PID;
    platform::ClickLabel* Label8;
    QFrame* Frame21;
    QLabel* Label26;
    QComboBox* Combo_misuratori;
    QListWidget* LISTA_MISURATORI;
    QLabel* Label27_1;
    QComboBox* Combo_impostatori;
    QListWidget* LISTA_IMPOSTATORI;
    QLabel* Label40_1;
    QLineEdit* Text7;
    std::array<QListWidget*, 2> LISTA_ATTIVATORI{};
    QLabel* Label27_3;
    QPushButton* Command3;
    QComboBox* Combo1;
    QSlider* Slider4;
    QSlider* Slider2;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QComboBox* Combo7;
    QListWidget* List_zoom;  // one line high: the entry at its top sets the zoom
    int voceZoom_ = 2;       // that entry: 0 "Zoom x10" to 3 "Zoom x1"
    QListWidget* LISTA_UTILIZZATORI;
    QLineEdit* Text8;
    QComboBox* Combo2;
    links::ListaTesti listaOut_;  // the output points offered, copied at load
    GraficoCurva* Frame19;
    QFrame* Frame1;
    QLineEdit* Text10;
    platform::ClickLabel* Image7;
    platform::ClickLabel* Image9_0;
    QTimer* Timer1;
    QTimer* Timer2;
    QFrame* Frame3;
    QLabel* LabelSELEZIONE;
    QLineEdit* Text5;   // ON
    QLineEdit* Text44;  // OFF
    QLineEdit* Text45;  // LIMITE
    QLabel* Label14_3;  // OFF delta
    QLabel* Label14_4;  // ON delta
    QLabel* Label14_0;  // LIMITE delta
    std::array<QPushButton*, 6> Command1{};
    std::array<QRadioButton*, 3> Option1{};
    QLabel* Label14_6;
    std::array<std::array<platform::TextBox*, 4>, 3> Tempi{};  // row k: Text1(k) to Text4(k)
    std::array<platform::ClickLabel*, 3> Label18{};
    // Slots 1 to 8 (element 0 unused): the event box and the OFF and ON event values of each output.
    std::array<QCheckBox*, 9> Check1{};
    std::array<platform::TextBox*, 9> Text22{};
    std::array<platform::TextBox*, 9> Text33{};
    std::array<std::array<QString, 9>, 2> testiEventi_{};  // each event box's text before the last edit: OFF, ON
    std::array<QLabel*, 9> Label100{};
    void posizionaEventi();

    // The monitor (z_clima_monitor.cpp).
    void costruisciMonitor();
    void spegniMonitor();
    void mostraCaselleStato();
    void azzeraMonitor();
    ChiaviMonitor chiaviMonitor() const;
    // Writes FRAME_DA_INVIARE on the route after completing it; says so when it cannot.
    bool inviaRichiesta(const QString& frame);
    void nessunaRisposta();
    void promemoriaRiferimento();
    // Hands the marks to the graph and moves the value label and the level caption beside them.
    void posizionaSegniMonitor();
    SegniMonitor segni_;
    bool monitorPid_ = false;
    // The EEPROM reads sent and not yet answered, oldest first: the module answers them in turn
    // and a reply does not say which cell it is from, so each reply answers the oldest.
    struct LetturaInviata {
        LetturaEeprom cosa;
        qint64 scadenza;  // ms on the window's clock: past it, "no reply"
    };
    std::deque<LetturaInviata> lettureInAttesa_;
    QElapsedTimer orologioLetture_;
    void lettureAbbandonate();
    int valoreRiferimento_ = 0;
    float riferimentoInUnita_ = 0;
    int valoreMisura_ = 0;
    int riferimentoSalvato_ = 0;
    std::array<int, 2> valoreTest_{129, 129};
    QString chiaveImpostatore_;
    QString chiaveMisuratore_;
    Unita unita_;
    platform::ClickLabel* LabelMon;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label2;
    std::array<QLineEdit*, 9> Text9{};
    QFrame* Frame2;
    std::array<QPushButton*, 2> Command6{};
    std::array<QPushButton*, 2> Command4{};
    std::array<QPushButton*, 2> Command5{};
    std::array<QLineEdit*, 2> Text6{};
    std::array<QPushButton*, 2> Command2{};
    std::array<QLineEdit*, 2> Text16{};
    QTimer* Timer3;  // the EEPROM read's wait for its reply

    // The graph's readouts: the cursor value, the ruler strip and its value.
    QLabel* Label16;
    QLabel* Label23;
    QLabel* Label24;
    // Takes the keyboard focus from the list just used.
    QLineEdit* Textfocus;
    QTimer* Timer_focus;
    QComboBox* Combo_COMANDI;
    // The PID list is wide while it is dropped down, narrow again once closed.
    void larghezzaListaPid(bool aperta);
};

} // namespace climate
