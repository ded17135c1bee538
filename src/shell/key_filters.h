#pragma once
// Key filters of the text boxes: each takes the typed character's code and sets it to 0 to
// drop the key.

namespace shell {

// Names of new projects: letters, digits, ".,-_°", blank, Backspace, copy, paste and Enter.
void FILTRA_TASTO_TESTO(int& KeyAscii);

// Waits n tenths of a second while window events go on.
void ATTENDI_DECIMI(double n);

} // namespace shell
