/*
 * Computes the curve graph's geometry in twips from a curve table (entries 0 to 510) and a zoom,
 * and paints it in GraficoCurva. imposta stores the table, zoom and outputs and rebuilds one
 * MarcatoriRiga per output through marcatoriRiga. paintEvent, the " Delta " labels and the mouse
 * handlers' hit tests all read those stored rectangles, so nothing shows until imposta has run.
 * Pointer positions arrive in pixels and are turned into twips before indiceSotto, lineaAfferrata
 * and rigaSotto see them; drawing goes the other way through px. A drag starts only while an
 * output is selected (seleziona) and reports the entry under the pointer by signal, leaving the
 * stored table and crossings unchanged.
 */
#include "climate/curve_graph.h"

#include "platform/form.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace climate {

namespace {

// The start of the staircase by zoom, so that delta 0 falls at 6630 at every zoom.
double inizio(int zoom) {
    // Each start puts entry 255's step around 6630: at zoom 1 it runs -14 + 255 x 26 = 6616 to
    // 6642, at zoom 2 -6656 + 255 x 52 = 6604 to 6656.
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

// Entry 255 lands on kOrigineX at every zoom because 255 x 26 = 6630; entry 257 at zoom 2 lies at
// 6630 + 52 x 2 = 6734.
double xIndice(int i, int zoom) { return kOrigineX + (i * kPassoX - kOrigineX) * zoom; }

// 14 twips per level, upward from kBaseY: level 251 stands at 986, level 9 at 4374.
double yLivello(double v) { return kBaseY - 14 * v; }

// Rows go down 250 twips each from kBaseY: slot 1 at 4750, slot 8 at 6500.
double yRiga(int k) { return kBaseY + 250 * k; }

std::vector<Segmento> segmentiCurva(const TabellaCurva& t, int zoom) {
    std::vector<Segmento> s;
    const double w = kPassoX * zoom;
    const double s0 = inizio(zoom);
    for (int b = 0; b <= 510; ++b) {
        const double x1 = s0 + b * w;
        const double x2 = x1 + w;
        // A step cut by either edge is dropped whole rather than clipped, so higher zooms show
        // fewer steps.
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
        // Only right-hand lines are bounded: at zoom 2 the 17th would stand at 15470 and is
        // dropped, while left-hand lines are kept even below 0, where they fall outside the
        // widget.
        if (destra <= 15000) x.push_back(destra);
        x.push_back(kOrigineX - 10 * kPassoX * i * zoom);
    }
    return x;
}

int indiceSotto(double x, int zoom) {
    int i = 255;
    // Within 10 x zoom of delta 0 the entry stays 255; outside, the distance in zoomed twips plus
    // 14 is counted in 26-twip steps: at zoom 1, x = 6680 gives n = 50 and floor(64 / 26) = 2,
    // entry 257.
    if (x <= kOrigineX - 10 * zoom || x >= kOrigineX + 10 * zoom) {
        const double n = std::floor(std::abs(x - kOrigineX) / zoom);
        const int passi = static_cast<int>(std::floor((n + 14) / kPassoX));
        i = x < kOrigineX ? 255 - passi : 255 + passi;
    }
    return std::clamp(i, 1, 510);
}

int lineaAfferrata(double x, double y, double xOff, double xOn, double xLimite) {
    // Below the base, where the marker rows lie, no line is grabbed.
    if (y >= kBaseY) return 0;
    int linea = 0;
    const double xs[3] = {xOff, xOn, xLimite};
    for (int l = 0; l < 3; ++l)
        if (std::abs(x - xs[l]) < 50) linea = l + 1;
    return linea;
}

MarcatoriRiga marcatoriRiga(int k, const SoglieTrovate& s, const TabellaCurva& t, int zoom, bool livello,
                            double larghezzaNome) {
    const double y = yRiga(k);
    MarcatoriRiga m;
    // The name's box starts at 6500, left of delta 0, as wide as its measured caption.
    m.nome = QRectF(6500, y - 70, larghezzaNome, 200);
    // Where the row's bars stand until a search places them (a mode the search has no arm for).
    m.barra = QRectF(6500, y - 30, 500, 60);
    // A level output gets a null band, which paint skips and a click does not hit.
    m.banda = livello ? QRectF() : QRectF(6500, y + 55, 500, 40);
    const double xOff = xIndice(s.indiceOff, zoom);
    const double xOn = xIndice(s.indiceOn, zoom);
    const double xLimite = xIndice(s.indiceLimite, zoom);
    // A level output's bar spans OFF to ON in either order; it keeps no minimum width and its
    // delta boxes stay empty.
    if (livello) {
        m.barra.setLeft(std::min(xOff, xOn));
        m.barra.setRight(std::max(xOff, xOn));
        return m;
    }
    const double w = std::abs(xOn - xOff);
    if (s.braccio == QLatin1String("A_DX")) {
        m.barra.moveLeft(xOn);
        // With LIMITE left of ON the bar runs 22000 twips, past the graph's right edge.
        m.barra.setWidth(xLimite >= xOn ? xLimite - xOn : 22000);
        // The band lies on the other side of ON from the bar, as wide as OFF to ON.
        m.banda.moveLeft(xOn - w);
        m.banda.setWidth(w);
    } else if (s.braccio == QLatin1String("A_SX")) {
        // With LIMITE right of ON the bar runs from the graph's left edge at 0 up to ON.
        m.barra.moveLeft(xLimite <= xOn ? xLimite : 0);
        m.barra.setWidth(xLimite <= xOn ? xOn - xLimite : xOn);
        m.banda.moveLeft(xOn);
        m.banda.setWidth(w);
    }
    // Either arm, or none matched, keeps at least 50 x zoom twips of bar, so a bar of zero width
    // can still be clicked.
    m.barra.setWidth(std::max(m.barra.width(), 50.0 * zoom));
    const auto delta = [&t](int indice, double x) {
        // The label's top sits 500 twips above the curve at that entry and its left edge 1350 left
        // of the crossing, held to 100..13400: a crossing at 7000 gives a label from 5650 to 6950.
        const double alto = kBaseY - 14 * t[static_cast<std::size_t>(std::clamp(indice, 0, 510))] - 500;
        return QRectF(std::clamp(x - 1350, 100.0, 13400.0), alto, 1300, 420);
    };
    m.deltaOff = delta(s.indiceOff, xOff);
    m.deltaOn = delta(s.indiceOn, xOn);
    return m;
}

int rigaSotto(const std::vector<MarcatoriRiga>& righe, double x, double y) {
    const QPointF p(x, y);
    for (std::size_t k = 0; k < righe.size(); ++k)
        if (righe[k].nome.contains(p) || righe[k].barra.contains(p) || righe[k].banda.contains(p)) return static_cast<int>(k) + 1;
    return 0;
}

const std::array<VoceUnita, 8>& UNITA_MISURA() {
    // voce is the text the list shows and unitaDaVoce matches; the unit's own symbol, which can
    // differ (the watt entries), is what suffissoRighello receives.
    static const std::array<VoceUnita, 8> voci{{
        {"Valore del Byte", {QStringLiteral("U"), 1, 0, 0}},
        {"%", {QStringLiteral("%"), 0.414, 9, 0}},
        {"C°amb", {QStringLiteral("C°amb"), 0.25, 49, 0}},
        {"C°est", {QStringLiteral("C°est"), 0.5, 49, 0}},
        {"C°ind", {QStringLiteral("C°ind"), 1, 49, 0}},
        {"W a 220 v", {QStringLiteral("W a 220V"), 25, 9, 0}},
        {"W a 380 v", {QStringLiteral("W a 380V"), 43, 9, 0}},
        {"% Hum Rel", {QStringLiteral("% Hum Rel"), 0.73242, 0, 37.7}},
    }};
    return voci;
}

std::optional<Unita> unitaDaVoce(const QString& testo) {
    for (const VoceUnita& v : UNITA_MISURA())
        if (testo == QString::fromUtf8(v.voce)) return v.unita;
    return std::nullopt;
}

int livelloSotto(double y) {
    // y held to 984..4380 keeps the level within 9 to 251, the grid's band: y 4380 gives int(126 /
    // 14.05) + 1 = 9, y 984 gives int(3522 / 14.05) + 1 = 251.
    const double yy = std::clamp(std::floor(y), 984.0, 4380.0);
    return static_cast<int>((4506 - yy) / 14.05) + 1;
}

QString valoreCursore(double y, const Unita& u) {
    // With scala 0.5, zero 49 and correzione 0, level 149 gives floor(100 x 0.5) = 50.
    const double v = std::floor((livelloSotto(y) - u.zero) * u.scala) - u.correzione;
    return QString::number(static_cast<long long>(std::nearbyint(v)));
}

QString suffissoRighello(const QString& simbolo) {
    // The window's first unit, before any is chosen, is the room temperature's without a symbol.
    if (simbolo.isEmpty() || simbolo == QStringLiteral("C°amb") || simbolo == QStringLiteral("C°est") ||
        simbolo == QStringLiteral("C°ind"))
        return QStringLiteral(" C°");
    if (simbolo == QStringLiteral("% Hum Rel")) return QStringLiteral(" %");
    // Any other symbol follows a blank: "%" gives " %".
    return QLatin1Char(' ') + simbolo;
}

Righello righello(double x, int zoom, int valoreRiferimento, const Unita& u) {
    Righello r;
    // The mark stands 100 twips right of the pointer; its caption starts 240 left of the mark.
    r.x = x + 100;
    r.sinistra = r.x - 240;
    // A reference of 0 means no set point is known: the mark only, without text.
    if (valoreRiferimento == 0) return r;
    // b counts whole delta steps from delta 0 to the mark: zoom 1, pointer 6790, mark 6890,
    // floor(260 / 26) = 10; with reference 100, scala 1, zero 0 and correzione 0, v = 110.
    const double b = std::floor((r.x - kOrigineX) / (kPassoX * zoom));
    const double v = std::floor((b + valoreRiferimento - u.zero) * u.scala) - u.correzione;
    // At most one decimal, from the correction: written without the binary fraction's tail.
    r.testo = QString::number(std::round(v * 10) / 10, 'g', 15) + suffissoRighello(u.simbolo);
    r.grigio = u.simbolo == QStringLiteral("% Hum Rel") && (v > 95 || v < 10);
    return r;
}

double GraficoCurva::xLinea(int k, int linea) const {
    // -1e9 for a missing slot or an index of 0 or less puts the line far from any pointer, so
    // lineaAfferrata cannot grab it.
    if (k < 1 || static_cast<std::size_t>(k) > uscite_.size()) return -1e9;
    const SoglieTrovate& s = uscite_[static_cast<std::size_t>(k - 1)].soglie;
    const int indice = linea == 1 ? s.indiceOff : linea == 2 ? s.indiceOn : s.indiceLimite;
    return indice > 0 ? xIndice(indice, zoom_) : -1e9;
}

void GraficoCurva::mouseMoveEvent(QMouseEvent* event) {
    // Every stored rectangle is in twips, so the pointer's pixels are converted first.
    const double x = event->position().x() * platform::kTwipsPerPixel;
    const double y = event->position().y() * platform::kTwipsPerPixel;
    emit puntatore(x, y);
    // Any other button state, left together with another button included, ends a drag.
    if (event->buttons() != Qt::LeftButton) {
        trascinata_ = 0;
        unsetCursor();
        return;
    }
    // The grab is tried on each move with the left button held until a line is caught; that line
    // then follows the pointer, however far from its position, until release or a change of
    // buttons.
    if (selezionata_ > 0 && trascinata_ == 0)
        trascinata_ = lineaAfferrata(x, y, xLinea(selezionata_, 1), xLinea(selezionata_, 2), xLinea(selezionata_, 3));
    if (trascinata_ == 0) return;
    setCursor(Qt::SizeAllCursor);
    // The widget moves nothing itself: its lines change only when imposta receives new crossings.
    emit trascinato(trascinata_, indiceSotto(x, zoom_));
}

void GraficoCurva::mouseReleaseEvent(QMouseEvent* event) {
    (void)event;
    trascinata_ = 0;
    unsetCursor();
}

void GraficoCurva::mousePressEvent(QMouseEvent* event) {
    // Any button on an output's bar, band or name selects it.
    const int k = rigaSotto(marcatori_, event->position().x() * platform::kTwipsPerPixel,
                            event->position().y() * platform::kTwipsPerPixel);
    if (k > 0) emit marcatoreCliccato(k);
}

GraficoCurva::GraficoCurva(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frame19"));
    setAutoFillBackground(true);
    // The cursor value follows the pointer without a button held.
    setMouseTracking(true);
    // Slots 1 to 8 in both series; index 0 of each array stays null so slot k indexes directly.
    for (int k = 1; k <= 8; ++k) {
        for (auto* serie : {&label6_, &label7_}) {
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("%1(%2)").arg(serie == &label6_ ? QStringLiteral("Label6") : QStringLiteral("Label7")).arg(k));
            l->setStyleSheet(QStringLiteral("background-color: #FFFFE0; border: 1px solid #808080;"));
            // Hidden until posizionaDelta shows the selected slot's pair.
            l->hide();
            (*serie)[static_cast<std::size_t>(k)] = l;
        }
    }
}

void GraficoCurva::seleziona(int k) {
    // A slot beyond the outputs shown is accepted: no labels show for it and no bar is framed.
    selezionata_ = k;
    posizionaDelta();
    update();
}

void GraficoCurva::mostraRighello(double x) {
    xRighello_ = x;
    update();
}

void GraficoCurva::nascondiRighello() {
    // Nothing to hide means no repaint.
    if (!xRighello_) return;
    xRighello_.reset();
    update();
}

// Only the selected output shows its " Delta " labels; a level output has none.
void GraficoCurva::posizionaDelta() {
    for (int k = 1; k <= 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The size check covers a selection made before imposta, or one beyond a shorter list of
        // outputs, since label slots run 1 to 8 regardless.
        const bool mostra = k == selezionata_ && i <= uscite_.size() && !uscite_[i - 1].livello;
        label6_[i]->setVisible(mostra);
        label7_[i]->setVisible(mostra);
        if (!mostra) continue;
        const RigaUscita& r = uscite_[i - 1];
        const MarcatoriRiga& m = marcatori_[i - 1];
        const auto valore = [this](int indice) {
            // The caption shows the table's value at the crossing, its index held to 0..510.
            return static_cast<int>(tabella_[static_cast<std::size_t>(std::clamp(indice, 0, 510))]);
        };
        label6_[i]->setText(didascaliaSoglia(valore(r.soglie.indiceOff), r.identificativo));
        label7_[i]->setText(didascaliaSoglia(valore(r.soglie.indiceOn), r.identificativo));
        platform::placeTwips(label6_[i], m.deltaOff.left(), m.deltaOff.top(), m.deltaOff.width(), m.deltaOff.height());
        platform::placeTwips(label7_[i], m.deltaOn.left(), m.deltaOn.top(), m.deltaOn.width(), m.deltaOn.height());
        label6_[i]->raise();
        label7_[i]->raise();
    }
}

void GraficoCurva::imposta(const TabellaCurva& tabella, int zoom, const std::vector<RigaUscita>& uscite, bool inverno) {
    tabella_ = tabella;
    zoom_ = zoom;
    uscite_ = uscite;
    inverno_ = inverno;
    marcatori_.clear();
    const QFontMetricsF misura(font());
    // marcatori_ is rebuilt in step with uscite_, one per output, so slot k reads both at k - 1.
    for (std::size_t u = 0; u < uscite_.size(); ++u) {
        const RigaUscita& r = uscite_[u];
        // Measured with its leading blank, the same text POSIZIONA_UTILIZZATORE_GRAFICO draws,
        // then turned from pixels into twips.
        const double nome = misura.horizontalAdvance(QStringLiteral(" ") + r.testo) * platform::kTwipsPerPixel;
        marcatori_.push_back(marcatoriRiga(static_cast<int>(u) + 1, r.soglie, tabella_, zoom_, r.livello, nome));
    }
    // The labels come after the markers, since they take their boxes from marcatori_.
    posizionaDelta();
    update();
}

namespace {

QRectF inPixel(const QRectF& t) { return QRectF(px(t.left()), px(t.top()), px(t.width()), px(t.height())); }

} // namespace

// The painter's steps, in the order they are drawn: the grid and the line of delta 0, the curve,
// then for each output its crossings and its marker row.
void GraficoCurva::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter p(this);
    // Winter paints a pale yellow background, otherwise white.
    p.fillRect(rect(), inverno_ ? QColor(0xFF, 0xFF, 0xD0) : Qt::white);
    DISEGNA_GRIGLIA(p);
    DISEGNA_CURVA(p);
    for (std::size_t u = 0; u < uscite_.size(); ++u) {
        const int k = static_cast<int>(u) + 1;
        DISEGNA_SOGLIE(p, k);
        POSIZIONA_UTILIZZATORE_GRAFICO(p, k);  // the name in front of the bars
    }
    if (xRighello_) {
        p.setPen(QPen(Qt::red, 1));
        // The ruler's line runs from 24 twips below the top down to the curve's base.
        p.drawLine(QPointF(px(*xRighello_), px(24)), QPointF(px(*xRighello_), px(kBaseY)));
    }
    disegnaSegniMonitor(p, segniMonitor_, zoom_);  // monitor hook
}

// A grid line every 10 delta steps on both sides of delta 0, and the dotted line of delta 0.
void GraficoCurva::DISEGNA_GRIGLIA(QPainter& p) const {
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    // Grid lines span the heights of levels 251 to 9, the band livelloSotto allows.
    for (double x : lineeGriglia(zoom_)) p.drawLine(QPointF(px(x), px(yLivello(251))), QPointF(px(x), px(yLivello(9))));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The delta 0 line runs from level 255's height down through all the rows to 100 twips below
    // row 8.
    p.drawLine(QPointF(px(kOrigineX), px(yLivello(255))), QPointF(px(kOrigineX), px(yRiga(8) + 100)));
}

// The curve's staircase at the zoom: the left arm orange, delta 0 green, the right arm red.
void GraficoCurva::DISEGNA_CURVA(QPainter& p) const {
    for (const Segmento& s : segmentiCurva(tabella_, zoom_)) {
        p.setPen(QPen(colore(s.colore), 2));
        p.drawLine(QPointF(px(s.x1), px(s.y)), QPointF(px(s.x2), px(s.y)));
    }
}

// Slot k's marker row: its name with its point identifier and the row line on both sides of it.
void GraficoCurva::POSIZIONA_UTILIZZATORE_GRAFICO(QPainter& p, int k) const {
    const RigaUscita& r = uscite_[static_cast<std::size_t>(k - 1)];
    const MarcatoriRiga& m = marcatori_[static_cast<std::size_t>(k - 1)];
    // The row line runs 80 twips below the row's y, broken where the name's box stands.
    const double yLinea = px(yRiga(k) + 80);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(QPointF(0, yLinea), QPointF(px(m.nome.left()), yLinea));
    p.drawLine(QPointF(px(m.nome.right()), yLinea), QPointF(px(kBordoDestro), yLinea));
    p.setPen(Qt::black);
    p.drawText(inPixel(m.nome), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" ") + r.testo);
}

// Slot k's crossings: the bar of its ON region (a level output's between OFF and ON), the band
// between OFF and ON, and, for the selected output, its framed bar and the OFF, ON and LIMITE
// lines from the row up to the curve.
void GraficoCurva::DISEGNA_SOGLIE(QPainter& p, int k) const {
    const RigaUscita& r = uscite_[static_cast<std::size_t>(k - 1)];
    const MarcatoriRiga& m = marcatori_[static_cast<std::size_t>(k - 1)];
    // A level output's bar is cyan, any other red; only the selected slot's bar is framed.
    p.fillRect(inPixel(m.barra), r.livello ? QColor(0x00, 0xFF, 0xFF) : QColor(Qt::red));
    if (k == selezionata_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(inPixel(m.barra));
    }
    if (!m.banda.isEmpty()) p.fillRect(inPixel(m.banda), QColor(0xFF, 0xC0, 0xC0));
    if (k != selezionata_) return;
    // Each dash runs from the bar's top to the curve's height at its entry; an index outside
    // 0..510 is held there for the height only, not for x.
    const int indici[3] = {r.soglie.indiceOff, r.soglie.indiceOn, r.soglie.indiceLimite};
    const QColor colori[3] = {Qt::blue, Qt::red, Qt::darkMagenta};
    for (int l = 0; l < 3; ++l) {
        const double x = xIndice(indici[l], zoom_);
        p.setPen(QPen(colori[l], 1, Qt::DashLine));
        p.drawLine(QPointF(px(x), px(m.barra.top())),
                   QPointF(px(x), px(yLivello(tabella_[static_cast<std::size_t>(std::clamp(indici[l], 0, 510))]))));
    }
}

} // namespace climate
