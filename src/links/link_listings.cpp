#include "links/link_listings.h"

#include "buslink/conversions.h"
#include "links/editor_lists.h"
#include "links/output_commanders.h"
#include "store/point_queries.h"
#include "store/project_db.h"

namespace links {

std::vector<std::vector<QString>> COMANDATI_COMANDANTI{{QStringLiteral("0")}};

namespace {
constexpr int kColonne = 9;

// An identifier is a value: equal as a whole, letters in either case as the module codes are
// typed, "_" and "%" plain characters.
const QString kPerComandante = QStringLiteral("Select * From associazioni WHERE identificativoTX = ? COLLATE NOCASE Order by ID");
const QString kPerRicevente = QStringLiteral("Select * From associazioni WHERE identificativoRX = ? COLLATE NOCASE Order by ID");

void avvia(platform::Recordset& rs) {
    const int n = rs.RecordCount();
    store::NUMERO_RECORD = n;
    COMANDATI_COMANDANTI.assign(static_cast<size_t>(n) + 1, std::vector<QString>(kColonne));
    COMANDATI_COMANDANTI[0][0] = QString::number(n);
}

QString nomeModulo(const QString& codice) { return NomiDalProgetto().modulo(codice); }

// The entry of one receiver: message and DMX modules by the texts of their user entries, so the
// editor finds the receiver again by its text; other receivers by the point's name.
QString voceRicevente(platform::Recordset& rs, bool canalePerPunto) {
    const QString rx = rs.Fields(QStringLiteral("identificativoRX"));
    const QString tipo = rx.mid(4, 2);
    if (tipo == QLatin1String("1E") || tipo == QLatin1String("2E") || tipo == QLatin1String("3E"))
        return QStringLiteral("Messaggio di ") + nomeModulo(rx);
    if (tipo == QLatin1String("04") && !canalePerPunto) return QStringLiteral("Canale DMX di ") + nomeModulo(rx);
    const double punto = buslink::VALORE_NUMERICO(rs.Fields(QStringLiteral("OUT_RX"))) + 8;
    store::LEGGI_NICK(rx, QString::number(punto, 'g', 17));
    return store::TESTO_LETTO;
}

void elencaRiceventi(const QString& sql, const QString& valore, bool canalePerPunto) {
    store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(sql, {valore});
    platform::Recordset& rs = *store::RS_CORRENTE;
    if (rs.Eof()) return;
    store::NUMERO_RECORD = rs.RecordCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        const int id = static_cast<int>(buslink::VALORE_NUMERICO(rs.Fields(QStringLiteral("ID"))));
        LISTA_COMANDATI.push_back({voceRicevente(rs, canalePerPunto), id});
    }
}

} // namespace

void LEGGI_COLLEGAMENTI(const QString& identificativo) { elencaRiceventi(kPerComandante, identificativo, false); }

void LEGGI_COLLEGAMENTI_GESTURE(const QString& identificativo) {
    elencaRiceventi(QStringLiteral("Select * From associazioni WHERE substr(identificativoTX,1,6) = ? Order by ID"),
                    identificativo.left(6), true);
}

void LEGGI_CHI_LO_COMANDA(const QString& identificativo) {
    COMANDATI_COMANDANTI.assign(1, {QStringLiteral("0")});
    auto rs = store::DB_PROGETTO.OpenRecordset(kPerRicevente, {identificativo});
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
    store::RS_AUSILIARIO = store::DB_PROGETTO.OpenRecordset(kPerComandante, {identificativo});
    platform::Recordset& rs = *store::RS_AUSILIARIO;
    if (rs.Eof()) return;
    avvia(rs);
    for (size_t i = 1; !rs.Eof(); rs.MoveNext(), ++i) COMANDATI_COMANDANTI[i][1] = rs.Fields(QStringLiteral("identificativoRX"));
}

} // namespace links
