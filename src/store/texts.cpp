/*
 * Fills the shared text table one language at a time: ITALIANO writes eleven entries and FRANCESE
 * two, so what the table holds depends on which fills ran and in what order.
 */
#include "store/texts.h"

namespace store {

std::array<QString, kTestolSize> TESTOL;
QString LINGUA;

// The start window's own entries; the whole table comes with the text fills.
void ITALIANO() {
    LINGUA = QStringLiteral("ITA");
    TESTOL[5] = QStringLiteral("Nome nuovo progetto");
    TESTOL[29] = QStringLiteral("Esci");
    TESTOL[45] = QStringLiteral("Inserire un nome progetto valido");
    TESTOL[46] = QStringLiteral("     Creazione progetto");
    TESTOL[344] = QStringLiteral(" Questo progetto esiste gia");
    TESTOL[535] = QStringLiteral("Non è possibile aprire più di una copia del programma");
    TESTOL[35] = QStringLiteral("ON_LINE  su comm   ");
    TESTOL[36] = QStringLiteral("OFF_LINE ");
    TESTOL[442] = QStringLiteral("ELENCO PORTE SERIALI");
    TESTOL[444] = QStringLiteral(" Avvia connessione automatica ");
    TESTOL[446] = QStringLiteral("GESTIONE CONNESSIONE PROGRAMMATORE");
}

// Rewrites entries 5 and 29 only: after ITALIANO then FRANCESE, entry 45 still holds the Italian
// text.
void FRANCESE() {
    LINGUA = QStringLiteral("FRA");
    TESTOL[5] = QStringLiteral("Nom du nouveau projet");
    TESTOL[29] = QStringLiteral("Quitter");
}

} // namespace store
