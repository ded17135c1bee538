#pragma once
// Rules shared by the module load and the module save (internal to the store).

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

} // namespace store::regole
