#include "shell/screen.h"

#include "platform/widgets.h"
#include "store/form1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace shell {

int ADATTA_SCHERMO = 0;
double PERCENTUALE_LARGHEZZA = 0;
double PERCENTUALE_ALTEZZA = 0;
double LARGHEZZA_RIFERIMENTO = 0;
double ALTEZZA_RIFERIMENTO = 0;

void POSIZIONA_BARRA_SINISTRA(QWidget* window) {
    if (!window) return;
    platform::placeTwips(window->findChild<QWidget*>(QStringLiteral("Frame21")), 0, 0, 22820, 12000);
    platform::placeTwips(window->findChild<QWidget*>(QStringLiteral("Shape_sinistra")), 0, 0, 2400, 12000);
}

void ADATTA_FORM(QWidget* window) {
    if (!window) return;
    const double kx = PERCENTUALE_LARGHEZZA / 100.0;
    const double ky = PERCENTUALE_ALTEZZA / 100.0;
    window->resize(platform::tw(LARGHEZZA_RIFERIMENTO), platform::tw(ALTEZZA_RIFERIMENTO));
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* c : controls) {
        // Only the window's own controls: the inner parts of composite widgets follow them.
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QRect g = c->geometry();
        const int height = qobject_cast<QComboBox*>(c) ? g.height() : static_cast<int>(g.height() * ky);
        c->setGeometry(static_cast<int>(g.x() * kx), static_cast<int>(g.y() * ky),
                       static_cast<int>(g.width() * kx), height);
        const bool hasFont = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                             qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                             qobject_cast<QListWidget*>(c) || qobject_cast<QFrame*>(c);
        if (hasFont && kx > 0) {
            QFont f = c->font();
            if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * kx);
            c->setFont(f);
        }
    }
}

CENTRAGGIO::CENTRAGGIO() {
    setObjectName(QStringLiteral("CENTRAGGIO"));
    auto* b = platform::makeButton(
        QStringLiteral("Command1"),
        QStringLiteral("Con il mouse trascinare l'anglo in basso a destra fino alle dimensioni desiderate qundi "
                       "premere questo bottone"),
        this);
    b->setGeometry(10, 10, 560, 40);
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
    PERCENTUALE_LARGHEZZA = platform::toTwips(width()) / 22752.0 * 100.0;
    PERCENTUALE_ALTEZZA = platform::toTwips(height()) / 11600.0 * 100.0;
    if (auto* start = platform::Loaded<store::Form1>()) start->show();
    Unload();
}

} // namespace shell
