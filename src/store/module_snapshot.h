#pragma once
// A copy of everything the module edit buffer holds, taken to be written back later: a routine
// that loads another module into the shared buffer gives the buffer back to the editor that may
// hold it.

#include <QString>
#include <array>
#include <vector>

namespace store {

// Everything the module edit buffer holds, to be written back later.
struct ModuloInModifica {
    QString MODULO_CORRENTE, TIPO_MODULO, ID_MODULO, ESITO_MODULO, GENERAZIONE_MODULO, LOGICHE_PRESENTI;
    QString NOME_MODULO, MODO1_MODULO, MODO2_MODULO, SIC_MODULO, MODO4_MODULO, MODO5_MODULO;
    int NUMERO_PUNTI = 0;
    std::array<QString, 11> SET_MODULO;
    std::array<int, 11> SET_DEFAULT{};
    std::array<QString, 5> GRUPPI_LOGICA, AZIONE_LOGICA, NOME_LOGICA;
    std::array<std::vector<QString>, 20> punti;  // the per-point lists in COLONNE_PUNTI order

    static ModuloInModifica attuale();
    void ripristina() const;
    // Point j's entry of the per-point list of nick column `colonna`.
    QString punto(const char* colonna, int j) const;
    void impostaPunto(const char* colonna, int j, const QString& valore);
};

} // namespace store
