#pragma once
// The point picked by pressing it on the bus: while the link editor's "AUTOSELECT" box is ticked,
// the next key press a module sends makes that module's point the link's commanding point. A
// module not yet in the project is asked for its type on the serial interface; its identify
// reply opens the new module's editor with the pressed point focused, and once the installer has
// saved the module its point is selected.
//
// Both routines run inside the receive path (buslink::FrameTarget::AutoSelect while
// AUTOSELECT_ATTIVO is "SI", then AutoSelectPending while AUTOSELECT_PENDENTE is "SI"), on the
// frame they were handed. Every wait on this road ends: the editors' openers return however the
// editor goes, and a pending identify query ends after kAttesaIdentificazioneMs, when the box is
// ticked or unticked, or when the link editor closes.

#include "buslink/receive.h"

#include <QString>

namespace shell {

// Module number (characters 5-8) of the frame examined last, and the pressed point kept for a
// module not in the project (decimal text).
extern QString MODULO_DA_BUS;
extern QString PUNTO_DA_BUS;

// How long an identify query waits for the module's reply.
inline constexpr int kAttesaIdentificazioneMs = 3000;

// A frame while "AUTOSELECT" is ticked.
void AUTOSELEZIONA_DA_BUS(const buslink::ReceivedFrame& frame);
// A frame while an identify query is pending: the reply of the module asked opens its editor.
void APRI_PUNTO_DA_BUS(const buslink::ReceivedFrame& frame);

// The link editor's load and unload: the two receive-path handlers are registered, and removed
// together with both flags and any pending query.
void REGISTRA_SELEZIONE_DA_BUS();
void TOGLI_SELEZIONE_DA_BUS();

// Forgets a pending identify query: a later reply opens nothing.
void ANNULLA_IDENTIFICAZIONE();

} // namespace shell
