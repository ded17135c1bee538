/*
 * Holds the search results and colour-channel lists of the current link, and resets its columns
 * before a link is built anew.
 */
#include "links/link_record.h"

namespace links {

CanaleRgb CANALE_RGB_1;
CanaleRgb CANALE_RGB_2;
CanaleRgb CANALE_RGB_3;

QString ESITO_CERCA_LINK;
QString ESITO_LEGGI_LINK;
int ID_LINK = 0;
QString MODO_LINK_LETTO;
QString PUNTO_IN_USO;
QString NOTA_EVENTO;
QString DESCRIZIONE_LINK;
QString TESTO_PER_SERVICE;

void azzera_per_link() {
    // These three pattern columns reset to zero-filled texts of fixed width (8, 3 and 8
    // characters), not to empty text. Every other field in the list below becomes empty.
    LINK_SOLO_SE = QStringLiteral("00000000");
    LINK_GIORNO = QStringLiteral("000");
    LINK_SETTIMANA = QStringLiteral("00000000");
    for (QString* f : {&LINK_IDENTIFICATIVO_RX, &LINK_OUT_RX, &LINK_OPZIONE, &LINK_MODO, &LINK_ON, &LINK_OFF,
                       &LINK_TEMPO_ON1, &LINK_TEMPO_ON2, &LINK_TEMPO_OFF1, &LINK_TEMPO_OFF2, &LINK_TEMPO_ASP1,
                       &LINK_TEMPO_ASP2, &LINK_TEMPO_ON1_LETTO, &LINK_TEMPO_ON2_LETTO, &LINK_TEMPO_OFF1_LETTO,
                       &LINK_TEMPO_OFF2_LETTO, &LINK_TEMPO_ASP1_LETTO, &LINK_TEMPO_ASP2_LETTO, &LINK_NOTEE,
                       &LINK_MINUTO, &LINK_ORA, &LINK_DATO13, &LINK_STGIU, &LINK_STSU, &LINK_TGIU, &LINK_TSU,
                       &LINK_MODO_COL, &LINK_VACC, &LINK_VSPE, &LINK_VPART, &LINK_SPEC_9, &LINK_SPEC_10,
                       &LINK_PROG1, &LINK_PROG2, &LINK_NOME_VOCALE})
        f->clear();
}

} // namespace links
