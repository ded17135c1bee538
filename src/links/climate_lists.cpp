/*
 * Fills the climate window's list tables from the project database: the calculation points for the
 * PID box, the outputs a PID may drive, and, per PID, the links its output event sends and the
 * links that enable it in summer or winter. Each loader opens its query into the shared
 * RS_CORRENTE and reads it to the end into a ListaTesti whose index order and field positions the
 * header fixes. The link readers also set ESITO_LEGGI_LINK. They look up the other point through
 * store::LEGGI_NICK, whose results come back in TESTO_LETTO, ID_LETTO and RIS_LETTO.
 */
#include "links/climate_lists.h"

#include "conversions/conversions.h"
#include "links/link_record.h"
#include "store/point_queries.h"
#include "store/project_db.h"
#include "store/texts.h"

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

ListaTesti LISTA_PID;
ListaTesti LISTA_OUT;
ListaTesti USCITE_PID;
ListaTesti ATTIVATORI_ESTATE;
ListaTesti ATTIVATORI_INVERNO;

namespace {

// The field dimension every link list is sized with; the highest field written here is 25.
constexpr int kCampiLink = 30;

QString campo(platform::Recordset& rs, const char* nome) { return rs.Fields(QString::fromLatin1(nome)); }

// Seventeen significant digits in 'g' form write a whole point number without a decimal part, for
// example 12 gives "12", and keep any fraction exactly.
QString numeroTesto(double v) { return QString::number(v, 'g', 17); }

// The columns every link list shares, in fields 3 to 19 and 21.
void campiComuni(ListaTesti& lista, int i, platform::Recordset& rs) {
    // Fields 9 and 20 are left out: 9 stays empty, and each caller sets 20 by its own rule.
    const std::pair<int, const char*> colonne[] = {
        {3, "identificativoRX"}, {4, "OUT_RX"}, {5, "on_"}, {6, "off_"}, {7, "modo_"}, {8, "Solo_se"},
        {10, "tempo_on1"}, {11, "tempo_on2"}, {12, "tempo_off1"}, {13, "tempo_off2"}, {14, "tempo_asp1"},
        {15, "tempo_asp2"}, {16, "settimana"}, {17, "giorno"}, {18, "modo_col"}, {19, "vacc"}, {21, "ora"}};
    for (const auto& [f, nome] : colonne) lista.set(i, f, campo(rs, nome));
}

// The links of one point, in ID order, into RS_CORRENTE; false (ESITO_LEGGI_LINK "NUOVO") when
// there is none. Point identifiers are compared whole, letter case aside.
bool linkDelPunto(const char* colonna, const QString& identificativo) {
    // Only the column name is spliced into the text, and it comes from this file's literals; the
    // point identifier is bound as a parameter.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From associazioni WHERE %1 = ? COLLATE NOCASE Order by ID")
                                                .arg(QLatin1String(colonna)),
                                            {identificativo});
    ESITO_LEGGI_LINK = RS_CORRENTE->Eof() ? QStringLiteral("NUOVO") : QStringLiteral("ESISTE_GIA");
    return !RS_CORRENTE->Eof();
}

void leggiAttivatori(ListaTesti& lista, const QString& identificativo, bool estate) {
    // With no link the list is not resized and keeps its earlier contents.
    if (!linkDelPunto("identificativoRX", identificativo)) return;
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    lista.dimensiona(n, kCampiLink);
    // (0, 0) holds the count, and the links fill entries 1..n in ID order.
    lista.set(0, 0, QString::number(n));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        const QString opzione = campo(rs, "opzione");
        double punto = conversions::VALORE_NUMERICO(campo(rs, "IN_TX"));
        // Held push-buttons and events are stored 8 above the point they come from.
        if (opzione == QLatin1String("T") || opzione == QLatin1String("E")) punto -= 8;
        // The commanding point is looked up by its identifier and point number. For example, IN_TX
        // 20 with opzione T gives point "12".
        store::LEGGI_NICK(campo(rs, "identificativoTX"), numeroTesto(punto));
        QString nome = store::TESTO_LETTO;
        // A sixth modo_ character of 1 marks the link as inverted.
        if (campo(rs, "modo_").mid(5, 1) == QLatin1String("1")) nome += QStringLiteral("  (INVERTITO)");
        if (opzione == QLatin1String("T")) nome += QStringLiteral("   ") + store::TESTOL[76];
        else if (opzione == QLatin1String("E")) nome.prepend(store::TESTOL[123]);
        lista.set(i, 1, store::ID_LETTO);
        lista.set(i, 2, nome);
        campiComuni(lista, i, rs);
        // The summer list always shows "N" here; the winter list shows the commanding point's Ris.
        lista.set(i, 20, estate ? QStringLiteral("N") : store::RIS_LETTO);
        lista.set(i, 22, campo(rs, "identificativoTX"));
        lista.set(i, 23, opzione);
        lista.set(i, 24, campo(rs, "notee"));
        lista.set(i, 25, campo(rs, "NOME_VOCALE"));
    }
}

} // namespace

std::vector<VoceElenco> CARICA_LISTA_PID() {
    // Deleted module slots and the gateway's channels have type FF. Column c is the list's field
    // kPid[c].
    constexpr int kPid[] = {0, 1, 2, 3, 5, 6, 7};
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, nick, numero_filo, tipologia, Ris, codice, testo From nick WHERE substr(codice,5,2) NOT LIKE 'FF' "
        "AND substr(tipologia,1,7) = 'CALCOLO' AND nick <> '' ORDER BY nick ASC, _rowid_"));
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    // Entries are indexed from 0 with no count, one per box item in the same order; field 4 stays
    // empty because kPid skips it.
    LISTA_PID.dimensiona(7, n - 1);
    std::vector<VoceElenco> voci;
    voci.reserve(static_cast<size_t>(n));
    for (int k = 0; !rs.Eof(); rs.MoveNext(), ++k) {
        for (int c = 0; c < 7; ++c) LISTA_PID.set(kPid[c], k, rs.Fields(c).toString());
        voci.push_back({LISTA_PID(1, k), 0});
    }
    // An empty box still gets one item, with item data -100, which no real entry carries (those
    // carry 0).
    if (voci.empty()) voci.push_back({QStringLiteral("Nessuna disponibile"), -100});
    return voci;
}

void CARICA_LISTA_OUT() {
    // Column c is the list's field kOut[c].
    constexpr int kOut[] = {0, 1, 2, 3, 4, 6};
    // IN compares with SQLite's default binary collation, so kinds match only in the exact letter
    // case; fields 5 and 7 stay empty.
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, nick, numero_filo, tipologia, Ris, codice From nick WHERE substr(codice,5,2) NOT LIKE 'FF' "
        "AND tipologia IN ('RELE', 'RELEV', 'RELEFn', 'DIMMER') AND nick <> '' ORDER BY ID ASC"));
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    LISTA_OUT.dimensiona(7, n);
    LISTA_OUT.set(0, 0, QString::number(n));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i)
        for (int c = 0; c < 6; ++c) LISTA_OUT.set(kOut[c], i, rs.Fields(c).toString());
}

void LEGGI_COLLEGAMENTI_PID(const QString& identificativoTX) {
    if (!linkDelPunto("identificativoTX", identificativoTX)) return;
    platform::Recordset& rs = *RS_CORRENTE;
    // Entries are reset before reading. The count goes into (0, 0) only after the loop, once the
    // kept links are known.
    USCITE_PID.dimensiona(0, kCampiLink);
    int presi = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const double uscita = conversions::VALORE_NUMERICO(campo(rs, "OUT_RX"));
        if (uscita >= 35 && uscita <= 42) continue;  // a link to another calculation point
        // Skipped links take no entry, so the kept ones stay contiguous: OUT_RX 3, 36 and 5 give
        // entries 1 and 2 and a count of 2.
        const int i = ++presi;
        // The receiving point's own row has campo = output number + 8.
        store::LEGGI_NICK(campo(rs, "identificativoRX"), numeroTesto(uscita + 8));
        USCITE_PID.set(i, 1, store::ID_LETTO);
        USCITE_PID.set(i, 2, store::TESTO_LETTO);
        campiComuni(USCITE_PID, i, rs);
        USCITE_PID.set(i, 20, store::RIS_LETTO);
    }
    USCITE_PID.set(0, 0, QString::number(presi));
}

void LEGGI_COLLEGAMENTI_PID2(const QString& identificativoRX) { leggiAttivatori(ATTIVATORI_ESTATE, identificativoRX, true); }

void LEGGI_COLLEGAMENTI_PID3(const QString& identificativoRX) { leggiAttivatori(ATTIVATORI_INVERNO, identificativoRX, false); }

} // namespace links
