/*
 * Deletes one PID function's output rows in a single write. It first gathers the IDs of the
 * event's associazioni rows that lead outside points 35 to 42. It then reselects exactly those
 * rows into the shared store::RS_CORRENTE for detail::deleteAllAndMark.
 */
#include "links/pid_outputs.h"

#include "conversions/conversions.h"
#include "links/link_store.h"
#include "links/link_store_internal.h"
#include "store/project_db.h"

#include <QStringList>

namespace links {

int CANCELLA_USCITE_PID(const QString& identificativoTX) {
    int cancellate = 0;
    SCRITTURA_UNICA([&] {
        platform::Bindings valori{identificativoTX};
        QStringList segni;
        // Output numbers are read as the program reads any stored number, so " 38" or "38.0"
        // still names a calculation point.
        for (auto rs = store::DB_PROGETTO.OpenRecordset(
                 QStringLiteral("Select ID, OUT_RX From associazioni WHERE identificativoTX = ? COLLATE NOCASE"),
                 {identificativoTX});
             !rs->Eof(); rs->MoveNext()) {
            const double uscita = conversions::VALORE_NUMERICO(rs->Fields(1));
            // Rows into points 35 to 42 belong to other functions, so they are kept.
            if (uscita >= 35 && uscita <= 42) continue;
            valori.push_back(rs->Fields(0).toString().toInt());
            segni << QStringLiteral("?");
        }
        // With nothing to delete, RS_CORRENTE is left alone and 0 is returned.
        if (segni.isEmpty()) return;
        cancellate = static_cast<int>(segni.size());
        // RS_CORRENTE is filled before the argument-less call below.
        store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(
            QStringLiteral("Select * From associazioni WHERE identificativoTX = ? COLLATE NOCASE AND ID IN (%1) Order by ID")
                .arg(segni.join(QLatin1Char(','))),
            valori);
        detail::deleteAllAndMark();
    });
    return cancellate;
}

} // namespace links
