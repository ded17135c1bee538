#pragma once
// The link editor's "AUTOSELECT" tick box (Check3): while it is ticked a frame received from the
// bus selects its sending point in the command list. Ticking it brings the bus on line first
// (the port window, when no port is known); without a port the tick is undone.

#include <QString>

namespace linkeditor {

struct StatoAutoselect {
    bool spuntato = false;         // what Check3 shows afterwards
    QString etichetta;             // Label25: "ON_LINE  su comm   " and the port, or "OFF_LINE "
    bool filtriSvuotati = false;   // Text8 and Text18 held text and were emptied: rebuild the command list
};

// Check3 ticked (`spuntato`) or cleared: forgets a pending identify query; sets buslink::AUTOSELECT_ATTIVO ("SI", or "N0"); a tick
// empties the command side's name and module filters and, while buslink::PORTA_BUS is 0, shows
// the port window modally. When the port is still 0 the tick is undone.
StatoAutoselect Check3_Click(bool spuntato);

class Form9;
// A DALI gateway pressed on the bus and not yet in the project: its own window is opened on
// `codice` in the link editor's place, and this returns once it has gone, the link editor shown
// again. False when the window was not opened for it or the link editor went meanwhile.
bool APRI_DALI_DA_BUS(Form9* editor, const QString& codice);

} // namespace linkeditor
