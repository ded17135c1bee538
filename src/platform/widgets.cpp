/*
 * Gives plain Qt widgets the behaviour the windows need: each control takes its object name from
 * the caller, and the colour helpers change palette roles. TextBox passes every character key to
 * its KeyPress handlers as a code first, then acts on the code they leave: 0 drops the key, the
 * same code lets the line edit handle it, and another code is typed in its place.
 */
#include "platform/widgets.h"

#include "platform/codepage.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent) { setObjectName(name); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a left release with the pointer still inside counts, so a press dragged off the label
    // is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

Shape::Shape(const QString& name, QWidget* parent, const QColor& fill, bool filled) : QFrame(parent) {
    setObjectName(name);
    if (filled) {
        setBackground(this, fill);
    } else {
        setFrameShape(QFrame::Box);
        // The outline lets clicks fall through to the widgets beneath it.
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
    // Without auto-fill the Window colour is not painted behind a plain frame.
    w->setAutoFillBackground(true);
}

void setForeground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    // Text is set as well as WindowText because a line edit draws its text with the Text role.
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }

int TextBox::keyCode(QChar c) {
    const int code = windows1252Code(c);
    return code >= 0 ? code : c.unicode();  // outside the code page: no filter lets it through
}

QChar TextBox::fromKeyCode(int code) { return fromWindows1252(code); }

void TextBox::keyPressEvent(QKeyEvent* event) {
    int code = -1;
    // Copy and Paste are matched before the text test, because Ctrl-modified text is excluded
    // below.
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
    // An unchanged code lets QLineEdit act as usual, so copy, paste and Enter keep their normal
    // effect.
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
