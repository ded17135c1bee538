#include "platform/icons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>

namespace platform {

QPixmap standardPicture(QStyle::StandardPixmap which, QSize size) {
    // The home window is built anew at every return to it: its pictures are drawn once a run.
    static QHash<QString, QPixmap> drawn;
    const QString key = QStringLiteral("%1:%2x%3").arg(static_cast<int>(which)).arg(size.width()).arg(size.height());
    auto it = drawn.constFind(key);
    if (it == drawn.constEnd()) it = drawn.insert(key, QApplication::style()->standardIcon(which).pixmap(size));
    return *it;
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
