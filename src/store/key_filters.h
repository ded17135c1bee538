#pragma once
// Key filters of the text boxes: each takes the typed character's code (Windows-1252) by
// reference and leaves it, changes it, or sets it to 0 so that the box drops the key.
// Cursor keys and Delete never reach them. They read no window: the store judges a new
// project's whole name by the same rule as its box. The shell names them too
// (shell/key_filters.h).

#include <QString>

namespace store {

// Hexadecimal digits; a-f become A-F. Backspace is dropped.
void FILTRA_TASTO_HEX(int& KeyAscii);
// Hexadecimal digits and Backspace; a-f become A-F (typed module numbers).
void FILTRA_TASTO_HEX_BS(int& KeyAscii);
// Decimal digits and Backspace.
void FILTRA_TASTO_NUMERO(int& KeyAscii);
// Decimal digits, "-" and Backspace.
void FILTRA_TASTO_NUMERO_SEGNO(int& KeyAscii);
// Names of points and modules: letters, digits, ".,-_/°", blank, Backspace, copy and paste.
void FILTRA_TASTO_NOME(int& KeyAscii);
// Names of new projects: as for names without "/", and Enter (which confirms).
void FILTRA_TASTO_TESTO(int& KeyAscii);

// Pasted text reaches a box without passing its key filter: a whole text is acceptable when
// every character of it is a printable one that the filter keeps unchanged.
bool TESTO_AMMESSO(const QString& text, void (*filtro)(int&));
// What an edit brought into a box's text: the part of `ora` between what it shares with `prima`
// at its start and at its end (empty when the edit only took characters away). A box judges
// this part by its filter, not the characters it already held.
QString TESTO_AGGIUNTO(const QString& prima, const QString& ora);

} // namespace store
