#pragma once
// Zones: named, numbered parts of the building (table `zone`). The zone window adds and renames
// them, the cloning window marks a zone cloned ("*" in ris3), and every window reads them from
// ZONE_ARRAY. Zones are only ever appended, so the zone in position i of the list has ID i.

#include "links/data_lists.h"

#include <QString>
#include <optional>

namespace links {

// Rebuilt by CARICA_ARRAY_ZONE; first index = position i (from 1, table order), second = column:
// (0, 0) the number of zones as text ("0" when none); (i, 0) ID, (i, 1) nome, (i, 2) num,
// (i, 3) ris2, (i, 4) ris3 ("*" = cloned), (i, 5) to (i, 7) empty, (i, 8) num + " " + nome.
extern ListaTesti ZONE_ARRAY;

// The zone number as stored: the digits typed, as a number, with leading zeros to at least three
// characters ("" gives "000", "5" and "05" give "005", "1234" stays). Nothing when the text holds
// anything but digits (a pasted text).
std::optional<QString> NUMERO_ZONA(const QString& Text2);

// Appends a zone named by the name box (blanks trimmed) with the number of the number box.
// False, writing nothing, when the number is not digits only.
bool Salva_zona(const QString& Text1, const QString& Text2);
// Renames zone `id` and gives it the typed number; its reserve and cloned mark stay. False,
// writing nothing, when the number is not digits only; true also when no zone has the ID.
bool Modifica_zona(int id, const QString& Text1, const QString& Text2);
// Sets zone `id`'s cloned mark for "SI" and clears it for any other flag.
void Segna_zona(int id, const QString& flag);
// Rebuilds ZONE_ARRAY from the zone rows in table order ("0" zones while no project is open).
void CARICA_ARRAY_ZONE();
// The label of zone `id` as the zone table holds it now: its name, a blank, its number (as the
// cloning window shows it); nothing when no zone has the ID.
std::optional<QString> ETICHETTA_ZONA(const QString& id);
// Deletes the first zone, in table order, whose number equals `numero` as a number.
void Elimina_zona(int numero);

} // namespace links
