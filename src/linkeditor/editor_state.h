#pragma once
// Shared state of the link editor: what its point selection leaves for the link store and the
// shell, and what its ways of commanding and parameter panels leave for the save path.

#include "links/editor_context.h"

#include <QString>

namespace linkeditor {

// The choices and filter texts the link store and the catalogues read (links/editor_context.h),
// by their names in this namespace.
using links::ID_UTILIZZATORE;
using links::TIPOLOGIA_UTILIZZATORE;
using links::EDITOR_LINK_APERTO;
using links::ID_TRASMITTENTE;
using links::FILTRO_INCLUDI_COMANDI;
using links::FILTRO_ESCLUDI_COMANDI;
using links::FILTRO_INCLUDI_UTILIZZATORI;
using links::FILTRO_ESCLUDI_UTILIZZATORI;
using links::FILTRO_MODULO_UTILIZZATORI;
using links::FILTRO_RICERCA;

// Module code of the chosen receiving point.
extern QString CODICE_UTILIZZATORE;
// Kind of the chosen command point: an input kind letter or an event class of two or four
// letters, compared exactly ("p" and "P" differ).
extern QString TIPOLOGIA_TRASMITTENTE;
// Family of the ways offered for the current pair of points; "0" when the window loads.
extern QString FAMIGLIA_OPZIONI;
// -1: the link's conditions act when the listed outputs are on; 0: when they are off.
extern int CONDIZIONI_SE_ATTIVE;
// While true the time boxes ignore their changes (a routine is writing several of them).
extern bool BLOCCO_TEMPI;

} // namespace linkeditor

