#pragma once
// The gateway's 255 virtual channels: rows of the point table under the pseudo-module "FFFEFF".

#include "links/editor_lists.h"

namespace links {

inline constexpr int kCanaliVgw = 255;

// Adds the 255 channel rows to the open project when it has no channel row at all; otherwise
// changes nothing (a project with only some of them is not completed).
void CONTROLLA_PRESENZA_VGW();

// The link editor's channel choice (Combo1): every channel row in ascending row ID, its name as
// text and its row ID as item data; CANALE_VGW_SCELTO is the entry selected (-1 when none).
extern Lista CANALI_VGW;
extern int CANALE_VGW_SCELTO;
// Refills CANALI_VGW and selects its first entry; each entry keeps the row it was read from
// (VoceLista::riga).
void CARICA_CANALI_VGW2();
// The entry of `canali` (CANALI_VGW) that is channel `numero`: the one whose row holds that
// channel number now, by its row ID; -1 when no entry is. Never a place in the list: a channel
// row deleted leaves the others where they were.
int VOCE_CANALE(const Lista& canali, long long numero);
// Appends to SORGENTI_COMPARATORE (links/analog_sources.h) the channels that command no link,
// in ascending row ID, with item data row ID + 1000000.
void CARICA_CANALI_VGW();
// A channel is known by its own number (numero_filo), not by its place among the rows: a
// deleted channel row is never restored. A row whose number is not a whole number is not listed.

} // namespace links
