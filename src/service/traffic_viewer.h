#pragma once
// The traffic panes' rules without their widgets: the kinds a pane can follow, which lines of
// a list a refresh appends, and the sender filter of a pane.

#include "buslink/receive.h"

#include <QString>
#include <QStringList>
#include <array>

namespace service {

inline constexpr int kNumeroRiquadri = 4;
inline constexpr int kFiltriPerRiquadro = 5;
inline constexpr int kTipoMessaggioBreve = 9;

// The items of a pane's kind list, in order; the item's index selects the list.
const QStringList& VOCI_TIPI_TRAFFICO();
// The traffic list of kind index 0..9 (nullptr outside).
buslink::TrafficList* LISTA_TRAFFICO(int tipo);
// Position (from 1) of the sender's four characters in a line of that kind.
inline int INIZIO_MITTENTE(int tipo) { return tipo == kTipoMessaggioBreve ? 4 : 5; }

// The lines a refresh takes: numbers da..a of the list's running count (none when da > a).
// A pane that fell behind the lines still kept starts at the oldest kept one; after the refresh
// the pane's next line is `prossima`.
struct RigheDaLeggere {
    double da = 1;
    double a = 0;
    double prossima = 1;
};
RigheDaLeggere RIGHE_NUOVE(double prossimaRiga, const buslink::TrafficList& lista);

// A pane's sender filter: true when the line passes. All boxes empty let every line pass;
// otherwise the sender's characters must equal one box's text exactly (case counts).
bool FILTRA_RIGA_LOG(const QString& riga, int tipo, const std::array<QString, kFiltriPerRiquadro>& codici);

} // namespace service
