/*
 * Reads rows of the nick table into RigaVoce records and checks whether a row read earlier is
 * still stored the same. VociLette::leggi loads a set of IDs in batches into a map keyed by ID.
 * riga looks an ID up there, and ancoraComeLetta reads the row again and returns the earlier copy
 * only when stessa finds it unchanged.
 */
#include "climate/pid_voci.h"

#include "conversions/conversions.h"
#include "platform/database.h"
#include "store/project_db.h"

#include <QStringList>

#include <algorithm>

namespace climate {

namespace {

// Both queries select these same columns, which rigaCorrente then reads by name.
const QString kColonne = QStringLiteral("ID, codice, numero_filo, campo, nick, tipologia, Ing, Ris");

RigaVoce rigaCorrente(const platform::Recordset& rs) {
    RigaVoce r;
    r.id = rs.Fields(QStringLiteral("ID")).toInt();
    r.codice = rs.Fields(QStringLiteral("codice"));
    r.numeroFilo = rs.Fields(QStringLiteral("numero_filo"));
    r.campo = rs.Fields(QStringLiteral("campo"));
    r.nome = rs.Fields(QStringLiteral("nick"));
    r.tipologia = rs.Fields(QStringLiteral("tipologia"));
    r.ing = rs.Fields(QStringLiteral("Ing"));
    r.ris = rs.Fields(QStringLiteral("Ris"));
    return r;
}

// A point's number as the module editor stores it ("01" and "1" are one point).
bool stessoNumero(const QString& a, const QString& b) {
    return a == b || conversions::VALORE_NUMERICO(a) == conversions::VALORE_NUMERICO(b);
}

// Rows read per statement: one bound value each, well below the statement's limit.
constexpr std::size_t kPerLettura = 400;

} // namespace

bool RigaVoce::stessa(const RigaVoce& altra) const {
    // The module code compares in any letter case and the point and field numbers by value; the
    // ID, name, kind, Ing and Ris must match exactly.
    return id == altra.id && codice.compare(altra.codice, Qt::CaseInsensitive) == 0 &&
           stessoNumero(numeroFilo, altra.numeroFilo) && stessoNumero(campo, altra.campo) && nome == altra.nome &&
           tipologia == altra.tipologia && ing == altra.ing && ris == altra.ris;
}

std::optional<RigaVoce> LEGGI_RIGA_VOCE(int id) {
    auto rs = store::DB_PROGETTO.OpenRecordset(QStringLiteral("Select %1 From nick WHERE ID = ?").arg(kColonne),
                                               {static_cast<qint64>(id)});
    // An ID with no stored row gives nullopt.
    if (rs->Eof()) return std::nullopt;
    return rigaCorrente(*rs);
}

void VociLette::leggi(const std::vector<int>& ids) {
    // Earlier reads are dropped, so the map holds only this call's rows, and IDs not found are
    // simply absent. For example, 900 IDs take three statements of 400, 400 and 100 values.
    righe_.clear();
    for (std::size_t da = 0; da < ids.size(); da += kPerLettura) {
        const std::size_t a = std::min(ids.size(), da + kPerLettura);
        platform::Bindings valori;
        QStringList segni;
        for (std::size_t i = da; i < a; ++i) {
            valori.emplace_back(static_cast<qint64>(ids[i]));
            segni << QStringLiteral("?");
        }
        for (auto rs = store::DB_PROGETTO.OpenRecordset(
                 QStringLiteral("Select %1 From nick WHERE ID IN (%2)").arg(kColonne, segni.join(QLatin1Char(','))), valori);
             !rs->Eof(); rs->MoveNext()) {
            const RigaVoce r = rigaCorrente(*rs);
            // A repeated ID in the input overwrites the same entry.
            righe_[r.id] = r;
        }
    }
}

const RigaVoce* VociLette::riga(int id) const {
    const auto it = righe_.find(id);
    return it == righe_.end() ? nullptr : &it->second;
}

std::optional<RigaVoce> VociLette::ancoraComeLetta(int id) const {
    const RigaVoce* letta = riga(id);
    if (!letta) return std::nullopt;
    const std::optional<RigaVoce> ora = LEGGI_RIGA_VOCE(id);
    // An ID never read, a row deleted since, or one with any column changed all give nullopt.
    if (!ora || !ora->stessa(*letta)) return std::nullopt;
    return *letta;
}

} // namespace climate
