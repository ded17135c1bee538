/*
 * Defines the project database and the two recordsets the routines share.
 */
#include "store/project_db.h"

namespace store {

platform::Database DB_PROGETTO;
std::unique_ptr<platform::Recordset> RS_CORRENTE;
std::unique_ptr<platform::Recordset> RS_AUSILIARIO;

} // namespace store
