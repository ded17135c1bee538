#pragma once
// The bus frame: what the tool says to the modules and what they answer.
//
// Outgoing, as written to the line: "00", the opening bracket, two upper-case hexadecimal
// digits of checksum, the kind character, the 4-digit module address, hexadecimal digit pairs,
// "]" and a NUL. The checksum is 1 plus the character codes of everything after the checksum
// ("]" included, the NUL not), modulo 256. A module that accepts a frame answers "OK".

#include <QString>

namespace buslink {

// The frame being sent: the sender fills it with bracket + kind + address + payload + "]",
// AGGIUNGI_CHECKSUM completes it in place, then it is written to the route.
extern QString FRAME_DA_INVIARE;
// The module address (the four characters after the kind) of the last frame completed.
extern QString INDIRIZZO_FRAME;
// "NO" once a frame has been completed, "OK" when the acknowledgement came back.
extern QString RISPOSTA_OK;

// The two system broadcasts, stored complete: modules keep the bus quiet / end of quiet.
extern const QString FRAME_ZITTO;       // "(1E600000055]"
extern const QString FRAME_FINE_ZITTO;  // "(366000000AA]"

// A broadcast as the wire takes it: "00" + the bracketed body + NUL + "_" (17 characters for the
// two above).
QString BROADCAST_COMPLETO(const QString& corpo);

// Completes FRAME_DA_INVIARE: lead-in, checksum and NUL; sets INDIRIZZO_FRAME; RISPOSTA_OK "NO".
void AGGIUNGI_CHECKSUM();
// The checksum of a 13-character received frame: "" when right, "ERRATA" when wrong.
QString VERIFICA_CHECKSUM(const QString& ricevuta);
// Check code of a module number and type (six characters): two upper-case hexadecimal digits.
// It proves that a typed module number is genuine; the bus never sees it.
QString CODICE_CONTROLLO_SERIALE(const QString& codice);

// The checksum of a frame body (everything after the opening bracket), as two hexadecimal digits.
QString CHECKSUM_DI(const QString& corpo);

} // namespace buslink
