#include "links/analog_sources.h"

#include "conversions/conversions.h"
#include "links/catalogue_helpers.h"
#include "links/editor_context.h"
#include "links/point_catalogues.h"
#include "platform/database.h"
#include "store/project_db.h"
#include "store/texts.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace links {

Lista SORGENTI_COMPARATORE;
Lista MISURATORI_PID;
Lista IMPOSTATORI_PID;

namespace {

using store::DB_PROGETTO;
// "+ID" and "+n_ins": the rows kept are sorted, rather than walking an index over every row. A
// kind compared exactly is also compared in any letter case, so that the kinds' index finds it.

// Input points of live modules, by name. Columns: 0 ID, 1 nick, 2 Ing, 3 codice, 4 campo,
// 5 tipologia.
std::unique_ptr<platform::Recordset> ingressi() {
    return DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, nick, Ing, codice, campo, tipologia From nick WHERE substr(codice,5,2) NOT LIKE 'FF' AND tipologia LIKE 'INPUT' "
        "ORDER BY nick, ID"));
}

// Every point that is not an input and sends an analog event (S4 not empty), by the insertion
// number of its module. Columns: 0 ID, 1 nick, 2 codice, 3 campo, 4 tipologia.
std::unique_ptr<platform::Recordset> eventiAnalogici() {
    return DB_PROGETTO.OpenRecordset(QStringLiteral(
        "Select ID, nick, codice, campo, tipologia From nick WHERE tipologia NOT LIKE 'INPUT' AND S4 <> '' ORDER BY +n_ins, +ID"));
}

void aggiungi(Lista& lista, const QString& testo, const QString& id) {
    lista.push_back({testo, DATO_RIGA(id), false});
}

// The point row of the recordset's current row, as read: ID in column 0, name in column 1, then
// module, point and kind from column `codice` on.
store::VocePunto rigaLetta(platform::Recordset& rs, int codice) {
    return {rs.Fields(0).toString().toLongLong(), rs.Fields(codice).toString(), rs.Fields(codice + 1).toString(),
            rs.Fields(1).toString(), rs.Fields(codice + 2).toString()};
}

void aggiungiAlPid(const QString& testo, const QString& id) {
    aggiungi(MISURATORI_PID, testo, id);
    aggiungi(IMPOSTATORI_PID, testo, id);
}

// Whether two row IDs name the same row: as numbers when both are, else as texts.
bool stessaRiga(const QString& a, const QString& b) {
    const auto na = detail::numeroIntero(a), nb = detail::numeroIntero(b);
    if (na && nb) return *na == *nb;
    return !a.isEmpty() && a == b;
}

// The receiving points (identificativoRX) of the links whose ON or OFF value, read as a number,
// is a level between 10 and 250: the relay outputs that regulate.
QSet<QString> usciteRegolate() {
    QSet<QString> rx;
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select identificativoRX, modo_col, vacc From associazioni"));
    const auto livello = [](const QString& v) {
        // The values as links store them, plain digits, are read here without a number text;
        // any other text as every numeric reading of the program reads it.
        if (!v.isEmpty() && v.size() <= 9 &&
            std::all_of(v.begin(), v.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
            const int n = v.toInt();
            return n > 9 && n < 251;
        }
        const double n = conversions::VALORE_NUMERICO(v);
        return n > 9 && n < 251;
    };
    for (; !rs->Eof(); rs->MoveNext())
        if (livello(rs->Fields(1)) || livello(rs->Fields(2))) rx.insert(rs->Fields(0));
    return rx;
}

} // namespace

void ELENCO_ANALOGICI() {
    SORGENTI_COMPARATORE.clear();
    const QString scelto = ID_TRASMITTENTE;
    for (auto rs = ingressi(); !rs->Eof(); rs->MoveNext()) {
        const QString nome = rs->Fields(1), id = rs->Fields(0), ing = rs->Fields(2);
        if (nome.isEmpty() || stessaRiga(id, scelto)) continue;
        QString prefisso;
        if (ing == QLatin1String("A")) prefisso = store::TESTOL[77];
        else if (ing == QLatin1String("B")) prefisso = store::TESTOL[79];
        else if (ing == QLatin1String("J") || ing == QLatin1String("W") || ing == QLatin1String("X")) prefisso = QStringLiteral("Sensore t° ");
        else continue;
        SORGENTI_COMPARATORE.push_back({prefisso + nome, DATO_RIGA(id), false, rigaLetta(*rs, 3)});
    }
    // Analog events: unnamed points and the chosen command point too.
    for (auto rs = eventiAnalogici(); !rs->Eof(); rs->MoveNext())
        SORGENTI_COMPARATORE.push_back(
            {QStringLiteral("Evento  analogico  ") + rs->Fields(1), DATO_RIGA(rs->Fields(0)), false, rigaLetta(*rs, 2)});
}

void ELENCO_ANALOGICI_PER_PID() {
    MISURATORI_PID.clear();
    IMPOSTATORI_PID.clear();
    static const QSet<QString> lettere{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("J"),
                                       QStringLiteral("W"), QStringLiteral("X"), QStringLiteral("S"), QStringLiteral("L"),
                                       QStringLiteral("b"), QStringLiteral("U")};
    for (auto rs = ingressi(); !rs->Eof(); rs->MoveNext()) {
        const QString nome = rs->Fields(1);
        if (!nome.isEmpty() && lettere.contains(rs->Fields(2))) aggiungiAlPid(nome, rs->Fields(0));
    }
    for (auto rs = eventiAnalogici(); !rs->Eof(); rs->MoveNext()) aggiungiAlPid(rs->Fields(1), rs->Fields(0));

    // Relay outputs that some link drives to a level.
    const QSet<QString> regolate = usciteRegolate();
    for (auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral(
             "Select ID, codice, campo, nick From nick WHERE tipologia COLLATE NOCASE IN ('RELE', 'RELEF') AND "
             "tipologia IN ('RELE', 'RELEF') AND nick <> '' ORDER BY +ID"));
         !rs->Eof(); rs->MoveNext()) {
        const double punto = conversions::VALORE_NUMERICO(rs->Fields(2));
        if (punto < 9 || punto > 16) continue;
        if (regolate.contains(rs->Fields(1).toString() + QLatin1Char('/') + QString::number(punto - 8)))
            aggiungiAlPid(rs->Fields(3), rs->Fields(0));
    }

    // Calculation functions: kinds beginning with "CALCOLO", letter case as written.
    for (auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral(
             "Select ID, nick From nick WHERE substr(codice,5,2) NOT LIKE 'FF' AND tipologia LIKE 'CALCOLO%' AND substr(tipologia,1,7) = 'CALCOLO' "
             "AND nick <> '' ORDER BY nick, ID"));
         !rs->Eof(); rs->MoveNext())
        aggiungiAlPid(rs->Fields(1), rs->Fields(0));

    // Gateway channels: setting points only, each known by its own channel number. Channels
    // above 200 hold a fixed value.
    const QSet<QString> inUso = detail::canaliInUso();
    for (auto rs = DB_PROGETTO.OpenRecordset(
             QStringLiteral("Select ID, numero_filo, nick, Spec From nick WHERE tipologia LIKE 'VGW' ORDER BY +ID"));
         !rs->Eof(); rs->MoveNext()) {
        const auto canale = detail::numeroIntero(rs->Fields(1));
        if (!canale) continue;  // no link can name a channel without a number
        const QString suffisso =
            inUso.contains(QStringLiteral("FFFEFF/") + QString::number(*canale)) ? QStringLiteral("     IN USO") : QString();
        const QString nome = rs->Fields(2);
        aggiungi(IMPOSTATORI_PID,
                 *canale <= 200 ? nome + suffisso : nome + QStringLiteral(" ! Valore fisso ") + rs->Fields(3) + suffisso,
                 rs->Fields(0));
    }
}

} // namespace links
