#pragma once
// The display with switches (type 2B) shows a virtual channel of the gateway module on its
// point 2: once the display is saved, the editor links that channel to the point. The link is
// the editor's own; links the installer made to the point are never touched.

#include <QString>

namespace moduleeditor {

// The channel named by the text of the display's channel box: 1 to 255, else 0 (empty, not a
// number, out of range: no link is made).
int CANALE_GATEWAY(const QString& testo);

// Links channel `canale` of the gateway to point 2 of the display `modulo`, replacing the
// editor's earlier link to that point (from any gateway channel). A link already from that very
// channel is kept as it is. One change: all of it or nothing; throws links::LinkRefused or
// platform::DbError on failure. `modulo` is the editor's own module; the shared module code and
// type, the edit buffer and the current-link record (which the link editor open beside may hold)
// are given back as they were.
void COLLEGA_DISPLAY_GATEWAY(const QString& modulo, int canale);

} // namespace moduleeditor
