#include "links/gateway_channels.h"

#include "store/project_db.h"

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

void CONTROLLA_PRESENZA_VGW() {
    const QString codice = QStringLiteral("FFFEFF");
    // Asked first without reading the rows: on most opens the channels exist already.
    auto present = DB_PROGETTO.OpenRecordset(QStringLiteral("Select 1 From nick Where codice = ? Limit 1"), {codice});
    if (!present->Eof()) return;
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From nick Where codice = ?"), {codice});

    // Highest values, not row counts: point tables with gaps in their IDs exist.
    auto top = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(0+ID) AS id, max(0+n_ins) AS ins From nick"));
    const qint64 lastId = top->Fields(QStringLiteral("id")).toString().toLongLong();
    const qint64 nIns = top->Fields(QStringLiteral("ins")).toString().toLongLong() + 1;

    for (int n = 1; n <= kCanaliVgw; ++n) {
        const QString num = QString::number(n);
        RS_CORRENTE->AddNew();
        RS_CORRENTE->Fields(QStringLiteral("ID")) = lastId + n;
        RS_CORRENTE->Fields(QStringLiteral("n_ins")) = nIns;
        RS_CORRENTE->Fields(QStringLiteral("codice")) = codice;
        RS_CORRENTE->Fields(QStringLiteral("campo")) = num;
        RS_CORRENTE->Fields(QStringLiteral("numero_filo")) = num;
        RS_CORRENTE->Fields(QStringLiteral("tipologia")) = QStringLiteral("VGW");
        RS_CORRENTE->Fields(QStringLiteral("Ing")) = QStringLiteral("C");
        RS_CORRENTE->Fields(QStringLiteral("nick")) = QStringLiteral("VGW  ") + num;
    }
    // One Update stores all 255 rows or none.
    RS_CORRENTE->Update();
}

} // namespace links
