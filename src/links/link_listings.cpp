#include "links/link_listings.h"

#include "conversions/conversions.h"
#include "links/editor_lists.h"
#include "links/output_commanders.h"
#include "links/point_catalogues.h"
#include "store/point_queries.h"
#include "store/project_db.h"

namespace links {

std::vector<std::vector<QString>> COMANDATI_COMANDANTI{{QStringLiteral("0")}};

namespace {
constexpr int kColonne = 9;

// An identifier is a value: equal as a whole, letters in either case as the module codes are
// typed, "_" and "%" plain characters.
const QString kPerComandante = QStringLiteral("Select * From associazioni WHERE identificativoTX = ? COLLATE NOCASE Order by ID");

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
    const double punto = conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("OUT_RX"))) + 8;
    store::LEGGI_NICK(rx, QString::number(punto, 'g', 17));
    return store::TESTO_LETTO;
}

void elencaRiceventi(const QString& sql, const QString& valore, bool canalePerPunto) {
    store::RS_CORRENTE = store::DB_PROGETTO.OpenRecordset(sql, {valore});
    platform::Recordset& rs = *store::RS_CORRENTE;
    if (rs.Eof()) return;
    store::NUMERO_RECORD = rs.RecordCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        LISTA_COMANDATI.push_back({voceRicevente(rs, canalePerPunto), DATO_RIGA(rs.Fields(QStringLiteral("ID")))});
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
    // The commanding point's name and row come with each link, as the point-name reader finds
    // them (the first row by ID of the module code in any letter case with the link's number,
    // event 200 naming point 1): one query per receiving point, however many links it has.
    static const QString punto = QStringLiteral(
        "From nick n WHERE n.codice = substr(a.identificativoTX,1,6) COLLATE NOCASE "
        "AND n.campo = (CASE a.IN_TX WHEN '200' THEN '1' ELSE a.IN_TX END) Order by n.ID LIMIT 1");
    static const QString sql = QStringLiteral("Select a.identificativoTX, (Select n.nick ") + punto + QStringLiteral("), a.opzione, (Select n.ID ") +
                               punto + QStringLiteral(") From associazioni a WHERE a.identificativoRX = ? COLLATE NOCASE Order by a.ID");
    auto rs = store::DB_PROGETTO.OpenRecordset(sql, {identificativo});
    if (rs->Eof()) return;
    avvia(*rs);
    for (size_t i = 1; !rs->Eof(); rs->MoveNext(), ++i) {
        std::vector<QString>& riga = COMANDATI_COMANDANTI[i];
        for (int c = 0; c < 4; ++c) riga[static_cast<size_t>(c) + 1] = rs->Fields(c);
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
