#pragma once
// Links to the message output of a message module (types 1E and 2E: messages, 3E: SMS texts
// sent on ON and on OFF, 04: DMX channels). The installer ticks entries of the check lists
// links::List1 and List2 (filled by links/message_selections.h); the ticks are checked here
// against what the module can receive and encoded into the link's dato13 and the message flags
// of its modo_, which the readers of links/message_selections.h read back.

#include "links/editor_lists.h"

#include <QString>
#include <optional>

namespace linkeditor {

// The way flags of the link that the message flags of modo_ take.
struct FlagMessaggi {
    bool invertito = false;    // INVERTITO "1"
    bool soloSpegne = false;   // SOLO_SPEGNE "SI"
    bool soloAccende = false;  // SOLO_ACCENDE "SI"
};

// A message box to show: prompt and title.
struct Avviso {
    QString testo;
    QString titolo;
    bool operator==(const Avviso&) const = default;
};

// The highest message number a link to a module of type `tipo` can carry: 92 for type 1E (the
// bit map has room for 128, but the panel's programming string carries messages 1 to 92 only),
// 255 in the two-digit places of the other types; 0 for a type without messages.
int MASSIMO_NUMERO_MESSAGGIO(const QString& tipo);

// The installer ticked or unticked entry `indice` of List1 (`lista` 1) or List2 (`lista` 2) of a
// link to a module of type `tipo`; the lists already show the change. Applies the rules of the
// lists: a ticked message whose number the link cannot carry is unticked again; past the limit
// of the type (3E: five on ON and five on OFF; 2E and 04: eleven) the entry just ticked is
// unticked again; on a 2E list the first entry ("cancel every message") and the messages exclude
// each other. Returns the message box to show, if any (each rule leaves the lists within their
// limits; the entries it unticks run no rule again).
std::optional<Avviso> SPUNTA_MESSAGGIO(const QString& tipo, int lista, int indice, links::Lista& l1, links::Lista& l2);

// dato13 and modo_ as a link with these lists stores them, or why it cannot be stored.
struct Dato13 {
    std::optional<Avviso> rifiuto;  // set: nothing may be stored
    QString dato13;
    QString modo;
};
// Encodes the ticked entries of `l1` (and, for 3E, `l2`) for a module of type `tipo`:
//  1E: 32 hexadecimal digits, the bit map of messages 1 to 128 (of which 1 to 92 may be ticked);
//  2E, 04: up to eleven numbers of two hexadecimal digits in list order, then zeros; modo_
//          character 4 "1" when the first entry is ticked;
//  3E: five places for ON (from List1), then six for OFF (from List2, each entry taking the
//      number of the List1 entry at its place), zeros where empty;
//  other types: dato13 stays `dato13Attuale`.
// modo_ characters 1 to 8 are rebuilt from the flags (1 inverted, 2 only off, 3 only on), the way
// character and what follows it stay. An entry with number 0 names no message. A selection the
// layout cannot hold whole (a number out of range, more entries than places) is refused rather
// than stored with a message missing.
Dato13 CODIFICA_MESSAGGI(const QString& tipo, const links::Lista& l1, const links::Lista& l2, const QString& modo,
                         const QString& dato13Attuale, const FlagMessaggi& flag);

// A stored selection of a link to a module of type `tipo` that names a message the module never
// gets (1E: a message above 92, from a file saved before the limit was known): the box that
// points it out when the link is opened, naming the first such message (its name from `l1`, the
// module's list). None when every stored message can be programmed. The link is not changed:
// saving it again refuses the tick until the installer removes it.
std::optional<Avviso> MESSAGGI_NON_TRASMESSI(const QString& tipo, const QString& dato13, const QString& modo,
                                             const links::Lista& l1);

// Whether some entry is ticked: the save writes a message link only then. An SMS module (3E)
// also sends on OFF, from List2 alone, so its ticks there count as well.
bool MESSAGGI_SPUNTATI(const QString& tipo, const links::Lista& l1, const links::Lista& l2);

// The message part of the save: encodes links::List1 and List2 for a receiving module of type
// `tipo` (the one picked in the link editor) into links::LINK_DATO13 and LINK_MODO. When the
// selection is refused, shows why and returns false, the record left as it was.
bool PREPARA_LINK_MESSAGGI(const QString& tipo, const FlagMessaggi& flag);

} // namespace linkeditor
