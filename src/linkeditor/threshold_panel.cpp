/*
 * Edits a link's activation and deactivation thresholds, which are counts held to 0 to 255. On a
 * graph each threshold is a draggable marker on a diagonal, and two text boxes show the same
 * thresholds as readings in the unit picked in Combo7. Combo7_Click loads both counts from the
 * link record and places the markers. Typing a reading or dragging a marker sets SOGLIA_ATTIVA or
 * SOGLIA_DISATTIVA and calls DESCRIVI_SOGLIE. That call moves the chosen marker with its line,
 * band and caption, writes the reading back, and shows or hides the time rows and the blink row.
 * GraficoSoglie only paints the panel's state and forwards mouse events in twips. The movRosso_
 * and movVerde_ flags choose which marker DESCRIVI_SOGLIE moves. scrivendo_ and digitando_ stop a
 * box write and a typed change from feeding back into each other.
 */
#include "linkeditor/threshold_panel.h"

#include "conversions/conversions.h"
#include "linkeditor/blink_panel.h"
#include "linkeditor/editor_state.h"
#include "linkeditor/time_panel.h"
#include "links/link_record.h"
#include "platform/form.h"
#include "platform/widgets.h"
#include "shell/screen.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace linkeditor {

namespace {

const QColor kGrigio(192, 192, 192);
const QColor kGrigioMarcatore(128, 128, 128);
const QColor kRossoScuro(192, 0, 0);
const QColor kVerdeScuro(0, 192, 0);
const QString kCrLf = QStringLiteral("\r\n");
const QString kUmidita = QStringLiteral("Hum Rel");

// Twips to pixels at 15 twips per pixel, so 3105 twips paint at 207 pixels.
double px(double twips) { return twips / 15.0; }

} // namespace

// The graph frame: axes, bands, threshold lines and markers painted from the panel's state; the
// mouse surface Image3 starts kTopImage3 twips below the frame's top.
class GraficoSoglie : public QWidget {
public:
    GraficoSoglie(PannelloSoglie* pannello, QWidget* parent) : QWidget(parent), p_(pannello) {
        setObjectName(QStringLiteral("Frame14"));
        platform::setBackground(this, kGrigio);
        setMouseTracking(true);  // moves reach the panel, which follows them only while a button is down
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setClipRect(rect());
        const auto linea = [&](double x1, double y1, double x2, double y2, const QColor& c, int w = 1) {
            g.setPen(QPen(c, w));
            g.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
        };
        const auto rettangolo = [&](double l, double t, double w, double h, const QColor& c) {
            g.fillRect(QRectF(px(l), px(t), px(w), px(h)), c);
        };
        linea(3105, 264, 264, 3105, QColor(96, 96, 96));  // diagonal, at the back
        const double larghezzaBanda = 3736;
        // Bands are 3736 twips wide from the vertical axis. shape19 is the grey band between the
        // two lines, shown only while the deactivation count is above the activation count.
        if (p_->shape4_.visibile) rettangolo(264, p_->shape4_.top, larghezzaBanda, p_->shape4_.altezza, p_->shape4_.colore);
        if (p_->shape8_.visibile) rettangolo(264, p_->shape8_.top, larghezzaBanda, p_->shape8_.altezza, p_->shape8_.colore);
        if (p_->shape19_.visibile) rettangolo(272, p_->shape19_.top, larghezzaBanda, p_->shape19_.altezza, QColor(160, 160, 160));
        // The grey bars at the top and bottom are painted after the bands, so they cover any part
        // of a band above 260 twips or below 3105.
        rettangolo(0, 0, 8200, 260, QColor(160, 160, 160));      // Shape10
        rettangolo(0, 3105, 8200, 400, QColor(160, 160, 160));   // Shape14
        const QColor nero(0, 0, 0);
        linea(264, 144, 264, 3105, nero, 2);
        linea(240, 3105, 4000, 3105, nero, 2);
        linea(264, 144, 164, 300, nero, 2);
        linea(264, 144, 364, 300, nero, 2);
        // The red line is drawn left of the axis and the green one at the right end of the bands,
        // each at the height DESCRIVI_SOGLIE stored.
        linea(0, p_->lineaRossa_, 264, p_->lineaRossa_, QColor(255, 0, 0), 2);
        linea(3912, p_->lineaVerde_, 4112, p_->lineaVerde_, QColor(0, 160, 0), 2);
        // Green is drawn before red, so red lies on top where the two markers overlap.
        for (const PannelloSoglie::Marcatore* m : {&p_->verde_, &p_->rosso_}) {
            rettangolo(m->left, m->top, m->larghezza, m->altezza, m->colore);
            g.setPen(nero);
            g.drawRect(QRectF(px(m->left), px(m->top), px(m->larghezza), px(m->altezza)));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPointF t = twips(e);
        // The right button passes 2 and any other button 1; Image3_MouseDown turns these into "DX"
        // or "SX".
        p_->Image3_MouseDown(e->button() == Qt::RightButton ? 2 : 1, t.x(), t.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF t = twips(e);
        p_->Image3_MouseMove(t.x(), t.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override { p_->Image3_MouseUp(e->button() == Qt::RightButton ? 2 : 1); }

private:
    // A point of the frame as Image3 sees it.
    static QPointF twips(QMouseEvent* e) {
        // Pixel positions are rounded and converted to twips, then y is moved up by kTopImage3 so
        // that it is measured from Image3's top.
        return {platform::toTwips(qRound(e->position().x())),
                platform::toTwips(qRound(e->position().y())) - PannelloSoglie::kTopImage3};
    }
    PannelloSoglie* p_;
};

PannelloSoglie::PannelloSoglie(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frame17"));
    platform::setBackground(this, kGrigio);
    platform::placeTwips(this, 0, 0, 9780, 4788);

    auto etichetta = [this](const QString& nome, const QString& testo, double l, double t, double w) {
        auto* label = new QLabel(testo, this);
        label->setObjectName(nome);
        platform::placeTwips(label, l, t, w, 260);
        return label;
    };
    etichetta(QStringLiteral("Label35"), QStringLiteral("Unità"), 60, 120, 1400);
    combo7_ = new QComboBox(this);
    combo7_->setObjectName(QStringLiteral("Combo7"));
    combo7_->addItems(VOCI(UNITA_GRAFICO()));
    platform::placeTwips(combo7_, 60, 400, 1400, 360);
    etichetta(QStringLiteral("Label36"), QStringLiteral("Attiva"), 60, 1000, 1400);
    text5_ = new platform::TextBox(QStringLiteral("Text5"), this);
    platform::placeTwips(text5_, 60, 1280, 1400, 360);
    etichetta(QStringLiteral("Label37"), QStringLiteral("Disattiva"), 60, 1800, 1400);
    text6_ = new platform::TextBox(QStringLiteral("Text6"), this);
    platform::placeTwips(text6_, 60, 2080, 1400, 360);
    text13_ = new platform::TextBox(QStringLiteral("Text13"), this);
    platform::placeTwips(text13_, 60, 2800, 1400, 360);

    grafico_ = new GraficoSoglie(this, this);
    platform::placeTwips(grafico_, 1512, 95, 8200, 3500);
    labelRossa_ = new QLabel(grafico_);
    labelRossa_->setObjectName(QStringLiteral("LabelROSSA"));
    labelVerde_ = new QLabel(grafico_);
    labelVerde_->setObjectName(QStringLiteral("LabelVERDE"));
    platform::placeTwips(labelRossa_, 264, 1000, 2700, 450);
    platform::placeTwips(labelVerde_, 5760, 1000, 2400, 450);

    for (Marcatore* m : {&rosso_, &verde_}) {
        // Both markers start grey at 1464 twips down and at the same left on the diagonal: 136 +
        // 3100 - 1464 = 1772.
        m->top = 1600 - 136;
        m->colore = kGrigioMarcatore;
    }
    rosso_.left = 136 + 3100 - rosso_.top;
    verde_.left = rosso_.left;
    shape4_ = {-5000, 5000, kRossoScuro, true};
    shape8_ = {6000, 5000, kVerdeScuro, true};
    // The overlap band starts hidden until DESCRIVI_SOGLIE finds deactivation above activation.
    shape19_ = {0, 1, QColor(160, 160, 160), false};
    // At 100 % zoom one count is 11 twips of graph height, so 255 counts take 2805 twips.
    PASSO_GRAFICO = 11 * zoomAltezza() / 100;

    connect(combo7_, &QComboBox::activated, this, &PannelloSoglie::Combo7_Click);
    connect(text5_, &QLineEdit::textChanged, this, &PannelloSoglie::Text5_Change);
    connect(text6_, &QLineEdit::textChanged, this, &PannelloSoglie::Text6_Change);
    connect(text5_, &platform::TextBox::KeyPress, this, &PannelloSoglie::Text5_KeyPress);
    // Both threshold boxes share one key filter.
    connect(text6_, &platform::TextBox::KeyPress, this, &PannelloSoglie::Text5_KeyPress);
}

// The display zoom; a run that never calibrated reads as 100 %.
double PannelloSoglie::zoomAltezza() const { return shell::PERCENTUALE_ALTEZZA > 0 ? shell::PERCENTUALE_ALTEZZA : 100; }
double PannelloSoglie::zoomLarghezza() const {
    return shell::PERCENTUALE_LARGHEZZA > 0 ? shell::PERCENTUALE_LARGHEZZA : 100;
}

void PannelloSoglie::mostraRigheTempo(bool attivazione, bool visibile) {
    // Without the time panel nothing is shown or hidden. The activation rows are 0 and 1; the
    // deactivation row is 2.
    if (!tempi_) return;
    if (attivazione) {
        tempi_->rigaTempo(0)->setVisible(visibile);
        tempi_->rigaTempo(1)->setVisible(visibile);
    } else {
        tempi_->rigaTempo(2)->setVisible(visibile);
    }
}

void PannelloSoglie::DESCRIVI_SOGLIE(double p) {
    const double za = zoomAltezza(), zl = zoomLarghezza();
    // The step is recomputed from the zoom on each call, so marker heights follow a zoom change.
    PASSO_GRAFICO = 11 * za / 100;
    const double k = PASSO_GRAFICO;
    // p is a graph row counted down from the top, and n is the count that row stands for; row 0 is
    // count 255.
    const double n = 255 - p;

    double q = LETTURA_GRAFICO(SOGLIA_DISATTIVA, unita_);
    double r = LETTURA_GRAFICO(SOGLIA_ATTIVA, unita_);
    // Relative humidity readings are truncated and held to 10 to 95 for the captions.
    if (unita_.testo == kUmidita) {
        q = std::clamp(std::trunc(q), 10.0, 95.0);
        r = std::clamp(std::trunc(r), 10.0, 95.0);
    }
    const QString testoQ = TESTO_NUMERO(q), testoR = TESTO_NUMERO(r);
    QString capRossa, capVerde;
    // With deactivation above activation the captions read as "less than" for activation and
    // "greater than" for deactivation, and the two band colours swap.
    if (SOGLIA_DISATTIVA > SOGLIA_ATTIVA) {
        capRossa = QStringLiteral("Attiva se minore di ") + kCrLf + testoR + QStringLiteral("  ") + unita_.testo;
        capVerde = QStringLiteral("Disattiva se maggiore di ") + kCrLf + testoQ + QStringLiteral("  ") + unita_.testo;
        shape8_.colore = kRossoScuro;
        shape4_.colore = kVerdeScuro;
        shape19_.visibile = true;
    } else {
        capRossa = QStringLiteral("Attiva se maggiore di ") + kCrLf + testoR + QStringLiteral("  ") + unita_.testo;
        capVerde = QStringLiteral("Disattiva se minore di ") + kCrLf + testoQ + QStringLiteral("  ") + unita_.testo;
        shape4_.colore = kRossoScuro;
        shape8_.colore = kVerdeScuro;
        shape19_.visibile = false;
    }
    // Here the captions are rewritten only for a marker already in range. A marker being moved
    // gets its caption further down.
    if (rossoInRange_) labelRossa_->setText(capRossa);
    if (verdeInRange_) labelVerde_->setText(capVerde);

    const bool spia = TIPOLOGIA_UTILIZZATORE == QLatin1String("SPIA");
    const auto colloca = [&](Marcatore& m, QLabel* label, double y, double sinistra) {
        m.top = y - m.altezza / 2;
        // Example at 100 % zoom with a 272 marker and y 1600: top is 1464 and left is 136 + 3100 -
        // 1464 = 1772, the same as the constructor's start.
        m.left = m.larghezza / 2 + 31 * zl - (zl / za) * m.top;
        // The caption sits 650 twips above the line, 2700 wide on the left side and 2400 on the
        // right.
        platform::placeTwips(label, sinistra, y - 200 - 450, sinistra < 1000 ? 2700 : 2400, 450);
    };
    if (movRosso_) {
        // Example at 100 % zoom: row 100 lies at 100 × 11 = 1100 twips, plus kTopImage3 to measure
        // from the frame's top.
        const double y = p * k + kTopImage3;
        lineaRossa_ = y;
        colloca(rosso_, labelRossa_, y, 264);
        shape4_.top = y + 20 - 50 * za;
        // While the box's own typing drives this call, its text is not rewritten. scrivendo_ keeps
        // the write from re-entering cambiaSoglia.
        if (!digitando_) {
            scrivendo_ = true;
            text5_->setText(testoR);
            scrivendo_ = false;
        }
        // A count outside 9 to 251 greys the marker and hides the activation time rows and the
        // blink row.
        if (n > 251 || n < 9) {
            rosso_.colore = kGrigioMarcatore;
            labelRossa_->setText(QStringLiteral("Questo punto di comando NON ATTIVA "));
            rossoInRange_ = false;
            mostraRigheTempo(true, false);
            if (lampeggio_) lampeggio_->riga()->hide();
        } else {
            rosso_.colore = QColor(255, 0, 0);
            labelRossa_->setText(capRossa);
            rossoInRange_ = true;
            shape4_.visibile = true;
            // For the "SPIA" user type the time rows are left as they are. The blink row is shown
            // only for "SPIA" or "RELE".
            if (!spia) {
                mostraRigheTempo(true, true);
                mostraRigheTempo(false, true);
            }
            if (lampeggio_ && (spia || TIPOLOGIA_UTILIZZATORE == QLatin1String("RELE"))) lampeggio_->riga()->show();
        }
    }
    if (movVerde_) {
        const double y = p * k + kTopImage3;
        lineaVerde_ = y;
        colloca(verde_, labelVerde_, y, 5760);
        shape8_.top = y - 20;
        if (!digitando_) {
            scrivendo_ = true;
            text6_->setText(testoQ);
            scrivendo_ = false;
        }
        // The same rule holds for deactivation, which hides only time row 2.
        if (n > 251 || n < 9) {
            verde_.colore = kGrigioMarcatore;
            labelVerde_->setText(QStringLiteral("Questo punto di comando NON DISATTIVA"));
            verdeInRange_ = false;
            mostraRigheTempo(false, false);
        } else {
            verde_.colore = QColor(0, 255, 0);
            labelVerde_->setText(capVerde);
            verdeInRange_ = true;
            shape8_.visibile = true;
            if (!spia) mostraRigheTempo(false, true);
        }
    }
    // The overlap band starts 20 twips under the green line and its height is the distance between
    // the lines plus 40, at least 1 twip.
    shape19_.top = lineaVerde_ + 20;
    shape19_.altezza = std::max(1.0, lineaRossa_ - lineaVerde_ + 40);
    grafico_->update();
}

void PannelloSoglie::collocaPerConteggio(bool rossa) {
    Marcatore& m = rossa ? rosso_ : verde_;
    bool& mio = rossa ? movRosso_ : movVerde_;
    bool& altro = rossa ? movVerde_ : movRosso_;
    // Only this marker follows the count: a marker still flagged from an earlier drag stays put.
    const bool altroPrima = altro;
    altro = false;
    mio = true;
    // The marker takes the drag size and offset so that DESCRIVI_SOGLIE centres it at that size.
    // It is then grown back by the same amounts.
    m.larghezza = m.altezza = 180;
    m.left += 46;
    m.top += 46;
    // The count becomes graph row 255 - count, the inverse of what DESCRIVI_SOGLIE does with p.
    DESCRIVI_SOGLIE(255 - (rossa ? SOGLIA_ATTIVA : SOGLIA_DISATTIVA));
    m.larghezza = m.altezza = 272;
    m.left -= 46;
    m.top -= 46;
    mio = false;
    altro = altroPrima;
}

void PannelloSoglie::Combo7_Click() {
    // An empty pick changes nothing; the index -1 step of IMPOSTA_UNITA_DA_TIPO_INGRESSO returns
    // here.
    if (combo7_->currentText().isEmpty()) return;
    if (const VoceUnita* v = CERCA_UNITA(UNITA_GRAFICO(), combo7_->currentText())) {
        // The events' maximum and minimum are no concern of the graph.
        unita_.scala = v->unita.scala;
        unita_.offset = v->unita.offset;
        unita_.secondoOffset = v->unita.secondoOffset;
        unita_.testo = v->unita.testo;
    }
    text13_->setText(links::LINK_ORA);
    // The thresholds become the link's on_ and off_ bytes: a stored value out of 0..255 is held.
    const auto conteggio = [](const QString& t) {
        // Example: a stored 300 becomes 255, and 12.5 becomes 12 under the default
        // round-to-nearest-even mode.
        return static_cast<int>(std::clamp(std::nearbyint(conversions::VALORE_NUMERICO(t)), 0.0, 255.0));
    };
    // The activation marker is placed while the deactivation count is still the old one. The
    // second call rewrites the red caption when the red marker is in range.
    SOGLIA_ATTIVA = conteggio(links::LINK_ON);
    collocaPerConteggio(true);
    SOGLIA_DISATTIVA = conteggio(links::LINK_OFF);
    collocaPerConteggio(false);
}

void PannelloSoglie::IMPOSTA_UNITA_DA_TIPO_INGRESSO() {
    combo7_->setCurrentIndex(-1);
    Combo7_Click();
    const QString& t = TIPOLOGIA_TRASMITTENTE;
    // Input types other than the five listed pick item 0.
    int indice = 0;
    if (t == QLatin1String("J")) indice = 2;
    else if (t == QLatin1String("W")) indice = 3;
    else if (t == QLatin1String("X")) indice = 4;
    else if (t == QLatin1String("b")) indice = 5;
    else if (t == QLatin1String("U")) indice = 7;
    combo7_->setCurrentIndex(indice);
    Combo7_Click();
}

void PannelloSoglie::cambiaSoglia(bool rossa) {
    platform::TextBox* box = rossa ? text5_ : text6_;
    const QString testo = box->text();
    // An empty text, a text ending in a point (still being typed) and any text the panel writes
    // itself are left alone.
    if (scrivendo_ || testo.isEmpty() || testo.endsWith(QLatin1Char('.'))) return;
    const double v = conversions::VALORE_NUMERICO(testo);
    if (unita_.testo != kUmidita) {
        // A reading above the unit's maximum is replaced by that maximum, and humidity is held to
        // 10 to 95. Each replacement re-enters through textChanged.
        const double m = LETTURA_MASSIMA(unita_);
        if (v > m) {
            box->setText(TESTO_NUMERO(m));
            return;
        }
    } else {
        if (v > 95) {
            box->setText(QStringLiteral("95"));
            return;
        }
        if (v < 10) {
            box->setText(QStringLiteral("10"));
            return;
        }
    }
    // Typing gives no sign; a pasted negative reading stops at the lowest one typing can give.
    if (v < 0) {
        box->setText(QStringLiteral("0"));
        return;
    }
    (rossa ? SOGLIA_ATTIVA : SOGLIA_DISATTIVA) = std::clamp(CONTEGGIO_DA_LETTURA(v, unita_), 0, 255);
    // digitando_ stops DESCRIVI_SOGLIE from writing the box back while the user is typing in it.
    digitando_ = true;
    collocaPerConteggio(rossa);
    digitando_ = false;
}

void PannelloSoglie::Text5_Change() { cambiaSoglia(true); }
void PannelloSoglie::Text6_Change() { cambiaSoglia(false); }

void PannelloSoglie::Text5_KeyPress(int& KeyAscii) {
    // Only digits and the point pass; a minus sign and every other key are dropped.
    if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.')) KeyAscii = 0;
}

void PannelloSoglie::Image3_MouseDown(int Button, double x, double y) {
    const double za = zoomAltezza(), zl = zoomLarghezza();
    // Marker positions are in frame twips, so the Image3 y is moved back down before the hit test.
    const double yFrame = y + kTopImage3;
    const auto colpito = [&](const Marcatore& m) {
        const double top = std::round(m.top), left = std::round(m.left);
        // A hit must be strictly inside the marker's 270-twip square scaled by the zoom; the edges
        // do not count.
        return top < yFrame && yFrame < std::round(m.top + 270 * za / 100) && left < x &&
               x < std::round(m.left + 270 * zl / 100);
    };
    const bool rosso = colpito(rosso_), verde = colpito(verde_);
    movRosso_ = rosso;
    // When both markers are hit, the red one is taken.
    movVerde_ = verde && !rosso;
    for (Marcatore* m : {movRosso_ ? &rosso_ : nullptr, movVerde_ ? &verde_ : nullptr}) {
        if (!m) continue;
        // A grabbed marker shrinks to the drag size of 180 scaled by the zoom and moves 46 twips
        // in.
        m->larghezza = 180 * zl / 100;
        m->altezza = 180 * za / 100;
        m->left += 46;
        m->top += 46;
    }
    // Any press sets tastoPremuto_, whether or not it hits a marker, so moves are followed until
    // release. With no marker grabbed, DESCRIVI_SOGLIE moves nothing.
    tastoPremuto_ = Button == 2 ? QStringLiteral("DX") : QStringLiteral("SX");
    grafico_->update();
}

void PannelloSoglie::Image3_MouseMove(double, double y) {
    if (tastoPremuto_.isEmpty()) return;
    // Example at 100 % zoom: y 1100 gives row 100, which is count 155 before ARROTONDA_PARI.
    const double g = std::clamp(std::floor(y / PASSO_GRAFICO), 0.0, 255.0);
    if (movRosso_) SOGLIA_ATTIVA = static_cast<int>(ARROTONDA_PARI(255 - g));
    if (movVerde_) SOGLIA_DISATTIVA = static_cast<int>(ARROTONDA_PARI(255 - g));
    // Both counts are held to 8 to 252 on every move, including the one not being dragged.
    SOGLIA_ATTIVA = std::clamp(SOGLIA_ATTIVA, 8, 252);
    SOGLIA_DISATTIVA = std::clamp(SOGLIA_DISATTIVA, 8, 252);
    DESCRIVI_SOGLIE(g);
}

void PannelloSoglie::Image3_MouseUp(int) {
    tastoPremuto_.clear();
    const double za = zoomAltezza(), zl = zoomLarghezza();
    for (Marcatore* m : {&rosso_, &verde_})
        if (m->altezza == 180) {
            m->larghezza = 272 * zl / 100;
            m->altezza = 272 * za / 100;
            m->left -= 46;
            m->top -= 46;
        }
    grafico_->update();
}

} // namespace linkeditor
