/*
 * Paints the PID monitor's marks over the curve graph: the set-point band first, then, only while
 * the monitor is on, the delta and level lines. Every position is computed in twips by the small
 * placement functions and turned into pixels by px only when drawn.
 */
#include "climate/curve_graph_monitor.h"

#include "climate/curve_graph.h"
#include "platform/form.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace climate {

namespace {

double px(double twips) { return twips / platform::kTwipsPerPixel; }

} // namespace

double xSegnoDelta(int delta, int zoom) { return kPassoX * delta * zoom + kOrigineX; }

double ySegnoLivello(int e) { return kBaseY - 14.0 * e; }

// The band's left edge moves 26 twips left per zoom step for each unit the set point rises above
// 9, so v = 9 at zoom 1 gives left = kOrigineX and width 6300.
BandaMisura POSIZIONA_MISURA(int v, int zoom) { return {kOrigineX - (v - 9) * 26.0 * zoom, 6300.0 * zoom}; }

void disegnaSegniMonitor(QPainter& p, const SegniMonitor& s, int zoom) {
    const double alto = yLivello(255);
    const double basso = kBaseY;
    if (s.banda) {
        const BandaMisura b = POSIZIONA_MISURA(*s.banda, zoom);
        const QRectF banda(px(b.left), px(yLivello(251)), px(b.width), px(yLivello(9) - yLivello(251)));
        p.fillRect(banda, QColor(0x00, 0x80, 0xFF, 28));
        p.setPen(QPen(QColor(0x00, 0x80, 0xFF), 1, Qt::DashLine));
        p.drawRect(banda);
    }
    if (!s.acceso) return;
    if (s.delta) {
        const double x = xSegnoDelta(*s.delta, zoom);
        p.setPen(QPen(QColor(0x80, 0x00, 0x80), 2));
        p.drawLine(QPointF(px(x), px(alto)), QPointF(px(x), px(basso)));
    }
    if (s.livello) {
        const double y = ySegnoLivello(*s.livello);
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
        p.drawLine(QPointF(0, px(y)), QPointF(px(kBordoDestro), px(y)));
    }
}

} // namespace climate
