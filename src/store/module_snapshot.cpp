/*
 * Copies the module edit buffer's globals into a ModuloInModifica and writes them back. It also
 * gives access by nick column name to the copied per-point lists. attuale and ripristina touch the
 * same fields. The per-point lists are stored by their position in COLONNE_PUNTI, so a snapshot
 * matches the buffer only while that list keeps its order.
 */
#include "store/module_snapshot.h"

#include "store/module_buffer.h"

namespace store {

namespace {

// Linear search with an exact, case-sensitive comparison of names. It returns -1 when the column
// has no per-point list, and punto and impostaPunto then read empty or do nothing.
int indiceColonna(const char* colonna) {
    const auto& colonne = COLONNE_PUNTI();
    for (size_t c = 0; c < colonne.size(); ++c)
        if (qstrcmp(colonne[c].colonna, colonna) == 0) return static_cast<int>(c);
    return -1;
}

} // namespace

ModuloInModifica ModuloInModifica::attuale() {
    ModuloInModifica m;
    m.MODULO_CORRENTE = store::MODULO_CORRENTE;
    m.TIPO_MODULO = store::TIPO_MODULO;
    m.ID_MODULO = store::ID_MODULO;
    m.ESITO_MODULO = store::ESITO_MODULO;
    m.GENERAZIONE_MODULO = store::GENERAZIONE_MODULO;
    m.LOGICHE_PRESENTI = store::LOGICHE_PRESENTI;
    m.NOME_MODULO = store::NOME_MODULO;
    m.MODO1_MODULO = store::MODO1_MODULO;
    m.MODO2_MODULO = store::MODO2_MODULO;
    m.SIC_MODULO = store::SIC_MODULO;
    m.MODO4_MODULO = store::MODO4_MODULO;
    m.MODO5_MODULO = store::MODO5_MODULO;
    m.NUMERO_PUNTI = store::NUMERO_PUNTI;
    m.SET_MODULO = store::SET_MODULO;
    m.SET_DEFAULT = store::SET_DEFAULT;
    m.GRUPPI_LOGICA = store::GRUPPI_LOGICA;
    m.AZIONE_LOGICA = store::AZIONE_LOGICA;
    m.NOME_LOGICA = store::NOME_LOGICA;
    const auto& colonne = store::COLONNE_PUNTI();
    // punti has 20 slots, so COLONNE_PUNTI may hold at most 20 entries. Each list is assigned
    // whole, size included, so lists grown for a long module keep every row.
    for (size_t c = 0; c < colonne.size(); ++c) m.punti[c] = *colonne[c].lista;
    return m;
}

void ModuloInModifica::ripristina() const {
    store::MODULO_CORRENTE = MODULO_CORRENTE;
    store::TIPO_MODULO = TIPO_MODULO;
    store::ID_MODULO = ID_MODULO;
    store::ESITO_MODULO = ESITO_MODULO;
    store::GENERAZIONE_MODULO = GENERAZIONE_MODULO;
    store::LOGICHE_PRESENTI = LOGICHE_PRESENTI;
    store::NOME_MODULO = NOME_MODULO;
    store::MODO1_MODULO = MODO1_MODULO;
    store::MODO2_MODULO = MODO2_MODULO;
    store::SIC_MODULO = SIC_MODULO;
    store::MODO4_MODULO = MODO4_MODULO;
    store::MODO5_MODULO = MODO5_MODULO;
    store::NUMERO_PUNTI = NUMERO_PUNTI;
    store::SET_MODULO = SET_MODULO;
    store::SET_DEFAULT = SET_DEFAULT;
    store::GRUPPI_LOGICA = GRUPPI_LOGICA;
    store::AZIONE_LOGICA = AZIONE_LOGICA;
    store::NOME_LOGICA = NOME_LOGICA;
    const auto& colonne = store::COLONNE_PUNTI();
    // Each saved list is assigned back whole, so the buffer's lists take the snapshot's sizes
    // again, even when another module resized them in between.
    for (size_t c = 0; c < colonne.size(); ++c) *colonne[c].lista = punti[c];
}

QString ModuloInModifica::punto(const char* colonna, int j) const {
    const int c = indiceColonna(colonna);
    // An unknown column, a negative index, or an index at or past the list's size all read as an
    // empty string.
    if (c < 0 || j < 0) return {};
    const auto& lista = punti[static_cast<size_t>(c)];
    return static_cast<size_t>(j) < lista.size() ? lista[static_cast<size_t>(j)] : QString();
}

void ModuloInModifica::impostaPunto(const char* colonna, int j, const QString& valore) {
    const int c = indiceColonna(colonna);
    if (c < 0 || j < 0) return;
    auto& lista = punti[static_cast<size_t>(c)];
    // Grows the list rather than refusing. Writing point 300 into a list of 256 entries adds empty
    // entries 256..299 and sets entry 300.
    if (static_cast<size_t>(j) >= lista.size()) lista.resize(static_cast<size_t>(j) + 1);
    lista[static_cast<size_t>(j)] = valore;
}

} // namespace store
