#pragma once
// What the module editors leave for the link store when a module is replaced.

#include <QString>

namespace moduleeditor {

// Code (number and type) of the physical module that replaces store::MODULO_CORRENTE.
extern QString NUOVO_NUMERO_MODULO;

} // namespace moduleeditor
