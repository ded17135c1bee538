/*
 * Keeps named rows of bars and paints them itself: aggiungi, svuota and svuotaTutte change the map
 * and ask for a repaint, and paintEvent fills the background, then draws each bar that meets the
 * repainted region, rows in name order.
 */
#include "infrared/ir_graph.h"

#include "platform/form.h"

#include <QPaintEvent>
#include <QPainter>

namespace infrared {

AreaGrafici::AreaGrafici(const QString& name, QWidget* parent, const QColor& sfondo) : QWidget(parent), sfondo_(sfondo) {
    setObjectName(name);
}

const std::vector<BarraDisegnata>& AreaGrafici::barre(const QString& riga) const {
    // A row never filled gets this shared empty list, so reading an unknown name adds nothing to
    // the map.
    static const std::vector<BarraDisegnata> nessuna;
    const auto it = righe_.find(riga);
    return it == righe_.end() ? nessuna : it->second;
}

void AreaGrafici::aggiungi(const QString& riga, const BarraDisegnata& barra) {
    righe_[riga].push_back(barra);
    update();  // repaints are gathered into one
}

void AreaGrafici::svuota(const QString& riga) {
    righe_.erase(riga);
    update();
}

void AreaGrafici::svuotaTutte() {
    righe_.clear();
    update();
}

void AreaGrafici::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), sfondo_);
    p.setPen(Qt::NoPen);
    const QRect vista = event->rect();
    for (const auto& [nome, barre] : righe_) {
        (void)nome;
        for (const BarraDisegnata& b : barre) {
            if (b.twips.width() <= 0) continue;  // a zero-length entry takes no room
            // Twips become pixels through platform::tw; a bar thinner or lower than one pixel is
            // still drawn one pixel wide or high.
            const QRect r(platform::tw(b.twips.left()), platform::tw(b.twips.top()),
                          std::max(1, platform::tw(b.twips.width())), std::max(1, platform::tw(b.twips.height())));
            if (!r.intersects(vista)) continue;
            p.fillRect(r, b.colore);
        }
    }
}

} // namespace infrared
