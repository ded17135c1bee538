#include "shell/screen.h"

#include "platform/widgets.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace shell {

int ADATTA_SCHERMO = 0;
double PERCENTUALE_LARGHEZZA = 0;
double PERCENTUALE_ALTEZZA = 0;
double LARGHEZZA_RIFERIMENTO = 0;
double ALTEZZA_RIFERIMENTO = 0;

namespace {
constexpr double kLarghezzaDisegno = 22752;
constexpr double kAltezzaDisegno = 11600;

// Halves to even, whatever rounding mode the process runs in.
double roundEven(double v) {
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

bool carriesFont(const QWidget* c) {
    return qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c) ||
           qobject_cast<const QLineEdit*>(c) || qobject_cast<const QComboBox*>(c) ||
           qobject_cast<const QListWidget*>(c) || qobject_cast<const QFrame*>(c) ||
           qobject_cast<const QGroupBox*>(c);
}
} // namespace

double SCALA_VALORE(double value, double factor) { return roundEven(roundEven(value) * factor); }

void POSIZIONA_BARRA_SINISTRA(QWidget* window) {
    if (!window) return;
    platform::placeTwips(window->findChild<QWidget*>(QStringLiteral("Frame21")), 0, 0, 22820, 12000);
    platform::placeTwips(window->findChild<QWidget*>(QStringLiteral("Shape_sinistra")), 0, 0, 2400, 12000);
}

void ADATTA_FORM(QWidget* window) {
    if (!window) return;
    const double kx = PERCENTUALE_LARGHEZZA / 100.0;
    const double ky = PERCENTUALE_ALTEZZA / 100.0;
    // A reference never taken (calibration left without its button) keeps the window's size.
    if (LARGHEZZA_RIFERIMENTO > 0 && ALTEZZA_RIFERIMENTO > 0) {
        const QSize size(platform::tw(LARGHEZZA_RIFERIMENTO), platform::tw(ALTEZZA_RIFERIMENTO));
        if (window->minimumSize() == window->maximumSize()) window->setFixedSize(size);
        else window->resize(size);
    }
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* c : controls) {
        // Only the window's own controls: the inner parts of composite widgets follow them.
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QRect g = c->geometry();
        const double left = SCALA_VALORE(platform::toTwips(g.x()), kx);
        const double top = SCALA_VALORE(platform::toTwips(g.y()), ky);
        const double width = SCALA_VALORE(platform::toTwips(g.width()), kx);
        const double height = SCALA_VALORE(platform::toTwips(g.height()), ky);
        if (qobject_cast<QComboBox*>(c)) {
            c->setGeometry(platform::tw(left), platform::tw(top), std::max(0, platform::tw(width)), g.height());
        } else {
            platform::placeTwips(c, left, top, std::max(0.0, width), std::max(0.0, height));
        }
        if (!carriesFont(c)) continue;
        QFont f = c->font();
        if (f.pointSizeF() <= 0) continue;
        const double size = SCALA_VALORE(f.pointSizeF(), kx);
        if (size < 1) continue;  // a size the font cannot take is left as it is
        f.setPointSizeF(size);
        c->setFont(f);
    }
}

CENTRAGGIO::CENTRAGGIO() {
    setObjectName(QStringLiteral("CENTRAGGIO"));
    setWindowTitle(QStringLiteral("Form2"));
    auto* b = platform::makeButton(
        QStringLiteral("Command1"),
        QStringLiteral("Con il mouse trascinare l'anglo in basso a destra fino alle dimensioni desiderate qundi "
                       "premere questo bottone"),
        this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(19.2);
    f.setBold(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("text-align: center;"));
    platform::placeTwips(b, 1416, 960, 6804, 3132);
    connect(b, &QPushButton::clicked, this, &CENTRAGGIO::Command1_Click);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, &CENTRAGGIO::Timer1_Timer);
}

void CENTRAGGIO::Form_Activate() {
    Move(0, 0);
    resize(platform::tw(10000), platform::tw(5000));
    timer1_->start();
}

void CENTRAGGIO::Timer1_Timer() {
    LARGHEZZA_RIFERIMENTO = platform::toTwips(width());
    ALTEZZA_RIFERIMENTO = platform::toTwips(height());
}

void CENTRAGGIO::Command1_Click() {
    timer1_->stop();
    // The size at the press is the reference: a press before the first tick would otherwise
    // leave a zero size for every window scaled from now on.
    Timer1_Timer();
    PERCENTUALE_LARGHEZZA = LARGHEZZA_RIFERIMENTO / kLarghezzaDisegno * 100.0;
    PERCENTUALE_ALTEZZA = ALTEZZA_RIFERIMENTO / kAltezzaDisegno * 100.0;
    Unload();
}

void CENTRAGGIO::Form_Unload(int& /*Cancel*/) {
    timer1_->stop();
    // The start window comes back however the calibration window is closed; closed without its
    // button the percentages stay as they were.
    if (auto* start = platform::Loaded<shell::Form1>()) start->show();
}

} // namespace shell
