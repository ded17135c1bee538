#pragma once
// Comparator links: an output switched by comparing the value of a measuring point with a level
// set by another point. A comparator is two rows of `associazioni` to the same receiving point
// that only work together (links/comparator_pairs.h tells them). The routines here write and
// read the two rows as one unit.

#include "links/comparator_pairs.h"
#include "links/editor_lists.h"

#include <QString>
#include <functional>
#include <optional>

namespace linkeditor {

// The partner of a comparator row, and the deletion of a row with its partner, are the
// store's (links/comparator_pairs.h): every road that deletes links keeps the pair whole.
using links::CANCELLA_LINK_O_COMPARATORE;
using links::PARTNER_COMPARATORE;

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
// (its text is shown). The record is left holding the second row. `ancora`, when given, is asked
// after a question (which waits, and the project may change meanwhile): false writes nothing.
EsitoComparatore SALVA_COMPARATORE(const std::function<bool()>& ancora = {});

} // namespace linkeditor
