#pragma once
// The open project's database and the recordsets the data routines share.

#include "platform/database.h"
#include <memory>

namespace store {

// The open project; not open while no project is.
extern platform::Database DB_PROGETTO;
// The recordset the data routines share: each opens its query into it, replacing the last.
extern std::unique_ptr<platform::Recordset> RS_CORRENTE;
// The second one, for the point-name readers that run inside a walk over RS_CORRENTE.
extern std::unique_ptr<platform::Recordset> RS_AUSILIARIO;

} // namespace store
