#pragma once
// Typing into a window's controls as a person would, any character included.

#include <QString>
class QWidget;

namespace testsupport {

// Sends one key press and release per character (Enter for "\r").
void typeText(QWidget* target, const QString& text);

} // namespace testsupport
