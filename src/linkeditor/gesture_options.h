#pragma once
// The 44 options of the gesture panel of a touch-pad command module (types 2A and 3A): twelve
// swipes, the same swipes held at the end, and four keys pressed, held or struck two, three or
// four times. One table says which event number and command kind each option stands for; the
// link editor's panel shows the options and calls the routines below, which touch no widget.

#include <QString>

#include <array>
#include <optional>

namespace linkeditor {

enum class GenereGesto {
    Strisciato,  // a swipe, kind "e"
    Tenuto,      // a swipe held at the end, kind "f"
    Pulsante,    // a key pressed: kind "e" when the key can be held, "g" otherwise
    TastoTenuto, // a key held, kind "h"
    Colpo,       // a key struck two, three or four times, kind "d"
};

struct OpzioneGesto {
    int indice;         // Option2(indice)
    int evento;         // the event number the link carries as its commanding number
    GenereGesto genere;
    int tasto;          // 1 to 4 for the key options, 0 for the swipes
    int riga, colonna;  // place on the panel: the grid of swipes (rows 1-3) or the key column
};

inline constexpr int kOpzioniGesto = 44;
// Every option, at its own index.
const std::array<OpzioneGesto, kOpzioniGesto>& OPZIONI_GESTO();

// Whether the "Tenuto" option of each key (1 to 4, at [0] to [3]) is offered: only when the
// key's point of the command module is of input kind "h".
using TastiTenuti = std::array<bool, 4>;

// Prepares the panel for command module `codiceTrasmittente`: reads the input kind of its points
// 1 to 4 from the project. A point that has no row offers no "Tenuto" option.
TastiTenuti IMPOSTA_OPZIONI_COLPI(const QString& codiceTrasmittente);

// Whether option `indice` is shown on the panel prepared as `tenuti` (only the keys' "Tenuto"
// options can be hidden).
bool OPZIONE_VISIBILE(int indice, const TastiTenuti& tenuti);

// What choosing an option writes into the link being built.
struct SceltaGesto {
    QString inTx;              // LINK_IN_TX, decimal text
    QString tipologia;         // TIPOLOGIA_TRASMITTENTE
    QString selezione;         // LINK_SELEZIONE and GESTO_SCELTO, the option's index as text
    QString identificativoTx;  // LINK_IDENTIFICATIVO_TX
    bool operator==(const SceltaGesto&) const = default;
};
SceltaGesto GESTO(int indice, const TastiTenuti& tenuti, const QString& codiceTrasmittente);

// The click on Option2(indice): puts the choice into links::LINK_IN_TX, LINK_SELEZIONE,
// LINK_IDENTIFICATIVO_TX and TIPOLOGIA_TRASMITTENTE and returns it (its `selezione` is the new
// GESTO_SCELTO). The caller then shows the ways of commanding for the pair.
SceltaGesto Option2_Click(int indice, const TastiTenuti& tenuti, const QString& codiceTrasmittente);

// The option a stored link reopens on, from its `selezione` (GESTO_SCELTO): none when the text
// names no option of the panel (empty, not a whole number, out of range) or a "Tenuto" option
// that the panel does not offer now.
std::optional<int> GESTO_SCELTO_VALIDO(const QString& gestoScelto, const TastiTenuti& tenuti);

} // namespace linkeditor
