/*
 * Brings another project's infrared rows into the open one. `UNISCI_MESSAGGI_IR` reads the
 * source's MESSAGGI_IR through `RIGHE_DA_UNIRE` and copies each column, looked up by name, into
 * `IR_MERGE`, with the row count in row 0. It then calls `INCOLLA_IR`, which inserts rows 1 to
 * that count in one transaction with IDs after the highest already present. `COLONNE_IR` gives the
 * column order used both for reading and for the INSERT.
 */
#include "infrared/ir_merge.h"

#include "conversions/conversions.h"
#include "project/project_merge.h"
#include "store/project_db.h"

#include <algorithm>
#include <cmath>

namespace infrared {

std::vector<RigaIr> IR_MERGE;

const std::array<QString, 34>& COLONNE_IR() {
    static const std::array<QString, 34> colonne = [] {
        std::array<QString, 34> c;
        // The ten named columns followed by SEQ1 to SEQ24 make the 34 entries.
        const char* const prime[] = {"ID", "RIF_DB", "CODICE", "ID_Marc_Mod", "M_e_M", "NAME1", "FILTRO", "PUNTATORE", "COMANDO", "MODO"};
        size_t k = 0;
        for (const char* nome : prime) c[k++] = QString::fromLatin1(nome);
        for (int s = 1; s <= 24; ++s) c[k++] = QStringLiteral("SEQ%1").arg(s);
        return c;
    }();
    return colonne;
}

void INCOLLA_IR() {
    if (IR_MERGE.empty()) return;
    const double dichiarate = conversions::VALORE_NUMERICO(IR_MERGE[0][0].toString());
    // The list is not empty here, so the upper bound is at least 0. A count of 5 with a list of
    // size 4 inserts 3 rows, and a negative count gives 0.
    const int righe = std::clamp(static_cast<int>(dichiarate), 0, static_cast<int>(IR_MERGE.size()) - 1);
    if (righe == 0) return;

    QString sql = QStringLiteral("INSERT INTO MESSAGGI_IR (");
    QString valori;
    // A comma is added before every column but the first, which gives 34 names and 34 "?" marks.
    for (const QString& c : COLONNE_IR()) {
        if (!valori.isEmpty()) {
            sql += QLatin1Char(',');
            valori += QLatin1Char(',');
        }
        sql += c;
        valori += QLatin1Char('?');
    }
    sql += QStringLiteral(") VALUES (") + valori + QLatin1Char(')');

    store::DB_PROGETTO.Transaction([&] {
        // The source's own IDs may already be taken here: the rows are numbered after the highest.
        auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select max(ID) AS m From MESSAGGI_IR"));
        auto id = static_cast<qint64>(std::floor(conversions::VALORE_NUMERICO(rs->Fields(QStringLiteral("m")))));
        for (int i = 1; i <= righe; ++i) {
            const RigaIr& riga = IR_MERGE[static_cast<size_t>(i)];
            platform::Bindings valori;
            valori.reserve(34);
            // Incremented before use, so the first row gets the highest ID plus 1.
            valori.emplace_back(++id);
            // Column 1, the source's own ID, is skipped, and columns 2 to 34 follow the new ID to
            // make 34 values. Columns past 34 are never written.
            for (size_t c = 2; c <= 34; ++c) valori.push_back(riga[c]);
            store::DB_PROGETTO.Execute(sql, valori);
        }
    });
}

project::EsitoLettura UNISCI_MESSAGGI_IR(platform::Database& sorgente) {
    project::EsitoLettura esito;
    const auto rs = project::RIGHE_DA_UNIRE(sorgente, QStringLiteral("MESSAGGI_IR"), esito);
    if (!rs) return esito;
    const int righe = rs->RecordCount();
    // As many rows as the source has: the list grows past any fixed bound.
    IR_MERGE.assign(static_cast<size_t>(righe) + 1, RigaIr{});
    // Stored as a number; `INCOLLA_IR` reads it back through its text.
    IR_MERGE[0][0] = righe;
    const auto& colonne = COLONNE_IR();
    for (size_t c = 0; c < colonne.size(); ++c) {
        // Negative when the source has no column of that name.
        const int f = project::INDICE_COLONNA_DA_UNIRE(*rs, colonne[c]);
        for (int i = 1; i <= righe; ++i) {
            // NULL stays NULL; a column the source lacks reads as empty.
            const auto bytes = f >= 0 ? rs->Raw(i - 1, f) : std::optional<QByteArrayView>(QByteArrayView(""));
            IR_MERGE[static_cast<size_t>(i)][c + 1] = bytes ? QVariant(QString::fromUtf8(bytes->data(), bytes->size())) : QVariant();
        }
    }
    INCOLLA_IR();
    esito.righe = righe;
    return esito;
}

} // namespace infrared
