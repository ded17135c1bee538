#pragma once
// Shared state of the link editor: what its point selection leaves for the link store and the
// shell, and what its ways of commanding and parameter panels leave for the save path.

#include <QString>

namespace linkeditor {

// nick.ID of the receiving point the installer chose.
extern QString ID_UTILIZZATORE;
// Output kind of the chosen receiving point ("RGB" for an RGB output); some dimmer ways replace
// it ("V_VIRT_INTERNO", "V_VIRT_INTERNO_SEMPLICE", "DIMMER_N").
extern QString TIPOLOGIA_UTILIZZATORE;

} // namespace linkeditor

namespace linkeditor {

// "SI" while the link editor is open: a module editor opened from it returns to it.
extern QString EDITOR_LINK_APERTO;

} // namespace linkeditor

namespace linkeditor {

// Module code of the chosen receiving point.
extern QString CODICE_UTILIZZATORE;
// Kind of the chosen command point: an input kind letter or an event class of two or four
// letters, compared exactly ("p" and "P" differ).
extern QString TIPOLOGIA_TRASMITTENTE;
// Family of the ways offered for the current pair of points; "0" when the window loads.
extern QString FAMIGLIA_OPZIONI;
// -1: the link's conditions act when the listed outputs are on; 0: when they are off.
extern int CONDIZIONI_SE_ATTIVE;
// "LAMPEGGIA" when the blink cycle has a low step, "FISSO" otherwise.
extern QString STATO_LAMPEGGIO;
// While true the time boxes ignore their changes (a routine is writing several of them).
extern bool BLOCCO_TEMPI;

} // namespace linkeditor

namespace linkeditor {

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

} // namespace linkeditor
