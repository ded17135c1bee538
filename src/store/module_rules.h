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

// Finding a module's point rows by code, and the highest ID, insertion number and output
// number that a new module continues, must stay fast on projects of tens of thousands of
// points. The indexes add no column and change no row; a file that cannot take them (read
// only) is searched without them.
inline void indiceCodici() {
    static QString indicizzato;
    const QString file = DB_PROGETTO.path();
    if (file.isEmpty() || file == indicizzato) return;
    try {
        DB_PROGETTO.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS nick_codice ON nick (codice)"));
        DB_PROGETTO.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS nick_id ON nick (ID)"));
        DB_PROGETTO.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS nick_n_ins ON nick (n_ins)"));
        DB_PROGETTO.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS nick_out_univoco ON nick (OUT_UNIVOCO)"));
    } catch (const platform::DbError&) {
    }
    indicizzato = file;
}

// The highest number held in a column of nick (text that is not a number left aside); empty
// when there is none. Numbers sort before every text, so the highest is the last one below ''.
inline QString massimoNumerico(const char* colonna) {
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select %1 From nick WHERE %1 < '' Order by %1 DESC Limit 1").arg(QLatin1String(colonna)));
    return rs->Eof() ? QString() : rs->Fields(0).toString();
}

} // namespace store::regole
