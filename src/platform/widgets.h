#pragma once
// Controls the windows are made of, where a plain Qt widget lacks what the windows rely on:
// labels and images that can be clicked, filled shapes, and text boxes that hand every typed
// character to the window first (which may drop it or change it).

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform {

// A label or an image; a click on it emits clicked().
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& name, QWidget* parent);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A filled rectangle (a shape control) or a bordered outline.
class Shape : public QFrame {
    Q_OBJECT
public:
    Shape(const QString& name, QWidget* parent, const QColor& fill, bool filled = true);
};

// A panel with a background colour (a frame control).
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(const QString& name, QWidget* parent, const QColor& background);
};

// A text box. Every typed character goes through KeyPress first, with the character's code as
// the windows know it (Windows-1252 for the Western characters, 8 Backspace, 13 Enter, 3 copy,
// 22 paste); the handler may set it to 0 to drop the key or change it to another character.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(const QString& name, QWidget* parent);
    // Code of a character as the key handlers see it (its Windows-1252 code, else its Unicode value).
    static int keyCode(QChar c);
    static QChar fromKeyCode(int code);
signals:
    void KeyPress(int& KeyAscii);
protected:
    void keyPressEvent(QKeyEvent* event) override;
};

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
void setBackground(QWidget* w, const QColor& c);
void setForeground(QWidget* w, const QColor& c);

} // namespace platform
