#pragma once
// Controls the two wizard windows build the same way: captions and clickable images placed in
// twips, and the calibrated scale as a factor.

#include "platform/form.h"
#include "platform/icons.h"
#include "platform/widgets.h"
#include "shell/screen.h"
#include "store/startup_state.h"

#include <QLabel>
#include <QStyle>

namespace logic::controlli {

inline QLabel* etichetta(QWidget* parent, const QString& name, const QString& text, double left, double top, double width,
                         double height, bool grassetto = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(grassetto);
    l->setFont(f);
    platform::placeTwips(l, left, top, width, height);
    return l;
}

inline platform::ClickLabel* immagine(QWidget* parent, const QString& name, QStyle::StandardPixmap which, double left, double top) {
    auto* img = new platform::ClickLabel(name, parent);
    img->setPixmap(platform::standardPicture(which, QSize(platform::tw(480), platform::tw(480))));
    img->setCursor(Qt::PointingHandCursor);
    platform::placeTwips(img, left, top, 540, 540);
    return img;
}

// The calibrated scale as a factor; a run that never set it (0) lays out at 100 %.
inline double scala(double percentuale) { return percentuale > 0 ? percentuale / 100.0 : 1.0; }

// A wizard shown again: back at the shared position, and scaled once by the calibration.
inline void attivata(platform::Form* finestra, bool& adattata) {
    finestra->Move(store::POSIZIONE_SINISTRA, store::POSIZIONE_ALTO);
    if (shell::ADATTA_SCHERMO == -1 && !adattata) {
        adattata = true;
        shell::ADATTA_FORM(finestra);
    }
}

} // namespace logic::controlli
