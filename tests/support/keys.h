#pragma once
// Typing into a window's controls as a person would, any character included.

#include <QString>
class QComboBox;
class QWidget;

namespace testsupport {

// Sends one key press and release per character (Enter for "\r").
void typeText(QWidget* target, const QString& text);

// Moves a drop-down list to entry `voce` with the arrow keys, as the installer does (a handler
// that refills the list meanwhile is followed; a list that never gets there is left after as
// many presses as it has entries, twice).
void scegliConFrecce(QComboBox* box, int voce);

} // namespace testsupport
