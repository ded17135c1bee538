#include "links/link_listings.h"

#include "store/point_queries.h"
#include "store/project_db.h"

namespace links {

std::vector<std::vector<QString>> COMANDATI_COMANDANTI{{QStringLiteral("0")}};

namespace {
constexpr int kColonne = 9;

// The identifiers hold no wildcard, so LIKE selects the links whose identifier equals it; the
// value is bound all the same, being a point identifier the installer's data decides.
void avvia(platform::Recordset& rs) {
    const int n = rs.RecordCount();
    store::NUMERO_RECORD = n;
    COMANDATI_COMANDANTI.assign(static_cast<size_t>(n) + 1, std::vector<QString>(kColonne));
    COMANDATI_COMANDANTI[0][0] = QString::number(n);
}
} // namespace

void LEGGI_CHI_LO_COMANDA(const QString& identificativo) {
    COMANDATI_COMANDANTI.assign(1, {QStringLiteral("0")});
    auto rs = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoRX LIKE ? Order by ID"), {identificativo});
    if (rs->Eof()) return;
    avvia(*rs);
    for (size_t i = 1; !rs->Eof(); rs->MoveNext(), ++i) {
        const QString tx = rs->Fields(QStringLiteral("identificativoTX"));
        QString punto = rs->Fields(QStringLiteral("IN_TX"));
        store::LEGGI_NICK(tx, punto);
        std::vector<QString>& riga = COMANDATI_COMANDANTI[i];
        riga[1] = tx;
        riga[2] = store::TESTO_LETTO;
        riga[3] = rs->Fields(QStringLiteral("opzione"));
        riga[4] = store::ID_LETTO;
    }
}

void LEGGI_I_COMANDATI(const QString& identificativo) {
    COMANDATI_COMANDANTI.assign(1, {QStringLiteral("0")});
    store::RS_AUSILIARIO = store::DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select * From associazioni WHERE identificativoTX LIKE ? Order by ID"), {identificativo});
    platform::Recordset& rs = *store::RS_AUSILIARIO;
    if (rs.Eof()) return;
    avvia(rs);
    for (size_t i = 1; !rs.Eof(); rs.MoveNext(), ++i) COMANDATI_COMANDANTI[i][1] = rs.Fields(QStringLiteral("identificativoRX"));
}

} // namespace links
