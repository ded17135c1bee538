#pragma once
// The PID monitor's marks on the curve graph: the vertical line of the current delta (measured
// minus set point) with its value label, the horizontal line of the PID's output level with its
// caption, and the band of the deltas that measurable values (bytes 9 to 251) can reach for the
// current set point. Geometry in twips inside the graph, computed without widgets.

#include <optional>

class QPainter;

namespace climate {

// x of the delta marker for a delta (measured minus set-point byte) at zoom z; the value
// label's left edge lies 120 twips before it.
double xSegnoDelta(int delta, int zoom);
// y of the output level marker for the output byte e; the caption's top lies 120 twips above it.
double ySegnoLivello(int e);

struct BandaMisura {
    double left = 0;
    double width = 0;
};
// The band of the deltas from 9 - v to about 251 - v for the set-point byte v at zoom z.
BandaMisura POSIZIONA_MISURA(int v, int zoom);

// What the monitor has placed on the graph; each mark only once it has a place.
struct SegniMonitor {
    bool acceso = false;           // the monitor is on: the two lines are shown
    std::optional<int> banda;      // the set-point byte the band was placed for (shown also while off)
    std::optional<int> delta;      // measured minus set point when the delta line was placed
    std::optional<int> livello;    // the output byte of the level line
};

// Paints the marks over the graph (lengths in twips, 15 to the pixel).
void disegnaSegniMonitor(QPainter& p, const SegniMonitor& s, int zoom);

} // namespace climate
