#pragma once
// The two rows of a comparator as the store knows them. A comparator is two rows of
// `associazioni` to the same receiving point that only work together: the first from the
// measuring point (modo_ character 2 "1", giorno "004"), the second, right after it by ID, from
// the level setter (modo_ "01000000R", giorno "003"). A climate function keeps the same kind of
// pair per season: its reading row (modo_ "01000000U", giorno "006") and, right after it, its
// setting row in the second row's layout. A row left alone is programmed as half a comparator
// and a lone setter row holds its pair for good ("IMPOSTA"), so every deletion of links takes
// the partner of each comparator row it removes, climate pairs included.

#include <QString>

#include <optional>

namespace links {

// Which row of a comparator a link row is, by its own modo_ and giorno.
enum class RigaComparatore { Nessuna, Prima, Seconda };
RigaComparatore RIGA_COMPARATORE(const QString& modo, const QString& giorno);
// Whether a row, by its own modo_ and giorno, is a climate function's reading row (the first row
// of its pair, which RIGA_COMPARATORE does not tell).
bool RIGA_LETTURA_CLIMA(const QString& modo, const QString& giorno);

// The other row of the comparator that row `id` belongs to: the row of the same receiving point
// next to it by ID in the other layout (after a first row or a climate reading row, before a
// second row). None when `id` is no comparator row or its partner is gone; no other row is ever
// taken for it (an ordinary row before a second row's layout is no pair). RIGA_COMPARATORE
// itself tells only the link editor's comparator: a climate reading row is Nessuna there.
std::optional<int> PARTNER_COMPARATORE(int id);
// The same for a row already read: its ID, receiving point, modo_ and giorno.
std::optional<int> PARTNER_COMPARATORE(int id, const QString& rx, const QString& modo, const QString& giorno);

// Deletes link `id` and, when it is a comparator row, its partner, as one change; each deletion
// marks the receiving module and its links for programming. An ID no row has changes nothing.
void CANCELLA_LINK_O_COMPARATORE(int id);

} // namespace links
