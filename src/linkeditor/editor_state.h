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
