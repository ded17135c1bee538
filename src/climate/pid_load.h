#pragma once
// Reading a stored PID function into the climate window's model, without widgets: its rows into
// its point (reading and setting rows of each season), its outputs and the activators of both
// flags, copied out of the shared lists the link store fills; and the choices the window makes
// from them (which entry of each point list is the stored point, the unit of measure).

#include "climate/pid_links.h"
#include "climate/pid_voci.h"
#include "links/data_lists.h"
#include "links/editor_lists.h"

#include <QString>
#include <vector>

namespace climate {

// What a stored reading or setting row names of its point: the point's row, which the link
// keeps in notee, and the point it sends from (module code, "/" and number; a function's event
// number for a PID function).
struct PuntoSalvato {
    QString riga;
    QString identificativoTX;
};

struct FunzioneLetta {
    int righe = 0;                // rows into the function's point
    ImpostazioneCurva estate;     // the new function's sets when it has no rows
    ImpostazioneCurva inverno;
    PuntoSalvato lettura;         // the reading point, as the summer reading row names it
    QString tipoLettura;          // its kind letter (opzione of the summer reading row)
    PuntoSalvato impostazione;    // the setting point, as the summer setting row names it
    links::ListaTesti uscite;     // USCITE_PID layout
    std::vector<bool> livello;    // entry u (from 1): a level output (point kind "DIMMER")
    links::ListaTesti attivatoriEstate;
    links::ListaTesti attivatoriInverno;
};

// The sets a new function starts with: summer linear, winter linear inverse.
ImpostazioneCurva insiemeEstateNuovo();
ImpostazioneCurva insiemeInvernoNuovo();

// Reads the function, every row by its module code in any letter case, as the save deletes
// them. With no rows into its point it is a new function (default sets, empty lists). A PID 35 or 36 with fewer than three rows has no stored winter set: it gets the new
// function's. A level output (its point of kind "DIMMER") takes ON 251 and OFF 9, as it follows
// the curve whole; any other output keeps its stored levels, whatever its module's type. The
// shared results of the readers it uses (the list of commanders, the current recordsets, the
// last name and link read) are given back as they were: the link editor may be open beside.
FunzioneLetta LEGGI_FUNZIONE_PID(const FunzionePid& f);

// The entry of a point list that is the stored point, found by what it is, never by its text
// (names need not be unique): the entry whose item data is the row the link keeps, that row (as
// the list read it, in `righe`) being on the module and at the point the link sends from (the
// code in any letter case, the number as a number). A link that keeps no row takes the one
// entry on its module and point. -1 when no entry is that point: the point changed or went since
// the function was saved.
int trovaPunto(const links::Lista& voci, const VociLette& righe, const PuntoSalvato& punto);
// The unit list entry a reading point's kind selects: "J" 2, "W" 3, "X" 4, "b" 5, "U" 7, else 0.
int unitaPerTipo(const QString& tipo);

} // namespace climate
