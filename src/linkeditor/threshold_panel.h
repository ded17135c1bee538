#pragma once
// The threshold graph of analog links (Frame17): the activation threshold (red marker) and the
// deactivation threshold (green marker) as counts 0 to 255, moved with the mouse on the graph or
// typed in the unit of the command point (Text5 red, Text6 green, unit list Combo7). A threshold
// outside 9 to 251 is drawn grey and hides the time rows it makes pointless. The graph itself is
// painted (Frame14); its markers, lines and bands are state of this panel.

#include "linkeditor/units.h"

#include <QColor>
#include <QWidget>

class QComboBox;
class QLabel;

namespace platform {
class TextBox;
}

namespace linkeditor {

class PannelloLampeggio;
class PannelloTempi;

class PannelloSoglie : public QWidget {
    Q_OBJECT
public:
    explicit PannelloSoglie(QWidget* parent = nullptr);

    // The time rows and the blink row that an out-of-range threshold hides.
    void collega(PannelloTempi* tempi, PannelloLampeggio* lampeggio) {
        tempi_ = tempi;
        lampeggio_ = lampeggio;
    }

    // A marker square, a line and a band, in twips of the graph frame.
    struct Marcatore {
        double left = 0, top = 0, larghezza = 272, altezza = 272;
        QColor colore;
    };
    struct Banda {
        double top = 0, altezza = 5000;
        QColor colore;
        bool visibile = true;
    };

    int SOGLIA_ATTIVA = 0;     // red marker
    int SOGLIA_DISATTIVA = 0;  // green marker
    double PASSO_GRAFICO = 11;

    // Redraws the graph for the moving marker(s) at graph position p (0 top = count 255).
    void DESCRIVI_SOGLIE(double p);
    // Picks the graph unit from the kind of the command point and applies it.
    void IMPOSTA_UNITA_DA_TIPO_INGRESSO();

    const UnitaMisura& unita() const { return unita_; }
    const Marcatore& marcatoreRosso() const { return rosso_; }
    const Marcatore& marcatoreVerde() const { return verde_; }
    double lineaRossa() const { return lineaRossa_; }
    double lineaVerde() const { return lineaVerde_; }
    const Banda& shape4() const { return shape4_; }    // upper band
    const Banda& shape8() const { return shape8_; }    // lower band
    const Banda& shape19() const { return shape19_; }  // middle band
    bool rossoInMovimento() const { return movRosso_; }
    bool verdeInMovimento() const { return movVerde_; }
    // Top of the mouse surface Image3 in the graph frame, in twips.
    static constexpr double kTopImage3 = 300;

public slots:
    void Combo7_Click();
    void Text5_Change();
    void Text6_Change();
    void Text5_KeyPress(int& KeyAscii);
    void Image3_MouseDown(int Button, double x, double y);
    void Image3_MouseMove(double x, double y);
    void Image3_MouseUp(int Button);

private:
    void cambiaSoglia(bool rossa);
    void collocaPerConteggio(bool rossa);
    void mostraRigheTempo(bool attivazione, bool visibile);
    double zoomAltezza() const;
    double zoomLarghezza() const;

    QComboBox* combo7_ = nullptr;
    platform::TextBox* text13_ = nullptr;
    platform::TextBox* text5_ = nullptr;
    platform::TextBox* text6_ = nullptr;
    QWidget* grafico_ = nullptr;
    QLabel* labelRossa_ = nullptr;
    QLabel* labelVerde_ = nullptr;
    PannelloTempi* tempi_ = nullptr;
    PannelloLampeggio* lampeggio_ = nullptr;

    UnitaMisura unita_;
    Marcatore rosso_, verde_;
    double lineaRossa_ = 1600, lineaVerde_ = 1600;
    Banda shape4_, shape8_, shape19_;
    bool movRosso_ = false, movVerde_ = false;
    QString tastoPremuto_;
    bool digitando_ = false, scrivendo_ = false;
    bool rossoInRange_ = false, verdeInRange_ = false;

    friend class GraficoSoglie;
};

} // namespace linkeditor
