#pragma once
// Helpers the link store's files share; not for other subsystems.

#include "platform/database.h"
#include "store/module_names.h"

#include <QSet>
#include <QStringList>
#include <QString>

namespace links::detail {

// WHERE clause (three placeholders) and values for "the receiving module's code is `code`".
QString byReceivingModule();
platform::Bindings receivingModuleValues(const QString& code);
// Number of rows of the link table.
int tableRowCount();
// MARCA_Pg and MARCA_ASS for each module; NUMERO_RECORD keeps its value.
void markReceivers(const QSet<QString>& codes);
// Deletes every row of store::RS_CORRENTE and the partner of each comparator row among them
// (PARTNER_COMPARATORE), then marks each module that received a deleted row, and its remaining
// links, "Pg". Run inside the caller's SCRITTURA_UNICA, so the rows go together.
void deleteAllAndMark();

// WHERE clause and values for "one of the link's ends that the list of store/module_names.h
// gives names module `code` (any letter case)", among the ends `pick` accepts.
struct EndsNaming {
    QString where;
    platform::Bindings values;
    bool none() const { return where.isEmpty(); }
};
template <class Pick>
EndsNaming endsNaming(const QString& code, Pick pick) {
    EndsNaming e;
    QStringList parts;
    for (const store::ColonnaCheNomina& c : store::COLONNE_CHE_NOMINANO_UN_MODULO()) {
        if (!store::DEI_COLLEGAMENTI(c) || !store::SCEGLIE_LE_RIGHE(c.come) || !pick(c)) continue;
        parts << store::NOMINA_IL_MODULO(c.colonna);
        e.values.push_back(code);
    }
    e.where = parts.join(QStringLiteral(" OR "));
    return e;
}

} // namespace links::detail
