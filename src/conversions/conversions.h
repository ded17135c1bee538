#pragma once
// Numbers travel as text through the whole program: module numbers, cells and values are the
// hexadecimal digit pairs of the bus frames, masks are strings of "0" and "1", and a module
// setting item is a three-character value followed by its EEPROM cell. These routines turn
// one form into another. None of them reports an error: a value they cannot encode gives a
// fixed result ("00", "0000", "0" or the empty text), which the modules accept; a caller that
// must tell the installer checks the value first with the helpers at the end.

#include <QString>

namespace conversions {

// Bit n (1 = least significant, 8 = most) of the byte written as hexadecimal: "1" or "0".
QString LEGGI_BIT_HEX(const QString& hex, int n);
// Base-2 text, most significant first (missing positions count as 0) -> decimal text; 0 is "00".
QString BINARIO_A_DECIMALE(const QString& bits);
// Decimal text -> eight base-2 digits, most significant first (all "0" for negative values).
QString DECIMALE_A_BINARIO(const QString& decimal);
// Hexadecimal text plus n (n counts as 0 outside 0..255) -> at least two hexadecimal digits.
QString SOMMA_HEX(int n, const QString& hex);
// Base-2 text, most significant first -> hexadecimal of its first eight positions (two digits or more).
QString BINARIO_A_HEX(const QString& bits);
// Base-2 text, least significant first -> two hexadecimal digits; "00" when a position is above 1.
QString BINARIO_INVERSO_A_HEX(const QString& bits);
// Decimal text -> "00" to "FF"; out of range gives "00".
QString DECIMALE_A_HEX2(const QString& decimal);
// Hexadecimal text -> 16-bit signed number ("FFFF" is -1, the empty text 0).
int HEX_A_DECIMALE(const QString& hex);
// Decimal text -> "0000" to "FFFF"; out of range gives "0000".
QString DECIMALE_A_HEX4(const QString& decimal);
// Decimal text 0..34 -> one digit "0".."9", "A".."Y"; out of range "0"; a fraction gives "".
QString CIFRA_BASE36(const QString& decimal);

// Readers of a module setting item (value right-aligned in three characters, then its cell).
QString LEGGI_VALORE3(const QString& item);        // "" for an empty or blank item
QString LEGGI_VALORE3_SEGNO(const QString& item);  // "+0".."+128", "-1".."-127", or ""
QString VALORE3_A_HEX(const QString& item);        // "00".."FF", or ""
QString LEGGI_CELLA(const QString& item);          // the cell of a 5- or 10-character item, else ""

// Link times: the decoded parts of the last SCOMPONI_TEMPO, and the mode it reads.
extern int ORE;
extern int MINUTI;
extern int SECONDI;
extern int DECIMI;
extern QString MODO_TEMPI;  // "NORMALE" (units are seconds) or "ESTESO" (tenths, seconds, minutes)

// Decodes a stored time (high byte x 256 + low byte) into ORE, MINUTI, SECONDI, DECIMI by
// MODO_TEMPI. The whole units are used up: the argument is left at its fraction.
void SCOMPONI_TEMPO(double& valore);
// The same on the scale `modo`, for a routine that reads a scale of its own: MODO_TEMPI is given
// back as it was found, whatever window set it.
void SCOMPONI_TEMPO(double& valore, const QString& modo);

// The numeric value of a text as the routines above read it: leading blanks skipped, then the
// longest decimal number (sign, digits, one decimal point); 0 when there is none.
double VALORE_NUMERICO(const QString& text);
// The text read as hexadecimal: its leading hexadecimal digits (either case); up to four digits
// form a 16-bit signed number, up to eight a 32-bit one.
long long VALORE_HEX(const QString& text);

// Checks for callers that must show a refusal instead of sending a fixed fallback: true when
// the decimal text is a whole number from lo to hi, as typed (blanks around it allowed).
bool DECIMALE_VALIDO(const QString& decimal, long long lo, long long hi);

} // namespace conversions
