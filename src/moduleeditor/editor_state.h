#pragma once
// The hand-over between the module editor and the windows that open it, and what the module
// editors leave for the link store when a module is replaced.

#include "links/editor_context.h"

#include <QString>

#include <array>

namespace moduleeditor {

// Code (number and type) of the physical module that replaces store::MODULO_CORRENTE
// (links/editor_context.h, read by the link store's renumbering).
using links::NUOVO_NUMERO_MODULO;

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

// Highest value each parameter box accepts (elements 0..5 the rows of the parameters panel,
// 6 the offset of the hotel display); every parameter layout sets 0..5 back to 255 first.
extern std::array<int, 11> SET_MASSIMO;
// -1 when the module's parameters SET1..SET6 were not all empty when the window laid them out.
extern int PARAMETRI_PRESENTI;
// The letter of the input type last picked in an input's type list (kept for the whole run).
extern QString ULTIMO_TIPO_INGRESSO;
// The output (1..8) whose interlock and event values are being edited.
extern int INDICE_SELEZIONATO;

// Sets every hand-over variable back to its value at program start.
void AZZERA_STATO_EDITOR();

} // namespace moduleeditor
