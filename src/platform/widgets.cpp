#include "platform/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent) { setObjectName(name); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

Shape::Shape(const QString& name, QWidget* parent, const QColor& fill, bool filled) : QFrame(parent) {
    setObjectName(name);
    if (filled) {
        setBackground(this, fill);
    } else {
        setFrameShape(QFrame::Box);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

Panel::Panel(const QString& name, QWidget* parent, const QColor& background) : QFrame(parent) {
    setObjectName(name);
    setBackground(this, background);
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }

namespace {
// The characters 128..159 of Windows-1252 by code.
const char16_t kCp1252High[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
                                  0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
} // namespace

int TextBox::keyCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128 || (u >= 160 && u < 256)) return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return 128 + i;
    return u;  // outside the code page: no filter lets it through
}

QChar TextBox::fromKeyCode(int code) {
    if (code >= 128 && code < 160) return QChar(kCp1252High[code - 128]);
    return QChar(code);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    int code = -1;
    if (event->matches(QKeySequence::Copy)) code = 3;
    else if (event->matches(QKeySequence::Paste)) code = 22;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) code = 13;
    else if (event->key() == Qt::Key_Backspace) code = 8;
    else if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)) code = keyCode(event->text().at(0));
    if (code < 0) {  // cursor keys, Delete and the like never reach the key handler
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int original = code;
    emit KeyPress(code);
    if (code == 0) {
        event->accept();
        return;
    }
    if (code == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler changed the character: type the new one instead.
    if (code == 8) backspace();
    else if (code >= 32) insert(QString(fromKeyCode(code)));
    event->accept();
}

} // namespace platform
