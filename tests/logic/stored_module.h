#pragma once
// A module of the project as the module editor stores it: its type's default points and a name.

#include "project/module_save.h"
#include "shell/point_tables.h"
#include "store/module_buffer.h"

#include <QString>
#include <gtest/gtest.h>

namespace logictest {

inline void moduloSalvato(const QString& code, const QString& nome) {
    store::SVUOTA_MODULO_NUOVO();
    store::MODULO_CORRENTE = code;
    store::TIPO_MODULO = code.mid(4, 2);
    store::ESITO_MODULO = QStringLiteral("NUOVO_MODULO");
    ASSERT_TRUE(shell::TIPI_PUNTI_DEFAULT(store::TIPO_MODULO));
    store::NOME_MODULO = nome;
    ASSERT_TRUE(project::AGGIUNGI_MODIFICA_MODULO(code));
}

} // namespace logictest
