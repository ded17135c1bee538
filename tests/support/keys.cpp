#include "support/keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace testsupport {

void typeText(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const bool enter = c == QLatin1Char('\r');
        // For ASCII characters the key code is the uppercase character, which matches Qt's letter
        // key codes; for other characters it is Key_unknown, and the text still carries the
        // character.
        const int key = enter ? Qt::Key_Return : (c.unicode() < 128 ? static_cast<int>(QChar(c).toUpper().unicode()) : static_cast<int>(Qt::Key_unknown));
        const QString t = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &release);
    }
}

void scegliConFrecce(QComboBox* box, int voce) {
    box->setFocus();
    // The loop stops after 2×count+2 presses, so a list that a handler keeps refilling cannot loop
    // forever. With 3 entries, at most 8 presses are sent.
    for (int k = 0; k < 2 * box->count() + 2 && box->currentIndex() != voce; ++k)
        QTest::keyClick(box, box->currentIndex() < voce ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace testsupport
