#pragma once
// The project's preferences: table preferenze, 20 rows, of which the first 15 are slots 0 to 14.

#include <QString>
#include <array>

namespace store {

// Slot k: (k, 0) its text value, (k, 1) its switch ("SI" = on). Rows 15..20, columns 2..4 unused.
using PreferenzeArray = std::array<std::array<QString, 5>, 21>;
extern PreferenzeArray PREFERENZE_ARRAY;

// Makes table preferenze hold its 20 rows: any other number of rows is replaced by the defaults.
void SISTEMA_TABELLA_PREFERENZE();
// Reads slots 0..14 into PREFERENZE_ARRAY (afresh; slots the table lacks stay empty).
void LEGGI_PREFERENZE();
// Writes PREFERENZE_ARRAY rows 0..14 back to the slots.
void SCRIVI_PREFERENZE();

} // namespace store
