#pragma once
// Rules shared by the module load and the module save (internal to the store).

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

// The highest number held in a column of nick (text that is not a number left aside); empty
// when there is none. Numbers sort before every text, so the highest is the last one below ''.
inline QString massimoNumerico(const char* colonna) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select %1 From nick WHERE %1 < '' Order by %1 DESC Limit 1").arg(QLatin1String(colonna)));
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

} // namespace store::regole
