#pragma once
// How the windows other than the home window open the module editor and wait for it: the link
// editor, the infrared assignment window and the opening of a point picked from a received frame
// wait until the editor has closed; the roller-shutter wizard drives the editor's save itself.
// Each returns once the editor has gone, however it went (saved, left, refused type, unloaded
// by the end of the run), so that no opener is left waiting.

#include <QString>

namespace moduleeditor {

// Opens the editor on module `codice` (4 hex digits of number, 2 of type), focusing point
// `punto` (1..8 input, 9..16 output k + 8, 0 none) and proposing `nomeProposto` for an output,
// and waits, the window events going on, until it has closed. ATTESA_EDITOR is "NO" afterwards.
void APRI_EDITOR_IN_ATTESA(const QString& codice, int punto = 0, const QString& nomeProposto = QString());

// The same for the message-module editor Form11 (message, SMS and DMX modules), which shows itself
// over the caller's window.
void APRI_MESSAGGI_IN_ATTESA(const QString& codice);

// The roller-shutter wizard's opening: with the names it prepared in TAPPARELLE_NOMI and
// TAPPARELLE_NOMI_2, opens the editor on `codice` in the roller-shutter mode, saves the module
// as the installer's Save does, and waits until the editor has closed (a refused save leaves the
// editor to the installer). MODO_TAPPARELLE is empty afterwards; ATTESA_EDITOR is left alone.
void APRI_EDITOR_TAPPARELLE(const QString& codice);

} // namespace moduleeditor
