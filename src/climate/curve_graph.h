#pragma once
// The curve graph of the climate window: the geometry (twips inside the graph) computed without
// widgets, and one painted widget that draws the curve's staircase, the grid, the line of delta
// 0 and one marker row per output with its OFF, ON and LIMITE crossings.

#include "climate/curve_graph_monitor.h"
#include "climate/curves.h"
#include "climate/pid_monitor.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPainter;

namespace climate {

// Graph constants: one delta step, the x of delta 0, the y of level 0, the right edge of the curve.
constexpr double kPassoX = 26;
constexpr double kOrigineX = 6630;
constexpr double kBaseY = 4500;
constexpr double kBordoDestro = 14364;

// x of table entry i (delta i - 255) at zoom z (1, 2, 5 or 10); delta 0 stays at 6630.
double xIndice(int i, int zoom);
// y of level v.
double yLivello(double v);

struct Segmento {
    double x1 = 0, x2 = 0, y = 0;
    unsigned colore = 0;  // 0xRRGGBB: orange left arm, green at delta 0, red right arm
    int indice = 0;
};
// The curve's visible steps at zoom z: entries 0 to 510 whose step lies within 0 to 14364.
std::vector<Segmento> segmentiCurva(const TabellaCurva& t, int zoom);
// x of the grid lines: every 10 delta steps to the right (up to 15000) and to the left of delta 0.
std::vector<double> lineeGriglia(int zoom);

// The table entry under a pointer at x (twips) at zoom z: 255 within 10 x z of delta 0, else
// counted in steps from there, held within 1 to 510.
int indiceSotto(double x, int zoom);
// Which line of the selected output a pointer at (x, y) grabs: 1 OFF, 2 ON, 3 LIMITE when x lies
// strictly within 50 twips of it (a later one wins), 0 none; only above the curve's base.
int lineaAfferrata(double x, double y, double xOff, double xOn, double xLimite);

// One output's row on the graph.
struct RigaUscita {
    QString testo;           // its name, two blanks and its point identifier
    SoglieTrovate soglie;    // where the curve meets its levels
    bool livello = false;    // driven as a level
    QString identificativo;  // its point identifier, under the " Delta " labels' value
};
// y of the marker row of slot k (1 to 8).
double yRiga(int k);

// Where an output's markers lie (twips inside the graph): the bar `Label13` (from the ON line to
// the LIMITE line or the arm's edge; a level output's from its OFF to its ON line), the band
// `Label17` between the OFF and the ON line (none for a level output), the name `Label19`, and
// the " Delta " labels `Label6` and `Label7` above the OFF and the ON crossing.
struct MarcatoriRiga {
    QRectF barra;
    QRectF banda;  // empty: not shown
    QRectF nome;
    QRectF deltaOff;
    QRectF deltaOn;
};
// Slot k's markers for the crossings found on table `t` at zoom z; `larghezzaNome` is the width
// of the name's caption.
MarcatoriRiga marcatoriRiga(int k, const SoglieTrovate& s, const TabellaCurva& t, int zoom, bool livello,
                            double larghezzaNome);
// The slot (1 to 8) whose bar, band or name lies under (x, y); 0 none.
int rigaSotto(const std::vector<MarcatoriRiga>& righe, double x, double y);

// The unit list's eight entries with how each shows a byte, in list order.
struct VoceUnita {
    const char* voce;
    Unita unita;
};
const std::array<VoceUnita, 8>& UNITA_MISURA();
// The settings of the entry whose text is `testo`; none for any other text (the list can be typed
// into).
std::optional<Unita> unitaDaVoce(const QString& testo);

// The level (curve value) at the pointer's height y, held to the curve's band.
int livelloSotto(double y);
// The cursor value at height y in the unit: the level's value rounded down, less the unit's
// correction, to the nearest whole number.
QString valoreCursore(double y, const Unita& u);

// The ruler at pointer x of its strip: its mark, its caption's left edge, its text (empty while no
// set point is known) and whether the text is grey (a relative humidity out of 10 to 95).
struct Righello {
    double x = 0;
    double sinistra = 0;
    QString testo;
    bool grigio = false;
};
Righello righello(double x, int zoom, int valoreRiferimento, const Unita& u);
// What follows the ruler's value: " C°" for the temperatures, " %" for a relative humidity, else
// the unit's own symbol.
QString suffissoRighello(const QString& simbolo);

class GraficoCurva : public QWidget {
    Q_OBJECT
public:
    explicit GraficoCurva(QWidget* parent = nullptr);
    void imposta(const TabellaCurva& tabella, int zoom, const std::vector<RigaUscita>& uscite, bool inverno);
    int zoom() const { return zoom_; }
    // The output whose lines can be dragged (1 to 8), 0 none: only its lines and " Delta " labels
    // are shown, and its bar is framed.
    void seleziona(int k);
    int selezionata() const { return selezionata_; }
    // Where slot k's markers lie (1 to the outputs shown).
    const MarcatoriRiga& marcatori(int k) const { return marcatori_.at(static_cast<std::size_t>(k - 1)); }
    // The ruler's mark at x (twips), or none.
    void mostraRighello(double x);
    void nascondiRighello();
    std::optional<double> xRighello() const { return xRighello_; }
    // x in twips of slot k's OFF, ON or LIMITE line (1, 2, 3).
    double xLinea(int k, int linea) const;
    const std::vector<RigaUscita>& uscite() const { return uscite_; }
    // Monitor hook: the PID monitor's marks (curve_graph_monitor.h), painted over the graph.
    void impostaMonitor(const SegniMonitor& segni) {
        segniMonitor_ = segni;
        update();
    }
    const SegniMonitor& segniMonitor() const { return segniMonitor_; }

signals:
    // While a line is dragged: which line and the table entry under the pointer.
    void trascinato(int linea, int indice);
    // A button pressed on slot k's bar, band or name.
    void marcatoreCliccato(int k);
    // Every move of the pointer over the graph, in twips.
    void puntatore(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TabellaCurva tabella_{};
    int zoom_ = 1;
    std::vector<RigaUscita> uscite_;
    bool inverno_ = false;
    int selezionata_ = 0;
    int trascinata_ = 0;  // the line being dragged, 0 none
    std::vector<MarcatoriRiga> marcatori_;
    std::array<QLabel*, 9> label6_{};  // slots 1 to 8: the " Delta " labels at the OFF crossing
    std::array<QLabel*, 9> label7_{};  // and at the ON crossing
    std::optional<double> xRighello_;
    // The painter's steps (paintEvent).
    void DISEGNA_GRIGLIA(QPainter& p) const;
    void DISEGNA_CURVA(QPainter& p) const;
    void POSIZIONA_UTILIZZATORE_GRAFICO(QPainter& p, int k) const;
    void DISEGNA_SOGLIE(QPainter& p, int k) const;
    // Places the selected output's " Delta " labels at its OFF and ON crossings.
    void posizionaDelta();
    SegniMonitor segniMonitor_;  // monitor hook
};

} // namespace climate
