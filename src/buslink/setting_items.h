#pragma once
// Module setting items: every configurable value of a module lives in one cell of its EEPROM.
// The project keeps the value's text followed by the two hexadecimal digits of that cell, so
// the programming run can write each item without knowing what it means.
//
// Shapes: a value of up to three characters right-aligned in three, then the cell (5
// characters); an 8-character "0"/"1" mask, then the cell (10); the value alone when the tables
// give no cell; the empty text for an empty value. The readers find the cell by the item's
// length alone, so no other length is ever built: a longer value is written by its number.

#include <QString>

namespace buslink {

// Builds the item of a value for a module of type `tipoModulo` (the module the caller works on,
// never a shared notion of the current one). n: group 1..6 (SETn for kind "M", Sn for "I" and
// "O"); i: the input or output 1..8; kind: "M" module setting, "I" per-input, "O" per-output, and
// for masks "Rec" (older generation) or "Rec/nuo" (newer). The generation is that of the module in
// the edit buffer (store::GENERAZIONE_MODULO).
QString COMPONI_DATO_MODULO(const QString& tipoModulo, const QString& valore, int n, int i, const QString& tipo);

// The value-only form of an item, for the settings whose value the module takes without a cell
// of its own (the badge reader's presence interval): the value field alone, or the empty text
// for an empty or blank value. n is the setting number, kept for the callers' symmetry.
QString FORMATTA_VALORE_SUFFISSO(const QString& valore, int n);

// The three-character value field of an item. A value of up to three characters is kept as it
// is, right-aligned with blanks. A longer one (leading zeros, a pasted text) is read by its
// leading number as the value boxes read it, rounded to a whole number and held within 0..255,
// the byte its cell takes.
QString CAMPO_VALORE3(const QString& valore);

// The item of a negative offset (the temperature probes' "Offset negativo"): the value field
// becomes its number + 128, the size held within 0..127 so that the field stays one byte and
// reads back negative (a size of 200 is stored as 255, read back as -127); the cell is kept.
// A field that does not begin with a number counts as 0. The empty item becomes "0", which
// stands for a negative offset of 0.
QString OFFSET_NEGATIVO(const QString& item);

// The cell tables; the empty text when the setting has no cell.
QString CELLA_SET(const QString& tipoModulo, const QString& nome);        // older generation
QString CELLA_SET_NUOVI(const QString& tipoModulo, const QString& nome);  // newer generation
QString CELLA_INGRESSI(const QString& gruppo, int i);    // "S1".."S6", input 1..8
QString CELLA_USCITE(const QString& tabella, int i);     // "RECIP", "RECIP/n", "S1".."S6", by generation

} // namespace buslink
