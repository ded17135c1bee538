#pragma once
// The outputs of a PID function as the climate window edits them before the save, without
// widgets: the offer of output points filtered by name, and adding one with its defaults.

#include "climate/curves.h"
#include "links/data_lists.h"
#include "links/module_lists.h"

#include <QString>
#include <vector>

namespace climate {

// The window shows at most this many outputs; a loaded function with more keeps them all.
constexpr int kUsciteMassime = 8;

// The entries of LISTA_OUT (layout of links/climate_lists.h) whose name contains `filtro` in any
// letter case (an empty filter takes every one): text the name, item data the entry number.
std::vector<links::VoceElenco> offertaUscite(const links::ListaTesti& listaOut, const QString& filtro);

enum class EsitoAggiunta { Aggiunta, GiaPresente, Piena };
// Adds entry `r` of LISTA_OUT, chosen with the text `scelta`, as the next output with its
// defaults (ON 128, OFF 128, LIMITE 251, mode "000000001", event values 251 and 9; a point of
// kind "DIMMER" is a level output: ON 251, OFF 9, mode "001000001"). An output whose marker
// caption (name, two blanks, identifier) begins with `scelta` counts as present; the eighth is
// the last the window takes.
EsitoAggiunta aggiungiUscita(links::ListaTesti& uscite, const links::ListaTesti& listaOut, int r, const QString& scelta);
// Takes output `u` out of the list, the outputs after it moving up one place.
void togliUscita(links::ListaTesti& uscite, int u);

// The curve an output's thresholds are searched on: the table, the mode code and the season.
struct CurvaCorrente {
    const TabellaCurva& tabella;
    QString modo;
    bool inverno = false;
};

// Where the curve meets the OFF, ON and LIMITE of output `u` (columns 6, 5 and 21).
SoglieTrovate soglieUscita(const links::ListaTesti& uscite, int u, const CurvaCorrente& curva);

// The + and - buttons of the output frame: `pulsante` 0/1 OFF +/-, 2/3 ON +/-, 4/5 LIMITE +/-.
// The value moves to the next point of the curve where its delta changes, ON pushing LIMITE up
// and OFF down with it; every click ends with OFF <= ON <= LIMITE, each within 9 to 251 and a
// value of the curve (a level of 252 or 8 would be programmed). Returns the crossings found.
SoglieTrovate passoSoglia(links::ListaTesti& uscite, int u, int pulsante, const CurvaCorrente& curva);

// The three presets: 0 "Su tutta la curva" (OFF 9, ON 251), 1 "Senza isteresi" (ON = OFF), 2 "All'equilibrio" (OFF and ON together up from 9 until the OFF crossing sits at delta
// 0, at most 512 passes). Values end snapped to the curve as after a click of + or -.
SoglieTrovate presetSoglie(links::ListaTesti& uscite, int u, int preset, const CurvaCorrente& curva);

// The event flags of an output: characters 4 and 5 of its mode string, "11" on, "00" off.
bool eventiAttivi(const QString& modo);
QString modoConEventi(const QString& modo, bool attivi);

// An event value typed in its box: above 251 the box itself becomes "251"; the cell stores the
// box's text, "9" for a value below 9 (the box keeps what was typed).
struct ValoreEvento {
    QString casella;
    QString cella;
};
ValoreEvento valoreEvento(const QString& testo);

} // namespace climate
