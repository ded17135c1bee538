#pragma once
// The module being edited.

#include <QString>
#include <array>

namespace store {

// The four logic groups of the module (elements 1 to 4; 0 unused).
extern std::array<QString, 5> GRUPPI_LOGICA;
extern std::array<QString, 5> AZIONE_LOGICA;
extern std::array<QString, 5> NOME_LOGICA;

// The two hexadecimal characters of the type of the module being worked on.
extern QString TIPO_MODULO;
// "NUO" while the module being edited belongs to the newer module generation.
extern QString GENERAZIONE_MODULO;

// Code of the module being worked on (6 characters).
extern QString MODULO_CORRENTE;

} // namespace store
