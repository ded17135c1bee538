#pragma once
// Live tests of points from the module editor: a double-click on an output name switches the
// real output, sends a direct command or shows the level slider; a double-click on an input name
// simulates its event on the bus. This part decides which test a row gets and keeps the red marks
// (a red name box is a test that is on); it never builds a frame: the senders registered with
// REGISTRA_INVII_PROVA do, and each tells whether its frame was written.

#include "moduleeditor/save_rules.h"

#include <QObject>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace moduleeditor {

// The four test routines of the bus link, each on the module `modulo` (a module code) the caller
// names. Each asks itself whether to go on line when no bus link is open, and returns whether its
// frame was written (false: off line, the question answered No, or the link refused it).
class InviiProva {
public:
    virtual ~InviiProva() = default;
    // Output 1..7 of an older relay module switched "ON" or "OFF".
    virtual bool PROVA_USCITA(const QString& modulo, int uscita, const QString& stato) = 0;
    // Direct command to point `punto` (decimal text) of a new-generation module, value "1" or "0".
    virtual bool PROVA_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore) = 0;
    // Level 9..251 of dimmer channel `punto` (decimal text) of a module of type `tipo`.
    virtual bool PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& punto) = 0;
    // Simulated event of input `punto` (decimal text): 251 on, 9 off.
    virtual bool PROVA_LIVELLO(const QString& modulo, const QString& punto, int valore) = 0;
};

// The senders the live tests use; nullptr (the start) leaves them unavailable: a double-click
// that would test, and the slider, then only say so.
void REGISTRA_INVII_PROVA(InviiProva* invii);
InviiProva* INVII_PROVA();

// Which test the output rows of a module type get.
enum class ProvaUscite {
    Nessuna,         // not tested: only the status line is rewritten
    Rele,            // older relay modules: on and off by mask, rows 1 to 7
    ComandoDiretto,  // new-generation relay and shutter modules: rows 1 to 7 and flags 9 to 24
    Livello3,        // dimmers, channels 1 to 3 (rows 4 to 7 show the slider without a mark)
    Livello8,        // dimmers, channels 1 to 8
};
ProvaUscite PROVA_DEL_TIPO(const QString& tipo);
// Whether a double-click on output row r (1..24) is refused with "OPERAZIONE NON CONSENTITA".
// Flag rows of the older relay modules are refused: no frame of theirs switches a flag.
bool RIGA_RIFIUTATA(ProvaUscite prova, int riga);
// Highest level channel of a level test (0 for the others).
int CANALI_LIVELLO(ProvaUscite prova);
// Input letters whose event can be simulated: push button and switch.
bool INGRESSO_PROVABILE(const QString& lettera);
// The status line: off line, or on line with the port (100 is the LAN link).
QString TESTO_STATO_LINEA(int porta);

// The live tests of one module editor window, over its name boxes. It adds the level slider
// `Slider4` and the status line `Label22` to the window. The tests reach the module the window
// was loaded on (`caricato`, the window's own, read at each test): the kind of test follows its
// type and every frame goes to its code, whatever the shared module code says meanwhile.
class ProveDalVivo : public QObject {
    Q_OBJECT
public:
    ProveDalVivo(QWidget* finestra, const ModuloCaricato& caricato, const std::array<QLineEdit*, 25>& Text1,
                 const std::array<QLineEdit*, 9>& Text2, const std::array<QComboBox*, 9>& Combo1);

    void Text1_DblClick(int r);
    void Text2_DblClick(int n);
    void Slider4_Scroll();
    // Writes Label22 from the bus link's state.
    void SCRIVI_STATO_LINEA();
    // The closing: switches off every output still marked on (nothing while no bus link is open).
    void SPEGNI_USCITE_IN_PROVA();
    void nascondiCursore();

    // Row of the Text1 box double-clicked last; the slider sends its level for it.
    int PUNTO_IN_PROVA = 0;
    static bool marcata(const QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool disponibili();
    void segna(QLineEdit* box, bool acceso);

    QWidget* finestra_;
    const ModuloCaricato& caricato_;
    std::array<QLineEdit*, 25> Text1_;
    std::array<QLineEdit*, 9> Text2_;
    std::array<QComboBox*, 9> Combo1_;
    QSlider* Slider4_ = nullptr;
    QLabel* Label22_ = nullptr;
};

} // namespace moduleeditor
