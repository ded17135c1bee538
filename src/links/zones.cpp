/*
 * Keeps the project's zones (a name and a number of at least three digits) in table `zone`.
 * Salva_zona and Modifica_zona pass the typed number through NUMERO_ZONA and store nothing when it
 * is refused. ZONE_ARRAY is filled only by CARICA_ARRAY_ZONE, so writes to the table leave it as
 * it was.
 */
#include "links/zones.h"

#include "conversions/conversions.h"
#include "links/link_store.h"
#include "store/project_db.h"

namespace links {

using store::DB_PROGETTO;
using store::RS_CORRENTE;

ListaTesti ZONE_ARRAY;

// Refuses any non-digit character. Examples: "0042" gives "042", "7" gives "007", "12345" stays as
// it is, and "000" or empty text gives "000".
std::optional<QString> NUMERO_ZONA(const QString& Text2) {
    for (QChar c : Text2)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // The number the digits make, written without leading zeros, then padded: done on the text,
    // so that no count of digits overflows.
    qsizetype zeri = 0;
    while (zeri < Text2.size() - 1 && Text2.at(zeri) == QLatin1Char('0')) ++zeri;
    QString numero = Text2.mid(zeri);
    if (numero.isEmpty()) numero = QStringLiteral("0");
    while (numero.size() < 3) numero.prepend(QLatin1Char('0'));
    return numero;
}

bool Salva_zona(const QString& Text1, const QString& Text2) {
    const std::optional<QString> numero = NUMERO_ZONA(Text2);
    if (!numero) return false;
    SCRITTURA_UNICA([&] {
        auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(ID) AS m From zone"));
        // One past the highest ID now in the table. After Elimina_zona removes the highest row,
        // its ID can be given again.
        const auto id = static_cast<qint64>(conversions::VALORE_NUMERICO(rs->Fields(QStringLiteral("m")))) + 1;
        DB_PROGETTO.Execute(QStringLiteral("INSERT INTO zone (ID, nome, num, ris2, ris3) VALUES (?, ?, ?, '', '')"),
                            {id, detail::senzaSpazi(Text1), *numero});
    });
    return true;
}

bool Modifica_zona(int id, const QString& Text1, const QString& Text2) {
    const std::optional<QString> numero = NUMERO_ZONA(Text2);
    if (!numero) return false;
    DB_PROGETTO.Execute(QStringLiteral("UPDATE zone SET nome = ?, num = ? WHERE ID = ?"), {detail::senzaSpazi(Text1), *numero, id});
    return true;
}

// "SI" marks the zone with "*" in ris3; any other flag clears the mark.
void Segna_zona(int id, const QString& flag) {
    DB_PROGETTO.Execute(QStringLiteral("UPDATE zone SET ris3 = ? WHERE ID = ?"),
                        {flag == QLatin1String("SI") ? QStringLiteral("*") : QString(), id});
}

void CARICA_ARRAY_ZONE() {
    // Without a project (a window shown on its own) there are no zones.
    if (!DB_PROGETTO.isOpen()) {
        ZONE_ARRAY.dimensiona(0);
        ZONE_ARRAY.set(0, 0, QStringLiteral("0"));
        return;
    }
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From zone Order by _rowid_"));
    platform::Recordset& rs = *RS_CORRENTE;
    const int n = rs.RecordCount();
    // Columns 0 to 8; columns 5 to 7 stay empty. Entry (0,0) holds the count, including for an
    // empty table.
    ZONE_ARRAY.dimensiona(n, n > 0 ? 8 : 0);
    ZONE_ARRAY.set(0, 0, QString::number(n));
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        const char* colonne[] = {"ID", "nome", "num", "ris2", "ris3"};
        for (int c = 0; c < 5; ++c) ZONE_ARRAY.set(i, c, rs.Fields(QString::fromLatin1(colonne[c])));
        // Column 8 is the label "num nome", for example "007 Kitchen".
        ZONE_ARRAY.set(i, 8, ZONE_ARRAY(i, 2) + QLatin1Char(' ') + ZONE_ARRAY(i, 1));
    }
}

std::optional<QString> ETICHETTA_ZONA(const QString& id) {
    auto rs = DB_PROGETTO.OpenRecordset(QStringLiteral("Select nome, num From zone WHERE ID = ?"), {id});
    if (rs->Eof()) return std::nullopt;
    // Name first, then number: the opposite order to column 8 of ZONE_ARRAY.
    return rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString();
}

void Elimina_zona(int numero) {
    RS_CORRENTE = DB_PROGETTO.OpenRecordset(QStringLiteral("Select * From zone Order by _rowid_"));
    for (platform::Recordset& rs = *RS_CORRENTE; !rs.Eof(); rs.MoveNext()) {
        // Matches the zone number, compared as a value, not the ID. Only the first match in table
        // order is deleted.
        if (conversions::VALORE_NUMERICO(rs.Fields(QStringLiteral("num"))) != numero) continue;
        rs.Delete();
        rs.Update();
        return;
    }
}

} // namespace links
