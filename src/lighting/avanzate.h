#pragma once
// The ramp and effect editor "AVANZATE" of dimmer, RGB and "B_LUCE" outputs, opened modally by
// the link editor's "Edit" button of the row "Personalizza". It edits in place the colour-channel
// lists links::CANALE_RGB_1 to CANALE_RGB_3 of the link being built: START, rise time and step,
// MAX, fall time and step, MIN, the events at MAX and MIN, LOOP and fast off. The ramps of one
// channel are drawn as bars; the four level squares, the Power % slider and the colour field
// set a level and send it at once to the output over the serial bus interface, so that the
// installer sees the light while choosing. OK is the only way out.

#include "lighting/lighting_core.h"
#include "platform/form.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace platform {
class ClickLabel;
class Panel;
class Shape;
class TextBox;
} // namespace platform

namespace lighting {

// One ramp frame: its bars painted in one go, kept as data (what was drawn last), the border
// in the colour of the channel shown. A move with the left button held reports the point in
// twips inside the frame.
class RampaFrame : public QWidget {
    Q_OBJECT
public:
    RampaFrame(const QString& name, QWidget* parent);
    void disegna(const Rampa& r);
    void setBordo(const QColor& c);
    const Rampa& disegnata() const { return rampa_; }
    QColor bordo() const { return bordo_; }
signals:
    void trascinata(double xTwips, double yTwips);
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
private:
    Rampa rampa_;
    QColor bordo_;
};

// The colour field: the colour under the pointer at each move, a click takes it.
class CampoColore : public QWidget {
    Q_OBJECT
public:
    CampoColore(const QString& name, QWidget* parent);
signals:
    void mosso(double xTwips, double yTwips);
    void cliccato();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AVANZATE : public platform::Form {
    Q_OBJECT
public:
    enum class Modo { Rgb, Dimmer, Semplice };

    AVANZATE();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // The box of row 1..3, column 0..7.
    platform::TextBox* box(int riga, int colonna) const { return text_[static_cast<size_t>(riga - 1)][static_cast<size_t>(colonna)]; }
    Modo modo() const { return modo_; }
    bool esadecimale() const { return esadecimale_; }
    int rigaGrafico() const { return rigaGrafico_; }
    int quadratoScelto() const { return quadrato_; }
    int effetto() const { return effetto_; }
    Colore coloreCampo() const { return campoColore_; }
    Colore coloreQuadrato(int s) const;

    // Redraws both ramps: times from the graph row, levels and steps from row r (0..2).
    void AGGIORNA_GRAFICO_RAMPE(int r);
    void CARICA_EFFETTO(int numero);
    void INVIA_LIVELLI_RGB(int l1, int l2, int l3);

public slots:
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command4_Click();
    void Combo1_Click(int indice);
    void Timer1_Timer();
    void Timer2_Timer();
    void Picture2_Click(int s);
    void Image1_Click(int i);
    void Slider1_Scroll();
    void Picture1_MouseMove(double x, double y);
    void Picture1_Click();
    void Frame8_Click();
    void Frame3_MouseMove(double x, double y);
    void Frame1_MouseMove(double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IMPOSTA_LAYOUT_AVANZATE();
    void ELENCO_EFFETTI();
    void COLORA_LINEE_CANALI();
    void COLORA_QUADRATO_LIVELLO(int colonna);
    // The three rows' level boxes of one column into the view just chosen (Check2).
    void CONVERTI_BASE_LIVELLI(int colonna);
    // One ramp and its time label, from the levels AGGIORNA_GRAFICO_RAMPE read (livelliRampe_).
    void DISEGNA_RAMPA_SALITA(int passo, int tempo);
    void DISEGNA_RAMPA_DISCESA(int passo, int tempo);
    void Text_Change(int riga, int colonna);
    void Text_KeyPress(int colonna, int& KeyAscii);
    void scrivi(int riga, int colonna, const QString& testo);
    void scriviLivello(int riga, int colonna, int livello);
    void spunta(QCheckBox* c, bool valore);
    void INVIA_LIVELLO_CANALE(int canale, int livello);
    void trascina(int colonnaTempo, double x, double y);
    int canaleUscita() const;
    int valore(int riga, int colonna) const;
    void impostaPotenza(Colore c);

    std::array<std::array<platform::TextBox*, 8>, 3> text_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QPushButton* command4_ = nullptr;
    QLabel* label15_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* label10_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* label12_ = nullptr;
    QLabel* label13_ = nullptr;
    QLabel* label14_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label66_ = nullptr;
    platform::Panel* frame8_ = nullptr;
    platform::Panel* frame2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    RampaFrame* frame3_ = nullptr;
    RampaFrame* frame1_ = nullptr;
    std::array<platform::ClickLabel*, 4> picture2_{};
    std::array<platform::ClickLabel*, 3> image1_{};
    std::array<platform::Shape*, 5> line2_{};
    std::array<platform::Shape*, 2> shape18_{};
    platform::Shape* shape7_ = nullptr;
    QSlider* slider1_ = nullptr;
    CampoColore* picture1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;

    Modo modo_ = Modo::Semplice;
    bool esadecimale_ = false;
    bool loop_ = false;
    int bloccoEventi_ = 0;  // -1 while boxes are filled in bulk: only the clamp runs
    bool daProgramma_ = false;  // a box is being written by the window, not by the installer
    int rigaGrafico_ = 0;
    struct LivelliRampe {
        int start = 0, max = 0, min = 0;
    } livelliRampe_;  // START, MAX and MIN of the row the ramps are drawn for
    int quadrato_ = -1;
    Potenza potenza_;
    QPoint campoUltimo_{-1, -1};
    Colore campoColore_;
    int effetto_ = 0;
    bool primaAttivazione_ = true;
    bool avvisoCanale_ = false;  // the installer was told the output has no live level cell
};

// Shows the effect editor modally and returns once it has closed; the colour-channel lists are
// what the editor left in them.
void MOSTRA_AVANZATE();

} // namespace lighting
