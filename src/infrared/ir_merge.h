#pragma once
// Infrared codes brought in from another project: the rows a merge read from that project's
// table MESSAGGI_IR, appended to the open project's.

#include "project/project_merge.h"

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace infrared {

// The 34 columns of an infrared row, in the order the rows of IR_MERGE hold them (column 1 to 34).
const std::array<QString, 34>& COLONNE_IR();

// One row of IR_MERGE: columns 0 to 40, a value of any type (text or number; null for a NULL).
using RigaIr = std::array<QVariant, 41>;
// The infrared rows read from the other project: row 0, column 0 holds their number; rows 1 to
// that number hold one MESSAGGI_IR row each in columns 1 to 34. It grows with the rows read.
extern std::vector<RigaIr> IR_MERGE;

// Appends the rows of IR_MERGE to the open project's MESSAGGI_IR, all or none in one write:
// each gets a new ID after the highest there (so no ID is held twice), every other column as
// read. The number held in row 0 is never taken past the rows the list has.
void INCOLLA_IR();

// Reads every MESSAGGI_IR row of the other project, in ID order, into IR_MERGE and appends them
// (INCOLLA_IR): all its columns, a new ID; all or none.
project::EsitoLettura UNISCI_MESSAGGI_IR(platform::Database& sorgente);

} // namespace infrared
