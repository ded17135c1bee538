#pragma once
// The current link: one text per column of table `associazioni`, the copies the reader fills,
// the three colour-channel lists of an RGB output and the results of the link store's searches.
// Every editor, wizard and the programming run build a link here before they ask the store to
// add it; the store's reader fills it from a row.

#include <QString>
#include <array>

namespace links {

// One field per column of `associazioni`.
extern QString LINK_IDENTIFICATIVO_RX;  // receiving point: module code + "/" + output number
extern QString LINK_OUT_RX;             // output number, decimal
extern QString LINK_IDENTIFICATIVO_TX;  // commanding point: module code + "/" + event number
extern QString LINK_IN_TX;              // event number, decimal
extern QString LINK_OPZIONE;            // kind code of the commanding point
extern QString LINK_MODO;               // 8 flags "0"/"1", the mode character, maybe a dimmer way letter
extern QString LINK_ON;                 // value on activation
extern QString LINK_OFF;                // value on deactivation
extern QString LINK_TEMPO_ON1;          // T.ON, high byte
extern QString LINK_TEMPO_ON2;          // T.ON, low byte
extern QString LINK_TEMPO_OFF1;         // switch-on delay, high byte
extern QString LINK_TEMPO_OFF2;         // switch-on delay, low byte
extern QString LINK_TEMPO_ASP1;         // switch-off delay, high byte
extern QString LINK_TEMPO_ASP2;         // switch-off delay, low byte
extern QString LINK_NOTEE;              // nick row ID of the commanding point (written)
extern QString LINK_SOLO_SE;            // conditions, one character "0"/"1"/"2" per condition
extern QString LINK_MINUTO;
extern QString LINK_ORA;
extern QString LINK_GIORNO;             // three-digit command code
extern QString LINK_SETTIMANA;          // eight day flags
extern QString LINK_DATO13;             // message or channel selection
extern QString LINK_STGIU;
extern QString LINK_STSU;
extern QString LINK_TGIU;
extern QString LINK_TSU;
extern QString LINK_MODO_COL;
extern QString LINK_VACC;
extern QString LINK_VSPE;
extern QString LINK_VPART;
extern QString LINK_PROG1;              // first programming string
extern QString LINK_PROG2;              // second programming string (often empty)
extern QString LINK_NOME_VOCALE;
extern QString LINK_NUM_WIZARD;
extern QString LINK_SELEZIONE;
extern QString LINK_SPEC_9;
extern QString LINK_SPEC_10;

// Copies as read back from a row (and set by the writers before the strings are built: the
// extended second string takes its time bytes from these copies).
extern QString LINK_ON_LETTO;
extern QString LINK_OFF_LETTO;
extern QString LINK_NOTEE_LETTO;
extern QString LINK_TEMPO_ON1_LETTO;
extern QString LINK_TEMPO_ON2_LETTO;
extern QString LINK_TEMPO_OFF1_LETTO;
extern QString LINK_TEMPO_OFF2_LETTO;
extern QString LINK_TEMPO_ASP1_LETTO;
extern QString LINK_TEMPO_ASP2_LETTO;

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
