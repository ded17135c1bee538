#pragma once
// The hand-over between the module editor and the windows that open it, and what the module
// editors leave for the link store when a module is replaced.

#include <QString>

#include <array>

namespace moduleeditor {

// Code (number and type) of the physical module that replaces store::MODULO_CORRENTE.
extern QString NUOVO_NUMERO_MODULO;

// "SI" set by an opener that waits for the editor; the editor's closing sets "NO".
extern QString ATTESA_EDITOR;
// -1: the editor saves and closes itself a second after it is shown (modules of a bus scan).
extern int APERTURA_DA_POPUP;
// Copy of store::MODULO_CORRENTE taken when the editor loads.
extern QString MODULO_IN_EDITOR;
// "TAPPARELLE" while the roller-shutter wizard drives the editor; the closing clears it.
extern QString MODO_TAPPARELLE;
// Output and input names the roller-shutter wizard prepares (elements 1..8).
extern std::array<QString, 9> TAPPARELLE_NOMI;
extern std::array<QString, 9> TAPPARELLE_NOMI_2;
// Point to focus when the editor opens (1..8 input, 9..16 output k + 8, 0 none); reset by it.
extern int PUNTO_DA_EVIDENZIARE;
// Name written into the focused output's box; empty: none.
extern QString NOME_PUNTO_PROPOSTO;

// Sets every hand-over variable back to its value at program start.
void AZZERA_STATO_EDITOR();

} // namespace moduleeditor
