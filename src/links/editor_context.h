#pragma once
// What the editors leave for the link store and the point catalogues: the link editor's chosen
// points and the texts of its filter boxes, and the module a module editor puts in place of
// another. The editors set them (and name them in their own namespaces, linkeditor/editor_state.h
// and moduleeditor/editor_state.h); the data code here reads them, so no catalogue or store
// routine reads a window.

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
// The texts of the editor's filter boxes, kept here by the editor as it changes them, so that
// the catalogues never read a widget. They count only while EDITOR_LINK_APERTO is "SI".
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
