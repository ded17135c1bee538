#pragma once
// Driving the bus by hand, outside a programming run: the four live tests the module editor runs
// on the module it shows (a relay output switched, an input's event simulated, a direct command
// to an output of a newer module, the level of a dimmer channel) and the plain sender of the
// frames the service tool builds itself. Each routine builds its frame in FRAME_DA_INVIARE,
// completes it and writes it on the route: the LAN link while it is the route, else the serial
// interface; the dimmer levels of module types 65, 67, 68 and 69 always the serial interface.
// Nothing waits for an "OK" and nothing is resent: the installer sees the effect on the plant.
//
// Every routine tells whether its frame was written and, when not, why: a frame that did not go
// out never passes for sent. None of them writes while a programming run is under way (the
// modules' "OK" is matched by content only, so a tested module's answer could count for the
// run). Numbers that two hexadecimal digits cannot carry go out as "00": a caller that takes
// them from the installer refuses them first (conversions::DECIMALE_VALIDO).

#include <QString>

namespace moduleeditor {
class InviiProva;
}

namespace shell {

enum class EsitoInvio {
    Scritto,           // handed to the open route
    FuoriLinea,        // no route to the bus (the installer did not go on line, or the search found none)
    SerialeChiusa,     // the serial interface's port is not open
    ReteGiu,           // the LAN link is the route but not connected
    Programmazione,    // a programming run is under way: nothing written
    UscitaNonValida,   // an output number outside 1..7: no mask for it
};

// The going-on-line question, asked while PORTA_BUS is 0: on Yes the port window. True when a
// route is open afterwards (or was already).
bool VAI_IN_LINEA();

// The frames, before completion. `modulo` is a module code (its first four characters are the
// address).
// Output n (1..7) on or off: kind 3, cell 65, the output's mask; empty for any other n.
QString FRAME_PROVA_USCITA(const QString& modulo, int n, bool acceso);
// The event `valore` of input `ingresso` (decimal texts): kind 8.
QString FRAME_PROVA_LIVELLO(const QString& modulo, const QString& ingresso, int valore);
// Direct command: kind 5, point, value and eight zero bytes.
QString FRAME_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore);
// Level of dimmer channel `canale` (one decimal digit): an event (kind 8) for module types 65,
// 67, 68 and 69, else a write of cell 0 + channel (kind 3).
QString FRAME_PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& canale);
// Module types whose level test goes to the serial interface whatever the route.
bool LIVELLO_SU_SERIALE(const QString& tipo);

// The live tests on module `modulo` (a module code; PROVA_PUNTO also takes its type, which
// chooses the frame and the route): the caller names the module it shows, never the shared one.
// PROVA_USCITA asks to go on line when switching on, PROVA_LIVELLO and PROVA_COMANDO_DIRETTO
// always when no route is open; PROVA_PUNTO asks nothing (its caller has) and first waits 20 ms
// without window events, so that level frames stay 20 ms apart.
EsitoInvio PROVA_USCITA(const QString& modulo, int n, const QString& stato);
EsitoInvio PROVA_LIVELLO(const QString& modulo, const QString& ingresso, int valore);
EsitoInvio PROVA_COMANDO_DIRETTO(const QString& modulo, const QString& punto, const QString& valore);
EsitoInvio PROVA_PUNTO(const QString& modulo, const QString& tipo, int livello, const QString& canale);
// The caller's frame in FRAME_DA_INVIARE (bracket, kind, address, payload, "]"), completed and
// written on the route.
EsitoInvio INVIA_STRINGA_CORRENTE();

// The live tests as the module editor calls them (registered by the main frame at its load): a
// frame not written is "not written"; a refusal because a programming run is under way is
// also said to the installer.
moduleeditor::InviiProva& INVII_BUS();

} // namespace shell
