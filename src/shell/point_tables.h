#pragma once
// The default points of a module that is not yet in the project, by module type, laid out in the
// module edit buffer (store/module_buffer.h); the copy of the module editor's options into the
// buffer; and the return to the window a module editor was opened from.

#include <QString>

#include <functional>

namespace shell {

// Points 1 to 8 (the inputs of an older module): kind `tipologia`, input letter `lettera`
// ("P" when it is longer than one character). NUMERO_PUNTI := 8.
void CARICA_PUNTI_1_8(const QString& tipologia, const QString& lettera);
// Points 9 to 16 (9 to 32 for types 11, 12, 15) of an older module, with the relay kinds and
// reciprocal masks its type has (store::TIPO_MODULO).
void CARICA_PUNTI_9_32(const QString& tipologia);
// The 64 points of a newer-generation module, or 64 DALI lamps for kind "DALI".
void CARICA_PUNTI_64(const QString& tipologia);
// Lays out a new module of the type with the routines above; false for a type that has no
// default layout (its editor builds its points).
bool TIPI_PUNTI_DEFAULT(const QString& tipo);

// The state of the module editor's option buttons and "Offset  negativo" box.
struct OpzioniEditor {
    bool Option1 = false;
    bool Option2 = false;
    bool Option3 = false;
    bool Option4 = false;
    int Check2 = 0;  // 1 when ticked
};
// Copies the chosen options into the module record by `tipo`, the type of the module the editor
// was loaded on; called after the custom-parameter panel composed SET_MODULO(1) to SET_MODULO(6).
// A ticked "Offset  negativo" of type 52 stores SET3 through buslink::OFFSET_NEGATIVO.
void SCEGLI_RGB_DIMMER(const QString& tipo, const OpzioniEditor& scelte);

// Called when a module editor closes: back to the link editor when it was opened from there
// (linkeditor::EDITOR_LINK_APERTO "SI"), else the home window is shown.
void TORNA_A_EDITOR();
// The link editor sets how it shows itself again and reloads its lists; an empty function
// clears it. Without one the home window is shown, so that the installer is never left
// without a window.
void setRitornoEditorLink(std::function<void()> ritorno);

} // namespace shell
