#pragma once
// The messages (types 1E and 2E), SMS texts (3E) or DMX channels (04) of a message module, listed
// in the link editor's check lists List1 and List2 (links/editor_lists.h), and the choice a link
// stores in its dato13 ticked again when the link is read back.

#include <QString>
#include <vector>

namespace links {

// What a stored selection ticks. 1E and 2E name messages by number (an entry is ticked by its
// item data), 3E and 04 by place in the list (from 0).
struct MessaggiScelti {
    bool annullaTutti = false;         // 2E: "cancel every message", character 4 of modo_
    std::vector<int> numeri;           // 1E, 2E: message numbers
    std::vector<int> posizioniList1;   // 3E: texts sent on ON; 04: channels
    std::vector<int> posizioniList2;   // 3E: texts sent on OFF
    bool operator==(const MessaggiScelti&) const = default;
};

// Reads dato13 (and modo_ for 2E) of a link to a module of type `tipo` ("1E", "2E", "3E", "04"):
//  1E: 32 hexadecimal digits, a bit map of messages 1 to 128 (message n: digit (n-1)/4 + 1,
//      bit value 2^((n-1) mod 4));
//  2E, 04: 11 slots of two hexadecimal digits, each the number of one message or channel;
//  3E: slots 1-5 sent on ON, slots 6-10 on OFF, characters 21-22 not read.
// Digits in either letter case; blanks are ignored. A slot "00", a slot past the end of a shorter
// text or one holding any other character names nothing; likewise a digit of the bit map.
// Another type names nothing.
MessaggiScelti LEGGI_DATO13(const QString& tipo, const QString& dato13, const QString& modo);

// Lists the messages or channels of module `modulo` (its code as stored) by its type `tipo`: the
// rows up to the last named one (an unnamed message reads "SENZA NOME", a channel its number).
// A module without rows leaves both lists as they are.
void ELENCO_MESSAGGI(const QString& modulo, const QString& tipo);
// Rebuild the list of module `modulo`, of the type each names, and tick the choice stored in
// LINK_DATO13 (and LINK_MODO for 2E). 1E and 2E list the rows as ELENCO_MESSAGGI does, up to the
// last one that is named or chosen, and a chosen number the module has no row for as an entry of
// its own ("Messaggio n (assente dal modulo)") in number order: every chosen message is shown
// ticked, so a save keeps the choice whole unless the installer unticks one. 3E and 04 tick by
// place: the list goes on to the last place chosen, and a chosen place past the module's rows is
// an entry of its own after them, numbered as the save reads it, so these too keep the choice.
void ELENCO_MESSAGGI_SCELTI_1E(const QString& modulo);
void ELENCO_MESSAGGI_SCELTI_2E(const QString& modulo);
void ELENCO_MESSAGGI_SCELTI_3E(const QString& modulo);
void ELENCO_MESSAGGI_SCELTI_DMX(const QString& modulo);

} // namespace links
