#pragma once
// The fields of the current link: one text per column of table `associazioni` and the copies the
// link store's reader fills. They live here, below the link store, because the programming
// strings of this layer are built from them; the link store and every editor reach them by the
// same names in namespace links (links/link_record.h).

#include <QString>

namespace buslink {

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

} // namespace buslink
