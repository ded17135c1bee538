#include "platform/icons.h"

#include <QApplication>
#include <QPainter>

namespace platform {

QPixmap standardPicture(QStyle::StandardPixmap which, QSize size) {
    return QApplication::style()->standardIcon(which).pixmap(size);
}

QPixmap tricolourFlag(const QColor& left, const QColor& middle, const QColor& right, QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    const int w = size.width() / 3;
    p.fillRect(0, 0, w, size.height(), left);
    p.fillRect(w, 0, w, size.height(), middle);
    p.fillRect(2 * w, 0, size.width() - 2 * w, size.height(), right);
    p.setPen(Qt::black);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pm;
}

} // namespace platform
