#pragma once
// What the editors leave for the link store: the link editor's chosen points, and the module a
// module editor puts in place of another; with them the link editor's open state and the texts
// of its filter boxes. The editors set them (and name them in their own namespaces,
// linkeditor/editor_state.h and moduleeditor/editor_state.h), so no store routine reads a window.
// The point catalogues read none of them: the link editor hands its filters to the loaders as a
// value (links::FiltriCatalogo, built by linkeditor/point_lists.h).

#include <QString>

namespace links {

// nick.ID of the receiving point the installer chose.
extern QString ID_UTILIZZATORE;
// Output kind of the chosen receiving point ("RGB" for an RGB output); some dimmer ways replace
// it ("V_VIRT_INTERNO", "V_VIRT_INTERNO_SEMPLICE", "DIMMER_N").
extern QString TIPOLOGIA_UTILIZZATORE;
// "SI" while the link editor is open: a module editor opened from it returns to it.
extern QString EDITOR_LINK_APERTO;
// nick.ID of the commanding point the installer chose (the comparator's sources leave it out).
extern QString ID_TRASMITTENTE;
// The texts of the editor's filter boxes, kept here by the editor as it changes them; its
// catalogues are built with them (the name filters and the user side's module number count only
// while EDITOR_LINK_APERTO is "SI").
extern QString FILTRO_INCLUDI_COMANDI;       // Text8: command points whose text contains it
extern QString FILTRO_ESCLUDI_COMANDI;       // Text80: command points whose text does not
extern QString FILTRO_INCLUDI_UTILIZZATORI;  // Text16
extern QString FILTRO_ESCLUDI_UTILIZZATORI;  // Text160
extern QString FILTRO_MODULO_UTILIZZATORI;   // Text17: empty, or the module number of the user points
// Text18, upper-cased: empty, or the module number of the command points (read even while the
// editor is closed).
extern QString FILTRO_RICERCA;

// Code (number and type) of the physical module that replaces store::MODULO_CORRENTE, set by the
// module editor's replace.
extern QString NUOVO_NUMERO_MODULO;

} // namespace links
