#include "climate/curve_graph.h"

#include "platform/form.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace climate {

namespace {

// The start of the staircase by zoom, so that delta 0 falls at 6630 at every zoom.
double inizio(int zoom) {
    switch (zoom) {
    case 2: return -(kOrigineX + kPassoX);
    case 5: return -(4 * kOrigineX) - 70;
    case 10: return -(9 * kOrigineX) - 140;
    default: return -14;
    }
}

QColor colore(unsigned rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

double px(double twips) { return twips / platform::kTwipsPerPixel; }

} // namespace

double xIndice(int i, int zoom) { return kOrigineX + (i * kPassoX - kOrigineX) * zoom; }

double yLivello(double v) { return kBaseY - 14 * v; }

double yRiga(int k) { return kBaseY + 250 * k; }

std::vector<Segmento> segmentiCurva(const TabellaCurva& t, int zoom) {
    std::vector<Segmento> s;
    const double w = kPassoX * zoom;
    const double s0 = inizio(zoom);
    for (int b = 0; b <= 510; ++b) {
        const double x1 = s0 + b * w;
        const double x2 = x1 + w;
        if (x1 < 0 || x2 > kBordoDestro) continue;
        const unsigned c = b > 255 ? 0xFF0000u : b == 255 ? 0x00FF00u : 0xFF8000u;
        s.push_back({x1, x2, yLivello(t[static_cast<std::size_t>(b)]), c, b});
    }
    return s;
}

std::vector<double> lineeGriglia(int zoom) {
    std::vector<double> x;
    for (int i = 1; i <= 25; ++i) {
        const double destra = kOrigineX + 10 * kPassoX * i * zoom;
        if (destra <= 15000) x.push_back(destra);
        x.push_back(kOrigineX - 10 * kPassoX * i * zoom);
    }
    return x;
}

int indiceSotto(double x, int zoom) {
    int i = 255;
    if (x <= kOrigineX - 10 * zoom || x >= kOrigineX + 10 * zoom) {
        const double n = std::floor(std::abs(x - kOrigineX) / zoom);
        const int passi = static_cast<int>(std::floor((n + 14) / kPassoX));
        i = x < kOrigineX ? 255 - passi : 255 + passi;
    }
    return std::clamp(i, 1, 510);
}

int lineaAfferrata(double x, double y, double xOff, double xOn, double xLimite) {
    if (y >= kBaseY) return 0;
    int linea = 0;
    const double xs[3] = {xOff, xOn, xLimite};
    for (int l = 0; l < 3; ++l)
        if (std::abs(x - xs[l]) < 50) linea = l + 1;
    return linea;
}

double GraficoCurva::xLinea(int k, int linea) const {
    if (k < 1 || static_cast<std::size_t>(k) > uscite_.size()) return -1e9;
    const SoglieTrovate& s = uscite_[static_cast<std::size_t>(k - 1)].soglie;
    const int indice = linea == 1 ? s.indiceOff : linea == 2 ? s.indiceOn : s.indiceLimite;
    return indice > 0 ? xIndice(indice, zoom_) : -1e9;
}

void GraficoCurva::mouseMoveEvent(QMouseEvent* event) {
    const double x = event->position().x() * platform::kTwipsPerPixel;
    const double y = event->position().y() * platform::kTwipsPerPixel;
    if (event->buttons() != Qt::LeftButton) {
        trascinata_ = 0;
        unsetCursor();
        return;
    }
    if (selezionata_ > 0 && trascinata_ == 0)
        trascinata_ = lineaAfferrata(x, y, xLinea(selezionata_, 1), xLinea(selezionata_, 2), xLinea(selezionata_, 3));
    if (trascinata_ == 0) return;
    setCursor(Qt::SizeAllCursor);
    emit trascinato(trascinata_, indiceSotto(x, zoom_));
}

void GraficoCurva::mouseReleaseEvent(QMouseEvent* event) {
    (void)event;
    trascinata_ = 0;
    unsetCursor();
}

GraficoCurva::GraficoCurva(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frame19"));
    setAutoFillBackground(true);
}

void GraficoCurva::imposta(const TabellaCurva& tabella, int zoom, const std::vector<RigaUscita>& uscite, bool inverno) {
    tabella_ = tabella;
    zoom_ = zoom;
    uscite_ = uscite;
    inverno_ = inverno;
    update();
}

void GraficoCurva::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter p(this);
    p.fillRect(rect(), inverno_ ? QColor(0xFF, 0xFF, 0xD0) : Qt::white);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (double x : lineeGriglia(zoom_)) p.drawLine(QPointF(px(x), px(yLivello(251))), QPointF(px(x), px(yLivello(9))));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(QPointF(px(kOrigineX), px(yLivello(255))), QPointF(px(kOrigineX), px(yRiga(8) + 100)));
    for (const Segmento& s : segmentiCurva(tabella_, zoom_)) {
        p.setPen(QPen(colore(s.colore), 2));
        p.drawLine(QPointF(px(s.x1), px(s.y)), QPointF(px(s.x2), px(s.y)));
    }
    for (std::size_t u = 0; u < uscite_.size(); ++u) {
        const int k = static_cast<int>(u) + 1;
        const RigaUscita& r = uscite_[u];
        const double y = yRiga(k);
        p.setPen(Qt::black);
        p.drawText(QPointF(px(6500), px(y + 60)), QStringLiteral(" ") + r.testo);
        const int indici[3] = {r.soglie.indiceOff, r.soglie.indiceOn, r.soglie.indiceLimite};
        const QColor colori[3] = {Qt::blue, Qt::red, Qt::darkMagenta};
        for (int l = 0; l < 3; ++l) {
            if (indici[l] <= 0) continue;
            const double x = xIndice(indici[l], zoom_);
            p.setPen(QPen(colori[l], 1, Qt::DashLine));
            p.drawLine(QPointF(px(x), px(y)), QPointF(px(x), px(yLivello(tabella_[static_cast<std::size_t>(indici[l])]))));
        }
        if (r.soglie.indiceOn > 0) {
            const double xOn = xIndice(r.soglie.indiceOn, zoom_);
            const double xOff = r.soglie.indiceOff > 0 ? xIndice(r.soglie.indiceOff, zoom_) : xOn;
            const double da = r.livello ? std::min(xOn, xOff) : r.soglie.braccio == QLatin1String("A_SX") ? 0 : xOn;
            const double a = r.livello ? std::max(xOn, xOff) : r.soglie.braccio == QLatin1String("A_SX") ? xOn : kBordoDestro;
            p.fillRect(QRectF(px(da), px(y - 30), px(std::max(a - da, 50.0 * zoom_)), px(60)),
                       r.livello ? QColor(0x00, 0xFF, 0xFF) : QColor(Qt::red));
        }
    }
    disegnaSegniMonitor(p, segniMonitor_, zoom_);  // monitor hook
}

} // namespace climate
