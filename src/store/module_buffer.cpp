/*
 * Holds the storage of the shared module buffer: plain strings for the module's identity and
 * settings, fixed arrays for the settings items and logic groups, and twenty per-point string
 * lists. Each list starts with elements 0..kMaxPunti. COLONNE_PUNTI pairs each list with its nick
 * column in table order, so sizing and clearing walk that table instead of naming each list.
 * AZZERA_MODULO_IN_MODIFICA resets everything. SVUOTA_MODULO_NUOVO keeps MODULO_CORRENTE,
 * TIPO_MODULO, ID_MODULO, ESITO_MODULO, LOGICHE_PRESENTI and SET_DEFAULT.
 */
#include "store/module_buffer.h"

namespace store {

QString MODULO_CORRENTE;
QString TIPO_MODULO;
QString ID_MODULO;
QString ESITO_MODULO;
int NUMERO_PUNTI = 0;
QString GENERAZIONE_MODULO;
QString LOGICHE_PRESENTI;

QString NOME_MODULO;
QString MODO1_MODULO;
QString MODO2_MODULO;
QString SIC_MODULO;
QString MODO4_MODULO;
QString MODO5_MODULO;
std::array<QString, 11> SET_MODULO;
std::array<int, 11> SET_DEFAULT{};

std::array<QString, 5> GRUPPI_LOGICA;
std::array<QString, 5> AZIONE_LOGICA;
std::array<QString, 5> NOME_LOGICA;

// Each list starts with 256 elements: index 0 is unused and 1..255 hold points, the same size
// DIMENSIONA_ARRAY_PUNTI(kMaxPunti) restores.
ListaPunti ID_PUNTI(kMaxPunti + 1);
ListaPunti CODICE_PUNTI(kMaxPunti + 1);
ListaPunti CAMPO_PUNTI(kMaxPunti + 1);
ListaPunti NUMERO_FILO_PUNTI(kMaxPunti + 1);
ListaPunti TIPOLOGIA_PUNTI(kMaxPunti + 1);
ListaPunti ING_PUNTI(kMaxPunti + 1);
ListaPunti USC_PUNTI(kMaxPunti + 1);
ListaPunti SPEC_PUNTI(kMaxPunti + 1);
ListaPunti PROJ_PUNTI(kMaxPunti + 1);
ListaPunti RIS_PUNTI(kMaxPunti + 1);
ListaPunti AND_PUNTI(kMaxPunti + 1);
ListaPunti RECIPROCI_PUNTI(kMaxPunti + 1);
ListaPunti S1_PUNTI(kMaxPunti + 1);
ListaPunti S2_PUNTI(kMaxPunti + 1);
ListaPunti S3_PUNTI(kMaxPunti + 1);
ListaPunti S4_PUNTI(kMaxPunti + 1);
ListaPunti S5_PUNTI(kMaxPunti + 1);
ListaPunti S6_PUNTI(kMaxPunti + 1);
ListaPunti NICK_PUNTI(kMaxPunti + 1);
ListaPunti TESTO_PUNTI(kMaxPunti + 1);

const std::array<ColonnaPunti, 20>& COLONNE_PUNTI() {
    // The pointers reach the lists defined above. A new per-point list needs its row here and the
    // count 20 raised, or DIMENSIONA_ARRAY_PUNTI and the resets never size or clear it.
    static const std::array<ColonnaPunti, 20> colonne{{
        {&ID_PUNTI, "ID"},
        {&CODICE_PUNTI, "codice"},
        {&CAMPO_PUNTI, "campo"},
        {&NUMERO_FILO_PUNTI, "numero_filo"},
        {&TIPOLOGIA_PUNTI, "tipologia"},
        {&ING_PUNTI, "Ing"},
        {&USC_PUNTI, "Usc"},
        {&SPEC_PUNTI, "Spec"},
        {&PROJ_PUNTI, "Proj"},
        {&RIS_PUNTI, "Ris"},
        {&AND_PUNTI, "_and"},
        {&RECIPROCI_PUNTI, "reciproci"},
        {&S1_PUNTI, "S1"},
        {&S2_PUNTI, "S2"},
        {&S3_PUNTI, "S3"},
        {&S4_PUNTI, "S4"},
        {&S5_PUNTI, "S5"},
        {&S6_PUNTI, "S6"},
        {&NICK_PUNTI, "nick"},
        {&TESTO_PUNTI, "testo"},
    }};
    return colonne;
}

void DIMENSIONA_ARRAY_PUNTI(int n) {
    // A negative n leaves only element 0; n = 12 gives 13 elements, points 1..12. assign drops the
    // old contents, so every element comes back empty.
    const auto size = static_cast<size_t>(n < 0 ? 1 : n + 1);
    for (const ColonnaPunti& c : COLONNE_PUNTI()) c.lista->assign(size, QString());
}

void AZZERA_MODULO_IN_MODIFICA() {
    // One loop clears the twelve identity and settings strings through their addresses.
    for (QString* s : {&MODULO_CORRENTE, &TIPO_MODULO, &ID_MODULO, &ESITO_MODULO, &GENERAZIONE_MODULO, &LOGICHE_PRESENTI,
                       &NOME_MODULO, &MODO1_MODULO, &MODO2_MODULO, &SIC_MODULO, &MODO4_MODULO, &MODO5_MODULO})
        s->clear();
    NUMERO_PUNTI = 0;
    SET_MODULO.fill(QString());
    SET_DEFAULT.fill(0);
    GRUPPI_LOGICA.fill(QString());
    AZIONE_LOGICA.fill(QString());
    NOME_LOGICA.fill(QString());
    // Restores the full 256 elements rather than the last module's point count.
    DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
}

void SVUOTA_MODULO_NUOVO() {
    for (QString* s : {&GENERAZIONE_MODULO, &NOME_MODULO, &MODO1_MODULO, &MODO2_MODULO, &SIC_MODULO, &MODO4_MODULO, &MODO5_MODULO})
        s->clear();
    SET_MODULO.fill(QString());
    GRUPPI_LOGICA.fill(QString());
    AZIONE_LOGICA.fill(QString());
    NOME_LOGICA.fill(QString());
    NUMERO_PUNTI = 0;
    DIMENSIONA_ARRAY_PUNTI(kMaxPunti);
}

} // namespace store
