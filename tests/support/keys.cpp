#include "support/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

void typeText(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const bool enter = c == QLatin1Char('\r');
        const int key = enter ? Qt::Key_Return : (c.unicode() < 128 ? static_cast<int>(QChar(c).toUpper().unicode()) : static_cast<int>(Qt::Key_unknown));
        const QString t = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &release);
    }
}

} // namespace testsupport
