#pragma once
// The point and module name readers the link store uses while it describes links. They read on
// RS_AUSILIARIO, so a routine walking RS_CORRENTE may call them without losing its row.

#include <QString>

namespace store {

// Answers of the readers below; a caller reads them right after its call.
extern QString TESTO_LETTO;       // the name read
extern QString ID_LETTO;          // nick.ID of the point found, as text
extern QString RIS_LETTO;         // Ris of that point ("N": newer module generation)
extern QString NUM_WIZARD_LETTO;  // num_wizard of that point

// Row count of the last link or point query; shared by the data layer's list builders.
extern int NUMERO_RECORD;

// Name of point `campo` of the module whose code is the first six characters of `NUM` (a module
// code or a point identifier; NUM is not changed). A point number "200" reads point 1 and is
// handed back as "1". All four answers are empty when there is no such point.
void LEGGI_NICK(const QString& NUM, QString& campo);
// Name of the module: TESTO_LETTO = attive.nome of the module whose code is the first six
// characters of NUM (cut to them in the caller's variable); unchanged when there is none.
void LEGGI_NOME_MODULO(QString& NUM);

} // namespace store
