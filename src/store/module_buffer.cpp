#include "store/module_buffer.h"

namespace store {

std::array<QString, 5> GRUPPI_LOGICA;
std::array<QString, 5> AZIONE_LOGICA;
std::array<QString, 5> NOME_LOGICA;

QString TIPO_MODULO;
QString GENERAZIONE_MODULO;

QString MODULO_CORRENTE;

} // namespace store
