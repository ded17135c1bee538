/*
 * Turns the ladder model into a drawing. Form_Load builds the Diagramma once from the link
 * editor's inputs through FonteProgetto. disegna then places its frames, lines, pictures and texts
 * on a QGraphicsScene, converting twips to pixels. After that the scroll bar only moves the part
 * of the scene the view shows. FIGURA paints each picture kind at the pixel size of its slot. When
 * reading the project fails, load shows the error message and draws the empty diagram instead.
 */
#include "logic/plcscenari.h"

#include "platform/database.h"
#include "platform/dialogs.h"

#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace logic {

namespace {

// Width of the drawing surface and the height of it shown at once, both in twips; the view itself
// is 600 twips taller than this.
constexpr double kLarghezzaSuperficie = 23592;
constexpr double kAltezzaVisibile = 11610;

double px(double twips) { return twips / platform::kTwipsPerPixel; }
// A negative width or height is clamped to zero, so that element draws as an empty rectangle.
QRectF rettangolo(double l, double t, double w, double h) { return QRectF(px(l), px(t), px(std::max(0.0, w)), px(std::max(0.0, h))); }

} // namespace

QPixmap FIGURA(Figura f, QSize dimensione) {
    // Kept at least 1 x 1 pixel, so painting on an empty slot still has a surface.
    QPixmap pm(dimensione.expandedTo(QSize(1, 1)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = pm.width(), h = pm.height();
    switch (f) {
    case Figura::Nessuna: break;
    case Figura::Contatto: {
        // A white box between two thick bars, with an "A".
        p.fillRect(QRect(w / 4, 0, w / 2, h), Qt::white);
        // Example at w = 40: the white box spans x 10..30, and the bars span x 6..10 and 30..34.
        p.fillRect(QRect(w / 4 - 4, 0, 5, h), Qt::black);
        p.fillRect(QRect(3 * w / 4, 0, 5, h), Qt::black);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(std::max(6, h / 2));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(w / 4, 0, w / 2, h), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Figura::Valori:
    case Figura::Modo:
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRect(1, 1, w - 2, h - 2));
        break;
    case Figura::Condizioni:
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        for (int i = 0; i < 5; ++i) {
            // Five evenly spaced rows; at h = 50 they sit at y 5, 15, 25, 35 and 45.
            const int y = h * (2 * i + 1) / 10;
            p.setBrush(Qt::black);
            p.drawEllipse(QPoint(w / 8, y), 1, 1);
            p.drawLine(w / 4, y, w - 3, y);
        }
        break;
    case Figura::Timer1:
    case Figura::Timer3:
    case Figura::Timer4: {
        // A red step line: low then high (1), low, high, low (3), high then low (4).
        const int alto = h / 4, basso = 3 * h / 4;
        // High is a quarter of the way down and low three quarters; the edges fall at 40% and 88%
        // of the width, so x 40 and 88 when w = 100.
        const int sale = w * 40 / 100, scende = w * 88 / 100;
        QPolygon linea;
        if (f == Figura::Timer1) linea << QPoint(0, basso) << QPoint(sale, basso) << QPoint(sale, alto) << QPoint(w, alto);
        if (f == Figura::Timer3)
            linea << QPoint(0, basso) << QPoint(sale, basso) << QPoint(sale, alto) << QPoint(scende, alto) << QPoint(scende, basso)
                  << QPoint(w, basso);
        if (f == Figura::Timer4) linea << QPoint(0, alto) << QPoint(scende, alto) << QPoint(scende, basso) << QPoint(w, basso);
        p.setPen(QPen(Qt::red, 2));
        p.drawPolyline(linea);
        break;
    }
    }
    return pm;
}

PLCSCENARI::PLCSCENARI() {
    setObjectName(QStringLiteral("PLCSCENARI"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::tw(24360), platform::tw(kAltezzaVisibile + 600));
    scena_ = new QGraphicsScene(this);
    scena_->setBackgroundBrush(Qt::white);
    Frame1_ = new QGraphicsView(scena_, this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameShape(QFrame::NoFrame);
    // The view's own bars stay off, and VScroll1 drives scrolling by changing the view's scene
    // rect.
    Frame1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Frame1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Frame1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(Frame1_, 0, 0, kLarghezzaSuperficie, kAltezzaVisibile + 600);
    VScroll1_ = new QScrollBar(Qt::Vertical, this);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    platform::placeTwips(VScroll1_, 23640, 48, 660, kAltezzaVisibile);
    connect(VScroll1_, &QScrollBar::sliderMoved, this, [this](int v) { VScroll1_Scroll(v); });
}

void PLCSCENARI::Form_Load() {
    // Checked after the message, because the form can be unloaded while the message waits; nothing
    // more is built or drawn then.
    const platform::FormGuard finestra(this);
    FonteProgetto fonte;
    try {
        diagramma_ = COSTRUISCI_SCALA(INGRESSI_DAL_LINK_EDITOR(), fonte);
    } catch (const platform::DbError& e) {
        // The project could not be read: the empty surface, and why.
        platform::MsgBox(e.text(), platform::vbOKOnly, QString());
        if (!finestra) return;
        // Empty inputs give the diagram with nothing drawn, because the output name is empty.
        diagramma_ = COSTRUISCI_SCALA(IngressiScala{}, fonte);
    }
    disegna();
}

void PLCSCENARI::disegna() {
    // Removes every item of the previous drawing.
    scena_->clear();
    const Diagramma& d = diagramma_;
    // The surface is as tall as the diagram; the scroll bar reaches its bottom.
    scena_->setSceneRect(rettangolo(0, 0, kLarghezzaSuperficie, std::max(d.altezza, kAltezzaVisibile)));
    // One scroll unit is 2 twips. Example: altezza 15610 gives a range of 0..2000, and a diagram
    // no taller than the visible height gives 0..0.
    VScroll1_->setRange(0, static_cast<int>(std::ceil(std::max(0.0, d.altezza - kAltezzaVisibile) / 2)));
    // A page is the visible height: 5805 units of 2 twips.
    VScroll1_->setPageStep(static_cast<int>(kAltezzaVisibile / 2));
    // Frames first, then lines, pictures and texts; items added later stack over earlier ones of
    // equal z.
    for (const Riquadro& r : d.riquadri) {
        if (!r.visibile) continue;
        auto* item = scena_->addRect(rettangolo(r.left, r.top, r.width, r.height), QPen(Qt::NoPen), QBrush(r.colore));
        // Key 0 of each item holds the element's object name.
        item->setData(0, r.nome);
        if (!r.didascalia.isEmpty()) {
            auto* t = scena_->addText(r.didascalia);
            QFont f = t->font();
            f.setBold(true);
            f.setPointSizeF(10.8);
            t->setFont(f);
            t->setPos(px(r.left), px(r.top));
        }
    }
    for (const Linea& l : d.linee) {
        if (!l.visibile) continue;
        auto* item = scena_->addLine(QLineF(px(l.x1), px(l.y1), px(l.x2), px(l.y2)), QPen(l.colore, l.spessore, Qt::SolidLine, Qt::FlatCap));
        item->setData(0, l.nome);
    }
    for (const Immagine& i : d.immagini) {
        if (!i.visibile || i.figura == Figura::Nessuna) continue;
        const QRectF r = rettangolo(i.left, i.top, i.width, i.height);
        auto* item = scena_->addPixmap(FIGURA(i.figura, r.size().toSize()));
        item->setPos(r.topLeft());
        item->setData(0, i.nome);
    }
    for (const Testo& t : d.testi) {
        // A text with no words is still drawn, as an empty box, when it has a background or a
        // border.
        if (!t.visibile || (t.testo.isEmpty() && !t.sfondo.isValid() && !t.bordo)) continue;
        const QRectF r = rettangolo(t.left, t.top, t.width, t.height);
        // The box goes under the text item added next.
        if (t.sfondo.isValid() || t.bordo)
            scena_->addRect(r, t.bordo ? QPen(Qt::black) : QPen(Qt::NoPen), t.sfondo.isValid() ? QBrush(t.sfondo) : QBrush(Qt::NoBrush));
        auto* item = scena_->addText(QString());
        QFont f = item->font();
        f.setPointSizeF(t.punti);
        f.setBold(t.grassetto);
        item->setFont(f);
        item->setDefaultTextColor(t.colore);
        // The text width lets horizontal centring work within the element's width, and the
        // alignment option is set before the text.
        item->setTextWidth(r.width());
        QTextOption o = item->document()->defaultTextOption();
        o.setAlignment(t.centrato ? Qt::AlignHCenter : Qt::AlignLeft);
        item->document()->setDefaultTextOption(o);
        item->setPlainText(t.testo);
        // With a zero margin the first line starts at the element's top-left corner.
        item->document()->setDocumentMargin(0);
        item->setPos(r.topLeft());
        item->setData(0, t.nome);
    }
    // Every redraw starts back at the top of the surface.
    Frame1_->centerOn(0, 0);
    VScroll1_Scroll(0);
}

void PLCSCENARI::VScroll1_Scroll(int value) {
    // The view shows the surface from 2 x value twips down.
    const QRectF visibile(0, px(2.0 * value), px(kLarghezzaSuperficie), px(kAltezzaVisibile + 600));
    Frame1_->setSceneRect(visibile);
}

void MOSTRA_PLCSCENARI() {
    // Its load may wait on a message, during which it can be unloaded.
    PLCSCENARI* v = platform::Load<PLCSCENARI>();
    // Null when the form was unloaded during its load, and then nothing is shown.
    if (!v) return;
    v->show();
    v->raise();
    v->activateWindow();
}

} // namespace logic
