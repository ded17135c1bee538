#pragma once
// Module setting items: every configurable value of a module lives in one cell of its EEPROM.
// The project keeps the value's text followed by the two hexadecimal digits of that cell, so
// the programming run can write each item without knowing what it means.
//
// Shapes: a value of up to three characters right-aligned in three, then the cell (5
// characters); an 8-character "0"/"1" mask, then the cell (10); the value alone when the tables
// give no cell; the empty text for an empty value.

#include <QString>

namespace buslink {

// Builds the item of a value. n: group 1..6 (SETn for kind "M", Sn for "I" and "O"); i: the
// input or output 1..8; kind: "M" module setting, "I" per-input, "O" per-output, and for masks
// "Rec" (older generation) or "Rec/nuo" (newer). Reads store::TIPO_MODULO and
// store::GENERAZIONE_MODULO.
QString COMPONI_DATO_MODULO(const QString& valore, int n, int i, const QString& tipo);

// The cell tables; the empty text when the setting has no cell.
QString CELLA_SET(const QString& nome);                  // older generation, by TIPO_MODULO
QString CELLA_SET_NUOVI(const QString& nome);            // newer generation, by TIPO_MODULO
QString CELLA_INGRESSI(const QString& gruppo, int i);    // "S1".."S6", input 1..8
QString CELLA_USCITE(const QString& tabella, int i);     // "RECIP", "RECIP/n", "S1".."S6", by generation

} // namespace buslink
