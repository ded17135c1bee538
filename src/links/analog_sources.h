#pragma once
// The points whose value is a quantity, offered as sources: to the link editor's comparator and
// to the climate window's PID functions. Each list holds entries in list order, with the point's
// nick.ID as item data (a gateway channel among the comparator's sources: its ID + 1000000).

#include "links/editor_lists.h"

namespace links {

// The link editor's comparator sources (Combo2): ELENCO_ANALOGICI empties and fills it,
// CARICA_CANALI_VGW (links/gateway_channels.h) appends the free gateway channels.
extern Lista SORGENTI_COMPARATORE;
// The climate window's reading points (Combo_misuratori) and setting points (Combo_impostatori).
extern Lista MISURATORI_PID;
extern Lista IMPOSTATORI_PID;

// Analog inputs by name with a prefix by input letter (the commanding point the editor chose,
// linkeditor::ID_TRASMITTENTE, left out), then every point with an analog event; each entry keeps
// the row it was read from (VoceLista::riga).
void ELENCO_ANALOGICI();
// Analog and sensor inputs, points with analog events, relay outputs whose links carry a value,
// calculation functions; the gateway channels as setting points only.
void ELENCO_ANALOGICI_PER_PID();

} // namespace links
