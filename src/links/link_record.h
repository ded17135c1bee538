#pragma once
// The current link: one text per column of table `associazioni`, the copies the reader fills,
// the three colour-channel lists of an RGB output and the results of the link store's searches.
// Every editor, wizard and the programming run build a link here before they ask the store to
// add it; the store's reader fills it from a row.

#include "buslink/link_fields.h"

#include <QString>
#include <array>

namespace links {

// The fields of the current link (buslink/link_fields.h), by their names in this namespace.
using buslink::LINK_IDENTIFICATIVO_RX;
using buslink::LINK_OUT_RX;
using buslink::LINK_IDENTIFICATIVO_TX;
using buslink::LINK_IN_TX;
using buslink::LINK_OPZIONE;
using buslink::LINK_MODO;
using buslink::LINK_ON;
using buslink::LINK_OFF;
using buslink::LINK_TEMPO_ON1;
using buslink::LINK_TEMPO_ON2;
using buslink::LINK_TEMPO_OFF1;
using buslink::LINK_TEMPO_OFF2;
using buslink::LINK_TEMPO_ASP1;
using buslink::LINK_TEMPO_ASP2;
using buslink::LINK_NOTEE;
using buslink::LINK_SOLO_SE;
using buslink::LINK_MINUTO;
using buslink::LINK_ORA;
using buslink::LINK_GIORNO;
using buslink::LINK_SETTIMANA;
using buslink::LINK_DATO13;
using buslink::LINK_STGIU;
using buslink::LINK_STSU;
using buslink::LINK_TGIU;
using buslink::LINK_TSU;
using buslink::LINK_MODO_COL;
using buslink::LINK_VACC;
using buslink::LINK_VSPE;
using buslink::LINK_VPART;
using buslink::LINK_PROG1;
using buslink::LINK_PROG2;
using buslink::LINK_NOME_VOCALE;
using buslink::LINK_NUM_WIZARD;
using buslink::LINK_SELEZIONE;
using buslink::LINK_SPEC_9;
using buslink::LINK_SPEC_10;
using buslink::LINK_ON_LETTO;
using buslink::LINK_OFF_LETTO;
using buslink::LINK_NOTEE_LETTO;
using buslink::LINK_TEMPO_ON1_LETTO;
using buslink::LINK_TEMPO_ON2_LETTO;
using buslink::LINK_TEMPO_OFF1_LETTO;
using buslink::LINK_TEMPO_OFF2_LETTO;
using buslink::LINK_TEMPO_ASP1_LETTO;
using buslink::LINK_TEMPO_ASP2_LETTO;

// The values of the three colour channels of an RGB output, slots 0 to 10:
// 0 vpart, 1 tsu, 2 stsu, 3 vacc, 4 tgiu, 5 stgiu, 6 vspe, 7 empty, 8 modo_, 9 modo_col.
using CanaleRgb = std::array<QString, 11>;
extern CanaleRgb CANALE_RGB_1;
extern CanaleRgb CANALE_RGB_2;
extern CanaleRgb CANALE_RGB_3;

// Results of the link store.
extern QString ESITO_CERCA_LINK;   // "NUOVO", "ESISTE_GIA" or "IMPOSTA"
extern QString ESITO_LEGGI_LINK;   // "NUOVO" or "ESISTE_GIA"
extern int ID_LINK;                // ID of the link found, 0 when none
extern QString MODO_LINK_LETTO;    // modo_ of the link read by DATI_DEL_LINK
extern QString PUNTO_IN_USO;       // "SI" when the point tested is used by a link
extern QString NOTA_EVENTO;        // the "no longer available" note of TESTA_EVENTO, or empty
extern QString DESCRIZIONE_LINK;   // the text of CERCA_LINK_PER_ID
extern QString TESTO_PER_SERVICE;  // the event kind of INFO_PER_SERVICE

// Resets the record before a link is built from scratch. Keeps the commanding point, the
// wizard number, the selection, the read-back values and the colour-channel lists.
void azzera_per_link();

} // namespace links
