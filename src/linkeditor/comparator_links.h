#pragma once
// Comparator links: an output switched by comparing the value of a measuring point with a level
// set by another point. A comparator is two rows of `associazioni` to the same receiving point
// that only work together: the first from the measuring point (modo_ character 2 "1", giorno
// "004"), the second, right after it by ID, from the level setter (modo_ "01000000R", giorno
// "003"). The routines here write, find and delete the two rows as one unit.

#include "links/editor_lists.h"

#include <QString>
#include <optional>

namespace linkeditor {

// The other row of the comparator that row `id` belongs to: the row of the same receiving point
// next to it by ID in the other layout (after a first row, before a second row). None when `id`
// is no comparator row or its partner is gone; no other row is ever taken for it (the climate
// functions store rows with the second row's mode string of their own).
std::optional<int> PARTNER_COMPARATORE(int id);

// Deletes link `id` and, when it is a comparator row, its partner, as one change; each deletion
// marks the receiving module and its links for programming. An ID no row has changes nothing.
void CANCELLA_LINK_O_COMPARATORE(int id);

// The level setter of the comparator whose first row is `id` (the second row's notee), empty
// when `id` is not the first row of a comparator. The first row's own notee names the
// measuring point, never the setter.
QString IMPOSTATORE_COMPARATORE(int id);

// After the editor read the pair's link (links::LEGGI_ASSOCIAZIONE, ID_LINK its row): when that
// row is a comparator's first row, LINK_NOTEE_LETTO takes the setter from the second row.
// Returns the setter, empty when the link is no comparator.
QString CARICA_IMPOSTATORE_COMPARATORE();

// The source list's item data (links::SORGENTI_COMPARATORE: a point's ID, a gateway channel's
// ID + 1000000) as the setter's point ID stored in notee.
QString NOTEE_DA_SORGENTE(int dato);
// The entry of the source list that stands for setter `notee` (-1 when none).
int INDICE_SORGENTE(const links::Lista& sorgenti, const QString& notee);

enum class EsitoComparatore {
    Salvato,    // both rows written
    Annullato,  // the installer answered No to a replace question: nothing written
    Rifiutato,  // refused with a message: nothing written
};

// Saves the comparator built in the current link record (links::LINK_*: the receiving and the
// measuring point, the way's modo_, times, conditions) with the measuring point's row ID in
// linkeditor::ID_TRASMITTENTE and the level setter's in links::LINK_NOTEE_LETTO.
// Refuses a missing setter (or one whose point is gone) and a setter that is the measuring point
// itself, and a measuring pair that is another comparator's second row. Asks before replacing an
// existing link of either pair; a comparator replaced loses both its rows, as does another
// comparator whose second row the setter's pair is. All questions come first; the deletions and
// the two rows are then written as one change, or none of them when the store refuses a row
// (its text is shown). The record is left holding the second row.
EsitoComparatore SALVA_COMPARATORE();

} // namespace linkeditor
