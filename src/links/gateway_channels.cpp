#include "links/gateway_channels.h"

#include "links/analog_sources.h"
#include "links/catalogue_helpers.h"
#include "links/point_catalogues.h"
#include "store/project_db.h"

#include <limits>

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

Lista CANALI_VGW;
int CANALE_VGW_SCELTO = -1;

namespace detail {

QSet<QString> canaliInUso() {
    QSet<QString> usati;
    // One reading of the commanding points instead of one search per channel.
    auto rs = DB_PROGETTO.OpenRecordset(
        QStringLiteral("Select DISTINCT identificativoTX From associazioni WHERE identificativoTX LIKE 'FFFEFF/%'"));
    for (; !rs->Eof(); rs->MoveNext()) usati.insert(rs->Fields(0));
    return usati;
}

} // namespace detail

namespace {

// The channel rows in ascending row ID that have a channel number, each with its row as read.
// Columns: 0 ID, 1 numero_filo, 2 nick, 3 codice, 4 campo, 5 tipologia.
template <class F>
void perCanale(F&& f) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, numero_filo, nick, codice, campo, tipologia From nick WHERE codice = 'FFFEFF' ORDER BY ID"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto canale = detail::numeroIntero(rs->Fields(1));
        if (!canale) continue;
        const store::VocePunto riga{rs->Fields(0).toString().toLongLong(), rs->Fields(3).toString(), rs->Fields(4).toString(),
                                    rs->Fields(2).toString(), rs->Fields(5).toString()};
        f(*canale, rs->Fields(0).toString(), riga);
    }
}

} // namespace

void CARICA_CANALI_VGW2() {
    CANALI_VGW.clear();
    CANALE_VGW_SCELTO = -1;
    perCanale([](long long, const QString& id, const store::VocePunto& riga) {
        CANALI_VGW.push_back({riga.nome, DATO_RIGA(id), false, riga});
    });
    if (!CANALI_VGW.empty()) CANALE_VGW_SCELTO = 0;
}

void CARICA_CANALI_VGW() {
    const QSet<QString> inUso = detail::canaliInUso();
    perCanale([&inUso](long long canale, const QString& id, const store::VocePunto& letta) {
        if (inUso.contains(QStringLiteral("FFFEFF/") + QString::number(canale))) return;
        // The full row ID: the editor takes back ID = item data - 1000000.
        const auto riga = detail::numeroIntero(id);
        if (!riga || *riga + 1000000 > std::numeric_limits<int>::max()) return;
        SORGENTI_COMPARATORE.push_back({letta.nome, static_cast<int>(*riga + 1000000), false, letta});
    });
}

int VOCE_CANALE(const Lista& canali, long long numero) {
    int voce = -1;
    perCanale([&](long long canale, const QString& id, const store::VocePunto&) {
        if (voce >= 0 || canale != numero) return;
        for (size_t i = 0; i < canali.size(); ++i)
            if (canali[i].dato == DATO_RIGA(id)) {
                voce = static_cast<int>(i);
                return;
            }
    });
    return voce;
}

} // namespace links
