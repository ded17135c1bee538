#pragma once
// The numbers a module save hands out, read from the project, and the flag a refused check
// leaves: the store's, because the delete and the editors read them as well as the save.

#include <QString>

namespace store {

// "NO" when a check refused to go on (a refused or failed module save among them).
extern QString APERTURA_CONSENTITA;
// Highest insertion number of the project (0 without point rows), read by the save.
extern int ULTIMO_N_INS;
// Highest output number of the project (-1 when none is given), then one more per new output.
extern int MAX_OUT_UNIVOCO;

void LEGGI_ULTIMO_N_INS();
void LEGGI_MAX_OUT_UNIVOCO();

} // namespace store
