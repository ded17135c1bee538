#pragma once
// Helpers the link store's files share; not for other subsystems.

#include "platform/database.h"

#include <QSet>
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

} // namespace links::detail
