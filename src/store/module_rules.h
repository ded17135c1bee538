#pragma once
// Rules shared by the module load and the module save (internal to the store).

#include "conversions/conversions.h"
#include "store/project_db.h"

#include <QString>

namespace store::regole {

// Module types whose setting item 2 may name the cell ED, stored with 128 added to its value.
inline bool tipoConCellaEd(const QString& codice) {
    static const char* const tipi[] = {"05", "0B", "11", "14", "15", "16", "17"};
    const QString t = codice.mid(4, 2);
    for (const char* x : tipi)
        if (t == QLatin1String(x)) return true;
    return false;
}

// Setting item 2 as the installer set it, from the item as stored: the save stores a cell-ED
// value (0..127) with 128 added, so every stored value from 128 up reads back as value - 128,
// 128 itself included; any other item is kept as it is. The exact inverse of the save's rule,
// so a module read and saved again stores the same item.
inline QString set2Letto(const QString& codice, const QString& set2) {
    if (!tipoConCellaEd(codice) || !set2.endsWith(QLatin1String("ED"))) return set2;
    const double v = conversions::VALORE_NUMERICO(set2.left(3));
    return v >= 128 ? QString::number(static_cast<int>(v) - 128) + QStringLiteral("ED") : set2;
}

// The highest number held in a column of nick (text that is not a number left aside); empty
// when there is none. Numbers sort before every text, so the highest is the last one below ''.
inline QString massimoNumerico(const char* colonna) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select %1 From nick WHERE %1 < '' Order by %1 DESC Limit 1").arg(QLatin1String(colonna)));
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

} // namespace store::regole
