#pragma once
// The link editor's lists that the data layer fills: each entry's text, item data and check
// mark, in list order. The editor shows them through a model; nothing here touches a widget.

#include "store/entry_check.h"

#include <QString>
#include <vector>

namespace links {

struct VoceLista {
    QString testo;
    int dato = 0;
    bool spuntata = false;
    // The point row behind an entry that stands for a point (the comparator's sources, the
    // gateway channels), as the list read it, for the pick to be checked against the file; an
    // empty row (ID 0) for the other lists.
    store::VocePunto riga{};
    bool operator==(const VoceLista&) const = default;
};
using Lista = std::vector<VoceLista>;

// "COMANDA ANCHE": the receivers of the chosen command point; item data = link ID. The editor
// empties it before each listing, which only appends.
extern Lista LISTA_COMANDATI;
// The commanders of the chosen user point; item data = link ID.
extern Lista LISTA_COMANDANTI;
// The messages, SMS texts (sent on ON) or DMX channels of a message module, item data = their
// number; List2 holds "--" beside the messages, for an SMS module the texts sent on OFF.
extern Lista List1;
extern Lista List2;

} // namespace links
