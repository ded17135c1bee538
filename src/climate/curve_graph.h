#pragma once
// The curve graph of the climate window: the geometry (twips inside the graph) computed without
// widgets, and one painted widget that draws the curve's staircase, the grid, the line of delta
// 0 and one marker row per output with its OFF, ON and LIMITE crossings.

#include "climate/curve_graph_monitor.h"
#include "climate/curves.h"

#include <QString>
#include <QWidget>
#include <vector>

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
};
// y of the marker row of slot k (1 to 8).
double yRiga(int k);

class GraficoCurva : public QWidget {
    Q_OBJECT
public:
    explicit GraficoCurva(QWidget* parent = nullptr);
    void imposta(const TabellaCurva& tabella, int zoom, const std::vector<RigaUscita>& uscite, bool inverno);
    int zoom() const { return zoom_; }
    // The output whose lines can be dragged (1 to 8), 0 none.
    void seleziona(int k) { selezionata_ = k; }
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TabellaCurva tabella_{};
    int zoom_ = 1;
    std::vector<RigaUscita> uscite_;
    bool inverno_ = false;
    int selezionata_ = 0;
    int trascinata_ = 0;  // the line being dragged, 0 none
    SegniMonitor segniMonitor_;  // monitor hook
};

} // namespace climate
