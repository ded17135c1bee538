/*
 * Plots every byte received from the bus while the window is open. Form_Load lays out the dots and
 * segments, sets GRAFICO_ATTIVO to "SI" and installs a graph handler that sends each byte to
 * GRAFICO_SERIALE. Form_Unload sets the flag back to "NO" and removes the handler. GraficoArea, a
 * friend, paints straight from the window's dots_ and segments_ arrays. The counter and the
 * extremes are statics shared by every opening. The RESET button doubles as the freeze flag
 * through its own caption.
 */
#include "service/grafico.h"

#include "buslink/receive.h"
#include "conversions/conversions.h"
#include "platform/widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace service {

using namespace buslink;

int GRAFICO::n = 0;
int GRAFICO::massimo = 0;
// Starts at the top of the 0..255 range so the first sample always lowers it.
int GRAFICO::minimo = 255;

// The plot area: axis, middle line, dots and segments, drawn from the window's tables.
class GraficoArea : public QWidget {
public:
    GraficoArea(GRAFICO* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    // The line at 6000 twips is the zero baseline and the line at 3000 is the middle. After them
    // come the blue segments and then the red dots, each dot 48 twips wide, so dots are drawn over
    // lines.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        auto px = [](double twips) { return platform::tw(twips); };
        p.setPen(Qt::black);
        p.drawLine(0, px(6000), width(), px(6000));
        p.drawLine(0, 0, 0, height());
        p.drawLine(0, px(3000), width(), px(3000));
        p.setPen(Qt::blue);
        for (const auto& s : owner_->segments_)
            if (s.visible) p.drawLine(px(s.x1), px(s.y1), px(s.x2), px(s.y2));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        for (const auto& d : owner_->dots_)
            if (d.visible) p.drawEllipse(px(d.left), px(d.top), px(48), px(48));
    }

private:
    GRAFICO* owner_;
};

GRAFICO::GRAFICO() {
    setObjectName(QStringLiteral("GRAFICO"));
    setWindowTitle(QStringLiteral("Form11"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::tw(18432), platform::tw(8796));
    // Centred on the primary screen only when one is reported; otherwise the window keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
    Frame2 = new GraficoArea(this, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    platform::placeTwips(Frame2, 600, 600, 15588, 6084);
    auto label = [this](const char* name, const QString& text, double left, double top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        platform::placeTwips(l, left, top, 1800, 360);
        return l;
    };
    Label1 = label("Label1", QString(), 16400, 600);
    Label2 = label("Label2", QString(), 16400, 1100);
    Label5 = label("Label5", QStringLiteral("0"), 16400, 1600);
    Label6 = label("Label6", QStringLiteral("128"), 16400, 2100);
    Label7 = label("Label7", QString(), 16400, 2600);
    label("Label3", QStringLiteral("SET POINT"), 16400, 3100);
    label("Label4", QStringLiteral("9"), 16400, 3600);
    Command1 = platform::makeButton(QStringLiteral("Command1"), QStringLiteral("RESET"), this);
    platform::placeTwips(Command1, 600, 7000, 1800, 500);
    Command3 = platform::makeButton(QStringLiteral("Command3"), QStringLiteral("DISEGNA"), this);
    platform::placeTwips(Command3, 2600, 7000, 1800, 500);
    Command4 = platform::makeButton(QStringLiteral("Command4"), QStringLiteral("TEST"), this);
    platform::placeTwips(Command4, 4600, 7000, 1800, 500);
    connect(Command1, &QPushButton::clicked, this, &GRAFICO::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &GRAFICO::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &GRAFICO::Command4_Click);
}

void GRAFICO::Form_Load() {
    dots_[0] = Dot{};
    // Index 0 stays hidden and dots 1..512 start visible on the baseline, 60 twips apart. Segments
    // 1..1000 start as zero-length lines at the origin.
    for (int k = 1; k <= 512; ++k) dots_[static_cast<size_t>(k)] = Dot{60.0 * k - 300, 6000, true};
    for (int k = 1; k <= 1000; ++k) segments_[static_cast<size_t>(k)] = Segment{0, 0, 0, 0, true};
    CREA_CAMPIONI_GRAFICO();
    GRAFICO_ATTIVO = QStringLiteral("SI");
    // The handler may outlive the window, so the guarded pointer makes it do nothing once the
    // window is gone.
    QPointer<GRAFICO> self = this;
    setGraphHandler([self](int b) {
        if (!self) return;
        self->Label1->setText(QString::number(CONTA_GRAFICO));
        // repaint draws the count at once instead of waiting for the event loop.
        self->Label1->repaint();
        self->GRAFICO_SERIALE(b);
    });
}

void GRAFICO::Form_Unload(int& /*Cancel*/) {
    // Every other window hears the bus again from the next character on.
    GRAFICO_ATTIVO = QStringLiteral("NO");
    setGraphHandler(nullptr);
}

// A caption of "1" on RESET means frozen, and the sample is dropped. After sample 512 the counter
// wraps to 0, hides every dot and resets the extremes. Each unit of value is 23 twips up from the
// baseline, so v=100 at n=10 gives top 3700 and left 0.
void GRAFICO::GRAFICO_SERIALE(int v) {
    if (Command1->text() == QLatin1String("1")) return;
    Label2->setText(QString::number(v));
    if (++n > 512) {
        n = 0;
        for (auto& d : dots_) d.visible = false;
        massimo = 0;
        minimo = 255;
    }
    Dot& d = dots_[static_cast<size_t>(n)];
    d.top = 6000 - 23.0 * v;
    d.left = 30.0 * n - 300;
    d.visible = true;
    if (v > massimo) massimo = v;
    if (v < minimo) minimo = v;
    Label5->setText(QString::number(massimo));
    Label6->setText(QString::number(minimo));
    // Shows the range between the extremes, for example 200 and 50 give 150.
    Label7->setText(QString::number(massimo - minimo));
    Frame2->update();
}

// Only the labels are reset, not the static extremes, so the next plotted sample shows the kept
// values again. The caption toggles between "1" (frozen) and empty.
void GRAFICO::Command1_Click() {
    Label5->setText(QStringLiteral("0"));
    Label6->setText(QStringLiteral("127"));
    Command1->setText(Command1->text() == QLatin1String("1") ? QString() : QStringLiteral("1"));
}

// Joins the stored samples 1..512 as a line starting at mid-height (3000), 60 twips per step and
// 20 twips per unit. A missing sample reads as an empty text.
void GRAFICO::Command3_Click() {
    double y1 = 3000;
    for (int k = 1; k <= 512; ++k) {
        const QString sample = k < CAMPIONI_GRAFICO.size() ? CAMPIONI_GRAFICO[k] : QString();
        const double y2 = 6000 - 20 * conversions::VALORE_NUMERICO(sample);
        segments_[static_cast<size_t>(k)] = Segment{60.0 * k, y1, 60.0 * k + 60, y2, true};
        y1 = y2;
    }
    Frame2->update();
}

// Plots a zero through the same path as a received byte, so freezing and wrap-around apply to it
// too.
void GRAFICO::Command4_Click() { GRAFICO_SERIALE(0); }

} // namespace service
