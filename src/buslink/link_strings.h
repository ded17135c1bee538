#pragma once
// The programming strings that teach a link to its receiving module. They are built from the
// current link (the fields of buslink/link_fields.h) into LINK_PROG1 and LINK_PROG2, in the layout of
// the receiving module's type: the standard, message-panel and message-list layouts of the older
// generation with the dimmer layout as second string, or the extended layout (beginning with "_")
// of the newer generation. A wrong character here is a wrong command in the building, so the
// builders follow the fixed layouts exactly; a value that a byte field cannot hold gives "00",
// and the store refuses such a link before it builds the strings (VALORE_NON_CODIFICABILE).

#include <QString>

namespace buslink {

// The receiving module types whose links use the extended layout.
bool TIPO_STRINGHE_ESTESE(const QString& tipo);
// The older-generation types that also get the dimmer layout as second string.
bool TIPO_DIMMER(const QString& tipo);

// The builders take the receiver's type from LINK_IDENTIFICATIVO_RX; the shared module code and
// type are neither read nor set.
// LINK_PROG1 in the layout of the older generation.
void COMPONI_STRINGA_BASE();
// LINK_PROG2 in the dimmer layout for dimming receivers, empty for all others; sets LINK_MODO_COL
// to eight zeros when it is shorter than eight characters.
void COMPONI_STRINGA_DIMMER();
// Both strings in the extended layout; the time bytes of LINK_PROG2 come from the read-back
// copies LINK_TEMPO_*_LETTO.
void COMPONI_STRINGHE_NUO();

// A value of the current link that the strings of its receiver cannot carry.
struct ValoreNonCodificabile {
    QString campo;     // the link field, e.g. "LINK_TEMPO_ON1"
    QString valore;    // its text
    int minimo = 0;    // the range the field accepts
    int massimo = 0;
    bool presente() const { return !campo.isEmpty(); }
};
// The first field of the current link that the layout of its receiver's type would send as a
// fixed fallback ("00", "0") instead of its value; none when every field can be encoded. Empty
// fields count as 0, as the builders read them.
ValoreNonCodificabile VALORE_NON_CODIFICABILE();

// The module numbers a link's strings carry: the receiving module's at the start of both strings
// (after the "_" of the extended layout), the commanding module's after the event and output
// characters of the older layouts (both strings: the second is the dimmer layout or empty) and
// right after the receiver's number in the first string of the extended layout.
enum class NumeroNellaStringa { Ricevente, Comandante };
// String `quale` (1 or 2) of a link whose first string is `prima` (the extended layout begins with
// "_"), with the number of module `chi` set to `nuovo` where the layout carries it and it reads
// `vecchio` (4 characters, any letter case); as it was otherwise. The rest of the string, built
// from the link's values, stays as stored.
QString CAMBIA_NUMERO_NELLA_STRINGA(const QString& stringa, int quale, const QString& prima, NumeroNellaStringa chi,
                                    const QString& vecchio, const QString& nuovo);

} // namespace buslink
