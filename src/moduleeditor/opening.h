#pragma once
// How the windows other than the home window open the module editor and wait for it: the link
// editor, the infrared assignment window and the opening of a point picked from a received frame
// wait until the editor has closed; the roller-shutter wizard drives the editor's save itself.
// Each returns once the editor has gone, however it went (saved, left, refused type, unloaded
// by the end of the run), so that no opener is left waiting.
//
// The module editor and the message-module editor are one window each, modeless, and hold the
// shared edit buffer: an opening while one of them is loaded on another module would hand the
// road that editor, still showing its own module. Every road that opens an editor asks
// EDITORE_LIBERO first.

#include <QString>
#include <QStringList>

namespace moduleeditor {

// Whether a road may open an editor on module `codice`. While the module editor or the
// message-module editor is loaded on another module, that editor is brought forward and the
// installer is told to finish it first: false, and the road opens and changes nothing (the shared
// module code and type included: an opener sets them only once the road is free). An empty `codice` is a road that drives the editor's save
// itself (the roller-shutter generation, the bus scan's insertion): refused while either editor
// is loaded, on whatever module.
bool EDITORE_LIBERO(const QString& codice = QString());

// Whether a window may write into the rows of modules `codici` now. While the module editor,
// the message-module editor or the DALI window is loaded on one of them, its save would write back
// what it read at its load over the write: that window is brought forward, the installer is told
// to finish it first, and the answer is false (the caller writes nothing).
bool NESSUN_EDITORE_SU(const QStringList& codici);

// The names, as the installer is told them, of the windows loaded now that edit one module each
// (the module editor, the message-module editor, the DALI window).
QStringList FINESTRE_DI_MODULO_CARICATE();

// Opens the editor on module `codice` (4 hex digits of number, 2 of type), focusing point
// `punto` (1..8 input, 9..16 output k + 8, 0 none) and proposing `nomeProposto` for an output,
// and waits, the window events going on, until it has closed. ATTESA_EDITOR is "NO" afterwards.
// False, with nothing opened, when EDITORE_LIBERO refuses. `codiceDopo`, when given, gets the
// code the editor left the module under: the new one when the installer replaced it there,
// `codice` otherwise (the project tells whether the module is still in it: deleted there, or
// left without a save when it was new, it is not).
bool APRI_EDITOR_IN_ATTESA(const QString& codice, int punto = 0, const QString& nomeProposto = QString(),
                           QString* codiceDopo = nullptr);

// The same for the message-module editor Form11 (message, SMS and DMX modules), which shows itself
// over the caller's window.
bool APRI_MESSAGGI_IN_ATTESA(const QString& codice);

// The roller-shutter wizard's opening: with the names it prepared in TAPPARELLE_NOMI and
// TAPPARELLE_NOMI_2, opens the editor on `codice` in the roller-shutter mode, saves the module
// as the installer's Save does, and waits until the editor has closed (a refused save leaves the
// editor to the installer). MODO_TAPPARELLE is empty afterwards; ATTESA_EDITOR is left alone.
// False, with nothing opened or saved, while an editor is loaded (EDITORE_LIBERO()).
bool APRI_EDITOR_TAPPARELLE(const QString& codice);

} // namespace moduleeditor
